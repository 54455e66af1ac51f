// The RIP progress dialog offscreen: whole jobs through the real engine library on its worker
// thread, and the close rules: the dialog ends only after the worker's end, Escape and the close
// box leave a running job alone, the dot counts stay until the end, and a dialog without its
// worker still closes.

#include "RipJobFixture.h"

#include "printing/ui/InkConsumptionDlg.h"
#include "printing/ui/RipProgressDlg.h"
#include "support/Gallery.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace rip::test {
namespace {

using Bridge = CKTXRipDllCtrl;

// A dialog whose worker is played by the test: StartThread starts nothing.
class ScriptedDlg : public CRipProgressDlg
{
public:
    // The answer StartThread gives. False plays a worker that could not be started and has to be
    // set before RunJob.
    bool m_bThread = true;
    int m_nInkShown = 0;
    // How many dot counts the dialog held when the ink display was called. It is noted at that
    // moment because the list is empty again once RunJob has returned.
    std::size_t m_nCountsShown = 0;

protected:
    bool StartThread() override { return m_bThread; }
    // Stands in for the real ink display, so no second dialog waits for input during a test; it
    // only records that it was called and what was available.
    void ShowInkConsumption() override
    {
        ++m_nInkShown;
        m_nCountsShown = GetDotCounts().size();
    }
};

// Some tests run the real dialog with its worker thread and the engine. Others use ScriptedDlg and
// post the worker's messages themselves, which fixes their order and makes the moments in between
// checkable.
class RipProgressDlgTest : public RipJobTest
{
protected:
    static QString StageText(QDialog& dlg)
    {
        return dlg.findChild<QLabel*>(QString::number(CRipProgressDlg::ID_STAGE))->text();
    }
    // Runs the scripted dialog; script acts on it once it is shown. -1 when it did not end.
    int RunScripted(ScriptedDlg& dlg, CPrintCondition& print, const std::function<void(ScriptedDlg&)>& script)
    {
        // RunJob blocks until the dialog ends, so the script is queued beforehand and runs from
        // the dialog's event loop. Capturing by reference is fine for the same reason: this
        // function's arguments outlive the loop.
        QTimer::singleShot(0, &dlg, [&] {
            script(dlg);
            // A script that fails to end the dialog would leave RunJob waiting forever. The dialog
            // is therefore closed by force with -1, after the failure has been recorded.
            if (dlg.isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dlg.done(-1);
            }
        });
        return dlg.RunJob(m_profilePath, &print, m_condition.get(), true);
    }
};

TEST_F(RipProgressDlgTest, RunsWholeJobsOnItsWorker)
{
    ProfileSpec spec;
    spec.scan = 720;
    spec.feed = 720;
    m_profilePath = WriteProfile(QStringLiteral("fine.icc"), spec);
    const QString page = ChartPage();
    struct Case
    {
        const char* what;
        const char* failCall;
        int result;
        unsigned box;
    };
    // The successful case stays first: nothing in the loop takes FailCall back, so a failing call
    // set earlier could reach the cases after it.
    const Case cases[] = {
        {"done", nullptr, CRipProgressDlg::RESULT_DONE, 0},
        {"the open fails", "PlusRenderingOpen", CRipProgressDlg::RESULT_FAILED, 5200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's messages outlive one round, and a box from an earlier case must not count
        // for this one.
        m_messages.clear();
        if (c.failCall)
            FailCall(c.failCall);
        CPrintCondition print;
        FilePrint(print);
        CRipProgressDlg dlg;
        // The same path is added twice and counted twice: the list doesn't drop duplicates.
        EXPECT_EQ(dlg.AddFiles({page, page}), 2);
        EXPECT_EQ(dlg.RunJob(m_profilePath, &print, m_condition.get(), true), c.result);
        EXPECT_TRUE(dlg.IsThreadStarted());
        // The finish stage is reached after a failed open too; only the result and the message box
        // tell the two cases apart.
        EXPECT_EQ(dlg.GetStage(), Bridge::STAGE_FINISH);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Processing output - [%1]").arg(QFileInfo(page).fileName()));
        EXPECT_EQ(BoxId(), c.box);
        if (!c.failCall) {
            EXPECT_EQ(dlg.findChild<QProgressBar*>(QString::number(CRipProgressDlg::ID_PROGRESS))->value(), 100);
        }
        // The job let go of everything it held.
        EXPECT_FALSE(dlg.GetBridge().IsLibraryLoaded());
        EXPECT_EQ(dlg.GetBridge().GetCancelRequest(), 0);
        // IsAborted is static, so a flag left set would not go away with this dialog and could
        // reach the next job.
        EXPECT_FALSE(Bridge::IsAborted());
    }
}

TEST_F(RipProgressDlgTest, CancelEndsTheJobThroughTheWorker)
{
    const QString page = ChartPage();
    CPrintCondition print;
    FilePrint(print);
    CRipProgressDlg dlg;
    dlg.AddFiles({page, page, page});
    // Cancel as soon as the job is under way.
    QTimer watch;
    // The timer runs within RunJob's event loop and polls until the dialog enables Cancel, so the
    // click falls into a running job without a guessed delay.
    QObject::connect(&watch, &QTimer::timeout, &dlg, [&] {
        auto* cancel = dlg.findChild<QPushButton*>(QString::number(CRipProgressDlg::ID_CANCEL));
        if (cancel->isEnabled()) {
            // Stopped before the click, so that events handled during the click cannot trigger a
            // second one.
            watch.stop();
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    watch.start(0);
    EXPECT_EQ(dlg.RunJob(m_profilePath, &print, m_condition.get(), true), CRipProgressDlg::RESULT_FAILED);
    // A cancelled job returns the same RESULT_FAILED as a broken one; box 5204 instead of 5200
    // shows that it was the cancel that ended it.
    EXPECT_EQ(BoxId(), 5204u);
    EXPECT_EQ(dlg.GetBridge().GetCancelRequest(), 0);
}

TEST_F(RipProgressDlgTest, AnEmptyListEndsAtOnce)
{
    CPrintCondition print;
    CRipProgressDlg dlg;
    // RunJob returns by itself, with no script to close the dialog, and the thread is never
    // started.
    EXPECT_EQ(dlg.RunJob(m_profilePath, &print, m_condition.get(), true), CRipProgressDlg::RESULT_NO_FILES);
    EXPECT_FALSE(dlg.IsThreadStarted());
}

TEST_F(RipProgressDlgTest, OnlyTheWorkersEndClosesTheDialog)
{
    for (bool estimate : {true, false}) {
        SCOPED_TRACE(estimate ? "with the ink estimate" : "without");
        CPrintCondition print;
        print.m_bInkEstimate = estimate;
        ScriptedDlg dlg;
        dlg.AddFiles({QStringLiteral("/job/page1.tif")});
        const int result = RunScripted(dlg, print, [&](ScriptedDlg& d) {
            platform::PostMessage(&d, Bridge::WM_RIP_STAGE, Bridge::STAGE_OUTPUT, 40);
            // The low half of the first parameter comes back as dot size 2. The count of
            // 5000000000 is above 4294967295, the largest 32-bit value, so it is lost if any step
            // on the way narrows it.
            platform::PostMessage(&d, Bridge::WM_RIP_DOTCOUNT, (platform::WPARAM(1) << 32) | 2, 5000000000ll);
            platform::PostMessage(&d, Bridge::WM_RIP_PROGRESS, 40);
            // Posted messages wait in the queue; this delivers them now, before the checks below
            // read the dialog.
            QCoreApplication::sendPostedEvents(&d);
            EXPECT_EQ(StageText(d), QStringLiteral("Output status   40 %"));
            if (estimate)
                SaveGalleryPicture(&d, QStringLiteral("CRipProgressDlg"),
                                   QStringLiteral("A chart page output through the RIP engine, at 40 %"));
            // Escape, the close box and a stray WM_CLOSE while the job runs: still open, counts kept.
            QTest::keyClick(&d, Qt::Key_Escape);
            d.close();
            // Sent, not posted, so it has been handled before the next line looks at the dialog.
            // The same message closes the dialog further down, once the worker's end has been
            // reported.
            platform::SendMessage(&d, Bridge::WM_CLOSE);
            EXPECT_TRUE(d.isVisible());
            // The size is asserted because the next lines index entry 0. A failure leaves only the
            // lambda; RunScripted then finds the dialog open and ends it.
            ASSERT_EQ(d.GetDotCounts().size(), 1u);
            EXPECT_EQ(d.GetDotCounts()[0].GetCount(), 5000000000ll);
            EXPECT_EQ(d.GetDotCounts()[0].nDotSize, 2);
            EXPECT_EQ(d.m_nInkShown, 0);
            // The worker's end: stage 3, the end message, WM_CLOSE.
            platform::PostMessage(&d, Bridge::WM_RIP_STAGE, Bridge::STAGE_FINISH);
            platform::PostMessage(&d, Bridge::WM_RIP_SUCCEEDED);
            // The order counts: WM_CLOSE comes last, when the finish stage and the success message
            // have already been handled.
            platform::PostMessage(&d, Bridge::WM_CLOSE);
            QCoreApplication::sendPostedEvents(&d);
        });
        EXPECT_EQ(result, CRipProgressDlg::RESULT_DONE);
        EXPECT_EQ(dlg.m_nInkShown, estimate ? 1 : 0);
        // One dot count was still held when the ink display ran, yet the list is empty after
        // RunJob: it is cleared only after the display. Without the estimate the display is never
        // called and the value stays 0.
        EXPECT_EQ(dlg.m_nCountsShown, estimate ? 1u : 0u);
        EXPECT_TRUE(dlg.GetDotCounts().empty());
    }
}

TEST_F(RipProgressDlgTest, WithoutItsWorkerCancelAndCloseEndTheDialog)
{
    for (bool byCancel : {true, false}) {
        CPrintCondition print;
        ScriptedDlg dlg;
        dlg.m_bThread = false;
        dlg.AddFiles({QStringLiteral("/job/page1.tif")});
        // No worker will ever report its end here, so Cancel and the close box must end the dialog
        // themselves, although the same close is ignored while a worker runs.
        const int result = RunScripted(dlg, print, [&](ScriptedDlg& d) {
            if (byCancel)
                QTest::mouseClick(d.findChild<QPushButton*>(QString::number(CRipProgressDlg::ID_CANCEL)),
                                  Qt::LeftButton);
            else
                d.close();
        });
        EXPECT_EQ(result, CRipProgressDlg::RESULT_FAILED);
    }
}

TEST_F(RipProgressDlgTest, StageTexts)
{
    CRipProgressDlg dlg;
    dlg.AddFiles({QStringLiteral("C:\\job\\page1.tif")});
    // No job runs in this test: the title and the stage label are set by direct calls. The title
    // keeps only the file name of a path written with backslashes.
    dlg.ShowFile(0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Processing output - [page1.tif]"));
    // What value means depends on the stage: a step number for STAGE_ADJUST, a percentage for
    // STAGE_OUTPUT. The remaining stages show a fixed text.
    const struct
    {
        int stage, value;
        const char* text;
    } cases[] = {
        {Bridge::STAGE_IDLE, 0, "Idling..."},
        {Bridge::STAGE_ADJUST, 1, "Adjusting the image - (Mirror)"},
        {Bridge::STAGE_ADJUST, 4, "Adjusting the image - (Spool)"},
        {Bridge::STAGE_ADJUST, 9, "Adjusting the image..."}, // an unknown step falls back
        {Bridge::STAGE_OUTPUT, 75, "Output status   75 %"},
        {Bridge::STAGE_FINISH, 0, "Finishing the job..."},
        {Bridge::STAGE_CANCEL, 0, "Canceling the job..."},
    };
    for (const auto& c : cases) {
        // One dialog goes through all the cases, so each call has to replace the text left by the
        // one before.
        dlg.SetStage(c.stage, c.value);
        EXPECT_EQ(StageText(dlg), QString::fromLatin1(c.text));
    }
}

} // namespace
} // namespace rip::test
