#pragma once
// A chart page image passed through the curves of the profile being made before it is saved for
// printing elsewhere: each of the four channel bytes of every pixel is replaced by the value of
// that channel's curve (curves 1 to 4 of a curve entry, 8- or 16-bit). Only 32-bit images
// (four bytes a pixel) can be mapped so; any other depth is refused.

#include "imaging/RasterImage.h"

#include <QString>
#include <memory>

namespace tintcore {
class CProfileData;
class CProfileCurveEntry;
class CProfileDataEntry;
} // namespace tintcore

class CChartImage
{
public:
    static constexpr int kTablePoints = 256;

    CChartImage();
    ~CChartImage();
    CChartImage(const CChartImage&) = delete;
    CChartImage& operator=(const CChartImage&) = delete;

    // Replaces the image by the TIFF file; the profile (not owned) gives the curves. False when
    // the file cannot be read as a TIFF image.
    bool Load(const QString& path, const tintcore::CProfileData* profile);
    // Writes the image as TIFF (temporary file and rename); false without an image.
    bool Save(const QString& path) const;

    // The 256 values of curve `channel` (1 to 4) of the profile's curve entry of that type, as
    // stored (uint8 or uint16 a value); null when the entry or the curve is missing or the curve
    // has fewer than 256 values.
    const void* GetCurveTable(int entryType, int channel) const;
    // 1 (8-bit curves) or 2 (16-bit curves) of that entry; 0 without curves, -1 without the entry.
    int GetCurveDataType(int entryType) const;
    // The image through the four curves of the entry; false (the image unchanged) when a table is
    // missing, the curves are neither 8- nor 16-bit, or the image is not 32-bit.
    bool ApplyCurves(int entryType);
    // False without an image or profile; true without anything to do when the entry is missing
    // and not required; the curves of entry types 2, 6 and 7; false for other types.
    bool TransformByEntry(int entryType, bool required);

    const imaging::CRasterImage& GetImage() const { return m_image; }
    imaging::CRasterImage& GetImage() { return m_image; }

private:
    // The profile's curve entry of that type with its curves read; null when there is none.
    const tintcore::CProfileCurveEntry* CurveEntry(int entryType) const;

    imaging::CRasterImage m_image;
    bool m_bLoaded = false;
    const tintcore::CProfileData* m_pProfile = nullptr;
    // A parsed copy of an entry whose curves had not been read from its buffer yet.
    mutable std::unique_ptr<tintcore::CProfileDataEntry> m_pParsedEntry;
};

// Copies a chart file over the target (temporary file and rename) and leaves the copy readable
// and writable for its owner; false when the source cannot be read or the target written.
bool CopyChartFile(const QString& source, const QString& target);
