/*
 * Binds the shared page to one buffer section, without time-out.
 */
#include "printing/ui/PortSettingFile.h"

CPortSettingFile::CPortSettingFile(CPortSettingSheet* sheet)
    : CPortSetting(sheet, KIND_FILE, QStringLiteral("File"), QStringLiteral("FILE_BUFF"), kFileBufferFallback)
{
}
