/*
 * Steps the number in a buddy line edit and lets a pop-up menu change the step size. An arrow
 * action reaches StepValue, which parses the buddy's text, adds or subtracts the step, clamps and
 * writes the text back. Menu items carry their command id, and OnMenuCommand parses the chosen
 * item's text into the step that the next arrow action uses.
 */
#include "foundation/controls/MenuSpinButtonCtrl.h"

#include <QLineEdit>
#include <QMenu>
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

// The default range runs downwards, so the upper arrow proposes a negative change: it adds
// the step.
CMenuSpinButtonCtrl::CMenuSpinButtonCtrl(QWidget* parent) : CSpinButtonCtrl(parent) {}

CMenuSpinButtonCtrl::~CMenuSpinButtonCtrl()
{
    // The menu is created without a parent, so this object has to free it.
    delete m_pMenu;
}

void CMenuSpinButtonCtrl::SetDecimals(int decimals)
{
    m_nDecimals = decimals;
    // The doubled percent survives the first formatting: 2 decimals give "%.2f" for StepValue to
    // print with.
    m_strFormat = decimals != 0 ? QString::asprintf("%%.%df", decimals) : QStringLiteral("%d");
}

void CMenuSpinButtonCtrl::SetStepChoices(const QStringList& choices)
{
    delete m_pMenu;
    m_pMenu = new QMenu;
    int id = 0;
    for (const QString& text : choices) {
        QAction* action = m_pMenu->addAction(text);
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
    // Exact comparison works for a chosen step because it was parsed from the same item text.
    for (QAction* action : m_pMenu->actions())
        action->setChecked(ReadNumber(action->text()) == m_dStep);
}

bool CMenuSpinButtonCtrl::OnMenuCommand(int id)
{
    if (!m_pMenu)
        return false;
    const QList<QAction*> actions = m_pMenu->actions();
    if (id < 1 || id > std::min<int>(MAX_STEP_CHOICES, int(actions.size())))
        return false;
    m_dStep = ReadNumber(actions[id - 1]->text());
    return true;
}

QLineEdit* CMenuSpinButtonCtrl::BuddyEdit() const
{
    return qobject_cast<QLineEdit*>(GetBuddy());
}

void CMenuSpinButtonCtrl::StepValue(int delta)
{
    QLineEdit* buddy = BuddyEdit();
    if (!buddy)
        return;
    const double change = delta <= 0 ? m_dStep : -m_dStep;
    double value = ReadNumber(buddy->text()) + change;
    if (value > m_dUpper)
        value = m_dUpper;
    if (value < m_dLower)
        value = m_dLower;
    const QByteArray format = m_strFormat.toLatin1();
    // Without decimals the fraction is cut off, so 2.7 is written as 2; the clamp keeps the
    // conversion to int defined for huge values.
    buddy->setText(m_nDecimals != 0
                          ? QString::asprintf(format.constData(), value)
                          : QString::asprintf("%d", int(std::clamp<double>(value, INT_MIN, INT_MAX))));
}

bool CMenuSpinButtonCtrl::OnDeltaPos(int& /*pos*/, int& delta)
{
    StepValue(delta);
    return true;
}

void CMenuSpinButtonCtrl::OnRButtonDown(const QPoint& globalPos)
{
    if (!m_pMenu)
        return;
    // Qt toggles a checkable item when it is clicked, so the marks are rebuilt from the step
    // before each showing.
    CheckCurrentStep();
    m_pMenu->exec(globalPos);
}
