// The wizard sheet driven by real clicks on small wizards of test pages: moving by index and
// by template id, staying, skipping, the end codes, the buttons per sheet mode, lazy page
// initialisation, the cancel questions, the window position and the step tree.

#include "WizardTestSupport.h"

#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/PrivateProfile.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "wizard/ui/WizardCarrierPage.h"
#include "wizard/ui/WizardInfoListCtrl.h"
#include "wizard/ui/WizardStatusTree.h"
#include "support/Gallery.h"
#include "support/TempInstallation.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QToolTip>
#include <QHelpEvent>
#include <memory>

using namespace wizardtest;

namespace {

// Keeps what the tests share: a hook log, the pages that write to it and the recorder that answers
// message boxes. A test fills a local sheet with pages from here and hands RunSheet a script,
// which clicks real buttons inside the modal loop, then compares the log, the button states and
// the result of the run. The pages stay owned by the fixture, so they outlive a sheet declared in
// the test body.
class WizardSheetTest : public InstallationTest
{
protected:
    // Each page keeps a raw pointer to this log. It is declared before the pages so that it is
    // destroyed after them.
    std::vector<std::string> log;
    // Holds the pages in the order of creation, so pages[0] is A after one Fill. A second Fill
    // appends and does not restart the indexes. The unique_ptr keeps page addresses stable while
    // the vector grows.
    std::vector<std::unique_ptr<TestPage>> pages;
    // Takes over the message-box handler for the whole test and puts the old one back at the end.
    // Once the queued answers are used up it answers Yes.
    BoxRecorder boxes;

    // The returned pointer is borrowed: it is valid until pages is cleared or the fixture ends.
    TestPage* Make(const std::string& name, unsigned templateId, int kind = 1)
    {
        pages.push_back(std::make_unique<TestPage>(&log, name, templateId, kind));
        return pages.back().get();
    }
    // A wizard of n pages named A, B, C, ... with templates 501, 502, ...
    void Fill(CWizardSheet& sheet, int n, int kind = 1, int endMode = 0)
    {
        for (int i = 0; i < n; ++i) {
            // The name and the template id run in step: i = 0 gives A with 501, i = 3 gives D with
            // 504. Jump targets in the tests rely on this.
            TestPage* page = Make(std::string(1, char('A' + i)), 501 + unsigned(i), kind);
            page->SetEndMode(endMode);
            sheet.AddPage(page);
        }
        // Comes after the pages are added. A sheet that skips this call shows tabs with OK and
        // Cancel in place of the wizard buttons, which the tabbed test uses.
        sheet.SetWizardMode();
    }
    // Hands out the entries and empties the log, so that the next comparison sees just the hooks
    // called since this one. It is also called with its result dropped, to discard the hooks of
    // the preparation.
    std::vector<std::string> TakeLog()
    {
        auto out = log;
        log.clear();
        return out;
    }
    // The settings file whose WIZARD_VIEW section holds the window position.
    QString EtcValueFile() const
    {
        QString path;
        CAppParamSingleton::GetInstance()->GetPath(CAppParamSingleton::PATH_FILE_ETC_VALUE, path);
        return path;
    }
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(WizardSheetTest, NextBackJumpsAndStaysByPageIndex)
{
    CWizardSheet sheet(SHEET_MODE_MAIN, 3);
    Fill(sheet, 4);
    // A non-zero result is taken as a template id, not as an index: 504 is the page at index 3, so
    // C at index 2 is passed over. With 0 the page returns the base class result.
    pages[1]->nextResult = 504; // B jumps to D
    const int result = RunSheet(sheet, [&] {
        // Only the first page exists yet.
        EXPECT_EQ(TakeLog(), (Log{"A:Init", "A:SetActive"}));
        EXPECT_FALSE(pages[1]->IsWindowCreated());
        // The six values are pairs of enabled and visible for Back, Next and Finish, in that
        // order. Here Back is shown but disabled, Next is usable and Finish is hidden.
        EXPECT_EQ(ButtonState(sheet), (Buttons{false, true, true, true, false, false}));

        Click(sheet, ID_WIZNEXT);
        // The order matters: the page is asked for its target first, then asked to let go, and the
        // target is initialised just before its first activation.
        EXPECT_EQ(TakeLog(), (Log{"A:Next", "A:KillActive", "B:Init", "B:SetActive"}));
        EXPECT_EQ(ButtonState(sheet), (Buttons{true, true, true, true, false, false}));

        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(TakeLog(), (Log{"B:Next", "B:KillActive", "D:Init", "D:SetActive"}));
        EXPECT_FALSE(pages[2]->IsWindowCreated()) << "C was jumped over";
        EXPECT_EQ(ButtonState(sheet), (Buttons{true, true, false, false, true, true}))
            << "last page: Back, Finish";

        pages[3]->backResult = -1;
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(TakeLog(), (Log{"D:Back"})) << "-1 stays without leaving the page";
        EXPECT_EQ(sheet.GetActiveIndex(), 3);

        // Back is the previous index, not the page we came from.
        pages[3]->backResult = 0;
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(TakeLog(), (Log{"D:Back", "D:KillActive", "C:Init", "C:SetActive"}));

        // A template id that no page has keeps the page.
        pages[2]->nextResult = 999;
        // The templates in this sheet run from 501 to 504, so 999 finds nothing and index 2 stays
        // active.
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        // Back to the default result, so Next goes from C to D. The hooks of that move are dropped
        // below, which leaves Finish alone in the last comparison: finishing does not call
        // OnKillActive.
        pages[2]->nextResult = 0;
        Click(sheet, ID_WIZNEXT);
        TakeLog();
        Click(sheet, ID_WIZFINISH);
        EXPECT_EQ(TakeLog(), (Log{"D:Finish"}));
    });
    EXPECT_EQ(result, ID_WIZFINISH);
}

TEST_F(WizardSheetTest, PagesThatRefuseKeepOrSkip)
{
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    Fill(sheet, 3);
    // The page logs SetActive before it returns false, so a refused activation still shows up in
    // the log.
    pages[1]->setActiveResult = false;
    pages[2]->finishResult = false;
    const int result = RunSheet(sheet, [&] {
        TakeLog();
        pages[0]->killResult = false;
        Click(sheet, ID_WIZNEXT);
        // A agreed to Next but refused to be left, so B is not even initialised.
        EXPECT_EQ(TakeLog(), (Log{"A:Next", "A:KillActive"}));
        EXPECT_EQ(sheet.GetActiveIndex(), 0);

        pages[0]->killResult = true;
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(TakeLog(),
                  (Log{"A:Next", "A:KillActive", "B:Init", "B:SetActive", "C:Init", "C:SetActive"}))
            << "a page that refuses its activation is skipped";
        Click(sheet, ID_WIZFINISH);
        EXPECT_TRUE(sheet.IsRunning()) << "OnWizardFinish false keeps the sheet";
        // From C at index 2 the step back meets B, which refuses again, and goes on to A at index
        // 0.
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << "skipped going back as well";
        // No answer is queued, so the recorder says Yes to the cancel question and the sheet
        // closes.
        Click(sheet, 2);
    });
    EXPECT_EQ(result, platform::IDCANCEL);
}

TEST_F(WizardSheetTest, ConditionSheetFinishesWithNextOnItsLastPage)
{
    CWizardSheet sheet(SHEET_MODE_CONDITION, 1);
    // The last argument gives both pages end mode 1, the other tests of main sheets use 0 or 2.
    Fill(sheet, 2, 1, 1);
    const int result = RunSheet(sheet, [&] {
        EXPECT_EQ(ButtonState(sheet), (Buttons{false, true, true, true, false, false}));
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(ButtonState(sheet), (Buttons{true, true, true, true, false, false}))
            << "never a Finish button";
        TakeLog();
        Click(sheet, ID_WIZNEXT);
        // The last Next logs neither KillActive nor Finish, yet the run returns the same code as a
        // press of Finish.
        EXPECT_EQ(TakeLog(), (Log{"B:Next"})) << "ends without leaving the page";
    });
    EXPECT_EQ(result, ID_WIZFINISH);
}

TEST_F(WizardSheetTest, CancelAsksTheQuestionOfTheWizardKind)
{
    struct Row
    {
        int kind;
        // The string id of the expected question. 0 means that this kind closes without asking.
        unsigned question;
    };
    for (const Row row : {Row{1, 4023}, Row{2, 4024}, Row{3, 4025}, Row{4, 4024}, Row{6, 4023}, Row{8, 0},
                          Row{9, 0}, Row{10, 7112}, Row{11, 7116}}) {
        CWizardSheet sheet(SHEET_MODE_MAIN, 1);
        Fill(sheet, 2, row.kind);
        // The recorder lives through all rows, so it is emptied here. Otherwise the count of two
        // boxes below would include those of earlier kinds.
        boxes.boxes.clear();
        // No for the first click and Yes for the second, so a kind with a question needs two
        // clicks to close.
        boxes.answers = {platform::IDNO, platform::IDYES};
        const int result = RunSheet(sheet, [&] {
            Click(sheet, platform::IDCANCEL);
            if (row.question) {
                EXPECT_TRUE(sheet.IsRunning()) << "No keeps kind " << row.kind;
            }
            // Kinds with question 0 have closed on the first click, and their button can no longer
            // be clicked.
            if (sheet.IsRunning())
                Click(sheet, platform::IDCANCEL);
        });
        EXPECT_EQ(result, platform::IDCANCEL) << row.kind;
        if (row.question) {
            ASSERT_EQ(boxes.boxes.size(), 2u) << row.kind;
            EXPECT_EQ(boxes.boxes[0].text, platform::LoadString(row.question));
            // The second button of a Yes/No box is No, so pressing Enter without reading keeps the
            // wizard open.
            EXPECT_EQ(boxes.boxes[0].style,
                      platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
        } else {
            EXPECT_TRUE(boxes.boxes.empty()) << row.kind;
        }
        pages.clear();
    }
}

TEST_F(WizardSheetTest, CancelWithoutAskingLastsOneSheetRun)
{
    // A condition sheet closes without a question; a page's CancelWizard closes its sheet at once.
    {
        CWizardSheet condition(SHEET_MODE_CONDITION, 1);
        Fill(condition, 2, 1, 1);
        EXPECT_EQ(RunSheet(condition, [&] { Click(condition, platform::IDCANCEL); }), platform::IDCANCEL);
        CWizardSheet main(SHEET_MODE_MAIN, 1);
        Fill(main, 2, 1, 2);
        // The condition sheet's two pages are still in the vector. With four pages in all, index 4
        // - 2 = 2 is the first page of this main sheet.
        TestPage* first = pages[pages.size() - 2].get();
        EXPECT_EQ(RunSheet(main,
                           [&] {
                               first->CancelWizard();
                               Pump();
                           }),
                  platform::IDCANCEL);
        EXPECT_TRUE(boxes.boxes.empty());
    }
    // Neither leaves the next wizard without its question (an ICC creation after them asks).
    CWizardSheet icc(SHEET_MODE_MAIN, 2);
    Fill(icc, 1, 5);
    boxes.answers = {platform::IDNO};
    const int result = RunSheet(icc, [&] {
        Click(icc, platform::IDCANCEL);
        EXPECT_TRUE(icc.IsRunning());
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{platform::LoadString(4023)});
    });
    // RunSheet returns -99 when the script leaves the sheet open, so this value confirms that No
    // kept the wizard running.
    EXPECT_EQ(result, -99);
}

TEST_F(WizardSheetTest, BackOnTheFirstPageOfAMainWizardAsksThenEnds)
{
    const QString file = EtcValueFile();
    // Seeds Left but not Top. If ending the sheet saved its position, Top would appear in the
    // file, and the read at the end would no longer fall back to its default "-".
    platform::WritePrivateProfileString(QStringLiteral("WIZARD_VIEW"), QStringLiteral("Left"),
                                        QStringLiteral("7"), file);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    Fill(sheet, 2, 1, 2);
    boxes.answers = {platform::IDNO, platform::IDYES};
    const int result = RunSheet(sheet, [&] {
        // Back is disabled on the first page until the page asks for it, and Click needs an
        // enabled button. The request is queued, so it must be pumped before the click.
        pages[0]->EnableNextButton(true);
        Pump();
        TakeLog();
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{platform::LoadString(4023)});
        EXPECT_TRUE(sheet.IsRunning()) << "No keeps the work";
        // The page hook runs before the question, and after No the page has not been told to let
        // go.
        EXPECT_EQ(TakeLog(), (Log{"A:Back"}));
        // The buttons were recomputed for the first page: the page enables Back again.
        pages[0]->EnableNextButton(true);
        Pump();
        Click(sheet, ID_WIZBACK);
    });
    // Leaving by Back has its own result, distinct from both Cancel and Finish.
    EXPECT_EQ(result, platform::IDOK);
    // Only Finish and Cancel remember the window position.
    EXPECT_EQ(platform::GetPrivateProfileString(QStringLiteral("WIZARD_VIEW"), QStringLiteral("Top"),
                                                QStringLiteral("-"), file),
              "-");
}

TEST_F(WizardSheetTest, RemembersItsPositionAfterFinishAndCancel)
{
    const QString file = EtcValueFile();
    // A missing key reads as an empty string, which turns into 0 where a number is taken from it.
    auto read = [&](const char* key) {
        return platform::GetPrivateProfileString(QStringLiteral("WIZARD_VIEW"), QString::fromLatin1(key),
                                                 QString(), file);
    };
    // Without remembered keys the sheet opens centred on its main window; Cancel writes the
    // four keys.
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 600, 450);
    CWizardSheet first(SHEET_MODE_MAIN, 1, &mainWindow);
    Fill(first, 1);
    QPoint opened;
    QPoint centre;
    EXPECT_EQ(RunSheet(first,
                       [&] {
                           // The opening place must be taken before the move, which replaces it
                           // with the position that is to be saved.
                           opened = first.frameGeometry().topLeft();
                           centre = first.frameGeometry().center();
                           first.move(50, 60);
                           Click(first, platform::IDCANCEL);
                       }),
              platform::IDCANCEL);
    EXPECT_NE(opened, QPoint(0, 0));
    // Allows ten pixels in all, horizontal and vertical distance added together, for rounding and
    // the window frame.
    EXPECT_LE((centre - mainWindow.frameGeometry().center()).manhattanLength(), 10);
    EXPECT_EQ(read("Left"), "50");
    EXPECT_EQ(read("Top"), "60");
    // Right is Left plus the frame width, not QRect::right(), which is one less: a frame 400 wide
    // at 50 gives 450, where right() gives 449. Bottom follows the same rule.
    EXPECT_EQ(read("Right").toInt(), 50 + first.frameGeometry().width());
    EXPECT_EQ(read("Bottom").toInt(), 60 + first.frameGeometry().height());
    // ReadFile is given a path inside the installation, so the root is cut off the front of the
    // full path.
    const QByteArray text = m_install.ReadFile(file.mid(m_install.Root().size()));
    // The four keys must stand in alphabetical order in the file.
    EXPECT_TRUE(text.indexOf("Bottom") < text.indexOf("Left") &&
                text.indexOf("Left") < text.indexOf("Right") && text.indexOf("Right") < text.indexOf("Top"))
        << text.toStdString();

    // The next sheet opens there; Finish remembers its new place.
    CWizardSheet second(SHEET_MODE_MAIN, 1);
    Fill(second, 1);
    EXPECT_EQ(RunSheet(second,
                       [&] {
                           opened = second.frameGeometry().topLeft();
                           second.move(70, 80);
                           Click(second, ID_WIZFINISH);
                       }),
              ID_WIZFINISH);
    EXPECT_EQ(opened, QPoint(50, 60));
    EXPECT_EQ(read("Left"), "70");
}

// A position that cannot be written is reported once, with the file, and the writing stops at
// the first failure (each write may wait for another program's lock).
TEST_F(WizardSheetTest, APositionThatCannotBeWrittenIsReported)
{
    const QString file = EtcValueFile();
    // Must come before mkpath, which cannot make a folder where a file of that name exists.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file)); // a folder where the settings file should be
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    Fill(sheet, 1);
    EXPECT_EQ(RunSheet(sheet, [&] { Click(sheet, ID_WIZFINISH); }), ID_WIZFINISH);
    // Four keys are due to be written, but the first failure ends the attempt, so there is one box
    // and not four. The sheet still ends as finished.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The settings could not be saved to the file:\n") + file);
    EXPECT_EQ(boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
}

TEST_F(WizardSheetTest, ButtonRequestsAreQueuedAndTheLastWins)
{
    CWizardSheet single(SHEET_MODE_MAIN, 1);
    Fill(single, 1);
    RunSheet(single, [&] {
        // A single page is first and last at once: Back is shown disabled, and Finish takes the
        // place of Next.
        EXPECT_EQ(ButtonState(single), (Buttons{false, true, false, false, true, true}))
            << "only Finish, enabled";
        pages[0]->SetCompleted(0);
        Pump();
        EXPECT_EQ(ButtonState(single), (Buttons{false, true, false, false, false, true}))
            << "Finish disabled";
        // Recompute, then a page's own request: the later request counts.
        pages[0]->SetCompleted(1);
        pages[0]->EnableNextButton(false);
        Pump();
        // The page's request brings Next back, disabled, and hides Finish. Had the recomputation
        // won, Finish would be shown and enabled as at the start.
        EXPECT_EQ(ButtonState(single), (Buttons{true, true, false, true, false, false}));
    });
    // Fill appends, so without this pages[0] would still be the page of the first sheet.
    pages.clear();

    CWizardSheet edit(SHEET_MODE_MAIN, 1);
    Fill(edit, 2, 2);
    RunSheet(edit, [&] {
        pages[0]->EnableNextButton(true);
        Pump();
        EXPECT_EQ(ButtonState(edit), (Buttons{true, true, false, true, false, false})) << "kind 2: Back only";
        pages[0]->EnableNextButton(false);
        Pump();
        EXPECT_EQ(ButtonState(edit), (Buttons{false, true, false, true, false, false}));
        // The press-button request of the edit pages.
        platform::PostMessage(&edit, kWmPressButton, PSBTN_FINISH);
        Pump();
        // Finish is hidden and disabled at this point, so the posted request reaches the page
        // where a click could not. The log still holds the hooks of the activation, hence the look
        // at its last entry.
        EXPECT_EQ(TakeLog().back(), "A:Finish");
    });
}

TEST_F(WizardSheetTest, EditSheetBackReadsOkAndWaitsForRequiredSubPages)
{
    CWizardSheet sheet(SHEET_MODE_EDIT, 1);
    TestPage* select = Make("Select", 312, 2);
    // The carrier takes one place in the sheet, index 1, and holds both sub-pages. They belong to
    // the fixture and are not added to the sheet themselves.
    CWizardCarrierPage carrier(7100, 7100, 2, 0, nullptr);
    TestPage* sub1 = Make("S1", 601, 2);
    TestPage* sub2 = Make("S2", 602, 2);
    // A test page reports itself complete on activation by default. With -1 both sub-pages leave
    // it alone, otherwise the waiting state below could not be seen.
    sub1->completeOnActivate = -1;
    sub2->completeOnActivate = -1;
    // S1 is neither required nor completed in this test, and it must not hold back the OK button.
    sub2->SetCompletionRequired(true);
    carrier.AddSubPage(sub1);
    carrier.AddSubPage(sub2);
    sheet.AddPage(select);
    sheet.AddPage(&carrier);
    sheet.SetWizardMode();
    const int result = RunSheet(sheet, [&] {
        // The same button serves both pages: it is hidden on the selection page and shown with the
        // text OK on the carrier, so one pointer is enough.
        auto* back = Button(sheet, ID_WIZBACK);
        EXPECT_FALSE(back->isVisible()) << "no Back on the selection page";
        EXPECT_EQ(ButtonState(sheet), (Buttons{false, false, false, false, true, true}));

        // The selection page opens an entry's page through the sheet.
        EXPECT_TRUE(sheet.SetActivePage(1));
        Pump();
        EXPECT_TRUE(back->isVisible());
        EXPECT_EQ(back->text(), "OK");
        EXPECT_EQ(ButtonState(sheet), (Buttons{false, true, false, true, false, false}))
            << "a required sub-page is not complete: nothing enabled";
        // Completing it on the sub-page reaches the wizard sheet through the carrier.
        sub2->SetCompleted(1);
        Pump();
        EXPECT_TRUE(back->isEnabled());
        TakeLog();
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << "OK returns to the selection page";
        EXPECT_FALSE(back->isVisible());

        // The edit pages' return request presses Back the same way.
        sheet.SetActivePage(1);
        platform::PostMessage(&sheet, kWmPressButton, PSBTN_BACK);
        Pump();
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // On the selection page Finish is the button that ends the sheet.
        Click(sheet, ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
}

TEST_F(WizardSheetTest, ExceptionsInPageHooksAreReportedAndThePageStays)
{
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    Fill(sheet, 2);
    const int result = RunSheet(sheet, [&] {
        // The page calls this from OnWizardNext, before any result is returned, so the sheet has
        // no target to move to.
        pages[0]->throwIn = [] { ThrowTWRError(4010); };
        Click(sheet, ID_WIZNEXT);
        pages[0]->throwIn = [] { throw std::runtime_error("broken"); };
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        ASSERT_EQ(boxes.boxes.size(), 2u);
        EXPECT_EQ(boxes.boxes[0].text, platform::LoadString(4010));
        EXPECT_EQ(boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
        // An exception that is not a TWR error is reported with a general text. Its own text,
        // "broken", does not reach the operator.
        EXPECT_EQ(boxes.boxes[1].text, platform::LoadString(0xF020));
        // The hook would throw on each Next until it is removed.
        pages[0]->throwIn = nullptr;
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1) << "the sheet still works";
        Click(sheet, ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
}

TEST_F(WizardSheetTest, InterruptButtonOnlyInTheCreation)
{
    for (int kind = 1; kind <= 11; ++kind) {
        TestPage page(nullptr, "P", 500, kind);
        // No sheet runs here, so the page has to be initialised by hand. Its log is null, and the
        // page then records nothing.
        page.EnsureInitialized();
        // Uses isHidden and not isVisible: the page itself is not shown, so isVisible would be
        // false for every kind.
        EXPECT_EQ(!page.GetDlgItem(CWizardPage::IDC_INTERRUPT)->isHidden(), kind == 1) << kind;
    }
}

TEST_F(WizardSheetTest, StepTreeFollowsTheActivePage)
{
    CWizardSheet sheet(SHEET_MODE_MAIN, 3);
    Fill(sheet, 4);
    // A sub-step before any step is not shown.
    sheet.AddStatusStep(pages[0].get(), QStringLiteral("Orphan"), false);
    sheet.AddStatusStep(pages[0].get(),
                        QStringLiteral("Select the printer at the size of the roll and the medium loaded"),
                        true);
    // True starts a new step and false adds a sub-step under the latest one. B becomes step 2,
    // with C and D as its children 0 and 1.
    sheet.AddStatusStep(pages[1].get(), QStringLiteral("Linearization"), true);
    sheet.AddStatusStep(pages[2].get(), QStringLiteral("Print the chart"), false);
    sheet.AddStatusStep(pages[3].get(), QStringLiteral("Measure the chart"), false);
    for (auto [name, value] : {std::pair{"Printer", "VJ-1638X"},
                               {"Ink set", "CMYK Lc Lm Or Gr (ES3)"},
                               {"Output condition", "720x1080 dpi 8 pass"},
                               {"Media", "Glossy photo paper 260"},
                               {"Pass", "8"},
                               {"Overprint", "1"},
                               {"Print Direction", "Bi-Dir"},
                               {"High speed print", "Off"},
                               {"Half tone", "Error diffusion"}})
        sheet.AddInfoItem(QString::fromUtf8(name), QString::fromUtf8(value));
    pages[2]->SetGuideMessage(QStringLiteral("\nPrint the linearization chart and measure it.\n"));
    pages[2]->AddText(QStringLiteral("Press \"Chart Print...\" to print the linearization chart, then "
                                     "\"Measurement...\" to measure it."));
    RunSheet(sheet, [&] {
        CWizardStatusTree* tree = sheet.GetStatusTree();
        ASSERT_NE(tree, nullptr);
        // Two steps, which also shows that the orphan was left out.
        ASSERT_EQ(tree->topLevelItemCount(), 2);
        QTreeWidgetItem* step1 = tree->topLevelItem(0);
        QTreeWidgetItem* step2 = tree->topLevelItem(1);
        ASSERT_EQ(step2->childCount(), 2);
        // Despite its name this is the sub-step of page D, the second child of step 2.
        QTreeWidgetItem* b2 = step2->child(1);
        EXPECT_EQ(step1->text(0), "Step 1:Select the printer at the size of the roll and the medium loaded");
        // Red marks the step that is active, grey one not reached yet. Blue, further down, marks
        // one already visited.
        EXPECT_EQ(step1->foreground(0).color(), QColor(255, 0, 0));
        EXPECT_EQ(step2->foreground(0).color(), QColor(100, 100, 100));

        Click(sheet, ID_WIZNEXT);
        Click(sheet, ID_WIZNEXT);
        Click(sheet, ID_WIZNEXT);
        // The arrow and the orange belong to the active sub-step. Its parent turns red but keeps
        // its plain text, and the sub-step left behind, C, has lost its arrow.
        EXPECT_EQ(b2->text(0), "==>Measure the chart");
        EXPECT_EQ(b2->foreground(0).color(), QColor(255, 128, 0));
        EXPECT_EQ(step2->text(0), "Step 2:Linearization");
        EXPECT_EQ(step2->foreground(0).color(), QColor(255, 0, 0)) << "its sub-step is active";
        EXPECT_EQ(step1->foreground(0).color(), QColor(0, 0, 255)) << "visited";
        EXPECT_EQ(step2->child(0)->text(0), "Print the chart");
        // Hovering a step whose title the pane cuts shows the whole title.
        EXPECT_LT(tree->viewport()->width(), tree->fontMetrics().horizontalAdvance(step1->text(0)));
        const QRect cell = tree->visualItemRect(step1);
        ASSERT_TRUE(cell.isValid());
        // Item views handle tool tips on their viewport, so the event is sent there with the
        // position in viewport coordinates.
        QHelpEvent hover(QEvent::ToolTip, cell.center(), tree->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(tree->viewport(), &hover);
        EXPECT_EQ(QToolTip::text(),
                  "Step 1:Select the printer at the size of the roll and the medium loaded");
        QToolTip::hideText();

        // From D back to C, whose guide message must now be the sheet's.
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(sheet.GetPageMessage(), pages[2]->GetMessage());
        EXPECT_EQ(sheet.GetInfoList()->topLevelItemCount(), 9);
        EXPECT_FALSE(sheet.grab().toImage().isNull());
        SaveStandInGalleryPicture(
            &sheet, QStringLiteral("CWizardSheet"),
            QStringLiteral("A main wizard with its information list and step tree, on the third step"));
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(WizardSheetTest, TabbedSheetAppliesEveryOpenedPageOnOk)
{
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    const char* titles[] = {"Information", "Linearization", "Ink limit"};
    for (int i = 0; i < 3; ++i) {
        TestPage* page = Make(std::string(1, char('A' + i)), 501 + unsigned(i), 8);
        page->SetTitleForTest(QString::fromLatin1(titles[i]));
        page->AddText(
            QStringLiteral("The %1 of the ICC profile.").arg(QString::fromLatin1(titles[i]).toLower()));
        page->SetGuideMessage(QStringLiteral("\nEdit the ICC profile.\n"));
        sheet.AddPage(page);
    }
    sheet.SetTitle(QStringLiteral("ICC profile edit"));
    const int result = RunSheet(sheet, [&] {
        auto* tabs = sheet.GetPageArea()->GetTabControl();
        ASSERT_TRUE(tabs->isVisible());
        EXPECT_FALSE(Button(sheet, ID_WIZNEXT)->isVisible());
        EXPECT_TRUE(Button(sheet, platform::IDOK)->isVisible());
        TakeLog();
        // A refused tab change must undo itself: the tab bar has already moved to index 2 and has
        // to be set back to the page that stays active.
        pages[0]->killResult = false;
        tabs->setCurrentIndex(2);
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << "the page refused to be left";
        EXPECT_EQ(tabs->currentIndex(), 0);
        pages[0]->killResult = true;
        tabs->setCurrentIndex(2);
        // The first KillActive comes from the refused change, the second from the one that went
        // through. B is absent because its tab was not opened.
        EXPECT_EQ(TakeLog(), (Log{"A:KillActive", "A:KillActive", "C:Init", "C:SetActive"}));
        SaveStandInGalleryPicture(&sheet, QStringLiteral("CWizardSheet-tabbed"),
                                  QStringLiteral("The sheet without the wizard mode: tabs, OK and Cancel"));
        Click(sheet, platform::IDOK);
    });
    EXPECT_EQ(result, platform::IDOK);
    // OK closes the sheet without creating the page that was not opened.
    EXPECT_FALSE(pages[1]->IsWindowCreated());
}

namespace {
TEST_F(WizardSheetTest, EscapeAsksLikeCancel)
{
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    Fill(sheet, 2, 1);
    boxes.answers = {platform::IDNO, platform::IDYES};
    const int result = RunSheet(sheet, [&] {
        // The first Escape goes to the page and the second to the sheet itself, so both routes
        // must lead to the cancel question. No keeps the sheet, Yes ends it.
        QTest::keyClick(sheet.GetActivePage(), Qt::Key_Escape);
        Pump();
        EXPECT_TRUE(sheet.IsRunning());
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{platform::LoadString(4023)});
        QTest::keyClick(&sheet, Qt::Key_Escape);
        Pump();
    });
    EXPECT_EQ(result, platform::IDCANCEL);
}
} // namespace
