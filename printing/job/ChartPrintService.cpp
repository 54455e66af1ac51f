/*
 * Passes a wizard's print calls on to a chart print job made for that one call, so no job state
 * carries over to the next print.
 */
#include "printing/job/ChartPrintService.h"

#include "printing/job/ChartPrintJob.h"
#include "profile/wrapper/ProfileCtrl.h"

bool CChartPrintService::PrintChartFiles(const QString& imagePath, CWizardProfile* profile,
                                         tintcore::CProfileDataEntry* workingEntry,
                                         const QStringList& chartFiles, int chartKind, unsigned printFlags)
{
    auto* wrapper = dynamic_cast<CProfileCtrl*>(profile);
    // A null or foreign profile makes the cast null, and && then stops before a job is built.
    return wrapper && CChartPrintJob().PrintChartFiles(imagePath, wrapper, workingEntry, chartFiles,
                                                       chartKind, printFlags);
}

bool CChartPrintService::PrintTestImage(const QString& imagePath, CWizardProfile* profile,
                                        tintcore::CProfileDataEntry* workingEntry)
{
    auto* wrapper = dynamic_cast<CProfileCtrl*>(profile);
    return wrapper && CChartPrintJob().PrintTestImage(imagePath, wrapper, workingEntry);
}

void InstallChartPrinter()
{
    // Static because the registered pointer must outlive this call; calling again registers the
    // same object.
    static CChartPrintService printer;
    CWizardServices::SetChartPrinter(&printer);
}
