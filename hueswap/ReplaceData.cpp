/*
 * Holds a colour-replacement model: a slot table, a mode, an optional direct replacement and four
 * lists of heap entries, which the model owns once they are added. The CMYK lists also feed
 * indexes by source colour that answer the duplicate checks, so list and index must change
 * together through the add and remove methods. GetData clears the model, loads a file and packs
 * the lists into flat arrays, whose addresses hold until the contents are deleted or packed again.
 */
#include "ReplaceData.h"

#include "FileIo.h"
#include "ReplaceFile.h"

#include <algorithm>

namespace hueswap {

namespace {

// One cursor walks whichever list its last start chose.
template <typename T>
bool StartPos(std::list<T*>& list, std::list<T*>*& cursorList, typename std::list<T*>::iterator& cursor)
{
    // An empty list leaves an earlier walk in place, so call Next only after a true result.
    if (list.empty())
        return false;
    cursorList = &list;
    cursor = list.begin();
    return true;
}

// Returns the entry under the cursor and steps on. The last entry already comes with more set to
// false, so use the entry before testing more; later calls give null until a new start.
template <typename T>
T* Next(bool& more, std::list<T*>*& cursorList, typename std::list<T*>::iterator& cursor)
{
    more = false;
    if (!cursorList || cursor == cursorList->end())
        return nullptr;
    T* entry = *cursor++;
    more = cursor != cursorList->end();
    if (!more)
        cursorList = nullptr;
    return entry;
}

// Removes every occurrence of the entry, keeping a cursor that stood on it valid.
template <typename T>
void Unlink(std::list<T*>& list, T* entry, std::list<T*>*& cursorList,
            typename std::list<T*>::iterator& cursor)
{
    for (auto it = list.begin(); it != list.end();) {
        if (*it != entry) {
            ++it;
            continue;
        }
        // Erasing would invalidate a cursor on this node, so it steps forward first. If the node
        // was the tail, the cursor becomes end() and Next returns null.
        if (cursorList == &list && cursor == it)
            ++cursor;
        it = list.erase(it);
    }
}

template <typename T> void DeleteAll(std::list<T*>& list)
{
    for (T* entry : list)
        delete entry;
    list.clear();
}

// Copies the entries themselves, because each model deletes its own and shared pointers would be
// deleted twice.
template <typename T> void CopyAll(std::list<T*>& to, const std::list<T*>& from)
{
    for (const T* entry : from)
        to.push_back(new T(*entry));
}

template <typename T> int Count(const std::list<T*>& list)
{
    return static_cast<int>(list.size());
}

// Packs each entry's record of the given size into one array.
template <typename T>
std::uint8_t* PackList(const std::list<T*>& list, int recordSize, std::vector<std::uint8_t>& array,
                       int& count)
{
    count = Count(list);
    // This may move the array, so pointers from an earlier packing must not be used afterwards.
    // Record n starts at n * recordSize.
    array.assign(list.size() * static_cast<std::size_t>(recordSize), 0);
    std::size_t offset = 0;
    for (const T* entry : list) {
        entry->GetDataBuffer(array.data() + offset, recordSize);
        offset += static_cast<std::size_t>(recordSize);
    }
    return array.empty() ? nullptr : array.data();
}

// The caller passes the line end because it differs by key: ReplaceMode and SlotCount lines end in
// CR LF, Slot_n lines and the entry counts in LF.
std::string CountLine(const char* key, int value, const char* end)
{
    return std::string(key) + "=" + std::to_string(value) + end;
}

// Replaces one byte, counted from the most significant: WithByte(0x11223344, 1, 0xFF) shifts by 16
// and gives 0x11FF3344. byteFromTop must be 0 to 3.
std::uint32_t WithByte(std::uint32_t color, int byteFromTop, std::uint8_t value)
{
    const int shift = 24 - 8 * byteFromTop;
    return (color & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(value) << shift);
}

} // namespace

CReplaceData::CReplaceData() = default;

CReplaceData::CReplaceData(const CReplaceData& other)
{
    CopyFrom(other);
}

CReplaceData& CReplaceData::operator=(const CReplaceData& other)
{
    // Without this test, self-assignment would delete the entries it is about to copy.
    if (this != &other) {
        DeleteContents();
        CopyFrom(other);
    }
    return *this;
}

CReplaceData::~CReplaceData()
{
    DeleteContents();
}

// Appends to the lists, so the target must be empty: newly constructed or just cleared by
// DeleteContents.
void CReplaceData::CopyFrom(const CReplaceData& other)
{
    m_strFileName = other.m_strFileName;
    m_nSlotCount = other.m_nSlotCount;
    m_vecSlotTable = other.m_vecSlotTable;
    m_nMode = other.m_nMode;
    m_bDirect = other.m_bDirect;
    m_nDirectSource = other.m_nDirectSource;
    m_nDirectDestination = other.m_nDirectDestination;
    // Re-adding rebuilds the indexes over this model's own entries, in the same order.
    for (const CSlotColor* entry : other.m_lstCMYKSlotColor)
        AddCMYKSlotColor(new CSlotColor(*entry));
    for (const CSpotInk* entry : other.m_lstCMYKSpotInk)
        AddCMYKSpotInk(new CSpotInk(*entry));
    CopyAll(m_lstRGBSlotColor, other.m_lstRGBSlotColor);
    CopyAll(m_lstRGBSpotInk, other.m_lstRGBSpotInk);
    // The record holds addresses, so it is packed anew over this model's own arrays instead of
    // being copied.
    if (other.m_bPacked) {
        PackReplaceData(m_data);
        m_bPacked = true;
    }
}

bool CReplaceData::LoadData(const std::u16string& path, CError& error)
{
    // A missing file returns false and leaves error untouched.
    if (!detail::PathExists(path))
        return false;
    if (!CReplaceFile().Load(path, *this, error))
        return false;
    m_strFileName = path;
    return true;
}

bool CReplaceData::SaveData(const std::u16string& path, CError& error)
{
    if (!CReplaceFile().Save(path, *this, error))
        return false;
    m_strFileName = path;
    return true;
}

// The old contents go first, even if the load then fails. Null comes back with error untouched
// when the path has too few folders or the file is missing. The record belongs to this object, and
// later adds and removals don't update it.
REPLACE_DATA* CReplaceData::GetData(const std::u16string& path, CError& error)
{
    DeleteContents();
    std::u16string replacePath;
    if (!GetReplaceFilePath(path, replacePath) || !LoadData(replacePath, error))
        return nullptr;
    m_data = REPLACE_DATA{};
    PackReplaceData(m_data);
    m_bPacked = true;
    return &m_data;
}

void CReplaceData::Close()
{
    DeleteContents();
}

// A given table must hold at least slotCount values; a null one gives zeros. A negative count
// makes an empty table.
void CReplaceData::Initialize(int slotCount, const std::int32_t* table)
{
    DeleteContents();
    m_nSlotCount = slotCount;
    m_vecSlotTable.assign(static_cast<std::size_t>(std::max(slotCount, 0)), 0);
    if (table)
        std::copy(table, table + m_vecSlotTable.size(), m_vecSlotTable.begin());
}

void CReplaceData::GetFileName(std::u16string& fileName) const
{
    fileName = m_strFileName;
}

void CReplaceData::SetMode(int mode)
{
    m_nMode = mode;
}

int CReplaceData::GetMode() const
{
    return m_nMode;
}

void CReplaceData::GetModeString(std::string& line) const
{
    line = CountLine("ReplaceMode", m_nMode, "\r\n");
}

int CReplaceData::GetSlotCount() const
{
    return m_nSlotCount;
}

std::int32_t CReplaceData::GetSlotColor(int slot) const
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_vecSlotTable.size())
        return 0;
    return m_vecSlotTable[static_cast<std::size_t>(slot)];
}

void CReplaceData::GetSlotCountString(std::string& line) const
{
    line = CountLine("SlotCount", m_nSlotCount, "\r\n");
}

void CReplaceData::GetSlotColorString(int slot, std::string& line) const
{
    line = CountLine(("Slot_" + std::to_string(slot)).c_str(), GetSlotColor(slot), "\n");
}

void CReplaceData::AddDirectReplace(int source, int destination)
{
    m_bDirect = true;
    m_nDirectSource = source;
    m_nDirectDestination = destination;
}

void CReplaceData::RemoveDirectReplace()
{
    m_bDirect = false;
    m_nDirectSource = m_nDirectDestination = -1;
}

bool CReplaceData::GetDirectReplace(int& source, int& destination) const
{
    // Without a direct replacement the outputs keep their earlier values.
    if (!m_bDirect)
        return false;
    source = m_nDirectSource;
    destination = m_nDirectDestination;
    return true;
}

bool CReplaceData::GetDirectReplaceString(std::string& line) const
{
    if (!m_bDirect)
        return false;
    line = "Direct=" + std::to_string(m_nDirectSource) + ":" + std::to_string(m_nDirectDestination) + "\r\n";
    return true;
}

CSlotColor* CReplaceData::GetNewSlotColorObject() const
{
    // Uses the current slot count, so call Initialize first. The caller owns the object until an
    // add method takes it.
    return new CSlotColor(m_nSlotCount);
}

CSpotInk* CReplaceData::GetNewSpotInkObject() const
{
    return new CSpotInk();
}

// Indexes an entry under its exact source and under four wildcard keys, each with one byte set to
// 0xFF: 0x11223344 gives 0xFF223344, 0x11FF3344, 0x1122FF44 and 0x112233FF. For a repeated source,
// the exact index points to the newest entry.
void CReplaceData::AddSlotColorKeys(CSlotColor* slotColor)
{
    const std::uint32_t source = slotColor->GetSourceColor();
    m_mapSlotColorSource[source] = slotColor;
    for (int i = 0; i < 4; ++i)
        m_mapSlotColorWildcard.emplace(WithByte(source, i, 0xFF), slotColor);
}

// Takes ownership. The keys come from the source colour as it is now, so set it before adding; a
// later change does not reach the indexes.
void CReplaceData::AddCMYKSlotColor(CSlotColor* slotColor)
{
    if (!slotColor)
        return;
    m_lstCMYKSlotColor.push_back(slotColor);
    AddSlotColorKeys(slotColor);
}

void CReplaceData::RemoveCMYKSlotColor(CSlotColor* slotColor)
{
    if (!slotColor)
        return;
    Unlink(m_lstCMYKSlotColor, slotColor, m_pSlotCursorList, m_itSlotCursor);
    // The exact key is read from the entry, so this must come before the delete. The wildcard keys
    // are found by pointer.
    m_mapSlotColorSource.erase(slotColor->GetSourceColor());
    std::erase_if(m_mapSlotColorWildcard, [slotColor](const auto& key) { return key.second == slotColor; });
    delete slotColor;
}

int CReplaceData::GetCMYKSlotColorCount() const
{
    return Count(m_lstCMYKSlotColor);
}

bool CReplaceData::GetCMYKSlotColorStartPos()
{
    // The CMYK and RGB slot lists share one cursor, so starting on a non-empty list ends a walk of
    // the other. The spot ink lists share theirs likewise.
    return StartPos(m_lstCMYKSlotColor, m_pSlotCursorList, m_itSlotCursor);
}

CSlotColor* CReplaceData::GetCMYKSlotColorNext(bool& more)
{
    return Next(more, m_pSlotCursorList, m_itSlotCursor);
}

CSlotColor* CReplaceData::GetTailCMYKSlotColor() const
{
    return m_lstCMYKSlotColor.empty() ? nullptr : m_lstCMYKSlotColor.back();
}

void CReplaceData::GetCMYKSlotColorCountString(std::string& line) const
{
    line = CountLine("CMYKSlotColorCount", GetCMYKSlotColorCount(), "\n");
}

void CReplaceData::AddCMYKSpotInk(CSpotInk* spotInk)
{
    if (!spotInk)
        return;
    m_lstCMYKSpotInk.push_back(spotInk);
    m_mapSpotInkSource.emplace(spotInk->GetSourceColor(), spotInk);
}

void CReplaceData::RemoveCMYKSpotInk(CSpotInk* spotInk)
{
    if (!spotInk)
        return;
    Unlink(m_lstCMYKSpotInk, spotInk, m_pSpotCursorList, m_itSpotCursor);
    // Inks with different masks can share a source colour, so matching by pointer spares the
    // others.
    std::erase_if(m_mapSpotInkSource, [spotInk](const auto& key) { return key.second == spotInk; });
    delete spotInk;
}

int CReplaceData::GetCMYKSpotInkCount() const
{
    return Count(m_lstCMYKSpotInk);
}

bool CReplaceData::GetCMYKSpotInkStartPos()
{
    return StartPos(m_lstCMYKSpotInk, m_pSpotCursorList, m_itSpotCursor);
}

CSpotInk* CReplaceData::GetCMYKSpotInkNext(bool& more)
{
    return Next(more, m_pSpotCursorList, m_itSpotCursor);
}

CSpotInk* CReplaceData::GetTailCMYKSpotInk() const
{
    return m_lstCMYKSpotInk.empty() ? nullptr : m_lstCMYKSpotInk.back();
}

void CReplaceData::GetCMYKSpotInkCountString(std::string& line) const
{
    line = CountLine("CMYKSpotInkCount", GetCMYKSpotInkCount(), "\n");
}

void CReplaceData::AddRGBSlotColor(CSlotColor* slotColor)
{
    if (slotColor)
        m_lstRGBSlotColor.push_back(slotColor);
}

void CReplaceData::RemoveRGBSlotColor(CSlotColor* slotColor)
{
    // RGB entries have no index to clean up. Null is accepted: the add method doesn't store it,
    // and deleting null does nothing.
    Unlink(m_lstRGBSlotColor, slotColor, m_pSlotCursorList, m_itSlotCursor);
    delete slotColor;
}

int CReplaceData::GetRGBSlotColorCount() const
{
    return Count(m_lstRGBSlotColor);
}

bool CReplaceData::GetRGBSlotColorStartPos()
{
    return StartPos(m_lstRGBSlotColor, m_pSlotCursorList, m_itSlotCursor);
}

CSlotColor* CReplaceData::GetRGBSlotColorNext(bool& more)
{
    return Next(more, m_pSlotCursorList, m_itSlotCursor);
}

void CReplaceData::GetRGBSlotColorString(std::string& line) const
{
    line = CountLine("RGBSlotColorCount", GetRGBSlotColorCount(), "\n");
}

void CReplaceData::AddRGBSpotInk(CSpotInk* spotInk)
{
    if (spotInk)
        m_lstRGBSpotInk.push_back(spotInk);
}

void CReplaceData::RemoveRGBSpotInk(CSpotInk* spotInk)
{
    Unlink(m_lstRGBSpotInk, spotInk, m_pSpotCursorList, m_itSpotCursor);
    // Runs even when the entry was not in the list, so the caller must drop the pointer.
    delete spotInk;
}

int CReplaceData::GetRGBSpotInkCount() const
{
    return Count(m_lstRGBSpotInk);
}

bool CReplaceData::GetRGBSpotInkStartPos()
{
    return StartPos(m_lstRGBSpotInk, m_pSpotCursorList, m_itSpotCursor);
}

CSpotInk* CReplaceData::GetRGBSpotInkNext(bool& more)
{
    return Next(more, m_pSpotCursorList, m_itSpotCursor);
}

void CReplaceData::GetRGBSpotInkString(std::string& line) const
{
    line = CountLine("RGBSpotInkCount", GetRGBSpotInkCount(), "\n");
}

bool CReplaceData::IsDuplicateCMYKSlotColorSource(std::uint32_t source) const
{
    return m_mapSlotColorSource.count(source) != 0;
}

bool CReplaceData::IsLookupSpotInk(std::uint32_t source, std::uint32_t mask) const
{
    const auto [first, last] = m_mapSpotInkSource.equal_range(source);
    return std::any_of(first, last, [mask](const auto& key) { return key.second->GetMaskColor() == mask; });
}

bool CReplaceData::IsDuplicateCMYKSpotInkSource(const CSpotInk* spotInk) const
{
    return spotInk && IsLookupSpotInk(spotInk->GetSourceColor(), spotInk->GetMaskColor());
}

// Looks for a slot colour that the ink also matches. A zero mask byte leaves its position open, so
// that byte becomes 0xFF as in the wildcard keys: source 0x11003344 with mask 0xFF00FFFF gives
// 0x11FF3344, a key that slot colour 0x11223344 has too.
bool CReplaceData::IsDuplicateCMYKSource(const CSpotInk* spotInk) const
{
    if (!spotInk)
        return false;
    std::uint32_t key = spotInk->GetSourceColor();
    for (int i = 0; i < 4; ++i) {
        if (WithByte(spotInk->GetMaskColor(), i, 0) == spotInk->GetMaskColor())
            key = WithByte(key, i, 0xFF);
    }
    return m_mapSlotColorWildcard.count(key) != 0;
}

// The same test from the slot colour's side, zeroing each byte in turn in both source and full
// mask. For 0x11223344 and i = 1 it looks for an ink with source 0x11003344 and mask 0xFF00FFFF,
// so the ink's open byte must be stored as 0.
bool CReplaceData::IsDuplicateCMYKSource(const CSlotColor* slotColor) const
{
    if (!slotColor)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (IsLookupSpotInk(WithByte(slotColor->GetSourceColor(), i, 0), WithByte(0xFFFFFFFFu, i, 0)))
            return true;
    }
    return false;
}

bool CReplaceData::GetReplaceFilePath(const std::u16string& path, std::u16string& replacePath) const
{
    const std::size_t slash = path.rfind(u'/');
    if (slash == std::u16string::npos)
        return false;
    std::vector<std::u16string> names;
    for (std::size_t start = 0; start < slash;) {
        std::size_t end = path.find(u'/', start);
        if (end == std::u16string::npos || end > slash)
            end = slash;
        // Empty names are skipped, so a leading or doubled slash does not count as a folder.
        if (end > start)
            names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (names.size() < 4)
        return false;
    names[names.size() - 2] = u"Replace";
    replacePath = path.front() == u'/' ? u"/" : u"";
    for (const auto& name : names)
        replacePath += name + u"/";
    replacePath += path.substr(slash + 1);
    return true;
}

// File name, mode and slot count survive this; the entries, slot table, indexes, direct
// replacement and packed arrays do not.
void CReplaceData::DeleteContents()
{
    m_bPacked = false;
    m_data = REPLACE_DATA{};
    // Swapping with an empty vector gives up the storage, which clear() would keep.
    for (auto& array : m_vecPacked)
        std::vector<std::uint8_t>().swap(array);
    m_vecSlotTable.clear();
    m_pSlotCursorList = nullptr;
    m_pSpotCursorList = nullptr;
    DeleteAll(m_lstCMYKSlotColor);
    DeleteAll(m_lstCMYKSpotInk);
    DeleteAll(m_lstRGBSlotColor);
    DeleteAll(m_lstRGBSpotInk);
    m_mapSlotColorSource.clear();
    m_mapSpotInkSource.clear();
    m_mapSlotColorWildcard.clear();
    RemoveDirectReplace();
}

// Points the record at this object's own vectors. The slot table is not copied, so the record sees
// the live one.
void CReplaceData::PackReplaceData(REPLACE_DATA& record)
{
    record.nSlotCount = m_nSlotCount;
    record.pSlotTable = m_vecSlotTable.empty() ? nullptr : m_vecSlotTable.data();
    record.nReplaceMode = m_nMode;
    record.pCMYKSlotColor = PackList(m_lstCMYKSlotColor, HUESWAP_SLOT_COLOR_RECORD_SIZE, m_vecPacked[0],
                                     record.nCMYKSlotColorCount);
    record.pCMYKSpotInk =
        PackList(m_lstCMYKSpotInk, HUESWAP_SPOT_INK_RECORD_SIZE, m_vecPacked[1], record.nCMYKSpotInkCount);
    record.pRGBSlotColor = PackList(m_lstRGBSlotColor, HUESWAP_SLOT_COLOR_RECORD_SIZE, m_vecPacked[2],
                                    record.nRGBSlotColorCount);
    record.pRGBSpotInk =
        PackList(m_lstRGBSpotInk, HUESWAP_SPOT_INK_RECORD_SIZE, m_vecPacked[3], record.nRGBSpotInkCount);
    // No direct replacement is written as 0 and 0, not as the -1 that RemoveDirectReplace stores.
    record.nDirectSource = m_bDirect ? m_nDirectSource : 0;
    record.nDirectDestination = m_bDirect ? m_nDirectDestination : 0;
}

} // namespace hueswap
