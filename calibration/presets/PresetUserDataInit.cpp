/*
 * Ties a user preset library to one comment INI that serves both languages. The constructor picks
 * the file by depth, Load insists that it exists before scanning the folder, and reading and
 * writing choose the language by section suffix.
 */
#include "calibration/presets/PresetUserDataInit.h"

#include "foundation/settings/AppParamSingleton.h"

#include <QFileInfo>

CPresetUserDataInit::CPresetUserDataInit(const QString& folder, const QString& section, int bits)
    : CPresetDataInit(folder, section, bits)
{
    // Starts empty, so that without settings Load finds no file and reports the failure.
    m_strIniPath.clear();
    if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(bits == 8 ? CAppParamSingleton::PATH_FILE_PRESET_USER_CNV_8BIT
                                    : CAppParamSingleton::PATH_FILE_PRESET_USER_CNV_16BIT,
                          m_strIniPath);
}

CPresetUserDataInit::~CPresetUserDataInit() = default;

void CPresetUserDataInit::Load()
{
    if (!QFileInfo(m_strIniPath).isFile()) {
        SetError(kErrorLoad, m_strIniPath);
        SetFailed();
        return;
    }
    ScanFolder();
}

void CPresetUserDataInit::ReadComment(int index)
{
    ReadCommentFrom(index, m_strSection + (IsJapaneseSystem() ? QStringLiteral("_J") : QStringLiteral("_E")));
}

bool CPresetUserDataInit::WriteComment(const QString& path)
{
    // The same path goes in twice; only the suffix keeps the two languages apart.
    const bool written = WriteCommentEntries(m_strIniPath, m_strSection + QStringLiteral("_E"), m_strIniPath,
                                             m_strSection + QStringLiteral("_J"));
    return AddNewPreset(path, written, true);
}
