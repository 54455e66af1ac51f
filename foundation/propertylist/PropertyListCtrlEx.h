#pragma once
// A list of named parameters, 25 pixels a row, each row with its own check box and value
// control as real child windows that follow the rows when the list scrolls. A checked row's
// value control is enabled, an unchecked row's disabled. The rows belong to the owner.

#include "foundation/propertylist/OwnerDrawListBox.h"

class CPropertyItemEx;

class CPropertyListCtrlEx : public COwnerDrawListBox
{
    Q_OBJECT
public:
    static constexpr int kSpinId = 721;
    static constexpr int kEditId = 722;
    static constexpr int kCheckId = 723;
    static constexpr int kComboId = 724;
    static constexpr int kRowHeight = 25;

    explicit CPropertyListCtrlEx(QWidget* parent = nullptr);

    // Appends an entry for the row and lays the row out. Returns the index.
    int AddItem(CPropertyItemEx* row);
    // Places the row's check box and value control, creating them on first use, then updates
    // their enabled state.
    void LayoutRow(int index);
    void UpdateRowEnable(int index);
    void SetAllChecks(int state);

    CPropertyItemEx* GetItemDataPtr(int index) const;
    // Removes every entry; the rows' controls are hidden (the rows stay the owner's).
    void ResetContent();

protected:
    void DrawItem(QPainter& painter, const QRect& rect, int index) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutAllRows();
    void OnCheckClicked(CPropertyItemEx* row);

    int m_nValueX = 0;
    bool m_bPressed = false;
};
