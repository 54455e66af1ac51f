#pragma once
// The system's up-down control: two arrow buttons beside a buddy window. Each press of an
// arrow, each Up or Down key in the buddy (arrow-keys style) and each wheel notch asks
// OnDeltaPos for leave, then moves the position within the range; with the set-buddy-int
// style the position is written into the buddy's text and read back from it.
//
// As with the system control, the default range runs from 100 down to 0, so an up-down whose
// owner never sets a range counts backwards; a range whose maximum lies below its minimum
// turns the arrows round.

#include <QWidget>

class QLineEdit;
class QTimer;

class CSpinButtonCtrl : public QWidget
{
    Q_OBJECT
public:
    // Styles of the system control that this one honours.
    static constexpr unsigned UDS_WRAP = 0x0001;
    static constexpr unsigned UDS_SETBUDDYINT = 0x0002;
    static constexpr unsigned UDS_ARROWKEYS = 0x0020;
    static constexpr unsigned UDS_NOTHOUSANDS = 0x0080;

    explicit CSpinButtonCtrl(QWidget* parent = nullptr, unsigned style = 0);
    ~CSpinButtonCtrl() override;

    unsigned GetStyle() const { return m_style; }
    void ModifyStyle(unsigned remove, unsigned add);

    // The buddy whose keys and wheel this control takes; null detaches. Returns the old one.
    QWidget* SetBuddy(QWidget* buddy);
    QWidget* GetBuddy() const { return m_buddy; }

    // SetRange takes 16-bit limits like the system's; SetRange32 the full range.
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    void GetRange32(int& lower, int& upper) const;

    // Sets the position, brought into the range, and writes it to the buddy (set-buddy-int).
    // Returns the previous position.
    int SetPos(int pos);
    int SetPos32(int pos) { return SetPos(pos); }
    // The position. With set-buddy-int it is first taken from the buddy's text when that is a
    // whole number within the range; otherwise the last position stands.
    int GetPos();
    int GetPos32() { return GetPos(); }

    // A float range bound as a position: truncated toward zero, within the int range.
    static int IntFromFloat(float bound);

    // One arrow action of delta positions (the sign says up or down), as a press would do.
    void DoAction(int delta);

signals:
    // The position moved by an arrow, key or wheel (the scroll notice of the system control).
    void positionChanged(int pos);

protected:
    // The up-down notice, before the position moves: pos is the current position and delta the
    // change; both may be changed. Returns false to refuse the change.
    virtual bool OnDeltaPos(int& pos, int& delta);
    // Right button pressed over the control.
    virtual void OnRButtonDown(const QPoint& globalPos);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InBounds(int value) const;
    bool OffsetPos(int delta);
    void SetBuddyInt();
    bool GetBuddyInt();
    QLineEdit* BuddyEdit() const;
    void TakeWheel(int angleDelta);
    void Repeat();

    unsigned m_style;
    QWidget* m_buddy = nullptr;
    int m_min = 100; // the system control's default range: 100 down to 0
    int m_max = 0;
    int m_pos = 0;
    int m_wheelAccumulator = 0;
    int m_pressed = 0; // +1 upper arrow held, -1 lower arrow held, 0 none
    QTimer* m_repeat;
};
