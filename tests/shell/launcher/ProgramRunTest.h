#pragma once
// The program itself on the demo installation, offscreen, with its own page and controller
// registrations: the application started, its main window up, commands run as the operator
// runs them with one action per wizard sheet as it comes up, and the profile list read back.
// The chart steps print and measure with the installation's outside programs; the print
// settings search loopback only.

#include "LauncherTestSupport.h"
#include "LauncherWalk.h"
#include "ShellTestUtil.h"

#include "platform/StringTable.h"
#include "shell/app/VelmoraTintwrightApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MainTabRules.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/launcher/ScreenCtrl.h"
#include "shell/view/ProfileColumns.h"
#include "shell/view/ProfileListModel.h"
#include "support/DemoDatabases.h"

#include <QDir>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

namespace launchertest {

class ProgramRunTest : public shelltest::ShellInstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        // The demo's media, a metallic-colour medium and its partner among them.
        ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
        ASSERT_TRUE(PlaceChartPrograms(m_install));
        ASSERT_NO_FATAL_FAILURE(BeforeStart());
        SetOutputConditionQuery(nullptr);
        m_app =
            std::make_unique<CVelmoraTintwrightApp>(m_arguments, [] { return std::make_unique<CInitApp>(); });
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = m_app->GetMainWnd();
        ASSERT_TRUE(
            shelltest::WaitUntil([this] { return m_frame->isVisible() && m_frame->isEnabled(); }, 30000));
        ASSERT_TRUE(m_boxes.boxes.empty()) << m_boxes.boxes[0].text.toStdString();
        QDir().mkpath(Made());
    }
    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        // The program asked the application to quit: run its loop once, so that later event
        // loops of this test run do not end at once.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    // What the installation needs beside the demo's before the program starts, and the
    // program's command line.
    virtual void BeforeStart() {}

    QString Made() const { return m_install.DemoDir() + QStringLiteral("/Made/"); }
    CVelmoraTintwrightView* View() const { return m_frame->GetView(); }
    CProfileListModel* List() const { return View()->GetModel(); }
    CScreenCtrl* Launcher() const { return dynamic_cast<CScreenCtrl*>(View()->GetScreenCtrl()); }

    // Runs a command of the main window that starts a wizard, with one action per sheet as it
    // comes up; true once every sheet was handled and the main window is back.
    bool RunWizard(unsigned command, std::deque<SheetScript::Action> sheets, int timeoutMs = 60000)
    {
        SheetScript script(std::move(sheets));
        m_frame->OnCommand(command);
        return shelltest::WaitUntil(
            [&] { return script.Done() && m_frame->isVisible() && m_frame->isEnabled(); }, timeoutMs);
    }

    // The file in the list, and its row the only one selected.
    void Select(const QString& path)
    {
        View()->AddProfileRow(path, true);
        const int row = List()->FindRow(path);
        ASSERT_GE(row, 0) << path.toStdString();
        View()->clearSelection();
        View()->selectRow(row);
        shelltest::Pump();
        ASSERT_EQ(View()->GetSelectedRows(), std::vector<int>{row});
    }

    // The saved profile as the profile list shows it: the texts of its row in the columns,
    // empty when the list did not take it.
    QStringList Row(const QString& path,
                    std::initializer_list<int> columns = {profilecolumns::COL_PRINTER, profilecolumns::COL_INK_SET,
                                                          profilecolumns::COL_MEDIA, profilecolumns::COL_TYPE}) const
    {
        const int row = List()->FindRow(path);
        QStringList texts;
        for (int column : columns)
            texts << (row < 0 ? QString() : List()->Text(row, column));
        return texts;
    }

    // The boxes shown, less the one that confirms the ICC profile a walk imports; emptied.
    QStringList TakeUnexpectedBoxes()
    {
        QStringList texts;
        for (const auto& box : m_boxes.boxes)
            if (box.text != platform::LoadString(4015))
                texts << box.text;
        m_boxes.boxes.clear();
        return texts;
    }

    QStringList m_arguments;            // the program's command line
    LoopbackOnly m_loopback{m_install}; // the print settings search loopback only
    MissingPageWatch m_watch;            // a page the program asks for and nobody made fails
    shelltest::MessageBoxRecorder m_boxes{platform::IDYES};
    std::unique_ptr<CVelmoraTintwrightApp> m_app;
    CMainFrame* m_frame = nullptr;
};

} // namespace launchertest
