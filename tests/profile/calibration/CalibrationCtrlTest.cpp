// The controllers of the calibration route, made through the program's own factory and entry
// lists on a RIP V3 profile: a new container with its six default children, the run a
// calibration or equalization starts in it (the measurements compared, the colour differences,
// kind, time, an empty comment) and the steps it builds; its label; the history's head
// calibration and the records of earlier runs it leaves alone; the defaults and pages of the
// entry controllers; and the profile a calibration step prints.

#include "ProfileFixture.h"
#include "ProfileSamples.h"
#include "TestEntryCtrls.h"

#include "../calibration/CalibrationTestUtil.h"
#include "conditions/records/InkSetData.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "profile/calibration/CalibrationContainerCtrl.h"
#include "profile/calibration/CalibrationGrayBalanceCtrl.h"
#include "profile/calibration/CalibrationHistoryCtrl.h"
#include "profile/calibration/CalibrationInfoCtrl.h"
#include "profile/calibration/CalibrationInklimitCtrl.h"
#include "profile/calibration/CalibrationLinearizationCtrl.h"
#include "profile/calibration/CalibrationTargetCtrl.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "profile/label/ProfileLabelData.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/ui/WizardMultiPage.h"
#include "wizard/ui/WizardSheet.h"
#include "wizard/ui/WizardStatusTree.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <QDateTime>
#include <QDir>

namespace profile::test {
namespace {

using namespace tintcore;

// "ids: 16-bit identity" when the curves are 16-bit ramps of 256 points (257 per step) of these
// inks in this order, else what differs; names and colours come from the condition.
std::string IdentityOf(const CCurveData& data)
{
    // Each return starts with the ink ids gathered so far, so a failed comparison names the ink at
    // which the check stopped, for example "1 2: not the identity" when the second curve is off.
    std::string ids;
    for (int i = 0; i < data.GetCount(); ++i) {
        const CCurveDataEntry* e = data.GetAt(i);
        ids += (i ? " " : "") + std::to_string(e->GetInkID());
        if (e->GetDataType() != CURVE_16BIT || e->GetMax() != 65535 || e->GetMin() != 0)
            return ids + ": not a 16-bit full ramp";
        // The step is 257 because 255 * 257 = 65535, so point 0 is 0 and the last of the 256
        // points is exactly the maximum checked above.
        std::vector<long> expected(256);
        for (int j = 0; j < 256; ++j)
            expected[size_t(j)] = 257 * j;
        // The vectors are compared whole, so a curve with more or fewer than 256 points fails here
        // too.
        if (caltest::Points(e) != expected)
            return ids + ": not the identity";
    }
    // The list has a data type of its own beside those of its curves, so 16-bit curves in a list
    // of another type still give a different text.
    return (data.GetUsedType() == CURVE_16BIT ? ids : ids + " in no 16-bit list") + ": 16-bit identity";
}

// A measurement entry of 283 patches, each lightness shift away from L* 50.
std::unique_ptr<CCalibrationTargetEntry> Measurement(double shift, int type = ENTRY_CALIBRATIONBASIS)
{
    // With a* and b* at 0 and the same lightness in every patch, two measurements differ by the
    // difference of their shifts: shifts 0 and 3 give L* 50 and 53, a colour difference of 3.
    std::vector<std::array<double, 3>> labs(283, {50 + shift, 0, 0});
    auto entry = std::make_unique<CCalibrationTargetEntry>();
    entry->SetUsedType(type);
    entry->SetMeasurement(1700000000, caltest::ChartText(caltest::LabSet(labs)));
    return entry;
}

class CalibrationCtrlTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion inside the base method only leaves that method, so the store is
        // checked again here before a profile is built on it.
        ProfileTest::SetUp();
        ASSERT_NE(Store(), nullptr);
        BuildV3Profile(m_profile, kGloss);
        // Built() casts the pages to CTestPage without a check, so a page class that these tests
        // let a controller make has to be registered here.
        m_pages.RegisterPages({QStringLiteral("CCalibrationInklimitPage"),
                               QStringLiteral("CChartOutPutPageCalibrationLinearization"),
                               QStringLiteral("CChartOutPutPageCalibrationGrayBalance"),
                               QStringLiteral("CDisplayDeltaEPage"), QStringLiteral("CCalibrationNamePage"),
                               QStringLiteral("CChartOutPutPageCalibrationTarget")});
        // The calibration wizard's list: the history, then a new container in it.
        m_items.BuildCalibration(m_profile.GetSpecifiedRoutes() | ROUTE_200, m_profile.GetProcessDataType(),
                                 CEntryItem::LIST_CALIBRATION);
        // The history has to exist before the container, which is stored as one of its children.
        m_history.reset(
            m_items.CreateEntryCtrlAt(m_items.FindEntryType(ENTRY_CALIBRATIONHISTORY), &m_profile));
        ASSERT_NE(m_history, nullptr);
        auto* basis = static_cast<CContainerEntry*>(m_history->GetEntry());
        // The history entry takes ownership of the measurement. It goes in before the container,
        // so the basis comes first among the history's children.
        basis->SetProfileDataEntry(Measurement(0).release());
        m_container.reset(
            m_items.CreateEntryCtrlAt(m_items.FindEntryType(ENTRY_CALIBRATIONCONTAINER), &m_profile));
        ASSERT_NE(m_container, nullptr);
    }
    void TearDown() override
    {
        // The pages refer to a controller as their owner, so they are deleted while the
        // controllers still exist. TearDown also runs when SetUp stopped early; the list is then
        // empty and the resets below do nothing.
        for (CWizardPage* page : m_made)
            delete page;
        // The container's entry lives inside the history's entry, so the controller that points to
        // it goes first.
        m_container.reset();
        m_history.reset();
        // Tests change the install code and the model table that these singletons are built from.
        // Dropping the instances keeps the next test from seeing those values.
        CAppParamSingleton::DeleteInstance();
        CModelDataParamSingleton::DeleteInstance();
        ProfileTest::TearDown();
    }

    CCalibrationContainerCtrl& Container()
    {
        return *static_cast<CCalibrationContainerCtrl*>(m_container.get());
    }
    CContainerEntry& ContainerEntry() { return *static_cast<CContainerEntry*>(m_container->GetEntry()); }
    CContainerEntry& HistoryEntry() { return *static_cast<CContainerEntry*>(m_history->GetEntry()); }

    // The steps' lines of the sheet's tree: "title" for a step, "  title" for a sub-step.
    static QStringList Lines(const CWizardSheet& sheet)
    {
        // A sheet without a status tree gives an empty list, not a failure.
        QStringList lines;
        if (const CWizardStatusTree* tree = sheet.GetStatusTree())
            for (const auto& item : tree->GetItems())
                lines << (item->m_bIsStep ? QString() : QStringLiteral("  ")) + item->m_strTitle;
        return lines;
    }
    // "caption guide-id: sub-page classes" of the pages made.
    QStringList Built(const CWizardPageArray& pages)
    {
        QStringList built;
        for (CWizardPage* page : pages) {
            // The fixture takes over each page here and deletes it in TearDown. Call this once for
            // every page array, even when the text is not needed: without it the pages leak, and a
            // second call would have them deleted twice.
            m_made.push_back(page);
            QString line = QString::number(page->GetCaptionId());
            // A step made of sub-pages is told from a single page by its type. Only the step shows
            // a guide text in brackets, which is the second line of its message, since section()
            // counts from 0.
            if (auto* step = dynamic_cast<CWizardMultiPage*>(page)) {
                line += QStringLiteral(" [%1]").arg(step->GetMessage().section(u'\n', 1, 1));
                for (int i = 0; i < step->GetSubPageCount(); ++i)
                    line += u' ' + static_cast<CTestPage*>(step->GetSubPage(i))->m_strClassName;
            } else {
                line += u' ' + static_cast<CTestPage*>(page)->m_strClassName;
            }
            built << line;
        }
        return built;
    }
    // Gives the condition an ink set of these ink ids.
    void UseInks(const std::vector<int>& ids)
    {
        // The fixture keeps ownership and the condition receives a plain pointer, so the set has
        // to stay alive while the condition is in use. A later test changes the set's code through
        // this member.
        m_inkSet = std::make_unique<CInkSetData>(QStringLiteral("0040100101"), QStringLiteral("Test set"));
        m_inkSet->SetInkColorCount(int(ids.size()));
        // The slot counts from 0 and the last argument from 1: for the ids 1 2 3 4 7, ink 7 goes
        // to slot 4 with a last argument of 5.
        for (size_t i = 0; i < ids.size(); ++i)
            m_inkSet->SetInkColor(int(i), ids[i], 0, QStringLiteral("Ink %1").arg(ids[i]), int(i) + 1);
        m_profile.GetCondition()->SetInkSet(m_inkSet.get());
    }
    // The model table with a head count for the test printer.
    void UseHeads(int heads)
    {
        QByteArray ini = m_install.ReadFile(QStringLiteral("Parameter/ModelData.ini"));
        // The block begins with the very line it replaces, so the model keeps its code and gains
        // the head keys directly below it. Three heads give HeadCount=3 and a HeadWidth and
        // HeadOverlapPxls line for each of the numbers 1 to 3.
        QByteArray block = "Code=VM1601001\r\nHeadCount=" + QByteArray::number(heads) + "\r\n";
        for (int n = 1; n <= heads; ++n)
            block += "HeadWidth" + QByteArray::number(n) + "=360\r\nHeadOverlapPxls" + QByteArray::number(n) +
                     "=0\r\n";
        ini.replace("Code=VM1601001\r\n", block);
        m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), ini);
        // An instance made earlier would still hold the old table; the next access builds a new
        // one from the changed file.
        CModelDataParamSingleton::DeleteInstance();
    }

    // Members are destroyed in reverse order, so as the first one this outlives the others, and
    // the factories are restored only after everything made through them is gone.
    CTestControllers m_pages;
    CProfileCtrl m_profile;
    CEntryItem m_items;
    std::unique_ptr<CProfileEntryCtrl> m_history;
    std::unique_ptr<CProfileEntryCtrl> m_container;
    std::unique_ptr<CInkSetData> m_inkSet;
    // Pages handed over by Built(), deleted in TearDown.
    std::vector<CWizardPage*> m_made;
};

// Numbers 25 and 30 are served by one class, which reports 25 and the same name for both, so the
// expected class number differs from the factory number in the last row only. The history and the
// container leave the name empty.
TEST_F(CalibrationCtrlTest, TheFactoryMakesEveryCalibrationControllerOnTheCalibrationRoute)
{
    struct Case
    {
        int number;
        int entryName; // 0: none of its own
        const char* name;
    };
    const Case cases[] = {{23, 0, ""},
                          {24, 0, ""},
                          {25, 7131, "The basis for calibration"},
                          {26, 1908, "Confirm delta E"},
                          {27, 1909, "Hue adjustment"},
                          {28, 1405, "Linearization"},
                          {29, 1406, "Gray balance"},
                          {30, 7131, "The basis for calibration"}};
    for (const Case& c : cases) {
        std::unique_ptr<CProfileEntryCtrl> ctrl(CProfileEntryCtrl::CreateProfileEntryCtrl(c.number));
        ASSERT_NE(ctrl, nullptr) << c.number;
        EXPECT_EQ(ctrl->GetClassNumber(), c.number == 30 ? 25 : c.number) << "the current target's too";
        EXPECT_EQ(ctrl->GetRouteMask(), ROUTE_200) << c.number;
        QString name;
        ctrl->GetEntryName(name);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.number;
    }
    EXPECT_EQ(m_history->GetClassNumber(), 23);
    EXPECT_EQ(m_container->GetClassNumber(), 24);
    // The option info is the container's index within the history: 0 here, and 1 for the second
    // container that another test adds.
    EXPECT_EQ(m_container->GetEntry()->GetOptionInfo(), 0) << "the history's first container";
}

TEST_F(CalibrationCtrlTest, ANewContainerHasItsSixDefaultChildrenEachWithItsController)
{
    CContainerEntry& container = ContainerEntry();
    EXPECT_TRUE(container.IsComplete());
    EXPECT_TRUE(container.GetLabelString().isEmpty());
    ASSERT_EQ(container.GetEntryCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const CProfileDataEntry* child = container.GetProfileDataEntry(i);
        // The children lie in ascending order of their used types, from 21 at index 0 to 26 at
        // index 5. These are entry types, not the factory numbers passed to FindChildCtrl below.
        EXPECT_EQ(child->GetUsedType(), 21 + i);
        EXPECT_TRUE(child->IsComplete()) << i;
        EXPECT_TRUE(child->GetLabelString().isEmpty()) << i;
    }
    // The adjustments' defaults: 16-bit identity curves; the ink limit whole then tertiary.
    const auto curvesOf = [&](int type) {
        // The lambda returns the curve list by value, so the checks work on a copy and cannot
        // alter the container.
        return *static_cast<CProfileCurveEntry*>(container.GetProfileDataEntry(type, 0))->GetCurveData();
    };
    EXPECT_EQ(IdentityOf(curvesOf(ENTRY_CALIBRATIONLINEARIZATION)), "1 2 3 4: 16-bit identity");
    EXPECT_EQ(IdentityOf(curvesOf(ENTRY_CALIBRATIONGRAYBALANCE)), "1 2 3 4: 16-bit identity");
    const CCurveData limits = curvesOf(ENTRY_CALIBRATIONINKLIMIT);
    // Four inks with two curves each: indices 0 to 3 carry extend info 12 and indices 4 to 7 carry
    // 14, so the curves of one ink lie four apart, as 0 and 4 do for the first ink.
    ASSERT_EQ(limits.GetCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(limits.GetAt(i)->GetExtendInfo(), i < 4 ? 12 : 14);
        EXPECT_EQ(limits.GetAt(i)->GetDataType(), 2);
        EXPECT_EQ(limits.GetAt(i)->GetMax(), 65535);
    }
    // Stored in the history, its packed form as the model.
    EXPECT_EQ(HistoryEntry().GetProfileDataEntry(ENTRY_CALIBRATIONCONTAINER, 0), &container);
    CCalibrationContainerEntry packed;
    // Unpacking the bytes into a fresh entry shows that the buffer was written along with the
    // child objects; the count of the live container alone would not prove that.
    packed.SetBufferData(container.GetBufferData());
    ASSERT_TRUE(packed.BufferToData());
    EXPECT_EQ(packed.GetEntryCount(), 6);

    for (const int number : {25, 26, 27, 28, 29})
        ASSERT_NE(Container().FindChildCtrl(number), nullptr) << number;
    EXPECT_EQ(Container().FindChildCtrl(23), nullptr);
    EXPECT_EQ(Container().FindChildCtrl(29)->GetEntry(),
              container.GetProfileDataEntry(ENTRY_CALIBRATIONGRAYBALANCE, 0));

    // An entry of another class and a null pointer are both refused with false, without an
    // exception.
    CLinearizationEntry notAContainer;
    EXPECT_FALSE(Container().InitEntry(&notAContainer));
    EXPECT_FALSE(Container().InitContainer(nullptr));
}

TEST_F(CalibrationCtrlTest, TheLabelIsTheCommentWithTheKindInParentheses)
{
    struct Case
    {
        int kind;
        const char* label;
    };
    const Case cases[] = {{1, "Calibration : Monday run(Calibration)"},
                          {2, "Calibration : Monday run(Equalization)"},
                          {0, "Calibration : Monday run()"}};
    for (const Case& c : cases) {
        // GetContainerData returns a reference, so the assignment sets the kind, time and comment
        // of the live entry in place.
        ContainerEntry().GetContainerData() = {c.kind, 1700000000, QStringLiteral("Monday run")};
        // A null entry stands for the controller's own container, as the label read on the next
        // line shows. A kind other than 1 and 2 leaves the parentheses empty.
        Container().UpdateLabelString(nullptr);
        EXPECT_EQ(ContainerEntry().GetLabelString(), QByteArray(c.label));
    }
    // Any other entry keeps its label.
    CLinearizationEntry other;
    other.SetLabelString("kept");
    Container().UpdateLabelString(&other);
    EXPECT_EQ(other.GetLabelString(), QByteArray("kept"));

    // The label file shows the history by its first calibration, as its controller makes it.
    ContainerEntry().SetLabelString("stale");
    ContainerEntry().GetContainerData() = {2, 1700000000, QStringLiteral("After service")};
    HistoryEntry().DataToBuffer();
    CProfileLabelData label;
    ASSERT_TRUE(label.Collect(&m_profile, nullptr));
    EXPECT_TRUE(label.GetEntryLabels().contains(QStringLiteral("Calibration : After service(Equalization)")))
        << label.GetEntryLabels().join(u'|').toStdString();
}

TEST_F(CalibrationCtrlTest, ARunStartsWithTheMeasurementsTheirDifferencesAndAnEmptyComment)
{
    // Starting values that a run has to overwrite; with an empty comment and a recent time here,
    // the checks below would pass even if nothing were reset.
    ContainerEntry().GetContainerData() = {1, 100, QStringLiteral("an earlier comment")};
    const auto basis = Measurement(0);
    // Both measurements carry the basis type. The run has to file this one under the target type
    // all the same, which is where it is looked up below.
    const auto current = Measurement(3, ENTRY_CALIBRATIONBASIS); // as the first stage measures it
    // 10 is the wizard kind of a calibration and 11 that of an equalization; the container records
    // them as kinds 1 and 2.
    for (const int wizardKind : {10, 11}) {
        // The clock counts whole seconds, so a run within the same second gives equal values and
        // both bounds have to include them.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        CWizardPageArray pages;
        if (wizardKind == 10)
            Container().AddCalibrationPages(nullptr, pages, basis.get(), current.get(), 1);
        else
            Container().AddEqualizationPages(nullptr, pages, basis.get(), current.get(), 2);
        // Called only to hand the pages over for deletion; their text is checked in another test.
        Built(pages);
        const tag_ContainerData& data = ContainerEntry().GetContainerData();
        EXPECT_EQ(data.nKind, wizardKind == 10 ? 1 : 2);
        EXPECT_GE(data.tmTime, before);
        EXPECT_LE(data.tmTime, QDateTime::currentSecsSinceEpoch());
        EXPECT_TRUE(data.strComment.isEmpty());
        // The children keep their types and take the measurements.
        CCalibrationContainerEntry packed;
        // Reading from the packed bytes shows that the run has also written its changes to the
        // buffer, not just to the child objects.
        packed.SetBufferData(ContainerEntry().GetBufferData());
        ASSERT_TRUE(packed.BufferToData());
        const CProfileDataEntry* storedCurrent = packed.GetProfileDataEntry(ENTRY_CALIBRATIONTARGET, 0);
        ASSERT_NE(storedCurrent, nullptr);
        EXPECT_EQ(storedCurrent->GetBufferData(), current->GetBufferData());
        EXPECT_EQ(packed.GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0)->GetBufferData(),
                  basis->GetBufferData());
        // Both tables of the information hold the differences: 3 everywhere.
        const auto* info =
            static_cast<const CCalibrationInfoEntry*>(packed.GetProfileDataEntry(ENTRY_CALIBRATIONINFO, 0));
        // The patches measure L* 50 and 53, so each of the eight groups in both tables has to show
        // 3, whichever of the two modes ran. The tolerance covers floating-point rounding.
        for (int table = 0; table < 2; ++table)
            for (int row = 0; row < 8; ++row) {
                EXPECT_EQ(info->GetTable(table)[row].nGroup, row);
                EXPECT_NEAR(info->GetTable(table)[row].dDeltaE, 3.0, 1e-9);
            }
    }
}

TEST_F(CalibrationCtrlTest, TheAdvancedRunHasThreeStepsTheBasicOneTheLinearizationAlone)
{
    // One run: the mode passed in, then the pages in the form Built() gives them and the status
    // lines in the form Lines() gives them.
    struct Case
    {
        int mode;
        QStringList pages;
        QStringList lines;
    };
    const Case cases[] = {
        {2,
         {QStringLiteral(
              "1044 [Adjust the hue of solid colors.] CCalibrationInklimitPage CDisplayDeltaEPage"),
          QStringLiteral("1047 [Adjust the linearization of primary colors.] "
                         "CChartOutPutPageCalibrationLinearization CDisplayDeltaEPage"),
          QStringLiteral(
              "1049 [Adjust the gray balance.] CChartOutPutPageCalibrationGrayBalance CDisplayDeltaEPage"),
          QStringLiteral("1910 CCalibrationNamePage")},
         {QStringLiteral("Hue adjustment"), QStringLiteral("  Auto adjustment"),
          QStringLiteral("Linearization"), QStringLiteral("  Auto adjustment"),
          QStringLiteral("Gray balance"), QStringLiteral("  Auto adjustment"),
          QStringLiteral("Step of CCalibrationNamePage")}},
        {1,
         {QStringLiteral("1047 [Adjust the hue of solid colors.] "
                         "CChartOutPutPageCalibrationLinearization CDisplayDeltaEPage"),
          QStringLiteral("1910 CCalibrationNamePage")},
         {QStringLiteral("Linearization"), QStringLiteral("  Auto adjustment"),
          QStringLiteral("Step of CCalibrationNamePage")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CWizardSheet sheet(1, 1);
        CWizardPageArray pages;
        // The steps are built without measurements too, so null is enough where only the pages
        // matter.
        Container().AddCalibrationPages(&sheet, pages, nullptr, nullptr, c.mode);
        EXPECT_EQ(Built(pages), c.pages);
        EXPECT_EQ(Lines(sheet), c.lines);
        for (CWizardPage* page : pages) {
            EXPECT_EQ(page->GetWizardKind(), 10);
            // Every page but the last counts as completed from the start; the name page stays open
            // because the user still has to fill it in.
            EXPECT_EQ(page->GetCompleted(), page == pages.back() ? 0 : 1) << "the steps are done already";
            EXPECT_EQ(page->GetOwner(), m_container.get());
        }
    }
    // Mode 10 is the basic run.
    CWizardPageArray pages;
    // Two pages mean the linearization step and the name page. No sheet is needed to build them,
    // only to get status lines.
    Container().AddEqualizationPages(nullptr, pages, nullptr, nullptr, 10);
    EXPECT_EQ(Built(pages).size(), 2);
    EXPECT_EQ(pages.front()->GetWizardKind(), 11);
}

TEST_F(CalibrationCtrlTest, EditingShowsTheFourAdjustmentPagesCompletedInTheSheet)
{
    CWizardSheet sheet(1, 1);
    CWizardPageArray pages;
    Container().AddEditPages(&sheet, pages);
    // When editing, the adjustments are single pages with no sub-pages and no guide text, and the
    // delta E page comes once at the end instead of inside each step.
    EXPECT_EQ(Built(pages), (QStringList{QStringLiteral("1044 CCalibrationInklimitPage"),
                                         QStringLiteral("1047 CChartOutPutPageCalibrationLinearization"),
                                         QStringLiteral("1049 CChartOutPutPageCalibrationGrayBalance"),
                                         QStringLiteral("1908 CDisplayDeltaEPage")}));
    for (CWizardPage* page : pages) {
        EXPECT_EQ(page->GetWizardKind(), 2);
        EXPECT_EQ(page->GetCompleted(), 1);
        EXPECT_EQ(page->GetSheet(), &sheet);
    }
    // Without a container bound, nothing.
    CCalibrationContainerCtrl unbound;
    CWizardPageArray none;
    unbound.AddEditPages(&sheet, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(CalibrationCtrlTest, TheHistoryBindsItsContainersUpToTheFirstMissingOne)
{
    // A second container, then something that is none.
    std::unique_ptr<CProfileEntryCtrl> second(
        m_items.CreateEntryCtrlAt(m_items.FindEntryType(ENTRY_CALIBRATIONCONTAINER), &m_profile));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetEntry()->GetOptionInfo(), 1);
    auto& history = static_cast<CCalibrationHistoryCtrl&>(*m_history);
    history.BindContainers(&HistoryEntry());
    // The history now holds the basis and two containers: of 3 entries 2 are walked, and both are
    // containers.
    ASSERT_EQ(history.GetContainerCtrlCount(), 2);
    // The history makes its own controllers, but they are bound to the same entries as the ones
    // created through the entry list.
    EXPECT_EQ(history.GetContainerCtrl(1)->GetEntry(), second->GetEntry());
    EXPECT_NE(history.GetContainerCtrl(0)->FindChildCtrl(27), nullptr) << "with its children bound";
    // Now there are 4 entries and 3 are walked; the third look-up finds no container and ends the
    // walk, so the count stays at 2.
    HistoryEntry().SetProfileDataEntry(CProfileDataEntry::CreateDataEntry(ENTRY_INFO));
    history.BindContainers(&HistoryEntry());
    EXPECT_EQ(history.GetContainerCtrlCount(), 2) << "n - 1 entries of n walked, the basis not counted";
    // Binding null drops the controllers bound before.
    history.BindContainers(nullptr);
    EXPECT_EQ(history.GetContainerCtrlCount(), 0);
}

TEST_F(CalibrationCtrlTest, OnlyTheHeadCalibrationStartsRunsInTheHistorysContainers)
{
    // One head more than there are containers, to show that a missing container does not stop the
    // run for the others.
    UseHeads(3);
    std::unique_ptr<CProfileEntryCtrl> second(
        m_items.CreateEntryCtrlAt(m_items.FindEntryType(ENTRY_CALIBRATIONCONTAINER), &m_profile));
    auto& history = static_cast<CCalibrationHistoryCtrl&>(*m_history);
    // The lambda returns the run data by value, a snapshot of the container at that index.
    const auto runOf = [&](int index) {
        return static_cast<CContainerEntry*>(
                   HistoryEntry().GetProfileDataEntry(ENTRY_CALIBRATIONCONTAINER, index))
            ->GetContainerData();
    };
    const tag_ContainerData earlier{1, 1600000000, QStringLiteral("first run")};
    const auto basis = Measurement(0);
    const auto current = Measurement(2);
    struct Case
    {
        const char* what;
        int installCode;
        bool equalization;
        int mode;
        bool started; // the containers start a run and the three head pages are added
    };
    // A head calibration needs all three: a calibration, install code 10 and mode 10. The second
    // and third rows each miss just one of these.
    const Case cases[] = {
        {"an equalization is no head calibration", 10, true, 2, false},
        {"a calibration of the sibling tool in another mode", 10, false, 2, false},
        {"a head calibration outside the sibling tool", 2, false, 10, false},
        {"the head calibration", 10, false, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetInstallCode(quint32(c.installCode));
        // The settings are read again under the new install code; an instance left from the
        // previous case would keep the old one.
        CAppParamSingleton::DeleteInstance();
        // Each case starts from the same earlier run, so a changed time or an empty comment can
        // only come from this case.
        for (int i = 0; i < 2; ++i)
            static_cast<CContainerEntry*>(HistoryEntry().GetProfileDataEntry(ENTRY_CALIBRATIONCONTAINER, i))
                ->GetContainerData() = earlier;
        CWizardSheet sheet(1, 1);
        CWizardPageArray pages;
        if (c.equalization)
            history.AddEqualizationPages(&sheet, pages, basis.get(), current.get(), c.mode);
        else
            history.AddCalibrationPages(&sheet, pages, basis.get(), current.get(), c.mode);
        // Called before the early exit below, so that pages made by mistake in a case that should
        // add none are still deleted.
        const QStringList built = Built(pages);
        for (int i = 0; i < 2; ++i) {
            // Checked in both directions: a started run has cleared the comment and set a new
            // time, while the other cases must leave the record of the earlier run as it was.
            EXPECT_EQ(runOf(i).strComment.isEmpty(), c.started) << i;
            EXPECT_EQ(runOf(i).tmTime == earlier.tmTime, !c.started) << i;
        }
        if (!c.started) {
            EXPECT_TRUE(built.isEmpty());
            continue;
        }
        // Three heads, two containers: both start; the pages work on the whole history.
        EXPECT_EQ(runOf(1).nKind, 1);
        EXPECT_EQ(built, (QStringList{QStringLiteral("1044 CCalibrationInklimitPage"),
                                      QStringLiteral("1047 CChartOutPutPageCalibrationLinearization"),
                                      QStringLiteral("1049 CChartOutPutPageCalibrationGrayBalance")}));
        EXPECT_EQ(Lines(sheet),
                  (QStringList{QStringLiteral("Hue adjustment"), QStringLiteral("  Auto adjustment"),
                               QStringLiteral("Linearization"), QStringLiteral("  Auto adjustment"),
                               QStringLiteral("Gray balance"), QStringLiteral("  Auto adjustment")}));
        // The pages belong to the history and not to one of its containers, since they adjust all
        // heads together.
        EXPECT_EQ(pages.front()->GetOwner(), m_history.get());
        EXPECT_EQ(history.GetContainerCtrlCount(), 2);
    }
}

TEST_F(CalibrationCtrlTest, TheEntryControllersDefaultsAndPages)
{
    // A target of any kind of entry loses its content's marks; none gives false.
    CCalibrationTargetCtrl target;
    target.SetProfileCtrl(&m_profile);
    auto measured = Measurement(1);
    // Marks that differ from the defaults, so that the reset can be seen.
    measured->SetComplete(true);
    measured->SetOptionInfo(4);
    measured->SetLabelString("old");
    EXPECT_TRUE(target.InitEntry(measured.get()));
    EXPECT_FALSE(measured->IsComplete());
    EXPECT_EQ(measured->GetOptionInfo(), 0);
    EXPECT_TRUE(measured->GetLabelString().isEmpty());
    EXPECT_FALSE(target.InitEntry(nullptr));

    // Inks 1 to 4 and 7: five linearization curves; the gray balance needs exactly four.
    UseInks({1, 2, 3, 4, 7});
    CCalibrationLinearizationCtrl linearization;
    linearization.SetProfileCtrl(&m_profile);
    CCalibrationLinearizationEntry linear;
    ASSERT_TRUE(linearization.InitEntry(&linear));
    EXPECT_EQ(IdentityOf(*linear.GetCurveData()), "1 2 3 4 7: 16-bit identity");
    CCalibrationGrayBalanceCtrl grayBalance;
    grayBalance.SetProfileCtrl(&m_profile);
    CCalibrationGrayBalanceEntry gray;
    try {
        grayBalance.InitEntry(&gray);
        // Reached only if no exception was thrown. It records the failure without leaving the
        // test, so the checks below still run.
        ADD_FAILURE() << "no 4016";
    } catch (const CTWRException& e) {
        EXPECT_TRUE(IsMessage(e, 4016));
    }
    // Its first option value only is reset.
    UseInks({1, 2, 3, 4});
    // Both values are set, so the test shows that index 0 goes back to 0 while index 1 survives.
    gray.SetOptionValue(0, 5);
    gray.SetOptionValue(1, 7);
    ASSERT_TRUE(grayBalance.InitEntry(&gray));
    EXPECT_EQ(gray.GetOptionValue(0), 0);
    EXPECT_EQ(gray.GetOptionValue(1), 7);
    EXPECT_FALSE(grayBalance.InitEntry(&linear)) << "no calibration gray-balance entry";
    // Without a profile: the four fixed inks, as 16-bit curves of 16-bit points.
    CCalibrationGrayBalanceCtrl alone;
    ASSERT_TRUE(alone.InitEntry(&gray));
    EXPECT_EQ(IdentityOf(*gray.GetCurveData()), "1 2 3 4: 16-bit identity");

    // The ink limit: whole and tertiary curves, and the multi-ink-limit label.
    CCalibrationInklimitCtrl inkLimit;
    inkLimit.SetProfileCtrl(&m_profile);
    CCalibrationInklimitEntry limits;
    ASSERT_TRUE(inkLimit.InitEntry(&limits));
    // 52428 / 65535 is exactly 0.8, which the label shows as 80 %.
    limits.GetCurveData()->GetAt(0)->SetMax(52428); // cyan whole 80 %
    // The label gives the tertiary limit as a share of the whole one: 32768 / 65535 is about 0.5,
    // and 0.5 * 0.8 gives 40 %. Index 4 is the tertiary curve of the ink at index 0.
    limits.GetCurveData()->GetAt(4)->SetMax(32768); // cyan tertiary half of it
    inkLimit.UpdateLabelString(&limits);
    EXPECT_TRUE(limits.GetLabelString().startsWith("Ink limit : Whole[Ink 1:80%]"));
    EXPECT_TRUE(limits.GetLabelString().contains("Tertiary color[Ink 1:40%]"));

    // The basis page: in the basis wizard always, in a creation not for hi-fi ink sets.
    for (const auto& [code, creation] : {std::pair{QStringLiteral("0040100101"), true},
                                         {QStringLiteral("0030100101"), false},
                                         {QStringLiteral("0210100101"), false}}) {
        // The condition still refers to this ink set from the last UseInks call, so changing the
        // code here is enough to change what the controller sees.
        m_inkSet->m_strCode = code;
        CWizardPageArray pages;
        // Both calls append to the same array: the first ink set gives two equal pages, the other
        // two sets only the one from the basis wizard.
        target.AddCreationPages(nullptr, pages);
        target.AddCalibrationBasisPages(nullptr, pages);
        QStringList expected;
        if (creation)
            expected << QStringLiteral("7106 CChartOutPutPageCalibrationTarget");
        expected << QStringLiteral("7106 CChartOutPutPageCalibrationTarget");
        EXPECT_EQ(Built(pages), expected) << code.toStdString();
        EXPECT_EQ(pages.back()->GetWizardKind(), 9);
    }
}

TEST_F(CalibrationCtrlTest, ACalibrationStepPrintsTheProfileWithTheWorkingRunAsItsLatest)
{
    // The working run: halved cyan everywhere, as the steps have computed it.
    CCalibrationContainerEntry working;
    // Copy writes into its argument. Unpacking then gives the copy child objects of its own, so
    // the edits below do not touch the fixture's container.
    ContainerEntry().Copy(&working);
    ASSERT_TRUE(working.BufferToData());
    for (const int type :
         {ENTRY_CALIBRATIONINKLIMIT, ENTRY_CALIBRATIONLINEARIZATION, ENTRY_CALIBRATIONGRAYBALANCE}) {
        auto* curves = static_cast<CProfileCurveEntry*>(working.GetProfileDataEntry(type, 0));
        // Only the first curve of each adjustment is lowered, from 65535 to 30000. A printed value
        // of 30000 thus means the adjustment was taken from the working run, and 65535 that it was
        // set back to its default.
        curves->GetCurveData()->GetAt(0)->SetMax(30000);
    }
    // The edits so far are in the child objects only; they have to be packed before the copy,
    // because the plain entry that receives it carries nothing but the bytes.
    working.DataToBuffer();
    CProfileDataEntry bytes;
    working.Copy(&bytes);

    struct Case
    {
        int entryType;
        bool linearizationKept, grayBalanceKept;
    };
    // Printing for a step leaves out what that step and later ones compute: type 23 sets both the
    // linearization and the gray balance back, type 24 the gray balance alone, and 0 keeps
    // everything. The ink limit is kept in all three.
    for (const Case& c : {Case{0, true, true}, Case{23, false, false}, Case{24, true, false}}) {
        SCOPED_TRACE(c.entryType);
        const QString path = TempPath(QStringLiteral("print.icc"));
        ASSERT_TRUE(Container().WritePrintProfile(true, path, &bytes, c.entryType, nullptr));
        CProfileCtrl printed;
        ASSERT_TRUE(printed.LoadProfileFile(path));
        auto* history = dynamic_cast<CCalibrationHistoryEntry*>(
            printed.GetProfileData()->GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY));
        ASSERT_NE(history, nullptr);
        ASSERT_TRUE(history->PrepareHistory());
        // The container that the fixture put into the profile's history does not appear as a third
        // entry: only the basis is carried over, with the working run after it.
        ASSERT_EQ(history->GetEntryCount(), 2) << "the profile's basis and the working run";
        EXPECT_EQ(history->GetProfileDataEntry(0)->GetUsedType(), ENTRY_CALIBRATIONBASIS);
        const auto* run = static_cast<CContainerEntry*>(history->GetProfileDataEntry(1));
        const auto maxOf = [&](int type) {
            return static_cast<const CProfileCurveEntry*>(run->GetProfileDataEntry(type, 0))
                ->GetCurveData()
                ->GetAt(0)
                ->GetMax();
        };
        EXPECT_EQ(maxOf(ENTRY_CALIBRATIONINKLIMIT), 30000);
        EXPECT_EQ(maxOf(ENTRY_CALIBRATIONLINEARIZATION), c.linearizationKept ? 30000 : 65535);
        EXPECT_EQ(maxOf(ENTRY_CALIBRATIONGRAYBALANCE), c.grayBalanceKept ? 30000 : 65535);
        // The rest of the profile as a chart page prints it.
        EXPECT_NE(printed.GetProfileData()->GetProfileDataEntry(ROUTE_4, ENTRY_LINEARIZATION), nullptr);
    }
    // The chart pages' own call prints the container as it is; other entries as before.
    const QString path = TempPath(QStringLiteral("chart.icc"));
    ASSERT_TRUE(Container().WriteIntermediateProfile(true, path, &bytes, nullptr));
    CProfileCtrl printed;
    ASSERT_TRUE(printed.LoadProfileFile(path));
    EXPECT_NE(printed.GetProfileData()->GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY), nullptr);
    // This entry has the right type but no bytes, so it cannot be unpacked into a run and the call
    // has to return false.
    CProfileDataEntry empty;
    empty.SetUsedType(ENTRY_CALIBRATIONCONTAINER);
    EXPECT_FALSE(Container().WritePrintProfile(true, path, &empty, 0, nullptr)) << "no run to print";
}

} // namespace
} // namespace profile::test
