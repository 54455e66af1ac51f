#pragma once
// The records and result codes that the calibration facade and its engine share.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Where one measurement set comes from: a file (isMemory 0) or the text of a measurement file
// held in memory. As an extraction destination with isMemory set, data receives the bytes
// written.
struct tagMeasureSource
{
    int isMemory = 0;
    QString path;
    int pathLength = 0;
    QByteArray data; // null stands for a missing block
};

// One loaded pair of sets: L*a*b* rows and device rows (ink percentages per channel).
struct tagPatchTable
{
    uint32_t rowCount = 0; // kept device rows + 1
    int labCode = 3;
    int channelCount = 0;
    std::vector<int> indexList; // row numbers in groups, each ended by -1
    std::vector<std::vector<double>> labRows;
    std::vector<std::vector<double>> deviceRows;
};

// The work record that travels through one computation.
struct tagLocalDataRoom
{
    char starterKey[20] = {};
    int sizeMarker = 0;
    tagPatchTable current;
    tagPatchTable target;
    int mode = 0;
    std::vector<int> flags;
    int bitDepth = 0;
    uint32_t pointCount = 0;
    uint32_t curveCount = 0;
    std::vector<uint32_t> output; // curveCount rows of pointCount levels (0 .. 4294967295)
};

namespace calibration {

inline constexpr char STARTER_KEY[] = "TWRstrLocalDataRoom";
inline constexpr int SIZE_MARKER = 96;
inline constexpr uint32_t FULL_SCALE = 4294967295u;

// Result codes shared by every step of a computation.
enum : uint32_t {
    RESULT_OK = 1,
    RESULT_WARNING_FIRST = 0x80000001u,
    WARN_TARGET_FAR = 0x80010100u,
};

inline bool IsWarning(uint32_t code) { return code >= RESULT_WARNING_FIRST; }

} // namespace calibration
