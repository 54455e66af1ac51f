/*
 * Builds a limit row whose background is derived from the ink's display colour and whose text
 * colour follows from that background.
 */
#include "profile/ui/curves/InkRows.h"

#include "foundation/propertylist/PropertyItemDecimal.h"

#include <algorithm>

QColor InkRowColour(std::uint32_t colorref)
{
    const auto raise = [](std::uint32_t channel) { return int(std::min<std::uint32_t>(channel + 100, 255)); };
    // The low byte is red, then green, then blue: 0x00FF8000 gives red 100, green 228 and blue
    // 255.
    return QColor(raise(colorref & 0xFF), raise((colorref >> 8) & 0xFF), raise((colorref >> 16) & 0xFF));
}

QColor InkRowTextColour(const QColor& back)
{
    return qGray(back.rgb()) < 128 ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

CPropertyItemDecimal* MakeInkLimitRow(int key, const QString& name, std::uint32_t colorref)
{
    auto* item = new CPropertyItemDecimal(key);
    item->SetLabel(name);
    item->m_crBack = InkRowColour(colorref);
    item->m_crText = InkRowTextColour(item->m_crBack);
    item->SetUnit(QStringLiteral("%"));
    item->m_fMax = 100;
    item->m_fMin = 0;
    item->m_fStep = 1;
    item->m_nDecimals = 0;
    item->m_nWidth = 3;
    item->SetValue(100);
    return item;
}
