// Every sheet the program opens on the demo installation as laid out, offscreen, page by page
// and, tab by tab, sub-page by sub-page: every control an operator can use lies wholly inside
// its window (scrolled to, where the page scrolls), and the Tab key reaches it. The creation of
// every demo printer and ink set in both formats, the metallic-colour creation, the copy, the
// profile edit of a V2, a V3 and a metallic-colour profile, the calibration, equalization, basis,
// replacement-information and head-selection wizards, the ICC creation for CMYK, RGB and a
// monitor, the ICC edit, and the option and port settings sheets. A chart step that holds its
// wizard's first stage is printed to the file port and measured; a main wizard's step that
// waits for a measurement is passed over to reach the pages behind it. The gallery pictures here
// the pages that only a carrier or a step of several pages shows, in their sheets.

#include "ProgramRunTest.h"
#include "SiblingToolRunTest.h"

#include "calibration/ui/CurveEditDialog.h"
#include "conditions/records/PrintData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/controls/TWRUserSheet.h"
#include "printing/ui/charts/ChartOutPutPage.h"
#include "printing/ui/selection/SelectHeadPage.h"
#include "profile/ui/ProfileEditPage.h"
#include "profile/ui/ProfileEditSelectPage.h"
#include "profile/ui/ProfileOpenPage.h"
#include "shell/view/ViewCommands.h"
#include "support/Gallery.h"
#include "support/OperatorView.h"
#include "wizard/WizardTestSupport.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "wizard/ui/WizardCarrierPage.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <deque>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using namespace launchertest;
using velmora::test::ClickInView;
using velmora::test::Describe;
using velmora::test::Unreachable;
using wizardtest::ClickTab;

constexpr unsigned kMeasured = 6287; // "Measurement has been finished successfully."
// The questions before a creation, edit, copy, calibration or equalization ends.
constexpr unsigned kCancelQuestions[] = {4023, 4024, 4025, 7112, 7116};

QString ClassName(const QObject* object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("(none)");
}

// Looks at the pages of the sheets as they come up, each page once.
class SheetChecker
{
public:
    // The page as it shows now, then each of its sub-pages chosen by a click on its tab.
    void CheckPage(QWidget& window, CWizardPage* page, const QString& where)
    {
        ++m_pages;
        if (shown)
            shown(window, page, where);
        for (const QString& problem : Unreachable(&window, page))
            ADD_FAILURE() << where.toStdString() << ": " << problem.toStdString();
        auto* carrier = qobject_cast<CWizardCarrierPage*>(page);
        CProfileEditSheet* child = carrier ? carrier->GetChildSheet() : nullptr;
        if (!child)
            return;
        for (int i = 0; i < carrier->GetSubPageCount(); ++i) {
            ClickTab(child->GetTabControl(), i);
            wizardtest::Pump();
            CWizardPage* sub = child->GetActivePage();
            ASSERT_EQ(sub, carrier->GetSubPage(i)) << where.toStdString() << ": the tab of sub-page " << i;
            CheckPage(window, sub, where + QStringLiteral(" / ") + ClassName(sub));
        }
    }

    // Every page of the sheet from the active one to the last: Next where it is enabled; a chart
    // step of a first stage that waits for its chart is printed and measured; any other step
    // that waits is passed over. On the last page a first stage goes on to its main wizard with
    // Next (false when it cannot); any other sheet is cancelled.
    bool CheckSheet(CWizardSheet& sheet, const QString& what, const ChartOutput& output)
    {
        std::set<int> seen;
        for (int guard = 0; guard < 60 && sheet.IsRunning(); ++guard) {
            const int index = sheet.GetActiveIndex();
            CWizardPage* page = sheet.GetActivePage();
            const QString where = what + QStringLiteral(" page %1 ").arg(index + 1) + ClassName(page);
            if (seen.insert(index).second)
                CheckPage(sheet, page, where);
            if (::testing::Test::HasFatalFailure())
                break;
            wizardtest::Buttons buttons = wizardtest::ButtonState(sheet);
            const bool firstStage = sheet.GetSheetMode() == 1;
            CChartOutPutPage* chart = ChartOf(page);
            auto* head = qobject_cast<CSelectHeadPage*>(page);
            if (firstStage && (chart || head) && !buttons.next) {
                const bool measured =
                    chart ? PrintAndMeasure(sheet, *chart, output, {kMeasured})
                          : PrintAndMeasure(sheet, *head, where,
                                            ChartPages(CSelectHeadPage::kChartZEP).value_or(1), output,
                                            {kMeasured});
                if (!measured)
                    break;
                if (sheet.GetActiveIndex() != index)
                    continue; // a measured step may move on by itself
                buttons = wizardtest::ButtonState(sheet);
            }
            const bool last = index == sheet.GetPageCount() - 1;
            if (last && !firstStage)
                break;
            if (buttons.next && buttons.nextVisible) {
                wizardtest::Click(sheet, ID_WIZNEXT);
                if (last)
                    return true;
                continue;
            }
            // No control passes over a step that waits (the step tree only shows the steps), so the
            // walk moves the sheet on itself to look at the pages after it.
            if (last || !sheet.SetActivePage(index + 1)) {
                ADD_FAILURE() << where.toStdString() << ": the wizard cannot go on";
                break;
            }
            wizardtest::Pump();
        }
        if (sheet.IsRunning())
            wizardtest::Click(sheet, platform::IDCANCEL);
        return false;
    }

    // The edit sheet: the list, then every entry of it chosen in the list, its page and
    // sub-pages looked at, and OK back to the list (Cancel where the page cannot be left so).
    void CheckEditSheet(CWizardSheet& sheet, const QString& what)
    {
        CheckPage(sheet, sheet.GetPage(0), what + QStringLiteral(" list"));
        auto* list =
            sheet.GetPage(0)->findChild<QListWidget*>(QString::number(CProfileEditSelectPage::IDC_LIST));
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->count(), 0);
        for (int item = 0; item < list->count(); ++item) {
            velmora::test::ClickItemInView(list, list->model()->index(item, 0));
            wizardtest::Pump();
            ASSERT_EQ(sheet.GetActiveIndex(), item + 1);
            CheckPage(sheet, sheet.GetActivePage(),
                      what + QStringLiteral(" \"") + list->item(item)->text() + u'"');
            // OK saves the entry's pages; one that cannot be saved keeps the page, and Cancel
            // leaves it without saving.
            if (wizardtest::ButtonState(sheet).back)
                wizardtest::Click(sheet, ID_WIZBACK);
            if (sheet.GetActiveIndex() != 0)
                wizardtest::Click(sheet, platform::IDCANCEL);
            ASSERT_EQ(sheet.GetActiveIndex(), 0) << what.toStdString();
        }
        wizardtest::Click(sheet, platform::IDCANCEL);
    }

    int m_pages = 0;
    // Hears of every page and sub-page looked at, as its window shows it.
    std::function<void(QWidget& window, CWizardPage* page, const QString& where)> shown;
};

// The gallery's pictures of pages that only a carrier or a step of several pages shows: taken in
// their sheets at the program's size, the first time the page shows where its row says.
struct Shot
{
    const char* pageClass;
    const char* where; // a part of the sheet and step the page is met in
    const char* name;
    const char* caption;
    // The curve editor its "Curve Edit..." opens, pictured and cancelled; none without a name.
    const char* curvesName = nullptr;
    const char* curvesCaption = nullptr;
};
const Shot kShots[] = {
    {"CMediaInfoBasePage", "creation V3 Ardent 160 SX ink CMYK ", "CMediaInfoBasePage",
     "Media character setting as the creation of a V3 profile for the Ardent 160 opens it: its settings in "
     "rows of tabs"},
    {"CMediaInfoHeaterPage", "creation V3 Ardent 160 SX ink CMYK ", "CMediaInfoHeaterPage",
     "Heater temperature of the Ardent 160: its heaters, off until the operator switches the settings on"},
    {"CMediaInfoHeaterPage", "creation V3 Ardent 160-Ardent 160 UV ", "CMediaInfoHeaterPage-choices",
     "Heater temperature of the Ardent 160 UV: a heater with value choices"},
    {"CMediaInfoHeaterPageForMetallic", "metallic creation", "CMediaInfoHeaterPageForMetallic",
     "Heater temperature of a metallic-colour profile: every heater on at its metallic default"},
    {"CMediaInfoAdjustmentPage", "creation V3 Brisa 64 ", "CMediaInfoAdjustmentPage",
     "Feed correction of the Brisa 64"},
    {"CMediaInfoFeedSetting", "creation V3 Ardent 160 SX ink CMYK ", "CMediaInfoFeedSetting",
     "Feed setting of the Ardent 160: the feed speed in percent"},
    {"CMediaInfoTopBlowerPage", "creation V3 Ardent 160 SX ink CMYK ", "CMediaInfoTopBlowerPage",
     "Top Blower of the Ardent 160"},
    {"CMediaInfoFeedDirectionPage", "creation V3 Brisa 64 ", "CMediaInfoFeedDirectionPage",
     "Feed Direction of the Brisa 64"},
    {"CMediaInfoDotSizePage", "creation V3 Brisa 64 ", "CMediaInfoDotSizePage",
     "Dot size of the Brisa 64: the dot sizes of the output setting"},
    {"CMediaInfoWaveFormPage", "creation V3 Ardent 160 SX ink CMYK ", "CMediaInfoWaveFormPage",
     "Wave form setting of the Ardent 160"},
    {"CMediaInfoDotSize_SDPage", "creation V3 Ardent 160 SX ink CMYK ", "CMediaInfoDotSize_SDPage-rows",
     "Dot size of the Ardent 160: Small, Middle and Large drops"},
    {"CMediaInfoDotSize_SDPage", "creation V3 Ardent 160-Ardent 160 UV ", "CMediaInfoDotSize_SDPage",
     "Dot size of the Ardent 160 UV: its drop-size selections"},
    {"CMediaInfoPassPage", "creation V3 Ardent 160 SX ink CMYK ", "CMediaInfoPassPage",
     "Pass Density of the Ardent 160: the density after each pass block"},
    {"CMediaInfoMaskParamPage", "creation V3 Ardent 160 SX ink CMYK ", "CMediaInfoMaskParamPage",
     "Parameters for serrated edge pass of the Ardent 160"},
    {"CMediaInfoCuringPage", "creation V3 Ardent 160-Ardent 160 UV ", "CMediaInfoCuringPage",
     "UV irradiation of the Ardent 160 UV: one value per lamp"},
    {"CMultiInkLimitPageAll", "creation V3 Ardent 160 SX ink CMYK ", "CMultiInkLimitPageAll",
     "Ink limit of the Ardent 160, every ink at once"},
    {"CMultiInkLimitPageTri", "creation V3 Ardent 160 SX ink CMYK ", "CMultiInkLimitPageTri",
     "Ink limit of the Ardent 160, the tertiary colours"},
    {"CMultiInkLimitPage", "edit V3", "CMultiInkLimitPage-edit",
     "Profile edit: the ink limit of a V3 profile"},
    {"CChartOutPutPageLinearizationKT", "edit V3", "CProfileEditPage-edit-linearization",
     "Profile edit of a V3 profile: the Linearization tab, whose curves Curve Edit... opens",
     "CCurveEditDialogLinearization-edit",
     "Profile edit of a V3 profile: its linearization curves, opened from the Linearization tab"},
    {"CChartOutPutPageGrayBalanceKT", "edit V3", "CProfileEditPage-edit-graybalance-v3",
     "Profile edit of a V3 profile: the Gray balance tab, whose curves Curve Edit... opens",
     "CCurveEditDialogGrayBalance-edit",
     "Profile edit of a V3 profile: its gray-balance curves, opened from the Gray balance tab"},
    {"CCurveSelectPageVariableKT", "edit V3", "CProfileEditPage-edit-variabledot",
     "Profile edit of a V3 profile: the Variable dot tab, its curves not one of the presets",
     "CCurveEditDialogVariable-edit",
     "Profile edit of a V3 profile: its variable-dot curves, opened from the Variable dot tab"},
};

class EverySheetTest : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        m_check.shown = [this](QWidget& window, CWizardPage* page, const QString& where) {
            for (const Shot& shot : kShots) {
                if (ClassName(page) != QLatin1String(shot.pageClass) ||
                    !where.contains(QLatin1String(shot.where)) ||
                    !m_pictured.insert(QLatin1String(shot.name)).second)
                    continue;
                if (QWidget* focus = QApplication::focusWidget())
                    focus->clearFocus();
                wizardtest::Pump();
                EXPECT_TRUE(
                    SaveGalleryPicture(&window, QLatin1String(shot.name), QString::fromUtf8(shot.caption)));
                if (shot.curvesName)
                    PictureCurves(page, shot);
            }
        };
    }

    // The curve editor of the page's "Curve Edit...", pictured and cancelled.
    void PictureCurves(CWizardPage* page, const Shot& shot)
    {
        QPushButton* edit = nullptr;
        for (QPushButton* button : page->findChildren<QPushButton*>())
            if (button->isVisible() && button->isEnabled() &&
                button->text() == QLatin1String("Curve Edit..."))
                edit = button;
        ASSERT_NE(edit, nullptr) << shot.name;
        bool pictured = false;
        wizardtest::AnswerNext<CCurveEditDialog>([&](CCurveEditDialog* dialog) {
            pictured = SaveGalleryPicture(dialog, QLatin1String(shot.curvesName),
                                          QString::fromUtf8(shot.curvesCaption));
        });
        ClickInView(edit);
        wizardtest::Pump();
        EXPECT_TRUE(pictured) << shot.curvesName;
    }

    // A settings sheet of the program, every tab chosen with a click, then cancelled.
    void CheckSettingsSheet(unsigned command, const QString& what)
    {
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* sheet = qobject_cast<CTWRUserSheet*>(QApplication::activeModalWidget());
            if (!sheet || seen)
                return;
            seen = true;
            wizardtest::Pump();
            QTabBar* tabs = sheet->GetTabControl()->tabBar();
            for (int i = 0; i < sheet->GetPageCount(); ++i) {
                ClickTab(tabs, i);
                wizardtest::Pump();
                EXPECT_EQ(sheet->GetActiveIndex(), i);
                ++m_check.m_pages;
                for (const QString& problem : Unreachable(sheet, sheet->GetPage(i)))
                    ADD_FAILURE() << what.toStdString() << " tab " << tabs->tabText(i).toStdString() << ": "
                                  << problem.toStdString();
            }
            ClickInView(sheet->GetCancelButton());
        });
        poll.start(20);
        m_frame->OnCommand(command);
        EXPECT_TRUE(shelltest::WaitUntil([&] { return seen && !QApplication::activeModalWidget(); }, 30000))
            << what.toStdString();
    }

    // Every printer of the demo with each of its ink sets, as the store offers them.
    static std::vector<CreationChoice> DemoChoices(const QString& format)
    {
        std::vector<CreationChoice> choices;
        const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
        for (int p = 0; store && p < store->GetPrintDataCount(); ++p) {
            const CPrintData* printer = store->GetPrintDataAt(p);
            for (int i = 0; i < printer->GetInkSetCount(); ++i)
                choices.push_back({format, printer->m_strDisplayName, printer->GetInkSetAt(i)->m_strName,
                                   QStringLiteral("Gloss vinyl")});
        }
        return choices;
    }

    // The condition sheet's pages looked at as the choices are made, then the main wizard's.
    bool CheckTwoStages(unsigned command, const QString& what, const CreationChoice& choice)
    {
        std::set<const CWizardPage*> seen;
        return RunWizard(command,
                         {[&](CWizardSheet& sheet) {
                              WalkConditions(sheet, choice, [&](CWizardSheet& s, CWizardPage* page) {
                                  if (s.IsRunning() && seen.insert(page).second)
                                      m_check.CheckPage(
                                          s, page, what + QStringLiteral(" conditions ") + ClassName(page));
                              });
                          },
                          [&](CWizardSheet& sheet) { m_check.CheckSheet(sheet, what, FilePort(m_install)); }},
                         300000);
    }

    // The message boxes shown since the last call, less the questions before a wizard ends.
    QStringList OtherBoxes()
    {
        QStringList texts;
        for (const QString& text : TakeUnexpectedBoxes())
            if (!std::any_of(std::begin(kCancelQuestions), std::end(kCancelQuestions),
                             [&](unsigned id) { return text == platform::LoadString(id); }))
                texts << text;
        return texts;
    }

    // The wizard of the command looked at page by page, each of its sheets (the edit sheet through
    // its list), then no message box but the questions before a wizard ends.
    void CheckCommand(unsigned command, const QString& what, int sheets = 1, int timeoutMs = 60000)
    {
        const ChartOutput filePort = FilePort(m_install);
        std::deque<SheetScript::Action> actions;
        for (int i = 0; i < sheets; ++i)
            actions.push_back([&](CWizardSheet& sheet) {
                if (command == viewcommands::ID_PROFILE_EDIT)
                    m_check.CheckEditSheet(sheet, what);
                else
                    m_check.CheckSheet(sheet, what, filePort);
            });
        EXPECT_TRUE(RunWizard(command, std::move(actions), timeoutMs)) << what.toStdString();
        EXPECT_EQ(OtherBoxes(), QStringList()) << what.toStdString();
    }

    // A copy of a demo profile in the made folder, the only row selected in the list.
    QString SelectCopyOf(const QString& demoProfile, const QString& name)
    {
        const QString path = Made() + name;
        EXPECT_TRUE(QFile::copy(m_install.DemoDir() + demoProfile, path));
        Select(path);
        return path;
    }

    SheetChecker m_check;
    std::set<QString> m_pictured;
};

TEST_F(EverySheetTest, EveryControlOfEverySheetIsInViewAndReachedByTheTabKey)
{
    // ---- The creation of every demo printer and ink set, in both formats, and the copy ----
    for (const QString& format : {QStringLiteral("V2"), QStringLiteral("V3")}) {
        for (const CreationChoice& choice : DemoChoices(format)) {
            const QString what =
                QStringLiteral("creation %1 %2 %3").arg(format, choice.printer, choice.inkSet);
            SCOPED_TRACE(what.toStdString());
            EXPECT_TRUE(CheckTwoStages(viewcommands::ID_NEW_CREATION, what, choice));
            EXPECT_EQ(OtherBoxes(), QStringList());
        }
    }
    EXPECT_TRUE(CheckTwoStages(viewcommands::ID_METALLIC_CREATION, QStringLiteral("metallic creation"),
                               {QString(), QStringLiteral("Ardent 160-Ardent 160 UV"),
                                QStringLiteral("UV-Flex ink CMYK"), QStringLiteral("Silver film Si")}));
    EXPECT_EQ(OtherBoxes(), QStringList());
    SelectCopyOf(kPlain, QStringLiteral("Copied.icc"));
    EXPECT_TRUE(CheckTwoStages(viewcommands::ID_PROFILE_COPY, QStringLiteral("copy"),
                               {QString(), QString(), QString(), QStringLiteral("Backlit banner")}));
    EXPECT_EQ(OtherBoxes(), QStringList());

    // ---- The profile edit of a V3, a metallic and a V2 profile ----
    for (const auto& [profile, copy, what] :
         {std::tuple{kBased, "EditedV3.icc", "edit V3"},
          std::tuple{QStringLiteral("/Profiles/Ardent160UV Silver film.icc"), "EditedMetallic.icc",
                     "edit metallic"}}) {
        SelectCopyOf(profile, QString::fromLatin1(copy));
        CheckCommand(viewcommands::ID_PROFILE_EDIT, QString::fromLatin1(what));
    }
    const QString v2 = WriteV2BothRoutes(Made() + QStringLiteral("EditedV2.cot"));
    ASSERT_FALSE(v2.isEmpty());
    Select(v2);
    CheckCommand(viewcommands::ID_PROFILE_EDIT, QStringLiteral("edit V2"));

    // ---- Calibration, equalization, basis and replacement information ----
    const ChartOutput filePort = FilePort(m_install);
    const QString based = SelectCopyOf(kBased, QStringLiteral("Based.icc"));
    CheckCommand(viewcommands::ID_CALIBRATION, QStringLiteral("calibration"), 2, 300000);
    Select(based);
    const QString other = Made() + QStringLiteral("Other.icc");
    ASSERT_TRUE(QFile::copy(m_install.DemoDir() + kPlain, other));
    EXPECT_TRUE(RunWizard(
        viewcommands::ID_EQUALIZATION,
        {[&](CWizardSheet& sheet) {
             auto* open = qobject_cast<CProfileOpenPage*>(sheet.GetActivePage());
             ASSERT_NE(open, nullptr);
             auto* edit = open->findChild<QLineEdit*>(QString::number(CProfileOpenPage::IDC_PATH));
             ClickInView(edit);
             QTest::keyClicks(edit, other);
             wizardtest::Pump();
             m_check.CheckSheet(sheet, QStringLiteral("equalization"), filePort);
         },
         [&](CWizardSheet& sheet) { m_check.CheckSheet(sheet, QStringLiteral("equalization"), filePort); }},
        300000));
    EXPECT_EQ(OtherBoxes(), QStringList());
    for (const auto& [copy, command, what] :
         {std::tuple{"Basis.icc", viewcommands::ID_SET_BASIS, "basis"},
          std::tuple{"Replacement.icc", viewcommands::ID_ADD_REPLACEMENT, "replacement information"}}) {
        SelectCopyOf(kPlain, QString::fromLatin1(copy));
        CheckCommand(command, QString::fromLatin1(what));
    }

    // ---- The ICC creation for CMYK, RGB and a monitor, and the ICC edit ----
    for (const auto& [command, what] : {std::pair{viewcommands::ID_ICC_CMYK, "ICC creation CMYK"},
                                        std::pair{viewcommands::ID_ICC_RGB, "ICC creation RGB"},
                                        std::pair{viewcommands::ID_ICC_MONITOR, "ICC creation monitor"}})
        CheckCommand(command, QString::fromLatin1(what));
    EXPECT_TRUE(RunWizard(
        viewcommands::ID_ICC_EDIT,
        {[&](CWizardSheet& sheet) {
             m_check.CheckPage(sheet, sheet.GetActivePage(), QStringLiteral("ICC edit, the file"));
             auto* edit =
                 sheet.GetActivePage()->findChild<QLineEdit*>(QString::number(CProfileOpenPage::IDC_PATH));
             ClickInView(edit);
             QTest::keyClicks(edit, m_install.DemoDir() + QStringLiteral("/Instruments/Press.icc"));
             wizardtest::Pump();
             wizardtest::Click(sheet, ID_WIZNEXT);
         },
         [&](CWizardSheet& sheet) {
             QTabBar* tabs = sheet.GetPageArea()->GetTabControl();
             for (int i = 0; i < sheet.GetPageCount(); ++i) {
                 ClickTab(tabs, i);
                 wizardtest::Pump();
                 ASSERT_EQ(sheet.GetActiveIndex(), i);
                 m_check.CheckPage(sheet, sheet.GetPage(i),
                                   QStringLiteral("ICC edit ") + ClassName(sheet.GetPage(i)));
             }
             wizardtest::Click(sheet, platform::IDCANCEL);
         }}));
    EXPECT_EQ(OtherBoxes(), QStringList());

    // ---- The settings sheets ----
    CheckSettingsSheet(viewcommands::ID_OPTION, QStringLiteral("options"));
    CheckSettingsSheet(viewcommands::ID_OUTPUT_PORT, QStringLiteral("port settings"));
    EXPECT_GT(m_check.m_pages, 100);
    for (const Shot& shot : kShots)
        EXPECT_EQ(m_pictured.count(QLatin1String(shot.name)), 1u) << shot.name << " met";
}

class EverySheetOfTheSiblingToolTest : public SiblingToolRunTest
{
protected:
    SheetChecker m_check;
};

// The head selection exists only where the sibling tool is in charge: the head chart printed by
// the tool and measured, the heads' main wizard.
TEST_F(EverySheetOfTheSiblingToolTest, TheHeadSelectionIsInViewAndReachedByTheTabKey)
{
    const QString path = Made() + QStringLiteral("Heads.icc");
    ASSERT_TRUE(QFile::copy(m_install.DemoDir() + kPlain, path));
    Select(path);
    const ChartOutput zep{platform::LoadString(1546), ChartFile(m_install)};
    EXPECT_TRUE(RunWizard(
        viewcommands::ID_CALIBRATION,
        {[&](CWizardSheet& sheet) { m_check.CheckSheet(sheet, QStringLiteral("head selection"), zep); },
         [&](CWizardSheet& sheet) { m_check.CheckSheet(sheet, QStringLiteral("head selection"), zep); }},
        300000));
    EXPECT_GE(m_check.m_pages, 4);
}

} // namespace
