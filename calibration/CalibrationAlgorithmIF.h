#pragma once
// The one entry point that turns measured charts into curves and colour-difference figures.
// Each operation is independent: build the object, call one operation, drop it.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace tintcore {
class CCurveData;
}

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

class CCalibrationAlgorithmIF
{
public:
    CCalibrationAlgorithmIF() = default;
    virtual ~CCalibrationAlgorithmIF() = default;

    uint32_t ExecuteLinearization(const tagMeasureSource* a, const tagMeasureSource* b,
                                  tintcore::CCurveData* curves, const int* flags);
    uint32_t ExecuteGrayBalance(const tagMeasureSource* a, const tagMeasureSource* b,
                                tintcore::CCurveData* curves, const int* flags);
    uint32_t ExecuteCalibrationLinearization(const tagMeasureSource* a, const tagMeasureSource* b,
                                             const tagMeasureSource* c, const tagMeasureSource* d,
                                             tintcore::CCurveData* curves, const int* flags);
    uint32_t ExecuteCalibrationInkLimit(const tagMeasureSource* a, const tagMeasureSource* b,
                                        const tagMeasureSource* c, const tagMeasureSource* d,
                                        tintcore::CCurveData* curves, const int* flags);
    uint32_t ExecuteCalibrationGrayBalance(const tagMeasureSource* a, const tagMeasureSource* b,
                                           const tagMeasureSource* c, const tagMeasureSource* d,
                                           tintcore::CCurveData* curves, const int* flags);
    // The common body. flags holds one entry per curve (may be null: all 0). On any result
    // other than 1 or a warning the curve data is left as it was. The work record of the last
    // call stays readable through GetLastWorkRecord for inspection.
    uint32_t Execute(const tagMeasureSource* a, const tagMeasureSource* b, const tagMeasureSource* c,
                     const tagMeasureSource* d, tintcore::CCurveData* curves, const int* flags,
                     int mode, int bitDepth);
    const tagLocalDataRoom& GetLastWorkRecord() const { return m_room; }

    // Means over the inclusive 0-based patch range first .. last; -1 on failure.
    static double CalcAverageDeltaE(int first, int last, const tagMeasureSource* a, const tagMeasureSource* b);
    static double CalcAverageDeltaE94(int first, int last, const tagMeasureSource* a, const tagMeasureSource* b);
    static double CalcAverageDeltaE2000(int first, int last, const tagMeasureSource* a, const tagMeasureSource* b);
    static double CalcBlockDeltaE(int block, const tagMeasureSource* a, const tagMeasureSource* b);
    static double CalcBlockRangeDeltaE(int block, int first, int last, const tagMeasureSource* a, const tagMeasureSource* b);
    static double CalcBlockRangeDeltaE94(int block, int first, int last, const tagMeasureSource* a, const tagMeasureSource* b);
    // Fan area in the a*b* plane over patches first .. end - 1; -1 on failure.
    static double CalcGamutArea(int first, int end, const tagMeasureSource* a);
    // Writes the source's patches whose sample numbers lie in [first, last); false when the
    // source fails to load or holds fewer patches than the range needs.
    static bool ExtractMeasurePatches(int first, int last, tagMeasureSource* dest, const tagMeasureSource* src);

    // String-table id of the message the calling pages show for a result code, 0 for none.
    static int GetMessageID(uint32_t code);

private:
    tagLocalDataRoom m_room;
};
