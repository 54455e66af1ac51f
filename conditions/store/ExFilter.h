#pragma once
// The extension filters that every entry controller carries. Only the EX001 filter has
// behaviour: for an EX001 ink set only the first ink of type 1 and the first of type 2 get a
// curve entry.

#include <QString>

class CExFilter
{
public:
    virtual ~CExFilter() = default;
};

class CExFilterEx001 : public CExFilter
{
public:
    // True when the ink set of that printer in the store has "EX001" in its filter, and also
    // when the printer or the ink set is not in the store or the filter is empty.
    static bool IsTarget(const QString& modelJointCode, const QString& inksetCode);
    // Resets both counters.
    void SetLimits(int allowanceType1, int allowanceType2);
    // For ink types 1 and 2: true once that type's counter has reached its allowance,
    // otherwise counts the ink. False for every other type.
    bool IsOverLimit(int inkType);

private:
    int m_nAllowance1 = 0;
    int m_nAllowance2 = 0;
    int m_nCount1 = 0;
    int m_nCount2 = 0;
};

class CExFilterEx002_003 : public CExFilter
{
};

class CExFilterExInksetLink : public CExFilter
{
};
