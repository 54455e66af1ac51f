/*
 * Maps each wizard kind to its fixed traits in one switch, so that callers read a record instead
 * of testing kinds themselves.
 */
#include "wizard/WizardKind.h"

WizardKindInfo GetWizardKindInfo(int wizardKind)
{
    switch (wizardKind) {
    case WizardKind::Creation:
        return {true, 4023, 1073, 1031};
    case WizardKind::Edit:
        return {false, 4024, 0, 0};
    case WizardKind::Copy:
        return {false, 4025, 1074, 1096};
    case WizardKind::IccEdit:
        return {false, 4024, 0, 0};
    case WizardKind::IccCmyk:
    case WizardKind::IccRgb:
    case WizardKind::IccMonitor:
        return {false, 4023, 0, 0};
    case WizardKind::ReplacementInfo:
        return {false, 0, 0, 0};
    // Both stages share one title, and cancelling asks nothing.
    case WizardKind::CalibrationBasis:
        return {false, 0, 7109, 7109};
    case WizardKind::Calibration:
        return {false, 7112, 7110, 7111};
    case WizardKind::Equalization:
        return {false, 7116, 7114, 7115};
    // The member defaults, false and zeros, serve as the row for unknown kinds.
    default:
        return {};
    }
}
