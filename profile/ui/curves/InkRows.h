#pragma once
// The rows of ink values in the property grids of the limit pages and the curve editor: the
// ink's name on its display colour lightened (each of red, green and blue raised by 100, at
// most 255).

#include <QColor>
#include <QString>
#include <cstdint>

class CPropertyItemDecimal;

QColor InkRowColour(std::uint32_t colorref);
// The name's colour on that background: a dark ink stays dark after lightening (black gives
// a dark grey), and black on it would not read; white then.
QColor InkRowTextColour(const QColor& back);
// A limit row: key, name, 0 … 100 % in steps of 1, three digits, 100 to start with.
CPropertyItemDecimal* MakeInkLimitRow(int key, const QString& name, std::uint32_t colorref);
