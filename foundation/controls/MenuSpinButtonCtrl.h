#pragma once
// A spin button that steps the number in its buddy edit by a step chosen from its right-click
// menu, and writes it back with a chosen number of decimals, within its bounds.

#include "foundation/controls/SpinButtonCtrl.h"

#include <QStringList>
#include <cfloat>

class QLineEdit;
class QMenu;

class CMenuSpinButtonCtrl : public CSpinButtonCtrl
{
public:
    // The menu offers at most this many steps.
    static constexpr int MAX_STEP_CHOICES = 5;

    explicit CMenuSpinButtonCtrl(QWidget* parent = nullptr);
    ~CMenuSpinButtonCtrl() override;

    // Decimals of the written value: "%.nf" for n other than 0, else "%d".
    void SetDecimals(int decimals);
    // The step menu: one item per text, command ids 1, 2, 3, ... in order.
    void SetStepChoices(const QStringList& choices);
    // +step for a delta of 0 or less, -step for a positive one; clamped to the bounds.
    void StepValue(int delta);
    // A step menu choice by command id: ids 1 to the item count (at most five) take the
    // step from that item's text; any other id changes nothing. True when taken.
    bool OnMenuCommand(int id);

    double GetStep() const { return m_dStep; }
    const QString& GetValueFormat() const { return m_strFormat; }
    QMenu* GetMenu() const { return m_pMenu; }

    // Set by the owner before use.
    double m_dUpper = DBL_MAX;
    double m_dLower = -DBL_MAX;

protected:
    // Every arrow action steps the buddy's number; the position itself means nothing here.
    bool OnDeltaPos(int& pos, int& delta) override;
    void OnRButtonDown(const QPoint& globalPos) override;

private:
    void CheckCurrentStep();
    QLineEdit* BuddyEdit() const;

    QMenu* m_pMenu = nullptr;
    double m_dStep = 1.0;
    int m_nDecimals = 0;
    QString m_strFormat = QStringLiteral("%d");
};
