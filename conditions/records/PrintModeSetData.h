/*
 * Holds the number, label, printer model and ink set of one print-mode set, all given at
 * construction.
 */
#pragma once
// One print-mode set of a printer model, for one ink set.

#include <QString>

class CPrintModeSetData
{
public:
    CPrintModeSetData(int number, const QString& label, const QString& modelJointCode, const QString& inksetCode)
        : m_nNumber(number), m_strLabel(label), m_strModelJointCode(modelJointCode), m_strInkSetCode(inksetCode)
    {
    }
    virtual ~CPrintModeSetData() = default;

    QString GetLabel() const { return m_strLabel; }
    QString GetModelJointCode() const { return m_strModelJointCode; }
    QString GetInkSetCode() const { return m_strInkSetCode; }

    // Unique only together with the ink-set code: CPrintData::AddPrintModeSet ignores a second set
    // with the same pair.
    int m_nNumber = 0;
    QString m_strLabel;
    QString m_strModelJointCode;
    QString m_strInkSetCode;
};
