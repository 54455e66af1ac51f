/*
 * Derives an ink's display colour and its flags from its type number through a fixed table.
 */
#include "conditions/records/InkColorData.h"

namespace {

struct InkType
{
    int type;
    CInkColorData::COLORREF color;
    bool light;
    bool extra;
};

constexpr InkType kInkTypes[] = {
    {1, 0xC0C000, false, false},  {2, 0xE000E0, false, false},  {3, 0x00C0C0, false, false},
    {4, 0x000000, false, false},  {5, 0xFFFF80, true, false},   {6, 0xFF80FF, true, false},
    {7, 0x0080FF, false, true},   {8, 0x00FF00, false, true},   {9, 0x0000FF, false, true},
    {10, 0xFF0000, false, true},  {11, 0x00A0FF, false, true},  {12, 0x808080, false, false},
    {13, 0xFF0080, false, false}, {14, 0xFF8060, true, false},  {15, 0xFFFFFF, false, false},
    {16, 0x50E0E0, true, false},  {17, 0x808080, true, false},  {129, 0xC0FFFF, false, false},
};

} // namespace

void CInkColorData::SetInkType(int inkType)
{
    // The number is stored before the search, so a type without a row, such as 18, is still
    // recorded while colour and flags keep their earlier values.
    m_nInkType = inkType;
    for (const InkType& row : kInkTypes) {
        if (row.type != inkType)
            continue;
        m_crDisplay = row.color;
        m_bLight = row.light;
        m_bExtra = row.extra;
        // Types 7 and 8 get 1; any other listed type resets the mark to 0.
        m_nType78Mark = inkType == 7 || inkType == 8 ? 1 : 0;
        return;
    }
}
