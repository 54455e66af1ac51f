#pragma once
// One row of the print settings as the rules decide it: a section title, a choice, or a
// number with its limits. The dialog shows rows as they stand and hands the operator's
// changes back to the rules.

#include <QString>
#include <QStringList>
#include <vector>

struct tagSettingChoice
{
    QString strText;
    int nValue = 0;
    const void* pData = nullptr; // the record an entry stands for (a pass, a printer), not owned
};

class CSettingRow
{
public:
    enum Kind
    {
        ROW_TITLE,
        ROW_COMBO,
        ROW_DECIMAL,
        ROW_INTEGER,
    };

    CSettingRow(Kind kind, int key, const QString& label) : m_nKind(kind), m_nKey(key), m_strLabel(label) {}

    // Combo rows. Select* take the first entry that matches, else the first entry; false when
    // none matched.
    void AddChoice(const QString& text, int value, const void* data = nullptr);
    void ClearChoices();
    bool SelectValue(int value);
    bool SelectText(const QString& text);
    bool HasValue(int value) const;
    // The selected entry's value and record; fallback / null when nothing is selected.
    int GetSelectedValue(int fallback = 0) const;
    const void* GetSelectedData() const;
    QString GetSelectedText() const;

    Kind m_nKind;
    int m_nKey;
    QString m_strLabel;
    bool m_bEnabled = true;

    std::vector<tagSettingChoice> m_choices;
    int m_nSelected = -1;

    // Number rows: the value shown, its limits, one arrow's step, the decimals and width of the
    // text, the unit after it and the step texts of a decimal row's menu.
    double m_dValue = 0;
    double m_dMin = 0;
    double m_dMax = 0;
    double m_dStep = 1;
    int m_nDecimals = 0;
    int m_nWidth = 0;
    QString m_strUnit;
    QStringList m_strStepTexts;

private:
    template <typename Match> bool SelectFirst(Match match);
};
