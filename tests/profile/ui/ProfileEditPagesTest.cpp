// The profile edit wizard's pages in a real edit sheet: the entry list, the entries' carrier
// pages with their sub-pages, Back, Cancel and Finish through the save dialog.

#include "ProfilePagesUi.h"

#include "profile/ui/ProfileConservationDlg.h"
#include "profile/ui/ProfileEditPage.h"
#include "profile/ui/ProfileEditSelectPage.h"
#include "wizard/ui/ProfileEditSheet.h"

#include <QListWidget>
#include <QPushButton>

// A stand-in of the curve-select page of the calibration library, known by its class name.
class CCurveSelectPage : public wizardtest::TestPage
{
    Q_OBJECT

public:
    using TestPage::TestPage;
    // Counts the starts of the page. A further call while the sheet runs is the visible sign that
    // the curve choice was reset.
    int inits = 0;
    bool OnInitDialog() override
    {
        ++inits;
        return TestPage::OnInitDialog();
    }
};

namespace profile::test {
namespace {

using namespace tintcore;

// A sub-page that counts its saves and can refuse them.
class EntryPage : public wizardtest::TestPage
{
public:
    using TestPage::TestPage;
    // The counters tell the two stages of leaving an entry apart: saves counts calls of SaveEntry,
    // refused ones included, and profileSaves counts the separate step that writes to the profile.
    int loads = 0, saves = 0, profileSaves = 0;
    bool refuse = false;
    bool valid = true;
    bool LoadEntry() override
    {
        ++loads;
        return TestPage::LoadEntry();
    }
    bool SaveEntry() override
    {
        ++saves;
        return !refuse;
    }
    bool SaveEntryToProfile() override
    {
        ++profileSaves;
        return true;
    }
    // The carrier page takes its completion from this answer, so a test can make an entry
    // incomplete without any input fields.
    bool IsInputValid() override { return valid; }
};

// The sheet holds the list as page 0 and three carrier pages behind it, each with one counting
// EntryPage inside. Index i means the same entry throughout: list row i, m_carriers[i], m_subs[i]
// and sheet page i + 1. Tests click a row, leave the entry by OK or Cancel, and read the page
// index and the counters to see where the sheet went and what was saved.
class EditPagesTest : public ProfilePagesTest
{
protected:
    void SetUp() override
    {
        ProfilePagesTest::SetUp();
        m_defaultAnswer = platform::IDYES;
        BuildV3Profile(m_profile, kGloss);
        m_owner = InfoOwner(m_profile);
        m_select = std::make_unique<CProfileEditSelectPage>(7100, 7033, 2, 0, m_owner.get());
        m_select->SetCompleted(1);
        m_sheet.AddPage(m_select.get());
        const unsigned captions[] = {7103, 7101, 7102};
        const QString texts[] = {QStringLiteral("Edit a V3 profile"), QStringLiteral("Linearization"),
                                 QStringLiteral("Calibration 001")};
        for (int i = 0; i < 3; ++i) {
            auto carrier = std::make_unique<CProfileEditPage>(captions[i], 2, 0, m_owner.get());
            carrier->SetListText(texts[i]);
            carrier->SetMessage(QStringLiteral("\nEdit \"%1\" and click [OK] to return to the list.").arg(texts[i]));
            carrier->SetCompleted(1);
            // These sub-pages take the numbers 900 to 902; the ones that single tests add use 950
            // and 960, so the numbers do not collide.
            auto page = std::make_unique<EntryPage>(nullptr, "sub" + std::to_string(i), 900 + unsigned(i), 2);
            page->SetTitleForTest(texts[i]);
            page->AddText(QStringLiteral("The editor of \"%1\".").arg(texts[i]));
            carrier->AddSubPage(page.get());
            // Each carrier is registered twice, with the list for its row and with the sheet for
            // its page. Both must happen in the same order, or a row would open another entry's
            // page.
            m_select->AddEditPage(carrier.get());
            m_sheet.AddPage(carrier.get());
            // Moving the unique_ptr does not move the page, so the raw pointers handed out above
            // stay valid.
            m_subs.push_back(std::move(page));
            m_carriers.push_back(std::move(carrier));
        }
        m_sheet.SetWizardMode();
    }

    // The click goes to the viewport because that is the widget that receives a list's mouse
    // events, and visualItemRect() gives its coordinates. The list page must be showing. After
    // Pump the sheet has changed its page, so callers can check the index right away.
    void ClickItem(int row)
    {
        auto* list = Find<QListWidget>(*m_select, CProfileEditSelectPage::IDC_LIST);
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        Pump();
    }

    // Destruction runs from the last member up: the carriers go before the sub-pages they point
    // to, the list page before the sheet, and the owner and the profile last.
    CProfileCtrl m_profile;
    std::unique_ptr<CInfoCtrl> m_owner;
    CWizardSheet m_sheet{SHEET_MODE_EDIT, 3};
    std::unique_ptr<CProfileEditSelectPage> m_select;
    std::vector<std::unique_ptr<EntryPage>> m_subs;
    std::vector<std::unique_ptr<CProfileEditPage>> m_carriers;
};

TEST_F(EditPagesTest, ListOpensTheEntryAndBackSavesIt)
{
    RunSheet(m_sheet, [&] {
        auto* list = Find<QListWidget>(*m_select, CProfileEditSelectPage::IDC_LIST);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("Linearization"));
        SaveStandInGalleryPicture(
            &m_sheet, QStringLiteral("CProfileEditSelectPage"),
            QStringLiteral("The profile edit: the entries of the profile, one click to edit each"));
        ClickItem(1);
        EXPECT_EQ(m_sheet.GetActiveIndex(), 2) << "item 2 of 3 shows page 2";
        EXPECT_EQ(m_subs[1]->loads, 1);
        SaveStandInGalleryPicture(
            &m_sheet, QStringLiteral("CProfileEditPage"),
            QStringLiteral("An entry of the profile edit: its editor pages, OK returns to the list"));
        Click(m_sheet, ID_WIZBACK); // labelled OK
        EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
        EXPECT_EQ(m_subs[1]->saves, 1);
        // Leaving by OK saves in two steps, first the sub-page's entry and then the entry into the
        // profile, and each must happen exactly once.
        EXPECT_EQ(m_subs[1]->profileSaves, 1);
        // The list comes back with no row selected. Other tests click the same row a second time
        // and expect the entry to open again.
        EXPECT_TRUE(list->selectedItems().isEmpty());
        Click(m_sheet, platform::IDCANCEL);
    });
}

TEST_F(EditPagesTest, CancelOnAnEntryReturnsToTheListWithoutSaving)
{
    // The class stands outside the test namespace, since Qt's class name would otherwise carry the
    // namespace in front.
    CCurveSelectPage curves(nullptr, "curves", 950, 2);
    m_carriers[0]->AddSubPage(&curves);
    const int result = RunSheet(m_sheet, [&] {
        ClickItem(0);
        ASSERT_EQ(m_sheet.GetActiveIndex(), 1);
        // Opening the entry may already have started the page, so the count is taken here and the
        // difference belongs to Cancel alone.
        const int initsBefore = curves.inits;
        // The same button has two meanings: on an entry it leads back to the list, while on the
        // list, as at the end of this test, it ends the wizard with IDCANCEL.
        Click(m_sheet, platform::IDCANCEL);
        EXPECT_TRUE(m_sheet.IsRunning()) << "the wizard goes on";
        EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
        EXPECT_EQ(m_subs[0]->saves, 0);
        EXPECT_EQ(curves.inits, initsBefore + 1) << "the curve choice starts over";
        // The mark of a cancelled leave must be down again by now; if it lasted, it could keep the
        // next visit from saving.
        EXPECT_FALSE(m_carriers[0]->IsLeavingByCancel());
        EXPECT_NE(m_profile.GetProfileData(), nullptr) << "the profile stays loaded";
        // The next visit saves again.
        ClickItem(0);
        Click(m_sheet, ID_WIZBACK);
        EXPECT_EQ(m_subs[0]->saves, 1);
        Click(m_sheet, platform::IDCANCEL);
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    m_carriers[0].reset(); // before the sub-page it holds
}

TEST_F(EditPagesTest, SubPageThatCannotSaveKeepsTheEntryOpen)
{
    auto second = std::make_unique<EntryPage>(nullptr, "second", 960, 2);
    // The added page comes after the fixture's own, so it has index 1 in the carrier's child
    // sheet, while the carrier itself is page 3 of the outer sheet.
    m_carriers[2]->AddSubPage(second.get());
    second->refuse = true;
    RunSheet(m_sheet, [&] {
        ClickItem(2);
        ASSERT_EQ(m_sheet.GetActiveIndex(), 3);
        EXPECT_EQ(m_carriers[2]->GetChildSheet()->GetActiveIndex(), 1) << "the last sub-page shows first";
        // Moving to the first sub-page makes the later jump visible: with the refusing page
        // already active, the check could not tell whether the carrier had brought it to the
        // front.
        m_carriers[2]->GetChildSheet()->SetActivePage(0);
        Click(m_sheet, ID_WIZBACK);
        EXPECT_EQ(m_sheet.GetActiveIndex(), 3);
        EXPECT_EQ(m_carriers[2]->GetChildSheet()->GetActivePage(), second.get()) << "the refusing page is shown";
        second->refuse = false;
        Click(m_sheet, ID_WIZBACK);
        EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
        Click(m_sheet, platform::IDCANCEL);
    });
    // The second sub-page is local to this test and would be destroyed before the fixture's
    // carrier, which still points to it, so the carrier goes first.
    m_carriers[2].reset();
}

TEST_F(EditPagesTest, CompletionFollowsTheLastSubPage)
{
    auto second = std::make_unique<EntryPage>(nullptr, "second", 960, 2);
    // The fixture's own sub-page stays valid, so a completion of 0 can come only from this last
    // one.
    second->valid = false;
    m_carriers[1]->AddSubPage(second.get());
    RunSheet(m_sheet, [&] {
        ClickItem(1);
        EXPECT_EQ(m_carriers[1]->GetCompleted(), 0);
        EXPECT_EQ(second->loads, 1);
        Click(m_sheet, ID_WIZBACK);
        // The answer changes while the list is showing, so the new value counts only if the
        // carrier asks again on the second visit. The click on OK before it also shows that an
        // incomplete entry can still be left.
        second->valid = true;
        ClickItem(1);
        EXPECT_EQ(m_carriers[1]->GetCompleted(), 1);
        Click(m_sheet, platform::IDCANCEL);
    });
    m_carriers[1].reset();
}

TEST_F(EditPagesTest, FinishAsksForThePathAndThePeerHearsOfTheSavedFile)
{
    SetCode(CAppParamSingleton::CODE_RIP_ZEP);
    // Finish opens the save dialog registered for as long as this object lives, so it has to
    // outlast the run of the sheet.
    ScopedProfilePages pages;
    SiblingPeer peer;
    const QString path = Folder() + QStringLiteral("edited");
    // Counts the dialogs that were really met. A timer that never fired would leave it below 2,
    // although no check inside the callbacks had failed.
    int dialogs = 0;
    const int result = RunSheet(m_sheet, [&] {
        // The operator cancels the dialog first: the list stays.
        QTimer::singleShot(0, [&] {
            // The timer is set before the click because Finish blocks until the modal dialog
            // closes. The callback then runs in the dialog's own event loop, where the dialog is
            // the active modal widget.
            auto* dialog = qobject_cast<CProfileConservationDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ++dialogs;
            dialog->reject();
        });
        Click(m_sheet, ID_WIZFINISH);
        EXPECT_TRUE(m_sheet.IsRunning());
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CProfileConservationDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ++dialogs;
            Type(Find<QLineEdit>(*dialog, CProfileConservationDlg::IDC_PATH), path);
            QTest::mouseClick(Find<QPushButton>(*dialog, platform::IDOK), Qt::LeftButton);
        });
        Click(m_sheet, ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(dialogs, 2);
    // The dialog only puts the path into the profile, with ".icc" added to the typed "edited";
    // writing the file is left to Save.
    EXPECT_EQ(m_profile.GetFilePath(), path + QStringLiteral(".icc"));
    EXPECT_TRUE(peer.Received().isEmpty()) << "nothing is saved yet";

    // The wizard's end saves the profile; only then is the peer told.
    ASSERT_TRUE(m_profile.Save(false));
    peer.Join();
    const QList<QByteArray> received = peer.Received();
    ASSERT_EQ(received.size(), 1);
    // This code differs from the 0x4E01 sent after a save page's save, so the peer can tell an
    // edited profile from a created one.
    EXPECT_EQ(SiblingPeer::Code(received[0]), 0x4E02);
    EXPECT_TRUE(received[0].endsWith((path + QStringLiteral(".icc")).toUtf8()));
    // A second save is no new dialog save.
    ASSERT_TRUE(m_profile.Save(false));
}

TEST_F(EditPagesTest, WizardEndingWithoutSaveTellsThePeerNothing)
{
    // Under this code a dialog save would be reported to the peer, as the test before shows;
    // without it the empty list at the end would prove nothing.
    SetCode(CAppParamSingleton::CODE_RIP_ZEP);
    ScopedProfilePages pages;
    RunSheet(m_sheet, [&] {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CProfileConservationDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            Type(Find<QLineEdit>(*dialog, CProfileConservationDlg::IDC_PATH), Folder() + QStringLiteral("x"));
            QTest::mouseClick(Find<QPushButton>(*dialog, platform::IDOK), Qt::LeftButton);
        });
        Click(m_sheet, ID_WIZFINISH);
    });
    // The launcher resets the working profile when it does not save; a later profile in the
    // same wrapper is no profile of that dialog.
    SiblingPeer peer(0);
    // Building into the same CProfileCtrl replaces the profile the dialog was shown for. The
    // notice waiting for that save must go with it, or the unrelated "other.icc" would be
    // reported.
    BuildV3Profile(m_profile, kGloss);
    EXPECT_TRUE(m_profile.SaveProfileFile(Folder() + QStringLiteral("other.icc"), CProfileCtrl::KIND_V3, false));
    EXPECT_TRUE(peer.Received().isEmpty());
}

} // namespace
} // namespace profile::test

#include "ProfileEditPagesTest.moc"
