/*
 * Builds and runs one page of port settings: a buffer field and, for some ports, a time-out field.
 * The constructor only creates the widgets; the first showing reads the INI section of each field,
 * fills gaps from the fallbacks and sets limits and position. From then on each change of an
 * edit's text is kept in its Field, and SaveValues writes that text when the sheet asks for it. A
 * page without a time-out keeps null widgets in m_timeout, which the shared loops test for.
 */
#include "printing/ui/PortSetting.h"
#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/SpinButtonCtrl.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CPortSetting::CPortSetting(CPortSettingSheet* sheet, int kind, const QString& caption,
                           const QString& bufferSection, const Section& fallbackBuffer,
                           const QString& timeoutSection, const Section& fallbackTimeout)
    : m_pSheet(sheet), m_nKind(kind), m_strCaption(caption)
{
    m_buffer.section = bufferSection;
    m_buffer.fallback = fallbackBuffer;
    m_timeout.section = timeoutSection;
    m_timeout.fallback = fallbackTimeout;

    auto* grid = new QGridLayout;
    grid->setColumnStretch(3, 1);
    AddField(grid, 0, m_buffer, QStringLiteral("Buffer"), QStringLiteral("KB"), IDC_BUFFER_SPIN,
             IDC_BUFFER_EDIT);
    // An empty section name means no time-out: edit and spin stay null, and the later steps skip
    // the field.
    if (!timeoutSection.isEmpty())
        AddField(grid, 1, m_timeout, QStringLiteral("Timeout value"), QStringLiteral("sec"), IDC_TIMEOUT_SPIN,
                 IDC_TIMEOUT_EDIT);
    m_pDefaultButton = new QPushButton(QStringLiteral("Set default value"), this);
    m_pDefaultButton->setObjectName(QString::number(IDC_SET_DEFAULT));
    m_pDefaultButton->setAutoDefault(false);
    connect(m_pDefaultButton, &QPushButton::clicked, this, &CPortSetting::OnSetDefault);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pDefaultButton);
    auto* page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addStretch();
    page->addLayout(buttons);
}

CPortSetting::~CPortSetting() = default;

void CPortSetting::AddField(QGridLayout* grid, int row, Field& field, const QString& label,
                            const QString& unit, int spinId, int editId)
{
    field.edit = new CNumRangeEdit(this);
    field.edit->setObjectName(QString::number(editId));
    field.edit->SetDecimals(0);
    field.edit->setAlignment(Qt::AlignRight);
    field.edit->setFixedWidth(72);
    // Plain digits only: no input method composes into the edit.
    field.edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    field.spin = new CSpinButtonCtrl(this, CSpinButtonCtrl::UDS_SETBUDDYINT | CSpinButtonCtrl::UDS_ARROWKEYS |
                                               CSpinButtonCtrl::UDS_NOTHOUSANDS);
    field.spin->setObjectName(QString::number(spinId));
    field.spin->SetBuddy(field.edit);
    field.spin->setFixedSize(16, field.edit->sizeHint().height());
    // The lambda keeps a reference to the field, so AddField may only be given members of the
    // page, which live as long as the connection. textChanged also fires for text set by code, so
    // such text is recorded as well as keyboard input.
    connect(field.edit, &QLineEdit::textChanged, this, [&field](const QString& text) { field.typed = text; });

    auto* spinAndEdit = new QHBoxLayout;
    spinAndEdit->setSpacing(0);
    spinAndEdit->addWidget(field.edit);
    spinAndEdit->addWidget(field.spin);
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addLayout(spinAndEdit, row, 1);
    grid->addWidget(new QLabel(unit, this), row, 2);
}

int CPortSetting::GetSavedPageIndex()
{
    int index = -1;
    CPortParamCtrl().ReadInt(QStringLiteral("PAGE"), QStringLiteral("Index"), index);
    return index;
}

// Keys and targets are paired by position, so both arrays must keep the same order.
bool CPortSetting::ReadSection(const QString& section, Section& values) const
{
    const QString keys[] = {QStringLiteral("Value"), QStringLiteral("Default"), QStringLiteral("Max"),
                            QStringLiteral("Min")};
    int* targets[] = {&values.value, &values.def, &values.max, &values.min};
    for (int i = 0; i < 4; ++i)
        if (!m_param.ReadInt(section, keys[i], *targets[i]))
            return false;
    return true;
}

void CPortSetting::StartField(Field& field)
{
    if (!field.edit)
        return;
    Section values;
    // Only members still at -1 take the fallback. If Value reads 2048 and Default is absent, a
    // buffer with kBufferFallback ends up with value 2048, default 4096, maximum 4096 and minimum
    // 1024.
    if (!ReadSection(field.section, values)) {
        int* current[] = {&values.value, &values.def, &values.max, &values.min};
        const int fallback[] = {field.fallback.value, field.fallback.def, field.fallback.max,
                                field.fallback.min};
        for (int i = 0; i < 4; ++i)
            if (*current[i] == -1)
                *current[i] = fallback[i];
    }
    // The spin control takes 16-bit limits, as the system's does.
    field.spin->SetRange(short(values.min), short(values.max));
    // The position is set after the range, so that it meets the limits of this section and not the
    // control's earlier ones.
    field.spin->SetPos(values.value);
    field.edit->SetRange(float(values.min), float(values.max));
    // The default is kept for the button, which then needs no second read of the file.
    field.def = values.def;
}

void CPortSetting::OnInitDialog()
{
    StartField(m_buffer);
    StartField(m_timeout);
}

void CPortSetting::showEvent(QShowEvent* event)
{
    // The flag limits the start to one run. Without it, coming back to a tab would read the file
    // again and replace what the operator had entered.
    if (!m_bStarted) {
        m_bStarted = true;
        OnInitDialog();
    }
    QWidget::showEvent(event);
}

// Only the controls change here; the file is written later by SaveValues.
void CPortSetting::OnSetDefault()
{
    for (Field* field : {&m_buffer, &m_timeout})
        if (field->spin)
            field->spin->SetPos(field->def);
}

// A page that was never shown has no recorded text and writes nothing, yet counts as a success.
// The buffer goes first: if it fails the time-out is not tried, and if the time-out fails the
// buffer's new value stays written.
bool CPortSetting::SaveValues()
{
    for (const Field* field : {&m_buffer, &m_timeout})
        if (field->edit && !field->typed.isEmpty() &&
            !m_param.WriteString(field->section, QStringLiteral("Value"), field->typed))
            return false;
    return true;
}

bool CPortSetting::SavePageIndex()
{
    // The kind can serve as the page index because the sheet adds its pages in the order of the
    // kinds.
    return m_param.WriteString(QStringLiteral("PAGE"), QStringLiteral("Index"), QString::number(m_nKind));
}

void CPortSetting::keyPressEvent(QKeyEvent* event)
{
    // Accepting the key stops it from reaching the sheet, where Enter could press a default
    // button. The page's own button is not auto-default and does not act on Enter itself, so it is
    // clicked from here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == m_pDefaultButton)
            m_pDefaultButton->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
