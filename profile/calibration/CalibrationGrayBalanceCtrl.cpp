/*
 * Builds a calibration's default gray-balance curves as 16-bit records through the shared
 * CCurveRecords helpers. InitEntry passes curve making in as a callback, and the two makers differ
 * in their source: the inks of the condition, or a fixed set.
 */
#include "profile/calibration/CalibrationGrayBalanceCtrl.h"

#include "profile/calibration/CalibrationRun.h"
#include "profile/curves/CurveRecords.h"
#include "tintcore/CurveEntries.h"

using namespace tintcore;

CCalibrationGrayBalanceCtrl::CCalibrationGrayBalanceCtrl()
{
    m_nClassNumber = kClassNumber;
    // InitEntry and MakeCurvesFromCondition both read this field, so it must be set before either
    // runs.
    m_nCurveDataType = CURVE_16BIT;
    m_nRouteMask = calibrationrun::RouteMaskOf(m_nRouteMask);
}

CCalibrationGrayBalanceCtrl::~CCalibrationGrayBalanceCtrl() = default;

bool CCalibrationGrayBalanceCtrl::InitEntry(CProfileDataEntry* entry)
{
    return CCurveRecords::InitCurveEntry(
        dynamic_cast<CCalibrationGrayBalanceEntry*>(entry), m_nCurveDataType,
        [this](CCurveData* data) { MakeDefaultCurves(data); }, 1);
}

void CCalibrationGrayBalanceCtrl::MakeCurvesFromCondition(CCurveData* data)
{
    CCurveRecords::AppendCmykCurves(GetCondition(),
                                    CCurveRecords::PrepareFilter(IsEx001Target(), m_filterEx001, 1, 1), *data,
                                    m_nCurveDataType, true);
    // Counts what the call above appended, so it has to come last; three matching inks end in the
    // exception.
    CCurveRecords::RequireCmykCurves(*data);
}

void CCalibrationGrayBalanceCtrl::MakeFallbackCurves(CCurveData* data)
{
    // 16-bit points need 16-bit records.
    if (data)
        CCurveRecords::AppendFallbackCurves(*data, CURVE_16BIT);
}
