/*
 * Looks up dot volumes by building a filter, letting a sort put the best matching row first, and
 * reading that row. Queries that start from a profile record first turn its resolution, dot type
 * and ink fields into an output setting code and an ink variation code, which then key the volume
 * tables; queries that start from a file name filter the stored volumes directly. Values are
 * either copied from the Dot columns or, for the SD tables, calculated from the numbers in Shot1.
 * Each recordset is a member that later calls reuse, and a query leaves its own filter and sort on
 * it, so every query runs the matching Init step before it selects.
 */
#include "ledgerwell/catalogue/ACInfoInkVolume.h"

#include "ledgerwell/catalogue/TableSelection.h"

#include <algorithm>
#include <array>

namespace ledgerwell {

namespace {

using detail::FilterArg;
using detail::FormatFilter;

// Sorted so that the most specific row comes first: an exact ink colour before colour 0, an
// exact output setting before '0'.
const QString kSortByColour = QStringLiteral("InkColorCode DESC");
// Colour is the first key, so it outranks the setting: a row for the exact colour and setting '0'
// comes before a row for colour 0 and the exact setting.
const QString kSortByColourAndSetting = QStringLiteral("InkColorCode DESC, OutputSettingCode DESC");
const QString kStatus = QStringLiteral("InkDotStatus");

// Only three numbers stand in Shot1 and three dot columns in the tables.
constexpr int kMaxDots = 3;

// 1 one dot size, 2 variable dot with three sizes, anything else none.
int DotCount(int dotKind)
{
    // A count of 0 makes ReadDots succeed without touching the caller's array, so an unknown dot
    // type still needs a matching row but yields no values.
    return dotKind == 1 ? 1 : dotKind == 2 ? 3 : 0;
}

// The rows of an ink colour and the rows for every colour (code 0); "key" is a filter itself.
QString ColourOrEvery(const QString& key, int32_t inkColorCode)
{
    // The key is pasted in front of AND without brackets of its own, so it must be a plain chain
    // of AND conditions; an OR inside it would change the grouping. The multi-argument arg()
    // replaces all markers in one pass, so a '%2' occurring inside the key stays as text.
    return QStringLiteral("(%1 AND InkColorCode = '%2') OR (%1 AND InkColorCode = '0')")
        .arg(key, FilterArg(inkColorCode));
}

// The dot size narrows the rows where one is given.
QString WithDotSize(QString key, const int32_t* dotSizeCode)
{
    // A null pointer means no condition on the dot size, which is how callers build their wider
    // fallback filter; code 0 is still a real condition.
    if (dotSizeCode)
        key += FormatFilter(QStringLiteral(" AND DotSizeCode = '%1'"), *dotSizeCode);
    return key;
}

// Filters of the catalogue tables; every text value is quoted for the filter.
QString DotVolumeFilter(const QString& model, const QString& sub, const QString& setting,
                        const QString& variation, const int32_t* dotSizeCode, int32_t inkColorCode)
{
    return ColourOrEvery(
        WithDotSize(
            FormatFilter(QStringLiteral("ModelCode = '%1' AND ModelSubCode = '%2' AND OutputSettingCode = "
                                        "'%3' AND InkVariationCode = '%4'"),
                         model, sub, setting, variation),
            dotSizeCode),
        inkColorCode);
}

// Here the waveform code takes the place that the output setting has in DotVolumeFilter, so no
// output setting has to be resolved for this table.
QString DotVolumeWFFilter(const QString& model, const QString& sub, const QString& variation,
                          int32_t waveformCode, const int32_t* dotSizeCode, int32_t inkColorCode)
{
    return ColourOrEvery(
        WithDotSize(
            FormatFilter(QStringLiteral("ModelCode = '%1' AND ModelSubCode = '%2' AND InkVariationCode = "
                                        "'%3' AND WaveformCode = '%4'"),
                         model, sub, variation, waveformCode),
            dotSizeCode),
        inkColorCode);
}

// The four-way choice of the SD tables: "key" is the model part or the file part of each branch,
// a filter itself.
QString ShotFilter(const QString& key, int32_t inkColorCode, const QString& setting)
{
    // For colour 5 and setting '12' the branches accept (5, 12), (5, 0), (0, 12) and (0, 0). With
    // kSortByColourAndSetting they are preferred in that same order, so the filter and that sort
    // belong together.
    return QStringLiteral("(%1 AND InkColorCode = '%2' AND OutputSettingCode = '%3') OR "
                          "(%1 AND InkColorCode = '%2' AND OutputSettingCode = '0') OR "
                          "(%1 AND InkColorCode = '0' AND OutputSettingCode = '%3') OR "
                          "(%1 AND InkColorCode = '0' AND OutputSettingCode = '0')")
        .arg(key, FilterArg(inkColorCode), FilterArg(setting));
}

// None covers both an empty selection and a step that failed, so callers cannot tell the two apart
// from this value alone.
enum class Pick
{
    Row,
    None
};

// Selects with the filter, or with the fallback when the filter finds nothing, sorts and stands
// on the first row. A refused sort leaves the rows in table order.
Pick SelectFirst(RecordsetAccess& table, const QString& filter, const QString& fallback, const QString& sort,
                 CError* error)
{
    if (!table.SetFilter(filter, error)) {
        // An empty fallback means there is no second attempt.
        if (fallback.isEmpty())
            return Pick::None;
        // The narrower filter is dropped first so that the fallback is applied to the unfiltered
        // table. Null is passed for the error because only the outcome of the fallback itself is
        // reported.
        table.SetFilter(QString(), nullptr);
        if (!table.SetFilter(fallback, error))
            return Pick::None;
    }
    table.SetSort(sort, nullptr);
    // Moving to the first row has to follow the sort, since callers read the current row and rely
    // on it being the most specific match.
    return table.MoveFirst(error) ? Pick::Row : Pick::None;
}

// The two overloads let ReadDots pick the unsigned or the signed getter from the element type of
// the caller's array.
bool ReadDot(RecordsetAccess& table, const QString& column, uint32_t& value, CError* error)
{
    return table.GetULong(column, value, error);
}

bool ReadDot(RecordsetAccess& table, const QString& column, int32_t& value, CError* error)
{
    return table.GetLong(column, value, error);
}

// Reads the columns "Dot1" ... into values from index 0.
template <typename T> bool ReadDots(RecordsetAccess& table, int count, T values[], CError* error)
{
    // The array may be null when nothing is to be read. A count of 0 or less skips the loop and
    // gives true.
    if (count > 0 && !values)
        return false;
    // Stops at the first column that cannot be read, so after a false result the earlier entries
    // may already be overwritten. The count is not capped here: callers must keep it within the
    // three dot columns and the size of their array.
    for (int i = 0; i < count; ++i)
        if (!ReadDot(table, QStringLiteral("Dot%1").arg(i + 1), values[i], error))
            return false;
    return true;
}

// The whole numbers of Shot1 ("a,b,c"), at most three; missing or unreadable ones count as 0.
std::array<qint64, kMaxDots> ShotNumbers(const QString& text)
{
    // Starts as all zeros, so "12" gives 12, 0, 0 and "4,x,6" gives 4, 0, 6.
    std::array<qint64, kMaxDots> numbers{};
    const QStringList pieces = text.split(u',');
    for (int i = 0; i < kMaxDots && i < pieces.size(); ++i)
        numbers[size_t(i)] = pieces[i].trimmed().toLongLong();
    return numbers;
}

// values[count - 1 - i] = number i of Shot1 x dotSizes[i]. Only three numbers exist, so a larger
// count is cut to three rather than read past them.
template <typename T>
bool WriteShots(RecordsetAccess& table, const T dotSizes[], int32_t count, T values[], CError* error)
{
    // Read before the count is looked at, so an unreadable Shot1 fails the call even when no
    // values are wanted.
    QString shot;
    if (!table.GetText(QStringLiteral("Shot1"), shot, error))
        return false;
    // A negative count becomes 0. With a count of 5, n is 3: only values[0] to values[2] are
    // written, and the reversal below runs within those three.
    const int n = std::clamp<int32_t>(count, 0, kMaxDots);
    if (n > 0 && (!dotSizes || !values))
        return false;
    const std::array<qint64, kMaxDots> numbers = ShotNumbers(shot);
    // With Shot1 "2,1,3", sizes 4, 8, 16 and n = 3, values[2] = 8, values[1] = 8 and values[0] =
    // 48. The arrays must not overlap, because values[2] is written before dotSizes[2] is read.
    // The product is formed in 64 bits and then converted to T.
    for (int i = 0; i < n; ++i)
        values[n - 1 - i] = T(numbers[size_t(i)] * qint64(dotSizes[i]));
    return true;
}

} // namespace

CACInfoInkVolume::CACInfoInkVolume() = default;

// The recordsets are owned through raw pointers and go before the CDBAccess base is destroyed.
// Tables that were never opened are still null, and deleting null does nothing. A new table member
// needs its own line here.
CACInfoInkVolume::~CACInfoInkVolume()
{
    delete m_pDotVolume;
    delete m_pDotVolumeSD;
    delete m_pDotVolumeWF;
    delete m_pOutputSetting;
    delete m_pInkVariation;
    delete m_pProfileInkVolume;
    delete m_pProfileInkVolumeSD;
    delete m_pProfileInkVolumeWF;
}

// This and the Init methods below differ only in the member and the table name. The member may be
// dereferenced only after its Init has returned true, which is why callers test Init first in
// their conditions.
bool CACInfoInkVolume::InitDotVolume(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pDotVolume, QStringLiteral("InkDotVolume"), true, error);
}

bool CACInfoInkVolume::InitDotVolumeSD(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pDotVolumeSD, QStringLiteral("InkDotVolumeSD"), true, error);
}

bool CACInfoInkVolume::InitDotVolumeWF(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pDotVolumeWF, QStringLiteral("InkDotVolumeWF"), true, error);
}

bool CACInfoInkVolume::InitOutputSetting(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pOutputSetting, QStringLiteral("OutputSetting"), true, error);
}

bool CACInfoInkVolume::InitInkVariation(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pInkVariation, QStringLiteral("InkVariation"), true, error);
}

bool CACInfoInkVolume::InitProfileInkVolume(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pProfileInkVolume, QStringLiteral("ProfileInkVolume"), true,
                                     error);
}

bool CACInfoInkVolume::InitProfileInkVolumeSD(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pProfileInkVolumeSD, QStringLiteral("ProfileInkVolumeSD"), true,
                                     error);
}

bool CACInfoInkVolume::InitProfileInkVolumeWF(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pProfileInkVolumeWF, QStringLiteral("ProfileInkVolumeWF"), true,
                                     error);
}

// A null info gives false before anything is dereferenced, and callers rely on this as their own
// null check. The code is read straight after filtering, with no sort, so nothing here ranks
// several matching rows.
bool CACInfoInkVolume::GetOutputSettingCode(const DeviceProfileInfo* info, QString& code, CError* error)
{
    return info && InitOutputSetting(error) &&
           m_pOutputSetting->SetFilter(
               FormatFilter(
                   QStringLiteral("ScanResolution = '%1' AND FeedResolution = '%2' AND DotTypeCode = '%3'"),
                   info->nScanResolution, info->nFeedResolution, info->nDotKind),
               error) &&
           m_pOutputSetting->GetText(QStringLiteral("OutputSettingCode"), code, error);
}

// Works like GetOutputSettingCode, including the null check, but keys on the three ink fields of
// the profile.
bool CACInfoInkVolume::GetInkVariationCode(const DeviceProfileInfo* info, QString& code, CError* error)
{
    return info && InitInkVariation(error) &&
           m_pInkVariation->SetFilter(
               FormatFilter(
                   QStringLiteral("InkTypeCode = '%1' AND InkMakerCode = '%2' AND InkVersion = '%3'"),
                   info->nInkTypeCode, info->nInkMakerCode, info->nInkVersion),
               error) &&
           m_pInkVariation->GetText(QStringLiteral("InkVariationCode"), code, error);
}

bool CACInfoInkVolume::GetInkVolume(const DeviceProfileInfo* info, int32_t dotSizeCode, uint32_t values[],
                                    int32_t inkColorCode, CError* error)
{
    QString setting, variation;
    // Both codes must be found, otherwise the result is false with values untouched. These calls
    // also reject a null info, so they must stay ahead of the model code access below.
    if (!GetOutputSettingCode(info, setting, error) || !GetInkVariationCode(info, variation, error) ||
        !InitDotVolume(error))
        return false;
    const QString &model = info->strModelCode[0], &sub = info->strModelCode[1];
    // The first filter already admits colour 0, so dot size outranks colour. For size 2 and colour
    // 5, a row with size 2 and colour 0 is taken even if a row with size 1 and colour 5 exists;
    // the fallback without a dot size runs only when size 2 has neither colour.
    if (SelectFirst(*m_pDotVolume,
                    DotVolumeFilter(model, sub, setting, variation, &dotSizeCode, inkColorCode),
                    DotVolumeFilter(model, sub, setting, variation, nullptr, inkColorCode),
                    kSortByColourAndSetting, error) != Pick::Row)
        return false;
    return ReadDots(*m_pDotVolume, DotCount(info->nDotKind), values, error);
}

bool CACInfoInkVolume::GetInkVolumeWF(const DeviceProfileInfo* info, int32_t dotSizeCode,
                                      int32_t waveformCode, uint32_t values[], int32_t inkColorCode,
                                      CError* error)
{
    QString variation;
    // An unresolved ink variation, or for waveform 0 an unresolved output setting, gives false;
    // the zero values are only for a volume table that yields no row.
    if (!GetInkVariationCode(info, variation, error))
        return false;
    const QString &model = info->strModelCode[0], &sub = info->strModelCode[1];
    RecordsetAccess* table = nullptr;
    Pick pick = Pick::None;
    // A waveform other than 0 stays in the WF table: when it has no row there, the plain table is
    // not tried.
    if (waveformCode != 0) {
        if (!InitDotVolumeWF(error))
            return false;
        table = m_pDotVolumeWF;
        pick = SelectFirst(*table,
                           DotVolumeWFFilter(model, sub, variation, waveformCode, &dotSizeCode, inkColorCode),
                           DotVolumeWFFilter(model, sub, variation, waveformCode, nullptr, inkColorCode),
                           kSortByColour, error);
    } else {
        QString setting;
        if (!GetOutputSettingCode(info, setting, error) || !InitDotVolume(error))
            return false;
        table = m_pDotVolume;
        pick =
            SelectFirst(*table, DotVolumeFilter(model, sub, setting, variation, &dotSizeCode, inkColorCode),
                        DotVolumeFilter(model, sub, setting, variation, nullptr, inkColorCode),
                        kSortByColourAndSetting, error);
    }
    const int count = DotCount(info->nDotKind);
    if (pick == Pick::None) {
        if (count > 0 && !values)
            return false;
        // Only as many entries as the dot type has are cleared; the rest of the caller's array
        // keeps its content.
        std::fill_n(values, count, 0u);
        return true;
    }
    return ReadDots(*table, count, values, error);
}

bool CACInfoInkVolume::GetInkVolumeSD(const DeviceProfileInfo* info, const uint32_t dotSizes[], int32_t count,
                                      uint32_t values[], int32_t inkColorCode, CError* error)
{
    QString variation, setting;
    // The variation lookup must come first and must fail the call, because it is what rejects a
    // null info. The output setting lookup below may fail without ending the call, so it cannot
    // serve as that check.
    if (!GetInkVariationCode(info, variation, error) || !InitDotVolumeSD(error))
        return false;
    // Without an output setting only the rows for every setting can match.
    if (!GetOutputSettingCode(info, setting, error))
        setting = QStringLiteral("0");
    const QString key =
        FormatFilter(QStringLiteral("ModelCode = '%1' AND ModelSubCode = '%2' AND InkVariationCode = '%3'"),
                     info->strModelCode[0], info->strModelCode[1], variation);
    // WriteShots runs only once a row is current, so values stay untouched when nothing matches.
    return SelectFirst(*m_pDotVolumeSD, ShotFilter(key, inkColorCode, setting), QString(),
                       kSortByColourAndSetting, error) == Pick::Row &&
           WriteShots(*m_pDotVolumeSD, dotSizes, count, values, error);
}

bool CACInfoInkVolume::GetInkVolumes(const QString& fileName, int32_t dotSizeCode, int32_t inkColorCode,
                                     int32_t values[], int32_t& status, int32_t count, CError* error)
{
    if (!InitProfileInkVolume(error))
        return false;
    // Builds the same filter for the requested dot size and for size 0. When size 0 was requested,
    // the retry would repeat the same search, so an empty fallback is passed instead.
    auto filter = [&](int32_t dotSize) {
        return ColourOrEvery(
            FormatFilter(QStringLiteral("FileName = '%1' AND DotSizeCode = '%2'"), fileName, dotSize),
            inkColorCode);
    };
    // The retry is for the rows of every dot size (code 0).
    return SelectFirst(*m_pProfileInkVolume, filter(dotSizeCode), dotSizeCode != 0 ? filter(0) : QString(),
                       kSortByColour, error) == Pick::Row &&
           ReadDots(*m_pProfileInkVolume, count, values, error) &&
           m_pProfileInkVolume->GetLong(kStatus, status, error);
}

// The caller supplies the output setting code directly, with no profile record to derive it from.
// The status is read last, so it is left alone if the selection or the values fail.
bool CACInfoInkVolume::GetInkVolumesSD(const QString& fileName, const int32_t dotSizes[], int32_t count,
                                       int32_t inkColorCode, const QString& outputSettingCode,
                                       int32_t values[], int32_t& status, int32_t /*reserved*/, CError* error)
{
    if (!InitProfileInkVolumeSD(error))
        return false;
    const QString key = FormatFilter(QStringLiteral("FileName = '%1'"), fileName);
    return SelectFirst(*m_pProfileInkVolumeSD, ShotFilter(key, inkColorCode, outputSettingCode), QString(),
                       kSortByColourAndSetting, error) == Pick::Row &&
           WriteShots(*m_pProfileInkVolumeSD, dotSizes, count, values, error) &&
           m_pProfileInkVolumeSD->GetLong(kStatus, status, error);
}

// Dot size and waveform must both match exactly, as there is no fallback. Unlike GetInkVolumeWF,
// waveform 0 is looked up in this same table, and finding no row gives false rather than zeros.
bool CACInfoInkVolume::GetInkVolumesWF(const QString& fileName, int32_t waveformCode, int32_t dotSizeCode,
                                       int32_t inkColorCode, int32_t values[], int32_t& status, int32_t count,
                                       CError* error)
{
    if (!InitProfileInkVolumeWF(error))
        return false;
    const QString filter = ColourOrEvery(
        FormatFilter(QStringLiteral("FileName = '%1' AND WaveformCode = '%2' AND DotSizeCode = '%3'"),
                     fileName, waveformCode, dotSizeCode),
        inkColorCode);
    return SelectFirst(*m_pProfileInkVolumeWF, filter, QString(), kSortByColour, error) == Pick::Row &&
           ReadDots(*m_pProfileInkVolumeWF, count, values, error) &&
           m_pProfileInkVolumeWF->GetLong(kStatus, status, error);
}

} // namespace ledgerwell
