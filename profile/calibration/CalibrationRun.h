#pragma once
// What the calibration container and history controllers share about a calibration container
// (type 20) and the run it records: its six children in their fixed order, the defaults a new
// container gets, the start of a run (the measurements it compares, its kind, time and
// comment), and the profile a chart or test print of a calibration step prints from.
//
// A container's children are parsed objects that the controllers and pages keep pointers to:
// nothing here parses a container that is parsed already (that would free its children).

#include <QString>

namespace tintcore {
class CContainerEntry;
class CProfileData;
class CProfileDataEntry;
} // namespace tintcore

class CProfileEntryCtrl;

namespace calibrationrun {

// The children of a container, in their order: basis target, information, ink limit,
// linearization, gray balance, current target.
constexpr int kChildTypes[] = {21, 22, 23, 24, 25, 26};
constexpr int kChildCount = 6;
// Container kinds.
constexpr int kKindCalibration = 1;
constexpr int kKindEqualization = 2;

// The route mask of every calibration controller: the calibration route only.
int RouteMaskOf(int mask);

// The container parsed unless it is already; false when its buffer does not parse.
bool Unpacked(tintcore::CProfileDataEntry& entry);

// Gives a container its six default children (each made and initialised by its controller
// over the wrapper of owner, and marked complete), marks it complete without label and with
// option 0, and packs it. False for an entry that is no container.
bool InitContainer(const CProfileEntryCtrl& owner, tintcore::CProfileDataEntry* entry);

// The start of a run in the container: the basis copied into child 21 and the current
// measurement into child 26 (each parsed; a null one leaves its child), the kind of the wizard
// (10 calibration, 11 equalization), the time now and an empty comment.
void StartRun(tintcore::CContainerEntry& container, const tintcore::CProfileDataEntry* basis,
              const tintcore::CProfileDataEntry* current, int wizardKind);

// The kind text of a container kind: "Calibration", "Equalization", else empty.
QString KindText(int kind);

// The profile a print of a calibration step prints from, written at the path: the source
// profile (null: the owner's) as a chart page's intermediate profile, with a calibration
// history in its calibration route that holds the source's basis and the working calibration
// (a container, or a whole history in head mode) as the latest run. For a container and an
// entry type of one of its adjustments (23, 24, 25), the adjustments after it keep their
// defaults, so that the chart measures that step alone; 0 takes the container as it is.
bool WritePrintProfile(CProfileEntryCtrl& owner, bool chart, const QString& path,
                       const tintcore::CProfileDataEntry* working, int entryType,
                       const tintcore::CProfileData* source);

} // namespace calibrationrun
