/*
 * Loads a TIFF chart page, passes its pixel bytes through curves of a borrowed profile and saves
 * the result. Load comes first, since it sets both the image and the profile that the other calls
 * use. TransformByEntry picks out the entry types that hold curves and leaves the mapping to
 * ApplyCurves, which finds its tables through CurveEntry.
 */
#include "printing/charts/ChartImage.h"

#include "platform/AtomicFile.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"

#include <QFile>

using namespace tintcore;

CChartImage::CChartImage() = default;
CChartImage::~CChartImage() = default;

bool CChartImage::Load(const QString& path, const CProfileData* profile)
{
    m_image.Destroy();
    // The cached copy came from the previous profile. CurveEntry compares only the entry type, so
    // it would take the old copy for the new profile's.
    m_pParsedEntry.reset();
    // Only the pointer is kept, even when loading fails, so the profile must outlive its use here.
    m_pProfile = profile;
    m_bLoaded = m_image.Load(path, imaging::IMAGE_TIFF);
    return m_bLoaded;
}

bool CChartImage::Save(const QString& path) const
{
    return m_bLoaded && m_image.IsValid() && m_image.Save(path, imaging::IMAGE_TIFF);
}

const CProfileCurveEntry* CChartImage::CurveEntry(int entryType) const
{
    const CProfileDataEntry* entry =
        m_pProfile ? m_pProfile->GetProfileDataEntryFromList(entryType) : nullptr;
    // The cast gives null both for a missing entry and for one that holds no curves.
    const auto* curves = dynamic_cast<const CProfileCurveEntry*>(entry);
    if (!curves || curves->IsParsed())
        return curves;
    // The curves are still in the entry's buffer: read them from a copy, the profile stays as it is.
    if (!m_pParsedEntry || m_pParsedEntry->GetUsedType() != entryType) {
        // One copy is cached at a time. Asking for another unparsed type frees it, and with it any
        // table pointer GetCurveTable returned from it.
        m_pParsedEntry.reset(CProfileDataEntry::CreateCopy(*entry));
        if (!m_pParsedEntry->BufferToData())
            m_pParsedEntry.reset();
    }
    return dynamic_cast<const CProfileCurveEntry*>(m_pParsedEntry.get());
}

int CChartImage::GetCurveDataType(int entryType) const
{
    const CProfileCurveEntry* entry = CurveEntry(entryType);
    if (!entry)
        return -1;
    const CCurveData* curves = entry->GetCurveData();
    // The first curve speaks for the whole entry; ApplyCurves checks the others against it.
    return curves->GetCount() > 0 ? curves->GetAt(0)->GetDataType() : 0;
}

const void* CChartImage::GetCurveTable(int entryType, int channel) const
{
    const CProfileCurveEntry* entry = CurveEntry(entryType);
    const CCurveDataEntry* curve =
        entry && channel >= 1 ? entry->GetCurveData()->GetAt(channel - 1) : nullptr;
    if (!curve || curve->GetPointCount() < kTablePoints)
        return nullptr;
    return curve->GetValueBuffer();
}

bool CChartImage::ApplyCurves(int entryType)
{
    // The mapping walks the pixels four bytes at a time.
    if (!m_image.IsValid() || m_image.GetBpp() != 32)
        return false;
    const int dataType = GetCurveDataType(entryType);
    // This also turns away -1 and 0, so the entry is known to exist in the loop below.
    if (dataType != 1 && dataType != 2)
        return false;
    // All four tables are complete before the first pixel changes, so a refusal cannot leave a
    // half-mapped image.
    uint8_t lookup[4][kTablePoints];
    for (int channel = 0; channel < 4; ++channel) {
        const CProfileCurveEntry* entry = CurveEntry(entryType);
        const CCurveDataEntry* curve = entry->GetCurveData()->GetAt(channel);
        const void* table = GetCurveTable(entryType, channel + 1);
        // The order matters: curve may be null, and only a non-null table proves that it is not.
        if (!table || curve->GetDataType() != dataType)
            return false;
        // Dividing by 257 maps 0..65535 onto 0..255, rounding down: 65535 gives 255, 1000 gives 3.
        for (int b = 0; b < kTablePoints; ++b)
            lookup[channel][b] = dataType == 1 ? static_cast<const uint8_t*>(table)[b]
                                               : uint8_t(static_cast<const uint16_t*>(table)[b] / 257);
    }
    for (int y = 0; y < m_image.GetHeight(); ++y) {
        // The row start is fetched for each line, so padding between rows does not matter.
        uint8_t* pixel = m_image.GetRow(y);
        for (int x = 0; x < m_image.GetWidth(); ++x, pixel += 4)
            for (int channel = 0; channel < 4; ++channel)
                pixel[channel] = lookup[channel][pixel[channel]];
    }
    return true;
}

bool CChartImage::TransformByEntry(int entryType, bool required)
{
    if (!m_image.IsValid() || !m_pProfile)
        return false;
    // Tested before the type, so a missing optional entry gives true even for a type the switch
    // would refuse.
    if (!m_pProfile->GetProfileDataEntryFromList(entryType) && !required)
        return true;
    switch (entryType) {
    case ENTRY_INKLIMIT:
    case ENTRY_LINEARIZATION:
    case ENTRY_GRAYBALANCE:
        return ApplyCurves(entryType);
    default:
        return false;
    }
}

bool CopyChartFile(const QString& source, const QString& target)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even after an error, so the error is checked before the target
    // is replaced.
    if (file.error() != QFileDevice::NoError || !platform::WriteFileAtomic(target, bytes))
        return false;
    // Adds the owner's rights to those already there; a failure here does not change the result.
    QFile::setPermissions(target,
                          QFile::permissions(target) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
