#pragma once
// One row of the check-box value list (CPropertyListCtrlEx): a label, a check box, and a value
// that is either a number (numeric edit with up-down) or one of a fixed set of choices
// (drop-down list). The owner fills choices and range directly and deletes the row itself;
// the row's controls, made by the list when it first lays the row out, go with the row.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class CNumRangeEdit;
class CSpinButtonCtrl;

class CPropertyItemEx
{
public:
    CPropertyItemEx(const QString& name, const QString& value);
    virtual ~CPropertyItemEx();
    CPropertyItemEx(const CPropertyItemEx&) = delete;
    CPropertyItemEx& operator=(const CPropertyItemEx&) = delete;

    QPointer<CSpinButtonCtrl> m_pSpin;
    QPointer<QCheckBox> m_pCheck;
    QPointer<CNumRangeEdit> m_pEdit;
    QPointer<QComboBox> m_pCombo;

    int m_nCheck = 0;
    int m_nChoices = 0;
    QStringList m_strChoiceTexts; // m_nChoices texts
    QList<int> m_nChoiceValues;   // m_nChoices values
    QString m_strName;
    QString m_strValue; // a decimal integer
    float m_fMin = 0.0f;
    float m_fMax = 0.0f;
};
