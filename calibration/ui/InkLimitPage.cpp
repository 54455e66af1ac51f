/*
 * Lets the user edit ink limits as list rows and keeps them in step with the wizard's working
 * entry. The rows are the editable state; the entry is read and written by way of an unpacked
 * copy, which is packed and copied back on storing. Commands that use the entry, such as the curve
 * editor and the test print, store the rows first, while an import or an accepted edit loads them
 * again and refreshes the totals. The rows must exist before a load, because loading fills rows
 * and adds none. The normal and variable pages supply the entry type; without one, loading and
 * storing do nothing.
 */
#include "calibration/ui/InkLimitPage.h"

#include "calibration/ui/CurveEditDialog.h"
#include "conditions/store/ExFilter.h"
#include "foundation/controls/SpinButtonCtrl.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/curves/InkLimitCtrl.h"
#include "profile/curves/VariableInkLimitCtrl.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/ui/ProfileUiSupport.h"
#include "profile/ui/curves/InkRows.h"
#include "wizard/WizardGuard.h"
#include "wizard/WizardKind.h"
#include "tintcore/CurveEntries.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace tintcore;

namespace {

constexpr unsigned IDS_NO_DATA = 4009;
constexpr unsigned IDS_STEP_TITLE = 1905;
constexpr unsigned IDS_GUIDE_CREATION = 7011;
constexpr unsigned IDS_GUIDE_EDIT = 7012;
const char* const kSourceName = "InkLimitPage";

QPushButton* MakeButton(QWidget* parent, unsigned id, const QString& text, const QRect& geometry)
{
    auto* button = MakeControl<QPushButton>(parent, id, text);
    button->setGeometry(geometry);
    // Qt makes push buttons inside a dialog auto-default, so Enter in another control could click
    // one of them without this.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeTotal(QWidget* parent, unsigned id, const QRect& geometry)
{
    auto* label = MakeControl<QLabel>(parent, id);
    label->setGeometry(geometry);
    // A label does not paint its background by default, so the white Window colour would stay
    // unseen without the fill.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    label->setFont(QFont(QStringLiteral("monospace")));
    return label;
}

// Gives an empty string for a wizard of another kind; the KT constructors then keep the message
// the base class set.
QString GuideOf(int wizardKind)
{
    if (wizardKind == WizardKind::Creation)
        return platform::LoadString(IDS_GUIDE_CREATION);
    if (wizardKind == WizardKind::Edit)
        return platform::LoadString(IDS_GUIDE_EDIT);
    return {};
}

} // namespace

CInkLimitPage::CInkLimitPage(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                             QWidget* parent)
    : CWizardPage(IDD, captionId, wizardKind, reserved, owner, parent)
{
    setMinimumSize(630, 330);
    m_pList = MakeControl<CPropertyListCtrl>(this, IDC_LIMITS);
    m_pList->setGeometry(12, 12, 220, 104);

    auto* frame = MakeControl<QGroupBox>(this, IDC_TOTAL_FRAME, QStringLiteral("Total ink limit"));
    frame->setGeometry(250, 12, 366, 112);
    // The frame is a sibling of the controls drawn inside it, not their parent, so it goes to the
    // bottom of the stacking order where it cannot cover them or take their clicks.
    frame->lower();
    m_pTotal = MakeControl<QLineEdit>(this, IDC_TOTAL);
    m_pTotal->setGeometry(262, 40, 56, 24);
    m_pTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Digits or an empty text pass. The pattern has no upper bound; the range is given to the spin
    // control in OnInitDialog.
    m_pTotal->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pTotal));
    // The page has to see the edit's FocusOut, which goes to the edit and not to its parent;
    // eventFilter picks it up.
    m_pTotal->installEventFilter(this);
    m_pSpin = new CSpinButtonCtrl(this, CSpinButtonCtrl::UDS_SETBUDDYINT | CSpinButtonCtrl::UDS_ARROWKEYS |
                                            CSpinButtonCtrl::UDS_NOTHOUSANDS);
    m_pSpin->setObjectName(QString::number(IDC_TOTAL_SPIN));
    m_pSpin->setGeometry(318, 40, 16, 24);
    MakeButton(this, IDC_DIVIDE, QStringLiteral("<< Divide this value to each ink"), QRect(346, 38, 260, 28));
    MakeControl<QLabel>(this, IDC_CMY_LABEL, QStringLiteral("CMY ="))->setGeometry(262, 86, 56, 20);
    m_pCMY = MakeTotal(this, IDC_CMY_VALUE, QRect(320, 86, 60, 20));
    MakeControl<QLabel>(this, IDC_CMYK_LABEL, QStringLiteral("CMYK ="))->setGeometry(400, 86, 60, 20);
    m_pCMYK = MakeTotal(this, IDC_CMYK_VALUE, QRect(462, 86, 60, 20));

    auto* option = MakeControl<QGroupBox>(this, IDC_OPTION, QStringLiteral("Option"));
    option->setGeometry(12, 252, 256, 64);
    option->lower();
    // Both curve buttons share one rectangle and one handler. OnInitDialog shows at most one of
    // them, chosen by wizard kind.
    MakeButton(this, IDC_CURVE_EDIT, QStringLiteral("Curve Edit..."), QRect(24, 276, 110, 28));
    MakeButton(this, IDC_CURVE_EDIT_OTHER, QStringLiteral("Curve Edit..."), QRect(24, 276, 110, 28));
    MakeButton(this, IDC_TEST_PRINT, QStringLiteral("Test Print..."), QRect(146, 276, 110, 28));
    // Import and Interrupt also share a rectangle: OnInitDialog hides Import in the creation
    // wizard and Interrupt in the edit wizard.
    MakeButton(this, IDC_IMPORT_LIMITS, QStringLiteral("Import..."), QRect(508, 288, 110, 28));
    MakeButton(this, IDC_INTERRUPT, QStringLiteral("Interrupt..."), QRect(508, 288, 110, 28));

    for (const unsigned id : {unsigned(IDC_CURVE_EDIT), unsigned(IDC_CURVE_EDIT_OTHER)})
        connect(qobject_cast<QPushButton*>(GetDlgItem(id)), &QPushButton::clicked, this,
                [this] { RunCommand([this] { OnCurveEdit(); }, kSourceName, __LINE__); });
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_DIVIDE)), &QPushButton::clicked, this,
            [this] { OnDivide(); });
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_TEST_PRINT)), &QPushButton::clicked, this,
            [this] { RunCommand([this] { OnTestPrint(); }, kSourceName, __LINE__); });
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_IMPORT_LIMITS)), &QPushButton::clicked, this,
            [this] { RunCommand([this] { OnImport(); }, kSourceName, __LINE__); });
}

CInkLimitPage::~CInkLimitPage() = default;

CProfileEntryCtrl* CInkLimitPage::GetEntryCtrl() const
{
    // The cast gives null for a missing owner as well as for one of another type, so callers test
    // the result.
    return dynamic_cast<CProfileEntryCtrl*>(m_pOwner);
}

QString CInkLimitPage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}

// Collects the inks that get a row, in the order of the owner's condition. Without an owner or a
// condition the list ends up empty and the page shows no rows.
void CInkLimitPage::BuildInkList()
{
    m_inkList.clear();
    const CProfileEntryCtrl* owner = GetEntryCtrl();
    const CProfileCondition* condition = owner ? owner->GetCondition() : nullptr;
    // For an EX001 target only the first ink of id 1 and of id 2 get rows, as they get curves.
    CExFilterEx001 filter;
    const bool ex001 = owner && owner->IsEx001Target();
    filter.SetLimits(1, 1);
    for (int i = 0; condition && i < condition->GetInkCount(); ++i) {
        InkListData ink;
        CProfileCondition::COLORREF color = 0;
        int value = 0;
        // An ink that cannot be read is left out and the loop goes on with the next one.
        if (!condition->GetInk(i, ink.nInkID, ink.strName, color, value))
            continue;
        ink.crDisplay = color;
        // The filter is asked before HasRow, so on an EX001 target it sees each ink that could be
        // read, including those that get no row.
        if ((ex001 && filter.IsOverLimit(ink.nInkID)) || !CInkLimitValues::HasRow(ink.nInkID))
            continue;
        m_inkList.push_back(ink);
    }
}

bool CInkLimitPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    BuildInkList();
    // Clearing first keeps a second initialisation from doubling the rows.
    m_pList->DeleteAllItems();
    for (const InkListData& ink : m_inkList)
        m_pList->AddItem(MakeInkLimitRow(ink.nInkID, ink.strName, ink.crDisplay));

    m_pTotal->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The range is set before the position so that kTotalMax lies inside it, and the buddy before
    // the position so that the edit can show the number.
    m_pSpin->SetRange32(0, kTotalMax);
    m_pSpin->SetBuddy(m_pTotal);
    m_pSpin->SetPos(kTotalMax);
    m_nTotal = kTotalMax;
    // Start values for four and three inks at 100 percent each; UpdateTotals replaces them once
    // limits have been loaded or a row has changed.
    m_pCMYK->setText(CInkLimitValues::TotalText(400));
    m_pCMY->setText(CInkLimitValues::TotalText(300));
    m_pList->FitHeightToRows(-1);

    if (m_nWizardKind == WizardKind::Creation) {
        GetDlgItem(IDC_IMPORT_LIMITS)->hide();
        GetDlgItem(IDC_CURVE_EDIT_OTHER)->hide();
    } else if (m_nWizardKind == WizardKind::Edit) {
        for (const unsigned id :
             {unsigned(IDC_CURVE_EDIT), unsigned(IDC_INTERRUPT), unsigned(IDC_TEST_PRINT)})
            GetDlgItem(id)->hide();
    }
    // This applies in whichever wizard the page runs, on top of the choice by kind above.
    if (IsHiFiInkSetA() || IsHiFiInkSetB())
        GetDlgItem(IDC_TEST_PRINT)->hide();
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    const bool curves = settings && settings->GetFlag(CAppParamSingleton::FLG_INK_LIMIT_CURVE) != 0;
    // These two calls have the last word over the hiding above: without the flag neither curve
    // button shows, with it exactly one does.
    GetDlgItem(IDC_CURVE_EDIT)->setVisible(curves && m_nWizardKind == WizardKind::Creation);
    GetDlgItem(IDC_CURVE_EDIT_OTHER)->setVisible(curves && m_nWizardKind != WizardKind::Creation);
    SetCompleted(1);
    return true;
}

// True moves the spin's position into m_nTotal, false moves m_nTotal back into the spin. The rows
// are not part of this exchange; LoadLimits and StoreLimits handle them.
bool CInkLimitPage::DoDataExchange(bool bSaveAndValidate)
{
    if (bSaveAndValidate)
        m_nTotal = m_pSpin->GetPos();
    else
        m_pSpin->SetPos(m_nTotal);
    return true;
}

// Sums the rows as they stand in the list, so edits not yet stored in the working entry count too.
void CInkLimitPage::UpdateTotals()
{
    const CInkLimitValues::Totals totals = CInkLimitValues::Sum(ReadRows());
    m_pCMY->setText(CInkLimitValues::TotalText(totals.nCMY));
    m_pCMYK->setText(CInkLimitValues::TotalText(totals.nCMYK));
}

// Overwrites the limits in the rows but leaves the working entry alone until the next StoreLimits.
// If DividedValue gives 80, each row gets 80 and the labels show totals of 240 for CMY and 320 for
// CMYK, whichever inks the list holds.
void CInkLimitPage::OnDivide()
{
    const int each = CInkLimitValues::DividedValue(m_pSpin->GetPos());
    for (int i = 0; i < m_pList->GetCount(); ++i)
        if (auto* item = static_cast<CPropertyItemDecimal*>(m_pList->GetItemDataPtr(i)))
            item->SetValue(float(each));
    if (m_pOwner)
        m_pOwner->SetChanged(true);
    m_pList->viewport()->update();
    // As spread, not as summed from the rows.
    m_pCMY->setText(CInkLimitValues::TotalText(each * 3));
    m_pCMYK->setText(CInkLimitValues::TotalText(each * 4));
}

void CInkLimitPage::OnTotalKillFocus()
{
    // OnDivide and DoDataExchange read the spin, not the text, so typed digits have to be handed
    // over. A number too large for int also becomes 0, since toInt gives 0 on failure.
    m_pSpin->SetPos(m_pTotal->text().trimmed().toInt());
}

// Callers work on this copy, so changing it has no effect on m_WorkEntry until it is packed and
// copied back, as StoreLimits does.
std::unique_ptr<CProfileCurveEntry> CInkLimitPage::UnpackedWorkEntry() const
{
    std::unique_ptr<CProfileCurveEntry> entry(NewEntry());
    if (!entry)
        return nullptr;
    if (m_WorkEntry.GetSize() == 0)
        ThrowTWRError(IDS_NO_DATA);
    // Copy writes into its argument, so the working entry is the source here.
    m_WorkEntry.Copy(entry.get());
    // The size is tested again because the copy itself may have brought nothing over, and
    // BufferToData needs a filled buffer.
    if (entry->GetSize() == 0)
        ThrowTWRError(IDS_NO_DATA);
    entry->BufferToData();
    return entry;
}

// Pairs each row's key with its present value; the key lets Load and Store find the matching curve
// whatever the row order.
std::vector<CInkLimitValues::Row> CInkLimitPage::ReadRows() const
{
    std::vector<CInkLimitValues::Row> rows;
    for (int i = 0; i < m_pList->GetCount(); ++i)
        if (const auto* item = static_cast<const CPropertyItemDecimal*>(m_pList->GetItemDataPtr(i)))
            rows.push_back({item->m_nKey, item->GetValue()});
    return rows;
}

// Values go back by position, not by key, so the vector must come from ReadRows on the same,
// unchanged list. The shorter of the two ends the loop.
void CInkLimitPage::WriteRows(const std::vector<CInkLimitValues::Row>& rows)
{
    for (int i = 0; i < m_pList->GetCount() && size_t(i) < rows.size(); ++i)
        static_cast<CPropertyItemDecimal*>(m_pList->GetItemDataPtr(i))
            ->SetValue(float(rows[size_t(i)].fValue));
    m_pList->viewport()->update();
}

void CInkLimitPage::LoadLimits()
{
    const std::unique_ptr<CProfileCurveEntry> entry = UnpackedWorkEntry();
    if (!entry)
        return;
    // The rows are read first for their keys; Load then replaces the values in the same vector.
    std::vector<CInkLimitValues::Row> rows = ReadRows();
    CInkLimitValues::Load(*entry->GetCurveData(), rows, IsVariable());
    WriteRows(rows);
}

void CInkLimitPage::StoreLimits()
{
    const std::unique_ptr<CProfileCurveEntry> entry = UnpackedWorkEntry();
    if (!entry)
        return;
    CInkLimitValues::Store(*entry->GetCurveData(), ReadRows(), IsVariable());
    // The order matters: the changed curve data must be packed into the buffer before the copy, or
    // the working entry would receive the old limits.
    entry->DataToBuffer();
    if (m_pOwner)
        m_pOwner->UpdateLabelString(entry.get());
    // The work so far was done on the copy, so a throw from Store or DataToBuffer leaves the
    // working entry as it was.
    entry->Copy(&m_WorkEntry);
}

// On success the page owns the loaded entry in m_pEditEntry and returns 1. On 0 the member keeps
// what it held before.
int CInkLimitPage::PrepareCurveEdit()
{
    std::unique_ptr<CProfileCurveEntry> entry = CCurveEditDialog::LoadEntryCurves(
        m_WorkEntry, std::unique_ptr<CProfileCurveEntry>(NewEntry()), GetEntryCtrl(), GetCurveEditDialog());
    if (!entry)
        return 0;
    m_pEditEntry = std::move(entry);
    return 1;
}

void CInkLimitPage::ApplyEditedCurve()
{
    if (!m_pEditEntry)
        return;
    // Packed first, because LoadLimits later unpacks the working entry from its buffer.
    m_pEditEntry->DataToBuffer();
    m_pEditEntry->Copy(&m_WorkEntry);
}

void CInkLimitPage::OnCurveEdit()
{
    try {
        // The editor must start from the limits on screen. If the working entry holds no data this
        // throws, the error is reported below and no editor opens.
        StoreLimits();
        // Only an editor that ended with OK returned curves; without one the working entry
        // keeps the limits just stored.
        if (DoCurveEdit() == platform::IDOK) {
            ApplyEditedCurve();
            LoadLimits();
            UpdateTotals();
        }
    } catch (const CTWRException& e) {
        e.ReportError(platform::MB_ICONERROR);
    }
}

// The rows are not stored beforehand, so a successful import replaces edits made since the last
// store. When ImportEntry returns false the rows stay as they are.
void CInkLimitPage::OnImport()
{
    if (!ImportEntry())
        return;
    LoadLimits();
    m_pList->viewport()->update();
    UpdateTotals();
}

void CInkLimitPage::OnTestPrint()
{
    // GetTestPrintImagePath writes the profile from m_WorkEntry, so the rows have to be in it
    // before printing. A throw here skips the print.
    StoreLimits();
    TestPrint();
}

bool CInkLimitPage::Guarded(const std::function<void()>& handler)
{
    // FilterException decides whether an exception gets reported. The callers in this class ignore
    // the result, so a failed load or store does not stop the page change.
    return CallGuarded(handler, [this](const std::exception* e) {
        if (FilterException(e, kSourceName, __LINE__))
            ReportException(e, kSourceName, __LINE__);
    });
}

bool CInkLimitPage::OnSetActive()
{
    if (m_bKT && m_nWizardKind != WizardKind::Edit)
        LoadEntry();
    return CWizardPage::OnSetActive();
}

bool CInkLimitPage::OnKillActive()
{
    if (m_bKT && m_nWizardKind != WizardKind::Edit)
        SaveEntry();
    return CWizardPage::OnKillActive();
}

bool CInkLimitPage::LoadEntry()
{
    // The base goes first because it fills the working entry that LoadLimits reads.
    CWizardPage::LoadEntry();
    if (m_bKT)
        Guarded([this] {
            LoadLimits();
            UpdateTotals();
        });
    return true;
}

// Storing comes before the base call, which would otherwise write back the old limits. After a
// failed store the base still runs, with the working entry unchanged.
bool CInkLimitPage::SaveEntry()
{
    if (m_bKT)
        Guarded([this] { StoreLimits(); });
    return CWizardPage::SaveEntry();
}

bool CInkLimitPage::SaveEntryToProfile()
{
    if (m_bKT)
        Guarded([this] { StoreLimits(); });
    return CWizardPage::SaveEntryToProfile();
}

bool CInkLimitPage::GetTestPrintImagePath(QString& path)
{
    CProfileEntryCtrl* owner = GetEntryCtrl();
    const CProfileCtrl* profile = owner ? owner->GetProfileCtrl() : nullptr;
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    // The profile is non-null only when there is an owner, so this test covers the owner used
    // below as well. The common page fails at IsOwnerOfKind.
    if (!m_bKT || !profile || !settings || !IsOwnerOfKind())
        return false;
    // The path is filled in before the write, so the caller's string has changed even when false
    // is returned.
    settings->GetPathIn(CAppParamSingleton::PATH_FILE_INTERMEDIATE_COT, profile->GetWorkFolder(), path);
    return owner->WriteIntermediateProfile(false, path, &m_WorkEntry, nullptr);
}

bool CInkLimitPage::event(QEvent* event)
{
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        // The list sends this when a row changes; returning true with result 0 ends its handling
        // here.
        if (message->message() == CPropertyListCtrl::WM_PROPLIST_CHANGED) {
            UpdateTotals();
            message->setResult(0);
            return true;
        }
    }
    return CWizardPage::event(event);
}

// Acts on the focus loss and still passes the event on, so the edit gets it too.
bool CInkLimitPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pTotal && event->type() == QEvent::FocusOut)
        OnTotalKillFocus();
    return CWizardPage::eventFilter(watched, event);
}

void CInkLimitPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // An accepted key does not travel up to the dialog, where Enter would press the default
        // button.
        event->accept();
        return;
    }
    CWizardPage::keyPressEvent(event);
}

// ---- The normal page ----

CProfileCurveEntry* CInkLimitPageNormal::NewEntry() const
{
    // The caller takes ownership. The cast relies on the type constant naming a curve entry, and
    // IsOwnerOfKind has to name the controller for that same type.
    return static_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_INKLIMIT));
}

bool CInkLimitPageNormal::IsOwnerOfKind() const
{
    return dynamic_cast<CInkLimitCtrl*>(m_pOwner) != nullptr;
}

CInkLimitPageNormalKT::CInkLimitPageNormalKT(unsigned captionId, int wizardKind, int reserved,
                                             CProfileEntryCtrl* owner, QWidget* parent)
    : CInkLimitPageNormal(captionId, wizardKind, reserved, owner, parent)
{
    // Set after the base constructor has run, so code in that constructor still sees false.
    m_bKT = true;
    if (const QString guide = GuideOf(wizardKind); !guide.isEmpty())
        m_strMessage = guide;
}

// ---- The variable page ----

CProfileCurveEntry* CInkLimitPageVariable::NewEntry() const
{
    // Differs from the normal page in the entry type; together with IsVariable it makes Load and
    // Store treat the curve data as variable.
    return static_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_VARIABLEINKLIMIT));
}

bool CInkLimitPageVariable::IsOwnerOfKind() const
{
    return dynamic_cast<CVariableInkLimitCtrl*>(m_pOwner) != nullptr;
}

CInkLimitPageVariableKT::CInkLimitPageVariableKT(unsigned captionId, int wizardKind, int reserved,
                                                 CProfileEntryCtrl* owner, QWidget* parent)
    : CInkLimitPageVariable(captionId, wizardKind, reserved, owner, parent)
{
    m_bKT = true;
    if (const QString guide = GuideOf(wizardKind); !guide.isEmpty())
        m_strMessage = guide;
}
