/*
 * Converts between stored numeric settings and the words shown for them. The constructor fills six
 * fixed tables that pair a value with a string table id, and nothing changes them afterwards. Each
 * public getter only picks its table and passes it to one of two shared look-ups: TextOf searches
 * by value, TextAt goes by row position.
 */
#include "foundation/settings/ValueToStringSingleton.h"

#include "platform/Singleton.h"
#include "platform/StringTable.h"

namespace {
// A function-local static is built on the first call, so the holder exists however early another
// file's static initializer asks for the instance.
platform::SingletonHolder<CValueToStringSingleton>& Holder()
{
    static platform::SingletonHolder<CValueToStringSingleton> holder;
    return holder;
}
} // namespace

// Row order is the index order TextAt serves, and it need not follow the values: on/off lists 1
// first, so index 0 gives value 1 and text 1104. Reordering rows changes what an index means.
CValueToStringSingleton::CValueToStringSingleton()
    : m_arrHalfTone{{0, 1102}, {1, 1103}},
      m_arrHalfToneEx{{30, 1171}, {40, 1185}},
      m_arrPrintDirection{{1, 1030}, {0, 1032}},
      m_arrOnOff{{1, 1104}, {0, 1105}},
      m_arrRenderingIntent{{0, 2015}, {1, 2016}, {2, 2017}, {3, 2018}, {4, 2019}, {5, 2020}},
      m_arrBitDepth{{8, 2090}, {16, 2091}}
{
}

CValueToStringSingleton* CValueToStringSingleton::GetInstance()
{
    // The constructor is private, so the new expression has to stand in a lambda inside a member
    // function.
    return Holder().Get([] { return new CValueToStringSingleton; });
}

void CValueToStringSingleton::DeleteInstance()
{
    Holder().Delete();
}

QString CValueToStringSingleton::TextOf(const Table& table, int value)
{
    // The first matching row wins. A value without a row gives the kNotAvailable text, not an
    // empty one: bit depth 12 matches neither 8 nor 16 and loads 1417.
    for (const CParamString& entry : table)
        if (entry.m_nValue == value)
            return platform::LoadString(entry.m_nTextId);
    return platform::LoadString(kNotAvailable);
}

QString CValueToStringSingleton::TextAt(const Table& table, int index, int* value)
{
    if (index < 0 || size_t(index) >= table.size())
        return QString();
    // The pointer is null when the caller, GetOnOffAt, has no value to hand back.
    if (value)
        *value = table[size_t(index)].m_nValue;
    return platform::LoadString(table[size_t(index)].m_nTextId);
}

QString CValueToStringSingleton::GetHalfToneString(int value) const { return TextOf(m_arrHalfTone, value); }
QString CValueToStringSingleton::GetHalfToneExString(int value) const { return TextOf(m_arrHalfToneEx, value); }
QString CValueToStringSingleton::GetPrintDirectionString(int value) const { return TextOf(m_arrPrintDirection, value); }
QString CValueToStringSingleton::GetOnOffString(int value) const { return TextOf(m_arrOnOff, value); }
QString CValueToStringSingleton::GetRenderingIntentString(int value) const { return TextOf(m_arrRenderingIntent, value); }
QString CValueToStringSingleton::GetBitDepthString(int value) const { return TextOf(m_arrBitDepth, value); }

QString CValueToStringSingleton::GetHalfToneAt(int index, int& value) const { return TextAt(m_arrHalfTone, index, &value); }
QString CValueToStringSingleton::GetHalfToneExAt(int index, int& value) const { return TextAt(m_arrHalfToneEx, index, &value); }
QString CValueToStringSingleton::GetPrintDirectionAt(int index, int& value) const { return TextAt(m_arrPrintDirection, index, &value); }
// The index is not the stored value here: index 0 is the row for value 1.
QString CValueToStringSingleton::GetOnOffAt(int index) const { return TextAt(m_arrOnOff, index, nullptr); }
QString CValueToStringSingleton::GetRenderingIntentAt(int index, int& value) const { return TextAt(m_arrRenderingIntent, index, &value); }
QString CValueToStringSingleton::GetBitDepthAt(int index, int& value) const { return TextAt(m_arrBitDepth, index, &value); }
