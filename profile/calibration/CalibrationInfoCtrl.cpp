/*
 * Fills the colour-difference tables of a calibration-information entry by comparing a basis with
 * a current measurement. Both public calculations go through FillTable and differ only in the
 * table they write. The installation setting decides whether the means are taken over the whole
 * current measurement or over one block of it.
 */
#include "profile/calibration/CalibrationInfoCtrl.h"

#include "calibration/CalibrationAlgorithmIF.h"
#include "calibration/MeasureSource.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/StringTable.h"
#include "profile/calibration/CalibrationRun.h"
#include "tintcore/Entries.h"

using namespace tintcore;

namespace {
constexpr unsigned IDS_ENTRY_NAME = 1908;
} // namespace

CCalibrationInfoCtrl::CCalibrationInfoCtrl()
{
    m_nClassNumber = kClassNumber;
    m_nRouteMask = calibrationrun::RouteMaskOf(m_nRouteMask);
}

CCalibrationInfoCtrl::~CCalibrationInfoCtrl() = default;

bool CCalibrationInfoCtrl::InitEntry(CProfileDataEntry* entry)
{
    auto* info = dynamic_cast<CCalibrationInfoEntry*>(entry);
    if (!info)
        return false;
    info->SetComplete(false);
    info->SetLabelString(QByteArray());
    info->SetOptionInfo(0);
    // Packs after the resets, so that the buffer agrees with the fields.
    info->DataToBuffer();
    return true;
}

void CCalibrationInfoCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_ENTRY_NAME);
}

bool CCalibrationInfoCtrl::CalcFirstColorDifferences(const CProfileDataEntry* basis,
                                                     const CProfileDataEntry* current,
                                                     CProfileDataEntry* info, int block)
{
    return FillTable(0, basis, current, info, block);
}

bool CCalibrationInfoCtrl::CalcColorDifferences(const CProfileDataEntry* basis,
                                                const CProfileDataEntry* current, CProfileDataEntry* info,
                                                int block)
{
    return FillTable(1, basis, current, info, block);
}

bool CCalibrationInfoCtrl::FillTable(int table, const CProfileDataEntry* basis,
                                     const CProfileDataEntry* current, CProfileDataEntry* info, int block)
{
    // Without an explicit entry the bound one is used; if that is of another class, the cast gives
    // null and the check below returns false.
    auto* target = dynamic_cast<CCalibrationInfoEntry*>(info ? info : m_pEntry);
    // A model not yet read from its buffer would be read over the new rows when packed.
    if (!basis || !current || !target || (!target->IsParsed() && !target->BufferToData()))
        return false;
    // Both sources are made once and serve all rows, so basis and current must stay alive and
    // unchanged until the loop ends.
    const tagMeasureSource a = EntryMeasureSource(*basis);
    const tagMeasureSource b = EntryMeasureSource(*current);
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    const bool blocks =
        settings && settings->GetFlag(CAppParamSingleton::CODE_RIP) == CAppParamSingleton::CODE_RIP_ZEP;
    // Points into the entry's own table, so the loop writes the rows in place.
    tagCalibrationInfoRow* rows = target->GetTable(table);
    // The row count must not exceed the eight ranges in kRowRanges. Row 4, for example, averages
    // patches 60 to 79, both ends included, while row 7 starts at 140, so patches 120 to 139 count
    // only in row 0.
    for (int r = 0; r < CCalibrationInfoEntry::ROW_COUNT; ++r) {
        const int first = kRowRanges[r][0];
        const int last = kRowRanges[r][1];
        rows[r].nGroup = r;
        // Basis and current are passed in the same order in all four calls; the block number
        // matters only in the block variants.
        rows[r].dDeltaE = blocks ? CCalibrationAlgorithmIF::CalcBlockRangeDeltaE(block, first, last, &a, &b)
                                 : CCalibrationAlgorithmIF::CalcAverageDeltaE(first, last, &a, &b);
        rows[r].dDeltaE94 = blocks
                                ? CCalibrationAlgorithmIF::CalcBlockRangeDeltaE94(block, first, last, &a, &b)
                                : CCalibrationAlgorithmIF::CalcAverageDeltaE94(first, last, &a, &b);
    }
    // True means that the rows were written, even where a mean is -1. The entry is not packed
    // here, so the caller must call DataToBuffer before its bytes are used.
    return true;
}
