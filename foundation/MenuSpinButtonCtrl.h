#pragma once
// A spin button that steps the number in its buddy edit by a step chosen from its right-click
// menu, and writes it back with a chosen number of decimals, within its bounds.

#include <QStringList>
#include <QWidget>
#include <cfloat>

class QLineEdit;
class QMenu;
class QToolButton;

class CMenuSpinButtonCtrl : public QWidget
{
public:
    // The menu offers at most this many steps.
    static constexpr int MAX_STEP_CHOICES = 5;

    explicit CMenuSpinButtonCtrl(QWidget* parent = nullptr);
    ~CMenuSpinButtonCtrl() override;

    void SetBuddy(QLineEdit* buddy) { m_pBuddy = buddy; }
    QLineEdit* GetBuddy() const { return m_pBuddy; }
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
    QToolButton* UpButton() const { return m_pUp; }
    QToolButton* DownButton() const { return m_pDown; }

    // Set by the owner before use.
    double m_dUpper = DBL_MAX;
    double m_dLower = -DBL_MAX;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CheckCurrentStep();

    QLineEdit* m_pBuddy = nullptr;
    QMenu* m_pMenu = nullptr;
    QToolButton* m_pUp;
    QToolButton* m_pDown;
    double m_dStep = 1.0;
    int m_nDecimals = 0;
    QString m_strFormat = QStringLiteral("%d");
};
