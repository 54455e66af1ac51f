#pragma once
// Display words for print-condition values stored as numbers (half-tone, print direction,
// on/off, rendering intent, bit depth): the text of a stored value, and the value and text of
// the n-th choice for a combo box. Texts come from the string table at each call. UI thread
// only.

#include <QString>
#include <vector>

class CValueToStringSingleton
{
public:
    class CParamString
    {
    public:
        CParamString(int value, unsigned textId) : m_nValue(value), m_nTextId(textId) {}
        int m_nValue;
        unsigned m_nTextId;
    };

    static constexpr unsigned kNotAvailable = 1417; // "N/A"

    static CValueToStringSingleton* GetInstance();
    static void DeleteInstance();

    QString GetHalfToneString(int value) const;
    QString GetHalfToneExString(int value) const;
    QString GetPrintDirectionString(int value) const;
    QString GetOnOffString(int value) const;
    QString GetRenderingIntentString(int value) const;
    QString GetBitDepthString(int value) const;

    // An index outside the table gives an empty text and leaves value untouched.
    QString GetHalfToneAt(int index, int& value) const;
    QString GetHalfToneExAt(int index, int& value) const;
    QString GetPrintDirectionAt(int index, int& value) const;
    QString GetOnOffAt(int index) const;
    QString GetRenderingIntentAt(int index, int& value) const;
    QString GetBitDepthAt(int index, int& value) const;

private:
    using Table = std::vector<CParamString>;
    CValueToStringSingleton();
    static QString TextOf(const Table& table, int value);
    static QString TextAt(const Table& table, int index, int* value);

    Table m_arrHalfTone;
    Table m_arrHalfToneEx;
    Table m_arrPrintDirection;
    Table m_arrOnOff;
    Table m_arrRenderingIntent;
    Table m_arrBitDepth;
};
