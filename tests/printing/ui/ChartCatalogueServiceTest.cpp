// The chart catalogue service the wizard pages ask for their charts: installed as the program
// installs it, a measurement finds its chart's layout file and a page its chart picture; without
// it both fail (4010, 5008).

#include "ChartPagesFixture.h"

#include "foundation/settings/AppParamSingleton.h"
#include "printing/charts/ChartCatalogueService.h"

#include <QLabel>

namespace charttest {
namespace {

// A chart page of the framework, with its chart picture and the text shown without one.
class ChartStepPage : public wizardtest::TestPage
{
public:
    ChartStepPage(CWizardPageOwner* owner, int chart) : TestPage(nullptr, "chart", 141, 1, owner)
    {
        m_nChartKind = chart;
        for (unsigned id : {1201u, 1203u}) {
            auto* label = new QLabel(this);
            label->setObjectName(QString::number(id));
        }
    }
    bool IsToolRunning() const { return m_bToolRunning; }
    QLabel* Label(unsigned id) const { return findChild<QLabel*>(QString::number(id)); }
};

class ChartCatalogueServiceTest : public ChartPagesTest
{
protected:
    void SetUp() override
    {
        ChartPagesTest::SetUp();
        m_owner.profile = &m_fake;
        CWizardServices::SetChartCatalogue(nullptr);
    }
    void TearDown() override
    {
        CWizardServices::SetChartCatalogue(nullptr);
        ChartPagesTest::TearDown();
    }

    wizardtest::FakeProfile m_fake;
    wizardtest::FakeOwner m_owner;
};

TEST_F(ChartCatalogueServiceTest, AnswersFromTheChartDefinitions)
{
    InstallChartCatalogue();
    const CWizardChartCatalogue* catalogue = CWizardServices::GetChartCatalogue();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->GetChartFileInfo(4, 0, 0), Layout("Linear4.lay"));
    EXPECT_EQ(catalogue->GetChartFileInfo(5, 1, 2), QStringLiteral("Gray C"));
    EXPECT_EQ(catalogue->GetChartFileInfo(40, 0, 0), QString()) << "no such chart";
    // The definitions' page counts and flags, for the chart prints.
    int pages = 0, flag = 0;
    ASSERT_TRUE(catalogue->GetChartDefinition(16, 0, pages, flag));
    EXPECT_EQ(std::pair(pages, flag), std::pair(3, 1));
    ASSERT_TRUE(catalogue->GetChartDefinition(4, 0, pages, flag));
    EXPECT_EQ(std::pair(pages, flag), std::pair(1, 0));
    EXPECT_FALSE(catalogue->GetChartDefinition(40, 0, pages, flag));
    EXPECT_FALSE(catalogue->GetChartDefinition(4, 1, pages, flag)) << "the set has one definition";
    EXPECT_EQ(catalogue->GetMeasureDeviceName(), QStringLiteral("DeviceGretagSpectroScan"));
}

TEST_F(ChartCatalogueServiceTest, AMeasurementFindsItsChartAndAPageItsPicture)
{
    ChartStepPage page(&m_owner, 4);
    page.show();
    // Without the service.
    EXPECT_FALSE(page.RunMeasureTool());
    EXPECT_TRUE(m_boxes->Shown(4010));
    page.ShowChartImage(1201, 1203);
    EXPECT_FALSE(page.Label(1201)->isVisible());
    EXPECT_EQ(page.Label(1203)->text(), platform::LoadString(5008));
    m_boxes->boxes.clear();

    // With it, as the program starts: the measuring program runs and writes its result.
    InstallChartCatalogue();
    WriteProgram(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE, ": > \"$8\"\n");
    QString result;
    CAppParamSingleton::GetInstance()->GetPathIn(CAppParamSingleton::PATH_FILE_MEASURE_RST, m_fake.workFolder,
                                                 result);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(result).path()));
    ASSERT_TRUE(page.RunMeasureTool());
    ASSERT_TRUE(WaitUntil([&] { return !page.IsToolRunning(); }));
    EXPECT_TRUE(QFileInfo::exists(result));
    EXPECT_TRUE(m_boxes->boxes.empty());
    page.ShowChartImage(1201, 1203);
    EXPECT_TRUE(page.Label(1201)->isVisible());
    EXPECT_FALSE(page.Label(1201)->pixmap().isNull());
    EXPECT_FALSE(page.Label(1203)->isVisible());
}

} // namespace
} // namespace charttest
