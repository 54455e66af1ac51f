/*
 * Shows rows that carry their own live controls: a check box and either a number box with arrows
 * or a drop-down list. LayoutRow makes a row's controls on first use and moves them to the row's
 * current place, so it runs again after scrolling, resizing and a click on a check box. The check
 * box decides whether the value control is enabled. The controls are children of the viewport but
 * are reached through the row, which the caller must keep alive while it is in the list.
 */
#include "foundation/propertylist/PropertyListCtrlEx.h"

#include "foundation/controls/NumRangeEdit.h"
#include "foundation/files/NumberText.h"
#include "foundation/propertylist/PropertyItemEx.h"
#include "foundation/controls/SpinButtonCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>


namespace {
constexpr int kCheckRight = 15;
constexpr int kLabelLeft = 16;
constexpr int kValueGap = 16;
constexpr int kValueRightGap = 19;
constexpr int kSpinRightGap = 4;
constexpr int kValueBottomGap = 3;
constexpr int kNameMargin = 3;
const QColor kSilver(192, 192, 192);

} // namespace

CPropertyListCtrlEx::CPropertyListCtrlEx(QWidget* parent) : COwnerDrawListBox(parent, kRowHeight) {}

int CPropertyListCtrlEx::AddItem(CPropertyItemEx* row)
{
    // The row must be in the list first, because LayoutRow finds it and its position by index.
    const int index = AddRow(row);
    LayoutRow(index);
    return index;
}

CPropertyItemEx* CPropertyListCtrlEx::GetItemDataPtr(int index) const
{
    return static_cast<CPropertyItemEx*>(GetRowData(index));
}

// The rows are not deleted here, so their controls are hidden one by one or they would stay on the
// empty list. Call this before deleting the rows, since it reads them.
void CPropertyListCtrlEx::ResetContent()
{
    for (int i = 0; i < count(); ++i) {
        CPropertyItemEx* row = GetItemDataPtr(i);
        for (QWidget* control : std::initializer_list<QWidget*>{row->m_pCheck, row->m_pEdit, row->m_pSpin, row->m_pCombo})
            if (control)
                control->hide();
    }
    clear();
}

void CPropertyListCtrlEx::LayoutRow(int index)
{
    CPropertyItemEx* row = GetItemDataPtr(index);
    if (!row)
        return;
    // Edges as the system counts them: right and bottom just outside the row.
    const QRect rect = visualItemRect(item(index));
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.right() + 1;
    const int bottom = rect.bottom() + 1;
    QWidget* view = viewport();

    if (!row->m_pCheck) {
        row->m_pCheck = new QCheckBox(view);
        row->m_pCheck->setObjectName(QString::number(kCheckId));
        row->m_pCheck->setFocusPolicy(Qt::StrongFocus);
        // A row starts unchecked: a state set before AddItem is lost.
        row->m_nCheck = 0;
        // The captured row stays valid, because its destructor deletes the check box and the
        // connection ends with it.
        connect(row->m_pCheck, &QCheckBox::clicked, this, [this, row] { OnCheckClicked(row); });
    }
    row->m_pCheck->setGeometry(left, top, kCheckRight - left, bottom - top);
    // setChecked does not emit clicked, so this does not lead back into OnCheckClicked.
    row->m_pCheck->setChecked(row->m_nCheck != 0);
    row->m_pCheck->show();

    // Zero means not set. The first row laid out fixes the column for all rows: a width of 200
    // gives 100 + 16 = 116.
    if (m_nValueX == 0)
        m_nValueX = rect.width() / 2 + kValueGap;
    const QRect value(QPoint(m_nValueX, top), QPoint(right - kValueRightGap - 1, bottom - kValueBottomGap - 1));

    // The count decides which control the row gets, so set it before AddItem; changing it later
    // would add the other control beside the first.
    if (row->m_nChoices <= 0) {
        if (!row->m_pEdit) {
            // The value text is read only when the controls are made, so a new layout while
            // scrolling does not overwrite what the user entered.
            const int number = TextToInt(row->m_strValue);
            row->m_pEdit = new CNumRangeEdit(view);
            row->m_pEdit->setObjectName(QString::number(kEditId));
            row->m_pEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->m_pEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
            row->m_pEdit->setFont(font());
            row->m_pEdit->SetRange(row->m_fMin, row->m_fMax);
            row->m_pSpin = new CSpinButtonCtrl(view, CSpinButtonCtrl::UDS_WRAP | CSpinButtonCtrl::UDS_SETBUDDYINT |
                                                         CSpinButtonCtrl::UDS_ARROWKEYS |
                                                         CSpinButtonCtrl::UDS_NOTHOUSANDS);
            row->m_pSpin->setObjectName(QString::number(kSpinId));
            row->m_pSpin->setFont(font());
            row->m_pSpin->SetBuddy(row->m_pEdit);
            row->m_pSpin->SetRange32(CSpinButtonCtrl::IntFromFloat(row->m_fMin), CSpinButtonCtrl::IntFromFloat(row->m_fMax));
            row->m_pEdit->SetValue(static_cast<float>(number));
            row->m_pSpin->SetPos(number);
            row->m_pEdit->show();
            row->m_pSpin->show();
        }
        row->m_pEdit->setGeometry(value);
        row->m_pSpin->setGeometry(QRect(QPoint(right - kValueRightGap, value.top()),
                                        QPoint(right - kSpinRightGap - 1, value.bottom())));
    } else {
        if (!row->m_pCombo) {
            row->m_pCombo = new QComboBox(view);
            row->m_pCombo->setObjectName(QString::number(kComboId));
            row->m_pCombo->setFocusPolicy(Qt::StrongFocus);
            // The shortest of the three counts, so neither list is read past its end: 5 choices
            // with 4 texts and 5 values give 4 entries.
            const int choices = static_cast<int>(std::min<qsizetype>(
                {static_cast<qsizetype>(row->m_nChoices), row->m_strChoiceTexts.size(), row->m_nChoiceValues.size()}));
            for (int i = 0; i < choices; ++i)
                row->m_pCombo->addItem(row->m_strChoiceTexts[i], row->m_nChoiceValues[i]);
            row->m_pCombo->setFont(font());
            // Matches the number stored with the entry, not its text. A value that is not found
            // gives -1, which becomes the first entry.
            const int selected = row->m_pCombo->findData(TextToInt(row->m_strValue));
            row->m_pCombo->setCurrentIndex(choices == 0 ? -1 : std::max(selected, 0));
            row->m_pCombo->show();
        }
        row->m_pCombo->setGeometry(value);
    }
    UpdateRowEnable(index);
}

void CPropertyListCtrlEx::UpdateRowEnable(int index)
{
    CPropertyItemEx* row = GetItemDataPtr(index);
    if (!row)
        return;
    // Reads the check box, not m_nCheck, so the box must be set before this is called.
    const bool checked = row->m_pCheck && row->m_pCheck->isChecked();
    if (row->m_nChoices <= 0) {
        if (row->m_pEdit)
            row->m_pEdit->setEnabled(checked);
        if (row->m_pSpin)
            row->m_pSpin->setEnabled(checked);
    } else if (row->m_pCombo) {
        row->m_pCombo->setEnabled(checked);
    }
}

void CPropertyListCtrlEx::SetAllChecks(int state)
{
    for (int i = 0; i < count(); ++i) {
        CPropertyItemEx* row = GetItemDataPtr(i);
        if (row->m_pCheck) {
            row->m_pCheck->setChecked(state != 0);
            // Stored as 0 or 1, so a state of 2 is kept as 1. A row without a check box keeps the
            // state as given.
            row->m_nCheck = row->m_pCheck->isChecked() ? 1 : 0;
        } else {
            row->m_nCheck = state;
        }
        UpdateRowEnable(i);
    }
}

void CPropertyListCtrlEx::OnCheckClicked(CPropertyItemEx* row)
{
    // Each check box knows its own row, whichever window has the focus.
    for (int i = 0; i < count(); ++i) {
        // The index is looked up at each click, as rows are not told theirs. A row no longer in
        // the list is ignored.
        if (GetItemDataPtr(i) == row) {
            row->m_nCheck = row->m_pCheck->isChecked() ? 1 : 0;
            LayoutRow(i);
            return;
        }
    }
}

void CPropertyListCtrlEx::LayoutAllRows()
{
    for (int i = 0; i < count(); ++i)
        LayoutRow(i);
}

void CPropertyListCtrlEx::scrollContentsBy(int dx, int dy)
{
    // The base class scrolls first, since LayoutRow reads where each row is after the move.
    COwnerDrawListBox::scrollContentsBy(dx, dy);
    LayoutAllRows();
}

void CPropertyListCtrlEx::resizeEvent(QResizeEvent* event)
{
    // The rows narrow when the scroll bar comes: the controls keep to their rows' edges.
    COwnerDrawListBox::resizeEvent(event);
    LayoutAllRows();
}

void CPropertyListCtrlEx::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bPressed = true;
    COwnerDrawListBox::mousePressEvent(event);
}

void CPropertyListCtrlEx::mouseMoveEvent(QMouseEvent* event)
{
    COwnerDrawListBox::mouseMoveEvent(event);
    // Only a drag with the left button alone, begun in this list and now inside the viewport, lays
    // the rows out again.
    if (m_bPressed && event->buttons() == Qt::LeftButton && viewport()->rect().contains(event->position().toPoint()))
        LayoutAllRows();
}

void CPropertyListCtrlEx::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bPressed = false;
    COwnerDrawListBox::mouseReleaseEvent(event);
}

void CPropertyListCtrlEx::DrawItem(QPainter& painter, const QRect& rect, int index)
{
    CPropertyItemEx* row = GetItemDataPtr(index);
    if (!row)
        return;
    const QPalette& pal = palette();
    // Uses the same formula as LayoutRow until the column is set, so that label and controls line
    // up.
    const int valueX = m_nValueX != 0 ? m_nValueX : rect.width() / 2 + kValueGap;
    // Starts right of the check box, which ends before column 15. With valueX at 116 the label
    // covers columns 16 to 114.
    const QRect label(QPoint(kLabelLeft, rect.top()), QPoint(valueX - 2, rect.bottom()));
    painter.fillRect(label, kSilver);
    DrawEtchedLine(painter, QPoint(label.right() - 1, label.top()), QPoint(label.right() - 1, label.bottom()), true, pal);
    DrawEtchedLine(painter, QPoint(label.left(), label.bottom() - 1), QPoint(label.right(), label.bottom() - 1), false, pal);
    DrawEtchedLine(painter, QPoint(valueX, rect.bottom() - 1), QPoint(rect.right(), rect.bottom() - 1), false, pal);
    painter.setFont(font());
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(label.adjusted(kNameMargin, 0, -kNameMargin, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     row->m_strName);
}
