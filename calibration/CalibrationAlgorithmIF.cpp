/*
 * Checks the curve set and the measured sources, fills a work record, has the result computed and
 * writes it back into the curves. The five Execute variants differ only in mode, bit depth and
 * number of sources, and all run through Execute. There the record is built first, the sources are
 * checked next, and the entrance works on room.output, which the curve writer then stores. The
 * curves are written in that last step alone. The delta E, gamut and extraction calls share no
 * state with this path; each uses an entrance object of its own.
 */
#include "calibration/CalibrationAlgorithmIF.h"

#include "calibration/CalibrationCurveCtrl.h"
#include "calibration/CalibrationResultMessages.h"
#include "calibration/CalibrationEntrance.h"
#include "tintcore/CurveData.h"

#include <QFileInfo>

#include <cstring>

namespace {

constexpr int IDS_TARGET_TOO_FAR = 7113;

// Types 1, 2 and 4 give 8, 16 and 32 bits. The default also takes in unknown types, which Execute
// turns away before it compares depths.
int DepthOfType(int type)
{
    switch (type) {
    case 2:
        return 16;
    case 4:
        return 32;
    default:
        return 8;
    }
}

// A null source is not readable. One in memory needs only data that is not null; one on disk needs
// the path of an existing regular file that may be read. The contents are not examined here.
bool Readable(const tagMeasureSource* s)
{
    if (!s)
        return false;
    if (s->isMemory)
        return !s->data.isNull();
    QFileInfo info(s->path);
    return !s->path.isEmpty() && info.isFile() && info.isReadable();
}

} // namespace

uint32_t CCalibrationAlgorithmIF::ExecuteLinearization(const tagMeasureSource* a, const tagMeasureSource* b,
                                                       tintcore::CCurveData* curves, const int* flags)
{
    // The depth follows the curves' own type, so the depth check in Execute cannot fail for this
    // mode. Without curves the 8 is a filler, as Execute returns first.
    return Execute(a, b, nullptr, nullptr, curves, flags, 1, curves ? DepthOfType(curves->GetUsedType()) : 8);
}

uint32_t CCalibrationAlgorithmIF::ExecuteGrayBalance(const tagMeasureSource* a, const tagMeasureSource* b,
                                                     tintcore::CCurveData* curves, const int* flags)
{
    return Execute(a, b, nullptr, nullptr, curves, flags, 3, curves ? DepthOfType(curves->GetUsedType()) : 8);
}

uint32_t
CCalibrationAlgorithmIF::ExecuteCalibrationLinearization(const tagMeasureSource* a, const tagMeasureSource* b,
                                                         const tagMeasureSource* c, const tagMeasureSource* d,
                                                         tintcore::CCurveData* curves, const int* flags)
{
    // The calibration modes ask for 16 bits outright, so only type 2 passes: type 1 ends in
    // 0x01100200 and type 4 in 0x01100300.
    return Execute(a, b, c, d, curves, flags, 5, 16);
}

uint32_t CCalibrationAlgorithmIF::ExecuteCalibrationInkLimit(const tagMeasureSource* a,
                                                             const tagMeasureSource* b,
                                                             const tagMeasureSource* c,
                                                             const tagMeasureSource* d,
                                                             tintcore::CCurveData* curves, const int* flags)
{
    return Execute(a, b, c, d, curves, flags, 6, 16);
}

uint32_t
CCalibrationAlgorithmIF::ExecuteCalibrationGrayBalance(const tagMeasureSource* a, const tagMeasureSource* b,
                                                       const tagMeasureSource* c, const tagMeasureSource* d,
                                                       tintcore::CCurveData* curves, const int* flags)
{
    return Execute(a, b, c, d, curves, flags, 7, 16);
}

uint32_t CCalibrationAlgorithmIF::Execute(const tagMeasureSource* a, const tagMeasureSource* b,
                                          const tagMeasureSource* c, const tagMeasureSource* d,
                                          tintcore::CCurveData* curves, const int* flags, int mode,
                                          int bitDepth)
{
    // Starts from a fresh record, so that a call that returns early does not show the figures of
    // the call before.
    m_room = tagLocalDataRoom();
    if (!curves)
        return 0x010F0100;
    const int type = curves->GetUsedType();
    if (type != 1 && type != 2 && type != 4)
        return 0x01100100;
    if (bitDepth != DepthOfType(type))
        return type == 4 ? 0x01100300 : 0x01100200;
    const int count = curves->GetCount();
    if (count == 0)
        return 0x010F0100;
    const tintcore::CCurveDataEntry* first = curves->GetAt(0);
    const int n = first ? first->GetPointCount() : 0;
    if (n == 0)
        return 0x010E0100;
    // A single point has no ramp to start from (N - 1 = 0).
    if (n == 1)
        return 0x010E0100;

    tagLocalDataRoom& room = m_room;
    // The output starts as an even ramp from 0. The step is a whole number, so the last point may
    // miss FULL_SCALE by less than n - 1.
    const uint32_t stepValue = calibration::FULL_SCALE / static_cast<uint32_t>(n - 1);
    room.output.resize(static_cast<size_t>(count) * n);
    for (int cv = 0; cv < count; ++cv)
        for (int j = 0; j < n; ++j)
            room.output[static_cast<size_t>(cv) * n + j] = static_cast<uint32_t>(j) * stepValue;
    room.flags.assign(count, 0);

    if (mode < 1 || mode > 7) {
        room.mode = 0;
        return 0x01110100;
    }
    room.mode = mode;
    // The caller's array must hold count entries, since that many are read; without it the zeros
    // set above stay.
    if (flags)
        room.flags.assign(flags, flags + count);
    room.bitDepth = bitDepth;
    room.pointCount = static_cast<uint32_t>(n);
    room.curveCount = static_cast<uint32_t>(count);
    std::memcpy(room.starterKey, calibration::STARTER_KEY, sizeof(calibration::STARTER_KEY));
    room.sizeMarker = calibration::SIZE_MARKER;

    if (!Readable(a))
        return 0x01090100;
    // Source b is required like a, whereas c and d may be null and are checked only when given.
    // All three share one code.
    if (!Readable(b) || (c && !Readable(c)) || (d && !Readable(d)))
        return 0x01090200;

    CCalibrationEntrance entrance;
    const uint32_t rc = entrance.Compute(a, b, c, d, room);
    // A warning does not stop the run: the curves are still written, and the warning is returned
    // at the end.
    if (rc != calibration::RESULT_OK && !calibration::IsWarning(rc))
        return rc;

    CCalibrationCurveCtrl writer;
    const uint32_t written = writer.WriteCurves(room.pointCount, room.bitDepth, room.curveCount, room.mode,
                                                room.output.data(), curves);
    if (written != calibration::RESULT_OK)
        return written;
    return rc;
}

double CCalibrationAlgorithmIF::CalcAverageDeltaE(int first, int last, const tagMeasureSource* a,
                                                  const tagMeasureSource* b)
{
    // The last argument selects the formula: 0 here, 1 in the E94 variants and 2 in the E2000 one.
    return CCalibrationEntrance().CalcAverageDeltaE(first, last, a, b, 0);
}

double CCalibrationAlgorithmIF::CalcAverageDeltaE94(int first, int last, const tagMeasureSource* a,
                                                    const tagMeasureSource* b)
{
    return CCalibrationEntrance().CalcAverageDeltaE(first, last, a, b, 1);
}

double CCalibrationAlgorithmIF::CalcAverageDeltaE2000(int first, int last, const tagMeasureSource* a,
                                                      const tagMeasureSource* b)
{
    return CCalibrationEntrance().CalcAverageDeltaE(first, last, a, b, 2);
}

double CCalibrationAlgorithmIF::CalcBlockDeltaE(int block, const tagMeasureSource* a,
                                                const tagMeasureSource* b)
{
    return CCalibrationEntrance().CalcBlockDeltaE(block, a, b, 0);
}

double CCalibrationAlgorithmIF::CalcBlockRangeDeltaE(int block, int first, int last,
                                                     const tagMeasureSource* a, const tagMeasureSource* b)
{
    return CCalibrationEntrance().CalcBlockRangeDeltaE(block, first, last, a, b, 0);
}

double CCalibrationAlgorithmIF::CalcBlockRangeDeltaE94(int block, int first, int last,
                                                       const tagMeasureSource* a, const tagMeasureSource* b)
{
    return CCalibrationEntrance().CalcBlockRangeDeltaE(block, first, last, a, b, 1);
}

double CCalibrationAlgorithmIF::CalcGamutArea(int first, int end, const tagMeasureSource* a)
{
    return CCalibrationEntrance().CalcGamutArea(first, end, a);
}

bool CCalibrationAlgorithmIF::ExtractMeasurePatches(int first, int last, tagMeasureSource* dest,
                                                    const tagMeasureSource* src)
{
    return CCalibrationEntrance().ExtractMeasurePatches(first, last, dest, src);
}

int CCalibrationAlgorithmIF::GetMessageID(uint32_t code)
{
    // The far-target warning has a message of its own and is tested first; other codes go through
    // the general lookup.
    if (code == calibration::WARN_TARGET_FAR)
        return IDS_TARGET_TOO_FAR;
    return int(calibration::ResultMessageId(code, true));
}
