/*
 * Runs a list of property rows that are edited in place. A user's selection reaches OnSelChange,
 * which closes the open editor, records the current row and item, tells the parent and then opens
 * the editor for the item's kind. An editor is made on first use and shared by the rows of its
 * kind, so its handlers check the kind of m_pCurItem before writing to it and calling
 * NotifyValueChanged. The decimal editor reports through posted messages, which must be delivered
 * before the current item changes. Drawing, editor placement and dragging share one splitter
 * position.
 */
#include "foundation/propertylist/PropertyListCtrl.h"

#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/NumSpinEdit.h"
#include "foundation/propertylist/PropertyItemCombo.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyItemEditString.h"
#include "foundation/propertylist/PropertyItemInteger.h"
#include "foundation/files/NumberText.h"
#include "foundation/controls/Spin.h"
#include "foundation/controls/SpinButtonCtrl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>

#include <algorithm>

namespace {
// Pixels on either side of the splitter where a press still grabs it: with the splitter at 100, x
// from 95 to 105.
constexpr int kSplitterGrip = 5;
constexpr int kClipInset = 10;
constexpr int kLabelMargin = 3;
constexpr int kIndentStep = 10;
constexpr int kValueLeft = 5;
constexpr int kValueRight = 10;
constexpr int kEditorBottom = 3;
constexpr int kIntegerSpinWidth = 15;
constexpr int kIntegerSpinGap = 2;
constexpr int kBorderHeight = 4;
constexpr int kDropDownHeight = 100;

bool IsEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The editor of a combo row: its list drops below the cell, kDropDownHeight pixels tall (the
// control is that much taller than the cell), with no border or edge.
class CellComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // The base class places and sizes the popup itself, so the frame and geometry are changed only
    // after it has run.
    void showPopup() override
    {
        QComboBox::showPopup();
        QWidget* popup = view()->window();
        // If the list has no window of its own, this is the window that holds the combo, which
        // must not be resized.
        if (popup == window())
            return;
        if (auto* frame = qobject_cast<QFrame*>(popup))
            frame->setFrameStyle(QFrame::NoFrame);
        view()->setFrameShape(QFrame::NoFrame);
        popup->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), kDropDownHeight)));
    }
};

// The up-down of an integer row: one arrow moves the row's step.
class StepSpinButtonCtrl : public CSpinButtonCtrl
{
public:
    using CSpinButtonCtrl::CSpinButtonCtrl;
    int m_nStep = 1;

protected:
    // Scales the requested move in place: with a step of 5, a delta of -1 becomes -5.
    bool OnDeltaPos(int&, int& delta) override
    {
        delta *= m_nStep;
        return true;
    }
};

} // namespace

CPropertyListCtrl::CPropertyListCtrl(QWidget* parent) : COwnerDrawListBox(parent, kRowHeight)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Half the border height goes to each edge: 2 pixels at the top and 2 at the bottom, the 4
    // that FitHeightToRows adds.
    setLineWidth(kBorderHeight / 2);
    // Moves with no button held must arrive too, so that the cursor can change near the splitter.
    viewport()->setMouseTracking(true);
    // An editor is placed over its cell once, when it opens, and does not follow the row, so
    // scrolling closes it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { HideEditors(); });
}

// Frees the items through m_items, not through the rows, so items whose rows ResetContent removed
// are freed as well.
CPropertyListCtrl::~CPropertyListCtrl()
{
    for (CPropertyItem* item : m_items)
        delete item;
}

// The item must come from new and be added only once, since m_items is deleted entry by entry.
int CPropertyListCtrl::AddItem(CPropertyItem* item)
{
    m_items.push_back(item);
    return AddRow(item);
}

// Searches the owned items, not the rows, so an item is still found after ResetContent has emptied
// the list.
CPropertyItem* CPropertyListCtrl::FindItem(int key) const
{
    for (CPropertyItem* item : m_items)
        if (item->m_nKey == key)
            return item;
    return nullptr;
}

CPropertyItem* CPropertyListCtrl::GetItemDataPtr(int row) const
{
    return static_cast<CPropertyItem*>(GetRowData(row));
}

// The rows go first because they hold plain pointers to the items; ResetContent also drops the
// current and framed item before these are deleted.
void CPropertyListCtrl::DeleteAllItems()
{
    ResetContent();
    for (CPropertyItem* item : m_items)
        delete item;
    m_items.clear();
}

void CPropertyListCtrl::ResetContent()
{
    // Hidden while m_pCurItem is still set, so that text written back on losing the focus finds
    // its row.
    HideEditors();
    m_nCurRow = -1;
    // With no current item the editors' handlers return without writing, so a late signal cannot
    // reach a deleted item.
    m_pCurItem = nullptr;
    m_pFramedItem = nullptr;
    clear();
}

// Moves the highlight and, in framed mode, the frame. m_nCurRow and m_pCurItem keep the row the
// user last selected, and these are what notices to the parent carry.
void CPropertyListCtrl::SetCurSel(int row)
{
    setCurrentRow(row);
    if (m_bFrameSelect) {
        m_pFramedItem = GetItemDataPtr(row);
        viewport()->update();
    }
}

bool CPropertyListCtrl::EnableList(bool enable, bool grayValues)
{
    const bool previous = m_bValueEditable;
    setEnabled(enable);
    // EnableList(false, true) makes this false: values turn grey and no editor opens.
    // EnableList(false, false) leaves it true, so only the window is disabled.
    m_bValueEditable = enable || !grayValues;
    viewport()->update();
    return previous;
}

void CPropertyListCtrl::FitHeightToRows(int n)
{
    // An n above the row count is cut to it. With rows of 25 pixels, n = 3 gives a height of 4 +
    // 75 = 79.
    const int rows = n < 0 ? count() : std::min(n, count());
    int height = kBorderHeight;
    for (int i = 0; i < rows; ++i)
        height += visualItemRect(item(i)).height();
    resize(width(), height);
}

// Skips editors not made yet. Hiding the one with the focus can run the focus-out branch of
// eventFilter, which stores its text in the current item, so call this before m_pCurItem changes.
void CPropertyListCtrl::HideEditors()
{
    for (QWidget* editor :
         std::initializer_list<QWidget*>{m_pCombo, m_pEdit, m_pDecimal, m_pIntEdit, m_pIntSpin})
        if (editor && editor->isVisible())
            editor->hide();
}

void CPropertyListCtrl::SendToParent(unsigned message)
{
    // The parent handles the message before this returns and may change the list in doing so;
    // callers must check their row and item again before using them.
    platform::SendMessage(parentWidget(), message, reinterpret_cast<platform::WPARAM>(m_pCurItem), m_nCurRow);
}

// The editors' changes pass through this virtual method, so an override replaces the notice to the
// parent unless it calls this one.
void CPropertyListCtrl::NotifyValueChanged()
{
    SendToParent(WM_PROPLIST_CHANGED);
}

QRect CPropertyListCtrl::ValueCell(int row) const
{
    // In this widget's coordinates, where the editors live.
    QRect rect = visualItemRect(item(row)).translated(viewport()->pos());
    // The splitter is kept in viewport coordinates, so the viewport's offset is added to match the
    // translated rectangle.
    rect.setLeft(viewport()->x() + m_nSplitter);
    return rect;
}

void CPropertyListCtrl::OnSelChange()
{
    // Notices the decimal editor posted on losing the focus to this click belong to the row
    // they were typed in: deliver them before the current row changes.
    if (m_pDecimal) {
        // The order matters: while the editor handles its own messages it may post new ones to
        // this list, and the second call delivers those.
        QCoreApplication::sendPostedEvents(m_pDecimal, platform::MessageEvent::Type());
        QCoreApplication::sendPostedEvents(this, platform::MessageEvent::Type());
    }
    HideEditors();
    // With values locked, the recorded row and item stay as they were and the parent gets no
    // notice.
    if (!m_bValueEditable)
        return;
    m_nCurRow = currentRow();
    m_pCurItem = GetItemDataPtr(m_nCurRow);
    if (m_bFrameSelect) {
        m_pFramedItem = m_pCurItem;
        viewport()->update();
    }
    // Sent before the editor opens, so changes the parent makes to the item now, such as its range
    // or entries, are what the editor shows.
    SendToParent(WM_PROPLIST_SELECTED);
    // The parent may have emptied the list or moved the selection meanwhile.
    if (m_pCurItem && m_bInPlaceEdit && m_pCurItem->m_bEnabled && GetItemDataPtr(m_nCurRow) == m_pCurItem)
        OpenEditor(m_pCurItem, m_nCurRow);
}

void CPropertyListCtrl::OpenEditor(CPropertyItem* item, int row)
{
    // Zero means the splitter has not been placed yet. The first of DrawItem and this method to
    // need it puts it in the middle.
    if (m_nSplitter == 0)
        m_nSplitter = viewport()->width() / 2;
    const QRect cell = ValueCell(row);
    // Each opener casts the item by its kind alone, so m_nKind must match the item's real class.
    switch (item->m_nKind) {
    case CPropertyItem::kCombo:
        OpenComboEditor(item, cell);
        break;
    case CPropertyItem::kEditString:
        OpenTextEditor(item, cell);
        break;
    case CPropertyItem::kDecimal:
        OpenDecimalEditor(item, cell);
        break;
    case CPropertyItem::kInteger:
        OpenIntegerEditor(item, cell);
        break;
    // Rows of other kinds, such as titles and static text, are selected and reported but get no
    // editor.
    default:
        break;
    }
}

void CPropertyListCtrl::OpenComboEditor(CPropertyItem* item, const QRect& cell)
{
    auto* combo = static_cast<CPropertyItemCombo*>(item);
    if (!m_pCombo) {
        m_pCombo = new CellComboBox(this);
        m_pCombo->setObjectName(QString::number(kComboId));
        m_pCombo->setFrame(false);
        m_pCombo->setFont(font());
        m_pCombo->installEventFilter(this);
        // Qt emits activated only for a choice the user makes, so filling the list and setting the
        // index below write nothing to the row.
        connect(m_pCombo, &QComboBox::activated, this, [this](int index) {
            if (!m_pCurItem || m_pCurItem->m_nKind != CPropertyItem::kCombo)
                return;
            static_cast<CPropertyItemCombo*>(m_pCurItem)->SelectItemByText(m_pCombo->itemText(index));
            NotifyValueChanged();
        });
    }
    m_pCombo->setGeometry(cell);
    // The combo still holds the entries of the row it last served.
    m_pCombo->clear();
    int selected = 0;
    const auto& entries = combo->GetItems();
    for (const auto& entry : entries)
        m_pCombo->addItem(entry.m_strText);
    // The first entry that matches the value text, else the first entry.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].m_strText == combo->GetValueText()) {
            selected = static_cast<int>(i);
            break;
        }
    }
    // An empty list selects nothing. For entries A, B, B and value text B the index is 1; for
    // value text C it is 0.
    m_pCombo->setCurrentIndex(entries.empty() ? -1 : selected);
    m_pCombo->show();
    m_pCombo->setFocus(Qt::OtherFocusReason);
}

void CPropertyListCtrl::OpenTextEditor(CPropertyItem* item, const QRect& cell)
{
    if (!m_pEdit) {
        m_pEdit = new QLineEdit(this);
        m_pEdit->setObjectName(QString::number(kTextId));
        m_pEdit->setFont(font());
        m_pEdit->installEventFilter(this);
        // Connected once for a box that serves many rows, so the target row is looked up at each
        // change and not captured.
        connect(m_pEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!m_pCurItem || m_pCurItem->m_nKind != CPropertyItem::kEditString)
                return;
            static_cast<CPropertyItemEditString*>(m_pCurItem)->SetText(text);
            NotifyValueChanged();
        });
    }
    m_pEdit->setGeometry(cell.adjusted(0, 0, 0, -kEditorBottom));
    // When this differs from the text left in the box, textChanged fires at once. m_pCurItem must
    // already be this row, or the text would be stored in the row edited before.
    m_pEdit->setText(static_cast<CPropertyItemEditString*>(item)->GetText());
    m_pEdit->show();
    m_pEdit->setFocus(Qt::OtherFocusReason);
}

void CPropertyListCtrl::OpenDecimalEditor(CPropertyItem* item, const QRect& cell)
{
    auto* decimal = static_cast<CPropertyItemDecimal*>(item);
    if (!m_pDecimal) {
        m_pDecimal = new CNumSpinEdit(this);
        m_pDecimal->setObjectName(QString::number(kDecimalId));
        m_pDecimal->setFrameStyle(QFrame::WinPanel | QFrame::Sunken); // the client edge
        m_pDecimal->SetFont(font());
        // The inner box gets the keys, so the filter sits there to catch Enter. Leaving the editor
        // is not handled in eventFilter but through WM_NUMEDIT_KILLFOCUS.
        m_pDecimal->GetEdit()->installEventFilter(this);
    }
    // The bottom 3 pixels stay free, so that the etched line under the value is not covered.
    m_pDecimal->setGeometry(cell.adjusted(0, 0, 0, -kEditorBottom));
    // The editor is shared, so each setting is loaded again; one left out would carry over from
    // the row edited before.
    m_pDecimal->SetDecimals(decimal->m_nDecimals);
    m_pDecimal->SetRange(decimal->m_fMin, decimal->m_fMax, false);
    m_pDecimal->SetStep(decimal->m_fStep, false);
    m_pDecimal->SetTextColor(QColor(0, 0, 0));
    QStringList steps;
    decimal->GetStepTexts(steps);
    m_pDecimal->SetStepMenu(steps);
    // A row without step texts gets no step menu.
    m_pDecimal->EnableStepMenu(!steps.isEmpty());
    m_pDecimal->SetValue(decimal->GetValue());
    m_pDecimal->show();
    m_pDecimal->setFocus(Qt::OtherFocusReason);
}

void CPropertyListCtrl::OpenIntegerEditor(CPropertyItem* item, const QRect& cell)
{
    auto* integer = static_cast<CPropertyItemInteger*>(item);
    if (!m_pIntEdit) {
        m_pIntEdit = new QLineEdit(this);
        m_pIntEdit->setObjectName(QString::number(kIntegerId));
        m_pIntEdit->setFont(font());
        m_pIntEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pIntEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
        // Takes digits or nothing, so a minus sign cannot be typed. The box owns the validator.
        m_pIntEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_pIntEdit));
        m_pIntEdit->installEventFilter(this);
        m_pIntSpin =
            new StepSpinButtonCtrl(this, CSpinButtonCtrl::UDS_SETBUDDYINT | CSpinButtonCtrl::UDS_ARROWKEYS |
                                             CSpinButtonCtrl::UDS_NOTHOUSANDS);
        m_pIntSpin->setObjectName(QString::number(kIntegerSpinId));
        m_pIntSpin->SetBuddy(m_pIntEdit);
        // With UDS_SETBUDDYINT the arrows change the box's text, so typing and arrow moves both
        // arrive here; the value is taken from the up-down's position.
        connect(m_pIntEdit, &QLineEdit::textChanged, this, [this] {
            if (!m_pCurItem || m_pCurItem->m_nKind != CPropertyItem::kInteger)
                return;
            static_cast<CPropertyItemInteger*>(m_pCurItem)->SetValue(m_pIntSpin->GetPos());
            NotifyValueChanged();
        });
    }
    m_pIntEdit->setGeometry(cell.adjusted(0, 0, -kIntegerSpinWidth, -kEditorBottom));
    // With cell.right() at 199 the arrows start at 199 + 1 - 2 - 15 = 183 and end at 197, leaving
    // 2 pixels free at the right edge.
    m_pIntSpin->setGeometry(cell.right() + 1 - kIntegerSpinGap - kIntegerSpinWidth, cell.top(),
                            kIntegerSpinWidth, cell.height() - kEditorBottom);
    // A step of 0 would stop the arrows and a negative one would reverse them, so anything below 1
    // counts as 1.
    static_cast<StepSpinButtonCtrl*>(m_pIntSpin)->m_nStep = std::max(1, integer->m_nStep);
    m_pIntSpin->SetRange32(integer->m_nMin, integer->m_nMax);
    m_pIntSpin->SetPos(integer->GetValue());
    m_pIntEdit->setText(QString::asprintf("%d", integer->GetValue()));
    m_pIntEdit->show();
    m_pIntSpin->show();
    m_pIntEdit->setFocus(Qt::OtherFocusReason);
}

void CPropertyListCtrl::OnDecimalMessage(const platform::MessageEvent& message)
{
    // The messages come through the queue, so the current item may be null or of another kind by
    // now; its value and step are then left alone.
    const bool decimal = m_pCurItem && m_pCurItem->m_nKind == CPropertyItem::kDecimal;
    switch (message.message()) {
    case CNumEdit::WM_NUMEDIT_CHANGE:
        if (decimal) {
            // The editor keeps a value past a bound as typed until it is left; the row never
            // holds one.
            auto* item = static_cast<CPropertyItemDecimal*>(m_pCurItem);
            // With a range of 0 to 10, a typed 12 is stored as 10. The inner max keeps the bounds
            // in order for std::clamp: a minimum of 5 and a maximum of 0 give 5.
            item->SetValue(
                std::clamp(m_pDecimal->GetValue(), item->m_fMin, std::max(item->m_fMin, item->m_fMax)));
            NotifyValueChanged();
        }
        break;
    case CNumEdit::WM_NUMEDIT_KILLFOCUS:
        if (decimal) {
            static_cast<CPropertyItemDecimal*>(m_pCurItem)->SetValue(m_pDecimal->GetValue());
            NotifyValueChanged();
        }
        if (m_pDecimal)
            m_pDecimal->hide();
        // Sent whatever kind of row is current, so the parent must check the item it receives.
        SendToParent(WM_PROPLIST_DECIMALLEFT);
        break;
    // wParam is the index of the chosen step text. The item's step changes here, its value does
    // not, and the parent is not told.
    case CSpin::WM_SPIN_STEPCHOSEN:
        if (decimal)
            static_cast<CPropertyItemDecimal*>(m_pCurItem)
                ->SelectStepText(static_cast<int>(message.wParam()));
        break;
    default:
        break;
    }
}

bool CPropertyListCtrl::event(QEvent* event)
{
    // Every MessageEvent sent to this list is taken as coming from the decimal editor and goes no
    // further.
    if (event->type() == platform::MessageEvent::Type()) {
        OnDecimalMessage(*static_cast<platform::MessageEvent*>(event));
        return true;
    }
    return COwnerDrawListBox::event(event);
}

bool CPropertyListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnter(event)) {
        HideEditors();
        // Enter goes on to the dialog's default button (a wizard's Next, which stores the
        // page): the value typed must be in its row before that.
        if (m_pDecimal) {
            QCoreApplication::sendPostedEvents(m_pDecimal, platform::MessageEvent::Type());
            QCoreApplication::sendPostedEvents(this, platform::MessageEvent::Type());
        }
        // The key is not consumed, so the editor and then the dialog can still act on it.
        return false;
    }
    // Opening a popup, such as the text box's context menu, also takes the focus, and must not
    // close the editor.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == m_pCombo) {
            // The combo's own list takes the focus when it drops: the editor stays open then.
            if (!m_pCombo->view()->isVisible()) {
                m_pCombo->hide();
                viewport()->update();
            }
        } else if (watched == m_pEdit) {
            if (m_pCurItem && m_pCurItem->m_nKind == CPropertyItem::kEditString) {
                // The text is stored and the parent told even when nothing was typed, so a change
                // notice does not prove that the text differs.
                static_cast<CPropertyItemEditString*>(m_pCurItem)->SetText(m_pEdit->text());
                NotifyValueChanged();
            }
            m_pEdit->hide();
            viewport()->update();
        } else if (watched == m_pIntEdit) {
            const int typed = TextToInt(m_pIntEdit->text());
            // A new position that rewrites the box's text reaches the item through textChanged, so
            // this comes before the editor is hidden.
            if (typed != m_pIntSpin->GetPos())
                m_pIntSpin->SetPos(typed);
            m_pIntEdit->hide();
            m_pIntSpin->hide();
            viewport()->update();
        }
    }
    return COwnerDrawListBox::eventFilter(watched, event);
}

void CPropertyListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(event))
        HideEditors();
    // The row is compared before and after the key, so only a key that really moves the selection
    // counts as a selection and opens an editor.
    const int before = currentRow();
    COwnerDrawListBox::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        OnSelChange();
}

bool CPropertyListCtrl::NearSplitter(int x) const
{
    // False while the values are locked or the splitter is not yet placed, so there is neither a
    // drag nor a split cursor then.
    return m_bValueEditable && m_nSplitter != 0 && std::abs(x - m_nSplitter) <= kSplitterGrip;
}

void CPropertyListCtrl::mousePressEvent(QMouseEvent* event)
{
    const int x = qRound(event->position().x());
    // This press is not passed to the base class, so grabbing the splitter selects no row.
    if (event->button() == Qt::LeftButton && NearSplitter(x)) {
        HideEditors();
        m_bDragging = true;
        m_nDragTop = 0;
        m_nDragBottom = viewport()->height();
        m_nLastX = x;
        viewport()->update();
        return;
    }
    // Marks a press that went to the list, so that the release can tell a click on a row from
    // other releases.
    m_bListClick = event->button() == Qt::LeftButton;
    COwnerDrawListBox::mousePressEvent(event);
}

void CPropertyListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // The pointer stays inside the window less 10 pixels at each side while dragging.
    const int low = kClipInset - viewport()->x();
    const int high = width() - kClipInset - viewport()->x();
    const int x = qRound(event->position().x());
    if (m_bDragging) {
        // Only the line follows the pointer; m_nSplitter changes on release. With the viewport at
        // x = 2 in a window 200 wide, x stays within 8 and 188. The max keeps the bounds in order
        // in a very narrow window.
        m_nLastX = std::clamp(x, low, std::max(low, high));
        viewport()->update();
        return;
    }
    viewport()->setCursor(NearSplitter(x) ? Qt::SplitHCursor : Qt::ArrowCursor);
    COwnerDrawListBox::mouseMoveEvent(event);
}

void CPropertyListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bDragging && event->button() == Qt::LeftButton) {
        const int low = kClipInset - viewport()->x();
        const int high = width() - kClipInset - viewport()->x();
        m_bDragging = false;
        m_nSplitter = std::clamp(qRound(event->position().x()), low, std::max(low, high));
        viewport()->update();
        return;
    }
    COwnerDrawListBox::mouseReleaseEvent(event);
    // Acts after the base class has handled the release. The row is not compared with the former
    // one, so a click on the selected row opens its editor again.
    if (m_bListClick && event->button() == Qt::LeftButton) {
        m_bListClick = false;
        if (currentRow() >= 0 && currentItem() && currentItem()->isSelected())
            OnSelChange();
    }
}

void CPropertyListCtrl::paintEvent(QPaintEvent* event)
{
    COwnerDrawListBox::paintEvent(event);
    if (!m_bDragging)
        return;
    QPainter painter(viewport());
    // Exclusive-or with white inverts the pixels under the line, so it shows on light and dark
    // rows alike. It is drawn after the rows, or they would cover it.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(m_nLastX, m_nDragTop, m_nLastX, m_nDragBottom);
}

void CPropertyListCtrl::resizeEvent(QResizeEvent* event)
{
    // An open editor keeps the size of its old cell, so it is closed before the rows change width.
    HideEditors();
    COwnerDrawListBox::resizeEvent(event);
}

void CPropertyListCtrl::DrawItem(QPainter& painter, const QRect& rect, int row)
{
    CPropertyItem* item = GetItemDataPtr(row);
    if (!item)
        return;
    if (m_nSplitter == 0)
        m_nSplitter = rect.width() / 2;
    const bool title = item->m_nKind == CPropertyItem::kTitle;
    const QPalette& pal = palette();

    // rect is inclusive in Qt: right() is the last pixel column.
    QRect label(rect.left(), rect.top(), title ? rect.width() : m_nSplitter - 2 - rect.left(), rect.height());
    // With the splitter at 100 and rect.left() at 0 the label covers columns 0 to 97; a title
    // covers the whole row.
    painter.fillRect(label, item->m_crBack);
    DrawEtchedLine(painter, QPoint(label.right() - 1, label.top()), QPoint(label.right() - 1, label.bottom()),
                   true, pal);
    DrawEtchedLine(painter, QPoint(label.left(), label.bottom() - 1),
                   QPoint(label.right(), label.bottom() - 1), false, pal);
    if (!title)
        DrawEtchedLine(painter, QPoint(m_nSplitter, rect.bottom() - 1),
                       QPoint(rect.right(), rect.bottom() - 1), false, pal);

    painter.setFont(font());
    painter.setPen(item->m_crText);
    // An indent level of 2 starts the text 3 + 20 = 23 pixels into the label.
    const int indent = kLabelMargin + kIndentStep * item->m_nIndent;
    painter.drawText(label.adjusted(indent, 0, -kLabelMargin, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item->m_strLabel);

    if (!title) {
        const bool grey = !m_bValueEditable || !item->m_bEnabled;
        // A list disabled with its values shown normally (EnableList(false, false)) keeps the
        // normal text colour, which the disabled palette would grey.
        painter.setPen(grey ? pal.color(QPalette::Disabled, QPalette::WindowText)
                            : pal.color(QPalette::Active, QPalette::Text));
        // With the splitter at 100 and rect.right() at 199 this starts at 105 and is 200 - 10 -
        // 105 = 85 wide, ending at column 189.
        QRect value(m_nSplitter + kValueLeft, rect.top(),
                    rect.right() + 1 - kValueRight - (m_nSplitter + kValueLeft), rect.height());
        painter.drawText(value, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item->GetValueText());
    }

    // The frame follows the item, not the row number. Its bottom edge stays above the etched line.
    if (item == m_pFramedItem) {
        painter.setPen(QColor(0, 0, 255));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRect(QPoint(m_nSplitter, rect.top() + 1), QPoint(rect.right() - 1, rect.bottom() - 3)));
    }
}
