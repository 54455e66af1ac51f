#pragma once
// Entries that hold one curve per ink: linearization, gray balance, light-ink separation,
// variable dot, the ink limits and their calibration variants.

#include "tintcore/CurveData.h"
#include "tintcore/ProfileDataEntry.h"

namespace tintcore {

class TINTCORE_EXPORT CProfileCurveEntry : public CProfileDataEntry
{
public:
    CProfileCurveEntry();
    ~CProfileCurveEntry() override;
    CCurveData* GetCurveData() { return &m_curveData; }
    const CCurveData* GetCurveData() const { return &m_curveData; }

protected:
    bool ParseModel(const QByteArray& buffer) override;
    QByteArray PackModel() const override;
    bool IsRawEntry() const override { return false; }

private:
    CCurveData m_curveData;
};

// Curve entries whose option information holds four values.
class TINTCORE_EXPORT CProfileCurveEntry4 : public CProfileCurveEntry
{
public:
    ~CProfileCurveEntry4() override;
    int GetOptionArity() const override { return 4; }
    using CProfileDataEntry::GetOptionInfo;
    using CProfileDataEntry::SetOptionInfo;
    void SetOptionInfo(long a, long b, long c, long d);
    void GetOptionInfo(long& a, long& b, long& c, long& d) const;
};

// Type 6.
class TINTCORE_EXPORT CLinearizationEntry : public CProfileCurveEntry
{
public:
    ~CLinearizationEntry() override;
};

// Type 7; its option information holds two values (feedback count, gray defaults).
class TINTCORE_EXPORT CGrayBalanceEntry : public CProfileCurveEntry
{
public:
    ~CGrayBalanceEntry() override;
    int GetOptionArity() const override { return 2; }
    using CProfileDataEntry::GetOptionInfo;
    using CProfileDataEntry::SetOptionInfo;
    void SetOptionInfo(long first, long second);
    void GetOptionInfo(long& first, long& second) const;
    long GetOptionInfoLW() const { return GetOptionValue(0); }
    long GetOptionInfoHW() const { return GetOptionValue(1); }
};

// Type 5.
class TINTCORE_EXPORT CSeparateLightEntry : public CProfileCurveEntry
{
public:
    ~CSeparateLightEntry() override;
};

// Type 4.
class TINTCORE_EXPORT CVariableEntry : public CProfileCurveEntry4
{
public:
    ~CVariableEntry() override;
};

// Type 2.
class TINTCORE_EXPORT CInkLimitEntry : public CProfileCurveEntry
{
public:
    ~CInkLimitEntry() override;
};

// Type 3.
class TINTCORE_EXPORT CVariableInkLimitEntry : public CProfileCurveEntry4
{
public:
    ~CVariableInkLimitEntry() override;
};

// Type 17: whole (extend info 12) and tertiary (14) limit curves.
class TINTCORE_EXPORT CMultiInkLimitEntry : public CProfileCurveEntry
{
public:
    ~CMultiInkLimitEntry() override;
};

// Type 23.
class TINTCORE_EXPORT CCalibrationInklimitEntry : public CMultiInkLimitEntry
{
public:
    ~CCalibrationInklimitEntry() override;
};

// Type 24.
class TINTCORE_EXPORT CCalibrationLinearizationEntry : public CLinearizationEntry
{
public:
    ~CCalibrationLinearizationEntry() override;
};

// Type 25.
class TINTCORE_EXPORT CCalibrationGrayBalanceEntry : public CGrayBalanceEntry
{
public:
    ~CCalibrationGrayBalanceEntry() override;
};

} // namespace tintcore
