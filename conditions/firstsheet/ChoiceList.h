#pragma once
// One combo box or list box of a first-sheet page without its widget: the items with their
// data, the selected item and whether the operator may change it. The page shows the list as
// it stands; the choice rules fill and select it. A list never selects past its end: an
// empty list has no selection and its data reads as the caller's "none".

#include <QString>
#include <QStringList>
#include <vector>

class CChoiceListBase
{
public:
    virtual ~CChoiceListBase() = default;

    // " (Recommend)", the mark a recommended item's text carries.
    static QString RecommendMark();

    int GetCount() const { return int(m_arrTexts.size()); }
    bool IsEmpty() const { return m_arrTexts.empty(); }
    // The shown text (with the mark) and the text without it.
    QString GetText(int index) const;
    QString GetPlainText(int index) const;
    bool IsRecommended(int index) const;
    QStringList GetTexts() const;

    int GetSelected() const { return m_nSelected; }
    bool HasSelection() const { return m_nSelected >= 0; }
    QString GetSelectedText() const { return GetText(m_nSelected); }
    // False, selection unchanged, outside the list.
    bool Select(int index);
    // The first item whose shown text is exactly this.
    bool SelectText(const QString& text);
    // The first item whose text without the mark is exactly this.
    bool SelectPlainText(const QString& text);
    bool SelectFirstRecommended();
    // The first item, when there is one.
    void SelectFirst();
    // The kept text when it is still there, else the first item; false for an empty list.
    bool Reselect(const QString& kept);
    void ClearSelection() { m_nSelected = -1; }

    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    // Disabled with exactly one item, enabled with more; an empty list keeps its state.
    void EnableForChoice();

protected:
    void ClearItems();
    void AddText(const QString& plain, bool recommended);

private:
    std::vector<QString> m_arrTexts;
    std::vector<bool> m_arrRecommended;
    int m_nSelected = -1;
    bool m_bEnabled = true;
};

template <typename T>
class CChoiceList : public CChoiceListBase
{
public:
    void Clear()
    {
        ClearItems();
        m_arrData.clear();
    }
    void Add(const QString& text, const T& data, bool recommended = false)
    {
        AddText(text, recommended);
        m_arrData.push_back(data);
    }
    T GetData(int index, const T& none = T()) const
    {
        return index >= 0 && index < int(m_arrData.size()) ? m_arrData[size_t(index)] : none;
    }
    T GetSelectedData(const T& none = T()) const { return GetData(GetSelected(), none); }
    bool SelectData(const T& data)
    {
        for (size_t i = 0; i < m_arrData.size(); ++i)
            if (m_arrData[i] == data)
                return Select(int(i));
        return false;
    }
    const std::vector<T>& GetAllData() const { return m_arrData; }

private:
    std::vector<T> m_arrData;
};
