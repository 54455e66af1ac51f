/*
 * Answers each lookup by comparing the key with constant data, so calls need no set-up or order
 * and share no mutable state. Model codes must match whole and in case, and a miss yields a
 * fallback value rather than an error.
 */
#include "printing/rip/RipTables.h"

#include <iterator>

namespace {

// The second entry of 132 is never found: the engine keeps 9011 for it, and no program ink id
// names it yet.
constexpr CRipTables::InkCode kInkCodes[] = {
    {1, 230},    {2, 330},    {3, 90},     {4, 10},     {5, 231},    {6, 331},    {7, 40},
    {8, 180},    {9, 360},    {10, 270},   {11, 80},    {12, 11},    {13, 300},   {14, 271},
    {15, 1000},  {16, 91},    {17, 12},    {131, 9000}, {132, 9010}, {132, 9011}, {133, 9001},
    {134, 9002}, {136, 9030}, {137, 9031}, {138, 9003}, {139, 9032}, {140, 9033}, {144, 9021},
    {147, 9022}, {149, 9023}, {151, 9024}, {160, 231},  {161, 331},  {20, 380},   {21, 160},
    {22, 70},    {23, 390},   {52, 370},
};

struct ModelKind
{
    const char* code;
    int kind;
};

constexpr ModelKind kModelKinds[] = {
    {"VM1601001", 1},
    {"VM1601002", 2},
    {"VM2601001", 1},
    {"VB6402001", 3},
};

struct SlotKinds
{
    const char* code;
    // Slots left out of an initialiser become 0, the same value as an unlisted model: VM1601001
    // gives eight kinds, so its slots 8 to 15 return 0.
    int kinds[16];
};

constexpr SlotKinds kSlotKinds[] = {
    {"VM1601001", {1, 1, 1, 1, 2, 2, 3, 3}},
};

constexpr const char* kUVPresetModel = "VM1601002";

} // namespace

int CRipTables::GetEngineInkCode(int inkId)
{
    for (const InkCode& entry : kInkCodes)
        if (entry.nInkId == inkId)
            return entry.nEngineCode;
    // No engine code in the table is negative, so -1 cannot be mistaken for one.
    return -1;
}

// The pointer is to static storage, not to be freed; count includes both rows of 132, so it
// exceeds the number of distinct ids.
const CRipTables::InkCode* CRipTables::GetInkCodes(int& count)
{
    count = int(std::size(kInkCodes));
    return kInkCodes;
}

int CRipTables::GetModelKind(const QString& modelCode)
{
    for (const ModelKind& entry : kModelKinds)
        if (modelCode == QLatin1String(entry.code))
            return entry.kind;
    return 0;
}

int CRipTables::GetSlotKind(const QString& modelCode, int slot)
{
    // Keeps the index inside kinds, whose size this 16 must match.
    if (slot < 0 || slot >= 16)
        return 0;
    for (const SlotKinds& entry : kSlotKinds)
        if (modelCode == QLatin1String(entry.code))
            return entry.kinds[slot];
    return 0;
}

bool CRipTables::IsUVPresetModel(const QString& modelCode)
{
    return modelCode == QLatin1String(kUVPresetModel);
}
