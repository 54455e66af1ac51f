#pragma once
// The frame every wizard runs in: a white header band with the active page's guidance message
// and a picture, an optional left pane with the information list and the step tree, the
// pages, and the wizard buttons Back, Next, Finish and Cancel, whose state follows the active
// page's completed state by sheet mode. Without the wizard mode it is a plain tabbed sheet
// with OK and Cancel. The window is at least as large as its largest page needs, and grows
// when a page comes to need more; only a window kept smaller than that scrolls its page.
//
// Back goes to the previous page by index (not by history); a page's hooks may keep the page
// (-1) or jump to the page of a template id. The sheet ends with ID_WIZFINISH (12325),
// IDCANCEL (2) or IDOK (1); it remembers its position in "WIZARD_VIEW" of the settings INI
// after Finish and Cancel only. It never owns its pages.
//
// Requests that pages send (window messages, also as direct calls):
//   kWmUpdateButtons (1533)  recompute the buttons
//   kWmPressCancel (1540)    press Cancel
//   kWmPressButton (1137)    press a button (wParam PSBTN_BACK or PSBTN_FINISH)
//   kWmSetWizButtons         set the buttons to the PSWIZB_* flags in lParam
// Button requests are queued, so the last one wins.

#include "wizard/SheetGeometry.h"
#include "wizard/WizardButtons.h"

#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <optional>

class CProfileEditSheet;
class CWizardInfoListCtrl;
class CWizardPage;
class CWizardStatusTree;
class QEventLoop;
class QFrame;
class QLabel;
class QPushButton;

class CWizardSheet : public QDialog
{
    Q_OBJECT

public:
    // Ids of the sheet's own controls.
    enum : int
    {
        IDC_HEADER_LINE = 123456,
        IDC_BUTTON_LINE = 123457,
        IDC_MESSAGE = 123458,
        IDC_STEP_TREE = 123459,
        IDC_INFO_LIST = 123460,
        IDC_PANE_CAPTION = 123461,
    };

    CWizardSheet(int sheetMode, int headerKind, QWidget* parent = nullptr);
    ~CWizardSheet() override;

    void AddPage(CWizardPage* page);
    int GetPageCount() const;
    CWizardPage* GetPage(int index) const;
    int GetPageIndex(const CWizardPage* page) const;
    int GetActiveIndex() const;
    CWizardPage* GetActivePage() const;
    // Before DoModal: the start page. While running: moves to the page like Next or Back
    // would (the active page may refuse); false when it did not move.
    bool SetActivePage(int index);

    // The wizard flag of the sheet header; without it the sheet runs as a tabbed sheet.
    void SetWizardMode() { m_bWizardMode = true; }
    bool IsWizardMode() const { return m_bWizardMode; }
    // The window title of a tabbed sheet (a wizard shows the active page's title).
    void SetTitle(const QString& title);

    // Runs the sheet modally; the end code.
    int DoModal();
    // Ends a running sheet with the code (the first end counts).
    void EndSheet(int result);
    bool IsRunning() const { return m_pLoop != nullptr; }

    virtual void UpdateWizardButtons();
    // Applies PSWIZB_* flags to the buttons at once (the queued request does this).
    void SetWizardButtons(unsigned flags);
    // Presses a button as the operator would, PSBTN_*.
    void PressButton(int button);

    // Left pane: created on first use.
    void AddStatusStep(CWizardPage* page, const QString& stepTitle, bool isStep);
    void AddInfoItem(const QString& name, const QString& value);
    CWizardStatusTree* GetStatusTree() const { return m_pStatusTree; }
    CWizardInfoListCtrl* GetInfoList() const { return m_pInfoList; }
    // Shows the message in the header and marks the page current in the step tree.
    void SetPageMessage(const QString& message, CWizardPage* page);
    QString GetPageMessage() const;
    // The active page's title as window title (wizard) and the tab texts (tabbed).
    void UpdateTitle();

    // "Bottom", "Left", "Right", "Top" of the settings INI section; absent keys count 0. The
    // rectangle is pulled onto the monitor nearest to it.
    bool LoadWindowRect(const QString& section, WindowRect& rect) const;
    // The same keys written; false at the first write that fails (Run then reports it).
    bool SaveWindowRect(const QString& section, const WindowRect& rect) const;

    int GetSheetMode() const { return m_nSheetMode; }
    int GetHeaderKind() const { return m_nHeaderKind; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    int GetPaneWidth() const { return m_nPaneWidth; }
    CProfileEditSheet* GetPageArea() const { return m_pPages; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void DoPressButton(int button);
    // Next (1) or Back (-1) with the active page's hook.
    void Step(int direction);
    void Finish();
    void Cancel();
    void ApplyAndClose();
    // The index a hook result leads to from the active page, -1 to stay.
    int ResolveTarget(int hookResult, int direction) const;
    // Leaves the active page and activates the target, skipping pages that refuse.
    bool MoveTo(int target, int direction);
    void OnPageActivating(CWizardPage* page);
    void PrepareWindow();
    // The page area's top left corner, right of the pane and below the header band.
    QPoint PageAreaOrigin() const;
    QSize ButtonSize() const;
    // The window that holds a page area of that size.
    QSize SheetSizeFor(const QSize& area) const;
    // Grows the window when its pages need more room than it gives.
    void FitPageArea();
    // The panes, pages, lines and buttons at the window's current size.
    void ArrangeChildren();
    void RestorePosition();
    WindowRect CurrentWindowRect() const;
    void EnsurePane();

    int m_nSheetMode;
    int m_nHeaderKind;
    bool m_bWizardMode = false;
    int m_nHeaderHeight = 0;
    int m_nPaneWidth = 0;
    int m_nStartPage = 0;
    QPixmap m_headerPicture;
    std::optional<QFont> m_programFont; // the program font of Japanese systems

    CProfileEditSheet* m_pPages;
    QLabel* m_pMessage;
    QFrame* m_pHeaderLine;
    QFrame* m_pButtonLine;
    QLabel* m_pStepCaption = nullptr;
    CWizardStatusTree* m_pStatusTree = nullptr;
    QLabel* m_pInfoCaption = nullptr;
    CWizardInfoListCtrl* m_pInfoList = nullptr;
    QPushButton* m_pBack;
    QPushButton* m_pNext;
    QPushButton* m_pFinish;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;

    QEventLoop* m_pLoop = nullptr;
    bool m_bEnded = false;
    int m_nResult = 2;
    WindowRect m_keptRect;
};
