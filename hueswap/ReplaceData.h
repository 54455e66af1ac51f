// The version 1 colour-replacement model: slot table, replace mode, four lists of
// replacement entries and an optional direct pair, loaded from and saved to the
// version 1 file, and packed on request into one flat REPLACE_DATA record.
#pragma once

#include "Error.h"
#include "Hueswap.h"
#include "SlotColor.h"
#include "SpotInk.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace hueswap {

// The whole model packed into plain memory. It and its arrays belong to the model and
// live until its next GetData, Initialize, Close or its destruction.
struct REPLACE_DATA
{
    std::int32_t nSlotCount;      // the model's slot count
    std::int32_t* pSlotTable;     // the model's own slot table (not a copy), or null
    int nReplaceMode;             // the model's replace mode
    int nCMYKSlotColorCount;      // records in pCMYKSlotColor
    std::uint8_t* pCMYKSlotColor; // slot colour records of 20 bytes each, or null
    int nCMYKSpotInkCount;        // records in pCMYKSpotInk
    std::uint8_t* pCMYKSpotInk;   // spot ink records of 12 bytes each, or null
    int nRGBSlotColorCount;       // records in pRGBSlotColor
    std::uint8_t* pRGBSlotColor;  // slot colour records of 20 bytes each, or null
    int nRGBSpotInkCount;         // records in pRGBSpotInk
    std::uint8_t* pRGBSpotInk;    // spot ink records of 12 bytes each, or null
    int nDirectSource;            // 0 when there is no direct pair
    int nDirectDestination;       // 0 when there is no direct pair
};

// The model owns every entry handed to an add operation: a remove operation, Initialize,
// Close, GetData and the destructor delete them. Entries are made with
// GetNewSlotColorObject / GetNewSpotInkObject (or new) and filled before they are added.
class HUESWAP_API CReplaceData
{
public:
    // An empty model: no slots, mode 0, empty lists, no direct pair, empty file name.
    CReplaceData();
    // A deep copy: the copy owns its own entries, slot table and packed record.
    CReplaceData(const CReplaceData& other);
    // A deep copy, after emptying this model; assigning a model to itself changes nothing.
    CReplaceData& operator=(const CReplaceData& other);
    // Empties the model and deletes its entries.
    virtual ~CReplaceData();

    // Reads the version 1 file at the path into the model (emptied first). False with the
    // error unchanged when nothing exists at the path, or with the error filled when the
    // file can't be read or a required key is missing; on success the path becomes the file name.
    bool LoadData(const std::u16string& path, CError& error);
    // Writes the model as a version 1 file, creating missing folders; the previous file stays
    // whole when the save fails. False with the error filled; on success the path becomes the
    // file name.
    bool SaveData(const std::u16string& path, CError& error);
    // Loads the replacement file that belongs to the path (see GetReplaceFilePath) and packs the
    // model; null when the path rule gives no path or the load fails.
    REPLACE_DATA* GetData(const std::u16string& path, CError& error);
    // Empties the model (the file name and the slot count stay).
    void Close();
    // Empties the model, then takes the slot count and a copy of slotCount values of the table
    // (zeros when the table is null).
    void Initialize(int slotCount, const std::int32_t* table);
    // The path of the last successful LoadData or SaveData, empty at first.
    void GetFileName(std::u16string& fileName) const;

    // Sets the replace mode.
    void SetMode(int mode);
    // The replace mode.
    int GetMode() const;
    // The file line "ReplaceMode=<mode>\r\n".
    void GetModeString(std::string& line) const;

    // The slot count.
    int GetSlotCount() const;
    // The slot table's value for the slot; 0 outside the table or when there is none.
    std::int32_t GetSlotColor(int slot) const;
    // The file line "SlotCount=<n>\r\n".
    void GetSlotCountString(std::string& line) const;
    // The file line "Slot_<slot>=<value>\n".
    void GetSlotColorString(int slot, std::string& line) const;

    // Sets the direct pair, making it (as -1, -1) first when there is none.
    void AddDirectReplace(int source, int destination);
    // Deletes the direct pair.
    void RemoveDirectReplace();
    // The direct pair; false when there is none.
    bool GetDirectReplace(int& source, int& destination) const;
    // The file line "Direct=<source>:<destination>\r\n"; false when there is no direct pair.
    bool GetDirectReplaceString(std::string& line) const;

    // A new slot colour with the model's slot count, for the caller to fill and add.
    CSlotColor* GetNewSlotColorObject() const;
    // A new spot ink, for the caller to fill and add.
    CSpotInk* GetNewSpotInkObject() const;

    // Appends a CMYK slot colour and takes ownership; indexes it by source and by its four
    // wildcard keys (the source with one byte set to 0xFF). Does not check for duplicates.
    void AddCMYKSlotColor(CSlotColor* slotColor);
    // Removes every occurrence of the entry, its source from the source index and its wildcard
    // keys, and deletes it.
    void RemoveCMYKSlotColor(CSlotColor* slotColor);
    // The number of CMYK slot colours.
    int GetCMYKSlotColorCount() const;
    // Starts an iteration over the CMYK slot colours; false when there are none. The slot
    // colour lists share one cursor: starting the RGB iteration moves it there.
    bool GetCMYKSlotColorStartPos();
    // The entry at the slot colour cursor, moving it on; more is false after the last entry.
    // Null when no iteration is running.
    CSlotColor* GetCMYKSlotColorNext(bool& more);
    // The last CMYK slot colour; null when there is none.
    CSlotColor* GetTailCMYKSlotColor() const;
    // The file line "CMYKSlotColorCount=<n>\n".
    void GetCMYKSlotColorCountString(std::string& line) const;

    // Appends a CMYK spot ink, takes ownership and indexes it by source.
    void AddCMYKSpotInk(CSpotInk* spotInk);
    // Removes the entry and its index pair, and deletes it.
    void RemoveCMYKSpotInk(CSpotInk* spotInk);
    // The number of CMYK spot inks.
    int GetCMYKSpotInkCount() const;
    // Starts an iteration over the CMYK spot inks; false when there are none. The spot ink
    // lists share one cursor.
    bool GetCMYKSpotInkStartPos();
    // The entry at the spot ink cursor, moving it on; more is false after the last entry.
    CSpotInk* GetCMYKSpotInkNext(bool& more);
    // The last CMYK spot ink; null when there is none.
    CSpotInk* GetTailCMYKSpotInk() const;
    // The file line "CMYKSpotInkCount=<n>\n".
    void GetCMYKSpotInkCountString(std::string& line) const;

    // Appends an RGB slot colour and takes ownership.
    void AddRGBSlotColor(CSlotColor* slotColor);
    // Removes the entry and deletes it.
    void RemoveRGBSlotColor(CSlotColor* slotColor);
    // The number of RGB slot colours.
    int GetRGBSlotColorCount() const;
    // Starts an iteration over the RGB slot colours (on the shared slot colour cursor).
    bool GetRGBSlotColorStartPos();
    // The entry at the slot colour cursor, moving it on; more is false after the last entry.
    CSlotColor* GetRGBSlotColorNext(bool& more);
    // The file line "RGBSlotColorCount=<n>\n".
    void GetRGBSlotColorString(std::string& line) const;

    // Appends an RGB spot ink and takes ownership.
    void AddRGBSpotInk(CSpotInk* spotInk);
    // Removes the entry and deletes it.
    void RemoveRGBSpotInk(CSpotInk* spotInk);
    // The number of RGB spot inks.
    int GetRGBSpotInkCount() const;
    // Starts an iteration over the RGB spot inks (on the shared spot ink cursor).
    bool GetRGBSpotInkStartPos();
    // The entry at the spot ink cursor, moving it on; more is false after the last entry.
    CSpotInk* GetRGBSpotInkNext(bool& more);
    // The file line "RGBSpotInkCount=<n>\n".
    void GetRGBSpotInkString(std::string& line) const;

    // True when a CMYK slot colour was last added with this source (removing any slot colour
    // of the source clears it).
    bool IsDuplicateCMYKSlotColorSource(std::uint32_t source) const;
    // True when a CMYK spot ink with the same source and mask is in the model.
    bool IsDuplicateCMYKSpotInkSource(const CSpotInk* spotInk) const;
    // True when a CMYK slot colour matches the spot ink: the ink's source with every byte whose
    // mask byte is 0 set to 0xFF is one of the slot colours' wildcard keys.
    bool IsDuplicateCMYKSource(const CSpotInk* spotInk) const;
    // True when a CMYK spot ink matches the slot colour: for some byte i, a spot ink whose source
    // is the slot colour's with byte i set to 0 and whose mask is 0xFFFFFFFF with byte i set to 0.
    bool IsDuplicateCMYKSource(const CSlotColor* slotColor) const;

protected:
    // The replacement file of a path: the second-to-last of at least four folder names
    // becomes "Replace" (/Root/Data/Profiles/Model/Job.prf gives /Root/Data/Replace/Model/Job.prf).
    // Folders are separated by "/"; false for fewer than four folder names.
    bool GetReplaceFilePath(const std::u16string& path, std::u16string& replacePath) const;
    // True when a CMYK spot ink with exactly this source and mask is in the model.
    bool IsLookupSpotInk(std::uint32_t source, std::uint32_t mask) const;
    // Frees the packed record and the slot table (the slot count stays), deletes every entry,
    // empties the indexes and deletes the direct pair.
    void DeleteContents();
    // Fills the record from the model, making the packed arrays.
    void PackReplaceData(REPLACE_DATA& record);

private:
    friend class CReplaceFile;

    void CopyFrom(const CReplaceData& other);
    void AddSlotColorKeys(CSlotColor* slotColor);

    REPLACE_DATA m_data{};
    bool m_bPacked = false;
    std::vector<std::uint8_t> m_vecPacked[4];
    std::u16string m_strFileName;
    std::int32_t m_nSlotCount = 0;
    std::vector<std::int32_t> m_vecSlotTable;
    int m_nMode = 0;
    std::list<CSlotColor*> m_lstCMYKSlotColor;
    std::list<CSpotInk*> m_lstCMYKSpotInk;
    std::list<CSlotColor*> m_lstRGBSlotColor;
    std::list<CSpotInk*> m_lstRGBSpotInk;
    bool m_bDirect = false;
    int m_nDirectSource = 0;
    int m_nDirectDestination = 0;
    std::map<std::uint32_t, CSlotColor*> m_mapSlotColorSource;
    std::multimap<std::uint32_t, CSpotInk*> m_mapSpotInkSource;
    std::multimap<std::uint32_t, CSlotColor*> m_mapSlotColorWildcard;
    std::list<CSlotColor*>* m_pSlotCursorList = nullptr;
    std::list<CSlotColor*>::iterator m_itSlotCursor;
    std::list<CSpotInk*>* m_pSpotCursorList = nullptr;
    std::list<CSpotInk*>::iterator m_itSpotCursor;
};

} // namespace hueswap
