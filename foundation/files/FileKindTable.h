#pragma once
// The kinds of data file that the program keeps in its own data tree: each kind's folder and
// extension. A folder that starts with '@' is relative to the data root (the '@' is not part of
// the path); any other folder is relative to the service root.

#include <array>
#include <string_view>

struct FileKindRow
{
    int kind;
    const char* folder;
    const char* extension;
};

constexpr int FILE_KIND_COUNT = 52;

inline constexpr std::array<FileKindRow, FILE_KIND_COUNT> g_fileKindTable = {{
    {1, "../VelmoraTempo/", ".jbs"},
    {2, "../VelmoraTempo/", ".mrl"},
    {3, "../VelmoraColorTable/", ".123"},
    {4, "../VelmoraEntries/Lacewing/", ".tom"},
    {5, "../VelmoraTempo/", ".123"},
    {6, "../VelmoraTempo/", ".icm"},
    {7, "../VelmoraColorTable/InputRGB/", ".icm"},
    {8, "../VelmoraColorTable/InputCMYK/", ".icm"},
    {9, "../VelmoraTempo/", ".rum"},
    {10, "../VelmoraEntries/", ".edi"},
    {11, "@Users/SubColor/", ".sub"},
    {12, "../VelmoraEntries/", ".sht"},
    {13, "../VelmoraEntries/", ".sht"},
    {14, "../VelmoraEntries/", ".sht"},
    {15, "../VelmoraEntries/", ".sht"},
    {16, "../VelmoraEntries/", ".sht"},
    {17, "@Users/Curves/", ".adj"},
    {18, "@Users/Curves/", ".cuv"},
    {19, "/", ".123"},
    {20, "../VelmoraTempo/", ".pie"},
    {21, "../VelmoraTempo/", ".cen"},
    {22, "@Users/UserEdi/", ".edi"},
    {23, "../VelmoraEntries/", ".sht"},
    {24, "../VelmoraTempo/", ".smf"},
    {25, "../VelmoraColorTable/Device/", ".cot"},
    {26, "../VelmoraTempo/", ".ami"},
    {27, "../VelmoraTempo/", ".mcm"},
    {28, "../VelmoraTempo/", ".inx"},
    {29, "", ".dat"},
    {30, "../VelmoraInstall/", ""},
    {31, "../VelmoraEntries/", ".sht"},
    {32, "../Tools/", ""},
    {33, "", ".ktm"},
    {34, "../VelmoraEntries/", ".sht"},
    {35, "@Users/DataFile/", ".cts"},
    {36, "@Users/DataFile/", ".jpg"},
    {37, "@Users/DataFile/", ".edi"},
    {38, "../VelmoraTempo/", ".edi"},
    {39, "", ".err"},
    {40, "../VelmoraEntries/", ".sht"},
    {41, "@Users/Curves/", ".cus"},
    {42, "../VelmoraEntries/", ".sht"},
    {43, "../VelmoraTempo/", ".mrl"},
    {44, "../VelmoraTempo/", ".lu2"},
    {45, "@Users/UserEdi/", ".ara"},
    {46, "@Users/Curves/", ".cug"},
    {47, "@Users/UserEdi/", ".mdi"},
    {48, "@Users/History/", ".csv"},
    {49, "../VelmoraEntries/", ".sht"},
    {50, "../VelmoraTempo/", ".myt"},
    {51, "../Log/", ".log"},
    {52, "../VelmoraTempo/", ".*"},
}};

// Searches the table from the first row to the last; null when the kind has no row.
inline const FileKindRow* FindFileKind(int kind)
{
    for (const auto& row : g_fileKindTable)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// Chart image types by extension, for telling chart images apart.
struct ChartImageTypeRow
{
    const char* extension;
    int imageType;
};

inline constexpr std::array<ChartImageTypeRow, 3> g_chartImageTypes = {{
    {".bmp", 1},
    {".tif", 2},
    {".tiff", 2},
}};

// The initial value of a field of the media registration list.
inline constexpr const char* g_szInitialMediaValue = "9999";

// The image type of a chart file extension (with its dot, compared exactly); 0 when unknown.
inline int FindChartImageType(const char* extension)
{
    for (const auto& row : g_chartImageTypes)
        if (std::string_view(row.extension) == extension)
            return row.imageType;
    return 0;
}
