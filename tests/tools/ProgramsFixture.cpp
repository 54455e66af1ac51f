/*
 * Runs the installed programs as child processes in a temporary installation and supplies what
 * they read: settings in its machine hive, paths from the settings service and a printed chart.
 * Prepare comes first, since it places the programs and makes the work folder WorkFile points
 * into. PrintDemoChart writes to ChartFile, the same path ResetSettings stores under the measuring
 * key, and ReferenceOf and ReadLab load the expected and measured values for a test to compare.
 */
#include "ProgramsFixture.h"

#include "imaging/RasterImage.h"
#include "platform/CommandLine.h"
#include "platform/RegistryHive.h"
#include "printing/charts/ChartPageRules.h"

#include <QDir>
#include <QFile>

namespace instruments::test {

namespace {

QString Key(const char* program)
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\") + QString::fromLatin1(kSettingsKey) + u'\\' +
           QString::fromLatin1(program);
}

} // namespace

void CProgramsHelper::Prepare()
{
    ASSERT_TRUE(m_rInstall.IsValid());
    ASSERT_TRUE(m_rInstall.PlaceOutsidePrograms());
    QDir().mkpath(m_rInstall.Path(QStringLiteral("Job/") + m_work));
}

// An exit code of -1 also covers a program that never started or that crashed; errors stays empty
// if it never started or ran out of time.
CProgramsHelper::Result CProgramsHelper::RunProgram(const QString& program, const QString& parameters,
                                                    int timeoutMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(platform::SplitCommandLine(parameters));
    // A program that reads standard input gets end of file at once instead of waiting on an open
    // pipe.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    Result r;
    if (!process.waitForStarted(10000))
        return r;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Collects the killed process before the QProcess goes out of scope, which would otherwise
        // warn that it is still running.
        process.waitForFinished(10000);
        return r;
    }
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.errors = process.readAllStandardError();
    return r;
}

QString CProgramsHelper::Path(int pathId) const
{
    QString path;
    CAppParamSingleton::GetInstance()->GetPath(pathId, path);
    return path;
}

QString CProgramsHelper::WorkFile(int pathId) const
{
    QString path;
    CAppParamSingleton::GetInstance()->GetPathIn(pathId, m_work, path);
    return path;
}

// Cuts the root off by length, so the result is right only while Result39 lies under Root().
QString CProgramsHelper::Result39Relative() const
{
    return Result39().mid(m_rInstall.Root().size());
}

QString CProgramsHelper::MeasureParameters() const
{
    // The three paths go in with one arg call, so a %1 or %2 inside a path is not taken for a
    // placeholder.
    return QStringLiteral("/cm 0 /e \"%1\" /s \"%2\" /m \"%3\"")
        .arg(Path(CAppParamSingleton::PATH_FILE_PS_EXE_MEASURE), Path(CAppParamSingleton::PATH_FILE_DEVICE),
             Result39());
}

QString CProgramsHelper::ChartFile() const
{
    return m_rInstall.DemoDir() + QStringLiteral("/Instruments/print.bin");
}

QString CProgramsHelper::DemoLayout(const QString& name) const
{
    return m_rInstall.Path(QStringLiteral("Layout/SpectroTable/") + name + QStringLiteral(".lay"));
}

QString CProgramsHelper::DemoChartPage(const QString& name, int page) const
{
    return chartpages::ChartPageFile(DemoLayout(name), page, false);
}

void CProgramsHelper::PrintDemoChart(const QString& name, const std::vector<int>& pages)
{
    CInstrumentLayout layout;
    QString error;
    ASSERT_TRUE(layout.Load(DemoLayout(name), error)) << error.toStdString();
    std::vector<int> wanted = pages;
    if (wanted.empty())
        for (int p = 1; p <= layout.PageCount(); ++p)
            wanted.push_back(p);
    // Sized before the loop because print keeps pointers to the elements; growing the vector would
    // move them.
    std::vector<imaging::CRasterImage> images(wanted.size());
    std::vector<StreamPage> print;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const QString file = DemoChartPage(name, wanted[i]);
        ASSERT_TRUE(images[i].Load(file)) << file.toStdString();
        print.push_back({&images[i], 1.0, 0, 4, 8});
    }
    QFile out(ChartFile());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(RasterStream(print));
}

CDeviceValues CProgramsHelper::ReferenceOf(const QString& name) const
{
    CCgatsTable table;
    CDeviceValues values;
    QString error;
    // EXPECT, because ASSERT cannot be used in a function that returns a value. The && stops at
    // the first failing step, so error tells of that one.
    EXPECT_TRUE(
        ReadCgatsTable(m_rInstall.Path(QStringLiteral("Layout/Reference/") + name + QStringLiteral(".txt")),
                       table, error) &&
        ReadDeviceValues(table, kReferenceScale, values, error))
        << error.toStdString();
    return values;
}

std::vector<CLab> CProgramsHelper::ReadLab(const QString& measurement)
{
    CCgatsTable table;
    QString error;
    std::vector<CLab> lab;
    EXPECT_TRUE(ReadCgatsTable(measurement, table, error)) << error.toStdString();
    const std::vector<int> c = table.FindGroup(QStringLiteral("LAB_"), {"L", "A", "B"});
    if (c.size() != 3)
        return lab;
    for (const auto& row : table.rows)
        lab.push_back(
            {row[size_t(c[0])].toDouble(), row[size_t(c[1])].toDouble(), row[size_t(c[2])].toDouble()});
    return lab;
}

QByteArray CProgramsHelper::ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CProgramsHelper::SetText(const char* program, const char* name, const QString& value)
{
    m_rInstall.SetMachineString(Key(program), QString::fromLatin1(name), value);
}

void CProgramsHelper::SetDword(const char* program, const char* name, quint32 value)
{
    m_rInstall.SetMachineDword(Key(program), QString::fromLatin1(name), value);
}

// Deleting whole keys first also clears values an earlier case set, such as Fail or Hang. Only the
// hive is reset: a removed chart file or device file has to be put back by the caller.
void CProgramsHelper::ResetSettings()
{
    m_rInstall.DeleteMachineKey(Key(kDeviceKey));
    m_rInstall.DeleteMachineKey(Key(kMeasureKey));
    m_rInstall.DeleteMachineKey(Key(kProfileMakerKey));
    SetText(kMeasureKey, "ChartFile", ChartFile());
    SetText(kMeasureKey, "PressProfile", m_rInstall.DemoDir() + QStringLiteral("/Instruments/Press.icc"));
    SetText(kMeasureKey, "ChartLibrary", m_rInstall.Path(QStringLiteral("Layout/")));
}

} // namespace instruments::test
