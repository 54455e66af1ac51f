#pragma once
// The property grid: an owner-drawn list of CPropertyItem rows, 25 pixels high, with the label
// left of a draggable splitter and the value right of it. Selecting a row opens the editor of
// its kind over the value cell. The parent is told, by sent messages with wParam = the
// current item and lParam = the current row: 0x590 a row was selected (before its editor
// opens), 0x52C an editor changed the value, 0x5F4 the decimal editor was left.
//
// A selection is the user's: a click (on release, also on the selected row) or a key that
// moves it. SetCurSel selects without notice and opens no editor.

#include "platform/Message.h"

#include "foundation/propertylist/OwnerDrawListBox.h"

#include <vector>

class QComboBox;
class QLineEdit;
class CNumSpinEdit;
class CPropertyItem;
class CSpinButtonCtrl;

class CPropertyListCtrl : public COwnerDrawListBox
{
    Q_OBJECT
public:
    static constexpr unsigned WM_PROPLIST_SELECTED = platform::WM_USER + 400;    // 0x590
    static constexpr unsigned WM_PROPLIST_CHANGED = platform::WM_USER + 300;     // 0x52C
    static constexpr unsigned WM_PROPLIST_DECIMALLEFT = platform::WM_USER + 500; // 0x5F4

    // Control ids (object names) of the in-place editors.
    static constexpr int kComboId = 712;
    static constexpr int kTextId = 713;
    static constexpr int kIntegerSpinId = 716;
    static constexpr int kIntegerId = 717;
    static constexpr int kDecimalId = 719;

    static constexpr int kRowHeight = 25;

    explicit CPropertyListCtrl(QWidget* parent = nullptr);
    ~CPropertyListCtrl() override;

    // Appends a row for the item and takes it over. Returns the row index.
    int AddItem(CPropertyItem* item);
    // The first item with that key, or null.
    CPropertyItem* FindItem(int key) const;
    void DeleteAllItems();
    // Empties the list; the items stay owned until DeleteAllItems or destruction.
    void ResetContent();
    void SetCurSel(int row);
    int GetCurSel() const { return currentRow(); }
    // The item of a row, or null.
    CPropertyItem* GetItemDataPtr(int row) const;
    // Enables the window; values stay editable when enabling or without grey values. Returns
    // the previous values-editable state.
    bool EnableList(bool enable, bool grayValues);
    // Height of 4 pixels plus the first n rows (n < 0: all rows), at the same position.
    void FitHeightToRows(int n);
    void HideEditors();

    virtual void NotifyValueChanged();

    bool m_bFrameSelect = false;  // framed-selection mode
    bool m_bValueEditable = true; // values can be edited (else drawn grey, no editor)
    bool m_bInPlaceEdit = true;   // selecting a row opens its editor

protected:
    // A row was selected by the user.
    virtual void OnSelChange();
    void DrawItem(QPainter& painter, const QRect& rect, int row) override;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:

    QRect ValueCell(int row) const;
    bool NearSplitter(int x) const;
    void SendToParent(unsigned message);
    void OpenEditor(CPropertyItem* item, int row);
    void OpenComboEditor(CPropertyItem* item, const QRect& cell);
    void OpenTextEditor(CPropertyItem* item, const QRect& cell);
    void OpenDecimalEditor(CPropertyItem* item, const QRect& cell);
    void OpenIntegerEditor(CPropertyItem* item, const QRect& cell);
    void OnDecimalMessage(const platform::MessageEvent& message);

    QComboBox* m_pCombo = nullptr;
    QLineEdit* m_pEdit = nullptr;
    CNumSpinEdit* m_pDecimal = nullptr;
    QLineEdit* m_pIntEdit = nullptr;
    CSpinButtonCtrl* m_pIntSpin = nullptr;

    std::vector<CPropertyItem*> m_items;
    int m_nCurRow = -1;
    CPropertyItem* m_pCurItem = nullptr;
    CPropertyItem* m_pFramedItem = nullptr;

    int m_nSplitter = 0;
    bool m_bDragging = false;
    int m_nDragTop = 0;
    int m_nDragBottom = 0;
    int m_nLastX = 0;
    bool m_bListClick = false;
};
