// The version 1 file code behind CReplaceData::LoadData / SaveData (not exported).
#pragma once

#include "Error.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hueswap {

class CReplaceData;

class CReplaceFile
{
public:
    CReplaceFile();
    virtual ~CReplaceFile();

    // Reads the file at the path into the model (emptied once SlotCount and the slots are read).
    bool Load(const std::u16string& path, CReplaceData& data, CError& error);
    // Writes the model to the path through a temporary file.
    bool Save(const std::u16string& path, const CReplaceData& data, CError& error);

    // Reads the model from file bytes (emptied once SlotCount and the slots are read).
    bool Read(std::string_view bytes, CReplaceData& data, CError& error);
    // Splits file bytes into the key/value table: CR and LF end lines, empty lines are dropped,
    // a line splits at its first "=" (a line without one is both key and value).
    void ReadLines(std::string_view bytes);

    // The version 1 file bytes of a model, line ends as they go to disk.
    static std::string Format(const CReplaceData& data);

private:
    bool ReadValue(const char* key, std::string& value, CError& error) const;
    bool ReadInt(const char* key, int& value, CError& error) const;
    bool ReadSlotColor(const char* key, int slotCount, std::uint32_t& source,
                       std::vector<std::uint8_t>& densities, CError& error) const;
    bool ReadSpotInk(const char* key, int values[3], CError& error) const;
    bool ReadPair(const char* key, int& first, int& second, CError& error) const;

    std::map<std::string, std::string> m_mapKeyValue;
};

} // namespace hueswap
