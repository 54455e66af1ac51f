#include "printing/charts/ChartCatalogueService.h"

#include "printing/charts/ChartFileDataSingleton.h"

QString CChartCatalogueService::GetChartFileInfo(int chartNumber, int kind, int index) const
{
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    return charts ? charts->GetChartFileInfo(chartNumber, kind, index) : QString();
}

QString CChartCatalogueService::GetMeasureDeviceName() const
{
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    return charts ? charts->GetMeasureDeviceName() : QString();
}

void InstallChartCatalogue()
{
    static CChartCatalogueService service;
    CWizardServices::SetChartCatalogue(&service);
}
