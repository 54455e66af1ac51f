/*
 * Drives the curve selection page for light ink and for variable dots, checking which presets are
 * listed, which one is selected on opening and when a choice reaches the profile entry. A test
 * sets up the owning controller with Own, lets it build the page for a creation or an edit, and
 * operates the page inside RunSheet. The entry's buffer is then compared with the curves of the
 * factory preset library. Those libraries are shared singletons, so preset files and defaults are
 * written before the page that has to see them is built.
 */
#include "CurveUiFixture.h"

#include "calibration/presets/PresetLibraries.h"
#include "calibration/ui/CurveEditDialogVariants.h"
#include "calibration/ui/CurveSelectPageLightInk.h"
#include "calibration/ui/CurveSelectPageVariable.h"
#include "platform/Ansi.h"
#include "platform/PrivateProfile.h"
#include "profile/curves/SeparateLightCtrl.h"
#include "profile/curves/VariableCtrl.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/CurveFile.h"

#include <QComboBox>
#include <QLabel>

namespace curveui::test {
namespace {

using wizardtest::Click;
using wizardtest::RunSheet;

// The fixture keeps the pages rather than the sheet, so a test can still question a page, or
// initialise it again, after its sheet has ended.
class CurveSelectPageTest : public CurveUiTest
{
protected:
    void SetUp() override
    {
        CurveUiTest::SetUp();
        // The demo's six colours: cyan, magenta, yellow, black, light cyan, light magenta; the
        // light-ink and variable-dot presets of the demo are made for this kind (006).
        ASSERT_TRUE(Condition()->SelectInkSet(QStringLiteral("0060100101")));
        // The test print builds the path of its intermediate profile from this folder.
        Condition()->SetWorkFolder(QStringLiteral("20240102_030405/"));
    }
    void TearDown() override
    {
        // The pages go before the base fixture takes down what they were built on; their own
        // destruction would come only after TearDown.
        m_pages.clear();
        CurveUiTest::TearDown();
    }

    // The controller's pages of that wizard, as the launcher has them made, in a sheet.
    CCurveSelectPage* BuildPages(CWizardSheet& sheet, bool creation = true)
    {
        CWizardPageArray pages;
        if (creation)
            m_owner->AddCreationPages(&sheet, pages);
        else
            m_owner->AddEditPages(&sheet, pages);
        EXPECT_EQ(pages.size(), 1u);
        for (CWizardPage* page : pages) {
            // Ownership stays with the fixture; the sheet receives plain pointers.
            m_pages.emplace_back(page);
            sheet.AddPage(page);
        }
        // Next needs a page to move to. It becomes index 1, which a test can check to see that the
        // selection page let itself be left.
        m_after = std::make_unique<wizardtest::TestPage>(nullptr, "after", 502);
        sheet.AddPage(m_after.get());
        sheet.SetWizardMode();
        // Null when no page was made or when it is of another class.
        return pages.empty() ? nullptr : dynamic_cast<CCurveSelectPage*>(pages[0]);
    }
    static QStringList Items(const CCurveSelectPage& page)
    {
        QStringList items;
        for (int i = 0; i < page.GetPresetList()->count(); ++i)
            items << page.GetPresetList()->itemText(i);
        return items;
    }
    static QString Comment(const CCurveSelectPage& page)
    {
        // The cast is unchecked, so the control with this id has to be a label.
        return static_cast<QLabel*>(page.GetDlgItem(CCurveSelectPage::IDC_COMMENT))->text();
    }
    // Chooses the next item of the list with the keyboard, as the operator does.
    static void ChooseNext(CCurveSelectPage& page)
    {
        page.GetPresetList()->setFocus();
        // Qt emits activated for a key press but not for setCurrentIndex, so this also reaches
        // handlers that wait for a choice by the operator. On the last item the key changes
        // nothing.
        QTest::keyClick(page.GetPresetList(), Qt::Key_Down);
        Pump();
    }
    // Asks whether the control itself was hidden, which does not depend on the sheet being on
    // screen.
    static bool Shown(const CWizardPage& page, unsigned id) { return !page.GetDlgItem(id)->isHidden(); }
    void ClickButton(CWizardPage& page, unsigned id)
    {
        auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id));
        // Unlike Shown, this needs the button really on screen, so it works only while the sheet
        // is running. A control that is not a button fails here as well, because the cast gives
        // null.
        ASSERT_TRUE(button && button->isVisible()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
    }
    // The curves of a factory preset.
    static const CCurveData& PresetCurves(CPresetDataInit* library, const char* name)
    {
        // The preset must exist, as the result is used unchecked. The reference points into the
        // library and ends with it, so it must not be kept across a DeleteInstance.
        return library->FindPreset(QString(), QString::fromLatin1(name))->m_curveData;
    }
    // The entry's curves have the preset's values, matched by ink id and extend information.
    static bool HasPresetValues(CProfileDataEntry& entry, const CCurveData& preset)
    {
        // Decoding a copy compares what is stored in the buffer and leaves the decoded data of the
        // entry under test untouched.
        std::unique_ptr<CProfileDataEntry> copy(CProfileDataEntry::CreateCopy(entry));
        copy->BufferToData();
        const CCurveData* curves = Curves(copy.get());
        // The loop goes over the preset's curves, so further curves in the entry do not matter. An
        // entry without curves skips the loop and is answered with false at the end.
        for (int i = 0; curves && i < preset.GetCount(); ++i) {
            const CCurveDataEntry* want = preset.GetAt(i);
            // The ink id alone is not enough: variable dots have several curves for one ink, told
            // apart by the extend information. Looking them up this way also makes their order
            // irrelevant.
            const CCurveDataEntry* have =
                curves->FindInkIDEntryonSize(want->GetInkID(), want->GetExtendInfo());
            if (!have || Values(have) != Values(want))
                return false;
        }
        return curves != nullptr;
    }
    static QByteArray Label(const CProfileDataEntry& entry) { return entry.GetLabelString(); }

    std::vector<std::unique_ptr<CWizardPage>> m_pages;
    std::unique_ptr<wizardtest::TestPage> m_after;
};

// Follows one choice through its stages: selecting changes only the comment, the test print writes
// a profile to the job folder, and leaving with Next puts curves and label into the entry.
TEST_F(CurveSelectPageTest, LightInkCreationListsTheSetsPresetsAndStoresTheChoiceWhenLeft)
{
    // The controller has to be in place before BuildPages, which asks it for the pages.
    Own<CSeparateLightCtrl16>(ENTRY_SEPARATELIGHT);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    CCurveSelectPage* page = BuildPages(sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->inherits("CCurveSelectPage"));
    // The same shared library the page lists from, so its filter code can be read once the page is
    // open.
    CPresetDataInit* factory = CPresetDataLightInkSingleton16::GetInstance();
    const int result = RunSheet(sheet, [&] {
        // The default light ink of the condition's default variable dots (Variable003_006).
        EXPECT_EQ(Items(*page), (QStringList{"Standard separation", "Soft separation"}));
        // The variable dots' default decides this selection; the variable dots test below ends
        // with another default and gets the second item.
        EXPECT_EQ(page->GetPresetList()->currentIndex(), 0);
        EXPECT_EQ(Comment(*page), QStringLiteral("Light ink up to the mid-tones"));
        EXPECT_EQ(factory->m_strFilterCode, QStringLiteral("006"));
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7007));
        EXPECT_EQ(page->GetStepTitle(), QStringLiteral("Selection"));
        EXPECT_TRUE(Shown(*page, 1036)) << "FLG_LIGHT_INK_CURVE";
        EXPECT_FALSE(Shown(*page, 1209));
        EXPECT_FALSE(Shown(*page, 1211)) << "FLG_LIGHT_INK_IMPORT is 0";
        EXPECT_TRUE(Shown(*page, 1026));
        EXPECT_TRUE(Shown(*page, 1027));

        ChooseNext(*page);
        EXPECT_EQ(Comment(*page), QStringLiteral("Light ink further into the shadows"));
        EXPECT_FALSE(HasPresetValues(*OwnerEntry(), PresetCurves(factory, "LightInk002_006")))
            << "choosing only shows the comment";
        SaveGalleryPicture(
            &sheet, QStringLiteral("CCurveSelectPageLightInkKT"),
            QStringLiteral("Light ink selection in a creation: the demo's six-colour presets"));

        // The test print prints a profile with the chosen curves from the job folder.
        QString path;
        CAppParamSingleton::GetInstance()->GetPathIn(CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC,
                                                     Condition()->GetWorkFolder(), path);
        // The folder is made before the click, so that the print has a place for its profile.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ClickButton(*page, 1026);
        ASSERT_EQ(m_services.printer.testImages.size(), 1u);
        EXPECT_EQ(m_services.printer.testImages[0], path);
        EXPECT_TRUE(QFileInfo::exists(path));

        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        sheet.EndSheet(ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    // The same comparison was false while the page was open, so it is leaving the page that stored
    // the curves.
    EXPECT_TRUE(HasPresetValues(*OwnerEntry(), PresetCurves(factory, "LightInk002_006")));
    // The label is the kind of curve, " : " and the preset's title; an edit finds the preset again
    // by this text.
    EXPECT_EQ(Label(*OwnerEntry()), QByteArray("Light ink : Soft separation"));
    EXPECT_TRUE(OwnerEntry()->IsComplete());
}

TEST_F(CurveSelectPageTest, AnEditFindsThePresetOfTheLabelAndWritesNothingWhenLeft)
{
    Own<CSeparateLightCtrl16>(ENTRY_SEPARATELIGHT);
    // The label is set before the page is built, since the page looks up its preset from it when
    // it opens.
    OwnerEntry()->SetLabelString("Light ink : Soft separation");
    OwnerEntry()->SetComplete(true);
    // Taken after label and completion are set, so any later difference would come from the page.
    const QByteArray stored = OwnerEntry()->GetBufferData();
    CWizardSheet sheet(SHEET_MODE_MAIN, 2);
    CCurveSelectPage* page = BuildPages(sheet, false);
    RunSheet(sheet, [&] {
        EXPECT_EQ(page->GetPresetList()->currentText(), QStringLiteral("Soft separation"));
        // In an edit the list only shows the preset and cannot be changed.
        EXPECT_FALSE(page->GetPresetList()->isEnabled());
        EXPECT_FALSE(Shown(*page, 1036));
        EXPECT_TRUE(Shown(*page, 1209));
        EXPECT_FALSE(Shown(*page, 1027));
        Click(sheet, ID_WIZNEXT);
        sheet.EndSheet(ID_WIZFINISH);
    });
    // The whole buffer is compared, so even rewriting the curves with the preset's values would
    // show if a byte changed.
    EXPECT_EQ(OwnerEntry()->GetBufferData(), stored);
    EXPECT_EQ(Label(*OwnerEntry()), QByteArray("Light ink : Soft separation"));

    // Titles are matched exactly: another case is no preset, and the curves are kept as
    // "Not registered data.".
    OwnerEntry()->SetLabelString("Light ink : soft separation");
    // Initialising the same page again makes it look up the new label; the fixture still owns it
    // although the sheet has ended.
    page->OnInitDialog();
    EXPECT_EQ(page->GetPresetList()->currentText(), QStringLiteral("Not registered data."));
    EXPECT_EQ(Comment(*page), QStringLiteral("Modified or not preset data."));
    // The entry's own curves are held as the unregistered preset, so selecting that item does not
    // lose them.
    EXPECT_EQ(page->GetUnregisteredPreset().m_curveData, *Curves(OwnerEntry()));
}

TEST_F(CurveSelectPageTest, VariableDotsListTheKindsPresetsAndTellTheLightInkPage)
{
    // User presets: one of this kind (listed after the factory's), one with two curves only,
    // one of another kind (neither listed).
    const auto putUser = [&](const char* name, int curves, const char* title) {
        CCurveData data;
        data.SetUsedType(2);
        for (int i = 0; i < curves; ++i) {
            CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(2);
            // Three curves for each ink: i = 0 to 2 give ink 1 with extend information 3 to 5, and
            // i = 17 gives ink 1 + 17 / 3 = 6 with 3 + 17 % 3 = 5. Eighteen curves therefore cover
            // all six inks, while two cover only part of ink 1.
            curve->SetInkID(1 + i / 3);
            curve->SetExtendInfo(3 + i % 3);
            curve->SetPointCount(256);
            data.AddTail(curve);
        }
        CCurveFile file;
        ASSERT_TRUE(
            file.SaveFile(m_install.Path(QStringLiteral("User/Variable/16bit/%1.curve16").arg(name)), &data));
        // A user preset consists of two parts under one name, the curve file above and this line,
        // which holds the title before the bar and the comment after it.
        platform::WritePrivateProfileString(
            QStringLiteral("VARIABLE_E"), QString::fromLatin1(name),
            QString::fromLatin1(title) + QStringLiteral("|mine"),
            m_install.Path(QStringLiteral("Parameter/UserDataConvert16bit.dat")));
    };
    // Each of the two presets left out differs from the first in one respect: the second has the
    // right suffix 006 but too few curves, the third has all 18 curves but the suffix 004.
    putUser("UserVariable001_006", 18, "My dots");
    putUser("UserVariable002_006", 2, "Two curves");
    putUser("UserVariable003_004", 18, "Four colours");
    // The default is found by name without regard to case.
    platform::WritePrivateProfileString(
        QStringLiteral("VARIABLE_CURVE_DEFAULT"), QStringLiteral("VM1601001|0060100101"),
        QStringLiteral("variable004_006"), m_install.Path(QStringLiteral("Parameter/PresetCnv16_E.ini")));

    // Presets and default are on disk by now, so the page built from here on finds them.
    Own<CVariableCtrl16>(ENTRY_VARIABLE);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    CCurveSelectPage* page = BuildPages(sheet);
    RunSheet(sheet, [&] {
        // The default comes second in the list, so selecting it shows that the setting was
        // followed and not simply the first item taken.
        EXPECT_EQ(Items(*page), (QStringList{"Standard dots", "Fine grain", "My dots"}));
        EXPECT_EQ(page->GetPresetList()->currentText(), QStringLiteral("Fine grain"));
        EXPECT_EQ(static_cast<QLabel*>(page->GetDlgItem(1194))->text(), QStringLiteral("Dot"));
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7006));
        SaveGalleryPicture(
            &sheet, QStringLiteral("CCurveSelectPageVariableKT"),
            QStringLiteral("Variable dots selection in a creation: the presets of the six-colour "
                           "set, the condition's default chosen"));
        Click(sheet, ID_WIZNEXT);
        sheet.EndSheet(ID_WIZFINISH);
    });
    EXPECT_TRUE(HasPresetValues(
        *OwnerEntry(), PresetCurves(CPresetDataVariableSingleton16::GetInstance(), "Variable004_006")));
    EXPECT_EQ(Label(*OwnerEntry()), QByteArray("Variable dot : Fine grain"));
    // Leaving the page also records the preset's name in the profile controller; this is what
    // carries the choice over to the light-ink page.
    EXPECT_EQ(m_ctrl.GetVariablePresetName(), QStringLiteral("Variable004_006"));

    // The light-ink page takes its default from that choice: LightInk002_006 goes with it.
    m_pages.clear();
    // Only the owning controller changes; m_ctrl stays and still holds Variable004_006.
    Own<CSeparateLightCtrl16>(ENTRY_SEPARATELIGHT);
    CWizardSheet light(SHEET_MODE_MAIN, 1);
    CCurveSelectPage* lightPage = BuildPages(light);
    RunSheet(light, [&] {
        // With the condition's own default, Variable003_006, the first test got "Standard
        // separation" here.
        EXPECT_EQ(lightPage->GetPresetList()->currentText(), QStringLiteral("Soft separation"));
    });
}

// When there is nothing to select on opening, the sheet must end by itself with a cancel and tell
// the operator once.
TEST_F(CurveSelectPageTest, ACreationWithoutPresetsIsCancelled)
{
    // An ink set of a kind no preset is made for; and a default naming no preset.
    struct Case
    {
        const char* what;
        // Run inside the loop, so that each case changes the settings just before its own page is
        // built.
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no preset of the kind",
         [&] {
             UseInks({1, 2, 3, 4}, QStringLiteral("0070100101"));
         }},
        {"an unknown default",
         [&] {
             platform::WritePrivateProfileString(
                 QStringLiteral("VARIABLE_CURVE_DEFAULT"), QStringLiteral("VM1601001|0060100101"),
                 QStringLiteral("Variable009_006"),
                 m_install.Path(QStringLiteral("Parameter/PresetCnv16_E.ini")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // A library already loaded would keep the earlier presets and default; without it the next
        // page loads them as the case prepared them.
        CPresetDataVariableSingleton16::DeleteInstance();
        // Emptied for each case, because the check below expects exactly one message.
        m_messages.clear();
        m_pages.clear();
        Own<CVariableCtrl16>(ENTRY_VARIABLE);
        CWizardSheet sheet(SHEET_MODE_MAIN, 1);
        BuildPages(sheet);
        // The action does nothing, so the cancel can only come from the page's own start.
        const int result = RunSheet(sheet, [] {});
        EXPECT_EQ(result, platform::IDCANCEL);
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(57682)});
    }
}

// Opens the editor three times on one page, ending it with Cancel, with OK and with no editor set.
// The steps build on each other, each starting from the selection the one before it left.
TEST_F(CurveSelectPageTest, TheCurveEditorsEndsAndTheList)
{
    Own<CSeparateLightCtrl16>(ENTRY_SEPARATELIGHT);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    CCurveSelectPage* page = BuildPages(sheet);
    CPresetDataInit* factory = CPresetDataLightInkSingleton16::GetInstance();
    RunSheet(sheet, [&] {
        // Cancel: the selection applied before the editor opened stays.
        ChooseNext(*page);
        // The answer is set up before the click that opens the editor, as the checks right after
        // the click expect the editor to be closed again.
        AnswerNext<CCurveEditDialog>([](CCurveEditDialog* editor) {
            Drag(*editor, 0, 60, 90);
            QTest::mouseClick(Button(*editor, 1036), Qt::LeftButton);
        });
        ClickButton(*page, 1036);
        // Opening the editor stores the selection, which choosing alone does not. The dragged
        // point is missing from the entry, so Cancel dropped the edit.
        EXPECT_TRUE(HasPresetValues(*page->GetDataEntry(), PresetCurves(factory, "LightInk002_006")));
        EXPECT_EQ(Items(*page), (QStringList{"Standard separation", "Soft separation"}));
        EXPECT_EQ(page->GetPresetList()->currentText(), QStringLiteral("Soft separation"));

        // OK: the edited curves, listed and selected as "Not registered data.".
        AnswerNext<CCurveEditDialog>([](CCurveEditDialog* editor) {
            Drag(*editor, 0, 60, 90);
            // Here 1035 is the editor's OK and 1036 its Cancel; the 1036 clicked on the page is
            // the button that opens the editor.
            QTest::mouseClick(Button(*editor, 1035), Qt::LeftButton);
        });
        ClickButton(*page, 1036);
        EXPECT_EQ(Items(*page),
                  (QStringList{"Standard separation", "Soft separation", "Not registered data."}));
        EXPECT_EQ(page->GetPresetList()->currentText(), QStringLiteral("Not registered data."));
        std::unique_ptr<CProfileDataEntry> edited(CProfileDataEntry::CreateCopy(*page->GetDataEntry()));
        edited->BufferToData();
        // A curve has 256 points on a 16-bit scale: 60 % of 255 is point 153, and 90 % of 65535 is
        // 58981.5, rounded to 58982.
        EXPECT_EQ(Point(Curves(edited.get())->FindInkIDEntry(1), 153), 58982) << "90 % at 60 %";
        // The page keeps the edited curves as its unregistered preset, equal to those in the
        // entry.
        EXPECT_EQ(page->GetUnregisteredPreset().m_curveData, *Curves(edited.get()));

        // No editor: the chosen preset is applied and nothing of the last edit comes back.
        page->SetCurveEditDialog(nullptr);
        // The list still stands on "Not registered data.", so the first preset is selected to see
        // that its values replace the edited ones.
        page->GetPresetList()->setCurrentIndex(0);
        ClickButton(*page, 1036);
        EXPECT_TRUE(HasPresetValues(*page->GetDataEntry(), PresetCurves(factory, "LightInk001_006")));
        EXPECT_EQ(page->GetPresetList()->currentText(), QStringLiteral("Standard separation"));
        sheet.EndSheet(ID_WIZFINISH);
    });
}

} // namespace
} // namespace curveui::test
