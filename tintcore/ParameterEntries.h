#pragma once
// Entries that hold lists of parameter records: media property (16), large parameter (28)
// and special-colour information (30).

#include "tintcore/CurveData.h"
#include "tintcore/ProfileDataEntry.h"

#include <vector>

namespace tintcore {

namespace detail {
class CByteReader;
class CByteWriter;
}

// A record of 32-bit parameters in one or more groups, with a used type (kind) and one count
// value. A group created with size 0 grows as its parameters are set (up to MAX_GROUP_SIZE);
// a group created with a size keeps it and refuses indexes beyond it.
class TINTCORE_EXPORT CParameterRecord
{
public:
    enum { MAX_GROUPS = 16, MAX_GROUP_SIZE = 1 << 20 };

    virtual ~CParameterRecord();
    int GetUsedType() const { return m_nUsedType; }
    void SetUsedType(int type) { m_nUsedType = type; }
    int GetParamsCount() const { return static_cast<int>(m_groups.size()); } // group count
    int GetParameterMax(int group) const; // parameters in the group, 0 for none
    bool GetParameter(int index, int group, long& value) const;
    bool SetParameter(int index, int group, long value);
    long GetCountValue() const { return m_nCount; }
    void SetCountValue(long count) { m_nCount = count; }
    virtual bool operator==(const CParameterRecord& other) const;

    // The record's codec (used by the entries' buffers).
    void WriteBody(detail::CByteWriter& w) const;
    bool ReadBody(detail::CByteReader& r);

protected:
    CParameterRecord(int usedType, const std::vector<int>& groupSizes);
    CParameterRecord(const CParameterRecord& other) = default;

    struct Group
    {
        bool bGrows = false;
        std::vector<std::int32_t> values;
        bool operator==(const Group&) const = default;
    };
    int m_nUsedType;
    long m_nCount = 0;
    std::vector<Group> m_groups;

    friend class CParameterRecordList;
    friend class CMediaPropertyEntry;
    friend class CLargeParameterEntry;
    friend class CSpecialColorInfoEntry;
};

// An owned list of parameter records; AddTail hands a record over.
class TINTCORE_EXPORT CParameterRecordList
{
public:
    enum { MAX_RECORDS = 4096 };
    CParameterRecordList() = default;
    CParameterRecordList(const CParameterRecordList&) = delete;
    CParameterRecordList& operator=(const CParameterRecordList&) = delete;
    virtual ~CParameterRecordList();

    POSITION GetHeadPosition() const { return m_list.empty() ? 0 : 1; }
    int GetCount() const { return static_cast<int>(m_list.size()); }
    bool operator==(const CParameterRecordList& other) const;
    void RemoveAll();
    // Hands the record at index back to the caller, who frees it; null when out of range.
    CParameterRecord* Take(int index);

protected:
    CParameterRecord* NextRecord(POSITION& pos) const;
    CParameterRecord* RecordAt(int index) const;
    bool AddRecord(CParameterRecord* p);
    std::vector<CParameterRecord*> m_list;
};

// ---- Media property (type 16)

// One parameter group; the used type says what the parameters are (feed correction,
// heaters, dot size, ...).
class TINTCORE_EXPORT CMediaPropertyDataEntry : public CParameterRecord
{
public:
    // count parameters of value 0, or a growing record for count 0; null for a negative count.
    static CMediaPropertyDataEntry* CreateMediaPropertyDataEntry(int usedType, int count);
    ~CMediaPropertyDataEntry() override;
    CMediaPropertyDataEntry* Clone() const { return new CMediaPropertyDataEntry(*this); }
    using CParameterRecord::GetParameter;
    using CParameterRecord::SetParameter;
    int GetParameterCount() const { return GetParameterMax(0); }
    bool SetParameter(int index, long value) { return SetParameter(index, 0, value); }
    bool GetParameter(int index, long& value) const { return GetParameter(index, 0, value); }

private:
    using CParameterRecord::CParameterRecord;
};

class TINTCORE_EXPORT CMediaPropertyData : public CParameterRecordList
{
public:
    ~CMediaPropertyData() override;
    CMediaPropertyDataEntry* GetNext(POSITION& pos) const { return static_cast<CMediaPropertyDataEntry*>(NextRecord(pos)); }
    CMediaPropertyDataEntry* GetAt(int index) const { return static_cast<CMediaPropertyDataEntry*>(RecordAt(index)); }
    // The first record of that used type, or null.
    CMediaPropertyDataEntry* Find(int usedType) const;
    bool AddTail(CMediaPropertyDataEntry* p) { return AddRecord(p); }
    void DeleteMediaProperty() { RemoveAll(); }
};

class TINTCORE_EXPORT CMediaPropertyEntry : public CProfileDataEntry
{
public:
    CMediaPropertyEntry();
    ~CMediaPropertyEntry() override;
    CMediaPropertyData* GetMediaPropertyData() { return &m_data; }
    const CMediaPropertyData* GetMediaPropertyData() const { return &m_data; }
    void DeleteMediaProperty() { m_data.DeleteMediaProperty(); }

protected:
    bool ParseModel(const QByteArray& buffer) override;
    QByteArray PackModel() const override;
    bool IsRawEntry() const override { return false; }

private:
    CMediaPropertyData m_data;
};

// ---- Large parameter (type 28)

class TINTCORE_EXPORT CLargeParameterDataEntry : public CParameterRecord
{
public:
    // kind and one size per group (groupCount sizes); null for a bad size or group count.
    static CLargeParameterDataEntry* CreateLargeParameterDataEntry(int kind, const int* groupSizes, int groupCount);
    static CLargeParameterDataEntry* CreateLargeParameterDataEntry(int kind, const std::vector<int>& groupSizes);
    ~CLargeParameterDataEntry() override;
    CLargeParameterDataEntry* Clone() const { return new CLargeParameterDataEntry(*this); }
    int GetKind() const { return GetUsedType(); }

private:
    using CParameterRecord::CParameterRecord;
};

class TINTCORE_EXPORT CLargeParameterData : public CParameterRecordList
{
public:
    ~CLargeParameterData() override;
    CLargeParameterDataEntry* GetNext(POSITION& pos) const { return static_cast<CLargeParameterDataEntry*>(NextRecord(pos)); }
    CLargeParameterDataEntry* GetAt(int index) const { return static_cast<CLargeParameterDataEntry*>(RecordAt(index)); }
    bool AddTail(CLargeParameterDataEntry* p) { return AddRecord(p); }
    void DeleteLargeParameter() { RemoveAll(); }
};

class TINTCORE_EXPORT CLargeParameterEntry : public CProfileDataEntry
{
public:
    CLargeParameterEntry();
    ~CLargeParameterEntry() override;
    CLargeParameterData* GetLargeParameterData() { return &m_data; }
    const CLargeParameterData* GetLargeParameterData() const { return &m_data; }

protected:
    bool ParseModel(const QByteArray& buffer) override;
    QByteArray PackModel() const override;
    bool IsRawEntry() const override { return false; }

private:
    CLargeParameterData m_data;
};

// ---- Special-colour information (type 30)

// Two parameter groups, a pattern count and the variable-dot curves with their stored sizes.
class TINTCORE_EXPORT CSpecialColorInfoDataEntry : public CParameterRecord
{
public:
    enum { MAX_CURVES = 64 };
    static CSpecialColorInfoDataEntry* CreateSpecialColorInfoDataEntry(int usedType, int group0Size, int group1Size);
    ~CSpecialColorInfoDataEntry() override;
    CSpecialColorInfoDataEntry* Clone() const;
    bool operator==(const CParameterRecord& other) const override;

    int GetPatternCount() const { return static_cast<int>(GetCountValue()); }
    void SetPatternCount(int count) { SetCountValue(count); }

    // Appends a copy of the curves with their stored data size; false for null or too many.
    bool AddTailVD(const CCurveData* pCurves, int dataSize);
    int GetVDCount() const { return static_cast<int>(m_curves.size()); }
    const CCurveData* GetVDCurve(int index) const;
    int GetVDSize(int index) const;
    void DeleteVD();

private:
    CSpecialColorInfoDataEntry(int usedType, const std::vector<int>& groupSizes);
    CSpecialColorInfoDataEntry(const CSpecialColorInfoDataEntry& other);
    std::vector<CCurveData> m_curves;
    std::vector<int> m_sizes;
    friend class CSpecialColorInfoEntry;
};

class TINTCORE_EXPORT CSpecialColorInfoData : public CParameterRecordList
{
public:
    ~CSpecialColorInfoData() override;
    CSpecialColorInfoDataEntry* GetNext(POSITION& pos) const { return static_cast<CSpecialColorInfoDataEntry*>(NextRecord(pos)); }
    CSpecialColorInfoDataEntry* GetAt(int index) const { return static_cast<CSpecialColorInfoDataEntry*>(RecordAt(index)); }
    bool AddTail(CSpecialColorInfoDataEntry* p) { return AddRecord(p); }
    void DeleteSpecialColorInfo() { RemoveAll(); }
    // Change marker: set by editors when the record differs from the installation's choice.
    int GetChangeMarker() const { return m_nChange; }
    void SetChangeMarker(int marker) { m_nChange = marker; }

private:
    int m_nChange = 0;
    friend class CSpecialColorInfoEntry;
};

class TINTCORE_EXPORT CSpecialColorInfoEntry : public CProfileDataEntry
{
public:
    CSpecialColorInfoEntry();
    ~CSpecialColorInfoEntry() override;
    CSpecialColorInfoData* GetSpecialColorInfoData() { return &m_data; }
    const CSpecialColorInfoData* GetSpecialColorInfoData() const { return &m_data; }
    void DeleteSpecialColorInfo() { m_data.DeleteSpecialColorInfo(); }

protected:
    bool ParseModel(const QByteArray& buffer) override;
    QByteArray PackModel() const override;
    bool IsRawEntry() const override { return false; }

private:
    CSpecialColorInfoData m_data;
};

} // namespace tintcore
