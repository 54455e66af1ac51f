#pragma once
// A drop-down row: its entries carry a pointer or an integer key, and the value text is the
// selected entry's text.

#include "foundation/propertylist/PropertyItem.h"

#include <vector>

class CPropertyItemCombo : public CPropertyItem
{
public:
    struct CComboItem
    {
        static constexpr int kPointer = 1;
        static constexpr int kKey = 2;
        QString m_strText;
        void* m_pData = nullptr;
        int m_nKey = 0;
        int m_nType = kPointer;
    };

    CPropertyItemCombo() { m_nKind = kCombo; }
    explicit CPropertyItemCombo(int key) : CPropertyItem(key) { m_nKind = kCombo; }

    void AddItem(const QString& text, void* data);
    void AddKeyItem(const QString& text, int key);
    void AddItemByID(unsigned stringId, void* data);
    void AddKeyItemByID(unsigned stringId, int key);
    void AddNumberItem(int n);
    void RemoveAllItems();

    // Each selects the first matching entry, else the first entry, and shows its text. On a row
    // without entries nothing is selected and the value text is emptied.
    void SelectItemByText(const QString& text);
    void SelectItemByData(void* data);
    void SelectItemByKey(int key);

    // The selected entry; empty text with null or 0 when nothing is selected.
    void GetSelectedItem(QString& text, void*& data) const;
    void GetSelectedKey(QString& text, int& key) const;

    const std::vector<CComboItem>& GetItems() const { return m_items; }

private:
    template <typename Match> void SelectFirst(Match match);

    std::vector<CComboItem> m_items;
    int m_nSelected = -1;
};
