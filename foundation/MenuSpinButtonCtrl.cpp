/*
 * Two arrow buttons and a right-click menu share one step, m_dStep. A menu choice goes through
 * OnMenuCommand, which stores the step and leaves the buddy's text alone; an arrow click goes
 * through StepValue, which reads that text, applies the step, clamps and writes it back. The
 * current value is not kept here: the text is its store, so an edit typed by the user counts at
 * the next click. SetBuddy must come first for the arrows to have an effect, and SetStepChoices
 * for the menu to appear.
 */
#include "foundation/MenuSpinButtonCtrl.h"

#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// A number at the start of a text, as the C run time reads it; 0 when there is none.
double ReadNumber(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::strtod(bytes.constData(), nullptr);
}

} // namespace

CMenuSpinButtonCtrl::CMenuSpinButtonCtrl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pUp = new QToolButton(this);
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown = new QToolButton(this);
    m_pDown->setArrowType(Qt::DownArrow);
    layout->addWidget(m_pUp);
    layout->addWidget(m_pDown);
    // The up arrow proposes a negative change of position, as the spin control's default
    // range runs downwards: it adds the step.
    connect(m_pUp, &QToolButton::clicked, this, [this] { StepValue(-1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { StepValue(1); });
}

CMenuSpinButtonCtrl::~CMenuSpinButtonCtrl()
{
    // The menu is created without a parent, so Qt's child deletion does not reach it.
    delete m_pMenu;
}

void CMenuSpinButtonCtrl::SetDecimals(int decimals)
{
    m_nDecimals = decimals;
    // The doubled percent sign leaves one in the result: 2 decimals give "%.2f".
    m_strFormat = decimals != 0 ? QString::asprintf("%%.%df", decimals) : QStringLiteral("%d");
}

void CMenuSpinButtonCtrl::SetStepChoices(const QStringList& choices)
{
    delete m_pMenu;
    m_pMenu = new QMenu;
    int id = 0;
    for (const QString& text : choices) {
        QAction* action = m_pMenu->addAction(text);
        // Ids start at 1, so OnMenuCommand subtracts 1 to index the actions.
        action->setData(++id);
        action->setCheckable(true);
    }
    CheckCurrentStep();
    connect(m_pMenu, &QMenu::triggered, this,
            [this](QAction* action) { OnMenuCommand(action->data().toInt()); });
}

void CMenuSpinButtonCtrl::CheckCurrentStep()
{
    if (!m_pMenu)
        return;
    // The exact comparison holds because a chosen step was read from the same text by the same
    // function. The initial step 1.0 marks an item such as "1".
    for (QAction* action : m_pMenu->actions())
        action->setChecked(ReadNumber(action->text()) == m_dStep);
}

bool CMenuSpinButtonCtrl::OnMenuCommand(int id)
{
    if (!m_pMenu)
        return false;
    const QList<QAction*> actions = m_pMenu->actions();
    // Items beyond MAX_STEP_CHOICES are still shown, but choosing one leaves the step as it was.
    if (id < 1 || id > std::min<int>(MAX_STEP_CHOICES, int(actions.size())))
        return false;
    m_dStep = ReadNumber(actions[id - 1]->text());
    return true;
}

void CMenuSpinButtonCtrl::StepValue(int delta)
{
    if (!m_pBuddy)
        return;
    const double change = delta <= 0 ? m_dStep : -m_dStep;
    // An empty or non-numeric text counts as 0, so the first step up writes the step itself if the
    // bounds allow it.
    double value = ReadNumber(m_pBuddy->text()) + change;
    if (value > m_dUpper)
        value = m_dUpper;
    if (value < m_dLower)
        value = m_dLower;
    const QByteArray format = m_strFormat.toLatin1();
    // The conversion to int drops the fraction, so 2.7 is written as 2. The clamp comes first
    // because converting a double outside the int range is undefined, and the default bounds allow
    // such values.
    m_pBuddy->setText(m_nDecimals != 0
                          ? QString::asprintf(format.constData(), value)
                          : QString::asprintf("%d", int(std::clamp<double>(value, INT_MIN, INT_MAX))));
}

void CMenuSpinButtonCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && m_pMenu) {
        // A click on a checkable item toggles just that item's mark, so the marks are set anew
        // from m_dStep before each showing.
        CheckCurrentStep();
        m_pMenu->exec(event->globalPosition().toPoint());
    }
    QWidget::mousePressEvent(event);
}
