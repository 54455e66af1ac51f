#pragma once
// The chart print job as the wizard framework's chart printer: what a wizard page calls to
// print its chart pages or a test image. The program installs it at start-up.

#include "wizard/WizardServices.h"

class CChartPrintService : public CWizardChartPrinter
{
public:
    // A profile that is not a profile wrapper prints nothing (false).
    bool PrintChartFiles(const QString& imagePath, CWizardProfile* profile,
                         tintcore::CProfileDataEntry* workingEntry, const QStringList& chartFiles,
                         int chartKind, unsigned printFlags) override;
    bool PrintTestImage(const QString& imagePath, CWizardProfile* profile,
                        tintcore::CProfileDataEntry* workingEntry) override;
};

// Makes the chart print job the wizards' chart printer (UI thread, at start-up).
void InstallChartPrinter();
