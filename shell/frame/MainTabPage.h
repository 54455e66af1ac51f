#pragma once
// A page of the main tab sheet: a column of large circle buttons, each with a bold label
// beside it (and on some pages a description below the label), and Exit at the bottom right.
// A click sends the button's command to the main view; the Start page's buttons open the
// other tabs instead. The mouse and the keyboard move one highlight: the highlighted button
// shows its on-icon and its label turns red.

#include "platform/Message.h"
#include "shell/frame/MainTabRules.h"

#include <QImage>
#include <QWidget>
#include <vector>

class CCircleBtnCtrl;
class CMainTabSheet;
class QLabel;

// One button of a page's table.
struct CMainTabButtonDef
{
    unsigned m_nCommandId;   // the circle button's control id, the command it sends
    unsigned m_nLabelId;     // the label static
    unsigned m_nLabelString; // the label's string id
    unsigned m_nOnIcon;
    unsigned m_nOffIcon;
    unsigned m_nDescriptionId = 0; // a description static below the label, or 0
    const char* m_pszDescription = nullptr;
};

class CMainTabPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr unsigned WM_CIRCLE_CLICKED = platform::WM_USER + 507; // 1531
    static constexpr unsigned WM_CIRCLE_HOVER = platform::WM_USER + 508;   // 1532
    static constexpr unsigned ID_EXIT = 1098;
    // The page background, which the circle buttons also paint around their circle.
    static const QColor kBackground;

    ~CMainTabPage() override;

    int GetPageIndex() const { return m_nPage; }
    unsigned GetTemplateId() const { return m_nTemplateId; }
    QString GetCaption() const { return m_strCaption; }
    int GetButtonCount() const { return int(m_buttons.size()); }
    const CMainTabButtonDef& GetButtonDef(int i) const { return m_defs[i]; }
    CCircleBtnCtrl* GetButton(int i) const { return m_buttons[i]; }
    QLabel* GetLabel(int i) const { return m_labels[i]; }
    QLabel* GetDescription(int i) const { return m_descriptions[i]; }
    // The highlighted button, -1 for none.
    int GetHighlight() const { return m_nHighlight; }
    bool IsButtonEnabled(int i) const;

    // Enables the buttons from the installation and the loaded data.
    virtual void UpdateButtons();
    // Called when the page becomes the active one.
    void OnSetActive();

    // Tab and Shift+Tab: moves the highlight to the next (previous) enabled button; false when
    // it ran past the end and was cleared, so the tab should take the focus again.
    bool MoveHighlight(bool forward);
    // Enter: does what a click on the highlighted button does.
    void ActivateHighlight();
    void SetHighlight(int button);

protected:
    CMainTabPage(int page, unsigned templateId, const QString& caption, unsigned backgroundId,
                 std::vector<CMainTabButtonDef> defs, CMainTabSheet* sheet);

    // A click on button i (the page's table order).
    virtual void OnButtonClicked(int i);
    // For pages that look once: the states of the first update, applied again on later ones.
    void ApplyRememberedStates(const CMainTabInputs& inputs);
    bool m_bRemembered = false;
    std::vector<bool> m_remembered;
    void ApplyStates(const std::vector<bool>& states);
    void SetButtonEnabled(int i, bool enabled);
    int IndexOf(unsigned commandId) const;
    CMainTabSheet* Sheet() const { return m_pSheet; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateButtons();
    void PaintLabel(int i);

    int m_nPage;
    unsigned m_nTemplateId;
    QString m_strCaption;
    unsigned m_nBackgroundId;
    QImage m_picture;    // the background as decoded, at the page's first paint
    QImage m_background; // the picture at the size it was last painted at
    std::vector<CMainTabButtonDef> m_defs;
    std::vector<CCircleBtnCtrl*> m_buttons;
    std::vector<QLabel*> m_labels;
    std::vector<QLabel*> m_descriptions; // null where a button has none
    CMainTabSheet* m_pSheet;
    int m_nHighlight = -1;
    bool m_bSuppressHover = false;
};

class CMainTabPageStart : public CMainTabPage
{
public:
    explicit CMainTabPageStart(CMainTabSheet* sheet);
    void UpdateButtons() override;

protected:
    void OnButtonClicked(int i) override;
};

class CMainTabPageDeviceProfile : public CMainTabPage
{
public:
    explicit CMainTabPageDeviceProfile(CMainTabSheet* sheet);
};

class CMainTabPageICCProfile : public CMainTabPage
{
public:
    explicit CMainTabPageICCProfile(CMainTabSheet* sheet);

protected:
    // The measuring device may have changed meanwhile.
    void focusInEvent(QFocusEvent* event) override;
};

class CMainTabPageSetting : public CMainTabPage
{
public:
    explicit CMainTabPageSetting(CMainTabSheet* sheet);
};

class CMainTabPageInstall : public CMainTabPage
{
public:
    explicit CMainTabPageInstall(CMainTabSheet* sheet);
    void UpdateButtons() override;
};
