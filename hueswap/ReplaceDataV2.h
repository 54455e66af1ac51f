// The version 2 colour-replacement model: ten tables from a source colour (a colour value
// K,C,M,Y or a colour name) to ink amounts, Lab values, raw ink amounts, Lab maintenance data
// or gradations; three integer lists; a few single values and texts; and a stored count per
// table and list that the caller keeps (no add or clear changes it).
#pragma once

#include "Error.h"
#include "Hueswap.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hueswap {

// Ink amounts a record holds: one per multi-colour ink, so at most 16 multi-colour inks count.
constexpr int HUESWAP_INK_MAX = 16;
// UTF-16 units of a record's name, terminator included (at most 41 characters).
constexpr int HUESWAP_NAME_MAX = 42;
// UTF-16 units of the device profile name, hash and version texts, terminator included.
constexpr int HUESWAP_TEXT_MAX = 256;
// UTF-16 units of RenameFile's destination buffer.
constexpr int HUESWAP_RENAME_MAX = 512;

// Records exchanged with callers. k, c, m, y (each 0 to 255) make the key of the value-keyed
// tables; name is the key of the name-keyed ones. Only the first GetMultiColorInksCount()
// values of inks / inks2 are used. lab holds L*, a*, b* and a reserved fourth number.
// A record handed to an add operation is allocated with new, one object; the model deletes it.
struct COLORVALUE_TO_INK
{
    int k, c, m, y;
    int inks[HUESWAP_INK_MAX];
    float value;
};

struct COLORVALUE_TO_LAB
{
    int k, c, m, y;
    float lab[4];
};

struct COLORVALUE_TO_LAB_MTCE
{
    int k, c, m, y;
    float lab[4];
    float value;
    int inks[HUESWAP_INK_MAX];
    int number;
};

struct GRADATIONVALUE_TO_INK
{
    int k, c, m, y;
    int inks[HUESWAP_INK_MAX];
    int inks2[HUESWAP_INK_MAX];
};

struct COLORNAME_TO_INK
{
    char16_t name[HUESWAP_NAME_MAX];
    int inks[HUESWAP_INK_MAX];
    float value;
};

struct COLORNAME_TO_LAB
{
    char16_t name[HUESWAP_NAME_MAX];
    float lab[4];
};

struct COLORNAME_TO_LAB_MTCE
{
    char16_t name[HUESWAP_NAME_MAX];
    float lab[4];
    float value;
    int inks[HUESWAP_INK_MAX];
    int number;
};

struct GRADATIONNAME_TO_INK
{
    char16_t name[HUESWAP_NAME_MAX];
    int inks[HUESWAP_INK_MAX];
    int inks2[HUESWAP_INK_MAX];
};

// A table keyed by packed colour value (see PackKCMY), ordered by the key as an unsigned number.
template <typename Record> using ValueTable = std::map<std::uint32_t, Record*>;
// A table keyed by colour name, ordered by UTF-16 code units.
template <typename Record> using NameTable = std::map<std::u16string, Record*>;

class HUESWAP_API CReplaceDataV2
{
public:
    // Empty texts, lists and tables; every stored count 0; replace mode 0; special ink set 0;
    // mono-colour source 4.
    CReplaceDataV2();
    // A copy of every member; the copy owns its own copy of every record.
    CReplaceDataV2(const CReplaceDataV2& other);
    // Releases what this object held, then copies as the copy constructor; self-assignment
    // changes nothing.
    CReplaceDataV2& operator=(const CReplaceDataV2& other);
    // DeleteContents, then the containers go.
    ~CReplaceDataV2();

    // Empties the texts, the three lists, the ten tables (releasing their records) and the key
    // lists, and sets the mono-colour source to 0. Stored counts, replace mode and special ink
    // set stay.
    void DeleteContents();

    // Reads the version 2 file at the path into the object, adding to what it holds. False with
    // the error filled when the file can't be opened; false with the error untouched when a line
    // is malformed (what was read before it stays).
    bool LoadFile(const std::u16string& path, CError& error);
    // Writes the object as a version 2 file through a temporary file, so a failed save leaves the
    // previous file whole. False with the error filled. Without multi-colour inks the file holds
    // only the hash, entry, "ProfileName", "MultiColorInkCount" and an empty "MultiColorInk" line:
    // the format's rule for such a file.
    bool SaveFile(const std::u16string& path, CError& error) const;
    // Writes the source text followed by "w" into the destination (room for 512 units; the source
    // is cut at 510 characters). Touches no file.
    void RenameFile(const char16_t* source, char16_t* destination) const;

    // Stores the text without its last character (the file reader hands in the line end); at most
    // 255 characters are kept. A null or empty text stores an empty text.
    void AddVersion(const char16_t* text);
    // The version text (256 units, terminated).
    const char16_t* GetVersionData() const;
    // Stores the hash text without its last character, as AddVersion.
    void AddHashValue(const char16_t* text);
    // The hash text (256 units, terminated).
    const char16_t* GetHashData() const;
    // Stores the device profile name without its last character, as AddVersion.
    void SetDeviceProfileName(const char16_t* text);
    // The device profile name (256 units, terminated).
    const char16_t* GetDeviceProfileName() const;
    // Sets the replace mode.
    void SetReplaceMode(int mode);
    // The replace mode.
    int GetReplaceMode() const;

    // Sets (replaces) the special ink set number.
    void AddSpecialInkset(int inkset);
    // The special ink set number.
    int GetSpecialInkset() const;
    // Appends a code to the special-ink list.
    void AddSpecialInkColorCode(int code);
    // Sets the stored special-ink count.
    void SetSpecialInkCount(int count);
    // Copies the special-ink list into codes (room for GetSpecialInkCount() ints); false when empty.
    bool GetSpecialInk(int* codes) const;
    // The length of the special-ink list.
    int GetSpecialInkCount() const;

    // Appends a code to the multi-colour ink list.
    void AddMultiColorInk(int code);
    // Sets the stored multi-colour count.
    void SetMultiColorCount(int count);
    // The multi-colour ink list itself (not a copy).
    std::vector<int>& GetMultiColorInk();
    // The stored multi-colour count.
    int GetMultiColorInkCount() const;
    // Copies the multi-colour ink list into codes (room for the whole list); false when empty.
    bool GetMultiColorInks(int* codes) const;
    // The length of the multi-colour ink list: the number of ink amounts each record uses.
    int GetMultiColorInksCount() const;

    // Sets the mono-colour source.
    void SetMonoColorSource(int source);
    // The mono-colour source.
    int GetMonoColorSource() const;
    // Appends a code to the mono-colour destination list.
    void AddMonoColorDestination(int code);
    // Sets the stored mono-colour destination count.
    void SetMonoColorDstCount(int count);
    // Copies the mono-colour destination list into codes (room for the whole list); false when empty.
    bool GetMonoColorDestination(int* codes) const;
    // The length of the mono-colour destination list.
    int GetMonoColorDestinationCount() const;

    // Table operations, the same for each table:
    //  Add(record): null does nothing; otherwise the table holds the record under its key (a record
    //    it held there is released) and the key is appended to the key list; the count stays.
    //  Get(colour or name, outputs): false for a null key or output, an empty table or an absent
    //    key; ink outputs receive the first GetMultiColorInksCount() values (at most 16), Lab outputs
    //    three floats. A colour is four ints k, c, m, y.
    //  Get(): a copy of the table (the records stay the object's own).
    //  Get(keys): the key list, one element per add in add order.
    //  Set/Get...Count: the stored count.

    // Adds a record keyed by colour value to the ColorValueToInk table.
    void AddColorValueToInk(COLORVALUE_TO_INK* record);
    // Copies the record's inks for the colour.
    bool GetColorValueToInk(const int* colour, int* inks) const;
    // True when the ColorValueToInk table holds the colour; the int is neither read nor written.
    bool GetColorValueToInkGrayBalance(const int* colour, int& unused) const;
    // A copy of the ColorValueToInk table.
    ValueTable<COLORVALUE_TO_INK> GetColorValueToInk() const;
    // The ColorValueToInk key list.
    void GetColorValueToInk(std::vector<std::uint32_t>& keys) const;
    // Sets the stored ColorValueToInk count.
    void SetColorValueToInkCount(int count);
    // The stored ColorValueToInk count.
    int GetColorValueToInkCount() const;

    // Adds a record to the ColorValueToRaw table.
    void AddColorValueToRaw(COLORVALUE_TO_INK* record);
    // Copies the record's inks for the colour.
    bool GetColorValueToRaw(const int* colour, int* inks) const;
    // A copy of the ColorValueToRaw table.
    ValueTable<COLORVALUE_TO_INK> GetColorValueToRaw() const;
    // The ColorValueToRaw key list.
    void GetColorValueToRaw(std::vector<std::uint32_t>& keys) const;
    // Sets the stored ColorValueToRaw count.
    void SetColorValueToRawCount(int count);
    // The stored ColorValueToRaw count.
    int GetColorValueToRawCount() const;

    // Adds a record to the ColorValueToLab table.
    void AddColorValueToLab(COLORVALUE_TO_LAB* record);
    // Copies L*, a*, b* of the record for the colour into lab[0..2].
    bool GetColorValueToLab(const int* colour, float* lab) const;
    // A copy of the ColorValueToLab table.
    ValueTable<COLORVALUE_TO_LAB> GetColorValueToLab() const;
    // The ColorValueToLab key list.
    void GetColorValueToLab(std::vector<std::uint32_t>& keys) const;
    // Sets the stored ColorValueToLab count.
    void SetColorValueToLabCount(int count);
    // The stored ColorValueToLab count.
    int GetColorValueToLabCount() const;

    // Adds a record to the ColorValueToLabMtce table.
    void AddColorValueToLabMtce(COLORVALUE_TO_LAB_MTCE* record);
    // Copies the record's inks for the colour (lab, value and number through the table).
    bool GetColorValueToLabMtce(const int* colour, int* inks) const;
    // A copy of the ColorValueToLabMtce table.
    ValueTable<COLORVALUE_TO_LAB_MTCE> GetColorValueToLabMtce() const;
    // The ColorValueToLabMtce key list.
    void GetColorValueToLabMtce(std::vector<std::uint32_t>& keys) const;
    // The ColorValueToLabMtce table itself; entries put in directly are owned by the object but
    // are not in the key list.
    ValueTable<COLORVALUE_TO_LAB_MTCE>* pGetColorValueToLabMtce();
    // Sets the stored ColorValueToLabMtce count.
    void SetColorValueToLabMtceCount(int count);
    // The stored ColorValueToLabMtce count.
    int GetColorValueToLabMtceCount() const;

    // Adds a record to the GradationValueToInk table.
    void AddGradationValueToInk(GRADATIONVALUE_TO_INK* record);
    // Copies the record's inks into inks and its inks2 into inks2.
    bool GetGradationValueToInk(const int* colour, int* inks, int* inks2) const;
    // A copy of the GradationValueToInk table.
    ValueTable<GRADATIONVALUE_TO_INK> GetGradationValueToInk() const;
    // The GradationValueToInk key list.
    void GetGradationValueToInk(std::vector<std::uint32_t>& keys) const;
    // Sets the stored GradationValueToInk count.
    void SetGradationValueToInkCount(int count);
    // The stored GradationValueToInk count.
    int GetGradationValueToInkCount() const;

    // Adds a record keyed by name to the ColorNameToInk table.
    void AddColorNameToInk(COLORNAME_TO_INK* record);
    // Copies the record's inks for the name.
    bool GetColorNameToInk(const char16_t* name, int* inks) const;
    // True when the ColorNameToInk table holds the name; the int is neither read nor written.
    bool GetColorNameToInkGrayBalance(const char16_t* name, int& unused) const;
    // A copy of the ColorNameToInk table.
    NameTable<COLORNAME_TO_INK> GetColorNameToInk() const;
    // The ColorNameToInk key list.
    void GetColorNameToInk(std::vector<std::u16string>& keys) const;
    // Sets the stored ColorNameToInk count.
    void SetColorNameToInkCount(int count);
    // The stored ColorNameToInk count.
    int GetColorNameToInkCount() const;

    // Adds a record to the ColorNameToRaw table.
    void AddColorNameToRaw(COLORNAME_TO_INK* record);
    // Copies the record's inks for the name.
    bool GetColorNameToRaw(const char16_t* name, int* inks) const;
    // A copy of the ColorNameToRaw table.
    NameTable<COLORNAME_TO_INK> GetColorNameToRaw() const;
    // The ColorNameToRaw key list.
    void GetColorNameToRaw(std::vector<std::u16string>& keys) const;
    // Sets the stored ColorNameToRaw count.
    void SetColorNameToRawCount(int count);
    // The stored ColorNameToRaw count.
    int GetColorNameToRawCount() const;

    // Adds a record to the ColorNameToLab table.
    void AddColorNameToLab(COLORNAME_TO_LAB* record);
    // Copies L*, a*, b* of the record for the name into lab[0..2].
    bool GetColorNameToLab(const char16_t* name, float* lab) const;
    // A copy of the ColorNameToLab table.
    NameTable<COLORNAME_TO_LAB> GetColorNameToLab() const;
    // The ColorNameToLab key list.
    void GetColorNameToLab(std::vector<std::u16string>& keys) const;
    // Sets the stored ColorNameToLab count.
    void SetColorNameToLabCount(int count);
    // The stored ColorNameToLab count.
    int GetColorNameToLabCount() const;

    // Adds a record to the ColorNameToLabMtce table.
    void AddColorNameToLabMtce(COLORNAME_TO_LAB_MTCE* record);
    // Copies the record's inks for the name (lab, value and number through the table).
    bool GetColorNameToLabMtce(const char16_t* name, int* inks) const;
    // A copy of the ColorNameToLabMtce table.
    NameTable<COLORNAME_TO_LAB_MTCE> GetColorNameToLabMtce() const;
    // The ColorNameToLabMtce key list.
    void GetColorNameToLabMtce(std::vector<std::u16string>& keys) const;
    // The ColorNameToLabMtce table itself; entries put in directly are owned by the object but
    // are not in the key list.
    NameTable<COLORNAME_TO_LAB_MTCE>* pGetColorNameToLabMtce();
    // Sets the stored ColorNameToLabMtce count.
    void SetColorNameToLabMtceCount(int count);
    // The stored ColorNameToLabMtce count.
    int GetColorNameToLabMtceCount() const;

    // Adds a record to the GradationNameToInk table (which keeps no key list and is never written).
    void AddGradationNameToInk(GRADATIONNAME_TO_INK* record);
    // Copies the record's inks into inks and its inks2 into inks2.
    bool GetGradationNameToInk(const char16_t* name, int* inks, int* inks2) const;
    // Sets the stored GradationNameToInk count.
    void SetGradationNameToInkCount(int count);
    // The stored GradationNameToInk count (the name is spelled so in the library's interface).
    int GetGradtionNameToInkCount() const;

protected:
    // values[0] | values[1] << 8 | values[2] << 16 | values[3] << 24 on the full ints, unmasked:
    // k is the lowest byte, and a component outside 0 to 255 spills into its neighbours.
    static std::uint32_t PackKCMY(const int* values);

private:
    friend class CReplaceFileV2;

    // A table owns its records: a copy holds copies of them, and they go with the table.
    template <typename Key, typename Record> struct Table
    {
        std::map<Key, Record*> records;
        std::vector<Key> keys;
        int count = 0;

        Table() = default;
        Table(const Table& other) : keys(other.keys), count(other.count)
        {
            for (const auto& [key, record] : other.records)
                records.emplace(key, new Record(*record));
        }
        Table& operator=(const Table& other)
        {
            Table copy(other);
            records.swap(copy.records);
            keys.swap(copy.keys);
            count = copy.count;
            return *this;
        }
        ~Table() { Release(); }
        // Releases the records and empties the key list; the count stays.
        void Release()
        {
            for (auto& entry : records)
                delete entry.second;
            records.clear();
            keys.clear();
        }
    };

    int InkCount() const;

    char16_t m_szDeviceProfileName[HUESWAP_TEXT_MAX] = {};
    std::vector<int> m_lstSpecialInk;
    int m_nSpecialInkCount = 0;
    int m_nSpecialInkset = 0;
    int m_nReplaceMode = 0;
    std::vector<int> m_lstMultiColorInk;
    int m_nMultiColorCount = 0;
    Table<std::uint32_t, COLORVALUE_TO_INK> m_tblColorValueToInk;
    Table<std::u16string, COLORNAME_TO_LAB> m_tblColorNameToLab;
    Table<std::uint32_t, COLORVALUE_TO_LAB> m_tblColorValueToLab;
    Table<std::u16string, COLORNAME_TO_INK> m_tblColorNameToInk;
    Table<std::uint32_t, GRADATIONVALUE_TO_INK> m_tblGradationValueToInk;
    Table<std::u16string, GRADATIONNAME_TO_INK> m_tblGradationNameToInk;
    Table<std::uint32_t, COLORVALUE_TO_INK> m_tblColorValueToRaw;
    Table<std::u16string, COLORNAME_TO_INK> m_tblColorNameToRaw;
    Table<std::u16string, COLORNAME_TO_LAB_MTCE> m_tblColorNameToLabMtce;
    Table<std::uint32_t, COLORVALUE_TO_LAB_MTCE> m_tblColorValueToLabMtce;
    char16_t m_szHash[HUESWAP_TEXT_MAX] = {};
    char16_t m_szVersion[HUESWAP_TEXT_MAX] = {};
    int m_nMonoColorSource = 4;
    std::vector<int> m_lstMonoColorDestination;
    int m_nMonoColorDstCount = 0;
};

} // namespace hueswap
