/*
 * Finds which installed tool to start, and with which parameters. The configured paths come from
 * the application settings, are checked against the disk, and end in a CInstallToolChoice, which
 * stays empty when nothing is found. The operator is asked only when both tools exist.
 */
#include "shell/frame/InstallTools.h"

#include "foundation/settings/AppParamSingleton.h"

#include <QFileInfo>

namespace installtools {

QString VariantPath(const QString& path, const QString& variant)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    // In "/opt/a.b/tool" the name starts at 9 and the last dot is at 6, so the dot belongs to a
    // folder and the variant goes at the end.
    if (dot <= nameStart) // no extension (a leading dot names a hidden file, not an extension)
        return path + variant;
    return path.left(dot) + variant + path.mid(dot);
}

QString FindStandAloneTool(const QString& configuredPath)
{
    if (configuredPath.isEmpty())
        return QString();
    // The order is the preference: for "/opt/Tool.exe" it tries that path, then Tool7.exe,
    // Tool3.exe and Tool4.exe. A folder of that name does not count.
    for (const QString& candidate :
         {configuredPath, VariantPath(configuredPath, QStringLiteral("7")), VariantPath(configuredPath, QStringLiteral("3")),
          VariantPath(configuredPath, QStringLiteral("4"))})
        if (QFileInfo(candidate).isFile())
            return candidate;
    return QString();
}

QString FindSuiteTool(const QString& configuredPath)
{
    return !configuredPath.isEmpty() && QFileInfo(configuredPath).isFile() ? configuredPath : QString();
}

CInstallToolChoice ChooseInstallTool(const QString& standAlonePath, const QString& suitePath,
                                     const std::function<int()>& ask)
{
    const QString standAlone = FindStandAloneTool(standAlonePath);
    const QString suite = FindSuiteTool(suitePath);
    const CInstallToolChoice suiteChoice{suite, QString::fromLatin1(kSuiteParameters)};
    // Without a callback, or on any answer other than kChooseStandAlone, the suite is taken.
    if (!standAlone.isEmpty() && !suite.isEmpty())
        return ask && ask() == kChooseStandAlone ? CInstallToolChoice{standAlone, QString()} : suiteChoice;
    if (!standAlone.isEmpty())
        return CInstallToolChoice{standAlone, QString()};
    if (!suite.isEmpty())
        return suiteChoice;
    return CInstallToolChoice();
}

namespace {

void ConfiguredPaths(QString& standAlone, QString& suite)
{
    // Without settings both paths stay empty, which the searches treat as not installed.
    if (CAppParamSingleton* settings = CAppParamSingleton::GetInstance()) {
        settings->GetPath(CAppParamSingleton::PATH_FILE_EXE_TINT_KEEPER, standAlone);
        settings->GetPath(CAppParamSingleton::PATH_FILE_EXE_TINT_KEEPER_SUITE, suite);
    }
}

} // namespace

CInstallToolChoice ChooseInstallTool(const std::function<int()>& ask)
{
    QString standAlone, suite;
    ConfiguredPaths(standAlone, suite);
    return ChooseInstallTool(standAlone, suite, ask);
}

bool AnyInstallToolExists()
{
    QString standAlone, suite;
    ConfiguredPaths(standAlone, suite);
    // Uses the same searches as ChooseInstallTool, so variants count here too, but asks nothing.
    return !FindStandAloneTool(standAlone).isEmpty() || !FindSuiteTool(suite).isEmpty();
}

} // namespace installtools
