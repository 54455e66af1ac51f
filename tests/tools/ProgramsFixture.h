#pragma once
// A temporary installation with the outside programs' stand-ins in place, their settings in its
// machine hive, and the paths the pages would start them with (the settings service's path ids,
// a work folder of the job folder). Prints of the demo's chart pages go to the chart file the
// demo's hive names, as the engine would write them (RasterStream.h).

#include "RasterStream.h"

#include "foundation/settings/AppParamSingleton.h"
#include "support/TempInstallation.h"
#include "tools/instruments/Cgats.h"
#include "tools/instruments/ChartPage.h"
#include "tools/instruments/InstrumentSettings.h"
#include "tools/instruments/PressModel.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <vector>

namespace instruments::test {

// What a test of the stand-ins needs of its installation, mixed into a fixture that has one.
class CProgramsHelper
{
public:
    explicit CProgramsHelper(TempInstallation& install) : m_rInstall(install) {}

    // Places the programs and makes the work folder.
    void Prepare();

    struct Result
    {
        int exitCode = -1; // -1: did not end in time (stopped)
        QByteArray errors; // standard error
    };
    // Starts the program with the parameter text split as the program runner splits it.
    static Result RunProgram(const QString& program, const QString& parameters, int timeoutMs = 600000);

    QString Path(int pathId) const;
    QString WorkFile(int pathId) const; // GetPathIn with the work folder
    QString Result39() const { return WorkFile(CAppParamSingleton::PATH_FILE_MEASURE_RST); }
    QString Result39Relative() const;
    // "/cm 0 /e "…" /s "…" /m "…"" as the pages fill it.
    QString MeasureParameters() const;
    QString ChartFile() const;

    // The demo chart's layout file, and the file of its page (from 1) as the program names it.
    QString DemoLayout(const QString& name) const;
    QString DemoChartPage(const QString& name, int page) const;
    // The demo chart's pages (all, or those listed) as one print, replacing the chart file.
    void PrintDemoChart(const QString& name, const std::vector<int>& pages = {});
    CDeviceValues ReferenceOf(const QString& name) const;
    static std::vector<CLab> ReadLab(const QString& measurement);
    static QByteArray ReadAll(const QString& path);

    // Values under the stand-ins' keys; ResetSettings restores the demo's.
    void SetText(const char* program, const char* name, const QString& value);
    void SetDword(const char* program, const char* name, quint32 value);
    void ResetSettings();

    QString m_work = QStringLiteral("20260101_120000_000/");

private:
    TempInstallation& m_rInstall;
};

class ProgramsFixture : public ::testing::Test, protected CProgramsHelper
{
protected:
    ProgramsFixture() : CProgramsHelper(m_install) {}
    void SetUp() override { Prepare(); }

    TempInstallation m_install;
};

} // namespace instruments::test
