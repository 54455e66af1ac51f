#pragma once
// Ink curves: one CCurveDataEntry per curve, kept in a CCurveData list.

#include "tintcore/Export.h"

#include <QByteArray>
#include <vector>

namespace tintcore {

// Base of the library's data lists: a used type (for curve lists the value width 1, 2 or 4).
class TINTCORE_EXPORT CDataObject
{
public:
    virtual ~CDataObject();
    int GetUsedType() const { return m_nUsedType; }
    void SetUsedType(int type) { m_nUsedType = type; }

protected:
    int m_nUsedType = 0;
};

// One curve: ink description and its points, stored 8, 16 or 32 bits wide.
class TINTCORE_EXPORT CCurveDataEntry
{
public:
    enum { MAX_INKNAME = 63, MAX_POINTS = 65536 };

    // dataType 1 (8-bit), 2 (16-bit) or 4 (32-bit); null for any other.
    static CCurveDataEntry* CreateCurveDataEntry(int dataType);
    virtual ~CCurveDataEntry();

    // Copies this curve, points included, into the target (whose data type becomes this one's).
    void Copy(CCurveDataEntry* pTarget) const;
    bool operator==(const CCurveDataEntry& other) const;

    int GetDataType() const { return m_nDataType; }
    int GetInkID() const { return m_nInkID; }
    void SetInkID(int id) { m_nInkID = id; }
    // Narrow (thread code page) text, at most MAX_INKNAME bytes, cut on a character boundary.
    QByteArray GetInkName() const { return m_strInkName; }
    void SetInkName(const QByteArray& name);
    COLORREF GetDisplayRGB() const { return m_crDisplay; }
    void SetDisplayRGB(COLORREF rgb) { m_crDisplay = rgb; }
    int GetSlotNo() const { return m_nSlotNo; }
    void SetSlotNo(int slot) { m_nSlotNo = slot; }
    // 3, 4, 5 small, middle, large dot of variable-dot data; 12 whole and 14 tertiary limit;
    // the light partner's ink id on the dark curve of a light-ink pair; else 0.
    int GetExtendInfo() const { return m_nExtendInfo; }
    void SetExtendInfo(int info) { m_nExtendInfo = info; }
    long GetMin() const { return m_nMin; }
    void SetMin(long value) { m_nMin = value; }
    long GetMax() const { return m_nMax; }
    void SetMax(long value) { m_nMax = value; }

    // Points. A value must fit the data type (0-255, 0-65535, signed 32-bit); an index must be
    // below the point count. Refused reads and stores return false and change nothing.
    int GetPointCount() const { return static_cast<int>(m_values.size() / ValueBytes()); }
    bool AddPoint(long value);
    bool GetPoint(int index, long& value) const;
    bool SetPoint(int index, long value);
    // Sets count points of value 0 (count 0 empties the curve); false beyond MAX_POINTS.
    bool SetPointCount(int count);
    void RemoveAllPoints() { m_values.clear(); }
    // The values as stored: uint8, uint16 or uint32 each, native byte order.
    const void* GetValueBuffer() const { return m_values.constData(); }
    void* GetValueBuffer() { return m_values.data(); }
    int GetValueBufferSize() const { return static_cast<int>(m_values.size()); }
    bool IsValueInRange(long value) const;

protected:
    explicit CCurveDataEntry(int dataType) : m_nDataType(dataType) {}
    int ValueBytes() const { return m_nDataType; }

private:
    int m_nDataType;
    int m_nInkID = 0;
    QByteArray m_strInkName;
    COLORREF m_crDisplay = 0;
    int m_nSlotNo = 0;
    int m_nExtendInfo = 0;
    long m_nMin = 0;
    long m_nMax = 0;
    QByteArray m_values;
};

// An ordered list of curves. The list owns its curves: AddTail hands the curve over, and
// DeleteContents and the destructor free them.
class TINTCORE_EXPORT CCurveData : public CDataObject
{
public:
    CCurveData() = default;
    CCurveData(const CCurveData& other);
    CCurveData& operator=(const CCurveData& other);
    ~CCurveData() override;

    POSITION GetHeadPosition() const { return m_list.empty() ? 0 : 1; }
    CCurveDataEntry* GetNext(POSITION& pos) const;
    int GetCount() const { return static_cast<int>(m_list.size()); }
    CCurveDataEntry* GetAt(int index) const;
    // Takes ownership; null is refused.
    bool AddTail(CCurveDataEntry* pEntry);
    // Hands the curve at index back to the caller, who frees it; null when out of range.
    CCurveDataEntry* RemoveAt(int index);
    void DeleteContents();
    // Makes the target a deep copy of this list (its old curves are freed).
    void Copy(CCurveData* pTarget) const;
    // Exchanges curves and used type with the other list.
    void Swap(CCurveData& other);
    bool operator==(const CCurveData& other) const;

    // The first curve of the ink, or of the ink with that extend information; null when none.
    CCurveDataEntry* FindInkIDEntry(int inkID) const;
    CCurveDataEntry* FindInkIDEntryonSize(int inkID, int extendInfo) const;

private:
    std::vector<CCurveDataEntry*> m_list;
};

} // namespace tintcore
