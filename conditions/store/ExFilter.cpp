/*
 * Tells whether an ink set falls under the EX001 filter and counts inks of types 1 and 2 against
 * their allowances. IsOverLimit changes the counter it tests, so it is to be called once per ink,
 * with SetLimits before each new round.
 */
#include "conditions/store/ExFilter.h"

#include "conditions/store/OutPutConditionDataSingleton.h"

bool CExFilterEx001::IsTarget(const QString& modelJointCode, const QString& inksetCode)
{
    COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
    CPrintData* printer = store ? store->FindPrintData(modelJointCode) : nullptr;
    CInkSetData* inkset = printer ? printer->FindInkSet(inksetCode) : nullptr;
    if (!inkset || inkset->m_strFilter.isEmpty())
        return true;
    return inkset->HasFilter(QStringLiteral("EX001"));
}

void CExFilterEx001::SetLimits(int allowanceType1, int allowanceType2)
{
    m_nAllowance1 = allowanceType1;
    m_nAllowance2 = allowanceType2;
    m_nCount1 = 0;
    m_nCount2 = 0;
}

bool CExFilterEx001::IsOverLimit(int inkType)
{
    int* count = inkType == 1 ? &m_nCount1 : inkType == 2 ? &m_nCount2 : nullptr;
    if (!count)
        return false;
    const int allowance = inkType == 1 ? m_nAllowance1 : m_nAllowance2;
    // With an allowance of 1 the first ink returns false and raises the counter to 1, and the
    // second returns true.
    if (*count == allowance)
        return true;
    ++*count;
    return false;
}
