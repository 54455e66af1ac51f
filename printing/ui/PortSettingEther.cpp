/*
 * Binds the shared page to the Ethernet buffer and time-out sections and their fallbacks.
 */
#include "printing/ui/PortSettingEther.h"

CPortSettingEther::CPortSettingEther(CPortSettingSheet* sheet)
    : CPortSetting(sheet, KIND_ETHER, QStringLiteral("Ethernet"), QStringLiteral("ETHER_BUFF"),
                   kBufferFallback, QStringLiteral("ETHER_TIMEOUT"), kTimeoutFallback)
{
}
