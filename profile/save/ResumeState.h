#pragma once
// Where a resumed creation picks up. An interrupted creation leaves its state in one of two
// places: the side file beside the interruption file (the selected condition with the step),
// or the resume area of the profile's information entry. The side file wins; its step counts
// the pages of a page list that always held the media-property, variable-curve and light-ink
// steps, so it is mapped onto the pages this profile has.
//
// Both places are outside input: the side file's reader checks every size and count, and the
// resume area has a fixed size; a step that is negative means none.

#include <QString>

class CProfileCtrl;

namespace tintcore {
class CProfileData;
}

// The number of missing entries among media property (16), variable curve (4) and light-ink
// separation (5).
int CountMissingResumeEntries(const tintcore::CProfileData& profile);
// The step of the side file (f) on a profile that misses `missing` (g) of those entries.
int MapResumeStep(int storedStep, int missing);

struct ResumeBlock
{
    int step = -1;
    // V3: the completion flag of the ICC entry; the head number only in sibling-tool mode.
    int icmComplete = 0;
    int headNumber = -1;
    bool hasHeadNumber = false;
    // V2: the print settings.
    int overprint = -1, direction = -1, pass = -1, highSpeed = -1, halftone = -1;
};

// The resume area as 32-bit little-endian values (the layout the interruption writes);
// size is the area's size in bytes, the values past it read as 0.
ResumeBlock ReadResumeBlock(const unsigned char* area, int size, bool isV3, bool appMode10);

// Where the state came from.
enum class ResumeSource
{
    None,
    SideFile,
    InfoEntry
};

// Restores the state of the interruption file just loaded into the wrapper: the resume step,
// the print settings and, for V3, the ICC entry's completion and (sibling-tool mode) the head
// number; the information entry's resume area is cleared after it is read. A side file that
// exists but cannot be read gives way to the information entry. The wrapper's path is emptied
// either way, so that the resumed profile is saved under a new name.
ResumeSource RestoreResumeState(CProfileCtrl& profile, const QString& interruptionPath, bool appMode10);
