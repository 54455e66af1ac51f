#pragma once
// A CNumRangeEdit and a CSpin side by side in one child window, inside its frame (none unless
// the owner gives it one). Page Up and Page Down step ten steps; the edit's notices reach this
// window's parent with wParam 0, the spin's preset step notice with the item index.

#include <QColor>
#include <QStringList>
#include <QFrame>

class CNumRangeEdit;
class CSpin;

class CNumSpinEdit : public QFrame
{
    Q_OBJECT
public:
    explicit CNumSpinEdit(QWidget* parent = nullptr);

    // The edit's range and wrap; the spin's range with the same limits.
    void SetRange(float minimum, float maximum, bool wrap);
    void SetDecimals(int decimals);
    // The spin's step; with alsoEdit the edit also snaps to it.
    void SetStep(float step, bool alsoEdit);
    // A new step menu with one item per text, checked where its number is the spin's step.
    void SetStepMenu(const QStringList& texts);
    void EnableStepMenu(bool enable);
    float GetValue() const;
    void SetValue(float value);
    void SetFont(const QFont& font, bool redraw = true);
    void SetTextColor(const QColor& colour);
    CNumRangeEdit* GetEdit() const { return m_pEdit; }
    CSpin* GetSpin() const { return m_pSpin; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    static constexpr int kSpinWidth = 15;
    static constexpr int kNarrowWidth = 60;

    CSpin* m_pSpin;
    CNumRangeEdit* m_pEdit;
    QColor m_crText = QColor(0, 0, 0);
};
