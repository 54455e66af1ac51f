/*
 * Loads a saved profile and turns its calibration history into plain values that a test can
 * compare. The reader finds the history entry on its route, notes whether a basis is present and
 * complete, and then reduces the calibration containers to runs in stored order. A run can finally
 * be put into one short text for comparison.
 */
#pragma once
// The calibration runs a saved profile's history holds, read back from the file.

#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <QString>
#include <optional>
#include <vector>

namespace testsupport {

struct CalibrationRun
{
    QString comment;
    int kind = 0;
    bool adjusted = false; // its linearization moved off the identity
    long option = 0;
};

struct CalibrationHistoryRead
{
    bool loaded = false;
    std::optional<bool> basisComplete; // no value: the history has no basis
    std::vector<CalibrationRun> runs;
};

inline CalibrationHistoryRead ReadCalibrationHistory(const QString& path)
{
    using namespace tintcore;
    CalibrationHistoryRead read;
    CProfileCtrl loaded;
    read.loaded = loaded.LoadProfileFile(path);
    auto* history = loaded.GetProfileData()
                        ? dynamic_cast<CCalibrationHistoryEntry*>(
                              loaded.GetProfileData()->GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY))
                        : nullptr;
    // Without a usable history the runs stay empty and the basis has no value; loaded still tells
    // whether the file itself could be read.
    if (!history || !history->PrepareHistory())
        return read;
    if (const CProfileDataEntry* basis = history->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0))
        read.basisComplete = basis->IsComplete();
    for (int i = 0; i < history->GetEntryCount(); ++i) {
        auto* container = dynamic_cast<CContainerEntry*>(history->GetProfileDataEntry(i));
        // The history also holds other entries, such as the basis, so the index here is not the
        // run number.
        if (!container || container->GetUsedType() != ENTRY_CALIBRATIONCONTAINER)
            continue;
        // The container is unpacked before its curve, comment, kind and option are read.
        container->BufferToData();
        auto* linear = dynamic_cast<CProfileCurveEntry*>(
            container->GetProfileDataEntry(ENTRY_CALIBRATIONLINEARIZATION, 0));
        CalibrationRun run{container->GetContainerData().strComment, container->GetContainerData().nKind,
                           false, container->GetOptionInfo()};
        // A curve already parsed is not parsed again. With no curve, or one that cannot be parsed,
        // the run counts as not adjusted.
        if (linear && (linear->IsParsed() || linear->BufferToData()))
            for (int c = 0; c < linear->GetCurveData()->GetCount(); ++c) {
                long middle = 0;
                linear->GetCurveData()->GetAt(c)->GetPoint(128, middle);
                // The identity maps point i to i * 257, so 255 reaches 65535 and the middle point
                // 128 gives 32896. One curve with another middle value marks the run; a change
                // elsewhere that keeps this point goes unnoticed.
                run.adjusted = run.adjusted || middle != 128 * 257;
            }
        read.runs.push_back(run);
    }
    return read;
}

// A run with comment "First", kind 2 and a moved curve reads "First(2) adjusted"; unmoved it reads
// "First(2)". The option is left out.
inline QString RunText(const CalibrationRun& run)
{
    return QStringLiteral("%1(%2)%3").arg(run.comment).arg(run.kind).arg(run.adjusted ? QStringLiteral(" adjusted")
                                                                                        : QString());
}

} // namespace testsupport
