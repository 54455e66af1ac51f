/*
 * Sets up the multi-ink-limit controller for calibration: the constructor replaces the class
 * number and narrows the inherited route mask, and the entry name comes from a string resource.
 */
#include "profile/calibration/CalibrationInklimitCtrl.h"

#include "platform/StringTable.h"
#include "profile/calibration/CalibrationRun.h"

namespace {
constexpr unsigned IDS_ENTRY_NAME = 1909;
} // namespace

CCalibrationInklimitCtrl::CCalibrationInklimitCtrl()
{
    m_nClassNumber = kClassNumber;
    m_nRouteMask = calibrationrun::RouteMaskOf(m_nRouteMask);
}

CCalibrationInklimitCtrl::~CCalibrationInklimitCtrl() = default;

void CCalibrationInklimitCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_ENTRY_NAME);
}
