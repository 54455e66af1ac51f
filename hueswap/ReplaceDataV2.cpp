/*
 * Holds the version 2 replacement model in memory: record tables keyed by a packed colour value or
 * by a name, with ink lists, short texts and a few plain settings beside them. The add methods
 * derive a key from the record and hand it to AddRecord, after which the table owns the record.
 * Lookups run through FindValue and then copy the result into the caller's arrays. The length of
 * the multi-colour ink list decides how many ink amounts a lookup copies, so that list must be
 * filled before ink lookups give useful results. Reading and writing files is passed on to
 * CReplaceFileV2.
 */
#include "ReplaceDataV2.h"

#include "ReplaceFileV2.h"

#include <algorithm>
#include <cstring>

namespace hueswap {

namespace {

static_assert(sizeof(int) == 4, "the records carry 32-bit ints");

// Puts values[0] in the lowest byte and values[3] in the highest: {1, 2, 3, 4} gives 0x04030201.
// Values are not masked, so each must be within 0 to 255; 256 in the first place would give the
// same key as 1 in the second.
std::uint32_t Pack(const int* values)
{
    return static_cast<std::uint32_t>(values[0]) | static_cast<std::uint32_t>(values[1]) << 8 |
           static_cast<std::uint32_t>(values[2]) << 16 | static_cast<std::uint32_t>(values[3]) << 24;
}

// The order k, c, m, y fixes the key layout, and a lookup must pass its four ints in that same
// order to hit the record. With c at 255 and the rest 0 the key is 0x0000FF00.
template <typename Record> std::uint32_t ValueKey(const Record& record)
{
    const int values[4] = {record.k, record.c, record.m, record.y};
    return Pack(values);
}

// The search stops at HUESWAP_NAME_MAX, so a name that fills its array without a terminator still
// gives a key, of exactly that many characters.
template <typename Record> std::u16string NameKey(const Record& record)
{
    const char16_t* end = std::find(record.name, record.name + HUESWAP_NAME_MAX, u'\0');
    return std::u16string(record.name, end);
}

// The table holds the record under the key; a record displaced from there is released.
template <typename Table, typename Key, typename Record>
void AddRecord(Table& table, Key key, Record* record, bool listKey)
{
    // try_emplace leaves an existing entry alone and reports it, which gives the chance to release
    // the old record before the new one takes its place. The key is passed as a copy here because
    // it is still needed for the key list below.
    auto [it, inserted] = table.records.try_emplace(key, record);
    if (!inserted) {
        // Adding the same pointer again under its key must not delete it, or the table would keep
        // a dangling record.
        if (it->second != record)
            delete it->second;
        it->second = record;
    }
    // The key list keeps the order of adding, and a replaced record adds its key once more: two
    // adds under one key leave one record and two list entries.
    if (listKey)
        table.keys.push_back(std::move(key));
}

// A missing key gives null and leaves the table unchanged.
template <typename Table, typename Key> const auto* Find(const Table& table, const Key& key)
{
    const auto it = table.records.find(key);
    return it == table.records.end() ? nullptr : it->second;
}

// Clears the whole buffer first, so null gives an empty string and nothing of a longer earlier
// text stays behind. The last character of the text is not stored: "abcd" becomes "abc", and a
// single character becomes an empty string. For the same reason the text must not point into the
// buffer being set.
void StoreText(char16_t (&to)[HUESWAP_TEXT_MAX], const char16_t* text)
{
    std::fill(std::begin(to), std::end(to), u'\0');
    if (!text)
        return;
    const std::size_t length = std::char_traits<char16_t>::length(text);
    // The length is unsigned, so without this test an empty text would wrap at length - 1 and the
    // copy would read past its end. The limit of HUESWAP_TEXT_MAX - 1 keeps the last element as
    // the terminator.
    if (length > 1)
        std::copy(text, text + std::min<std::size_t>(length - 1, HUESWAP_TEXT_MAX - 1), to);
}

// False means nothing was written, either because the list is empty or because there is no output
// array. The array needs room for the whole list, as no size is passed in.
bool CopyList(const std::vector<int>& list, int* codes)
{
    if (list.empty() || !codes)
        return false;
    std::copy(list.begin(), list.end(), codes);
    return true;
}

int Length(const std::vector<int>& list)
{
    return static_cast<int>(list.size());
}

} // namespace

CReplaceDataV2::CReplaceDataV2() = default;

// The tables copy and release their own records; every other member is a plain value.
CReplaceDataV2::CReplaceDataV2(const CReplaceDataV2& other) = default;

CReplaceDataV2& CReplaceDataV2::operator=(const CReplaceDataV2& other) = default;

CReplaceDataV2::~CReplaceDataV2() = default;

// Releases the records of every table, so pointers obtained earlier through the map getters are no
// longer usable. The replace mode, the special inkset and the set counts for special inks,
// multi-colour inks and mono colour destinations keep their values.
void CReplaceDataV2::DeleteContents()
{
    std::fill(std::begin(m_szDeviceProfileName), std::end(m_szDeviceProfileName), u'\0');
    std::fill(std::begin(m_szHash), std::end(m_szHash), u'\0');
    std::fill(std::begin(m_szVersion), std::end(m_szVersion), u'\0');
    m_lstSpecialInk.clear();
    m_lstMultiColorInk.clear();
    m_lstMonoColorDestination.clear();
    m_tblColorValueToInk.Release();
    m_tblColorNameToLab.Release();
    m_tblColorValueToLab.Release();
    m_tblColorNameToInk.Release();
    m_tblGradationValueToInk.Release();
    m_tblGradationNameToInk.Release();
    m_tblColorValueToRaw.Release();
    m_tblColorNameToRaw.Release();
    m_tblColorNameToLabMtce.Release();
    m_tblColorValueToLabMtce.Release();
    m_nMonoColorSource = 0;
}

bool CReplaceDataV2::LoadFile(const std::u16string& path, CError& error)
{
    return CReplaceFileV2().ReadReplaceFile(path, *this, error);
}

bool CReplaceDataV2::SaveFile(const std::u16string& path, CError& error) const
{
    return CReplaceFileV2().WriteReplaceFile(path, *this, error);
}

// Only builds a name and touches no file: "job.prf" becomes "job.prfw". The destination needs room
// for the source length plus two, up to HUESWAP_RENAME_MAX characters; with a null argument it is
// left as it was.
void CReplaceDataV2::RenameFile(const char16_t* source, char16_t* destination) const
{
    if (!source || !destination)
        return;
    // Two places are held back for the added letter and the terminator, so a longer source is cut
    // rather than written past HUESWAP_RENAME_MAX.
    const std::size_t length =
        std::min<std::size_t>(std::char_traits<char16_t>::length(source), HUESWAP_RENAME_MAX - 2);
    std::copy(source, source + length, destination);
    destination[length] = u'w';
    destination[length + 1] = u'\0';
}

void CReplaceDataV2::AddVersion(const char16_t* text)
{
    StoreText(m_szVersion, text);
}

const char16_t* CReplaceDataV2::GetVersionData() const
{
    return m_szVersion;
}

void CReplaceDataV2::AddHashValue(const char16_t* text)
{
    StoreText(m_szHash, text);
}

const char16_t* CReplaceDataV2::GetHashData() const
{
    return m_szHash;
}

void CReplaceDataV2::SetDeviceProfileName(const char16_t* text)
{
    StoreText(m_szDeviceProfileName, text);
}

const char16_t* CReplaceDataV2::GetDeviceProfileName() const
{
    return m_szDeviceProfileName;
}

void CReplaceDataV2::SetReplaceMode(int mode)
{
    m_nReplaceMode = mode;
}

int CReplaceDataV2::GetReplaceMode() const
{
    return m_nReplaceMode;
}

// Replaces the one stored value; unlike the ink colour codes below, insets do not accumulate.
void CReplaceDataV2::AddSpecialInkset(int inkset)
{
    m_nSpecialInkset = inkset;
}

int CReplaceDataV2::GetSpecialInkset() const
{
    return m_nSpecialInkset;
}

void CReplaceDataV2::AddSpecialInkColorCode(int code)
{
    m_lstSpecialInk.push_back(code);
}

void CReplaceDataV2::SetSpecialInkCount(int count)
{
    m_nSpecialInkCount = count;
}

bool CReplaceDataV2::GetSpecialInk(int* codes) const
{
    return CopyList(m_lstSpecialInk, codes);
}

// Gives the real length of the list, not the number passed to SetSpecialInkCount, so it is the
// right size for the array handed to GetSpecialInk.
int CReplaceDataV2::GetSpecialInkCount() const
{
    return Length(m_lstSpecialInk);
}

void CReplaceDataV2::AddMultiColorInk(int code)
{
    m_lstMultiColorInk.push_back(code);
}

void CReplaceDataV2::SetMultiColorCount(int count)
{
    m_nMultiColorCount = count;
}

// Hands out the live list. Changing it also changes InkCount, and with it how many amounts the ink
// lookups write.
std::vector<int>& CReplaceDataV2::GetMultiColorInk()
{
    return m_lstMultiColorInk;
}

// Gives the number stored by SetMultiColorCount, which adding inks does not alter. Size arrays by
// GetMultiColorInksCount instead, which counts the list itself.
int CReplaceDataV2::GetMultiColorInkCount() const
{
    return m_nMultiColorCount;
}

bool CReplaceDataV2::GetMultiColorInks(int* codes) const
{
    return CopyList(m_lstMultiColorInk, codes);
}

int CReplaceDataV2::GetMultiColorInksCount() const
{
    return Length(m_lstMultiColorInk);
}

void CReplaceDataV2::SetMonoColorSource(int source)
{
    m_nMonoColorSource = source;
}

int CReplaceDataV2::GetMonoColorSource() const
{
    return m_nMonoColorSource;
}

void CReplaceDataV2::AddMonoColorDestination(int code)
{
    m_lstMonoColorDestination.push_back(code);
}

void CReplaceDataV2::SetMonoColorDstCount(int count)
{
    m_nMonoColorDstCount = count;
}

bool CReplaceDataV2::GetMonoColorDestination(int* codes) const
{
    return CopyList(m_lstMonoColorDestination, codes);
}

int CReplaceDataV2::GetMonoColorDestinationCount() const
{
    return Length(m_lstMonoColorDestination);
}

std::uint32_t CReplaceDataV2::PackKCMY(const int* values)
{
    return Pack(values);
}

// Follows the list, not the set count: with 4 codes in the list each ink lookup writes 4 amounts,
// and with 20 it writes HUESWAP_INK_MAX. With an empty list a lookup that finds its record still
// returns true but writes nothing.
int CReplaceDataV2::InkCount() const
{
    // Records hold 16 ink amounts; inks past the sixteenth have none.
    return std::min(GetMultiColorInksCount(), HUESWAP_INK_MAX);
}

namespace {

// The lookups copy from a found record; every output must be given.
template <typename Record> bool CopyInks(const Record* record, int* inks, int count)
{
    // A null record is how a failed lookup arrives here, so a false result covers both an unknown
    // key and a missing output, and leaves the array untouched.
    if (!record || !inks)
        return false;
    std::copy(record->inks, record->inks + count, inks);
    return true;
}

// Both ink sets are copied with the same count, and neither is written unless both outputs are
// given.
template <typename Record> bool CopyGradation(const Record* record, int* inks, int* inks2, int count)
{
    if (!record || !inks || !inks2)
        return false;
    std::copy(record->inks, record->inks + count, inks);
    std::copy(record->inks2, record->inks2 + count, inks2);
    return true;
}

template <typename Record> bool CopyLab(const Record* record, float* lab)
{
    if (!record || !lab)
        return false;
    std::copy(record->lab, record->lab + 3, lab);
    return true;
}

// The pointer type selects the key: an int pointer must lead to four values for Pack, any other to
// a zero-terminated name that must match exactly. The casts give every return the same type, which
// the deduced return type requires.
template <typename Table, typename Key> const auto* FindValue(const Table& table, const Key* key)
{
    using Record = std::remove_pointer_t<typename decltype(table.records)::mapped_type>;
    if (!key)
        return static_cast<const Record*>(nullptr);
    // The choice has to be made at compile time, since the branch for the other key type would not
    // compile against this table.
    if constexpr (std::is_same_v<Key, int>)
        return static_cast<const Record*>(Find(table, Pack(key)));
    else
        return static_cast<const Record*>(Find(table, std::u16string(key)));
}

// Copies the map but not the records: the pointers in the copy still belong to the table. They
// must not be deleted, and they end when their record is replaced, the contents are deleted or the
// model is destroyed.
template <typename Table> auto MapCopy(const Table& table)
{
    return table.records;
}

} // namespace

// The record must come from new, because the table later deletes it. Its key is taken now, so
// changing the colour fields afterwards does not move it to another key. Null is ignored.
void CReplaceDataV2::AddColorValueToInk(COLORVALUE_TO_INK* record)
{
    if (record)
        AddRecord(m_tblColorValueToInk, ValueKey(*record), record, true);
}

bool CReplaceDataV2::GetColorValueToInk(const int* colour, int* inks) const
{
    return CopyInks(FindValue(m_tblColorValueToInk, colour), inks, InkCount());
}

// Reports only whether the colour has a record; a null colour gives false.
bool CReplaceDataV2::GetColorValueToInkGrayBalance(const int* colour, int&) const
{
    return FindValue(m_tblColorValueToInk, colour) != nullptr;
}

ValueTable<COLORVALUE_TO_INK> CReplaceDataV2::GetColorValueToInk() const
{
    return MapCopy(m_tblColorValueToInk);
}

// Gives the keys in the order of adding, with repeats where a record was replaced, so walking them
// can meet the same record twice.
void CReplaceDataV2::GetColorValueToInk(std::vector<std::uint32_t>& keys) const
{
    keys = m_tblColorValueToInk.keys;
}

void CReplaceDataV2::SetColorValueToInkCount(int count)
{
    m_tblColorValueToInk.count = count;
}

// The count is a separate stored number; adding records does not change it, so it can differ from
// the number of records in the table.
int CReplaceDataV2::GetColorValueToInkCount() const
{
    return m_tblColorValueToInk.count;
}

// Uses the same record type as the ink table but a table of its own. One record must not be added
// to both, as each would release it.
void CReplaceDataV2::AddColorValueToRaw(COLORVALUE_TO_INK* record)
{
    if (record)
        AddRecord(m_tblColorValueToRaw, ValueKey(*record), record, true);
}

bool CReplaceDataV2::GetColorValueToRaw(const int* colour, int* inks) const
{
    return CopyInks(FindValue(m_tblColorValueToRaw, colour), inks, InkCount());
}

ValueTable<COLORVALUE_TO_INK> CReplaceDataV2::GetColorValueToRaw() const
{
    return MapCopy(m_tblColorValueToRaw);
}

void CReplaceDataV2::GetColorValueToRaw(std::vector<std::uint32_t>& keys) const
{
    keys = m_tblColorValueToRaw.keys;
}

void CReplaceDataV2::SetColorValueToRawCount(int count)
{
    m_tblColorValueToRaw.count = count;
}

int CReplaceDataV2::GetColorValueToRawCount() const
{
    return m_tblColorValueToRaw.count;
}

// Lab lookups always copy three floats and do not depend on the ink list.
void CReplaceDataV2::AddColorValueToLab(COLORVALUE_TO_LAB* record)
{
    if (record)
        AddRecord(m_tblColorValueToLab, ValueKey(*record), record, true);
}

bool CReplaceDataV2::GetColorValueToLab(const int* colour, float* lab) const
{
    return CopyLab(FindValue(m_tblColorValueToLab, colour), lab);
}

ValueTable<COLORVALUE_TO_LAB> CReplaceDataV2::GetColorValueToLab() const
{
    return MapCopy(m_tblColorValueToLab);
}

void CReplaceDataV2::GetColorValueToLab(std::vector<std::uint32_t>& keys) const
{
    keys = m_tblColorValueToLab.keys;
}

void CReplaceDataV2::SetColorValueToLabCount(int count)
{
    m_tblColorValueToLab.count = count;
}

int CReplaceDataV2::GetColorValueToLabCount() const
{
    return m_tblColorValueToLab.count;
}

void CReplaceDataV2::AddColorValueToLabMtce(COLORVALUE_TO_LAB_MTCE* record)
{
    if (record)
        AddRecord(m_tblColorValueToLabMtce, ValueKey(*record), record, true);
}

bool CReplaceDataV2::GetColorValueToLabMtce(const int* colour, int* inks) const
{
    return CopyInks(FindValue(m_tblColorValueToLabMtce, colour), inks, InkCount());
}

ValueTable<COLORVALUE_TO_LAB_MTCE> CReplaceDataV2::GetColorValueToLabMtce() const
{
    return MapCopy(m_tblColorValueToLabMtce);
}

void CReplaceDataV2::GetColorValueToLabMtce(std::vector<std::uint32_t>& keys) const
{
    keys = m_tblColorValueToLabMtce.keys;
}

// Points at the live map, not a copy. Entries put in or replaced through it bypass AddRecord, so
// the key list is not updated and a displaced record is not released.
ValueTable<COLORVALUE_TO_LAB_MTCE>* CReplaceDataV2::pGetColorValueToLabMtce()
{
    return &m_tblColorValueToLabMtce.records;
}

void CReplaceDataV2::SetColorValueToLabMtceCount(int count)
{
    m_tblColorValueToLabMtce.count = count;
}

int CReplaceDataV2::GetColorValueToLabMtceCount() const
{
    return m_tblColorValueToLabMtce.count;
}

void CReplaceDataV2::AddGradationValueToInk(GRADATIONVALUE_TO_INK* record)
{
    if (record)
        AddRecord(m_tblGradationValueToInk, ValueKey(*record), record, true);
}

// Each output array needs room for InkCount values.
bool CReplaceDataV2::GetGradationValueToInk(const int* colour, int* inks, int* inks2) const
{
    return CopyGradation(FindValue(m_tblGradationValueToInk, colour), inks, inks2, InkCount());
}

ValueTable<GRADATIONVALUE_TO_INK> CReplaceDataV2::GetGradationValueToInk() const
{
    return MapCopy(m_tblGradationValueToInk);
}

void CReplaceDataV2::GetGradationValueToInk(std::vector<std::uint32_t>& keys) const
{
    keys = m_tblGradationValueToInk.keys;
}

void CReplaceDataV2::SetGradationValueToInkCount(int count)
{
    m_tblGradationValueToInk.count = count;
}

int CReplaceDataV2::GetGradationValueToInkCount() const
{
    return m_tblGradationValueToInk.count;
}

// Records are keyed by name up to the first terminator, so a second record with an equal name
// replaces and deletes the first.
void CReplaceDataV2::AddColorNameToInk(COLORNAME_TO_INK* record)
{
    if (record)
        AddRecord(m_tblColorNameToInk, NameKey(*record), record, true);
}

bool CReplaceDataV2::GetColorNameToInk(const char16_t* name, int* inks) const
{
    return CopyInks(FindValue(m_tblColorNameToInk, name), inks, InkCount());
}

bool CReplaceDataV2::GetColorNameToInkGrayBalance(const char16_t* name, int&) const
{
    return FindValue(m_tblColorNameToInk, name) != nullptr;
}

NameTable<COLORNAME_TO_INK> CReplaceDataV2::GetColorNameToInk() const
{
    return MapCopy(m_tblColorNameToInk);
}

void CReplaceDataV2::GetColorNameToInk(std::vector<std::u16string>& keys) const
{
    keys = m_tblColorNameToInk.keys;
}

void CReplaceDataV2::SetColorNameToInkCount(int count)
{
    m_tblColorNameToInk.count = count;
}

int CReplaceDataV2::GetColorNameToInkCount() const
{
    return m_tblColorNameToInk.count;
}

void CReplaceDataV2::AddColorNameToRaw(COLORNAME_TO_INK* record)
{
    if (record)
        AddRecord(m_tblColorNameToRaw, NameKey(*record), record, true);
}

bool CReplaceDataV2::GetColorNameToRaw(const char16_t* name, int* inks) const
{
    return CopyInks(FindValue(m_tblColorNameToRaw, name), inks, InkCount());
}

NameTable<COLORNAME_TO_INK> CReplaceDataV2::GetColorNameToRaw() const
{
    return MapCopy(m_tblColorNameToRaw);
}

void CReplaceDataV2::GetColorNameToRaw(std::vector<std::u16string>& keys) const
{
    keys = m_tblColorNameToRaw.keys;
}

void CReplaceDataV2::SetColorNameToRawCount(int count)
{
    m_tblColorNameToRaw.count = count;
}

int CReplaceDataV2::GetColorNameToRawCount() const
{
    return m_tblColorNameToRaw.count;
}

void CReplaceDataV2::AddColorNameToLab(COLORNAME_TO_LAB* record)
{
    if (record)
        AddRecord(m_tblColorNameToLab, NameKey(*record), record, true);
}

bool CReplaceDataV2::GetColorNameToLab(const char16_t* name, float* lab) const
{
    return CopyLab(FindValue(m_tblColorNameToLab, name), lab);
}

NameTable<COLORNAME_TO_LAB> CReplaceDataV2::GetColorNameToLab() const
{
    return MapCopy(m_tblColorNameToLab);
}

void CReplaceDataV2::GetColorNameToLab(std::vector<std::u16string>& keys) const
{
    keys = m_tblColorNameToLab.keys;
}

void CReplaceDataV2::SetColorNameToLabCount(int count)
{
    m_tblColorNameToLab.count = count;
}

int CReplaceDataV2::GetColorNameToLabCount() const
{
    return m_tblColorNameToLab.count;
}

void CReplaceDataV2::AddColorNameToLabMtce(COLORNAME_TO_LAB_MTCE* record)
{
    if (record)
        AddRecord(m_tblColorNameToLabMtce, NameKey(*record), record, true);
}

bool CReplaceDataV2::GetColorNameToLabMtce(const char16_t* name, int* inks) const
{
    return CopyInks(FindValue(m_tblColorNameToLabMtce, name), inks, InkCount());
}

NameTable<COLORNAME_TO_LAB_MTCE> CReplaceDataV2::GetColorNameToLabMtce() const
{
    return MapCopy(m_tblColorNameToLabMtce);
}

void CReplaceDataV2::GetColorNameToLabMtce(std::vector<std::u16string>& keys) const
{
    keys = m_tblColorNameToLabMtce.keys;
}

// Gives direct access to the live map, with the same duties for the caller as
// pGetColorValueToLabMtce.
NameTable<COLORNAME_TO_LAB_MTCE>* CReplaceDataV2::pGetColorNameToLabMtce()
{
    return &m_tblColorNameToLabMtce.records;
}

void CReplaceDataV2::SetColorNameToLabMtceCount(int count)
{
    m_tblColorNameToLabMtce.count = count;
}

int CReplaceDataV2::GetColorNameToLabMtceCount() const
{
    return m_tblColorNameToLabMtce.count;
}

// Passes false for the key list, so these records can be found by name but their order of adding
// is not kept.
void CReplaceDataV2::AddGradationNameToInk(GRADATIONNAME_TO_INK* record)
{
    if (record)
        AddRecord(m_tblGradationNameToInk, NameKey(*record), record, false);
}

bool CReplaceDataV2::GetGradationNameToInk(const char16_t* name, int* inks, int* inks2) const
{
    return CopyGradation(FindValue(m_tblGradationNameToInk, name), inks, inks2, InkCount());
}

void CReplaceDataV2::SetGradationNameToInkCount(int count)
{
    m_tblGradationNameToInk.count = count;
}

int CReplaceDataV2::GetGradtionNameToInkCount() const
{
    return m_tblGradationNameToInk.count;
}

} // namespace hueswap
