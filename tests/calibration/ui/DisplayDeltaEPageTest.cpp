// The colour-difference step offscreen, in the sheets of the calibration wizards: the rows and
// their icons with the engine's figures, the method chosen and switched, the head rows of the
// sibling tool's installation, a measurement taken on the page and stored on leaving, each way a
// measuring run can fail, the chart pages of the chart definition, the edit wizard, and the
// list-and-measure base's row colours and command guard.

#include "CurveUiFixture.h"

#include "../CalibrationTestUtil.h"
#include "calibration/MeasureCtrl.h"
#include "calibration/ui/DisplayDeltaEPage.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "profile/calibration/CalibrationContainerCtrl.h"
#include "profile/calibration/CalibrationInfoCtrl.h"
#include "profile/calibration/CalibrationTargetCtrl.h"
#include "profile/entries/ProfilePageFactory.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/Entries.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <stdexcept>

namespace curveui::test {
namespace {

using Lab = std::array<double, 3>;
using wizardtest::Click;
using wizardtest::RunSheet;

// Stored as the option info of the owner's container. The edit wizard test gives the same number
// to the container in the edited profile's history, because the page stores into the container
// whose number matches.
constexpr int kContainerNumber = 3;

// count patches; patch i is lab(i).
QByteArray Chart(const std::function<Lab(int)>& lab, int count = 283)
{
    // The default of 283 patches is one full chart. The head test depends on it: it builds ten
    // such blocks and finds a patch's head with i / 283.
    std::vector<Lab> labs;
    for (int i = 0; i < count; ++i)
        labs.push_back(lab(i));
    return caltest::ChartText(caltest::LabSet(labs));
}

// Built once and shared. L* runs through 40 to 70 in steps of 5, a* through 10 down to -6 in steps
// of 4, and b* stays at 8. Patch 9 gives 9 % 7 = 2 and 9 % 5 = 4, so it is (50, -6, 8).
const QByteArray& Basis()
{
    static const QByteArray basis = Chart([](int i) {
        return Lab{40 + (i % 7) * 5.0, 10.0 - (i % 5) * 4, 8.0};
    });
    return basis;
}

// The group of row r apart from the basis by its own shift; patches 120 .. 139 far out (they
// count in the whole chart only). Row 4 ("Red") lies exactly 6 apart in L*.
Lab Shifted(int i, double scale = 1.0)
{
    // Entries 0 to 5 belong to list rows 1 to 6 and entry 6 to the gray row 7, so "Red" in row 4
    // takes entry 3. Under plain Delta E, Green's (4, 5, 3) gives the root of 50, about 7.07,
    // which is over the limit of 6.
    static const Lab shifts[] = {{1, 0, 0}, {2, 1, 0}, {3, -2, 2}, {6, 0, 0},
                                 {4, 5, 3}, {1, 1, 8}, {0, 0, 0}};
    // Twenty patches make a group: patch 65 gives 65 / 20 = 3, the Red entry. Patches 140 to 159
    // are the gray group. The remaining ones, 120 to 139 and 160 upwards, get -1.
    const int row = i >= 140 && i < 160 ? 6 : i < 120 ? i / 20 : -1;
    // The test for -1 has to come before the table is indexed.
    const Lab shift = row < 0 ? Lab{20, 20, 20} : shifts[row];
    // The base values must stay the same formula as in Basis, so that the shift is the whole
    // difference. The scale acts on the shift alone: at 0.5 the Red group lies 3 apart instead of
    // 6.
    return {40 + (i % 7) * 5.0 + shift[0] * scale, 10.0 - (i % 5) * 4 + shift[1] * scale,
            8.0 + shift[2] * scale};
}

// At scale 1 this is the measurement the container starts with. The measuring test uses 0.5 to get
// figures that differ from those already shown.
QByteArray Current(double scale = 1.0)
{
    return Chart([scale](int i) { return Shifted(i, scale); });
}

// Serves both the basis and the current measurement, so the type has to be one whose entry class
// is, or derives from, CCalibrationTargetEntry; the cast is not checked.
std::unique_ptr<CCalibrationTargetEntry> Measurement(int type, const QByteArray& text)
{
    std::unique_ptr<CCalibrationTargetEntry> entry(
        static_cast<CCalibrationTargetEntry*>(CProfileDataEntry::CreateDataEntry(type)));
    // A fixed time in the past, against which a test can tell that a new measurement was stamped
    // later.
    entry->SetMeasurement(1700000000, text);
    return entry;
}

// The engine's mean of each row, method by method.
std::array<std::array<double, 8>, 3> EngineMeans(const QByteArray& basis, const QByteArray& current)
{
    // Both charts are read from memory and passed in the order basis, current.
    const tagMeasureSource a = caltest::Memory(basis);
    const tagMeasureSource b = caltest::Memory(current);
    std::array<std::array<double, 8>, 3> means{};
    for (int r = 0; r < 8; ++r) {
        // The patch ranges come from the controller's own table, so the expectations follow it if
        // a group is moved.
        const int first = CCalibrationInfoCtrl::kRowRanges[r][0];
        const int last = CCalibrationInfoCtrl::kRowRanges[r][1];
        // The first index follows the order of the method box: 0 is Delta E, 1 is Delta E94 and 2
        // is Delta E2000. ExpectRows can therefore be given means[method].
        means[0][r] = CCalibrationAlgorithmIF::CalcAverageDeltaE(first, last, &a, &b);
        means[1][r] = CCalibrationAlgorithmIF::CalcAverageDeltaE94(first, last, &a, &b);
        means[2][r] = CCalibrationAlgorithmIF::CalcAverageDeltaE2000(first, last, &a, &b);
    }
    return means;
}

// Each test starts with a container holding a basis and a current measurement, puts a page into a
// real wizard sheet and checks it from a script that runs while the sheet is open. The base class
// keeps the controller and its entry; the pages are kept here.
class DisplayDeltaEPageTest : public CurveUiTest
{
protected:
    void SetUp() override
    {
        CurveUiTest::SetUp();
        // A fixed work folder gives ResultPath one known value for the whole test.
        m_ctrl.SetWorkFolder(QStringLiteral("20240102_030405/"));
        // The measuring scripts write straight to the result path with cp or mkdir, which fail if
        // the parent folder does not exist.
        QDir().mkpath(QFileInfo(ResultPath()).path());
        // Chart printing needs a layout for this chart; the print test removes it again to reach
        // the error message.
        m_services.catalogue.layouts[{CDisplayDeltaEPage::kChart, 0}] =
            m_install.Path(QStringLiteral("Ink.lay"));
        MakeContainer(Basis(), Current());
    }
    void TearDown() override
    {
        // The pages hold plain pointers to the owner, so they go before the base fixture is taken
        // down. Left to the destructor, they would still exist during the base TearDown.
        m_pages.clear();
        CurveUiTest::TearDown();
    }

    // The owner's calibration container: basis, information and current measurement.
    void MakeContainer(const QByteArray& basis, const QByteArray& current, bool withCurrent = true)
    {
        // May be called again within a test to replace both the entry and its controller. Pages
        // made earlier still refer to the old owner, so the container has to be rebuilt before the
        // page is made.
        auto container = std::make_unique<CCalibrationContainerEntry>();
        container->SetUsedType(ENTRY_CALIBRATIONCONTAINER);
        container->SetOptionInfo(kContainerNumber);
        // Older than the measurements inside, so that the storing test can see the container's
        // time move forward.
        container->GetContainerData().tmTime = 1600000000;
        // The release hands the entry over to the container.
        container->SetProfileDataEntry(Measurement(ENTRY_CALIBRATIONBASIS, basis).release());
        container->SetProfileDataEntry(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONINFO));
        // Without this entry a finished measuring run has nothing to store into, which is the case
        // behind "Failed to save curves."
        if (withCurrent)
            container->SetProfileDataEntry(Measurement(ENTRY_CALIBRATIONTARGET, current).release());
        // Packs the children into the buffer once they are all in place. Tests compare this buffer
        // or unpack it to see what was stored.
        container->DataToBuffer();
        m_entry = std::move(container);
        auto owner = std::make_unique<CCalibrationContainerCtrl>();
        owner->SetProfileCtrl(&m_ctrl);
        // The controller works on a plain pointer; m_entry keeps the ownership.
        owner->SetEntry(m_entry.get());
        m_owner = std::move(owner);
    }
    CCalibrationContainerEntry& Container() const
    {
        return static_cast<CCalibrationContainerEntry&>(*m_entry);
    }

    // Goes through the page factory by class name, so the registration is tested as well. The kind
    // selects the wizard: the tests use 10 for calibration, 11 for equalization and 2 for editing.
    // The owner is null in the first stage.
    CDisplayDeltaEPage* MakePage(int kind, CProfileEntryCtrl* owner)
    {
        auto* page = dynamic_cast<CDisplayDeltaEPage*>(
            CProfilePageFactory::Create(QStringLiteral("CDisplayDeltaEPage"), 1908, kind, owner));
        EXPECT_NE(page, nullptr);
        m_pages.emplace_back(page);
        return page;
    }
    // A page standing for a step the calibration wizards have around this one.
    CWizardPage* Neighbour(const char* name, const char* step, int kind, unsigned caption)
    {
        // The growing page count keeps the ids apart: with one page already made, two neighbours
        // get 901 and 902.
        auto* page =
            new wizardtest::TestPage(nullptr, name, 900 + unsigned(m_pages.size()), kind, nullptr, caption);
        page->step = QString::fromLatin1(step);
        m_pages.emplace_back(page);
        return page;
    }
    // The pages in a sheet as the launcher adds them: the first stage (end mode 1, with its step
    // tree) or the second.
    void AddPages(CWizardSheet& sheet, const std::vector<CWizardPage*>& pages, int endMode)
    {
        // End mode and caption are set before the page joins the sheet. The caption counts from 1,
        // so the second of three pages is step 2 of 3.
        for (size_t i = 0; i < pages.size(); ++i) {
            pages[i]->SetEndMode(endMode);
            pages[i]->SetStepCaption(int(i) + 1, int(pages.size()));
            sheet.AddStatusStep(pages[i], pages[i]->GetStepTitle(), true);
            sheet.AddPage(pages[i]);
        }
        sheet.SetWizardMode();
    }
    // The first stage of the calibration wizard: the target measured, compared, the mode chosen.
    void RunFirstStage(CDisplayDeltaEPage* page, const std::function<void(CWizardSheet&)>& script)
    {
        // The tested page sits between two neighbours, at index 1, and the sheet is opened there
        // directly so that the measuring step before it need not be played through.
        CWizardSheet sheet(SHEET_MODE_CONDITION, 3);
        AddPages(sheet,
                 {Neighbour("target", "Measure the printer's state", 10, 1907), page,
                  Neighbour("mode", "Calibration mode", 10, 3051)},
                 1);
        sheet.SetActivePage(1);
        RunSheet(sheet, [&] { script(sheet); });
    }
    // A second-stage sheet with the page and a step after it.
    void RunSecondStage(CDisplayDeltaEPage* page, const std::function<void(CWizardSheet&)>& script,
                        int kind = 10)
    {
        // Here the page is the first step, so no active page is set. The neighbour after it gives
        // the Next button somewhere to go, which is how the tests trigger storing on leaving.
        CWizardSheet sheet(SHEET_MODE_MAIN, 3);
        AddPages(sheet, {page, Neighbour("name", "Calibration name", kind, 1910)}, 2);
        RunSheet(sheet, [&] { script(sheet); });
    }

    QString ResultPath() const
    {
        // Asks for the path by the same parameter and work folder as the program's settings, so
        // scripts and expectations agree on the file.
        QString path;
        CAppParamSingleton::GetInstance()->GetPathIn(CAppParamSingleton::PATH_FILE_MEASURE_RST,
                                                     m_ctrl.GetWorkFolder(), path);
        return path;
    }
    static QString AppPath(int id)
    {
        QString path;
        CAppParamSingleton::GetInstance()->GetPath(id, path);
        return path;
    }
    // The profile-creation program: records its arguments, then runs the body.
    void ProfileMaker(const QByteArray& body)
    {
        // Writes the script to the path where the settings expect the program. Each argument goes
        // on its own line of args.txt. With the call /cm 0 /e program /s device /m result, the
        // result path is the eighth argument, hence "$8" in the bodies.
        wizardtest::WriteScript(AppPath(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE),
                                "printf '%s\\n' \"$@\" > \"" +
                                    m_install.Path(QStringLiteral("args.txt")).toUtf8() + "\"\n" + body);
    }
    // "Measurement..." clicked; true once the page has said how the run ended.
    bool Measure(CWizardPage& page)
    {
        // The end of a run is recognised by a new message, so the count has to be taken before the
        // click.
        const qsizetype before = m_messages.size();
        ClickButton(page, CWizardPage::IDC_MEASURE);
        QElapsedTimer clock;
        clock.start();
        // The wait keeps the event loop running, without which the end of the process would not
        // reach the page. After 20 seconds it gives up and the function returns false.
        while (m_messages.size() == before && clock.elapsed() < 20000)
            QTest::qWait(20);
        Pump();
        return m_messages.size() > before;
    }
    static void ClickButton(CWizardPage& page, unsigned id)
    {
        auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id));
        // A failed assertion leaves this helper only; the calling test goes on and fails at its
        // next check.
        ASSERT_TRUE(button && button->isVisible()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
    }
    // Asks whether the control itself was hidden. isVisible would also be false whenever the sheet
    // around it is not on screen.
    static bool Shown(const CWizardPage& page, unsigned id) { return !page.GetDlgItem(id)->isHidden(); }
    static CPropertyItemDecimal* Row(const CDisplayDeltaEPage& page, int row)
    {
        return static_cast<CPropertyItemDecimal*>(page.GetRowList()->GetItemDataPtr(row));
    }
    static bool Warned(const CDisplayDeltaEPage& page, int row)
    {
        // The warning icons have consecutive ids, one for each row, starting at the first.
        return !page.GetDlgItem(CListAndMeasurePage::IDC_FIRST_WARNING + unsigned(row))->isHidden();
    }
    // The rows as shown, against the expected means (3 decimals, an icon above 6).
    static void ExpectRows(const CDisplayDeltaEPage& page, const std::array<double, 8>& means)
    {
        for (int r = 0; r < 8; ++r) {
            // The rows show the values as floats.
            EXPECT_EQ(Row(page, r)->GetValueText(), QString::number(double(float(means[size_t(r)])), 'f', 3))
                << r;
            // The limit is strict and applies to the unrounded mean: 6.0 expects no icon, while
            // 6.0004 expects one although its text reads 6.000.
            EXPECT_EQ(Warned(page, r), means[size_t(r)] > 6.0) << r;
        }
    }
    static void ChooseMethod(CDisplayDeltaEPage& page, int method)
    {
        // Uses the arrow keys like an operator, so the box's change handling runs at each step.
        // Going from 0 to 2 passes through 1. The method has to be a valid index, or the loop
        // would not end.
        QComboBox* box = page.GetMethodBox();
        while (box->currentIndex() != method) {
            QTest::keyClick(box, box->currentIndex() < method ? Qt::Key_Down : Qt::Key_Up);
            Pump();
        }
    }
    // Adds head data to the test model by inserting keys directly after its Code line. The
    // replacement needs that line with its CRLF ending; if it is not found, the file stays as it
    // was.
    void SetHeadCount(int count)
    {
        QByteArray ini = m_install.ReadFile(QStringLiteral("Parameter/ModelData.ini"));
        QByteArray heads = "HeadCount=" + QByteArray::number(count) + "\r\n";
        for (int n = 1; n <= count; ++n)
            heads += "HeadWidth" + QByteArray::number(n) + "=360\r\nHeadOverlapPxls" + QByteArray::number(n) +
                     "=0\r\n";
        ini.replace("Code=VM1601001\r\n", "Code=VM1601001\r\n" + heads);
        m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), ini);
        // The model data is held in a singleton, which has to be dropped for the changed file to
        // be read.
        CModelDataParamSingleton::DeleteInstance();
    }

    // Owns the pages from MakePage and Neighbour until TearDown.
    std::vector<std::unique_ptr<CWizardPage>> m_pages;
};

TEST_F(DisplayDeltaEPageTest, FirstStageShowsTheEnginesMeansOfEachGroupAndSwitchesMethodsWithoutReading)
{
    // The first stage of calibration: no owner, the builder hands the two measurements over.
    auto basis = Measurement(ENTRY_CALIBRATIONBASIS, Basis());
    auto target = Measurement(ENTRY_CALIBRATIONTARGET, Current());
    CDisplayDeltaEPage* page = MakePage(10, nullptr);
    page->SetCompareEntries(basis.get(), target.get());
    const auto means = EngineMeans(Basis(), Current());
    // Guards the test data: only a mean of exactly 6 shows that the icon's limit is strict, and
    // the next line makes sure that some row lies above it.
    ASSERT_DOUBLE_EQ(means[0][4], 6.0) << "the Red group lies exactly 6 apart";
    ASSERT_GT(means[0][5], 6.0);
    RunFirstStage(page, [&](CWizardSheet& sheet) {
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7042));
        EXPECT_EQ(page->GetStepTitle(), QStringLiteral("Confirm delta E"));
        EXPECT_EQ(page->GetDlgItem(1291)->property("text").toString(),
                  QStringLiteral("Delta E of each color"));
        EXPECT_EQ(page->GetDlgItem(1323)->property("text").toString(), QStringLiteral("Difference method"));
        // The first two of these controls appear in the second stage, and all three in the edit
        // wizard.
        for (const unsigned id : {1037u, 1038u, 1026u})
            EXPECT_FALSE(Shown(*page, id)) << "measured on the page before: " << id;
        // The step can be left at once, since nothing has to be measured on it.
        EXPECT_TRUE(wizardtest::ButtonState(sheet).next);

        const QStringList names{"Ave. delta E", "Cyan",  "Magenta", "Yellow",
                                "Red",          "Green", "Blue",    "3 Colored Gray"};
        ASSERT_EQ(page->GetRowList()->GetCount(), 8);
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(Row(*page, r)->m_strLabel, names[r]);
        EXPECT_EQ(Row(*page, 4)->m_crBack, QColor(255, 100, 100));
        EXPECT_EQ(Row(*page, 7)->m_crBack, QColor(228, 228, 228));
        EXPECT_EQ(page->GetMethodBox()->currentText(), QStringLiteral("Delta E"));
        ExpectRows(*page, means[0]);
        EXPECT_FALSE(Warned(*page, 4)) << "exactly 6.0";

        // The measurements change under the page: a method change shows what was computed.
        target->SetMeasurement(1700000001, Basis());
        ChooseMethod(*page, 2);
        ExpectRows(*page, means[2]);
        SaveGalleryPicture(
            &sheet, QStringLiteral("CDisplayDeltaEPage"),
            QStringLiteral("Calibration wizard, first stage: the colour difference of each patch "
                           "group to the basis, in Delta E2000 (made-up measurements of the test)"));
        // Going back from 2 to 1 is checked as well, still against the means of the original
        // target. Figures computed anew would be zero, because the target now equals the basis.
        ChooseMethod(*page, 1);
        ExpectRows(*page, means[1]);
        Click(sheet, platform::IDCANCEL);
    });
    // The whole visit, including the cancel, has to pass without a message box.
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
}

TEST_F(DisplayDeltaEPageTest, TheMethodStartsAtTheInstallationsSetting)
{
    // Settings 0 to 2 select a method; an absent setting and the out-of-range 7 and -1 fall back
    // to 0.
    const std::pair<const char*, int> cases[] = {{nullptr, 0}, {"2", 2}, {"1", 1}, {"7", 0}, {"-1", 0}};
    for (const auto& [value, method] : cases) {
        m_install.WriteFile(QStringLiteral("Parameter/EtcValue.ini"),
                            value ? "[DELTAE_METHOD]\r\nDeltaEID=" + QByteArray(value) + "\r\n"
                                  : QByteArray());
        // A new page for each case, because the setting is taken when the page is initialised.
        CDisplayDeltaEPage* page = MakePage(10, m_owner.get());
        page->EnsureInitialized();
        EXPECT_EQ(page->GetMethodBox()->currentIndex(), method) << (value ? value : "absent");
        // Moves to a different method, from 2 to 0 for example, so that a page which saved the
        // choice would change the file compared below.
        ChooseMethod(*page, (method + 1) % 3);
    }
    // A choice is never written back.
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Parameter/EtcValue.ini")),
              "[DELTAE_METHOD]\r\nDeltaEID=-1\r\n");
}

TEST_F(DisplayDeltaEPageTest, WhatCannotBeComputedShowsMinusOneAndNothingToCompareShowsZero)
{
    // A current measurement of another length: every mean fails.
    MakeContainer(Basis(), Chart([](int i) { return Shifted(i); }, 150));
    CDisplayDeltaEPage* page = MakePage(10, m_owner.get());
    RunSecondStage(page, [&](CWizardSheet& sheet) {
        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(Row(*page, r)->GetValueText(), QStringLiteral("-1.000")) << r;
            // The -1 marks a failed calculation and lies below the limit, so it raises no icon.
            EXPECT_FALSE(Warned(*page, r)) << r;
        }
        Click(sheet, platform::IDCANCEL);
    });
    // The first stage of equalization without its entries: zeros, and no owner to copy from.
    CDisplayDeltaEPage* empty = MakePage(11, nullptr);
    RunFirstStage(empty, [&](CWizardSheet& sheet) {
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(Row(*empty, r)->GetValueText(), QStringLiteral("0.000")) << r;
        // Having no owner, the page's own entry stays empty.
        EXPECT_EQ(empty->GetDataEntry()->GetSize(), 0);
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(DisplayDeltaEPageTest, HeadRowsCompareEachHeadsBlockAndLeaveTheTargetHeadAtZero)
{
    // The installation code decides between colour groups and heads. It is changed before the
    // settings singleton is dropped, so that the next access sees the new code.
    SetInstallCode(CAppParamSingleton::CODE_RIP_ZEP);
    CAppParamSingleton::DeleteInstance();
    // Ten heads are more than the list has rows, which puts the limit of eight to the test.
    SetHeadCount(10);
    // Head numbers count from 0, so this is the row labelled "Head 3".
    m_ctrl.SetHeadNumber(2);
    // Ten blocks of the basis, head h shifted by h in L*.
    const QByteArray heads = Chart([](int i) { return Lab{50.0 + i / 283, 0, 0}; }, 10 * 283);
    // The basis is a single block at L* 50, against which each block of the current chart is
    // compared. Patch 600 belongs to head 600 / 283 = 2 and has L* 52, so head h has a mean of h.
    MakeContainer(Chart([](int) { return Lab{50, 0, 0}; }), heads);
    CDisplayDeltaEPage* page = MakePage(10, m_owner.get());
    RunSecondStage(page, [&](CWizardSheet& sheet) {
        EXPECT_EQ(page->GetDlgItem(1291)->property("text").toString(),
                  QStringLiteral("Delta E with the target head"));
        ASSERT_EQ(page->GetRowList()->GetCount(), 8) << "at most eight rows";
        for (int h = 0; h < 8; ++h) {
            EXPECT_EQ(Row(*page, h)->m_strLabel, QStringLiteral("Head %1").arg(h + 1));
            EXPECT_EQ(Row(*page, h)->m_crBack, h == 2 ? QColor(228, 228, 228) : QColor(255, 255, 255)) << h;
            // Head 2's block is 2 apart from the basis, yet its row has to read 0 because it is
            // the target head.
            EXPECT_EQ(Row(*page, h)->GetValueText(), QString::number(h == 2 ? 0.0 : double(h), 'f', 3)) << h;
            // Head 6 lies exactly on the limit, so only the last row, with 7, gets an icon.
            EXPECT_EQ(Warned(*page, h), h > 6) << h;
        }
        SaveGalleryPicture(
            &sheet, QStringLiteral("CDisplayDeltaEPage-heads"),
            QStringLiteral("Calibration wizard in the sibling tool's installation: each head against "
                           "the basis, the target head grey (made-up measurements of the test: a model "
                           "of ten heads, each head's block darker by its number)"));
        // The head rows carry figures for plain Delta E only; the other two methods show zeros.
        for (const int method : {1, 2}) {
            ChooseMethod(*page, method);
            for (int h = 0; h < 8; ++h)
                EXPECT_EQ(Row(*page, h)->GetValueText(), QStringLiteral("0.000")) << method << h;
        }
        Click(sheet, platform::IDCANCEL);
    });
    // Drops the settings read with the sibling tool's code, so that they are not carried into the
    // next test.
    CAppParamSingleton::DeleteInstance();
}

TEST_F(DisplayDeltaEPageTest, AMeasurementBecomesTheCurrentOneAndIsStoredOnLeaving)
{
    const QByteArray measured = Current(0.5);
    m_install.WriteFile(QStringLiteral("measured.txt"), measured);
    // Copies the prepared chart to the result path, as a successful run would leave it.
    ProfileMaker("cp \"" + m_install.Path(QStringLiteral("measured.txt")).toUtf8() + "\" \"$8\"\n");
    CDisplayDeltaEPage* page = MakePage(10, m_owner.get());
    RunSecondStage(page, [&](CWizardSheet& sheet) {
        ExpectRows(*page, EngineMeans(Basis(), Current())[0]);
        EXPECT_TRUE(Shown(*page, 1037));
        EXPECT_TRUE(Shown(*page, 1038));
        EXPECT_FALSE(Shown(*page, 1026));

        ASSERT_TRUE(Measure(*page));
        EXPECT_EQ(m_messages.back(), QStringLiteral("Measurement has been finished successfully."));
        EXPECT_EQ(m_styles.back() & platform::MB_ICONMASK, unsigned(platform::MB_ICONINFORMATION));
        EXPECT_EQ(m_install.ReadFile(QStringLiteral("args.txt")),
                  QStringLiteral("/cm\n0\n/e\n%1\n/s\n%2\n/m\n%3\n")
                      .arg(AppPath(CAppParamSingleton::PATH_FILE_PS_EXE_MEASURE),
                           AppPath(CAppParamSingleton::PATH_FILE_DEVICE), ResultPath())
                      .toUtf8());
        EXPECT_TRUE(sheet.isVisible());
        // The rows follow the new measurement at once, before the page is left.
        ExpectRows(*page, EngineMeans(Basis(), measured)[0]);
        // Next is what stores the measurement. The cancel on the following page does not take it
        // back.
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        Click(sheet, platform::IDCANCEL);
    });
    // The owner's container holds the new measurement and its differences, packed.
    CCalibrationContainerEntry stored;
    // Unpacks the owner's buffer into a fresh container, which shows that the packed data was
    // updated and not just the objects in memory.
    stored.SetBufferData(m_entry->GetBufferData());
    ASSERT_TRUE(stored.BufferToData());
    const auto* current =
        static_cast<const CCalibrationTargetEntry*>(stored.GetProfileDataEntry(ENTRY_CALIBRATIONTARGET, 0));
    EXPECT_EQ(current->GetMeasurement(), measured);
    // Later than the fixed time given by Measurement, so the new data did not keep the old stamp.
    EXPECT_GT(current->GetMeasurementTime(), 1700000000);
    EXPECT_GT(stored.GetContainerData().tmTime, 1600000000);
    const auto* info =
        static_cast<const CCalibrationInfoEntry*>(stored.GetProfileDataEntry(ENTRY_CALIBRATIONINFO, 0));
    const auto means = EngineMeans(Basis(), measured);
    for (int r = 0; r < 8; ++r) {
        // The stored figures are compared as doubles, without the float rounding of the rows.
        EXPECT_DOUBLE_EQ(info->GetTable(1)[r].dDeltaE, means[0][r]) << r;
        EXPECT_DOUBLE_EQ(info->GetTable(1)[r].dDeltaE94, means[1][r]) << r;
    }
}

TEST_F(DisplayDeltaEPageTest, MeasuringRunsThatFailEndWithTheirMessageAndTheSheetBack)
{
    struct Case
    {
        const char* what;
        QByteArray program;
        QString message;
    };
    // Both cases with a non-zero exit code begin with this text. What the program wrote to stderr
    // follows after an empty line, and nothing follows when it was silent.
    const QString failed = QStringLiteral("The measurement has failed.\nThe program velmora-profilemaker ");
    const Case cases[] = {
        {"the measuring program failed", "echo 'velmora-measure: no chart in the print' >&2\nexit 3\n",
         failed + QStringLiteral("ended with exit code 3.\n\nvelmora-measure: no chart in the print")},
        {"the instrument hung and was stopped", "sleep 1\nexit 2\n",
         failed + QStringLiteral("ended with exit code 2.")},
        {"no result file", "exit 0\n", QStringLiteral("Cannot find the measurement data file.")},
        {"a folder in place of the file", "mkdir \"$8\"\n",
         QStringLiteral("Cannot find the measurement data file.")},
    };
    for (const Case& c : cases) {
        // The path is the same for each case. One call removes a folder left there, the other a
        // plain file; without them an old result could pass for a new one.
        QDir(ResultPath()).removeRecursively();
        QFile::remove(ResultPath());
        ProfileMaker(c.program);
        CDisplayDeltaEPage* page = MakePage(10, m_owner.get());
        RunSecondStage(page, [&](CWizardSheet& sheet) {
            ASSERT_TRUE(Measure(*page)) << c.what;
            EXPECT_EQ(m_messages.back(), c.message) << c.what;
            EXPECT_EQ(m_styles.back() & platform::MB_ICONMASK, unsigned(platform::MB_ICONERROR)) << c.what;
            EXPECT_TRUE(sheet.isVisible()) << c.what;
            EXPECT_TRUE(sheet.isEnabled()) << c.what;
            // A failed run leaves the earlier figures in place.
            ExpectRows(*page, EngineMeans(Basis(), Current())[0]);
            Click(sheet, platform::IDCANCEL);
        });
    }
    // A measurement without a current entry to take it: said, and the page goes on.
    QDir(ResultPath()).removeRecursively();
    MakeContainer(Basis(), QByteArray(), false);
    m_install.WriteFile(QStringLiteral("measured.txt"), Current());
    // The last case above left a folder at the result path. It had to be removed first, because cp
    // would have put the file inside it.
    ProfileMaker("cp \"" + m_install.Path(QStringLiteral("measured.txt")).toUtf8() + "\" \"$8\"\n");
    CDisplayDeltaEPage* page = MakePage(10, m_owner.get());
    RunSecondStage(page, [&](CWizardSheet& sheet) {
        ASSERT_TRUE(Measure(*page));
        EXPECT_EQ(m_messages.back(), QStringLiteral("Failed to save curves."));
        EXPECT_TRUE(sheet.isVisible());
        // The failed store does not hold the operator on the page.
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(DisplayDeltaEPageTest, ChartPrintTakesThePagesOfTheChartDefinition)
{
    // The first number is the count of chart pages, matching the three files below; the second is
    // the chart flag expected in the controller after printing.
    m_services.catalogue.pages[{CDisplayDeltaEPage::kChart, 0}] = {3, 5};
    QStringList files;
    for (const char* name : {"Ink_001.tif", "Ink_002.tif", "Ink_003.tif"}) {
        files << m_install.Path(QString::fromLatin1(name));
        // The size is taken after the name was added, so 2 stands for the second file. It is
        // listed as expected but not yet written.
        if (files.size() != 2)
            m_install.WriteFile(QString::fromLatin1(name), "II*\0");
    }
    CDisplayDeltaEPage* page = MakePage(10, m_owner.get());
    RunSecondStage(page, [&](CWizardSheet& sheet) {
        ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
        // A single missing page stops the whole print; the two existing ones are not sent.
        EXPECT_TRUE(m_services.printer.charts.empty());
        EXPECT_EQ(m_messages.back(), QStringLiteral("No file is selected."));
        EXPECT_TRUE(sheet.isVisible());

        m_install.WriteFile(QStringLiteral("Ink_002.tif"), "II*\0");
        ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
        ASSERT_EQ(m_services.printer.charts.size(), 1u);
        const wizardtest::PrintCall& call = m_services.printer.charts[0];
        // The files have to arrive complete and in page order.
        EXPECT_EQ(call.files, files);
        EXPECT_EQ(call.chartKind, 10);
        EXPECT_EQ(call.flags, 2u);
        QString intermediate;
        CAppParamSingleton::GetInstance()->GetPathIn(CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC,
                                                     m_ctrl.GetWorkFolder(), intermediate);
        EXPECT_EQ(call.imagePath, intermediate);
        EXPECT_TRUE(QFileInfo::exists(intermediate)) << "the profile to print from";
        EXPECT_EQ(m_ctrl.GetChartFlag(), 5);
        EXPECT_TRUE(sheet.isVisible());

        // Without the chart's definition.
        m_services.catalogue.layouts.clear();
        ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
        EXPECT_EQ(m_messages.back(), QStringLiteral("Cannot find the layout file."));
        // The count is unchanged, so the failed attempt reached no printer.
        EXPECT_EQ(m_services.printer.charts.size(), 1u);
        EXPECT_TRUE(sheet.isVisible());
        Click(sheet, platform::IDCANCEL);
    });
    // An owner that is no calibration container controller makes no profile to print from.
    m_services.catalogue.layouts[{CDisplayDeltaEPage::kChart, 0}] = m_install.Path(QStringLiteral("Ink.lay"));
    // This controller is given the same entry and profile, so its class is all that differs from
    // the usual owner.
    CCalibrationTargetCtrl other;
    other.SetProfileCtrl(&m_ctrl);
    other.SetEntry(m_entry.get());
    CDisplayDeltaEPage* foreign = MakePage(10, &other);
    RunSecondStage(foreign, [&](CWizardSheet& sheet) {
        ClickButton(*foreign, CWizardPage::IDC_CHART_PRINT);
        EXPECT_EQ(m_messages.back(), QStringLiteral("Cannot save a file to print image."));
        EXPECT_EQ(m_services.printer.charts.size(), 1u);
        EXPECT_TRUE(sheet.isVisible());
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(DisplayDeltaEPageTest, TheEditWizardNeitherLoadsNorSavesAndStoresIntoTheEditedProfile)
{
    // The packed container before the visit, to show that leaving the page writes nothing back.
    const QByteArray before = m_entry->GetBufferData();
    CDisplayDeltaEPage* page = MakePage(2, m_owner.get());
    RunSecondStage(
        page,
        [&](CWizardSheet& sheet) {
            for (const unsigned id : {1037u, 1038u, 1026u})
                EXPECT_TRUE(Shown(*page, id)) << id;
            EXPECT_EQ(page->GetDataEntry()->GetSize(), 0) << "not loaded";
            ClickButton(*page, CWizardPage::IDC_TEST_PRINT);
            EXPECT_EQ(m_services.printer.testImages.size(), 1u);
            Click(sheet, ID_WIZNEXT);
            EXPECT_EQ(sheet.GetActiveIndex(), 1);
            Click(sheet, platform::IDCANCEL);
        },
        2);
    EXPECT_EQ(m_entry->GetBufferData(), before) << "not saved";

    // Into the container of the same number in the edited profile's calibration history.
    page->LoadEntry();
    // Storing needs the edited profile, then a history in it. The two refusals are checked one by
    // one as the pieces are added.
    EXPECT_FALSE(page->SaveEntryToProfile()) << "no edited profile";
    CProfileCtrl edited;
    ASSERT_TRUE(edited.CreateNew());
    m_owner->SetFileProfileCtrl(&edited);
    EXPECT_FALSE(page->SaveEntryToProfile()) << "no history";
    auto* history =
        static_cast<CCalibrationHistoryEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY));
    // The container to be overwritten: it has the owner's number, but its target holds the basis
    // text, so a successful store is visible as a change to Current().
    auto* stale = static_cast<CCalibrationContainerEntry*>(
        CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONCONTAINER));
    stale->SetOptionInfo(kContainerNumber);
    stale->SetProfileDataEntry(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONINFO));
    stale->SetProfileDataEntry(Measurement(ENTRY_CALIBRATIONTARGET, Basis()).release());
    // The history takes over the container. The plain pointer is kept to read the result from the
    // same object afterwards.
    history->SetProfileDataEntry(stale);
    history->DataToBuffer();
    // The route is added first, then the history is placed on it.
    edited.GetProfileData()->AddProfileRoute(ROUTE_200);
    ASSERT_TRUE(edited.GetProfileData()->SetProfileDataEntry(history, ROUTE_200));
    ASSERT_TRUE(page->SaveEntryToProfile());
    EXPECT_EQ(static_cast<CCalibrationTargetEntry*>(stale->GetProfileDataEntry(ENTRY_CALIBRATIONTARGET, 0))
                  ->GetMeasurement(),
              Current());
    // The edited profile is local to this test while the owner lives on, so the pointer is cleared
    // before it would dangle.
    m_owner->SetFileProfileCtrl(nullptr);
}

// A list-and-measure page whose chart print fails the way the test says.
class FailingPage : public CListAndMeasurePage
{
public:
    // Uses the same dialog and calibration kind as the tested page, so the chart print button
    // exists and can be clicked.
    explicit FailingPage(CProfileEntryCtrl* owner) : CListAndMeasurePage(1908, 10, 0, owner) {}
    std::function<void()> fail;
    void OnChartPrint() override
    {
        // Hides the sheet before failing. The command guard of the base class then has to bring it
        // back, which the test checks after each failure.
        ShowSheet(false);
        fail();
    }
};

TEST_F(DisplayDeltaEPageTest, RowColoursAndACommandThatFailsIsReportedWithTheSheetBack)
{
    // Each channel gains 100 and stops at 255: (200, 160, 20) becomes (255, 255, 120), since 300
    // and 260 are capped.
    const std::pair<QColor, QColor> colours[] = {{QColor(255, 0, 0), QColor(255, 100, 100)},
                                                 {QColor(255, 255, 255), QColor(255, 255, 255)},
                                                 {QColor(0, 0, 0), QColor(100, 100, 100)},
                                                 {QColor(200, 160, 20), QColor(255, 255, 120)}};
    for (const auto& [colour, drawn] : colours)
        EXPECT_EQ(CListAndMeasurePage::LightenRowColor(colour), drawn) << colour.name().toStdString();

    // Declared before the sheet and not added to m_pages, so it outlives the sheet and is
    // destroyed by its scope.
    FailingPage page(m_owner.get());
    CWizardSheet sheet(SHEET_MODE_MAIN, 3);
    AddPages(sheet, {&page, Neighbour("name", "Calibration name", 10, 1910)}, 2);
    RunSheet(sheet, [&] {
        // An ordinary exception leads to the general message, while the program's own error below
        // is reported with the text for its number.
        page.fail = [] { throw std::runtime_error("broken"); };
        ClickButton(page, CWizardPage::IDC_CHART_PRINT);
        EXPECT_EQ(m_messages.back(), platform::LoadString(0xF020));
        EXPECT_TRUE(sheet.isVisible());
        page.fail = [] { ThrowTWRError(5050); };
        ClickButton(page, CWizardPage::IDC_CHART_PRINT);
        EXPECT_EQ(m_messages.back(), QStringLiteral("No valid data is found to edit curves."));
        EXPECT_TRUE(sheet.isVisible());
        Click(sheet, platform::IDCANCEL);
    });
}

} // namespace
} // namespace curveui::test
