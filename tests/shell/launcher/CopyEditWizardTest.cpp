// The profile copy and profile edit wizards from the main window's commands, offscreen on the
// demo installation with the program's own pages and controllers: a demo profile copied for
// another medium and saved, a second copy that starts from the first one's medium, a copy
// cancelled in its condition sheet, and profiles edited route by route and calibration by
// calibration, saved where the operator says. Plus the edit's failures: a file that cannot be
// read, a profile with nothing to edit, an edit that cannot be saved.

#include "wizard/WizardTestSupport.h"
#include "ProgramRunTest.h"

#include "conditions/ComboClicks.h"
#include "conditions/ui/ConditionConfirm.h"
#include "conditions/ui/OutPutCondition1Page.h"
#include "conditions/ui/OutPutCondition2Page.h"
#include "platform/Format.h"
#include "platform/StringTable.h"
#include "profile/entries/EntryItem.h"
#include "profile/ui/ProfileConservationDlg.h"
#include "profile/ui/ProfileEditPage.h"
#include "profile/ui/ProfileEditSelectPage.h"
#include "profile/save/SavePath.h"
#include "profile/ui/ProfileOpenPage.h"
#include "shell/app/VelmoraTintwrightApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MainTabRules.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/launcher/CopyEditRules.h"
#include "shell/view/ProfileColumns.h"
#include "shell/view/ProfileListModel.h"
#include "shell/view/ViewCommands.h"
#include "support/DemoDatabases.h"
#include "support/Gallery.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"
#include "wizard/ui/WizardInfoListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using namespace launchertest;
using namespace profilecolumns;
using wizardtest::Click;

// Starts with a slash because Demo() appends it directly to the demo folder's path.
const QString kDemoProfile = QStringLiteral("/Profiles/Ardent160 SX-CMYK Gloss vinyl.icc");

// The route a page edits, as the edit wizard marked it.
struct RouteTagOf : CWizardPage
{
    // The member is not reachable through a plain CWizardPage. Naming it through the derived
    // struct is allowed, and the resulting pointer to member still belongs to CWizardPage, so it
    // can be applied to a page that is not a RouteTagOf. No cast is involved and no RouteTagOf is
    // ever created.
    static int Get(const CWizardPage* page) { return page->*(&RouteTagOf::m_nRouteTag); }
};

TEST(CopyEditRules, TitlesAndListTexts)
{
    EXPECT_EQ(launcher::ProfileEditTitle(QStringLiteral("/data/Profiles/Gloss.icc")),
              QStringLiteral("Profile edit [Gloss.icc]"));
    // Both kinds of separator count, so a path with backslashes gives its file name on each
    // platform the test runs on.
    EXPECT_EQ(launcher::ProfileEditTitle(QStringLiteral("C:\\Profiles\\Gloss.cot")),
              QStringLiteral("Profile edit [Gloss.cot]"));
    EXPECT_EQ(launcher::ProfileEditTitle(QStringLiteral("Gloss.icc")), QStringLiteral("Profile edit"))
        << "no separator: the title alone";
    // A calibration's own name wins over its number, so 7 does not appear. Without a name the
    // number is padded to three digits: 2 gives "calibration002".
    EXPECT_EQ(launcher::CalibrationListText(QStringLiteral("Morning"), 7), QStringLiteral("Morning"));
    EXPECT_EQ(launcher::CalibrationListText(QString(), 2), QStringLiteral("Edit a calibration002"));
    EXPECT_EQ(launcher::FileNameOf(QStringLiteral("/a/b/Broken.icc")), QStringLiteral("Broken.icc"));
}

// The helpers here drive the edit sheet as an operator would. Page 0 is the list of what can be
// edited, and the pages after it hold the entries. Visit goes from the list to a page, FinishAs
// ends the sheet from the list, and CarriersOf reads what the sheet offers without turning a page.
class CopyEditWizardTest : public ProgramRunTest
{
protected:
    // The values of the information list that its value column cuts, each with what hovering it
    // shows.
    static std::vector<std::pair<QString, QString>> HoveredCutValues(CWizardInfoListCtrl& list)
    {
        std::vector<std::pair<QString, QString>> cut;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const QString value = list.topLevelItem(row)->text(1);
            const QRect cell = list.visualRect(list.model()->index(row, 1));
            // A value exactly as wide as its cell counts as fitting, and a row without a visible
            // cell is passed over because there is nothing to hover.
            if (!cell.isValid() || list.fontMetrics().horizontalAdvance(value) <= cell.width())
                continue;
            // The help event is sent straight to the viewport, so the tip is set when sendEvent
            // returns and can be read on the next line, without waiting for the hover delay. The
            // position is given twice, in viewport and in screen coordinates, as a real hover has
            // both.
            QHelpEvent hover(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(list.viewport(), &hover);
            cut.emplace_back(value, QToolTip::text());
            QToolTip::hideText();
        }
        return cut;
    }

    QString Demo() const { return m_install.DemoDir() + kDemoProfile; }

    // The medium the media page shows when the copy's condition sheet reaches it.
    static QString MediaShown(CWizardSheet& sheet)
    {
        // Looks at no more than six pages, so a sheet that does not move on cannot hold the test.
        // The walk also ends when the sheet closes or Next is disabled, and the caller then gets
        // an empty text because the media page was not reached.
        for (int guard = 0; guard < 6 && sheet.IsRunning(); ++guard) {
            if (auto* media = qobject_cast<COutPutCondition2Page*>(sheet.GetActivePage()))
                return media->GetMediaCombo()->currentText();
            if (!wizardtest::ButtonState(sheet).next)
                break;
            Click(sheet, ID_WIZNEXT);
        }
        return QString();
    }

    // The edit sheet's list answered by a click on the item, then Back to the list.
    static void Visit(CWizardSheet& sheet, int item)
    {
        // The list is page 0 of the sheet, so item n opens page n + 1: item 0 leads to page 1. The
        // click alone turns the page. Going back is left to the caller, which must do so before
        // the next visit. A failed ASSERT here leaves only this helper, not the test that called
        // it.
        auto* list = sheet.GetPage(0)->findChild<QListWidget*>(QString::number(CProfileEditSelectPage::IDC_LIST));
        ASSERT_NE(list, nullptr);
        velmora::test::ClickItemInView(list, list->model()->index(item, 0));
        wizardtest::Pump();
        ASSERT_EQ(sheet.GetActiveIndex(), item + 1);
    }
    // Finish on the list, the save dialog answered with the path.
    static void FinishAs(CWizardSheet& sheet, const QString& path)
    {
        // Queued before the click on Finish because the save dialog is modal: Click does not
        // return until the dialog closes, so the answer has to run from the dialog's own event
        // loop. Queued after the click, it would come too late and the dialog would stay open.
        QTimer::singleShot(0, [path] {
            auto* dialog = qobject_cast<CProfileConservationDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* edit = dialog->findChild<QLineEdit*>(QString::number(CProfileConservationDlg::IDC_PATH));
            ASSERT_NE(edit, nullptr);
            // Selects the path already in the field, so that the typed one replaces it and is not
            // added to it.
            edit->selectAll();
            QTest::keyClicks(edit, path);
            velmora::test::ClickInView(dialog->findChild<QPushButton*>(QString::number(platform::IDOK)));
        });
        Click(sheet, ID_WIZFINISH);
    }

    // What an edit sheet lists: the list texts of its carrier pages with the classes of their
    // sub-pages' owners' entries.
    struct Carrier
    {
        QString listText;
        int routeTag = 0;
        std::vector<int> ownerClasses;
    };
    static std::vector<Carrier> CarriersOf(const CWizardSheet& sheet)
    {
        std::vector<Carrier> carriers;
        // Starts at 1 because page 0 is the list itself. Pages of another class are skipped, so a
        // carrier's index need not be its page's index in the sheet.
        for (int i = 1; i < sheet.GetPageCount(); ++i) {
            auto* page = qobject_cast<CProfileEditPage*>(sheet.GetPage(i));
            if (!page)
                continue;
            Carrier c{page->GetListText(), RouteTagOf::Get(page), {}};
            // One class number is taken for each sub-page, so an owner with several sub-pages
            // appears several times. Owners that are not entry controllers add nothing.
            for (int s = 0; s < page->GetSubPageCount(); ++s)
                if (const auto* owner = dynamic_cast<const CProfileEntryCtrl*>(page->GetSubPage(s)->GetOwner()))
                    c.ownerClasses.push_back(owner->GetClassNumber());
            carriers.push_back(std::move(c));
        }
        return carriers;
    }

};

// A demo profile with its medium code changed to one no registration lists.
QString WriteWithUnlistedMedium(const QString& from, const QString& to)
{
    // Changes the profile in memory and writes it to a second path, so the source file stays as it
    // is. An empty result means that loading or writing failed, and callers check for it before
    // they use the path.
    CProfileCtrl profile;
    if (!profile.LoadProfileFile(from))
        return QString();
    // A medium of its own, which the installation has not registered.
    tintcore::_tagDeviceProfileInfo& info = profile.GetProfileData()->GetProfileInfo();
    info.nMediaCode = 100099;
    info.strMediaNameIN = QStringLiteral("Retired film");
    for (tintcore::tagMedia& media : info.aMedia)
        media.strName = QStringLiteral("Retired film");
    const std::unique_ptr<tintcore::CProfileFile> writer(tintcore::CProfileFile::CreateProfileFile(from, true));
    return writer && writer->SaveData(to, profile.GetProfileData(), profile.GetSpecifiedRoutes()) ? to : QString();
}

TEST_F(CopyEditWizardTest, ACopyIsSavedAndTheNextCopyStartsFromItsMedium)
{
    Select(Demo());
    QStringList conditionPages;
    int mainHeader = 0;
    QStringList mainPages;
    const QString first = Made() + QStringLiteral("Copy1");
    // The handlers are taken in the order the sheets open: first the condition sheet, then the
    // main wizard. They copy the page names and the header kind out as plain values, so that the
    // checks after the run do not need the sheets.
    ASSERT_TRUE(RunWizard(viewcommands::ID_PROFILE_COPY,
                    {[&](CWizardSheet& sheet) {
                         for (int i = 0; i < sheet.GetPageCount(); ++i)
                             conditionPages << ClassOf(sheet.GetPage(i));
                         EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CProfileCopyPageKT-copy"),
                                                        QStringLiteral("Profile copy: the source, filled in "
                                                                       "from the list's selection")));
                         WalkConditions(sheet, {QString(), QString(), QString(), QStringLiteral("Backlit banner")},
                                        [](CWizardSheet& s, CWizardPage* page) {
                                            // The copy's condition sheet has two confirmation
                                            // pages, at index 1 for the source and at index 5 for
                                            // the copy. The class alone would match both, so the
                                            // index picks the source's.
                                            if (qobject_cast<CConditionConfirm*>(page) &&
                                                s.GetActiveIndex() == 1) {
                                                EXPECT_TRUE(SaveGalleryPicture(
                                                    &s, QStringLiteral("CConditionConfirm-copy-source"),
                                                    QStringLiteral("Profile copy: the source's condition")));
                                            }
                                        });
                     },
                     [&](CWizardSheet& sheet) {
                         mainHeader = sheet.GetHeaderKind();
                         for (int i = 0; i < sheet.GetPageCount(); ++i)
                             mainPages << ClassOf(sheet.GetPage(i));
                         EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CWizardSheet-copy"),
                                                        QStringLiteral("Profile copy: the main wizard, the "
                                                                       "source's entries taken over")));
                         WalkToSave(sheet, first, FilePort(m_install));
                     }}));
    EXPECT_EQ(conditionPages, QStringList({"CProfileCopyPageKT", "CConditionConfirm", "CPrinterSelectPageCopy",
                                           "COutPutCondition2Page", "COutPutCondition1PageTOVA4Copy",
                                           "CConditionConfirm"}));
    EXPECT_EQ(mainHeader, 3) << "a RIP V3 source";
    EXPECT_EQ(mainPages.value(mainPages.size() - 1), QStringLiteral("CProfileConservationPageKT"));
    // The operator types the path without an ending, and the save adds ".icc" for this V3 profile.
    const QString saved = first + QStringLiteral(".icc");
    ASSERT_TRUE(QFileInfo(saved).isFile());
    EXPECT_EQ(Row(saved, {COL_MEDIA}).value(0), QStringLiteral("Backlit banner")) << "the copy's own medium";
    EXPECT_EQ(Row(saved, {COL_PRINTER}), Row(Demo(), {COL_PRINTER})) << "the source's printer";
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
    EXPECT_EQ(Launcher()->GetSecondProfile(), nullptr) << "the source goes with the wizard";

    // A source whose medium is not listed: the media page starts from the last copy's medium.
    const QString unlisted = WriteWithUnlistedMedium(Demo(), Made() + QStringLiteral("Unlisted.icc"));
    ASSERT_FALSE(unlisted.isEmpty());
    Select(unlisted);
    QString shown;
    ASSERT_TRUE(RunWizard(viewcommands::ID_PROFILE_COPY, {[&](CWizardSheet& sheet) {
                        shown = MediaShown(sheet);
                        Click(sheet, platform::IDCANCEL);
                    }}));
    // The unlisted profile names its medium "Retired film", while "Backlit banner" was chosen in
    // the first run above. The second run therefore depends on the first, and the two must stay in
    // this order within one test.
    EXPECT_EQ(shown, QStringLiteral("Backlit banner"));
    // The boxes of this run are taken without being compared, since only the medium shown is
    // tested here.
    TakeUnexpectedBoxes();
}

// A profile's half tone as each place shows it: the print-mode page's list (its items, whether
// it can be opened, the one chosen), the confirmation pages, the main wizard's information list
// and the label file saved beside the profile.
struct HalftoneSeen
{
    QStringList offered;
    bool enabled = false;
    QString chosen;
    QStringList confirmed; // each confirmation page in turn
    // Holds the confirmation pages already read, so that a page met again does not add its text
    // twice. The pointers are only compared, so it does no harm that they outlast the sheet.
    std::vector<const CWizardPage*> confirmPages;
    QString listed;
    QString labelled;
};

// Called with each page a walk through the conditions reaches. The print-mode values are
// overwritten each time, so the last reading stays, while each confirmation page is read once and
// adds its text in the order met. Pages of other classes are ignored.
void SeeHalftoneOn(CWizardPage* page, HalftoneSeen& seen, const QString& choose = QString())
{
    if (qobject_cast<COutPutCondition1Page*>(page)) {
        QComboBox* combo = conditions::test::Combo(page, COutPutCondition1Page::IDC_HALFTONE);
        ASSERT_NE(combo, nullptr);
        // The choice comes before the readings, so the three values below describe the list as the
        // operator leaves it. Without a choice they show what the page selected by itself, which
        // is what the copy is tested for.
        if (!choose.isEmpty())
            conditions::test::ClickComboItem(combo, choose);
        seen.offered = conditions::test::ComboTexts(combo);
        seen.enabled = combo->isEnabled();
        seen.chosen = combo->currentText();
    } else if (qobject_cast<CConditionConfirm*>(page) &&
               std::find(seen.confirmPages.begin(), seen.confirmPages.end(), page) == seen.confirmPages.end()) {
        seen.confirmPages.push_back(page);
        auto* value = page->findChild<QLabel*>(QString::number(CConditionConfirm::IDC_HALFTONE));
        ASSERT_NE(value, nullptr);
        seen.confirmed << value->text().trimmed();
    }
}

QString InfoListValue(CWizardSheet& sheet, const QString& label)
{
    // Column 0 holds the label and column 1 the value, and the first matching row wins. A sheet
    // without a list and a list without the label both give "(no row)", so neither can be taken
    // for an empty value.
    const QTreeWidget* list = sheet.GetInfoList();
    for (int row = 0; list && row < list->topLevelItemCount(); ++row)
        if (list->topLevelItem(row)->text(0) == label)
            return list->topLevelItem(row)->text(1);
    return QStringLiteral("(no row)");
}

QString LabelValue(const QString& profilePath, const QString& label)
{
    // The label file holds lines of a label, a colon and a value. The colon is part of the match,
    // so a longer label that begins with the same words is not taken. For "Half tone", nine
    // characters, the value starts after the tenth, and trimming removes the space and any
    // line-end character around it.
    QFile file(LabelFilePath(profilePath));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no label file)");
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(label.toLatin1() + ':'))
            return QString::fromLatin1(line.mid(label.size() + 1)).trimmed();
    return QStringLiteral("(no line)");
}

TEST_F(CopyEditWizardTest, AV3ProfilesHalfToneReadsTheSameOnEveryPageAndInItsFiles)
{
    const QString halftone = QStringLiteral("Half tone");
    const QString created = Made() + QStringLiteral("Halftone");
    HalftoneSeen creation;
    ASSERT_TRUE(RunWizard(viewcommands::ID_NEW_CREATION,
                          {[&](CWizardSheet& sheet) {
                               WalkConditions(sheet,
                                              {QStringLiteral("V3"), QStringLiteral("Ardent 160"),
                                               QStringLiteral("SX ink CMYK"), QStringLiteral("Gloss vinyl")},
                                              [&](CWizardSheet&, CWizardPage* page) {
                                                  SeeHalftoneOn(page, creation, QStringLiteral("MFD1"));
                                              });
                           },
                           [&](CWizardSheet& sheet) {
                               // Read before the walk to the save page, while the main wizard is
                               // still open.
                               creation.listed = InfoListValue(sheet, halftone);
                               WalkToSave(sheet, created, FilePort(m_install));
                           }},
                          180000));
    const QString saved = created + QStringLiteral(".icc");
    ASSERT_TRUE(QFileInfo(saved).isFile());
    // The label file is looked for beside the saved profile, so it can be read only after the run
    // has saved it.
    creation.labelled = LabelValue(saved, halftone);
    EXPECT_EQ(creation.offered, QStringList({"Ill-diffusion", "MFD1"}));
    EXPECT_TRUE(creation.enabled);
    EXPECT_EQ(creation.chosen, QStringLiteral("MFD1"));
    EXPECT_EQ(creation.confirmed, QStringList({"MFD1"}));
    EXPECT_EQ(creation.listed, QStringLiteral("MFD1"));
    EXPECT_EQ(creation.labelled, QStringLiteral("MFD1"));

    // The copy starts from the source's half tone and keeps it.
    Select(saved);
    const QString copied = Made() + QStringLiteral("HalftoneCopy");
    HalftoneSeen copy;
    // No half tone is picked in this run: the callback passes no choice. The "MFD1" expected below
    // therefore has to come from the saved source, not from the test.
    ASSERT_TRUE(RunWizard(viewcommands::ID_PROFILE_COPY,
                          {[&](CWizardSheet& sheet) {
                               WalkConditions(
                                   sheet, {QString(), QString(), QString(), QStringLiteral("Backlit banner")},
                                   [&](CWizardSheet&, CWizardPage* page) { SeeHalftoneOn(page, copy); });
                           },
                           [&](CWizardSheet& sheet) {
                               copy.listed = InfoListValue(sheet, halftone);
                               WalkToSave(sheet, copied, FilePort(m_install));
                           }}));
    copy.labelled = LabelValue(copied + QStringLiteral(".icc"), halftone);
    EXPECT_EQ(copy.offered, creation.offered);
    EXPECT_TRUE(copy.enabled);
    EXPECT_EQ(copy.chosen, QStringLiteral("MFD1"));
    EXPECT_EQ(copy.confirmed, QStringList({"MFD1", "MFD1"})) << "the source's condition, then the copy's";
    EXPECT_EQ(copy.listed, QStringLiteral("MFD1"));
    EXPECT_EQ(copy.labelled, QStringLiteral("MFD1"));
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
}

TEST_F(CopyEditWizardTest, ACopyCancelledInItsConditionSheetLeavesNoSource)
{
    Select(Demo());
    bool loaded = false;
    ASSERT_TRUE(RunWizard(viewcommands::ID_PROFILE_COPY, {[&](CWizardSheet& sheet) {
                        Click(sheet, ID_WIZNEXT); // the source opened
                        // Looked at while the sheet is still open, because the source is expected
                        // to be gone afterwards. Without this check the null test below would also
                        // pass if the source had never been loaded.
                        const CProfileCtrl* source = Launcher()->GetSecondProfile();
                        loaded = source && source->GetFilePath() == Demo();
                        Click(sheet, platform::IDCANCEL);
                    }}));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Launcher()->GetSecondProfile(), nullptr);
    EXPECT_EQ(Launcher()->GetBusyWindow(), nullptr);
    EXPECT_TRUE(m_boxes.boxes.empty()) << "a condition sheet closes without a question";
}

// The demo profile with a calibration history: its measured basis, a calibration named
// "Morning" (number 0) and one without a name (number 1), as calibrations leave them.
QString WriteCalibrated(const QString& from, const QString& to)
{
    // Builds the history in the order the edit test relies on: first the basis, which becomes
    // entry 0, then the two calibration runs. Any step that fails gives an empty path, and nothing
    // is written until every check has passed.
    CProfileCtrl profile;
    if (!profile.LoadProfileFile(from))
        return QString();
    const int routes = tintcore::ROUTE_4 | tintcore::ROUTE_200;
    CEntryItem basis;
    basis.BuildCalibration(routes, 2, CEntryItem::LIST_BASIS);
    // The controllers are the caller's to delete, but the entries they create stay in the profile.
    // Deleting a null pointer does nothing, so a type that yields no controller needs no check
    // here.
    for (int i = 0; i < basis.GetCount(); ++i)
        delete basis.CreateEntryCtrlAt(i, &profile);
    CEntryItem calibrations;
    calibrations.BuildCalibration(routes, 2, CEntryItem::LIST_CALIBRATION);
    std::vector<tintcore::CContainerEntry*> made;
    for (int run = 0; run < 2; ++run) {
        CProfileEntryCtrl* ctrl = calibrations.CreateEntryCtrlAt(
            calibrations.FindEntryType(tintcore::ENTRY_CALIBRATIONCONTAINER), &profile);
        if (!ctrl)
            return QString();
        // The entry is kept beyond its controller, which is deleted on the next line. This works
        // because the profile's data holds the entry, so these pointers are good only as long as
        // the profile lives.
        made.push_back(dynamic_cast<tintcore::CContainerEntry*>(ctrl->GetEntry()));
        delete ctrl;
    }
    if (!made[0] || !made[1])
        return QString();
    // Only the first run gets a name. The second keeps none, so the edit list has to fall back to
    // its number, 1, and show "Edit a calibration001".
    made[0]->GetContainerData().strComment = QStringLiteral("Morning");
    for (tintcore::CContainerEntry* container : made) {
        container->GetContainerData().nKind = 1;
        // Follows the last change to the container's data, so that the name and the kind are both
        // set when the buffer is filled.
        container->DataToBuffer();
    }
    // Three entries are expected: the basis and one for each of the two runs. The cast gives null
    // if the route has no history or the entry is of another class, and the check below catches
    // both.
    auto* history = dynamic_cast<tintcore::CCalibrationHistoryEntry*>(
        profile.GetProfileData()->GetProfileDataEntry(tintcore::ROUTE_200, tintcore::ENTRY_CALIBRATIONHISTORY));
    // The basis was measured.
    if (!history || history->GetEntryCount() != 3)
        return QString();
    // Entry 0 is the basis because it was created first. It is marked complete before the history
    // is refreshed and the profile saved.
    history->GetProfileDataEntry(0)->SetComplete(true);
    if (!history->RefreshHistory())
        return QString();
    return profile.SaveProfileFile(to, CProfileCtrl::KIND_V3, true) ? to : QString();
}

TEST_F(CopyEditWizardTest, AV3ProfileIsEditedByRouteAndByCalibrationAndSaved)
{
    const QString path = WriteCalibrated(Demo(), Made() + QStringLiteral("Calibrated.icc"));
    ASSERT_FALSE(path.isEmpty());
    Select(path);
    std::vector<Carrier> carriers;
    int mode = 0, header = 0;
    QString title;
    const QString edited = Made() + QStringLiteral("Edited");
    std::vector<std::pair<QString, QString>> cutValues;
    ASSERT_TRUE(RunWizard(viewcommands::ID_PROFILE_EDIT,
                    {[&](CWizardSheet& sheet) {
                         mode = sheet.GetSheetMode();
                         header = sheet.GetHeaderKind();
                         title = sheet.GetPage(0)->GetPageTitle();
                         carriers = CarriersOf(sheet);
                         EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CProfileEditSelectPage-edit"),
                                                        QStringLiteral("Profile edit: what can be edited, the "
                                                                       "profile and each calibration")));
                         // The pane cuts the longest values; hovered, each reads in full.
                         cutValues = HoveredCutValues(*sheet.GetInfoList());
                         // Item 0 is the route-4 page and item 1, visited next, is the calibration
                         // "Morning". Back is pressed after each visit because Visit clicks in the
                         // list, which has to be the page on show.
                         Visit(sheet, 0);
                         EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CProfileEditPage-edit-v3"),
                                                        QStringLiteral("Profile edit: the entries of a V3 "
                                                                       "profile")));
                         Click(sheet, ID_WIZBACK);
                         Visit(sheet, 1);
                         EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CProfileEditPage-edit-calibration"),
                                                        QStringLiteral("Profile edit: one calibration's curves")));
                         Click(sheet, ID_WIZBACK);
                         // Finish is pressed from the list, so the sheet must be back on page 0
                         // before FinishAs is called.
                         ASSERT_EQ(sheet.GetActiveIndex(), 0);
                         FinishAs(sheet, edited);
                     }}));
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(header, 3);
    EXPECT_EQ(title, QStringLiteral("Select for editing contents [Calibrated.icc]"));
    // Keeps the loop below from passing without having compared anything.
    EXPECT_FALSE(cutValues.empty()) << "the pane is narrower than the longest values";
    for (const auto& [value, shown] : cutValues)
        EXPECT_EQ(shown, value) << "a cut value reads in full when hovered";
    ASSERT_EQ(carriers.size(), 3u) << "the route-4 page and one per calibration; the basis is none";
    EXPECT_EQ(carriers[0].listText, QStringLiteral("Edit a V3 profile"));
    EXPECT_EQ(carriers[0].routeTag, tintcore::ROUTE_4);
    EXPECT_FALSE(carriers[0].ownerClasses.empty());
    EXPECT_EQ(carriers[1].listText, QStringLiteral("Morning"));
    EXPECT_EQ(carriers[2].listText, QStringLiteral("Edit a calibration001"));
    // Carrier 0 is the profile's own route, so the calibrations are carriers 1 and 2.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(carriers[i].routeTag, tintcore::ROUTE_200);
        // The expected vector is given the length of the actual one and filled with 24. The
        // comparison thus says that each owner is of class 24, whatever their number.
        EXPECT_EQ(carriers[i].ownerClasses, std::vector<int>(carriers[i].ownerClasses.size(), 24))
            << "the calibration container's pages";
    }
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
    const QString saved = edited + QStringLiteral(".icc");
    ASSERT_TRUE(QFileInfo(saved).isFile());
    // FindRow gives a row index, so 0, the first row, is a hit as well.
    EXPECT_GE(List()->FindRow(saved), 0) << "the list took the saved profile";
    // Saved with its calibrations.
    CProfileCtrl reread;
    // A fresh controller reads the file again, so the checks below see what was written and not
    // what the launcher still held in memory.
    ASSERT_TRUE(reread.LoadProfileFile(saved));
    auto* history = dynamic_cast<tintcore::CCalibrationHistoryEntry*>(
        reread.GetProfileData()->GetProfileDataEntry(tintcore::ROUTE_200, tintcore::ENTRY_CALIBRATIONHISTORY));
    ASSERT_NE(history, nullptr);
    // A history just read from a file is prepared before its entries are counted. The count is
    // again three, the basis and both calibrations, so the edit has dropped none of them.
    ASSERT_TRUE(history->PrepareHistory());
    EXPECT_EQ(history->GetEntryCount(), 3);
    EXPECT_EQ(Launcher()->GetWorkingProfile()->GetFilePath(), QString()) << "reset after the edit";
}

TEST_F(CopyEditWizardTest, AV2ProfileShowsTheLinearizationOnlyUnderTheGrayBalanceRoute)
{
    const QString path = WriteV2BothRoutes(Made() + QStringLiteral("Both.cot"));
    ASSERT_FALSE(path.isEmpty());
    Select(path);
    std::vector<Carrier> carriers;
    int header = 0;
    ASSERT_TRUE(RunWizard(viewcommands::ID_PROFILE_EDIT, {[&](CWizardSheet& sheet) {
                        header = sheet.GetHeaderKind();
                        carriers = CarriersOf(sheet);
                        // Opens item 1, the second route, which is page 2 of the sheet.
                        Visit(sheet, 1);
                        EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CProfileEditPage-edit-graybalance"),
                                                       QStringLiteral("Profile edit: the gray-balance route of a "
                                                                      "V2 profile")));
                        m_boxes.boxes.clear();
                        Click(sheet, platform::IDCANCEL); // back to the list
                        wizardtest::Pump();
                        // The first Cancel only left the edit page. This one is pressed on the
                        // list and ends the sheet, without saving.
                        Click(sheet, platform::IDCANCEL);
                    }}));
    EXPECT_EQ(header, 1);
    ASSERT_EQ(carriers.size(), 2u);
    EXPECT_EQ(carriers[0].listText, QStringLiteral("Edit an ICM route"));
    EXPECT_EQ(carriers[0].routeTag, tintcore::ROUTE_1);
    EXPECT_EQ(carriers[1].listText, QStringLiteral("Edit a graybalance route"));
    EXPECT_EQ(carriers[1].routeTag, tintcore::ROUTE_2);
    // Tells whether a route's page has a sub-page whose owner is of the given class. Class 12 is
    // the linearization.
    const auto holds = [](const Carrier& c, int cls) {
        return std::find(c.ownerClasses.begin(), c.ownerClasses.end(), cls) != c.ownerClasses.end();
    };
    EXPECT_FALSE(holds(carriers[0], 12)) << "no linearization under the ICM route";
    EXPECT_TRUE(holds(carriers[1], 12));
    // Shows that the ICM route does have entries, so the missing class 12 above is not just the
    // result of an empty page.
    EXPECT_FALSE(carriers[0].ownerClasses.empty());
}

TEST_F(CopyEditWizardTest, AnUnreadableFileIsReportedByItsName)
{
    const QString path = Made() + QStringLiteral("Broken.icc");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and can be opened, but its content is no profile, so it is the loading that
    // fails.
    file.write("not a profile");
    file.close();
    // Calls the launcher directly, without selecting the file in the list first. An empty path is
    // the answer when nothing was edited.
    EXPECT_EQ(Launcher()->EditProfile(path), QString());
    // Comparing the whole list also proves that there was exactly one box. The message carries the
    // file name alone, not the folder.
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList({platform::Format(platform::LoadString(4004), {QStringLiteral("Broken.icc")})}));
    EXPECT_EQ(Launcher()->GetWorkingProfile()->GetFilePath(), QString());
}

TEST_F(CopyEditWizardTest, AnEditThatCannotBeSavedSaysSoAndReturnsNothing)
{
    Select(Demo());
    // A folder where the profile file would go: the profile cannot be written there.
    const QString taken = Made() + QStringLiteral("Taken");
    // The operator types "Taken" and the save adds ".icc", which is just the name this folder
    // already has.
    ASSERT_TRUE(QDir().mkpath(taken + QStringLiteral(".icc")));
    // Counted before the edit, so that a row added by the failed save would show.
    const int rows = List()->rowCount();
    ASSERT_TRUE(RunWizard(viewcommands::ID_PROFILE_EDIT, {[&](CWizardSheet& sheet) { FinishAs(sheet, taken); }}));
    const QStringList boxes = TakeUnexpectedBoxes();
    ASSERT_FALSE(boxes.isEmpty());
    // The message text has a "%s" where the path goes. section() keeps the part before the first
    // "%s", so the box must begin with that fixed part and name the path somewhere in it. Only the
    // last box is tested, so others may come before it.
    EXPECT_TRUE(boxes.last().startsWith(platform::LoadString(4180).section(QStringLiteral("%s"), 0, 0)) &&
                boxes.last().contains(QStringLiteral("Taken")))
        << boxes.last().toStdString();
    // The failed save must leave the folder in place, neither removed nor replaced by a file.
    EXPECT_TRUE(QFileInfo(taken + QStringLiteral(".icc")).isDir());
    EXPECT_EQ(List()->rowCount(), rows) << "no row for a profile that was not saved";
}

// A list that yields no entry at all, whatever the profile's routes.
class NoEntries : public CEntryItem
{
public:
    // Emptied both here and in Build, so the list has no entry whether or not the launcher builds
    // it for the profile's routes.
    NoEntries() { RemoveAll(); }
    void Build(int, int, int) override { RemoveAll(); }
};

// The program's launcher with one change: the list of editable entries it asks for is always
// empty. The rest of EditProfile runs as usual on a profile that loads without trouble, so the
// empty list is the only reason left to refuse it.
class NoEntryLauncher : public CScreenCtrl
{
public:
    using CScreenCtrl::CScreenCtrl;

protected:
    std::unique_ptr<CEntryItem> NewEntryItems() override { return std::make_unique<NoEntries>(); }
};

TEST_F(CopyEditWizardTest, AProfileWithNothingToEditIsReportedNotOpened)
{
    Log log;
    // The environment keeps the log's address, so the log is declared first and is destroyed after
    // the launcher that owns the environment.
    auto environment = std::make_unique<FakeEnvironment>(&log);
    // Set before the environment is moved into the launcher, since the local pointer is empty
    // after that. The folder lies inside the test's installation, where the last check looks for
    // leftovers.
    environment->jobRoot = m_install.Root() + QStringLiteral("Job/");
    NoEntryLauncher launcher(std::move(environment));
    ASSERT_TRUE(launcher.Initialize());
    // Would end a sheet at once if one opened, so that the test fails on the count below and does
    // not wait for an operator.
    SheetScript script({[](CWizardSheet& sheet) { sheet.EndSheet(-99); }});
    EXPECT_EQ(launcher.EditProfile(Demo()), QString());
    EXPECT_EQ(script.handled, 0) << "no sheet";
    // The same message as for an unreadable file, again with the file name alone.
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList({platform::Format(platform::LoadString(4004),
                                                         {QStringLiteral("Ardent160 SX-CMYK Gloss vinyl.icc")})}));
    // Only folders are listed, without "." and "..", so this says that the refused edit left no
    // job folder behind.
    EXPECT_TRUE(QDir(m_install.Root() + QStringLiteral("Job/")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
