/*
 * Keeps the item texts and their recommended flags in two arrays that grow and empty together,
 * with one selected index or -1. The searches compare texts or flags and finish in Select, which
 * does the range check.
 */
#include "conditions/firstsheet/ChoiceList.h"

#include "platform/StringTable.h"

namespace {
constexpr unsigned IDS_RECOMMEND = 4301;
} // namespace

QString CChoiceListBase::RecommendMark()
{
    return platform::LoadString(IDS_RECOMMEND);
}

// The mark is added when the text is read and is not stored, so GetPlainText can return the same
// item without it.
QString CChoiceListBase::GetText(int index) const
{
    if (index < 0 || index >= GetCount())
        return QString();
    const QString& text = m_arrTexts[size_t(index)];
    return m_arrRecommended[size_t(index)] ? text + RecommendMark() : text;
}

QString CChoiceListBase::GetPlainText(int index) const
{
    return index >= 0 && index < GetCount() ? m_arrTexts[size_t(index)] : QString();
}

bool CChoiceListBase::IsRecommended(int index) const
{
    return index >= 0 && index < GetCount() && m_arrRecommended[size_t(index)];
}

QStringList CChoiceListBase::GetTexts() const
{
    QStringList texts;
    for (int i = 0; i < GetCount(); ++i)
        texts << GetText(i);
    return texts;
}

bool CChoiceListBase::Select(int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_nSelected = index;
    return true;
}

// The mark counts here: "8" does not find an item shown as "8 (Recommend)", while SelectPlainText
// does. With equal texts the first one wins.
bool CChoiceListBase::SelectText(const QString& text)
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetText(i) == text)
            return Select(i);
    return false;
}

bool CChoiceListBase::SelectPlainText(const QString& text)
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrTexts[size_t(i)] == text)
            return Select(i);
    return false;
}

bool CChoiceListBase::SelectFirstRecommended()
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrRecommended[size_t(i)])
            return Select(i);
    return false;
}

void CChoiceListBase::SelectFirst()
{
    Select(0);
}

// The kept text is a shown text, so an item that gained or lost its mark in a refill no longer
// matches and the first item is taken.
bool CChoiceListBase::Reselect(const QString& kept)
{
    if (IsEmpty())
        return false;
    if (kept.isEmpty() || !SelectText(kept))
        SelectFirst();
    return true;
}

void CChoiceListBase::EnableForChoice()
{
    if (!IsEmpty())
        m_bEnabled = GetCount() > 1;
}

// The enabled state survives; only items and selection go.
void CChoiceListBase::ClearItems()
{
    m_arrTexts.clear();
    m_arrRecommended.clear();
    m_nSelected = -1;
}

// Both arrays must grow by one here, since every reader uses one index for both.
void CChoiceListBase::AddText(const QString& plain, bool recommended)
{
    m_arrTexts.push_back(plain);
    m_arrRecommended.push_back(recommended);
}
