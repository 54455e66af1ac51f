/*
 * Runs the wizard page on which ink limits are edited in two lists, one for whole amounts and one
 * for tertiary colours. The figures in m_values stand between the curves of m_WorkEntry and the
 * rows: loading goes from entry to rows, storing from rows to entry, and an edit reads the rows,
 * lets m_values adjust the figures and writes them back. OnInitDialog has to come first, since it
 * creates the rows and tells m_values which inks there are. Two derived pages reuse all of this
 * and only hide, move or disable controls.
 */
#include "profile/ui/curves/MultiInkLimitPage.h"
#include "profile/ui/curves/InkRows.h"

#include "conditions/store/ExFilter.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "foundation/controls/SpinButtonCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/Message.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/curves/CurveRecords.h"
#include "profile/curves/MultiInkLimitCtrl.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "wizard/ChartLayout.h"
#include "wizard/WizardGuard.h"
#include "wizard/WizardKind.h"
#include "wizard/WizardServices.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <memory>

using namespace tintcore;

namespace {

constexpr unsigned IDS_NO_DATA = 4009;
constexpr unsigned IDS_NO_LAYOUT = 4010;
constexpr unsigned IDS_CANNOT_SAVE_PRINT_IMAGE = 4117;
constexpr unsigned IDS_ORANGE_NOTE = 4302;
constexpr unsigned IDS_NO_FILE = 5012;
constexpr unsigned IDS_STEP_TITLE = 1905;
constexpr unsigned IDS_GUIDE_CREATION = 7011;
constexpr unsigned IDS_GUIDE_EDIT = 7012;
constexpr unsigned kOrangePrintFlags = 0x200000;
const char* const kSourceName = "MultiInkLimitPage";
const std::vector<CMultiInkLimitPage::ChartChoice> kOrangeCharts = {{32, 395}, {31, 396}};

// A function-local static exists as soon as it is first asked for, even if that happens during
// static initialisation. It stays empty until a chooser is set.
CMultiInkLimitPage::ChartChooser& Chooser()
{
    static CMultiInkLimitPage::ChartChooser chooser;
    return chooser;
}

// Light inks follow their dark partners and get no rows.
bool HasRows(int inkId)
{
    return !CCurveRecords::IsSkippedInLabel(inkId);
}

CPropertyItemDecimal* MakeRow(int key, const CMultiInkLimitPage::InkListData& ink)
{
    return MakeInkLimitRow(key, ink.strName, ink.crDisplay);
}

QPushButton* MakeButton(QWidget* parent, unsigned id, const QString& text, const QRect& geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setGeometry(geometry);
    // Enter belongs to the page, never to a focused button.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeLabel(QWidget* parent, unsigned id, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::number(id));
    label->setGeometry(geometry);
    return label;
}

QGroupBox* MakeFrame(QWidget* parent, unsigned id, const QString& title, const QRect& geometry)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QString::number(id));
    frame->setGeometry(geometry);
    // Put at the bottom of the stacking order, so that a frame does not cover the controls lying
    // inside its area, whatever the order of creation.
    frame->lower();
    return frame;
}

} // namespace

// Replaces the chooser for all pages at once; with an empty one the orange ink test returns
// without printing.
void CMultiInkLimitPage::SetChartChooser(ChartChooser chooser)
{
    Chooser() = std::move(chooser);
}

CMultiInkLimitPage::CMultiInkLimitPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner,
                                       QWidget* parent)
    : CWizardPage(IDD, captionId, wizardKind, unused, owner, parent)
{
    if (wizardKind == WizardKind::Creation)
        m_strMessage = platform::LoadString(IDS_GUIDE_CREATION);
    else if (wizardKind == WizardKind::Edit)
        m_strMessage = platform::LoadString(IDS_GUIDE_EDIT);

    setMinimumSize(630, 330);
    MakeLabel(this, IDC_WHOLE_TITLE, QStringLiteral("Whole amount"), QRect(12, 10, 170, 18));
    m_listWhole = new CPropertyListCtrl(this);
    m_listWhole->setObjectName(QString::number(IDC_LIST_WHOLE));
    m_listWhole->setGeometry(12, 30, 170, 104);

    MakeFrame(this, IDC_TERTIARY_FRAME, QString(), QRect(192, 22, 240, 112));
    MakeLabel(this, IDC_AMOUNT_TITLE, QStringLiteral("Amount of tertiary color"), QRect(202, 36, 220, 18));
    m_editAmount = new QLineEdit(this);
    m_editAmount->setObjectName(QString::number(IDC_EDIT_AMOUNT));
    m_editAmount->setGeometry(202, 58, 48, 24);
    m_editAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The edit's loss of focus is seen in eventFilter, which has the typed text taken over into
    // the spin.
    m_editAmount->installEventFilter(this);
    m_spinAmount = new CSpinButtonCtrl(this, CSpinButtonCtrl::UDS_SETBUDDYINT | CSpinButtonCtrl::UDS_ARROWKEYS |
                                                 CSpinButtonCtrl::UDS_NOTHOUSANDS);
    m_spinAmount->setObjectName(QString::number(IDC_SPIN_AMOUNT));
    m_spinAmount->setGeometry(250, 58, 16, 24);
    MakeLabel(this, IDC_PERCENT, QStringLiteral("%"), QRect(272, 61, 20, 18));
    MakeButton(this, IDC_SET_TERTIARY, QStringLiteral("Set this value to tertiary color >>"),
               QRect(202, 94, 220, 28));

    m_listTertiary = new CPropertyListCtrl(this);
    m_listTertiary->setObjectName(QString::number(IDC_LIST_TERTIARY));
    m_listTertiary->setGeometry(442, 30, 170, 104);

    // Where the All variant puts its test print.
    QLabel* placeholder = MakeLabel(this, IDC_PLACEHOLDER, QStringLiteral("Dummy"), QRect(292, 30, 110, 28));
    placeholder->hide();

    MakeFrame(this, IDC_OPTION_FRAME, QStringLiteral("Option"), QRect(12, 252, 250, 64));
    MakeButton(this, IDC_IMPORT_LIMITS, QStringLiteral("Import..."), QRect(24, 276, 110, 28));
    MakeButton(this, IDC_TEST_PRINT, QStringLiteral("Test Print..."), QRect(142, 276, 110, 28));
    MakeButton(this, IDC_INTERRUPT, QStringLiteral("Interrupt..."), QRect(508, 288, 110, 28));

    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_SET_TERTIARY)), &QPushButton::clicked, this,
            [this] { RunCommand([this] { OnSetTertiaryAmount(); }, kSourceName, __LINE__); });
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_TEST_PRINT)), &QPushButton::clicked, this,
            [this] { RunCommand([this] { OnTestPrint(); }, kSourceName, __LINE__); });
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_IMPORT_LIMITS)), &QPushButton::clicked, this,
            [this] { RunCommand([this] { OnImport(); }, kSourceName, __LINE__); });
}

CMultiInkLimitPage::~CMultiInkLimitPage() = default;

// Null when the page has no owner or one of another type, so callers have to test the result.
CProfileEntryCtrl* CMultiInkLimitPage::GetEntryCtrl() const
{
    return dynamic_cast<CProfileEntryCtrl*>(m_pOwner);
}

// Exchanges the tertiary amount alone; the rows go through ReadRows and WriteRows instead. Nothing
// is rejected here, as both directions return true.
bool CMultiInkLimitPage::DoDataExchange(bool bSaveAndValidate)
{
    if (bSaveAndValidate)
        m_nAmount = m_spinAmount->GetPos();
    else
        m_spinAmount->SetPos(m_nAmount);
    return true;
}

bool CMultiInkLimitPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();

    // The inks with rows, the first cyan and magenta only for an EX001 target, as the curves.
    m_inkList.clear();
    const CProfileEntryCtrl* ctrl = GetEntryCtrl();
    const CProfileCondition* condition = ctrl ? ctrl->GetCondition() : nullptr;
    CExFilterEx001 filter;
    const bool ex001 = ctrl && ctrl->IsEx001Target();
    filter.SetLimits(1, 1);
    // Without an owner or a condition the loop does not run, and the page opens with empty lists.
    for (int i = 0; condition && i < condition->GetInkCount(); ++i) {
        InkListData ink{};
        CProfileCondition::COLORREF color = 0;
        int slot = 0;
        if (!condition->GetInk(i, ink.nInkID, ink.strName, color, slot))
            continue;
        ink.crDisplay = color;
        if (!HasRows(ink.nInkID) || (ex001 && filter.IsOverLimit(ink.nInkID)))
            continue;
        m_inkList.push_back(ink);
    }
    std::vector<int> ids;
    // Emptied before refilling, so that a repeated call does not leave two rows with the same key.
    m_listWhole->DeleteAllItems();
    m_listTertiary->DeleteAllItems();
    for (const InkListData& ink : m_inkList) {
        ids.push_back(ink.nInkID);
        // The key joins the ink id with a flag for the list. OnRowEdited takes the id back from
        // the low byte, so ids have to fit into 0 to 255 and the flags have to lie above that.
        m_listWhole->AddItem(MakeRow(ink.nInkID | kWholeKey, ink));
        m_listTertiary->AddItem(MakeRow(ink.nInkID | kTertiaryKey, ink));
    }
    // ReadRows and WriteRows walk the inks of m_values, not the lists, so a row whose ink is not
    // passed on here would never be read or written.
    m_values.SetInks(ids);

    m_spinAmount->SetRange32(kAmountMin, kAmountMax);
    m_spinAmount->SetBuddy(m_editAmount);
    m_spinAmount->SetPos(kAmountMax);
    m_nAmount = kAmountMax;
    m_listWhole->FitHeightToRows(-1);
    m_listTertiary->FitHeightToRows(-1);

    const bool metallic = m_pOwner && m_pOwner->IsMetallicProfile();
    QWidget* testPrint = GetDlgItem(IDC_TEST_PRINT);
    if (m_nWizardKind == WizardKind::Creation) {
        GetDlgItem(IDC_IMPORT_LIMITS)->hide();
        // With either HiFi ink set, a creation keeps the test print only if the profile is
        // metallic and the page is not whole-only. A metallic profile on a whole-only page
        // therefore loses the button, while a creation without a HiFi set keeps it.
        if ((IsHiFiInkSetA() || IsHiFiInkSetB()) && !(metallic && !IsWholeOnly()))
            testPrint->hide();
    } else if (m_nWizardKind == WizardKind::Edit) {
        GetDlgItem(IDC_INTERRUPT)->hide();
        if (!metallic)
            testPrint->hide();
    }
    SetCompleted(1);
    m_editAmount->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Has to follow the hiding above, because the frame is judged by the buttons that are left.
    ShowOptionFrame();
    return true;
}

void CMultiInkLimitPage::ShowOptionFrame()
{
    // An empty frame would only puzzle the operator.
    QWidget* frame = GetDlgItem(IDC_OPTION_FRAME);
    bool used = false;
    for (const unsigned id : {unsigned(IDC_IMPORT_LIMITS), unsigned(IDC_TEST_PRINT)}) {
        const QWidget* button = GetDlgItem(id);
        // Asks isHidden, not isVisible, because the latter is false for every child while the page
        // itself is not shown yet. The geometry test drops a button that was moved away: the frame
        // covers x 12 to 261 and y 252 to 315, so a test print placed at (292, 30) no longer
        // counts.
        used = used || (!button->isHidden() && frame->geometry().contains(button->geometry()));
    }
    frame->setVisible(used);
}

bool CMultiInkLimitPage::OnSetActive()
{
    if (!CWizardPage::OnSetActive())
        return false;
    // Only a creation loads the entry on entering and saves it on leaving. The result of the load
    // is not used, so a failed load does not keep the page from opening.
    if (m_nWizardKind == WizardKind::Creation)
        LoadEntry();
    return true;
}

bool CMultiInkLimitPage::OnKillActive()
{
    // The kind is tested first, so other wizards leave without saving here. In a creation a failed
    // save refuses the page change.
    if (m_nWizardKind == WizardKind::Creation && !SaveEntry())
        return false;
    return CWizardPage::OnKillActive();
}

// Shared by the load and both saves, which take false as failure. FilterException sees an
// exception first, and it is reported only when that returns true. OnImport and OnTestPrint do not
// come through here; their exceptions go up to RunCommand.
bool CMultiInkLimitPage::Guarded(const std::function<void()>& handler)
{
    return CallGuarded(handler, [this](const std::exception* e) {
        if (FilterException(e, kSourceName, __LINE__))
            ReportException(e, kSourceName, __LINE__);
    });
}

bool CMultiInkLimitPage::LoadEntry()
{
    CWizardPage::LoadEntry();
    return Guarded([this] { LoadLimits(); });
}

bool CMultiInkLimitPage::SaveEntry()
{
    // The rows go into m_WorkEntry before the base class step, which would otherwise work with an
    // entry lacking the latest edits.
    if (!Guarded([this] { StoreLimits(); }))
        return false;
    return CWizardPage::SaveEntry();
}

// Keeps the order of SaveEntry. GetTestPrintImagePath also calls this for the pages of a route
// before a metallic profile under edit is printed.
bool CMultiInkLimitPage::SaveEntryToProfile()
{
    if (!Guarded([this] { StoreLimits(); }))
        return false;
    return CWizardPage::SaveEntryToProfile();
}

QString CMultiInkLimitPage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}

void CMultiInkLimitPage::LoadLimits()
{
    // Parsing is done on a copy, so m_WorkEntry stays as it is. An empty entry is not parsed at
    // all and ends in the same error as one without curves.
    std::unique_ptr<CProfileDataEntry> scratch(CProfileDataEntry::CreateCopy(m_WorkEntry));
    const CCurveData* curves = m_WorkEntry.GetSize() > 0 ? CCurveRecords::ParsedCurves(scratch.get()) : nullptr;
    if (!curves)
        ThrowTWRError(IDS_NO_DATA);
    // Brings m_values in line with the rows before the curves are loaded over them.
    ReadRows();
    m_values.Load(*curves);
    WriteRows();
}

void CMultiInkLimitPage::StoreLimits()
{
    // The changes are made in a copy that replaces m_WorkEntry only in the last step, so an
    // exception on the way leaves the entry as it was.
    std::unique_ptr<CProfileDataEntry> scratch(CProfileDataEntry::CreateCopy(m_WorkEntry));
    CCurveData* curves = m_WorkEntry.GetSize() > 0 ? CCurveRecords::ParsedCurves(scratch.get()) : nullptr;
    if (!curves)
        ThrowTWRError(IDS_NO_DATA);
    ReadRows();
    m_values.Store(*curves);
    // The order counts: the changed curves go into the scratch entry's buffer, then the label is
    // updated, and only then is the entry copied back.
    scratch->DataToBuffer();
    if (m_pOwner)
        m_pOwner->UpdateLabelString(scratch.get());
    scratch->Copy(&m_WorkEntry);
}

void CMultiInkLimitPage::ReadRows()
{
    // A missing row leaves the ink's figures as they were. FindInk needs no null test, since each
    // id comes from the very list it searches.
    for (const CMultiInkLimitValues::Ink& ink : m_values.GetInks()) {
        // The casts hold because both lists are filled by MakeRow alone, which creates decimal
        // rows; a null result stays null.
        const auto* whole = static_cast<CPropertyItemDecimal*>(m_listWhole->FindItem(ink.nInkID | kWholeKey));
        const auto* tertiary = static_cast<CPropertyItemDecimal*>(m_listTertiary->FindItem(ink.nInkID | kTertiaryKey));
        CMultiInkLimitValues::Ink* values = m_values.FindInk(ink.nInkID);
        if (whole)
            values->fWhole = whole->GetValue();
        if (tertiary) {
            values->fTertiary = tertiary->GetValue();
            // WriteRows changes the maximum of a tertiary row, so it is read back together with
            // the value.
            values->fTertiaryMax = tertiary->m_fMax;
        }
    }
}

void CMultiInkLimitPage::WriteRows()
{
    for (const CMultiInkLimitValues::Ink& ink : m_values.GetInks()) {
        if (auto* whole = static_cast<CPropertyItemDecimal*>(m_listWhole->FindItem(ink.nInkID | kWholeKey)))
            whole->SetValue(float(ink.fWhole));
        if (auto* tertiary = static_cast<CPropertyItemDecimal*>(m_listTertiary->FindItem(ink.nInkID | kTertiaryKey))) {
            // The upper limit of a tertiary row differs by ink and can change with each edit, so
            // it is renewed before the value is set. Whole rows keep the 0 to 100 they were made
            // with.
            tertiary->m_fMax = float(ink.fTertiaryMax);
            tertiary->m_fMin = 0;
            tertiary->m_fStep = 1;
            tertiary->m_nDecimals = 0;
            tertiary->m_nWidth = 3;
            tertiary->SetValue(float(ink.fTertiary));
        }
    }
    // The lists paint in their viewports, so the repaint has to be requested there and not from
    // the list widgets.
    m_listWhole->viewport()->update();
    m_listTertiary->viewport()->update();
}

// Reached from event() when a row has changed. All rows are read first, so m_values knows every
// figure on screen before it works out what the edit means for the others. A key of kWholeKey | 5,
// for example, gives ink 5 and takes the whole branch.
void CMultiInkLimitPage::OnRowEdited(int key, float value)
{
    ReadRows();
    const int inkId = key & 0xFF;
    if (key & kWholeKey)
        m_values.OnWholeEdited(inkId, value);
    else if (key & kTertiaryKey)
        m_values.OnTertiaryEdited(inkId, value);
    WriteRows();
}

void CMultiInkLimitPage::OnSetTertiaryAmount()
{
    ReadRows();
    // The amount comes from the spin, not from the text of the edit; OnAmountKillFocus is what
    // carries typed text over.
    m_values.SetTertiaryAmount(m_spinAmount->GetPos());
    WriteRows();
    if (m_pOwner)
        m_pOwner->SetChanged(true);
}

void CMultiInkLimitPage::OnAmountKillFocus()
{
    bool ok = false;
    // Text that is not a whole number leaves the spin alone: " 40 " gives 40, while an empty text,
    // "abc" and "12.5" are ignored.
    const int amount = m_editAmount->text().trimmed().toInt(&ok);
    if (ok)
        m_spinAmount->SetPos(amount);
}

void CMultiInkLimitPage::OnImport()
{
    // The rows are reloaded only after a successful import; otherwise they keep the edits made so
    // far.
    if (ImportEntry())
        LoadLimits();
}

bool CMultiInkLimitPage::OnTestPrint()
{
    // The print works from m_WorkEntry, so the limits on screen have to be stored there first.
    StoreLimits();
    if (m_pOwner && m_pOwner->IsMetallicProfile() && IsHiFiInkSetB())
        return PrintOrangeInkTest();
    TestPrint();
    return true;
}

// Prints ready-made page images of a chosen chart. Every image is checked before the intermediate
// profile is written, so a missing page ends the test before a profile file is produced. Errors in
// the chart data are thrown, while a failure to write the profile shows a message and returns
// false.
bool CMultiInkLimitPage::PrintOrangeInkTest()
{
    int chart = 0;
    const ChartChooser chooser = Chooser();
    // No chooser or a cancelled choice counts as done, not as a failure, hence true.
    if (!chooser || !chooser(this, kOrangeCharts, platform::LoadString(IDS_ORANGE_NOTE), chart))
        return true;
    m_nChartKind = chart;
    const CWizardChartCatalogue* catalogue = CWizardServices::GetChartCatalogue();
    // A missing catalogue and a chart without a file both give an empty name and so lead to the
    // same error.
    const QString image = catalogue ? catalogue->GetChartFileInfo(chart, 0, m_nChartVariant) : QString();
    if (image.isEmpty())
        ThrowTWRError(IDS_NO_LAYOUT);
    CChartLayout layout;
    ReadChartLayout(layout, image);
    const QFileInfo info(image);
    // The images lie beside the chart file: "charts/a.b.txt" with two pages needs
    // "charts/a.b_001.bmp" and "charts/a.b_002.bmp", because completeBaseName drops only the last
    // suffix.
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    QStringList files;
    for (int page = 1; page <= layout.m_nPages; ++page) {
        const QString file = stem + QString::asprintf("_%03d.bmp", page);
        if (!QFileInfo(file).isFile())
            ThrowTWRError(IDS_NO_FILE);
        files << file;
    }
    QString path;
    if (!GetTestPrintImagePath(path)) {
        platform::MessageBoxId(this, IDS_CANNOT_SAVE_PRINT_IMAGE, platform::MB_OK);
        return false;
    }
    CWizardChartPrinter* printer = CWizardServices::GetChartPrinter();
    return printer &&
           printer->PrintChartFiles(path, GetOwnerProfile(), &m_WorkEntry, files, chart, kOrangePrintFlags);
}

// Chooses a file in the work folder, returns it in path and writes the profile to be printed
// there, with m_WorkEntry as the page's own contribution.
bool CMultiInkLimitPage::GetTestPrintImagePath(QString& path)
{
    auto* ctrl = dynamic_cast<CMultiInkLimitCtrl*>(GetEntryCtrl());
    CProfileCtrl* profile = ctrl ? ctrl->GetProfileCtrl() : nullptr;
    const CProfileData* data = profile ? profile->GetProfileData() : nullptr;
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    // A null ctrl or profile leaves data null as well, so this one test covers all three and the
    // code below may use them freely.
    if (!data || !settings)
        return false;
    settings->GetPathIn(data->IsV3() ? CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC
                                     : CAppParamSingleton::PATH_FILE_INTERMEDIATE_COT,
                        profile->GetWorkFolder(), path);
    // The file format was chosen from the wrapper's own data and stays so, even if the source is
    // switched to the edited profile below.
    const CProfileData* source = data;
    if (ctrl->IsMetallicProfile() && m_nWizardKind == WizardKind::Edit) {
        // The printed profile is the one of the file, with every page of this route saved into it.
        if (CWizardSheet* sheet = GetWizardSheet()) {
            // A protected base member cannot be read through a plain CWizardPage pointer here, but
            // a member pointer named through this class can be formed. Its type is still that of
            // the base class, so it fits every page of the sheet.
            const int CWizardPage::*routeTag = &CMultiInkLimitPage::m_nRouteTag;
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                if (CWizardPage* page = sheet->GetPage(i); page && page->*routeTag == m_nRouteTag)
                    page->SaveEntryToProfile();
        }
        // Fetched after the pages have saved, so that their values are in it. Without an edited
        // profile that has data, the wrapper's own data remains the source.
        if (const CWizardProfile* edited = ctrl->GetEditProfileCtrl(); edited && edited->GetProfileData())
            source = edited->GetProfileData();
    }
    return ctrl->WriteIntermediateProfile(false, path, &m_WorkEntry, source);
}

bool CMultiInkLimitPage::event(QEvent* event)
{
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        if (message->message() == CPropertyListCtrl::WM_PROPLIST_CHANGED) {
            // The kind is tested before the cast, since only a decimal row has this value. A
            // change of another kind of row is still answered with 0 and goes no further.
            if (const auto* item = reinterpret_cast<const CPropertyItem*>(message->wParam());
                item && item->m_nKind == CPropertyItem::kDecimal)
                OnRowEdited(item->m_nKey, static_cast<const CPropertyItemDecimal*>(item)->GetValue());
            message->setResult(0);
            return true;
        }
    }
    return CWizardPage::event(event);
}

bool CMultiInkLimitPage::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and then passed on, so the edit still handles its loss of focus
    // itself.
    if (watched == m_editAmount && event->type() == QEvent::FocusOut)
        OnAmountKillFocus();
    return CWizardPage::eventFilter(watched, event);
}

void CMultiInkLimitPage::keyPressEvent(QKeyEvent* event)
{
    // Enter is accepted and dropped. Left unaccepted, it would travel to the parent widgets, where
    // a dialog answers it by pressing its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CWizardPage::keyPressEvent(event);
}

// Reduces the page to whole amounts. The base class still builds the tertiary rows, which are
// merely hidden, so loading, editing and storing work unchanged.
bool CMultiInkLimitPageAll::OnInitDialog()
{
    CMultiInkLimitPage::OnInitDialog();
    m_listTertiary->hide();
    for (unsigned id : {IDC_SET_TERTIARY, IDC_EDIT_AMOUNT, IDC_SPIN_AMOUNT, IDC_AMOUNT_TITLE, IDC_TERTIARY_FRAME,
                        IDC_PERCENT})
        GetDlgItem(id)->hide();
    // From its initial width of 170 the list grows to 270 and ends at x 281, just short of the
    // test print placed at 292.
    m_listWhole->resize(m_listWhole->width() + 100, m_listWhole->height());
    GetDlgItem(IDC_TEST_PRINT)->setGeometry(GetDlgItem(IDC_PLACEHOLDER)->geometry());
    // The base class judged the frame with the test print still inside it. Now that the button has
    // moved, a creation, where the import is hidden too, has nothing left in the frame, and it
    // disappears.
    ShowOptionFrame();
    return true;
}

// Leaves only the tertiary amounts open to editing. The whole amounts are disabled, not hidden, so
// they stay in view, and their rows are still read and written with the others.
bool CMultiInkLimitPageTri::OnInitDialog()
{
    CMultiInkLimitPage::OnInitDialog();
    m_listWhole->EnableList(false, true);
    GetDlgItem(IDC_WHOLE_TITLE)->setEnabled(false);
    return true;
}
