#pragma once
// An up-down button that steps the number in its CNumEdit buddy by a floating-point step.
// A right click offers a menu of preset steps; choosing one posts 0x4F5 to the parent with
// the item's index.

#include "foundation/controls/SpinButtonCtrl.h"
#include "platform/Message.h"

class QMenu;
class CNumEdit;
class CNumSpinEdit;

class CSpin : public CSpinButtonCtrl
{
    Q_OBJECT
public:
    static constexpr unsigned WM_SPIN_STEPCHOSEN = platform::WM_USER + 245; // 0x4F5

    explicit CSpin(QWidget* parent = nullptr, unsigned style = 0);
    ~CSpin() override;

    void SetStep(float step) { m_fStep = step; }
    // The step rounded half up to the decimals.
    float GetStep() const;
    // Steps the buddy's value by n steps; v = -step*n gives exactly 0.
    void Step(int n);
    void DeleteStepMenu();
    // The step menu shown on a right click, or null.
    QMenu* GetStepMenu() const { return m_pStepMenu; }

    // A step-menu command: k is the item's id, 1 for the first item.
    void OnStepMenu(unsigned k);

protected:
    bool OnDeltaPos(int& pos, int& delta) override;
    void OnRButtonDown(const QPoint& globalPos) override;

private:
    friend class CNumSpinEdit;
    void SetStepMenu(QMenu* menu);
    void CheckStepItems();

    QMenu* m_pStepMenu = nullptr;
    int m_nDecimals = 0;
    bool m_bStepMenuEnabled = false;
    float m_fStep = 1.0f;
};
