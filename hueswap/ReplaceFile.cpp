/*
 * Turns the bytes of a version 1 replacement file into a CReplaceData model, and a model back into
 * bytes. Loading splits the bytes into a key/value table, from which Read fetches what it needs by
 * key, not by position. The typed readers all go through ReadValue, which fills the error for a
 * missing key; Read then either fails or, for an optional key, resets the error. Saving joins the
 * lines the model produces and writes them once the folder exists. The table is the only state
 * kept between calls.
 */
#include "ReplaceFile.h"

#include "FileIo.h"
#include "ReplaceData.h"
#include "Text.h"

#include <algorithm>

namespace hueswap {

namespace {

constexpr const char* kSourceName = "ReplaceFile";

// The value's number (as the C library reads it) and the text after the first ":".
int Number(std::string_view text)
{
    return detail::ParseInt(text);
}

std::string Indexed(const char* name, int index)
{
    return std::string(name) + "_" + std::to_string(index);
}

// The text between the n-th and the next ":" (n counted from 0); empty past the end.
std::string_view ColonField(std::string_view text, int n)
{
    // Each pass drops one field and its colon. For "10:20:30" and n = 1, "10:" goes and "20" is
    // returned; for n = 2 no colon follows "30", so the rest is taken.
    for (; n > 0; --n) {
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos)
            return {};
        text.remove_prefix(colon + 1);
    }
    return text.substr(0, text.find(':'));
}

} // namespace

CReplaceFile::CReplaceFile() = default;
CReplaceFile::~CReplaceFile() = default;

void CReplaceFile::ReadLines(std::string_view bytes)
{
    // No fixed line limit: every file the writer makes must read back.
    std::size_t start = 0;
    // The loop runs one step past the last byte so that a final line without a line end is stored
    // too. When a key occurs twice, the later line replaces the earlier one.
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        if (i > start) {
            const std::string_view line = bytes.substr(start, i - start);
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos)
                m_mapKeyValue[std::string(line)] = std::string(line);
            else
                m_mapKeyValue[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
        }
        start = i + 1;
    }
}

bool CReplaceFile::ReadValue(const char* key, std::string& value, CError& error) const
{
    const auto found = m_mapKeyValue.find(key);
    // A key with nothing after its "=" counts as missing. The output stays untouched on this path.
    if (found == m_mapKeyValue.end() || found->second.empty()) {
        const std::u16string comment = u"Adjust file:Parameter none (key = " + detail::Widen(key) + u")";
        error.SetErrorW(0, HUESWAP_REASON_PARAMETER_NONE, kSourceName, __LINE__, comment.c_str());
        return false;
    }
    value = found->second;
    return true;
}

bool CReplaceFile::ReadInt(const char* key, int& value, CError& error) const
{
    std::string text;
    if (!ReadValue(key, text, error))
        return false;
    value = Number(text);
    return true;
}

bool CReplaceFile::ReadSlotColor(const char* key, int slotCount, std::uint32_t& source,
                                 std::vector<std::uint8_t>& densities, CError& error) const
{
    std::string text;
    if (!ReadValue(key, text, error))
        return false;
    std::string_view value = text;
    // The whole text is parsed here, so the source relies on the parse stopping at the colon.
    source = static_cast<std::uint32_t>(Number(value));
    // One byte per slot whatever the line holds, because SetInkDensity later gets a pointer
    // without a length. A negative slot count becomes 0 first, as the cast would turn it into a
    // huge size.
    densities.assign(static_cast<std::size_t>(std::max(slotCount, 0)), 0);
    const std::size_t colon = value.find(':');
    if (colon == std::string_view::npos)
        return true;
    value.remove_prefix(colon + 1);
    // Densities missing from the line stay 0; extra ones are ignored.
    for (std::size_t i = 0; i < densities.size() && !value.empty(); ++i) {
        const std::size_t comma = value.find(',');
        // The cast keeps the low eight bits: 300 is stored as 44.
        densities[i] = static_cast<std::uint8_t>(Number(value.substr(0, comma)));
        // The last piece has no comma, so the whole rest is removed to end the loop; npos + 1
        // would wrap to 0 and remove nothing.
        value.remove_prefix(comma == std::string_view::npos ? value.size() : comma + 1);
    }
    return true;
}

bool CReplaceFile::ReadSpotInk(const char* key, int values[3], CError& error) const
{
    std::string text;
    if (!ReadValue(key, text, error))
        return false;
    // Read uses the three fields as source, mask and slot. A short line is no error: its absent
    // fields reach Number as empty text.
    for (int i = 0; i < 3; ++i)
        values[i] = Number(ColonField(text, i));
    return true;
}

bool CReplaceFile::ReadPair(const char* key, int& first, int& second, CError& error) const
{
    std::string text;
    if (!ReadValue(key, text, error))
        return false;
    first = Number(ColonField(text, 0));
    second = Number(ColonField(text, 1));
    return true;
}

bool CReplaceFile::Load(const std::u16string& path, CReplaceData& data, CError& error)
{
    std::string bytes;
    return detail::ReadFileReporting(path, bytes, error, kSourceName, __LINE__) && Read(bytes, data, error);
}

bool CReplaceFile::Read(std::string_view bytes, CReplaceData& data, CError& error)
{
    // Keys left from an earlier file would otherwise answer for ones this file lacks.
    m_mapKeyValue.clear();
    ReadLines(bytes);

    int slotCount = 0;
    if (!ReadInt("SlotCount", slotCount, error))
        return false;
    // The slots are gathered locally, so a missing one returns before the model is touched.
    std::vector<std::int32_t> slots;
    for (int i = 0; i < slotCount; ++i) {
        int value = 0;
        if (!ReadInt(Indexed("Slot", i).c_str(), value, error))
            return false;
        slots.push_back(value);
    }
    data.Initialize(slotCount, slots.data());

    int mode = 0;
    // ReplaceMode is optional. The failed lookup has already filled the error, so it is reset;
    // otherwise a successful load would hand back an error.
    if (!ReadInt("ReplaceMode", mode, error)) {
        mode = 0;
        error.Reset();
    }
    data.SetMode(mode);

    // Slot colours of one list: CMYK or RGB.
    auto readSlotColors = [&](const char* countKey, const char* name, bool cmyk) {
        int count = 0;
        // The count is required even for an empty list, which needs an explicit 0. With
        // CMYKSlotColorCount=2, both CMYKSlotColor_0 and CMYKSlotColor_1 must be there.
        if (!ReadInt(countKey, count, error))
            return false;
        for (int i = 0; i < count; ++i) {
            std::uint32_t source = 0;
            std::vector<std::uint8_t> densities;
            if (!ReadSlotColor(Indexed(name, i).c_str(), slotCount, source, densities, error))
                return false;
            // The object is requested only after its line has been read, so the early return above
            // leaves none behind outside a list.
            CSlotColor* slotColor = data.GetNewSlotColorObject();
            slotColor->SetSourceColor(source);
            slotColor->SetInkDensity(densities.data());
            cmyk ? data.AddCMYKSlotColor(slotColor) : data.AddRGBSlotColor(slotColor);
        }
        return true;
    };
    // Spot inks of one list. An RGB spot ink's mask is read as its source: the second number
    // of its line is not used by the format.
    auto readSpotInks = [&](const char* countKey, const char* name, bool cmyk) {
        int count = 0;
        if (!ReadInt(countKey, count, error))
            return false;
        for (int i = 0; i < count; ++i) {
            int values[3] = {};
            if (!ReadSpotInk(Indexed(name, i).c_str(), values, error))
                return false;
            CSpotInk* spotInk = data.GetNewSpotInkObject();
            spotInk->SetSourceColor(static_cast<std::uint32_t>(values[0]));
            spotInk->SetMaskColor(static_cast<std::uint32_t>(cmyk ? values[1] : values[0]));
            spotInk->SetDstSlot(values[2]);
            cmyk ? data.AddCMYKSpotInk(spotInk) : data.AddRGBSpotInk(spotInk);
        }
        return true;
    };
    // The chain stops at the first list that fails. Initialize has already run, so the model then
    // keeps the entries added before the failure.
    if (!readSlotColors("CMYKSlotColorCount", "CMYKSlotColor", true) ||
        !readSpotInks("CMYKSpotInkCount", "CMYKSpotInk", true) ||
        !readSlotColors("RGBSlotColorCount", "RGBSlotColor", false) ||
        !readSpotInks("RGBSpotInkCount", "RGBSpotInk", false))
        return false;

    int source = 0;
    int destination = 0;
    // Direct is optional as well: without it the load succeeds and no direct replacement is added.
    if (!ReadPair("Direct", source, destination, error)) {
        error.Reset();
        return true;
    }
    data.AddDirectReplace(source, destination);
    return true;
}

std::string CReplaceFile::Format(const CReplaceData& data)
{
    // The lines come in their in-memory form; every "\n" goes to disk as "\r\n", so the lines
    // that end in "\r\n" end in CR CR LF on disk.
    std::string text = "Version=1.10\n";
    std::string line;
    data.GetSlotCountString(line);
    text += line;
    for (int i = 0; i < data.GetSlotCount(); ++i) {
        data.GetSlotColorString(i, line);
        text += line;
    }
    data.GetModeString(line);
    text += line;

    // A list's count line, then each entry's line, numbered from 0 under the list's name.
    auto entries = [&](void (CReplaceData::*countLine)(std::string&) const, const auto& list,
                       const char* name, auto lineOf) {
        (data.*countLine)(line);
        text += line;
        int i = 0;
        for (const auto* entry : list) {
            (entry->*lineOf)(line, name, i++);
            text += line;
        }
    };
    // The first argument of each call is the getter for the count line, also where its name lacks
    // "Count". The list names must match those Read looks up, or the entries won't be found again.
    entries(&CReplaceData::GetCMYKSlotColorCountString, data.m_lstCMYKSlotColor, "CMYKSlotColor",
            &CSlotColor::GetSlotColorString);
    entries(&CReplaceData::GetCMYKSpotInkCountString, data.m_lstCMYKSpotInk, "CMYKSpotInk",
            &CSpotInk::GetSpotInkString);
    entries(&CReplaceData::GetRGBSlotColorString, data.m_lstRGBSlotColor, "RGBSlotColor",
            &CSlotColor::GetSlotColorString);
    entries(&CReplaceData::GetRGBSpotInkString, data.m_lstRGBSpotInk, "RGBSpotInk",
            &CSpotInk::GetSpotInkString);
    // When this returns false the file gets no Direct line, which Read accepts.
    if (data.GetDirectReplaceString(line))
        text += line;

    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8);
    // Lines ending in CR CR LF still read back, since ReadLines ends a line at each of these
    // characters and drops the empty pieces between them.
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

bool CReplaceFile::Save(const std::u16string& path, const CReplaceData& data, CError& error)
{
    int systemError = 0;
    const std::size_t slash = path.rfind(u'/');
    // A bare file name has no folder to create, and in "/x" the slash at 0 leaves an empty folder
    // name. "out/a/x" gives "out/a".
    if (slash != std::u16string::npos && slash > 0) {
        const std::u16string folder = path.substr(0, slash);
        if (!detail::CreateFolders(folder, systemError)) {
            detail::ReportFileError(error, systemError, kSourceName, __LINE__,
                                    u"Replace file: Cannot Create folder (folder name:", folder);
            return false;
        }
    }
    return detail::WriteFileReporting(path, Format(data), error, kSourceName, __LINE__,
                                      u"Replace file: Cannot Create file (file name:",
                                      u"Replace file: Cannot write file (file name:");
}

} // namespace hueswap
