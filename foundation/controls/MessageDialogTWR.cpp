#include "foundation/controls/MessageDialogTWR.h"

#include "platform/StringTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

// The dialog templates: the wizard launcher's busy window and the backup tool's progress
// window. Client size, text control id and the text it shows until the message replaces it.
struct Template
{
    unsigned id;
    unsigned textControlId;
    const char* text;
};

constexpr Template kTemplates[] = {
    {157, 1133, "Now creating a wizard..."},
    {138, 1003, "Now doing the backup..."},
};
constexpr int kClientWidth = 230;
constexpr int kClientHeight = 64;

const Template& FindTemplate(unsigned id)
{
    for (const Template& t : kTemplates)
        if (t.id == id)
            return t;
    return kTemplates[0];
}

const QColor kCellPen(77, 77, 77);
const QColor kCellFill(245, 255, 245);
const QColor kBlock(104, 255, 104);

// A rectangle given as left, top, right, bottom (right and bottom outside), as laid out.
QRect FromEdges(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

CMessageDialogTWR::CMessageDialogTWR(unsigned messageId, QWidget* parent)
    : CMessageDialogTWR(messageId, parent, IDD, 100, 10)
{
}

CMessageDialogTWR::CMessageDialogTWR(unsigned messageId, QWidget* parent, unsigned templateId,
                                     int stepInterval, int cellCount)
    : QDialog(parent), m_nMessageId(messageId), m_nTemplateId(templateId), m_nStepInterval(stepInterval),
      m_nCellCount(std::max(1, cellCount))
{
}

CMessageDialogTWR::~CMessageDialogTWR()
{
    platform::KillTimer(this, TIMER_STEP);
}

bool CMessageDialogTWR::Create()
{
    const Template& t = FindTemplate(m_nTemplateId);
    setObjectName(QString::number(t.id));
    // On top, no caption buttons: only the owner closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    setFixedSize(kClientWidth, kClientHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    m_pText = new QLabel(QString::fromLatin1(t.text), this);
    m_pText->setObjectName(QString::number(t.textControlId));
    m_pText->setGeometry(10, 8, kClientWidth - 20, 24);
    m_pText->setAttribute(Qt::WA_TranslucentBackground);

    // As on window creation: the cells, then the step timer.
    CreateProgressCells();

    // As on dialog initialisation: centre over the main window, show on top, set the text.
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area =
        over ? over->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600));
    move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    show();
    raise();
    if (m_nMessageId != 0)
        m_pText->setText(platform::LoadString(m_nMessageId));
    return true;
}

void CMessageDialogTWR::CreateProgressCells()
{
    m_bBackward = false;
    const int w = width();
    const int h = height();
    const int n = m_nCellCount;
    const int usable = w - 2 * n - 2;
    const int cell = usable / n;
    const int margin = (usable % n) / 2 + 2;
    m_cells.clear();
    for (int i = 0; i < n; ++i) {
        const int left = margin + i * (cell + 2);
        m_cells.push_back(FromEdges(left, h - 15, left + cell, h - 5));
    }
    m_cellRegion = QRect(QPoint(m_cells.front().left(), m_cells.front().top() + 1),
                         QPoint(m_cells.back().right(), m_cells.back().bottom()));
    platform::SetTimer(this, TIMER_STEP, m_nStepInterval);
}

void CMessageDialogTWR::StepProgress()
{
    if (m_nCellCount == 1) {
        m_nCurrent = 1;
        return;
    }
    if (!m_bBackward) {
        if (++m_nCurrent > m_nCellCount) {
            m_nCurrent = m_nCellCount - 1;
            m_bBackward = true;
        }
    } else {
        if (m_nCurrent-- == 2)
            m_bBackward = false;
    }
}

bool CMessageDialogTWR::event(QEvent* event)
{
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        if (message->message() == platform::WM_TIMER && message->wParam() == TIMER_STEP) {
            StepProgress();
            update(m_cellRegion);
            return true;
        }
        if (message->message() == WM_CLOSE) {
            DestroyWindow();
            return true;
        }
    }
    return QDialog::event(event);
}

void CMessageDialogTWR::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(kCellPen);
    painter.setBrush(kCellFill);
    for (const QRect& cell : m_cells)
        painter.drawRect(cell.adjusted(0, 0, -1, -1)); // the outline stays inside the cell
    if (m_nCurrent >= 1 && m_nCurrent <= int(m_cells.size())) {
        const QRect& cell = m_cells[m_nCurrent - 1];
        painter.setClipRect(m_cellRegion);
        // The block narrowed to (left + 2, top, right - 2, bottom - 2).
        painter.fillRect(
            QRect(QPoint(cell.left() + 2, cell.top()), QPoint(cell.right() - 2, cell.bottom() - 2)), kBlock);
    }
}

void CMessageDialogTWR::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept(); // neither OK nor Cancel closes it
        return;
    case Qt::Key_F4:
        if (event->modifiers() & Qt::AltModifier) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void CMessageDialogTWR::closeEvent(QCloseEvent* event)
{
    // A close from the window system (the operator) is refused; the owner's close() is not
    // spontaneous.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    platform::KillTimer(this, TIMER_STEP);
    event->accept();
}

void CMessageDialogTWR::DestroyWindow()
{
    platform::KillTimer(this, TIMER_STEP);
    hide();
}
