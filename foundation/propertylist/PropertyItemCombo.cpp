/*
 * Keeps a drop-down row's entries and the index of the selected one, -1 for none. Adding entries
 * changes neither the selection nor the value text, so a Select call must follow the filling. The
 * selectors differ only in their test and share SelectFirst.
 */
#include "foundation/propertylist/PropertyItemCombo.h"

#include "platform/StringTable.h"

void CPropertyItemCombo::AddItem(const QString& text, void* data)
{
    m_items.push_back({text, data, 0, CComboItem::kPointer});
}

void CPropertyItemCombo::AddKeyItem(const QString& text, int key)
{
    m_items.push_back({text, nullptr, key, CComboItem::kKey});
}

void CPropertyItemCombo::AddItemByID(unsigned stringId, void* data)
{
    AddItem(platform::LoadString(stringId), data);
}

void CPropertyItemCombo::AddKeyItemByID(unsigned stringId, int key)
{
    AddKeyItem(platform::LoadString(stringId), key);
}

void CPropertyItemCombo::AddNumberItem(int n)
{
    // The number serves as both text and key: 12 gives "12" with key 12.
    AddKeyItem(QString::asprintf("%d", n), n);
}

void CPropertyItemCombo::RemoveAllItems()
{
    m_items.clear();
    // The value text stays as it was until the next Select call.
    m_nSelected = -1;
}

template <typename Match> void CPropertyItemCombo::SelectFirst(Match match)
{
    // Entry 0 is the fallback. With keys 10, 20, 20, asking for 20 selects index 1 and asking for
    // 99 selects index 0.
    m_nSelected = m_items.empty() ? -1 : 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (match(m_items[i])) {
            m_nSelected = static_cast<int>(i);
            break;
        }
    }
    SetValueText(m_nSelected < 0 ? QString() : m_items[static_cast<size_t>(m_nSelected)].m_strText);
}

void CPropertyItemCombo::SelectItemByText(const QString& text)
{
    SelectFirst([&](const CComboItem& item) { return item.m_strText == text; });
}

void CPropertyItemCombo::SelectItemByData(void* data)
{
    // The type test is needed because key entries hold a null pointer and would otherwise match a
    // search for null.
    SelectFirst([&](const CComboItem& item) { return item.m_nType == CComboItem::kPointer && item.m_pData == data; });
}

void CPropertyItemCombo::SelectItemByKey(int key)
{
    // Pointer entries hold key 0, so without the type test a search for key 0 could select one.
    SelectFirst([&](const CComboItem& item) { return item.m_nType == CComboItem::kKey && item.m_nKey == key; });
}

void CPropertyItemCombo::GetSelectedItem(QString& text, void*& data) const
{
    if (m_nSelected < 0) {
        text.clear();
        data = nullptr;
        return;
    }
    const CComboItem& item = m_items[static_cast<size_t>(m_nSelected)];
    text = item.m_strText;
    // Null when the selected entry is a key entry.
    data = item.m_pData;
}

void CPropertyItemCombo::GetSelectedKey(QString& text, int& key) const
{
    if (m_nSelected < 0) {
        text.clear();
        key = 0;
        return;
    }
    const CComboItem& item = m_items[static_cast<size_t>(m_nSelected)];
    text = item.m_strText;
    // A selected pointer entry gives 0.
    key = item.m_nKey;
}
