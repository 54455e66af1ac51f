/*
 * Drives the real chart pages against a temporary installation, with shell scripts standing in for
 * the external measuring and device programs. A test prepares a measurement and its script, binds
 * an owner to an entry, has pages made for that owner and put into a sheet, then clicks and waits
 * for the resulting message. The owner must be set before pages are made, since they are created
 * for m_owner. Pages and owner belong to the fixture, while the sheet only receives pointers.
 * Expected curves are smoothed here in the same way as the page smooths its own.
 */
#include "ChartPageFixture.h"

#include "ProfileSamples.h"

#include "bendwell/CurveSpline.h"
#include "calibration/ui/RegisterCalibrationPages.h"
#include "foundation/settings/AppParamSingleton.h"
#include "imaging/RasterImage.h"
#include "platform/StringTable.h"
#include "printing/charts/ChartCatalogueService.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/settings/PrintSettingRules.h"
#include "printing/ui/charts/RegisterChartPages.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/ui/curves/RegisterCurvePages.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace tintcore;

namespace chartpages::test {

void ChartPageTest::SetUp()
{
    RipJobTest::SetUp();
    m_answer = platform::IDOK;
    RegisterChartPages();
    RegisterCalibrationPages();
    RegisterCurvePages();
    CWizardServices::SetChartPrinter(&m_printService);
    InstallChartCatalogue();
    profile::test::BuildV3Profile(m_profile, QStringLiteral("000100077"));
    // The folder set here and the one created on disk below must carry the same name. ResultPath()
    // is formed from it, and the script's cp cannot create a missing folder.
    m_profile.GetCondition()->SetWorkFolder(QStringLiteral("20240102_030405/"));
    ASSERT_TRUE(QDir().mkpath(m_install.Path(QStringLiteral("Job/20240102_030405"))));
}

void ChartPageTest::TearDown()
{
    // Pages go before the owner they were made for.
    m_pages.clear();
    m_owner.reset();
    // The condition was given a bare pointer to m_inkSet. That member is destroyed before
    // m_profile, so the pointer has to be taken back while both still exist.
    if (m_inkSet)
        m_profile.GetCondition()->SetInkSet(nullptr);
    // The services are static and outlive the test, whereas the chart printer they point to is a
    // member of this fixture.
    CWizardServices::SetChartPrinter(nullptr);
    CWizardServices::SetChartCatalogue(nullptr);
    CChartFileDataSingleton::DeleteInstance();
    RipJobTest::TearDown();
}

QString ChartPageTest::DrawChartPage(const QString& layout, bool bitmap, int page)
{
    const QString folder = m_install.Path(QStringLiteral("Layout/SpectroTable"));
    const QString path =
        rip::test::WriteChartPage(folder + u'/' + layout + QStringLiteral(".lay"), page, 72, !bitmap, folder);
    EXPECT_FALSE(path.isEmpty()) << layout.toStdString();
    return path;
}

QString ChartPageTest::DrawImage(const QString& name)
{
    imaging::CRasterImage image;
    // The content is always page 1 of the Limit6 layout; only the file name depends on the
    // argument.
    EXPECT_TRUE(rip::test::DrawChartPage(m_install.Path(QStringLiteral("Layout/SpectroTable/Limit6.lay")), 1,
                                         72, true, image));
    const QString path = m_install.Path(QStringLiteral("Image/") + name + QStringLiteral(".tif"));
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(image.Save(path, imaging::IMAGE_TIFF));
    return path;
}

QString ChartPageTest::PrepareMeasurement(const QString& referenceName, const QByteArray& chart)
{
    // Reference and measurement get the same text, so they match patch for patch. The measured
    // file has a fixed name, and a second call replaces the first one's measurement.
    m_install.WriteFile(QStringLiteral("Layout/Reference/") + referenceName, chart);
    m_install.WriteFile(QStringLiteral("Job/measured.txt"), chart);
    return m_install.Path(QStringLiteral("Job/measured.txt"));
}

QString ChartPageTest::ProgramPath(int pathId) const
{
    QString path;
    CAppParamSingleton::GetInstance()->GetPath(pathId, path);
    return path;
}

QString ChartPageTest::ResultPath() const
{
    QString path;
    CAppParamSingleton::GetInstance()->GetPathIn(CAppParamSingleton::PATH_FILE_MEASURE_RST,
                                                 m_profile.GetWorkFolder(), path);
    return path;
}

void ChartPageTest::InstallMeasuringProgram(const QString& measurement)
{
    // Its arguments: /cm 0 /e <program> /s <device file> /m <result file>.
    wizardtest::WriteScript(ProgramPath(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE),
                            "echo run >> \"$0.runs\"\ncp \"" + QFile::encodeName(measurement) +
                                "\" \"$8\"\n");
}

void ChartPageTest::InstallDeviceProgram()
{
    // The second argument is the device file. printf writes the name without a line end.
    wizardtest::WriteScript(ProgramPath(CAppParamSingleton::PATH_FILE_PS_EXE_DEVICE),
                            "printf DeviceGretagSpectroScan > \"$2\"\n");
}

void ChartPageTest::UseLoopbackPrinterModel()
{
    const QString inkSet = QStringLiteral("0040200101");
    // This condition only supplies the output setting that belongs to the printer and ink set.
    // Both of those are selected on the profile's own condition.
    const std::unique_ptr<CProfileCondition> wanted = Condition(rip::test::kModelV3, inkSet, 720);
    CProfileCondition* condition = m_profile.GetCondition();
    ASSERT_TRUE(condition->SelectPrinter(rip::test::kModelV3));
    ASSERT_TRUE(condition->SelectInkSet(inkSet));
    condition->SetOutputSetting(wanted->GetOutputSetting());
}

void ChartPageTest::UseInkSet(const QString& code)
{
    m_inkSet = std::make_unique<CInkSetData>(code, QStringLiteral("Test set"));
    m_inkSet->SetInkColorCount(4);
    // Positions count from 0 and ids from 1: position 0 becomes id 1, "Ink 1". These are the ids 1
    // to 4 that the identity curves use.
    for (int i = 0; i < 4; ++i)
        m_inkSet->SetInkColor(i, i + 1, 0, QStringLiteral("Ink %1").arg(i + 1), i + 1);
    m_profile.GetCondition()->SetInkSet(m_inkSet.get());
}

CProfileDataEntry* ChartPageTest::ProfileEntry(int type)
{
    CProfileData* data = m_profile.GetProfileData();
    CProfileDataEntry* entry = data->GetProfileDataEntry(ROUTE_4, type);
    // A new entry is put into the profile as CreateDataEntry() leaves it; Own() then has the
    // controller fill in the defaults. A later call for the same type finds this entry again.
    if (!entry) {
        entry = CProfileDataEntry::CreateDataEntry(type);
        EXPECT_TRUE(data->SetProfileDataEntry(entry, ROUTE_4));
    }
    return entry;
}

CContainerEntry* ChartPageTest::AddCalibration(const QByteArray& basis, int containers)
{
    constexpr std::int64_t kBasisTime = 1700000000;
    auto* history =
        static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY));
    auto* historyBasis =
        static_cast<CCalibrationTargetEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONBASIS));
    historyBasis->SetMeasurement(kBasisTime, basis);
    history->SetProfileDataEntry(historyBasis);
    CContainerEntry* first = nullptr;
    for (int n = 0; n < containers; ++n) {
        auto* container =
            static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONCONTAINER));
        for (int type = ENTRY_CALIBRATIONBASIS; type <= ENTRY_CALIBRATIONTARGET; ++type) {
            CProfileDataEntry* child = CProfileDataEntry::CreateDataEntry(type);
            // The class alone does not decide, since another child type may share it. The type
            // check keeps the measurement in the basis child only.
            if (auto* target = dynamic_cast<CCalibrationTargetEntry*>(child);
                target && type == ENTRY_CALIBRATIONBASIS)
                target->SetMeasurement(kBasisTime, basis);
            // The ink limit is left as created, even if it is a curve entry too.
            if (auto* curves = dynamic_cast<CProfileCurveEntry*>(child);
                curves && type != ENTRY_CALIBRATIONINKLIMIT)
                *curves->GetCurveData() = *caltest::IdentityCurves(2, {1, 2, 3, 4}, 256);
            // Buffers are built from the inside out: child, container, then history.
            // ContainerCurves() parses a container from its bytes, so a child changed after its
            // parent was packed would not be seen there.
            child->DataToBuffer();
            container->SetProfileDataEntry(child);
        }
        container->SetOptionInfo(n);
        container->DataToBuffer();
        history->SetProfileDataEntry(container);
        // Only the first container is returned; the others are reached through m_history. With
        // containers at 0 the result is null.
        first = first ? first : container;
    }
    history->DataToBuffer();
    EXPECT_TRUE(m_profile.GetProfileData()->SetProfileDataEntry(history, ROUTE_200));
    m_history = history;
    return first;
}

void ChartPageTest::OwnNumbered(int classNumber, CProfileDataEntry* entry)
{
    // Replacing m_owner destroys the previous owner, so pages made for it should be cleared first.
    // The entry is not taken over: the caller keeps it alive for as long as the owner is used.
    auto owner = std::make_unique<NumberedCtrl>(classNumber);
    owner->SetProfileCtrl(&m_profile);
    owner->SetEntry(entry);
    m_owner = std::move(owner);
}

CChartOutPutPage* ChartPageTest::CreationPages(CWizardSheet& sheet)
{
    CWizardPageArray pages;
    m_owner->AddCreationPages(&sheet, pages);
    for (CWizardPage* page : pages) {
        m_pages.emplace_back(page);
        sheet.AddPage(page);
    }
    AddLastPage(sheet);
    // The result is null when the owner creates no pages, and also when its first page is not a
    // chart page.
    return pages.empty() ? nullptr : dynamic_cast<CChartOutPutPage*>(pages[0]);
}

CChartOutPutPage* ChartPageTest::MakePage(CWizardSheet& sheet, const char* className, unsigned captionId,
                                          int wizardKind)
{
    CWizardPage* page =
        CProfilePageFactory::Create(QString::fromLatin1(className), captionId, wizardKind, m_owner.get());
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
    // and null is returned for the caller to assert on.
    EXPECT_NE(page, nullptr) << className;
    if (!page)
        return nullptr;
    m_pages.emplace_back(page);
    sheet.AddPage(page);
    return dynamic_cast<CChartOutPutPage*>(page);
}

void ChartPageTest::AddLastPage(CWizardSheet& sheet)
{
    // The extra page gives Next somewhere to go, so that a test can leave the page before it.
    auto* last = new wizardtest::TestPage(nullptr, "last", 502);
    m_pages.emplace_back(last);
    sheet.AddPage(last);
    sheet.SetWizardMode();
}

void ChartPageTest::ClickButton(CWizardPage& page, unsigned id)
{
    auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id));
    // QTest would send a click to a hidden or disabled button without any effect on the page. The
    // check turns that into a failure, but it returns only from this function and the caller goes
    // on.
    ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << id;
    QTest::mouseClick(button, Qt::LeftButton);
    Pump();
}

bool ChartPageTest::Shown(const CWizardPage& page, unsigned id)
{
    const QWidget* control = page.GetDlgItem(id);
    // isHidden() reports whether the control itself was hidden, so the answer does not depend on
    // its parents being on screen. A control that does not exist counts as not shown.
    return control && !control->isHidden();
}

bool ChartPageTest::Enabled(const CWizardPage& page, unsigned id)
{
    const QWidget* control = page.GetDlgItem(id);
    return control && control->isEnabled();
}

bool ChartPageTest::WaitUntil(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the first wait, and once more after the final Pump(), whose
    // result is returned. It must therefore bear being called repeatedly.
    while (!condition() && clock.elapsed() < ms)
        QTest::qWait(20);
    // What the page posted on its way (its sheet's buttons) is delivered too.
    Pump();
    return condition();
}

bool ChartPageTest::WaitForMessage(unsigned id, int ms)
{
    // Messages are matched by text against everything collected so far. One left from an earlier
    // click satisfies the wait at once, so m_messages must be cleared before waiting for the same
    // message again.
    const QString text = platform::LoadString(id);
    return WaitUntil([&] { return m_messages.contains(text); }, ms);
}

CCurveData ChartPageTest::CurvesOf(const CProfileDataEntry& entry)
{
    std::unique_ptr<CProfileDataEntry> copy(CProfileDataEntry::CreateCopy(entry));
    copy->BufferToData();
    const auto* curves = dynamic_cast<CProfileCurveEntry*>(copy.get());
    return curves ? *curves->GetCurveData() : CCurveData();
}

void ChartPageTest::Refit(CCurveData& curves)
{
    // These are the 21 steps of 5 percent over 0 to 255, with halves rounded up: 5 percent is
    // 12.75 and gives 13, 10 percent is 25.5 and gives 26.
    static const int kInputs[] = {0,   13,  26,  38,  51,  64,  77,  89,  102, 115, 128,
                                  140, 153, 166, 179, 191, 204, 217, 230, 242, 255};
    for (int i = 0; i < curves.GetCount(); ++i) {
        CCurveDataEntry* curve = curves.GetAt(i);
        std::vector<bendwell::tagCurvePoint> points;
        for (const int x : kInputs) {
            // All 21 values are collected before the spline runs, because it writes its result
            // into the curve's own buffer. Reading and writing in turn would mix old and new
            // values.
            long value = 0;
            curve->GetPoint(x, value);
            points.push_back({x, std::int32_t(value)});
        }
        bendwell::tagCurve record;
        // The data type is the width in bytes, so 2 becomes 16 bits.
        record.nBits = std::uint32_t(curve->GetDataType() * 8);
        record.nCount = std::uint32_t(curve->GetPointCount());
        record.pValues = curve->GetValueBuffer();
        record.nPointCount = std::uint32_t(points.size());
        record.pPoints = points.data();
        EXPECT_TRUE(bendwell::SplineThroughPoints(record));
    }
}

rip::test::ModalDriver& ChartPageTest::PrintToPrinter(rip::test::ModalDriver& driver)
{
    // The function only installs this callback; it runs when the driver meets the settings dialog.
    // Printer and label are chosen before the output button is clicked, and that button is found
    // by its id, which serves as its object name.
    driver.settings = [](CPrintSettingDialog& dialog) {
        rip::test::Choose(dialog, CPrintSettingRules::KEY_OUTPUT_TARGET, QStringLiteral("VJ-1638(Studio A)"));
        rip::test::Choose(dialog, CPrintSettingRules::KEY_LABEL, QStringLiteral("No Print"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(CPrintSettingDialog::IDC_OUTPUT)),
                          Qt::LeftButton);
    };
    return driver;
}

} // namespace chartpages::test
