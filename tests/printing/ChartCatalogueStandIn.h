#pragma once
// Stands in for the wizard framework's chart catalogue until the program installs its adapter
// at start-up: the installation's chart definitions, as the framework asks for them.

#include "printing/charts/ChartFileDataSingleton.h"
#include "wizard/WizardServices.h"

namespace velmora::test {

class ChartCatalogueStandIn : public CWizardChartCatalogue
{
public:
    ChartCatalogueStandIn() { CWizardServices::SetChartCatalogue(this); }
    ~ChartCatalogueStandIn() override { CWizardServices::SetChartCatalogue(nullptr); }
    ChartCatalogueStandIn(const ChartCatalogueStandIn&) = delete;
    ChartCatalogueStandIn& operator=(const ChartCatalogueStandIn&) = delete;

    QString GetChartFileInfo(int chartNumber, int kind, int index) const override
    {
        const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
        return charts ? charts->GetChartFileInfo(chartNumber, kind, index) : QString();
    }
    QString GetMeasureDeviceName() const override
    {
        const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
        return charts ? charts->GetMeasureDeviceName() : QString();
    }
};

} // namespace velmora::test
