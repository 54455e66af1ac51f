/*
 * Adapts the linearization controller to calibration. The constructor picks 16-bit curve data and
 * the calibration route; content then comes either from a multi-ink-limit entry, which ConvertFrom
 * copies without its tertiary limits, or from the condition's inks through
 * MakeCurvesFromCondition.
 */
#include "profile/calibration/CalibrationLinearizationCtrl.h"

#include "profile/calibration/CalibrationRun.h"
#include "profile/curves/CurveRecords.h"
#include "profile/curves/MultiInkLimitCtrl.h"
#include "tintcore/CurveEntries.h"

using namespace tintcore;

CCalibrationLinearizationCtrl::CCalibrationLinearizationCtrl()
{
    m_nClassNumber = kClassNumber;
    m_nCurveDataType = CURVE_16BIT;
    m_nRouteMask = calibrationrun::RouteMaskOf(m_nRouteMask);
}

CCalibrationLinearizationCtrl::~CCalibrationLinearizationCtrl() = default;

bool CCalibrationLinearizationCtrl::CanConvertFrom(int usedType, bool)
{
    return usedType == ENTRY_MULTIINKLIMIT;
}

CProfileDataEntry* CCalibrationLinearizationCtrl::ConvertFrom(bool, bool, const CProfileDataEntry*,
                                                              const CProfileDataEntry* source)
{
    // Only the source counts here; the container and both flags are ignored.
    return CMultiInkLimitCtrl::CopyWithoutTertiaryLimits(source);
}

void CCalibrationLinearizationCtrl::MakeCurvesFromCondition(CCurveData* data)
{
    // The curves take m_nCurveDataType, so the constructor's 16-bit choice takes effect here.
    CCurveRecords::AppendCmykCurves(GetCondition(),
                                    CCurveRecords::PrepareFilter(IsEx001Target(), m_filterEx001, 1, 1), *data,
                                    m_nCurveDataType, true);
}
