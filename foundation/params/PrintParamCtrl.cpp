/*
 * Reads two numeric ids from the INI file that COptionDispCtrl also uses, each from its own
 * section and with 0 as default.
 */
#include "foundation/params/PrintParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

CPrintParamCtrl::CPrintParamCtrl() : CParameterCtrl(CAppParamSingleton::PATH_FILE_ETC_VALUE) {}

int CPrintParamCtrl::GetCmmID() const
{
    int value = 0;
    return ReadInt(QStringLiteral("CMM_SETTING"), QStringLiteral("CmmID"), value) ? value : 0;
}

int CPrintParamCtrl::GetDeltaEID() const
{
    int value = 0;
    return ReadInt(QStringLiteral("DELTAE_METHOD"), QStringLiteral("DeltaEID"), value) ? value : 0;
}
