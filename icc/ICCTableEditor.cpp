/*
 * Parses a profile held in memory, hands out the data of its private tags and reduces the other
 * inks in the yellow region of its B2A tables. A load has to come first, and the loaded bytes must
 * outlive their use by the container. ImproveImpureYellow opens a view on each B2A block, picks a
 * correction by the i1Profiler flag or the grid size, writes the view back and updates the tag
 * header. Only when all tables have succeeded is the profile image rebuilt, and StoreToEntry can
 * then copy it into an entry.
 */
#include "icc/ICCTableEditor.h"

#include "icc/LUTEntry.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "tintcore/ProfileDataEntry.h"

#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cmath>
#include <system_error>

namespace {

constexpr uint32_t kCreatorLogo = 0x6C6F676F;      // 'logo'
constexpr uint32_t kCreatorLogoUpper = 0x4C4F474F; // 'LOGO'
constexpr int kCyan = 0, kMagenta = 1, kBlack = 3;

// A 3-input table with C, M, Y and K in every cell, or null.
CLUTEntry* CmykLut(CTagDataEntry* view)
{
    auto* lut = dynamic_cast<CLUTEntry*>(view);
    // Four outputs are the minimum because the corrections write to cell[3]. A null view fails the
    // cast and is refused here as well.
    if (!lut || lut->GetInputChannels() != 3 || lut->GetOutputChannels() < 4)
        return nullptr;
    return lut;
}

} // namespace

// The set index is the number of the B2A table, 0 to 2. Within a set b* rises from step to step
// while L* never rises, so the first step found in an L* range is the one with the smallest b*.
const double CICCTableEditor::s_I1ProfilerYellow[3][16][3] = {
    {{100.0, -2.5, 6.6}, {100.0, -4.4, 13.3}, {100.0, -5.3, 20.2}, {100.0, -5.5, 26.9},
     {100.0, -5.7, 33.7}, {100.0, -6.1, 40.4}, {100.0, -7.1, 48.0}, {99.8, -8.5, 55.6},
     {99.6, -9.7, 63.0}, {99.4, -10.4, 70.7}, {99.3, -10.5, 77.8}, {99.1, -10.2, 85.0},
     {98.9, -9.9, 92.1}, {98.7, -9.5, 99.1}, {98.4, -8.7, 106.1}, {98.0, -7.7, 113.0}},
    {{100.0, -2.0, 5.3}, {100.0, -3.7, 10.8}, {99.9, -4.8, 16.6}, {99.8, -5.3, 22.6},
     {99.8, -5.6, 28.7}, {99.7, -5.8, 35.6}, {99.6, -6.6, 44.4}, {99.5, -8.4, 56.8},
     {99.4, -10.0, 69.4}, {99.4, -10.4, 79.7}, {99.3, -10.2, 88.5}, {99.2, -9.9, 96.3},
     {99.2, -9.5, 103.2}, {99.1, -8.9, 109.1}, {99.0, -8.3, 114.4}, {98.9, -7.6, 119.4}},
    {{100.0, -2.5, 6.6}, {100.0, -4.4, 13.2}, {100.0, -5.2, 20.0}, {100.0, -5.5, 26.7},
     {100.0, -5.7, 33.5}, {100.0, -6.1, 40.2}, {99.9, -7.1, 47.7}, {99.6, -8.4, 55.2},
     {99.4, -9.6, 62.6}, {99.1, -10.4, 70.1}, {98.9, -10.4, 77.1}, {98.7, -10.1, 84.2},
     {98.4, -9.9, 91.1}, {98.2, -9.4, 97.9}, {97.8, -8.6, 104.7}, {97.4, -7.6, 111.3}},
};

CICCTableEditor::CICCTableEditor(I1ProfilerTest isI1Profiler) : m_isI1Profiler(std::move(isI1Profiler)) {}

CICCTableEditor::~CICCTableEditor() = default;

bool CICCTableEditor::LoadFromEntry(const tintcore::CProfileDataEntry& entry)
{
    if (!entry.IsComplete())
        return false;
    const int size = entry.GetSize();
    // A negative size would become a huge unsigned length, so it is passed as 0. The test is
    // called only when one was given, since calling an empty std::function throws.
    return LoadFromMemory(entry.GetRefBuffer(), size > 0 ? static_cast<uint32_t>(size) : 0,
                          m_isI1Profiler && m_isI1Profiler(entry));
}

bool CICCTableEditor::StoreToEntry(tintcore::CProfileDataEntry& entry) const
{
    if (!m_pProfile || !m_pProfile->GetProfileBytes())
        return false;
    // Without a rebuild the container still refers to the entry's own buffer, which the
    // entry frees when it takes a new one.
    const QByteArray bytes(reinterpret_cast<const char*>(m_pProfile->GetProfileBytes()),
                           static_cast<qsizetype>(m_pProfile->GetProfileSize()));
    // The entry takes an int size, hence the cap. A capped or otherwise different size no longer
    // equals bytes.size() and is refused before the copy.
    unsigned char* buffer = entry.GetBuffer(static_cast<int>(std::min<qsizetype>(bytes.size(), INT_MAX)));
    if (!buffer || entry.GetSize() != bytes.size())
        return false;
    std::memcpy(buffer, bytes.constData(), bytes.size());
    return true;
}

bool CICCTableEditor::LoadFromMemory(const uint8_t* bytes, uint32_t size, bool i1Profiler)
{
    // Each load starts with a new container, so nothing of an earlier profile remains, even when
    // the parse fails.
    m_pProfile = std::make_unique<CProfileExVlm>();
    m_bI1Profiler = i1Profiler;
    return m_pProfile->LoadFromMemory(bytes, size);
}

bool CICCTableEditor::HasCreatorLogo() const
{
    if (!m_pProfile)
        return false;
    const uint32_t creator = m_pProfile->GetHeaderPtr()->phCreator;
    return creator == kCreatorLogo || creator == kCreatorLogoUpper;
}

// The returned pointer reaches into the tag block and nothing is copied, so use it before the next
// load. The outputs are left untouched when the result is false.
bool CICCTableEditor::FindPrivateTag(const QString& signature, const uint8_t** data, uint32_t* size) const
{
    if (!m_pProfile || m_pProfile->GetTagCount() == 0)
        return false;
    for (int i = 0; i < m_pProfile->GetTagCount(); ++i) {
        if (m_pProfile->GetTagHeader(i)->GetSignature() != signature)
            continue;
        const CTagData* block = m_pProfile->FindTagData(signature);
        // A block shorter than the type header holds no data.
        if (!block || !block->GetBytes() || block->GetSize() < 8)
            return false;
        *data = block->GetBytes() + 8;
        *size = block->GetSize() - 8;
        return true;
    }
    return false;
}

bool CICCTableEditor::ExportTag(const QString& signature, const QString& path) const
{
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    if (!m_pProfile || !FindPrivateTag(signature, &data, &size) || !data || size == 0)
        return false;
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(path);
    // Cleared so that an error from an earlier call is not reported; if the failure sets no errno,
    // EIO is used.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(data), size) != qint64(size)
        || !file.commit())
        throw std::system_error(errno ? errno : EIO, std::generic_category(), path.toStdString());
    return true;
}

bool CICCTableEditor::ExportMeasurementTag(const QString& path) const
{
    return ExportTag(QStringLiteral("CIED"), path);
}

bool CICCTableEditor::ExportDeviceDataTag(const QString& path) const
{
    return ExportTag(QStringLiteral("DevD"), path);
}

bool CICCTableEditor::ExportParameterTag(const QString& path) const
{
    return ExportTag(QStringLiteral("Pmtr"), path);
}

int CICCTableEditor::ImproveImpureYellow()
{
    if (!m_pProfile)
        return 0;
    static const QString b2a[3] = {QStringLiteral("B2A0"), QStringLiteral("B2A1"), QStringLiteral("B2A2")};
    for (int row = 0; row < m_pProfile->GetTagCount(); ++row) {
        CTagHeader* header = m_pProfile->GetTagHeader(row);
        const QString signature = header->GetSignature();
        // The position in b2a doubles as the set number for CorrectI1ProfilerYellow; 3 means
        // another kind of tag, which is passed over.
        int intent = 0;
        while (intent < 3 && signature != b2a[intent])
            ++intent;
        if (intent == 3)
            continue;
        CTagData* block = m_pProfile->FindTagData(signature);
        const std::unique_ptr<CTagDataEntry> view = CreateTagDataEntry(block);
        // The static_cast below relies on this check, which also catches a null view.
        if (!dynamic_cast<CLUTEntry*>(view.get()))
            return kErrorBadProfile;
        int code = 0;
        if (m_bI1Profiler) {
            code = CorrectI1ProfilerYellow(view.get(), intent);
        } else {
            switch (static_cast<CLUTEntry*>(view.get())->GetGridPoints()) {
            case 17: code = ImproveYellow17(view.get()); break;
            case 25: code = ImproveYellow25(view.get()); break;
            case 33: code = ImproveYellow33(view.get()); break;
            case 65: code = kErrorHighAccuracy; break;
            default: code = kErrorBadProfile; break;
            }
        }
        if (code != 0) {
            // Tables changed before this one stay changed in the container, but the image is
            // not rebuilt, so the entry keeps its profile.
            platform::MessageBox(nullptr, platform::LoadString(code), QString(), platform::MB_OK);
            return code;
        }
        view->WriteToTagData();
        // Read after the write, so the header gets the length the block has then.
        header->SetSize(block->GetSize());
    }
    m_pProfile->Rebuild();
    return 0;
}

// Clears cyan and black from row firstRow to the last, in the two columns h-1 and h, from the
// row's start index to the end of the b axis. Each start array needs grid - firstRow entries: 3
// for 17 points, 4 for 25 and 5 for 33.
int CICCTableEditor::ImproveYellow(CTagDataEntry* view, int grid, int firstRow, const int* startLow,
                                   const int* startHigh)
{
    CLUTEntry* lut = CmykLut(view);
    if (!lut || lut->GetGridPoints() != grid)
        return kErrorBadProfile;
    const int h = grid / 2;
    const bool words = lut->GetValueBytes() == 2;
    const bool scaleMagenta = words && grid != 17;
    for (int r = firstRow, q = 0; r < grid; ++r, ++q) {
        for (int a : {h - 1, h}) {
            const int start = a == h ? startHigh[q] : startLow[q];
            for (int k = start; k < grid; ++k) {
                uint16_t* cell = lut->GetClutCell3(r, a, k);
                if (!cell)
                    return kErrorBadProfile;
                cell[kCyan] = 0;
                cell[kBlack] = 0;
                // Magenta fades in over the first steps past the middle. With 33 points h is 16,
                // so k = 16 keeps 0.5 of it, k = 20 keeps 0.9, and from k = 21 it is unchanged.
                // Adding 0.5 before truncating rounds to nearest.
                if (scaleMagenta && k < h + 5) {
                    const double m = 1.0 - 0.1 * (h + 5 - k);
                    cell[kMagenta] = static_cast<uint16_t>(std::trunc(m * cell[kMagenta] + 0.5));
                }
            }
        }
    }
    return 0;
}

int CICCTableEditor::ImproveYellow17(CTagDataEntry* view)
{
    constexpr int h = 8;
    static const int start[3] = {h + 6, h, h};
    return ImproveYellow(view, 17, 14, start, start); // first row trunc(0.9 * 16 + 0.5)
}

int CICCTableEditor::ImproveYellow25(CTagDataEntry* view)
{
    constexpr int h = 12;
    // Rows 21 to 24 start at b index 19, 15, 12 and 12.
    static const int start[4] = {h + 7, h + 3, h, h};
    return ImproveYellow(view, 25, 21, start, start); // first row trunc(0.9 * 24)
}

int CICCTableEditor::ImproveYellow33(CTagDataEntry* view)
{
    constexpr int h = 16;
    // The columns differ only in row 30, where a = h-1 starts at 18 and a = h at 17.
    static const int startLow[5] = {h + 10, h + 5, h + 2, h, h};
    static const int startHigh[5] = {h + 10, h + 5, h + 1, h, h};
    return ImproveYellow(view, 33, 28, startLow, startHigh); // first row trunc(0.9 * 32)
}

// Unlike ImproveYellow this does not clear inks but limits cyan, magenta and black to the cyan
// value of the white cell. The ramp of the set decides the region: its lowest L* gives the first
// row, its most negative a* the first column, and its b* values the start index of each row.
int CICCTableEditor::CorrectI1ProfilerYellow(CTagDataEntry* view, int set)
{
    if (set < 0 || set > 2)
        return kErrorBadProfile;
    CLUTEntry* lut = CmykLut(view);
    if (!lut || lut->GetGridPoints() < 2)
        return kErrorBadProfile;
    const auto& ramp = s_I1ProfilerYellow[set];
    double minL = ramp[0][0], minA = ramp[0][1];
    for (const auto& step : ramp) {
        minL = std::min(minL, step[0]);
        minA = std::min(minA, step[1]);
    }
    const int g = lut->GetGridPoints();
    const int size = g - 1;
    const int h = g / 2;
    // For set 0 and 33 points, minL 98.0 gives t = trunc(31.36) = 31, and minA -10.5 gives v =
    // trunc(1.3125) = 1, so u = 14 and columns 14 to 16 are treated.
    const int t = static_cast<int>(std::trunc(size * minL / 100.0));
    const int v = static_cast<int>(std::trunc(-minA / 128.0 * h));
    const int u = h - v - 1;
    if (u < 0 || t < 0)
        return kErrorBadProfile;

    // The start b index of each row; the same for every column.
    std::vector<int> start;
    for (int r = t; r <= size; ++r) {
        // The lightest row has no row above it to form a range, so it starts at the middle.
        int s = h;
        if (r < size) {
            const double low = double(r) / size * 100.0, high = double(r + 1) / size * 100.0;
            s = g; // no step in the row: nothing to lower there
            for (const auto& step : ramp)
                if (step[0] > low && step[0] < high) {
                    // For set 0 and 33 points, row 31 spans L* 96.875 to 100. The first step
                    // strictly inside is 99.8 with b* 55.6, so s = 16 + trunc(6.95) = 22.
                    s = h + static_cast<int>(std::trunc(step[2] / 128.0 * h));
                    break;
                }
        }
        start.push_back(s);
    }

    const uint16_t* white = lut->GetClutCell3(size, h, h);
    if (!white)
        return kErrorBadProfile;
    // Taken as a value before the loop, because the white cell lies in the treated region itself.
    const uint16_t cap = white[kCyan];
    for (int r = t, q = 0; r <= size; ++r, ++q)
        for (int a = u; a <= h; ++a)
            for (int k = start[q]; k < g; ++k) {
                uint16_t* cell = lut->GetClutCell3(r, a, k);
                if (!cell)
                    return kErrorBadProfile;
                // Yellow, index 2, is left out, and values at or below the cap stay as they are.
                for (int o : {kCyan, kMagenta, kBlack})
                    if (cell[o] > cap)
                        cell[o] = cap;
            }
    return 0;
}
