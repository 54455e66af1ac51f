/*
 * Gathers the registration calls of the wizard libraries in one place: first the entry
 * controllers, then the pages of each library, and last the launcher's page binders.
 */
#include "shell/app/WizardRegistrations.h"

#include "calibration/ui/RegisterCalibrationPages.h"
#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "conditions/specialcolor/controllers/SpecialColorInfoCtrl.h"
#include "conditions/ui/RegisterConditionPages.h"
#include "conditions/ui/mediainfo/MediaInfoBasePage.h"
#include "icc/ui/RegisterIccPages.h"
#include "printing/ui/RegisterPrinterSelectPages.h"
#include "printing/ui/charts/RegisterChartPages.h"
#include "printing/ui/charts/RegisterSaveChartPages.h"
#include "printing/ui/selection/RegisterSelectionPages.h"
#include "profile/ui/RegisterProfilePages.h"
#include "profile/ui/curves/RegisterCurvePages.h"
#include "shell/launcher/LaunchPageBinder.h"

// A library with new wizard pages needs its call here, because its factories learn of the pages
// through these explicit calls. Nothing is returned, so a caller cannot test the outcome.
void RegisterWizardParts()
{
    RegisterMediaPropertyCtrl();
    RegisterSpecialColorInfoCtrls();
    RegisterConditionPages();
    RegisterMediaInfoPages();
    RegisterPrinterSelectPages();
    RegisterSelectionPages();
    RegisterCurvePages();
    RegisterChartPages();
    RegisterSaveChartPages();
    RegisterCalibrationPages();
    RegisterIccPages();
    RegisterProfilePages();
    RegisterLaunchPageBinders();
}
