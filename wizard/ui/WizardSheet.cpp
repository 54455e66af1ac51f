/*
 * Runs a modal sheet of pages, either as a wizard with Back, Next and Finish or as a tabbed dialog
 * with OK. DoModal() lays out the window, activates the first page that accepts, and waits in its
 * own event loop until EndSheet() stores a result and quits it. Clicks, messages, the close box
 * and Esc meet in PressButton(), and the handlers behind it ask the active page before they move
 * or close. The layout hangs on the header height, which PrepareWindow() sets; while it is zero,
 * resize and page area changes are ignored.
 */
#include "wizard/ui/WizardSheet.h"

#include "foundation/params/PrintParamCtrl.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "wizard/WizardGuard.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "wizard/ui/WizardCarrierPage.h"
#include "wizard/ui/WizardInfoListCtrl.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardPictures.h"
#include "wizard/ui/WizardStatusTree.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

namespace {

const QString kBackText = QStringLiteral("< &Back");
const QString kOkText = QStringLiteral("OK");
constexpr int kMargin = 7;
constexpr int kButtonGap = 6;
const QSize kMinimumPageArea(420, 280);

QPushButton* MakeButton(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    // Push buttons in a QDialog are auto-default unless told otherwise. With that off, Enter goes
    // to the button chosen with setDefault(), not to whichever one has the focus.
    button->setAutoDefault(false);
    return button;
}

QFrame* MakeLine(QWidget* parent, int id)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::number(id));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

bool IsWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

CWizardSheet::CWizardSheet(int sheetMode, int headerKind, QWidget* parent)
    : QDialog(parent), m_nSheetMode(sheetMode), m_nHeaderKind(headerKind)
{
    setSizeGripEnabled(false);
    // The font is set only where the system language is Japanese, with string 200 as family and
    // 201 as point size. The code that applies it tests for it first.
    if (platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE)
        m_programFont = QFont(platform::LoadString(200), platform::LoadString(201).toInt());

    m_pPages = new CProfileEditSheet(this);
    m_pPages->SetActivationHook([this](CWizardPage* page) { OnPageActivating(page); });
    // A change that comes before PrepareWindow() has set the header height needs no action, since
    // PrepareWindow() reads the page area itself.
    m_pPages->SetAreaChangedHook([this] {
        if (m_nHeaderHeight > 0)
            FitPageArea();
    });

    m_pMessage = new QLabel(QStringLiteral("\nWizard Page Message.\n"), this);
    m_pMessage->setObjectName(QString::number(IDC_MESSAGE));
    m_pMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pMessage->setWordWrap(true);
    m_pMessage->setAttribute(Qt::WA_TranslucentBackground);
    // paintEvent() fills the header band with white whatever the palette, so the text is fixed to
    // black; a dark theme's light text would not show on it.
    QPalette messagePalette = m_pMessage->palette();
    messagePalette.setColor(QPalette::WindowText, Qt::black);
    m_pMessage->setPalette(messagePalette);
    m_pHeaderLine = MakeLine(this, IDC_HEADER_LINE);
    m_pButtonLine = MakeLine(this, IDC_BUTTON_LINE);

    m_pBack = MakeButton(this, ID_WIZBACK, kBackText);
    m_pNext = MakeButton(this, ID_WIZNEXT, QStringLiteral("&Next >"));
    m_pFinish = MakeButton(this, ID_WIZFINISH, QStringLiteral("Finish"));
    m_pOk = MakeButton(this, platform::IDOK, kOkText);
    m_pCancel = MakeButton(this, platform::IDCANCEL, QStringLiteral("Cancel"));
    connect(m_pBack, &QPushButton::clicked, this, [this] { PressButton(PSBTN_BACK); });
    connect(m_pNext, &QPushButton::clicked, this, [this] { PressButton(PSBTN_NEXT); });
    connect(m_pFinish, &QPushButton::clicked, this, [this] { PressButton(PSBTN_FINISH); });
    connect(m_pOk, &QPushButton::clicked, this, [this] { PressButton(PSBTN_OK); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { PressButton(PSBTN_CANCEL); });
}

// The labels, lines and buttons have the sheet as their parent, so Qt deletes them with it.
CWizardSheet::~CWizardSheet() = default;

// ---- Pages ----

void CWizardSheet::AddPage(CWizardPage* page)
{
    m_pPages->AddPage(page, this);
}

int CWizardSheet::GetPageCount() const
{
    return m_pPages->GetPageCount();
}

CWizardPage* CWizardSheet::GetPage(int index) const
{
    return m_pPages->GetPage(index);
}

int CWizardSheet::GetPageIndex(const CWizardPage* page) const
{
    return m_pPages->GetPageIndex(page);
}

int CWizardSheet::GetActiveIndex() const
{
    return m_pPages->GetActiveIndex();
}

CWizardPage* CWizardSheet::GetActivePage() const
{
    return m_pPages->GetActivePage();
}

bool CWizardSheet::SetActivePage(int index)
{
    // Before a run the index is only noted, even one out of range: the caller gets false, and
    // DoModal() starts at page 0 instead.
    if (!IsRunning()) {
        m_nStartPage = index;
        return index >= 0 && index < GetPageCount();
    }
    if (index < 0 || index >= GetPageCount())
        return false;
    if (index == GetActiveIndex())
        return true;
    // The walk goes on in the direction of the jump. From page 2 to page 5, a refusal by 5 leads
    // to 6 and beyond; from 5 to 2, a refusal by 2 leads to 1 and then 0.
    return MoveTo(index, index < GetActiveIndex() ? -1 : 1);
}

void CWizardSheet::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

// ---- Running ----

int CWizardSheet::DoModal()
{
    // A nested call gets -1 and leaves the state of the running sheet untouched.
    if (IsRunning())
        return -1;
    m_bEnded = false;
    // This result stands unless EndSheet() sets another, so a loop that ends in some other way
    // counts as cancelled.
    m_nResult = platform::IDCANCEL;
    // Every run decides for itself whether Cancel asks: a condition sheet closes silently,
    // every other sheet asks its pages' question, whatever an earlier wizard left behind.
    CWizardPage::SetCancelWithoutAsking(m_nSheetMode == SHEET_MODE_CONDITION);

    PrepareWindow();
    setWindowModality(Qt::ApplicationModal);
    show();
    CallGuarded([this] {
        // A page may refuse to be activated, so the pages after it are tried in turn. With five
        // pages and a start at 2, the order is 2, 3, 4; pages 0 and 1 are not tried.
        const int start = m_nStartPage >= 0 && m_nStartPage < GetPageCount() ? m_nStartPage : 0;
        for (int i = start; i < GetPageCount() && !m_bEnded; ++i)
            if (m_pPages->ActivatePage(i))
                break;
    });
    // A page may end the sheet while it is being activated. EndSheet() then had no loop to quit,
    // and a loop entered now would wait for an end that has already happened.
    if (!m_bEnded) {
        // Our own loop rather than exec(): a page hides the sheet while an outside program
        // runs, and hiding must not end the run.
        QEventLoop loop;
        m_pLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_pLoop = nullptr;
    }
    // When the loop was left without EndSheet(), for example because the application quits, the
    // rectangle has not been taken yet. That has to happen before hide().
    if (!m_bEnded)
        m_keptRect = CurrentWindowRect();
    hide();
    setWindowModality(Qt::NonModal);
    // The position is stored after Finish and Cancel but not after OK: the && skips
    // SaveWindowRect() for other results. A failed write is reported and does not change the value
    // returned.
    if ((m_nResult == ID_WIZFINISH || m_nResult == platform::IDCANCEL) &&
        !SaveWindowRect(QStringLiteral("WIZARD_VIEW"), m_keptRect))
        CParameterCtrl::ReportSaveFailure(CPrintParamCtrl().GetFilePath());
    return m_nResult;
}

void CWizardSheet::EndSheet(int result)
{
    // The first call wins: later ones change neither the result nor the kept rectangle.
    if (m_bEnded)
        return;
    m_bEnded = true;
    m_nResult = result;
    m_keptRect = CurrentWindowRect();
    if (m_pLoop)
        m_pLoop->quit();
}

void CWizardSheet::PressButton(int button)
{
    CallGuarded([this, button] { DoPressButton(button); });
    UpdateTitle();
}

void CWizardSheet::DoPressButton(int button)
{
    // A press that arrives once the sheet has ended, such as one from a message still under way,
    // must not reach a page.
    if (m_bEnded)
        return;
    switch (button) {
    case PSBTN_BACK:
        Step(-1);
        break;
    case PSBTN_NEXT:
        Step(1);
        break;
    case PSBTN_FINISH:
        Finish();
        break;
    case PSBTN_OK:
        ApplyAndClose();
        break;
    case PSBTN_CANCEL:
        Cancel();
        break;
    default:
        break;
    }
}

void CWizardSheet::Step(int direction)
{
    CWizardPage* page = GetActivePage();
    if (!page || !m_bWizardMode)
        return;
    UpdateWizardButtons();
    const int result = direction > 0 ? page->OnWizardNext() : page->OnWizardBack();
    // The hook may have ended the sheet itself, and then no other page may be activated.
    if (m_bEnded)
        return;
    const int target = ResolveTarget(result, direction);
    if (target >= 0)
        MoveTo(target, direction);
}

void CWizardSheet::Finish()
{
    CWizardPage* page = GetActivePage();
    if (!page || !m_bWizardMode)
        return;
    UpdateWizardButtons();
    // The page alone decides here: false keeps the sheet open, and OnKillActive() is not called on
    // this path.
    if (page->OnWizardFinish())
        EndSheet(ID_WIZFINISH);
}

void CWizardSheet::Cancel()
{
    // The active page can veto the cancel. Without an active page there is nobody to ask, and the
    // sheet closes at once.
    if (CWizardPage* page = GetActivePage()) {
        UpdateWizardButtons();
        if (!page->OnQueryCancel())
            return;
        // Once the question is settled, each page whose window exists is told, not just the active
        // one. Pages without a window are passed over.
        for (int i = 0; i < GetPageCount(); ++i)
            if (CWizardPage* each = GetPage(i); each && each->IsWindowCreated())
                each->OnCancel();
    }
    EndSheet(platform::IDCANCEL);
}

void CWizardSheet::ApplyAndClose()
{
    if (m_bWizardMode)
        return;
    // The active page must first agree to be left; only then are the pages applied, in index
    // order.
    if (CWizardPage* page = GetActivePage(); page && !page->OnKillActive())
        return;
    for (int i = 0; i < GetPageCount(); ++i) {
        CWizardPage* page = GetPage(i);
        if (!page || !page->IsWindowCreated())
            continue;
        // The first refusal stops the closing and brings that page to the front, unless it is
        // there already. Pages with a lower index have applied by then.
        if (!page->OnApply()) {
            if (i != GetActiveIndex())
                m_pPages->ActivatePage(i);
            return;
        }
    }
    EndSheet(platform::IDOK);
}

int CWizardSheet::ResolveTarget(int hookResult, int direction) const
{
    // The hook's result picks the target: 0 means the neighbour, a positive number the first page
    // with that template id, and a negative one means stay. With five pages, 0 and direction 1
    // lead from index 2 to 3, but from index 4 to -1, which Step() takes as no move.
    if (hookResult == 0) {
        const int next = GetActiveIndex() + direction;
        return next >= 0 && next < GetPageCount() ? next : -1;
    }
    if (hookResult > 0) {
        for (int i = 0; i < GetPageCount(); ++i)
            if (CWizardPage* page = GetPage(i); page && page->GetTemplateId() == unsigned(hookResult))
                return i;
    }
    return -1;
}

bool CWizardSheet::MoveTo(int target, int direction)
{
    const int from = GetActiveIndex();
    if (CWizardPage* current = GetActivePage()) {
        UpdateWizardButtons();
        // The page being left can veto the move, and nothing has changed at that point.
        if (!current->OnKillActive())
            return false;
    }
    // The direction must be 1 or -1, since 0 would try the same page forever. An activation that
    // ends the sheet also stops the walk and counts as success, so no further page is woken.
    for (int i = target; i >= 0 && i < GetPageCount(); i += direction) {
        if (m_pPages->ActivatePage(i) || m_bEnded)
            return true;
    }
    // Every page that way refused: back to the page we came from.
    if (from >= 0 && !m_bEnded)
        m_pPages->ActivatePage(from);
    return false;
}

void CWizardSheet::OnPageActivating(CWizardPage* page)
{
    if (m_programFont)
        page->setFont(*m_programFont);
    UpdateTitle();
    if (m_pStatusTree)
        m_pStatusTree->RefreshItems();
    // The buttons are recomputed before every notification a page gets.
    UpdateWizardButtons();
}

void CWizardSheet::UpdateTitle()
{
    // In wizard mode the active page's title replaces whatever SetTitle() set. A tabbed sheet
    // keeps its window title and refreshes the tab texts instead.
    if (m_bWizardMode) {
        if (CWizardPage* page = GetActivePage())
            setWindowTitle(page->GetPageTitle());
    } else {
        m_pPages->RefreshTabTexts();
    }
}

// ---- Buttons ----

void CWizardSheet::UpdateWizardButtons()
{
    if (!m_bWizardMode)
        return;
    CWizardPage* page = GetActivePage();
    const bool complete = page && page->GetCompleted() == 1;
    bool requiredIncomplete = false;
    // In edit mode a carrier page also answers for its sub-pages: a single required one whose
    // completion is not 1 is enough. If the second of three is such a page, the loop stops there
    // with the flag set.
    if (m_nSheetMode == SHEET_MODE_EDIT) {
        if (auto* carrier = qobject_cast<CWizardCarrierPage*>(page)) {
            for (int i = 0; i < carrier->GetSubPageCount() && !requiredIncomplete; ++i) {
                const CWizardPage* sub = carrier->GetSubPage(i);
                requiredIncomplete = sub && sub->IsCompletionRequired() && sub->GetCompleted() != 1;
            }
        }
    }
    const WizardButtonState state =
        ComputeWizardButtons(m_nSheetMode, GetActiveIndex(), GetPageCount(), complete, requiredIncomplete);
    // Back's visibility and caption change at once, while the flags travel as a message and reach
    // SetWizardButtons() through event().
    if (m_nSheetMode == SHEET_MODE_EDIT && page) {
        m_pBack->setVisible(!state.backHidden);
        m_pBack->setText(state.backLabelledOk ? kOkText : kBackText);
    }
    platform::PostMessage(this, kWmSetWizButtons, 0, platform::LPARAM(state.flags));
}

void CWizardSheet::SetWizardButtons(unsigned flags)
{
    if (!m_bWizardMode)
        return;
    // Next and Finish occupy the same place, so exactly one is shown, and that one is the default
    // button. PSWIZB_DISABLEDFINISH alone shows Finish greyed and hides Next; flags of 0 show Next
    // greyed.
    const bool finish = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    m_pBack->setEnabled(flags & PSWIZB_BACK);
    m_pNext->setEnabled(flags & PSWIZB_NEXT);
    m_pNext->setVisible(!finish);
    m_pFinish->setVisible(finish);
    m_pFinish->setEnabled(flags & PSWIZB_FINISH);
    m_pNext->setDefault(!finish);
    m_pFinish->setDefault(finish);
}

// ---- Left pane and header ----

void CWizardSheet::EnsurePane()
{
    // A width above zero is what makes PageAreaOrigin() move the pages to the right of the pane.
    m_nPaneWidth = kPaneWidth;
}

void CWizardSheet::AddStatusStep(CWizardPage* page, const QString& stepTitle, bool isStep)
{
    // The tree and its caption are created with the first step, so a sheet without steps has
    // neither, and other code must test the pointers. Steps belong before DoModal(), because
    // PrepareWindow() builds the tree and shows both widgets.
    if (!m_pStatusTree) {
        m_pStepCaption = new QLabel(platform::LoadString(3039), this);
        m_pStepCaption->setObjectName(QString::number(IDC_PANE_CAPTION));
        m_pStatusTree = new CWizardStatusTree(this, this);
        m_pStatusTree->setObjectName(QString::number(IDC_STEP_TREE));
        EnsurePane();
    }
    m_pStatusTree->AddStep(page, stepTitle, isStep);
}

void CWizardSheet::AddInfoItem(const QString& name, const QString& value)
{
    if (!m_pInfoList) {
        m_pInfoCaption = new QLabel(platform::LoadString(3004), this);
        m_pInfoCaption->setObjectName(QString::number(IDC_PANE_CAPTION));
        m_pInfoList = new CWizardInfoListCtrl(this);
        m_pInfoList->setObjectName(QString::number(IDC_INFO_LIST));
        EnsurePane();
    }
    m_pInfoList->AddItem(name, value);
}

void CWizardSheet::SetPageMessage(const QString& message, CWizardPage* page)
{
    m_pMessage->setText(message);
    update();
    if (m_pStatusTree)
        m_pStatusTree->SelectPage(page);
}

QString CWizardSheet::GetPageMessage() const
{
    return m_pMessage->text();
}

void CWizardSheet::PrepareWindow()
{
    if (m_programFont) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_pMessage, m_pStepCaption, m_pStatusTree,
                                                          m_pInfoCaption, m_pInfoList})
            if (w)
                w->setFont(*m_programFont);
        for (int i = 0; i < GetPageCount(); ++i)
            if (CWizardPage* page = GetPage(i))
                page->setFont(*m_programFont);
    }
    // This comes before any layout: the picture's side, PageAreaOrigin() and the sheet size all
    // derive from it.
    m_nHeaderHeight = HeaderHeight(fontMetrics().height());
    // The picture is drawn once and kept for later runs; paintEvent() scales it if the header
    // height differs by then.
    if (m_headerPicture.isNull())
        m_headerPicture = MakeHeaderPicture(m_nHeaderKind, m_nHeaderHeight - 14);
    m_pPages->SetTabsVisible(!m_bWizardMode);
    m_pBack->setVisible(m_bWizardMode);
    m_pNext->setVisible(m_bWizardMode);
    m_pFinish->setVisible(false);
    m_pOk->setVisible(!m_bWizardMode);
    m_pOk->setDefault(!m_bWizardMode);
    // Back and Next start disabled and Finish hidden, until the flags for the first page arrive.
    if (m_bWizardMode)
        SetWizardButtons(0);
    if (m_pStatusTree)
        m_pStatusTree->BuildTree();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_pStepCaption, m_pStatusTree, m_pInfoCaption, m_pInfoList})
        if (w)
            w->show();
    const QSize size = SheetSizeFor(m_pPages->PageAreaSize().expandedTo(kMinimumPageArea));
    // This replaces the minimum left by an earlier run, whereas FitPageArea() only lets it grow.
    setMinimumSize(size);
    resize(size);
    // Qt holds back the resize event of a hidden window, so the children are placed here without
    // waiting for it.
    ArrangeChildren();
    if (m_pInfoList)
        m_pInfoList->ShowItems();
    UpdateTitle();
    // This comes last because centring and saving both work with the frame's final size.
    RestorePosition();
}

QPoint CWizardSheet::PageAreaOrigin() const
{
    return {m_nPaneWidth > 0 ? m_nPaneWidth + 14 : kMargin, m_nHeaderHeight + 3 + kMargin};
}

QSize CWizardSheet::ButtonSize() const
{
    return m_pNext->sizeHint().expandedTo(QSize(88, 26));
}

QSize CWizardSheet::SheetSizeFor(const QSize& area) const
{
    // This is the inverse of ArrangeChildren(), and the two must change together. With a header of
    // 60, no pane, an area of 420 by 280 and buttons of 88 by 26, the origin is (7, 70) and the
    // sheet 434 by 400.
    const QPoint origin = PageAreaOrigin();
    return {origin.x() + area.width() + kMargin,
            origin.y() + area.height() + kMargin + 3 + kMargin + ButtonSize().height() + kMargin};
}

void CWizardSheet::FitPageArea()
{
    // Never smaller than the largest page: a page initialised or grown widens the window.
    const QSize needed = SheetSizeFor(m_pPages->PageAreaSize().expandedTo(kMinimumPageArea));
    setMinimumSize(needed.expandedTo(minimumSize()));
    if (width() < minimumWidth() || height() < minimumHeight())
        resize(size().expandedTo(minimumSize()));
    ArrangeChildren();
}

void CWizardSheet::ArrangeChildren()
{
    const QPoint origin = PageAreaOrigin();
    const QSize buttonSize = ButtonSize();
    const int width = this->width();
    // The vertical layout is worked out from the bottom up, and the pages get what is left. In a
    // sheet 400 high with buttons 26 high, the buttons start at 367 and the line at 357; with an
    // origin at 70 the pages get 280.
    const int buttonTop = height() - kMargin - buttonSize.height();
    const int lineY = buttonTop - kMargin - 3;
    m_pPages->setGeometry(origin.x(), origin.y(), width - origin.x() - kMargin, lineY - kMargin - origin.y());

    m_pHeaderLine->setGeometry(0, m_nHeaderHeight, width - 6, 3);
    m_pButtonLine->setGeometry(0, lineY, width - 6, 3);
    const int fontHeight = fontMetrics().height();
    // The width stops short of the header picture. With a header of 60 and a sheet 434 wide, the
    // label ends at 369 and the picture starts at 374.
    m_pMessage->setGeometry(5, fontHeight / 2, width - m_nHeaderHeight - 10,
                            m_nHeaderHeight - 5 - fontHeight / 2);

    // Buttons from the right: Cancel, then Finish or Next (or OK), then Back.
    int x = width - kMargin - buttonSize.width();
    m_pCancel->setGeometry(x, buttonTop, buttonSize.width(), buttonSize.height());
    // Next, Finish and OK share one rectangle because only one of them is visible at a time. In a
    // sheet 434 wide with buttons of 88, Cancel stands at 339, these three at 245 and Back at 157,
    // touching its neighbour.
    x -= kButtonGap + buttonSize.width();
    m_pNext->setGeometry(x, buttonTop, buttonSize.width(), buttonSize.height());
    m_pFinish->setGeometry(x, buttonTop, buttonSize.width(), buttonSize.height());
    m_pOk->setGeometry(x, buttonTop, buttonSize.width(), buttonSize.height());
    x -= buttonSize.width();
    m_pBack->setGeometry(x, buttonTop, buttonSize.width(), buttonSize.height());

    const PaneLayout pane = ComputePaneLayout(m_nHeaderHeight, lineY, fontHeight + 2,
                                              m_pStatusTree != nullptr, m_pInfoList != nullptr);
    if (m_pInfoList) {
        m_pInfoCaption->setGeometry(pane.infoCaption);
        m_pInfoList->setGeometry(pane.infoList);
    }
    if (m_pStatusTree) {
        m_pStepCaption->setGeometry(pane.stepCaption);
        m_pStatusTree->setGeometry(pane.stepTree);
    }
}

void CWizardSheet::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_nHeaderHeight > 0)
        ArrangeChildren();
}

void CWizardSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    painter.fillRect(0, 0, w, m_nHeaderHeight, Qt::white);
    painter.fillRect(0, m_nHeaderHeight, w, height() - m_nHeaderHeight, palette().button());
    // The side must match the one PrepareWindow() asks for, or the picture is scaled. A header of
    // 60 gives 46, which leaves 14 free on the right and 9 below.
    const int side = m_nHeaderHeight - 14;
    if (side > 0 && !m_headerPicture.isNull())
        painter.drawPixmap(QRect(w - m_nHeaderHeight, 5, side, side), m_headerPicture);
}

// ---- Window position ----

bool CWizardSheet::LoadWindowRect(const QString& section, WindowRect& rect) const
{
    const CPrintParamCtrl settings;
    auto read = [&](const char* key) {
        int value = 0;
        // A key that cannot be read counts as 0.
        return settings.ReadInt(section, QString::fromLatin1(key), value) ? value : 0;
    };
    rect.bottom = read("Bottom");
    rect.left = read("Left");
    rect.right = read("Right");
    rect.top = read("Top");
    // The right and bottom of a WindowRect lie one past the last pixel, while QRect's corner is
    // the last pixel itself, hence the -1. Left 100 and right 500 make a width of 400.
    const QRect wanted(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    QScreen* screen = QGuiApplication::screenAt(wanted.center());
    // The centre may lie on no screen, for example after a monitor was unplugged.
    if (!screen) {
        // The monitor nearest to the rectangle.
        qint64 best = -1;
        for (QScreen* candidate : QGuiApplication::screens()) {
            const QPoint d = candidate->geometry().center() - wanted.center();
            // Squared distances order the screens as well as real ones, and 64 bits keep the
            // squares from overflowing. For a centre at x = 4000 and screens centred at 960 and
            // 2880 on the same height, the second wins with 1120 against 3040.
            const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
            if (best < 0 || distance < best) {
                best = distance;
                screen = candidate;
            }
        }
    }
    if (screen) {
        const QRect g = screen->geometry();
        rect = ClampToMonitor(rect, {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
    }
    return true;
}

bool CWizardSheet::SaveWindowRect(const QString& section, const WindowRect& rect) const
{
    // The first failure ends the writing: each write may wait for another program's lock.
    const CPrintParamCtrl settings;
    return settings.WriteString(section, QStringLiteral("Bottom"), QString::number(rect.bottom)) &&
           settings.WriteString(section, QStringLiteral("Left"), QString::number(rect.left)) &&
           settings.WriteString(section, QStringLiteral("Right"), QString::number(rect.right)) &&
           settings.WriteString(section, QStringLiteral("Top"), QString::number(rect.top));
}

void CWizardSheet::RestorePosition()
{
    // Wayland does not let a program place its windows.
    if (IsWayland())
        return;
    const QString section = QStringLiteral("WIZARD_VIEW");
    int unused = 0;
    const CPrintParamCtrl settings;
    // Either key is enough to count as a remembered position; only when both are missing is the
    // sheet centred.
    if (!settings.ReadInt(section, QStringLiteral("Left"), unused) &&
        !settings.ReadInt(section, QStringLiteral("Top"), unused)) {
        // Nothing remembered yet: the screen's corner is not where the operator looks.
        const QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
        QScreen* shown = anchor ? anchor->screen() : screen();
        const QRect around = anchor ? anchor->frameGeometry() : shown->availableGeometry();
        // The sheet is centred on the parent's window, or on the screen if it has no parent, and
        // then clamped. Over a parent of 1000 by 800 at (200, 100), a sheet of 434 by 400 lands at
        // (483, 300).
        QRect placed(QPoint(0, 0), frameGeometry().size());
        placed.moveCenter(around.center());
        const QRect g = shown->availableGeometry();
        const WindowRect clamped = ClampToMonitor(
            {placed.left(), placed.top(), placed.left() + placed.width(), placed.top() + placed.height()},
            {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
        move(clamped.left, clamped.top);
        return;
    }
    WindowRect rect;
    LoadWindowRect(section, rect);
    // Only the corner is restored. The size stays as PrepareWindow() worked it out; right and
    // bottom served to pick the screen and to clamp.
    move(rect.left, rect.top);
}

WindowRect CWizardSheet::CurrentWindowRect() const
{
    // The frame is measured, title bar included, because move() places the frame too. Plain
    // geometry() would shift the window a little with each save and restore.
    const QRect frame = frameGeometry();
    return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

// ---- Events ----

bool CWizardSheet::event(QEvent* event)
{
    // This test is what makes the cast below valid; other events keep QDialog's handling.
    if (event->type() != platform::MessageEvent::Type())
        return QDialog::event(event);
    auto* message = static_cast<platform::MessageEvent*>(event);
    CallGuarded([this, message] {
        switch (message->message()) {
        case kWmSetWizButtons:
            SetWizardButtons(unsigned(message->lParam()));
            break;
        case kWmUpdateButtons:
            UpdateWizardButtons();
            break;
        case kWmPressCancel:
            PressButton(PSBTN_CANCEL);
            break;
        case kWmPressButton:
            PressButton(int(message->wParam()));
            break;
        default:
            break;
        }
    });
    // Each such message ends here with result 0, including numbers the switch does not know.
    message->setResult(0);
    return true;
}

void CWizardSheet::closeEvent(QCloseEvent* event)
{
    // Outside a run there is no page to ask and no loop to end, so the window simply closes.
    if (!IsRunning()) {
        event->accept();
        return;
    }
    // The window's close box: the Cancel button, with its question.
    event->ignore();
    PressButton(PSBTN_CANCEL);
}

// QDialog::reject() is deliberately not called: it would hide the window while the loop in
// DoModal() is still waiting, even if the page refused to cancel.
void CWizardSheet::reject()
{
    // Esc: the Cancel button, with its question.
    if (IsRunning())
        PressButton(PSBTN_CANCEL);
}
