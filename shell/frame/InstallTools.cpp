#include "shell/frame/InstallTools.h"

#include "foundation/settings/AppParamSingleton.h"

#include <QFileInfo>

namespace installtools {

QString VariantPath(const QString& path, const QString& variant)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot <= nameStart) // no extension (a leading dot names a hidden file, not an extension)
        return path + variant;
    return path.left(dot) + variant + path.mid(dot);
}

QString FindStandAloneTool(const QString& configuredPath)
{
    if (configuredPath.isEmpty())
        return QString();
    for (const QString& candidate :
         {configuredPath, VariantPath(configuredPath, QStringLiteral("7")), VariantPath(configuredPath, QStringLiteral("3")),
          VariantPath(configuredPath, QStringLiteral("4"))})
        if (QFileInfo(candidate).isFile())
            return candidate;
    return QString();
}

bool AnyInstallToolExists()
{
    CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    if (!settings)
        return false;
    QString standAlone, suite;
    settings->GetPath(CAppParamSingleton::PATH_FILE_EXE_TINT_KEEPER, standAlone);
    settings->GetPath(CAppParamSingleton::PATH_FILE_EXE_TINT_KEEPER_SUITE, suite);
    return !FindStandAloneTool(standAlone).isEmpty() || (!suite.isEmpty() && QFileInfo(suite).isFile());
}

} // namespace installtools
