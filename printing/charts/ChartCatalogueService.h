#pragma once
// The chart definitions as the wizard framework asks for them (CWizardChartCatalogue): every
// question goes to the process-wide store of the chart definition INI, so pages find their
// layout files and chart pictures in the running program.

#include "wizard/WizardServices.h"

class CChartCatalogueService : public CWizardChartCatalogue
{
public:
    // Empty while the store cannot be had.
    QString GetChartFileInfo(int chartNumber, int kind, int index) const override;
    bool GetChartDefinition(int chartNumber, int index, int& pages, int& flag) const override;
    QString GetMeasureDeviceName() const override;
    QImage GetChartPicture(int chartNumber, int index, QSize size) const override;
};

// Installs the one service for the whole program (CWizardServices::SetChartCatalogue); called
// once at start-up.
void InstallChartCatalogue();
