/*
 * Holds the choices of a settings row and the index of the selected one. Choices are added first,
 * then one is selected by value or text, and the getters read value, data or text through that
 * index.
 */
#include "printing/settings/SettingRow.h"

void CSettingRow::AddChoice(const QString& text, int value, const void* data)
{
    m_choices.push_back({text, value, data});
}

void CSettingRow::ClearChoices()
{
    m_choices.clear();
    // A kept index would point into the next list filled in.
    m_nSelected = -1;
}

// With duplicates the earliest match wins.
template <typename Match> bool CSettingRow::SelectFirst(Match match)
{
    for (size_t i = 0; i < m_choices.size(); ++i) {
        if (match(m_choices[i])) {
            m_nSelected = int(i);
            return true;
        }
    }
    // Without a match the first choice becomes selected even though false is returned; -1 is left
    // only for an empty list.
    m_nSelected = m_choices.empty() ? -1 : 0;
    return false;
}

bool CSettingRow::SelectValue(int value)
{
    return SelectFirst([value](const tagSettingChoice& choice) { return choice.nValue == value; });
}

bool CSettingRow::SelectText(const QString& text)
{
    return SelectFirst([&text](const tagSettingChoice& choice) { return choice.strText == text; });
}

bool CSettingRow::HasValue(int value) const
{
    for (const tagSettingChoice& choice : m_choices)
        if (choice.nValue == value)
            return true;
    return false;
}

int CSettingRow::GetSelectedValue(int fallback) const
{
    return m_nSelected >= 0 && m_nSelected < int(m_choices.size()) ? m_choices[size_t(m_nSelected)].nValue
                                                                   : fallback;
}

// Null means no selection or a choice added with null data.
const void* CSettingRow::GetSelectedData() const
{
    return m_nSelected >= 0 && m_nSelected < int(m_choices.size()) ? m_choices[size_t(m_nSelected)].pData
                                                                   : nullptr;
}

QString CSettingRow::GetSelectedText() const
{
    return m_nSelected >= 0 && m_nSelected < int(m_choices.size()) ? m_choices[size_t(m_nSelected)].strText
                                                                   : QString();
}
