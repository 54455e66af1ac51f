/*
 * Turns the arrows of an up-down control into float steps of a CNumEdit's value. The base class
 * calls OnDeltaPos for each arrow action; that steps the buddy, while the integer position serves
 * merely as a counter. The preset menu, owned here, changes the same step through OnStepMenu.
 */
#include "foundation/controls/Spin.h"

#include "foundation/controls/NumEdit.h"
#include "foundation/files/NumberText.h"

#include <QMenu>

#include <cmath>

namespace {
constexpr int kRecentre = 500;
constexpr int kPositionSpan = 1000;
constexpr unsigned kLastStepCommand = 5;
} // namespace

CSpin::CSpin(QWidget* parent, unsigned style) : CSpinButtonCtrl(parent, style) {}

CSpin::~CSpin()
{
    DeleteStepMenu();
}

float CSpin::GetStep() const
{
    const double scale = std::pow(10.0, m_nDecimals);
    // With 2 decimals, a step of 0.126 becomes 12.6 + 0.5, is cut to 13 and gives 0.13.
    return static_cast<float>(std::trunc(static_cast<double>(m_fStep) * scale + 0.5) / scale);
}

void CSpin::Step(int n)
{
    auto* buddy = qobject_cast<CNumEdit*>(GetBuddy());
    if (!buddy)
        return;
    const float value = buddy->GetValue();
    const float step = m_fStep * static_cast<float>(n);
    buddy->SetValue(value == -step ? 0.0f : value + step);
}

void CSpin::DeleteStepMenu()
{
    delete m_pStepMenu;
    m_pStepMenu = nullptr;
}

void CSpin::SetStepMenu(QMenu* menu)
{
    // Takes ownership of menu. The old menu goes first, so menu must not be the one already set.
    DeleteStepMenu();
    m_pStepMenu = menu;
    if (!m_pStepMenu)
        return;
    const QList<QAction*> actions = m_pStepMenu->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        actions[i]->setCheckable(true);
        const unsigned command = static_cast<unsigned>(i + 1);
        connect(actions[i], &QAction::triggered, this, [this, command] { OnStepMenu(command); });
    }
    CheckStepItems();
}

void CSpin::CheckStepItems()
{
    if (!m_pStepMenu)
        return;
    const float step = GetStep();
    for (QAction* action : m_pStepMenu->actions())
        action->setChecked(static_cast<float>(TextToDouble(action->text())) == step);
}

bool CSpin::OnDeltaPos(int& pos, int& delta)
{
    // Keeps the counter off its ends: with delta 1, positions 1 and 999 both go back to 500.
    if (!(pos > delta && pos < kPositionSpan - delta))
        pos = kRecentre;
    Step(delta);
    return true;
}

void CSpin::OnRButtonDown(const QPoint& globalPos)
{
    if (!m_bStepMenuEnabled || !m_pStepMenu)
        return;
    // SetStep doesn't touch the menu, so the ticks may be out of date by now.
    CheckStepItems();
    m_pStepMenu->popup(globalPos);
}

void CSpin::OnStepMenu(unsigned k)
{
    if (k < 1 || k > kLastStepCommand || !m_bStepMenuEnabled || !m_pStepMenu)
        return;
    const QList<QAction*> actions = m_pStepMenu->actions();
    if (k > static_cast<unsigned>(actions.size()))
        return;
    m_fStep = static_cast<float>(TextToDouble(actions[k - 1]->text()));
    platform::PostMessage(parentWidget(), WM_SPIN_STEPCHOSEN, k - 1, 0);
}
