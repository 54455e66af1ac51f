// The special-colour pages offscreen on the demo installation: which pages the controllers
// build, the condition page on its carrier in a creation wizard keeping the operator's choice,
// the edit wizard's unlisted selection, the wizard ended without selections, and the metallic
// page with its density and the test print recorded by the print double; a gallery picture of
// each page.

#include "ComboClicks.h"
#include "specialcolor/SpecialColorFixture.h"
#include "wizard/WizardTestSupport.h"

#include "conditions/ui/RegisterConditionPages.h"
#include "conditions/ui/specialcolor/SpecialColorInfoBasePage.h"
#include "conditions/ui/specialcolor/SpecialColorInfoConditionPage.h"
#include "conditions/ui/specialcolor/SpecialInfoForMetalicPage.h"
#include "platform/Format.h"
#include "platform/StringTable.h"
#include "wizard/WizardButtons.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "support/Gallery.h"
#include "tintcore/ProfileFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace specialcolor::test {
namespace {

using Editable = CTestCtrl<CSpecialColorInfoEditableCtrl>;
using conditions::test::ClickComboItem;
using conditions::test::ComboTexts;
using wizardtest::Click;
using wizardtest::Pump;

// Types into an edit as the operator does: select all, type.
void Type(QLineEdit* edit, const QString& text)
{
    // The edit takes the focus before keys are sent to it, and the selection makes the first typed
    // character replace the old text: with "100" in the field, typing "60" leaves "60" and not a
    // mix of both.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Controls carry their numeric id as object name, so the lookup turns the id into decimal text and
// searches the children at all depths. The result is null when no child of type T has that name,
// and the callers use it without a check, so a wrong id or type ends in a crash and not in a
// failed expectation.
template <class T = QWidget>
T* Control(const QWidget* parent, unsigned id)
{
    return parent->findChild<T*>(QString::number(id));
}

// Fixture that owns the pages a controller builds and offers two ways to drive them: Run puts a
// page into a real sheet with a script, Open shows it alone. Tests hold raw page pointers, valid
// as long as m_pages keeps the pages.
class SpecialColorInfoPagesTest : public SpecialColorTest
{
protected:
    void SetUp() override
    {
        SpecialColorTest::SetUp();
        RegisterConditionPages();
    }
    void TearDown() override
    {
        // Left to the member's own destruction, the pages would live on until after the base
        // TearDown. Clearing here makes them go first.
        m_pages.clear();
        SpecialColorTest::TearDown();
    }

    // The pages the controller builds for the wizard kind, owned here.
    CWizardPageArray Build(int kind, CWizardSheet* sheet = nullptr, bool addSteps = false)
    {
        // A second Build deletes the pages of the first, so pointers from an earlier call must not
        // be used after it.
        m_pages.clear();
        CWizardPageArray pages;
        // With no controller, or one of another type, the cast gives null and the array stays
        // empty; the test then fails on the number of pages.
        if (auto* ctrl = dynamic_cast<CSpecialColorInfoCtrl*>(m_ctrl.get()))
            ctrl->BuildPages(sheet, pages, addSteps, kind);
        // The array returned holds plain pointers to the same pages; ownership stays with m_pages,
        // also while a sheet in Run uses them.
        for (CWizardPage* page : pages)
            m_pages.emplace_back(page);
        return pages;
    }

    // Runs a main wizard of the page, then a page to go on to; the script acts on the sheet.
    int Run(CWizardPage* page, const std::function<void(CWizardSheet&)>& script)
    {
        // Declared before the sheet so that it is destroyed after it. This second page gives Next
        // somewhere to go, which is how the tests tell a page that lets the operator leave from
        // one that refuses.
        wizardtest::TestPage after(nullptr, "after", 700);
        CWizardSheet sheet(SHEET_MODE_MAIN, 1);
        sheet.AddPage(page);
        sheet.AddPage(&after);
        sheet.SetWizardMode();
        // The return value is the code the sheet ended with, so a script normally finishes with
        // EndSheet. A script that doesn't must rely on the page to end the wizard.
        return wizardtest::RunSheet(sheet, [&] { script(sheet); });
    }

    // A page shown and initialised as a sheet shows it, outside any sheet.
    static void Open(CWizardPage* page)
    {
        // No sheet drives the page here, so initialising and activating are called by hand, in
        // that order, before a test reads the controls.
        page->resize(490, 270);
        page->show();
        page->EnsureInitialized();
        page->OnSetActive();
        Pump();
    }

    std::vector<std::unique_ptr<CWizardPage>> m_pages;
};

TEST_F(SpecialColorInfoPagesTest, PagesFollowTheFlagAndTheModel)
{
    const QString condition = QStringLiteral("CSpecialColorInfoConditionPage");
    struct Case
    {
        const char* what;
        bool metallic;
        quint32 flag;
        QByteArray keys;
        QStringList pages; // page classes, sub-pages after a '/'
    };
    // The two metallic rows keep the flag at 0: their page depends on the model's special-colour
    // count and not on the flag. A count of 0 removes the page for both kinds of controller.
    const Case cases[] = {
        {"flag on", false, 1, {}, {"CSpecialColorInfoBasePage/" + condition}},
        {"flag off", false, 0, {}, {}},
        {"no special colour", false, 1, "SpecialColorInfoCount=0\r\n", {}},
        {"metallic", true, 0, {}, {"CSpecialInfoForMetalicPage"}},
        {"metallic, no special colour", true, 0, "SpecialColorInfoCount=0\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag and the model keys are in place before the controller is made, so it starts
        // from this row's values.
        SetFlag("FLG_SPCOLOR_INFO_SHOW", c.flag);
        // Empty keys leave the model table as the installation has it, which holds because the end
        // of the loop restores the table.
        if (!c.keys.isEmpty())
            SetSpecialColorKeys(c.keys);
        if (c.metallic)
            MakeCtrl<CSpecialColorInfoEditableCtrl>(true);
        else
            MakeCtrl();
        // Reset after the controller is made and before the pages are built, so that a complete
        // entry further down can only be the work of BuildPages.
        m_pEntry->SetComplete(false);
        QStringList pages;
        for (CWizardPage* page : Build(1)) {
            // The meta-object names the actual class behind the base pointer. A carrier adds its
            // sub-pages, giving for the first row
            // "CSpecialColorInfoBasePage/CSpecialColorInfoConditionPage".
            QString name = QString::fromLatin1(page->metaObject()->className());
            if (auto* carrier = dynamic_cast<CWizardCarrierPage*>(page))
                for (int i = 0; i < carrier->GetSubPageCount(); ++i)
                    name += u'/' + QString::fromLatin1(carrier->GetSubPage(i)->metaObject()->className());
            EXPECT_EQ(page->GetCaptionId(), 1085u);
            pages << name;
        }
        EXPECT_EQ(pages, c.pages);
        // Without a page the entry is complete as it stands; the profile is marked special-colour
        // whenever the model has special-colour information.
        EXPECT_EQ(m_pEntry->IsComplete(), c.pages.isEmpty());
        // Empty keys stand for "the model has the information" because both rows with keys set the
        // count to 0. A row with other keys needs an expectation of its own.
        EXPECT_EQ(m_profile.GetSpecialColorFlag(), c.keys.isEmpty() ? 1 : 0);
        // Pages go before the controller that built them. Clearing the profile and restoring the
        // table keeps one row's special-colour flag and count from deciding the next row.
        m_pages.clear();
        m_ctrl.reset();
        m_profile.Clear();
        RestoreModelTable();
    }
}

TEST_F(SpecialColorInfoPagesTest, CreationWizardKeepsTheOperatorsChoice)
{
    SetFlag("FLG_SPCOLOR_INFO_SHOW", 1);
    MakeCtrl();
    // This gives the entry a first record, so the wizard opens on a stored selection and the test
    // can see it replaced.
    ASSERT_TRUE(m_ctrl->InitEntry(m_pEntry));
    const CWizardPageArray pages = Build(1);
    ASSERT_EQ(pages.size(), 1u);
    // The checked casts establish the shape of the page, a carrier with the condition page as its
    // first sub-page. The edit test below relies on the same shape with static casts.
    auto* carrier = dynamic_cast<CSpecialColorInfoBasePage*>(pages[0]);
    ASSERT_NE(carrier, nullptr);
    auto* page = dynamic_cast<CSpecialColorInfoConditionPage*>(carrier->GetSubPage(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCaptionId(), 1086u);
    const int result = Run(carrier, [&](CWizardSheet& sheet) {
        // An ASSERT in this lambda leaves the lambda only; the test body goes on with the checks
        // after Run.
        ASSERT_EQ(sheet.GetActivePage(), carrier);
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7054));
        EXPECT_EQ(carrier->GetStepTitle(), QStringLiteral("Selection"));
        // isHidden tells a control's own state, whether or not its parents are on screen. Creation
        // offers the interrupt button, which the edit wizard hides.
        EXPECT_TRUE(Control(carrier, CSpecialColorInfoBasePage::IDC_IMPORT_CREATION)->isHidden());
        EXPECT_TRUE(Control(carrier, CSpecialColorInfoBasePage::IDC_IMPORT_EDIT)->isHidden());
        EXPECT_FALSE(Control(carrier, CWizardPage::IDC_INTERRUPT)->isHidden());
        QComboBox* combo = page->GetConditionCombo();
        EXPECT_EQ(ComboTexts(combo), (QStringList{"Silver standard", "Silver dense"}));
        EXPECT_EQ(combo->currentText(), QStringLiteral("Silver standard"));
        EXPECT_TRUE(combo->isEnabled());
        ClickComboItem(combo, QStringLiteral("Silver dense"));
        // Enter never moves the wizard.
        QTest::keyClick(combo, Qt::Key_Return);
        Pump();
        EXPECT_EQ(sheet.GetActivePage(), carrier);
        EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CSpecialColorInfoBasePage"),
                                       QStringLiteral("Special-colour information in a creation wizard: the "
                                                      "selections of the profile's condition")));
        Click(sheet, ID_WIZNEXT);
        EXPECT_NE(sheet.GetActivePage(), carrier);
        // The chosen selection is what the entry holds.
        ASSERT_EQ(Records().size(), 1u);
        // Still one record: the choice has replaced the one from InitEntry and was not added
        // beside it.
        EXPECT_EQ(Records()[0][1], kVersion13);
        Click(sheet, ID_WIZBACK);
        // Coming back must show the operator's choice and not fall back to "Silver standard", the
        // first item.
        EXPECT_EQ(combo->currentText(), QStringLiteral("Silver dense"));
        sheet.EndSheet(ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_TRUE(m_pEntry->IsComplete());
    EXPECT_EQ(Records().at(0)[1], kVersion13);
}

TEST_F(SpecialColorInfoPagesTest, EditWizardShowsAStoredSelectionTheIniNoLongerLists)
{
    SetFlag("FLG_SPCOLOR_INFO_SHOW", 1);
    MakeCtrl();
    ASSERT_TRUE(m_ctrl->InitEntry(m_pEntry));
    // A copy is needed because the entry's own record is deleted before the final comparison.
    std::unique_ptr<tintcore::CSpecialColorInfoDataEntry> stored(FirstRecord()->Clone());
    // Changing the version in the file leaves the stored record without a match, while both listed
    // names stay. The entry is then set again, so that it meets the changed file; hence two listed
    // items and a third for the stored record.
    EditIni("SPColorVersion=1.2", "SPColorVersion=1.7");
    m_ctrl->SetEntry(m_pEntry);
    const CWizardPageArray pages = Build(2);
    ASSERT_EQ(pages.size(), 1u);
    auto* carrier = static_cast<CSpecialColorInfoBasePage*>(pages[0]);
    Open(carrier);
    EXPECT_TRUE(Control(carrier, CWizardPage::IDC_INTERRUPT)->isHidden());
    EXPECT_TRUE(Control(carrier, CSpecialColorInfoBasePage::IDC_OPTION)->isHidden());
    auto* page = static_cast<CSpecialColorInfoConditionPage*>(carrier->GetSubPage(0));
    QComboBox* combo = page->GetConditionCombo();
    EXPECT_EQ(ComboTexts(combo), (QStringList{"Silver standard", "Silver dense", "Not registered data."}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Not registered data."));
    // The combo is locked, so the stored record can be seen but not exchanged for a listed one.
    EXPECT_FALSE(combo->isEnabled());
    // Entering again adds no second item.
    carrier->OnSetActive();
    carrier->LoadEntry();
    EXPECT_EQ(combo->count(), 3);
    // Joining a sheet activates the carrier once more, after Open and the two calls above, and the
    // count must still be 3.
    Run(carrier, [&](CWizardSheet& sheet) {
        EXPECT_EQ(combo->count(), 3);
        EXPECT_TRUE(SaveStandInGalleryPicture(&sheet, QStringLiteral("CSpecialColorInfoConditionPage"),
                                              QStringLiteral("Special-colour information as the edit wizard shows "
                                                             "a stored selection that the installation's "
                                                             "special-colour file no longer lists")));
        sheet.EndSheet(platform::IDCANCEL);
    });
    // On OK the stored record goes into the profile unchanged.
    m_pEntry->DeleteSpecialColorInfo();
    // The entry has just been emptied, so the record found afterwards can only come from the
    // page's save. The comparison is by value against the copy taken at the start.
    ASSERT_TRUE(carrier->SaveEntryToProfile());
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_TRUE(*FirstRecord() == *stored);
}

TEST_F(SpecialColorInfoPagesTest, NoSelectionSaysSoAndEndsTheWizard)
{
    SetFlag("FLG_SPCOLOR_INFO_SHOW", 1);
    // The count announces one selection, but no section describes it, so the page has nothing to
    // offer.
    WriteIni("[VB6402001]\r\nSelectionCount=1\r\n");
    MakeCtrl();
    const CWizardPageArray pages = Build(1);
    ASSERT_EQ(pages.size(), 1u);
    // The script does not end the sheet. The cancel result therefore shows that the wizard closed
    // by itself, after exactly one message.
    const int result = Run(pages[0], [&](CWizardSheet&) { Pump(); });
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(57682)});
}

TEST_F(SpecialColorInfoPagesTest, MetallicPageWithoutAStoredSettingRefusesADensityOutOfRange)
{
    // Nothing is written to the entry beforehand, so the combo lists the two selections without a
    // "Profile setting" item and the density starts at 100.
    Editable* ctrl = MakeCtrl<CSpecialColorInfoEditableCtrl>(true);
    const CWizardPageArray pages = Build(1);
    ASSERT_EQ(pages.size(), 1u);
    auto* page = dynamic_cast<CSpecialInfoForMetalicPage*>(pages[0]);
    ASSERT_NE(page, nullptr);
    const int result = Run(page, [&](CWizardSheet& sheet) {
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7055));
        QComboBox* combo = page->GetConditionCombo();
        EXPECT_EQ(ComboTexts(combo), (QStringList{"Silver standard", "Silver dense"}));
        EXPECT_EQ(combo->currentIndex(), 0);
        auto* density = Control<QLineEdit>(page, CSpecialInfoForMetalicPage::IDC_DENSITY);
        EXPECT_EQ(density->text(), QStringLiteral("100"));
        EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CSpecialInfoForMetalicPage"),
                                       QStringLiteral("The special-colour page of a metallic profile: a selection "
                                                      "and the silver density")));
        // The spin steps the density.
        QTest::keyClick(density, Qt::Key_Down);
        EXPECT_EQ(density->text(), QStringLiteral("99"));

        // One value above the range, one below it and one that is no number. The edit accepts them
        // all as text; the refusal comes with Next.
        for (const char* typed : {"150", "-1", "abc"}) {
            SCOPED_TRACE(typed);
            Type(density, QString::fromLatin1(typed));
            // Emptied each round, so the list must hold exactly the one message of this value,
            // with the limits 0 and 100 filled in.
            m_messages.clear();
            Click(sheet, ID_WIZNEXT);
            EXPECT_EQ(sheet.GetActivePage(), page) << "the wizard stays";
            EXPECT_EQ(m_messages, QStringList{platform::Format(platform::LoadString(60301), {0, 100})});
            EXPECT_TRUE(Records().empty()) << "nothing written";
        }
        ClickComboItem(combo, QStringLiteral("Silver dense"));
        // The same page accepts a good value straight after three refusals, without being opened
        // again.
        Type(density, QStringLiteral("60"));
        Click(sheet, ID_WIZNEXT);
        EXPECT_NE(sheet.GetActivePage(), page);
        sheet.EndSheet(ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    // The condition layout of the chosen selection, its silver pattern at the density.
    SpecialColorInfoReader reader;
    // The expected record is built without the page: the second listed condition, which is "Silver
    // dense", is copied and only its density set to 60.
    reader.FindSelection(kUV, QStringLiteral("1OS720V"), QStringLiteral("0040200101"), QStringLiteral("WF0"), 6);
    reader.LoadConditions();
    CSpecialColorInfoConditionData expected;
    expected.CopyFrom(*reader.GetConditions().at(1));
    expected.SetMetallicPatternValue(60);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_TRUE(*FirstRecord() == *CSpecialColorInfoRecord::WriteFromCondition(expected));
    // Read directly as a number as well, since the comparison above would not notice if both sides
    // lost the density in the same way.
    EXPECT_EQ(GroupValues(*FirstRecord(), 1).at(3), 60);
    EXPECT_EQ(m_pEntry->GetSpecialColorInfoData()->GetChangeMarker(), 1);
    EXPECT_TRUE(m_pEntry->IsComplete());
    (void)ctrl;
}

TEST_F(SpecialColorInfoPagesTest, MetallicPageShowsTheProfileSettingAndPrintsTheTestImage)
{
    // The doubles are made before the page and stay for the whole test; the printer double records
    // the image path in place of printing.
    wizardtest::ServiceDoubles services;
    Editable* ctrl = MakeCtrl<CSpecialColorInfoEditableCtrl>(true);
    SpecialColorInfoReader reader;
    reader.FindSelection(kUV, QStringLiteral("1OS720V"), QStringLiteral("0040200101"), QStringLiteral("WF0"), 6);
    reader.LoadConditions();
    CSpecialColorInfoConditionData stored;
    // The stored setting is the first condition at density 70. As 70 differs from the default 100,
    // the value on the page must come from the profile.
    stored.CopyFrom(*reader.GetConditions().at(0));
    stored.SetMetallicPatternValue(70);
    ASSERT_TRUE(ctrl->WriteConditionData(&stored, nullptr));

    const CWizardPageArray pages = Build(1);
    auto* page = static_cast<CSpecialInfoForMetalicPage*>(pages.at(0));
    Open(page);
    EXPECT_EQ(ComboTexts(page->GetConditionCombo()),
              (QStringList{"Silver standard", "Silver dense", "Profile setting"}));
    EXPECT_EQ(page->GetConditionCombo()->currentText(), QStringLiteral("Profile setting"));
    auto* density = Control<QLineEdit>(page, CSpecialInfoForMetalicPage::IDC_DENSITY);
    EXPECT_EQ(density->text(), QStringLiteral("70"));

    // The new value differs from the stored 70, so finding 65 in the printed file proves that the
    // page saved its current text before printing.
    Type(density, QStringLiteral("65"));
    // The job folder is made beforehand; the scratch profile is expected inside it as
    // Intermediate.icc.
    ASSERT_TRUE(QDir().mkpath(m_install.Path(QStringLiteral("Job/20240102_030405_006"))));
    QTest::mouseClick(Control<QPushButton>(page, CWizardPage::IDC_TEST_PRINT), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
    const QString image = m_install.Path(QStringLiteral("Job/20240102_030405_006/Intermediate.icc"));
    EXPECT_EQ(services.printer.testImages, std::vector<QString>{image});
    // The scratch profile carries the entry as the page saved it.
    std::unique_ptr<tintcore::CProfileFile> file(tintcore::CProfileFile::CreateProfileFile(image));
    // The profile is read back from disk, so the check covers what was written and not the entry
    // in memory.
    ASSERT_NE(file, nullptr);
    tintcore::CProfileData printed;
    ASSERT_TRUE(file->LoadData(&printed));
    auto* entry = dynamic_cast<tintcore::CSpecialColorInfoEntry*>(
        printed.GetProfileDataEntryFromList(tintcore::ENTRY_SPECIALCOLORINFO));
    ASSERT_NE(entry, nullptr);
    // The loaded entry has to be turned from its buffer into records before GetAt can be asked for
    // one.
    entry->BufferToData();
    EXPECT_EQ(GroupValues(*entry->GetSpecialColorInfoData()->GetAt(0), 1).at(3), 65);

    // A scratch profile that cannot be written: the message, and nothing printed.
    QFile::remove(image);
    // A directory now takes the file's name, so writing the scratch profile must fail. The file
    // had to be removed first, or the directory could not be made.
    ASSERT_TRUE(QDir().mkpath(image));
    QTest::mouseClick(Control<QPushButton>(page, CWizardPage::IDC_TEST_PRINT), Qt::LeftButton);
    Pump();
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(4117)});
    // The one image is that of the first print; the failed attempt added none.
    EXPECT_EQ(services.printer.testImages.size(), 1u);
}

} // namespace
} // namespace specialcolor::test
