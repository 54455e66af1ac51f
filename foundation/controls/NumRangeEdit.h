#pragma once
// A numeric edit with a range: what the operator types stays as typed; leaving the field (or
// Enter, or a mnemonic) clamps it, snaps it down to the step and pads it with leading zeros as switched on,
// the caret at the end. Values set from code are clamped (or wrapped).

#include "foundation/controls/NumEdit.h"

class CNumRangeEdit : public CNumEdit
{
    Q_OBJECT
public:
    explicit CNumRangeEdit(QWidget* parent = nullptr);

    void SetRange(float minimum, float maximum);
    void SetWrap(bool wrap) { m_bWrap = wrap; }
    // Also switches snapping to the step on.
    void SetStep(float step);
    float GetMin() const { return m_fMin; }
    float GetMax() const { return m_fMax; }

    // Brings the value into range: 0 when it was in range, 1 when above the maximum, 2 when
    // below the minimum. Wrapping sends it to the other end instead of the near one.
    int ClampValue(float& value) const;

    void SetValue(float value) override;
    void OnChar(unsigned ch, unsigned repeatCount, unsigned flags) override;
    bool CanInsertDigit(unsigned ch) override;

    bool m_bLeadingZeros = false; // set by the owner
    bool m_bAllowEmpty = false;   // set by the owner

protected:
    void OnKillFocus() override;
    void OnKeyDown(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The text as the field keeps it once the operator is done with it.
    void CommitText();

    float m_fMax = 0.0f;
    float m_fMin = 0.0f;
    bool m_bSnap = false;
    float m_fStep = 0.0f;
    bool m_bWrap = false;
};
