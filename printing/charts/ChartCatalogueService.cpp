/*
 * Forwards the wizard's chart questions to the chart store, which is fetched anew for each
 * question. The service keeps no state or pointer of its own, so it may be installed before the
 * store exists and goes on working after the store is deleted and created again.
 */
#include "printing/charts/ChartCatalogueService.h"

#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/charts/ChartPictures.h"

QString CChartCatalogueService::GetChartFileInfo(int chartNumber, int kind, int index) const
{
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    return charts ? charts->GetChartFileInfo(chartNumber, kind, index) : QString();
}

bool CChartCatalogueService::GetChartDefinition(int chartNumber, int index, int& pages, int& flag) const
{
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    const CChartFileData* definition = charts ? charts->GetChartFileData(chartNumber, index) : nullptr;
    // On false, pages and flag keep the caller's values.
    if (!definition)
        return false;
    pages = definition->m_nPages;
    flag = definition->m_nFlag;
    return true;
}

QString CChartCatalogueService::GetMeasureDeviceName() const
{
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    return charts ? charts->GetMeasureDeviceName() : QString();
}

QImage CChartCatalogueService::GetChartPicture(int chartNumber, int index, QSize size) const
{
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    return charts ? chartpictures::ChartPicture(*charts, chartNumber, index, size) : QImage();
}

void InstallChartCatalogue()
{
    // Static because only its address is handed over, and it must stay valid after this function
    // returns.
    static CChartCatalogueService service;
    CWizardServices::SetChartCatalogue(&service);
}
