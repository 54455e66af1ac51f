/*
 * Runs the program's start-up job against a temporary demo installation and checks what it
 * creates, writes, reports and deletes. Most tests call Prepare directly and look at its result,
 * error code and text; two go through Start, where the job runs on a worker and its outcome
 * arrives as a message to a view. The singletons live for the whole process, so the order of
 * creation, the clean-up after a failure and the deletion at exit are checked by name. Other tests
 * take the default settings alone: which values are written, when existing ones are kept, and what
 * happens if the file cannot be written or is locked.
 */
#include "shell/startup/InitApp.h"

#include "calibration/presets/PresetLibraries.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/peer/TcpClient.h"
#include "foundation/peer/ZEPCommunicationSingleton.h"
#include "foundation/settings/InputProfileDataSingleton.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/PrivateProfile.h"
#include "platform/Singleton.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "support/DemoDatabases.h"
#include "support/MessageRecorder.h"
#include "support/OtherProgram.h"
#include "support/TempInstallation.h"
#include "foundation/peer/PeerTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <csignal>
#include <functional>
#include <future>
#include <optional>

namespace {

// The demo installation with its media database; message boxes answered and recorded.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
        // The handler answers OK at once, so a message box cannot block a test, and keeps the text
        // for checks that no box came. It holds a pointer to this fixture, which is why TearDown
        // puts the previous handler back.
        m_previous = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes << r.text;
            return int(platform::IDOK);
        });
    }
    void TearDown() override
    {
        platform::SetMessageBoxHandler(m_previous);
        ledgerwell::CProfileDataBase::DeleteAllInstance();
    }

    // The real singletons, each creation and deletion written to the log.
    std::vector<CInitApp::CSingletonStep> LoggedSingletons()
    {
        // The steps stay the real ones in their real order; each function is merely wrapped. A job
        // built from them therefore does the same work and leaves a trace in m_log.
        std::vector<CInitApp::CSingletonStep> steps = CInitApp::StartupSingletons();
        for (CInitApp::CSingletonStep& step : steps) {
            // The init capture copies the original function before step.create is replaced;
            // calling step.create from inside would end in the wrapper itself. The name is logged
            // before the call, so a creation that fails is in the log too.
            step.create = [this, create = step.create, name = step.name] {
                m_log << QStringLiteral("create ") + name;
                return create();
            };
            // Wrapped in the same way. The line is written when the job asks for the deletion,
            // whether or not the singleton was ever created.
            step.deleteInstance = [this, remove = step.deleteInstance, name = step.name] {
                m_log << QStringLiteral("delete ") + name;
                remove();
            };
        }
        return steps;
    }

    // The names come from the job's own table, so the log checks follow a changed order by
    // themselves. The literal list in CreationAndDeleteOrders is the place that has to be edited
    // with it.
    static QStringList Names()
    {
        QStringList names;
        for (const CInitApp::CSingletonStep& step : CInitApp::StartupSingletons())
            names << step.name;
        return names;
    }

    void ClearFolder(const QString& relative)
    {
        QDir dir(m_install.Path(relative));
        for (const QString& name : dir.entryList(QDir::Files))
            ASSERT_TRUE(dir.remove(name));
    }

    // The default "(absent)" keeps a missing key apart from one that is there with an empty value.
    QString Ini(const char* file, const char* section, const char* key)
    {
        return platform::GetPrivateProfileString(QString::fromLatin1(section), QString::fromLatin1(key),
                                                 QStringLiteral("(absent)"),
                                                 m_install.Path(QStringLiteral("Parameter/") + QString::fromLatin1(file)));
    }

    TempInstallation m_install;
    QStringList m_log;
    QStringList m_boxes;
    platform::MessageBoxHandler m_previous;
};

TEST_F(StartupTest, DemoInstallationStarts)
{
    // The first singleton waits until Start has returned: the caller goes on while the job runs
    // on its worker, and the outcome comes no sooner than the grace.
    std::promise<void> returned;
    // Atomic because the step sets it on the worker while the test reads it on its own thread.
    std::atomic<bool> waitedForTheJob{false};
    std::vector<CInitApp::CSingletonStep> steps = CInitApp::StartupSingletons();
    // A std::function must be copyable and a plain future is not, hence share(). If Start ran the
    // job on the calling thread, the promise could not be kept during the wait; after 60 seconds
    // the step sets the flag and goes on, so the test fails with a message and does not hang.
    steps[0].create = [create = steps[0].create, after = returned.get_future().share(), &waitedForTheJob] {
        if (after.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
            waitedForTheJob = true;
        return create();
    };
    CInitApp job(std::move(steps));
    job.SetReport(false);
    velmora::test::MessageRecorder view(CInitApp::WM_INITAPP_FINISHED);
    QElapsedTimer start;
    // The clock starts before Start, so the time measured at the end covers the whole grace
    // period.
    start.start();
    ASSERT_TRUE(job.Start(&view));
    // Reached only once Start has returned; this lets the first step go on.
    returned.set_value();
    const auto finished = view.Wait();
    ASSERT_TRUE(finished);
    EXPECT_FALSE(waitedForTheJob) << "Start ran the job itself";
    EXPECT_GE(start.elapsed(), CInitApp::kStartGraceMilliseconds);
    EXPECT_EQ(finished->wParam, CInitApp::kSucceeded);
    EXPECT_EQ(finished->lParam, 0);
    // The worker is joined before its result is read, so nothing is still changing the job at that
    // point.
    job.WaitForThread();
    EXPECT_EQ(job.GetErrorCode(), 0);
    EXPECT_TRUE(m_boxes.isEmpty());

    // Every singleton is there and loaded; asking again makes nothing new.
    for (const CInitApp::CSingletonStep& step : CInitApp::StartupSingletons())
        EXPECT_TRUE(step.create()) << step.name.toStdString();
    EXPECT_EQ(COutPutConditionDataSingleton::GetInstance()->GetPrintDataCount(), 3);
    EXPECT_EQ(CChartFileDataSingleton::GetInstance()->GetReadSetCount(), CChartFileDataSingleton::kSetCount);
    EXPECT_GE(CInputProfileDataSingleton::GetInstance()->GetCMYKProfileCount(), 1);

    // The defaults a first start writes.
    EXPECT_EQ(Ini("EtcValue.ini", "DISP_UNIT", "UnitID"), QStringLiteral("1"));
    EXPECT_EQ(Ini("PortSetting.ini", "ETHER_BUFF", "Value"), QStringLiteral("4096"));
    EXPECT_EQ(Ini("PortSetting.ini", "ETHER_TIMEOUT", "Max"), QStringLiteral("3600"));
}

TEST_F(StartupTest, CreationAndDeleteOrders)
{
    // The position in this list is the index used by the Failure cases below. A step put in or
    // moved here shifts the cases after it.
    EXPECT_EQ(Names(), (QStringList{
                           "CAppParamSingleton",
                           "CModelDataParamSingleton",
                           "CPresetDataVariableSingleton8",
                           "CPresetDataVariableSingleton16",
                           "CPresetDataLightInkSingleton8",
                           "CPresetDataLightInkSingleton16",
                           "CPresetUserDataVariableSingleton8",
                           "CPresetUserDataVariableSingleton16",
                           "CPresetUserDataLightInkSingleton8",
                           "CPresetUserDataLightInkSingleton16",
                           "COutPutConditionDataSingleton",
                           "CSelectConditionSingleton",
                           "CInputProfileDataSingleton",
                           "CChartFileDataSingleton",
                       }));
    QStringList exitOrder;
    for (const CInitApp::CExitStep& step : CInitApp::ExitSingletons())
        exitOrder << step.name;
    // The exit order is a list of its own and not the creation order reversed. It also has two
    // names that the start-up does not create, CValueToStringSingleton and
    // CZEPCommunicationSingleton, so it has 16 entries against 14.
    EXPECT_EQ(exitOrder, (QStringList{
                             "CAppParamSingleton",
                             "CChartFileDataSingleton",
                             "CInputProfileDataSingleton",
                             "CModelDataParamSingleton",
                             "COutPutConditionDataSingleton",
                             "CPresetDataVariableSingleton8",
                             "CPresetDataVariableSingleton16",
                             "CPresetDataLightInkSingleton8",
                             "CPresetDataLightInkSingleton16",
                             "CPresetUserDataVariableSingleton8",
                             "CPresetUserDataVariableSingleton16",
                             "CPresetUserDataLightInkSingleton8",
                             "CPresetUserDataLightInkSingleton16",
                             "CSelectConditionSingleton",
                             "CValueToStringSingleton",
                             "CZEPCommunicationSingleton",
                         }));

    CInitApp job(LoggedSingletons());
    ASSERT_EQ(job.Prepare(), 0);
    QStringList created;
    for (const QString& name : Names())
        created << QStringLiteral("create ") + name;
    // The log must hold the creations and nothing more: a start-up that succeeds deletes no
    // singleton.
    EXPECT_EQ(m_log, created);
    // After a successful Prepare the singletons still exist, and TearDown deletes only the profile
    // databases, so this test removes them itself.
    CInitApp::DeleteSingletonsAtExit();
}

// A failure of one singleton: what breaks it, and the code and text it reports.
struct Failure
{
    int index; // in the creation order
    // May be empty; the test then leaves the files as they are and relies on inject.
    std::function<void(TempInstallation&)> breakIt;
    int code;
    // A function and not a string, because some texts contain a path in the temporary
    // installation, which is known only when the test runs.
    std::function<QString(const TempInstallation&)> text;
    // Instead of broken files, a failure set in the library's own error state.
    std::function<bool()> inject;
};

// GoogleTest finds this overload by its name and argument type and uses it to print the parameter.
// Without it the struct would be shown as raw bytes.
void PrintTo(const Failure& f, std::ostream* os)
{
    *os << "singleton " << f.index;
}

// A preset library that failed as its load would report it.
template <class T> bool FailPreset()
{
    // The real instance is made first and then marked as failed, so the job finds its error code
    // and text in the library as after a bad load. IsLoaded is the value the step returns, and it
    // has to be false here.
    CPresetDataInit* library = T::GetInstance();
    library->SetError(CPresetDataInit::kErrorUnreadable, QStringLiteral("injected"));
    library->SetFailed();
    return library->IsLoaded();
}

QString NoText(const TempInstallation&)
{
    return QString();
}

std::function<QString(const TempInstallation&)> Path(const char* relative)
{
    // The lambda keeps the pointer and not a copy of the text. It is called when the test runs,
    // long after the parameter list was built, so the argument must be a string literal. The same
    // holds for Clear and Remove below.
    return [relative](const TempInstallation& i) { return i.Path(QString::fromLatin1(relative)); };
}

std::function<void(TempInstallation&)> Clear(const char* relative)
{
    // The folder itself stays and its subfolders are not touched. The library thus finds an
    // existing folder without files, which is another case than a missing folder.
    return [relative](TempInstallation& i) {
        QDir dir(i.Path(QString::fromLatin1(relative)));
        for (const QString& name : dir.entryList(QDir::Files))
            dir.remove(name);
    };
}

std::function<void(TempInstallation&)> Remove(const char* relative)
{
    return [relative](TempInstallation& i) { QFile::remove(i.Path(QString::fromLatin1(relative))); };
}

// StartupTest already brings the GoogleTest base class, so only the parameter interface is added
// to it.
class StartupFailureTest : public StartupTest, public ::testing::WithParamInterface<Failure>
{
};

TEST_P(StartupFailureTest, EverySingletonIsDeletedAndTheErrorKept)
{
    const Failure& f = GetParam();
    if (f.breakIt)
        f.breakIt(m_install);
    std::vector<CInitApp::CSingletonStep> steps = LoggedSingletons();
    // The replacement discards the logging wrapper of this one step, so it has to write the create
    // line itself, or the expected log would be one line short. The step's delete function stays
    // wrapped.
    if (f.inject)
        steps[size_t(f.index)].create = [this, inject = f.inject, name = steps[size_t(f.index)].name] {
            m_log << QStringLiteral("create ") + name;
            return inject();
        };
    CInitApp job(std::move(steps));
    // Prepare gives the same general value for each failing step. What went wrong is in the code
    // and the text, which the job must still hold after the singletons they came from are deleted.
    EXPECT_EQ(job.Prepare(), CInitApp::kFailureMessage);
    EXPECT_EQ(job.GetErrorCode(), f.code);
    EXPECT_EQ(job.GetErrorText(), f.text(m_install));

    QStringList expected;
    const QStringList names = Names();
    // The bound is inclusive because the failing step is logged as well. The deletions then run
    // over all names in creation order, also those never reached: a failure at index 2 gives 3
    // create lines and 14 delete lines.
    for (int i = 0; i <= f.index; ++i)
        expected << QStringLiteral("create ") + names[i];
    for (const QString& name : names)
        expected << QStringLiteral("delete ") + name;
    EXPECT_EQ(m_log, expected);
    // The clean-up has to cover the profile database too, which is not one of the listed steps.
    EXPECT_FALSE(ledgerwell::CProfileDataBase::IsExistInstance(3));
}

// A case may break nothing that an earlier step needs, or the job would stop before the index
// given here. The codes alone do not tell the steps apart: indices 2 to 7 share 1012002, where the
// built-in libraries report no text and the user libraries name the file.
INSTANTIATE_TEST_SUITE_P(
    EachSingleton, StartupFailureTest,
    ::testing::Values(
        Failure{0, [](TempInstallation& i) { i.RemoveIniKey(QStringLiteral("FLD_JOB")); }, 1010013,
                [](const TempInstallation&) { return QStringLiteral("FLD_JOB"); }, {}},
        Failure{1, Remove("Parameter/ModelData.ini"), 1011001, NoText, {}},
        Failure{2, Clear("Preset/Variable/8bit"), 1012002, NoText, {}},
        Failure{3, Clear("Preset/Variable/16bit"), 1012002, NoText, {}},
        Failure{4, Clear("Preset/LightInk/8bit"), 1012002, NoText, {}},
        Failure{5, Clear("Preset/LightInk/16bit"), 1012002, NoText, {}},
        Failure{6, Remove("Parameter/UserDataConvert8bit.dat"), 1012002, Path("Parameter/UserDataConvert8bit.dat"), {}},
        Failure{7, Remove("Parameter/UserDataConvert16bit.dat"), 1012002, Path("Parameter/UserDataConvert16bit.dat"), {}},
        // The user light-ink libraries share their comment INIs with the variable ones.
        Failure{8, {}, 1012001, [](const TempInstallation&) { return QStringLiteral("injected"); },
                FailPreset<CPresetUserDataLightInkSingleton8>},
        Failure{9, {}, 1012001, [](const TempInstallation&) { return QStringLiteral("injected"); },
                FailPreset<CPresetUserDataLightInkSingleton16>},
        Failure{10, Remove("Parameter/StRegistList.ini"), 1013003, Path("Parameter/StRegistList.ini"), {}},
        Failure{12, Clear("InputProfile/CMYK"), 1014001,
                [](const TempInstallation& i) {
                    // The expected text is the number of the colour space, a colon and the folder
                    // with its closing slash.
                    return QStringLiteral("%1:%2")
                        .arg(CInputProfileDataSingleton::kColorSpaceCMYK)
                        .arg(i.Path(QStringLiteral("InputProfile/CMYK/")));
                },
                {}},
        Failure{13,
                [](TempInstallation& i) {
                    QByteArray ini = i.ReadFile(QStringLiteral("Parameter/ChartCnv_E.ini"));
                    // replace does nothing if the text is not found, so this case depends on the
                    // exact line ends and on Count=2 in the demo file. With the count at 0 the
                    // error text is the name of the section.
                    ini.replace("[Chart.007]\r\nCount=2", "[Chart.007]\r\nCount=0");
                    i.WriteFile(QStringLiteral("Parameter/ChartCnv_E.ini"), ini);
                },
                1015001, [](const TempInstallation&) { return QStringLiteral("Chart.007"); }, {}}));

TEST_F(StartupTest, FailureReachesTheViewAfterThePause)
{
    // The same break as the case with index 0, this time through the worker and the message
    // instead of a direct Prepare.
    m_install.RemoveIniKey(QStringLiteral("FLD_JOB"));
    CInitApp job;
    job.SetReport(false);
    velmora::test::MessageRecorder view(CInitApp::WM_INITAPP_FINISHED);
    ASSERT_TRUE(job.Start(&view));
    const auto finished = view.Wait();
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->wParam, CInitApp::kFailed);
    // The division cuts to whole milliseconds, so a pause that is short by a fraction is not
    // rounded up to a pass.
    EXPECT_GE(finished->nanoseconds / 1000000, CInitApp::kFailurePauseMilliseconds);
    job.WaitForThread();
    EXPECT_EQ(job.GetErrorCode(), 1010013);
    EXPECT_EQ(job.GetErrorText(), QStringLiteral("FLD_JOB"));
    EXPECT_TRUE(m_boxes.isEmpty()) << "the view reports, not the worker";
}

TEST_F(StartupTest, NoRipInstallationStartsWithoutOutputConditions)
{
    // With this value the start-up counts as successful and there is still no output condition
    // object. Code that runs after a start-up therefore cannot take a non-null instance for
    // granted.
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 99);
    CInitApp job;
    EXPECT_EQ(job.Prepare(), 0) << job.GetErrorCode() << " " << job.GetErrorText().toStdString();
    EXPECT_EQ(COutPutConditionDataSingleton::GetInstance(), nullptr);
}

TEST_F(StartupTest, DisplayUnitDefault)
{
    // A missing key and a stored 999 both give way to the default of the language, 1 for English
    // and 0 for Japanese. Other values are kept as they are: 0 stays 0 under English, and 5 stays
    // 5.
    const struct
    {
        const char* stored; // null: no key
        unsigned short language;
        const char* expected;
    } cases[] = {
        {nullptr, platform::LANG_ID_ENGLISH_US, "1"}, {nullptr, platform::LANG_ID_JAPANESE, "0"},
        {"999", platform::LANG_ID_ENGLISH_US, "1"},   {"999", platform::LANG_ID_JAPANESE, "0"},
        {"0", platform::LANG_ID_ENGLISH_US, "0"},     {"5", platform::LANG_ID_JAPANESE, "5"},
    };
    const QString ini = m_install.Path(QStringLiteral("Parameter/EtcValue.ini"));
    for (const auto& c : cases) {
        // Each round starts without the file; otherwise the value written in the round before
        // would count as stored, and the null cases would test nothing.
        QFile::remove(ini);
        if (c.stored) {
            ASSERT_TRUE(platform::WritePrivateProfileString(QStringLiteral("DISP_UNIT"), QStringLiteral("UnitID"),
                                                            QString::fromLatin1(c.stored), ini));
        }
        platform::SetSystemDefaultLangIdForTest(c.language);
        CInitApp::WriteDisplayUnitDefault();
        EXPECT_EQ(Ini("EtcValue.ini", "DISP_UNIT", "UnitID"), QString::fromLatin1(c.expected))
            << (c.stored ? c.stored : "absent") << " " << c.language;
    }
}

TEST_F(StartupTest, EthernetDefaultsOnlyWithoutABufferValue)
{
    CInitApp::WriteEthernetDefaults();
    const QByteArray written = m_install.ReadFile(QStringLiteral("Parameter/PortSetting.ini"));
    // The whole file is compared, so the order of the sections and keys and the line ends are
    // fixed along with the numbers.
    EXPECT_EQ(written, "[ETHER_BUFF]\r\nValue=4096\r\nDefault=4096\r\nMax=4096\r\nMin=1024\r\n"
                       "[ETHER_TIMEOUT]\r\nValue=3\r\nDefault=3\r\nMax=3600\r\nMin=1\r\n");

    // The buffer value alone decides for both sections. It is there, so neither the other buffer
    // keys nor the timeout section is added, and 2048 is not reset to 4096.
    const QByteArray kept = "[ETHER_BUFF]\r\nValue=2048\r\n";
    m_install.WriteFile(QStringLiteral("Parameter/PortSetting.ini"), kept);
    CInitApp::WriteEthernetDefaults();
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Parameter/PortSetting.ini")), kept)
        << "ETHER_TIMEOUT stays missing";
}

// Defaults that cannot be written do not stop the start-up; the job keeps the files for the view
// to report. Folders stand where the two INI files should be, so every write fails at once.
TEST_F(StartupTest, DefaultsThatCannotBeWrittenAreKeptForTheView)
{
    const QString options = m_install.Path(QStringLiteral("Parameter/EtcValue.ini"));
    const QString ports = m_install.Path(QStringLiteral("Parameter/PortSetting.ini"));
    for (const QString& file : {options, ports}) {
        // The file has to go first, since mkpath cannot make a folder where a plain file stands.
        QFile::remove(file);
        ASSERT_TRUE(QDir().mkpath(file));
    }
    CInitApp job;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(job.Prepare(), 0);
    // The limit lies well below the 10 seconds a write may wait for a lock, so a job that took the
    // folder for a locked file and waited would be noticed.
    EXPECT_LT(clock.elapsed(), 5000);
    // Each file is listed once, with the options first, although the port settings consist of
    // eight keys.
    EXPECT_EQ(job.GetUnsavedFiles(), QStringList({options, ports}));
    EXPECT_TRUE(m_boxes.isEmpty()) << "the view reports, not the worker";
}

// Another program holds the port settings' lock and is stopped: the defaults wait once, for the
// bound of one write, and the failure is told (before, each of the eight writes waited 10 s and
// the failure was lost).
TEST_F(StartupTest, EthernetDefaultsWaitOnceForAStoppedHolder)
{
    const QString ports = m_install.Path(QStringLiteral("Parameter/PortSetting.ini"));
    const QByteArray before = m_install.ReadFile(QStringLiteral("Parameter/PortSetting.ini"));
    // The lock is a separate file beside the INI, with .lock added to its name, and the other
    // process takes hold of that one.
    velmora::test::OtherProgram holder(ports + QStringLiteral(".lock"));
    ASSERT_TRUE(holder.Started());
    // A stopped process keeps its locks but does not run, so it cannot let go while the defaults
    // are waiting. Killing it would free the lock and the write would succeed.
    ASSERT_EQ(::kill(pid_t(holder.ProcessId()), SIGSTOP), 0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(CInitApp::WriteEthernetDefaults());
    // The lower limit leaves a little room under the 10 seconds of one wait. The upper one lies
    // below two waits, 20 seconds, so a second attempt with a wait of its own would fail the test.
    EXPECT_GE(clock.elapsed(), 9900);
    EXPECT_LT(clock.elapsed(), 15000);
    // A write that gives up must leave the file as it was, without part of the defaults in it.
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Parameter/PortSetting.ini")), before);
    ::kill(pid_t(holder.ProcessId()), SIGCONT);
}

TEST_F(StartupTest, ExitSendsTheTerminateNoticeInSiblingToolInstallations)
{
    // The value is set before the exit code runs, as the notice belongs to installations of this
    // kind.
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 10);
    PeerTestServer zep(PeerTestServer::Mode::Answer);
    CZEPCommunicationSingleton* link = CZEPCommunicationSingleton::GetInstance();
    ASSERT_TRUE(link->Connect(4711, zep.Port(), QStringLiteral("127.0.0.1")));
    // Limits the client's reads and writes to 5 seconds, so a peer that does not answer cannot
    // hold up the exit for long.
    link->GetClient()->SetIoTimeout(5000);
    CInitApp::DeleteSingletonsAtExit();
    // The server is joined before its list is read, so the message has arrived in full and nothing
    // is being added to the list.
    zep.Join();
    const QList<QByteArray> got = zep.Received();
    ASSERT_EQ(got.size(), 1);
    // Exactly one message is expected, and the two bytes from offset 6 are compared in the order
    // they were sent.
    EXPECT_EQ(got[0].mid(6, 2).toHex(), "4f04");
}

} // namespace
