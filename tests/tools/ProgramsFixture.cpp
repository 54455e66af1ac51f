#include "ProgramsFixture.h"

#include "imaging/RasterImage.h"
#include "platform/CommandLine.h"
#include "platform/RegistryHive.h"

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

void ProgramsFixture::SetUp()
{
    ASSERT_TRUE(m_install.IsValid());
    ASSERT_TRUE(m_install.PlaceOutsidePrograms());
    QDir().mkpath(m_install.Path(QStringLiteral("Job/") + m_work));
}

ProgramsFixture::Result ProgramsFixture::Run(const QString& program, const QString& parameters, int timeoutMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(platform::SplitCommandLine(parameters));
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    Result r;
    if (!process.waitForStarted(10000))
        return r;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(10000);
        return r;
    }
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.errors = process.readAllStandardError();
    return r;
}

QString ProgramsFixture::Path(int pathId) const
{
    QString path;
    CAppParamSingleton::GetInstance()->GetPath(pathId, path);
    return path;
}

QString ProgramsFixture::WorkFile(int pathId) const
{
    QString path;
    CAppParamSingleton::GetInstance()->GetPathIn(pathId, m_work, path);
    return path;
}

QString ProgramsFixture::Result39Relative() const
{
    return Result39().mid(m_install.Root().size());
}

QString ProgramsFixture::MeasureParameters() const
{
    return QStringLiteral("/cm 0 /e \"%1\" /s \"%2\" /m \"%3\"")
        .arg(Path(CAppParamSingleton::PATH_FILE_PS_EXE_MEASURE), Path(CAppParamSingleton::PATH_FILE_DEVICE),
             Result39());
}

QString ProgramsFixture::ChartFile() const
{
    return m_install.DemoDir() + QStringLiteral("/Instruments/print.bin");
}

void ProgramsFixture::PrintDemoChart(const QString& name, const std::vector<int>& pages)
{
    CInstrumentLayout layout;
    QString error;
    ASSERT_TRUE(layout.Load(
        m_install.Path(QStringLiteral("Layout/SpectroTable/") + name + QStringLiteral(".lay")), error))
        << error.toStdString();
    std::vector<int> wanted = pages;
    if (wanted.empty())
        for (int p = 1; p <= layout.PageCount(); ++p)
            wanted.push_back(p);
    std::vector<imaging::CRasterImage> images(wanted.size());
    std::vector<StreamPage> print;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const QString file = m_install.Path(QStringLiteral("Layout/SpectroTable/%1_%2.tif")
                                                .arg(name)
                                                .arg(wanted[i], 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(images[i].Load(file)) << file.toStdString();
        print.push_back({&images[i], 1.0, 0, 4, 8});
    }
    QFile out(ChartFile());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(RasterStream(print));
}

CDeviceValues ProgramsFixture::ReferenceOf(const QString& name) const
{
    CCgatsTable table;
    CDeviceValues values;
    QString error;
    EXPECT_TRUE(
        ReadCgatsTable(m_install.Path(QStringLiteral("Layout/Reference/") + name + QStringLiteral(".txt")),
                       table, error) &&
        ReadDeviceValues(table, kReferenceScale, values, error))
        << error.toStdString();
    return values;
}

std::vector<CLab> ProgramsFixture::ReadLab(const QString& measurement)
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

QByteArray ProgramsFixture::ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ProgramsFixture::SetText(const char* program, const char* name, const QString& value)
{
    m_install.SetMachineString(Key(program), QString::fromLatin1(name), value);
}

void ProgramsFixture::SetDword(const char* program, const char* name, quint32 value)
{
    m_install.SetMachineDword(Key(program), QString::fromLatin1(name), value);
}

void ProgramsFixture::ResetSettings()
{
    m_install.DeleteMachineKey(Key(kDeviceKey));
    m_install.DeleteMachineKey(Key(kMeasureKey));
    m_install.DeleteMachineKey(Key(kProfileMakerKey));
    SetText(kMeasureKey, "ChartFile", ChartFile());
    SetText(kMeasureKey, "PressProfile", m_install.DemoDir() + QStringLiteral("/Instruments/Press.icc"));
    SetText(kMeasureKey, "ChartLibrary", m_install.Path(QStringLiteral("Layout/")));
}

} // namespace instruments::test
