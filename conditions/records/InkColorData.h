#pragma once
// One ink (ink slot) of an ink set, or one colour of a special-colour set. The ink type fixes
// the display colour and the light, extra and type-7/8 marks.

#include <QString>
#include <cstdint>

class CInkColorData
{
public:
    // Display colours are 0x00BBGGRR.
    using COLORREF = std::uint32_t;

    CInkColorData() = default;
    virtual ~CInkColorData() = default;

    // Stores the type; a type of the ink-type table also sets the display colour and the
    // marks, any other type leaves them as they are.
    void SetInkType(int inkType);

    QString GetName() const { return m_strName; }

    COLORREF m_crDisplay = 0;
    int m_nInkType = 0;
    QString m_strName;
    bool m_bLight = false;
    int m_nType78Mark = 0;
    bool m_bExtra = false;
    int m_nSlotNo = 0;
    int m_nExchangeColor = 0;
};
