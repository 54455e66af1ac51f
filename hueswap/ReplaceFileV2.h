// The version 2 file code behind CReplaceDataV2::LoadFile / SaveFile (not exported).
#pragma once

#include "Error.h"

#include <string>
#include <string_view>
#include <vector>

namespace hueswap {

class CReplaceDataV2;

class CReplaceFileV2
{
public:
    CReplaceFileV2();
    virtual ~CReplaceFileV2();

    // Reads the file at the path into the data object, adding to what it holds.
    bool ReadReplaceFile(const std::u16string& path, CReplaceDataV2& data, CError& error);
    // Writes the data object to the path through a temporary file.
    bool WriteReplaceFile(const std::u16string& path, const CReplaceDataV2& data, CError& error);

    // Reads file bytes (ISO 8859-1) line by line; false when a line fails.
    bool ReadText(std::string_view bytes, CReplaceDataV2& data, CError& error);
    // Handles one line, its line end included; false makes the read stop.
    bool HandleLine(std::u16string_view line, CReplaceDataV2& data, CError& error);
    // Turns the escapes of a colour name into characters.
    static std::u16string DecodeEscapes(std::u16string_view text);
    // The file bytes of a data object.
    static std::string Format(const CReplaceDataV2& data);

private:
    // The 31 rows of keys, each with its reader and writer, in matching and writing order.
    struct KeyRow;
    static const std::vector<KeyRow>& Rows();
};

} // namespace hueswap
