// The save-chart pages of the ICC creation wizard, offscreen on the demo installation: made by
// the linearization and ICC entry controllers through the page factory, they save the chart
// page files where the operator says (read back by libtiff and Qt), one dialog per page, the ICC
// chart through the linearization curves of the profile being made.

#include "ChartPagesFixture.h"
#include "DemoChart.h"
#include "TiffReadBack.h"

#include "foundation/settings/AppParamSingleton.h"
#include "platform/Format.h"
#include "platform/PrivateProfile.h"
#include "printing/ui/charts/RegisterSaveChartPages.h"
#include "printing/ui/charts/SaveChartPage.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/entries/ProfilePageFactory.h"
#include "wizard/WizardKind.h"
#include "support/Gallery.h"
#include "tintcore/CurveEntries.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace charttest {
namespace {

using namespace tintcore;
using wizardtest::Click;
using wizardtest::Pump;

constexpr int kLinearizationCtrl = 12;
constexpr int kIcmCtrl = 16;

class SaveChartPageTest : public ChartPagesTest
{
protected:
    void SetUp() override
    {
        ChartPagesTest::SetUp();
        RegisterSaveChartPages();
        // The sheets here hold the save-chart pages alone, whatever chart pages a suite before
        // registered in this process.
        CProfilePageFactory::Unregister(QStringLiteral("CChartOutPutPageLinearizationICCProfile"));
        for (int number : {kLinearizationCtrl, kIcmCtrl}) {
            m_ctrls.emplace_back(CProfileEntryCtrl::CreateProfileEntryCtrl(number));
            ASSERT_NE(m_ctrls.back(), nullptr) << number;
            m_ctrls.back()->SetProfileCtrl(&m_profile);
        }
        m_out = m_install.Path(QStringLiteral("Out/"));
        QDir().mkpath(m_out);
    }
    void TearDown() override
    {
        for (CWizardPage* page : m_pages)
            delete page;
        ChartPagesTest::TearDown();
    }

    // The demo chart's first page as its page file.
    QString DemoPage(const char* layout)
    {
        const QString path =
            rip::test::WriteChartPage(Layout(QString::fromLatin1(layout)), 1, 72, true, Layout(""));
        EXPECT_FALSE(path.isEmpty()) << layout;
        return path;
    }
    void SetChartPages(int chart, int pages)
    {
        ASSERT_TRUE(platform::WritePrivateProfileString(
            QString::asprintf("Chart.%03d", chart), QStringLiteral("Pages"), QString::number(pages),
            m_install.Path(QStringLiteral("Parameter/ChartCnv_E.ini"))));
    }

    // The ICC creation's sheet of that wizard kind with the pages the controllers contribute
    // (the linearization chart for CMYK, then the ICC chart) and a page after them.
    void RunWizard(int wizardKind, const std::function<void(CWizardSheet&)>& script)
    {
        CWizardSheet sheet(SHEET_MODE_MAIN, 2);
        sheet.SetWizardMode();
        m_ctrls[0]->AddIccPages(&sheet, m_pages, wizardKind);
        m_ctrls[1]->AddIccPages(&sheet, m_pages, wizardKind);
        wizardtest::TestPage after(nullptr, "after", 502, wizardKind);
        for (size_t i = 0; i < m_pages.size(); ++i) {
            sheet.AddPage(m_pages[i]);
            m_pages[i]->SetStepCaption(int(i) + 1, int(m_pages.size()) + 1);
        }
        sheet.AddPage(&after);
        EXPECT_EQ(wizardtest::RunSheet(sheet, [&] { script(sheet); }), -99);
    }
    // A linearization entry of four 16-bit curves in the profile being made.
    CProfileDataEntry* LinearizationEntry(const std::function<long(int)>& value)
    {
        auto* entry =
            dynamic_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_LINEARIZATION));
        for (int ink = 1; ink <= 4; ++ink) {
            CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(2);
            curve->SetInkID(ink);
            for (int b = 0; b < 256; ++b)
                curve->AddPoint(value(b));
            entry->GetCurveData()->AddTail(curve);
        }
        entry->DataToBuffer();
        EXPECT_TRUE(m_profile.GetProfileData()->SetProfileDataEntry(entry, ROUTE_4));
        return entry;
    }
    CSaveChartPage* Page(int index) const { return dynamic_cast<CSaveChartPage*>(m_pages.at(size_t(index))); }
    static QWidget* Control(const CSaveChartPage* page, unsigned id) { return page->GetDlgItem(id); }
    static bool Visible(const CSaveChartPage* page, unsigned id) { return Control(page, id)->isVisible(); }
    static QString Text(const CSaveChartPage* page, unsigned id)
    {
        return static_cast<QLabel*>(Control(page, id))->text();
    }
    static void SaveAs(CSaveChartPage* page)
    {
        QTest::mouseClick(static_cast<QPushButton*>(Control(page, CSaveChartPage::IDC_SAVE_AS)),
                          Qt::LeftButton);
        Pump();
    }
    // "Save as..." with the file dialogs answered in order; the number of dialogs shown.
    static int SaveAs(CSaveChartPage* page, const QStringList& answers, QStringList* proposed = nullptr)
    {
        FileDialogs dialogs(answers);
        SaveAs(page);
        if (proposed)
            *proposed = dialogs.proposed;
        EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join(u'|').toStdString();
        return dialogs.shown;
    }

    std::vector<std::unique_ptr<CProfileEntryCtrl>> m_ctrls;
    CWizardPageArray m_pages;
    QString m_out;
};

TEST_F(SaveChartPageTest, TheControllersMakeThePagesOfTheirCharts)
{
    EXPECT_EQ(CSaveChartPageICC::ChartOfWizardKind(WizardKind::IccCmyk), 9);
    EXPECT_EQ(CSaveChartPageICC::ChartOfWizardKind(WizardKind::IccRgb), 8);
    EXPECT_EQ(CSaveChartPageICC::ChartOfWizardKind(WizardKind::IccMonitor), 13);
    EXPECT_EQ(CSaveChartPageICC::ChartOfWizardKind(WizardKind::Creation), 0);
    CWizardSheet sheet(SHEET_MODE_MAIN, 2);
    m_ctrls[0]->AddIccPages(&sheet, m_pages, WizardKind::IccCmyk);
    m_ctrls[1]->AddIccPages(&sheet, m_pages, WizardKind::IccCmyk);
    ASSERT_EQ(m_pages.size(), 2u);
    ASSERT_NE(dynamic_cast<CSaveChartPageLinearization*>(m_pages[0]), nullptr);
    ASSERT_NE(dynamic_cast<CSaveChartPageICC*>(m_pages[1]), nullptr);
    EXPECT_EQ(Page(0)->GetChartNumber(), 4);
    EXPECT_EQ(Page(1)->GetChartNumber(), 9);
    EXPECT_EQ(Page(0)->GetStepTitle(), QStringLiteral("Save chart"));
    EXPECT_EQ(m_pages[1]->GetPageTitle(), platform::LoadString(3036));
    EXPECT_EQ(CSaveChartPage::PageFilePath(QStringLiteral("/charts/Icc4A_001.tif"), 12),
              QStringLiteral("/charts/Icc4A_012.tif"));
}

TEST_F(SaveChartPageTest, LinearizationChartIsSavedAsItIs)
{
    // The page the demo ships.
    const QString source = Layout(QStringLiteral("Linear4_001.tif"));
    ASSERT_TRUE(QFileInfo(source).isFile());
    RunWizard(WizardKind::IccCmyk, [&](CWizardSheet& sheet) {
        CSaveChartPage* page = Page(0);
        EXPECT_EQ(sheet.GetActivePage(), page);
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7026));
        // The demo's instrument has a picture of the chart; one page: no count.
        EXPECT_TRUE(Visible(page, CSaveChartPage::IDC_PICTURE));
        EXPECT_FALSE(Visible(page, CSaveChartPage::IDC_NO_PICTURE));
        EXPECT_FALSE(Visible(page, CSaveChartPage::IDC_PAGE_COUNT));
        EXPECT_TRUE(wizardtest::ButtonState(sheet).next) << "the step may be skipped";
        SaveGalleryPicture(
            &sheet, QStringLiteral("CSaveChartPageLinearization"),
            QStringLiteral("ICC creation (CMYK): saving the linearization chart to print it elsewhere"));

        const QString target = m_out + QStringLiteral("linearization.tif");
        EXPECT_EQ(SaveAs(page, {target}), 1);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(ReadBytes(target), ReadBytes(source));
        EXPECT_TRUE(Shown(CSaveChartPage::IDS_SAVED, platform::MB_ICONINFORMATION));
        EXPECT_EQ(static_cast<QLineEdit*>(Control(page, CSaveChartPage::IDC_FILE_NAME))->text(), target);

        const TiffPage tiff = ReadTiff(target);
        ASSERT_TRUE(tiff.ok);
        EXPECT_EQ(tiff.photometric, PHOTOMETRIC_SEPARATED);
        EXPECT_EQ(tiff.samples, 4);
        const QImage qt = ReadWithQt(target);
        EXPECT_EQ(qt.size(), QSize(int(tiff.width), int(tiff.height)));

        // The next one proposes the name saved last.
        QStringList proposed;
        EXPECT_EQ(SaveAs(page, {QString()}, &proposed), 1);
        EXPECT_EQ(proposed, QStringList{target});
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), Page(1));
    });
}

TEST_F(SaveChartPageTest, IccChartGoesThroughTheLinearizationCurvesOfTheProfile)
{
    const QString source = DemoPage("Icc6.lay");
    // The linearization step's result: 16-bit curves that take every value to its complement.
    CProfileDataEntry* entry = LinearizationEntry([](int b) { return (255 - b) * 257; });

    RunWizard(WizardKind::IccRgb, [&](CWizardSheet& sheet) {
        CSaveChartPage* page = Page(0);
        ASSERT_NE(dynamic_cast<CSaveChartPageICC*>(page), nullptr) << "no linearization chart for RGB";
        EXPECT_EQ(page->GetChartNumber(), 8);
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7028));
        SaveGalleryPicture(
            &sheet, QStringLiteral("CSaveChartPageICC"),
            QStringLiteral("ICC creation (RGB): saving the ICC profile chart, passed through the "
                           "profile's linearization curves (a page of the chart's layout drawn by the "
                           "test: the demo holds none)"));
        const QString target = m_out + QStringLiteral("icc.tif");
        EXPECT_EQ(SaveAs(page, {target}), 1);
        ASSERT_TRUE(Shown(CSaveChartPage::IDS_SAVED, platform::MB_ICONINFORMATION));

        const TiffPage in = ReadTiff(source);
        const TiffPage out = ReadTiff(target);
        ASSERT_TRUE(in.ok && out.ok);
        ASSERT_EQ(out.pixels.size(), in.pixels.size());
        for (size_t i = 0; i < in.pixels.size(); i += 97)
            ASSERT_EQ(out.pixels[i], 255 - in.pixels[i]) << i;
        EXPECT_FALSE(ReadWithQt(target).isNull());
        // The page went through a copy in the job folder.
        QString work;
        m_ctrls[1]->GetWorkFolderPath(work);
        EXPECT_EQ(ReadBytes(work), ReadBytes(source));

        // Without linearization curves the chart is copied as it is.
        delete m_profile.GetProfileData()->RemoveProfileDataEntry(entry);
        const QString plain = m_out + QStringLiteral("plain.tif");
        EXPECT_EQ(SaveAs(page, {plain}), 1);
        EXPECT_EQ(ReadBytes(plain), ReadBytes(source));
    });
}

TEST_F(SaveChartPageTest, SeveralPagesOneDialogEachUpToTheFirstMissingPage)
{
    // Pages 3, the third page file missing.
    SetChartPages(4, 3);
    ASSERT_TRUE(WritePage(Layout("Linear4_001.tif"), 10));
    ASSERT_TRUE(WritePage(Layout("Linear4_002.tif"), 20));
    RunWizard(WizardKind::IccCmyk, [&](CWizardSheet&) {
        CSaveChartPage* page = Page(0);
        EXPECT_EQ(page->GetPageCount(), 2);
        EXPECT_TRUE(Visible(page, CSaveChartPage::IDC_PAGE_COUNT));
        EXPECT_EQ(Text(page, CSaveChartPage::IDC_PAGE_COUNT), QStringLiteral("Save an image 2 times."));
        EXPECT_EQ(SaveAs(page, {m_out + QStringLiteral("a.tif"), m_out + QStringLiteral("b.tif")}), 2);
        ASSERT_EQ(m_boxes->boxes.size(), 2u);
        EXPECT_EQ(m_boxes->boxes[0].text,
                  platform::Format(platform::LoadString(CSaveChartPage::IDS_SAVE_PAGES), {2, 2}));
        EXPECT_EQ(m_boxes->boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
        EXPECT_EQ(m_boxes->boxes[1].text, platform::LoadString(CSaveChartPage::IDS_SAVED));
        EXPECT_EQ(ReadBytes(m_out + QStringLiteral("a.tif")), ReadBytes(Layout("Linear4_001.tif")));
        EXPECT_EQ(ReadBytes(m_out + QStringLiteral("b.tif")), ReadBytes(Layout("Linear4_002.tif")));
        EXPECT_EQ(page->GetFileName(), m_out + QStringLiteral("b.tif"));
    });
}

TEST_F(SaveChartPageTest, CancelInTheSecondDialogKeepsTheFirstFile)
{
    SetChartPages(4, 3);
    for (int p = 1; p <= 3; ++p)
        ASSERT_TRUE(
            WritePage(Layout(QString::asprintf("Linear4_%03d.tif", p).toLatin1().constData()), uint8_t(p)));
    RunWizard(WizardKind::IccCmyk, [&](CWizardSheet& sheet) {
        CSaveChartPage* page = Page(0);
        EXPECT_EQ(Text(page, CSaveChartPage::IDC_PAGE_COUNT), QStringLiteral("Save an image 3 times."));
        FileDialogs dialogs({m_out + QStringLiteral("1.tif"), QString()});
        EXPECT_FALSE(page->SaveChartFiles());
        EXPECT_EQ(dialogs.shown, 2);
        EXPECT_TRUE(QFileInfo::exists(m_out + QStringLiteral("1.tif")));
        EXPECT_FALSE(Shown(CSaveChartPage::IDS_SAVED, platform::MB_ICONINFORMATION));
        EXPECT_TRUE(page->GetFileName().isEmpty());
        EXPECT_TRUE(sheet.isVisible());
    });
}

TEST_F(SaveChartPageTest, FailuresAreReportedAndWriteNothing)
{
    // Without the demo's own chart pages.
    for (const char* name : {"Linear4_001.tif", "Icc4A_001.tif", "Icc4B_001.tif"})
        QFile::remove(m_install.Path(QStringLiteral("Layout/SpectroTable/") + QLatin1String(name)));
    RunWizard(WizardKind::IccCmyk, [&](CWizardSheet& sheet) {
        // No page file of the chart: nothing to count, nothing to save.
        CSaveChartPage* page = Page(0);
        EXPECT_EQ(page->GetPageCount(), 0);
        EXPECT_FALSE(wizardtest::ButtonState(sheet).next);
        EXPECT_EQ(SaveAs(page, {}), 0);
        EXPECT_TRUE(Shown(CSaveChartPage::IDS_NO_LAYOUT, platform::MB_ICONERROR));
        EXPECT_TRUE(sheet.isVisible());
    });
    // A page file that is no TIFF image cannot be transformed: 4110, and no file where the
    // operator wanted one.
    for (CWizardPage* page : m_pages)
        delete page;
    m_pages.clear();
    m_boxes->boxes.clear();
    m_install.WriteFile(QStringLiteral("Layout/SpectroTable/Icc6_001.tif"), "not an image");
    LinearizationEntry([](int b) { return b * 257; });
    RunWizard(WizardKind::IccRgb, [&](CWizardSheet&) {
        const QString target = m_out + QStringLiteral("icc.tif");
        EXPECT_EQ(SaveAs(Page(0), {target}), 1);
        EXPECT_TRUE(Shown(CSaveChartPage::IDS_TRANSFORM_INIT, platform::MB_ICONERROR));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_FALSE(Shown(CSaveChartPage::IDS_SAVED, platform::MB_ICONINFORMATION));

        // A page of three bytes a pixel cannot go through the four channel curves: 4111.
        imaging::CRasterImage rgb;
        ASSERT_TRUE(rgb.Create(24, 16, 24));
        ASSERT_TRUE(rgb.Save(Layout("Icc6_001.tif"), imaging::IMAGE_TIFF));
        EXPECT_EQ(SaveAs(Page(0), {target}), 1);
        EXPECT_TRUE(Shown(CSaveChartPage::IDS_TRANSFORM, platform::MB_ICONERROR));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_FALSE(Shown(CSaveChartPage::IDS_SAVED, platform::MB_ICONINFORMATION));
    });
}

TEST_F(SaveChartPageTest, WithoutAnInstrumentTheDeviceSetUpRunsFirst)
{
    const QString source = DemoPage("Linear4.lay");
    QString device;
    CAppParamSingleton::GetInstance()->GetPath(CAppParamSingleton::PATH_FILE_DEVICE, device);
    ASSERT_TRUE(QFile::remove(device));
    RunWizard(WizardKind::IccCmyk, [&](CWizardSheet& sheet) {
        CSaveChartPage* page = Page(0);
        // The device set-up program cannot be run: the sheet comes back, nothing is saved.
        {
            FileDialogs none({});
            SaveAs(page);
            ASSERT_TRUE(WaitUntil([&] { return sheet.isVisible(); }));
            EXPECT_EQ(none.shown, 0);
        }
        EXPECT_FALSE(Shown(CSaveChartPage::IDS_SAVED, platform::MB_ICONINFORMATION));
        m_boxes->boxes.clear();

        // It writes the device file it is given; when it ends, the chart is saved.
        WriteProgram(CAppParamSingleton::PATH_FILE_PS_EXE_DEVICE, "echo DeviceGretagSpectroScan > \"$2\"\n");
        const QString target = m_out + QStringLiteral("after-setup.tif");
        FileDialogs dialogs({target});
        SaveAs(page);
        ASSERT_TRUE(WaitUntil([&] { return sheet.isVisible(); }));
        EXPECT_EQ(dialogs.shown, 1);
        EXPECT_EQ(ReadBytes(target), ReadBytes(source));
        EXPECT_TRUE(QFileInfo::exists(device));
        EXPECT_TRUE(Shown(CSaveChartPage::IDS_SAVED, platform::MB_ICONINFORMATION));
    });
}

} // namespace
} // namespace charttest
