/*
 * Reads two texts from one section of the version file. Each getter first stores the marker for
 * absent keys, so the caller's earlier text never remains.
 */
#include "foundation/params/VersionParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

namespace {
const QString kSection = QStringLiteral("VersionInfo");
} // namespace

CVersionParamCtrl::CVersionParamCtrl() : CParameterCtrl(CAppParamSingleton::PATH_FILE_VERSION) {}

void CVersionParamCtrl::GetInnerVersion(QString& version) const
{
    version = QString::fromLatin1(kAbsentText);
    ReadString(kSection, QStringLiteral("Inner"), version);
}

void CVersionParamCtrl::GetBuildNumber(QString& build) const
{
    build = QString::fromLatin1(kAbsentText);
    ReadString(kSection, QStringLiteral("Build"), build);
}
