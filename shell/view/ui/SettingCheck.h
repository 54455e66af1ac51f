#pragma once
// The notice that initial settings are missing: which of the media-name registration and the
// measuring-device selection are still to be done. "Setting" ends it with 1, "Cancel" (or
// closing it) with 2.

#include <QDialog>
#include <QImage>

class QLabel;

class CSettingCheck : public QDialog
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 230;
    static constexpr unsigned IDB_BACKGROUND = 231;
    static constexpr int IDC_TEXT = 1133;
    static constexpr int IDC_SETTING = 1190;
    static constexpr int IDC_CANCEL = 1191;
    static constexpr int kSetting = 1;
    static constexpr int kCancel = 2;

    explicit CSettingCheck(QWidget* parent = nullptr);

    // Chooses the text: both missing 0, media missing 1, device missing 2, none -1.
    void SetMissingItems(bool mediaReady, bool deviceReady);
    int GetState() const { return m_nState; }
    // The notice for a state.
    static QString MakeText(int state);

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_pText;
    QImage m_background;
    int m_nState = -1;
};
