/*
 * Provides the common frame of pages that list coloured rows beside a method choice and buttons
 * for chart print, measurement and test print. The row building, row items and result computation
 * are hooks that do nothing here, so this class alone shows an empty list. Button and method
 * commands run through RunPageCommand, which brings the sheet back if one throws. Before a print
 * the rows are applied to the entry the wizard kind calls for. Measurement messages arrive in
 * WindowProc, which passes on the hooks for computing the result and for reacting to it.
 */
#include "calibration/ui/ListAndMeasurePage.h"

#include "foundation/propertylist/PropertyListCtrl.h"
#include "platform/MessageBox.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/ui/ProfileUiSupport.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardKind.h"
#include "tintcore/ProfileData.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

const char* const kSourceName = "ListAndMeasurePage";
constexpr int kListLeft = 12;
constexpr int kListTop = 32;
constexpr int kListWidth = 380;
constexpr int kIconSize = 16;
constexpr int kButtonTop = 290;
constexpr int kButtonHeight = 28;

QPushButton* MakeButton(QWidget* parent, unsigned id, const QString& text, const QRect& geometry)
{
    auto* button = MakeControl<QPushButton>(parent, id, text);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Adds 100 to each channel and stops at 255, so (200, 50, 0) becomes (255, 150, 100). Alpha is not
// carried over; the result is opaque.
QColor CListAndMeasurePage::LightenRowColor(const QColor& color)
{
    return QColor(std::min(color.red() + 100, 255), std::min(color.green() + 100, 255),
                  std::min(color.blue() + 100, 255));
}

CListAndMeasurePage::CListAndMeasurePage(unsigned captionId, int wizardKind, int reserved,
                                         CProfileEntryCtrl* owner, QWidget* parent)
    : CWizardPage(IDD, captionId, wizardKind, reserved, owner, parent)
{
    setMinimumSize(630, 270);
    auto* caption = MakeControl<QLabel>(this, IDC_LIST_CAPTION);
    caption->setGeometry(kListLeft, 8, kListWidth, 20);
    m_pList = MakeControl<CPropertyListCtrl>(this, IDC_ROWS);
    // Room for eight rows to begin with; OnInitDialog fits the height once the rows are in.
    m_pList->setGeometry(kListLeft, kListTop, kListWidth, 8 * CPropertyListCtrl::kRowHeight + 4);
    for (int r = 0; r < kWarningCount; ++r) {
        // The ids run on from IDC_FIRST_WARNING without gaps, and GetWarningPicture relies on that
        // to find a row's icon.
        auto* warning = MakeControl<QLabel>(this, IDC_FIRST_WARNING + unsigned(r));
        // Centres the icon on its row: with a row height of 20 it would sit (20 - 16) / 2 = 2
        // pixels below the row's top.
        warning->setGeometry(kListLeft + kListWidth + 6,
                             kListTop + 2 + r * CPropertyListCtrl::kRowHeight +
                                 (CPropertyListCtrl::kRowHeight - kIconSize) / 2,
                             kIconSize, kIconSize);
        warning->hide();
    }
    MakeControl<QLabel>(this, IDC_METHOD_CAPTION, QStringLiteral("Method"))
        ->setGeometry(430, kListTop, 180, 20);
    m_pMethod = MakeControl<QComboBox>(this, IDC_METHOD);
    m_pMethod->setGeometry(430, kListTop + 22, 180, 24);
    MakeButton(this, IDC_CHART_PRINT, QStringLiteral("Chart Print..."), QRect(kListLeft, kButtonTop, 120, kButtonHeight));
    MakeButton(this, IDC_MEASURE, QStringLiteral("Measurement..."), QRect(kListLeft + 130, kButtonTop, 120, kButtonHeight));
    MakeButton(this, IDC_TEST_PRINT, QStringLiteral("Test Print..."), QRect(kListLeft + 260, kButtonTop, 120, kButtonHeight));

    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_CHART_PRINT)), &QPushButton::clicked, this, [this] {
        RunPageCommand(
            [this] {
                // The rows go into the entry before printing, so that the print uses what the list
                // shows.
                SelectEntry();
                OnChartPrint();
            },
            __LINE__);
    });
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_MEASURE)), &QPushButton::clicked, this,
            [this] { RunPageCommand([this] { OnMeasure(); }, __LINE__); });
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_TEST_PRINT)), &QPushButton::clicked, this, [this] {
        RunPageCommand(
            [this] {
                SelectEntry();
                TestPrint();
            },
            __LINE__);
    });
    // The activated signal comes from a choice by the user, not from code that sets the index, so
    // filling the box does not run OnMethodChanged.
    connect(m_pMethod, &QComboBox::activated, this,
            [this] { RunPageCommand([this] { OnMethodChanged(); }, __LINE__); });
}

CListAndMeasurePage::~CListAndMeasurePage() = default;

CProfileEntryCtrl* CListAndMeasurePage::GetEntryCtrl() const
{
    return dynamic_cast<CProfileEntryCtrl*>(m_pOwner);
}

CProfileCtrl* CListAndMeasurePage::GetOwnerProfileCtrl() const
{
    const CProfileEntryCtrl* owner = GetEntryCtrl();
    return owner ? owner->GetProfileCtrl() : nullptr;
}

QLabel* CListAndMeasurePage::GetWarningPicture(int row) const
{
    // The range test keeps a wrong row number from reaching some other control whose id happens to
    // follow.
    return row >= 0 && row < kWarningCount
               ? qobject_cast<QLabel*>(GetDlgItem(IDC_FIRST_WARNING + unsigned(row)))
               : nullptr;
}

// The line number is the caller's, so a report points at the command and not at this wrapper. The
// inner lambda holds the command by reference and therefore has to run before RunCommand returns.
void CListAndMeasurePage::RunPageCommand(const std::function<void()>& command, int line)
{
    RunCommand(
        [&] {
            try {
                command();
            } catch (...) {
                // A command that hid the sheet must not leave it hidden; a program it started
                // brings it back when it ends.
                if (!m_bToolRunning)
                    ShowSheet(true);
                // Passed on so that RunCommand still learns of the failure.
                throw;
            }
        },
        kSourceName, line);
}

bool CListAndMeasurePage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    // BuildRows must come before FillRows, which reads m_InkList.
    BuildRows();
    FillRows();
    m_pList->FitHeightToRows(-1);
    SetCompleted(1);
    return true;
}

// Can be called again, since it clears the list first. An ink for which CreateRowItem returns null
// gets no row, so row and ink indexes may then differ. The colour list needs at least GetCount
// entries.
void CListAndMeasurePage::FillRows()
{
    m_pList->DeleteAllItems();
    for (int i = 0; i < m_InkList.GetCount(); ++i)
        if (CPropertyItem* item = CreateRowItem(i, LightenRowColor(m_InkList.colors[size_t(i)])))
            m_pList->AddItem(item);
}

bool CListAndMeasurePage::OnSetActive()
{
    // In the edit wizard the page neither loads nor saves on a page change; SelectEntry works on
    // the profile's own entry there.
    if (m_nWizardKind != WizardKind::Edit)
        LoadEntry();
    return CWizardPage::OnSetActive();
}

bool CListAndMeasurePage::OnKillActive()
{
    if (m_nWizardKind != WizardKind::Edit)
        SaveEntry();
    return CWizardPage::OnKillActive();
}

int CListAndMeasurePage::ContinueAfterDeviceTool()
{
    // The tool is started only if a measurement was requested; 1 means that it started.
    return m_nMeasureRequested && RunMeasureTool() ? 1 : 0;
}

int CListAndMeasurePage::OnMeasureToolFinished()
{
    // The state is tested first, so the data file is not looked at after a tool other than the
    // measuring one.
    return m_nToolState == TOOL_MEASURE && CheckMeasureDataFile() ? 1 : 0;
}

platform::LRESULT CListAndMeasurePage::WindowProc(unsigned message, platform::WPARAM wParam,
                                                  platform::LPARAM lParam)
{
    return TakeOverMeasurement(
        message, wParam, lParam, [this] { return ComputeResult(); }, [this] { OnMeasured(); }, kSourceName,
        __LINE__);
}

void CListAndMeasurePage::RefreshRows() {}

void CListAndMeasurePage::OnMeasured() {}

void CListAndMeasurePage::BuildRows() {}

CPropertyItem* CListAndMeasurePage::CreateRowItem(int, const QColor&)
{
    return nullptr;
}

// Picks the entry that receives the rows: the working entry, or in the edit wizard the entry of
// the owner's type in the profile itself. Without profile data or an owner's entry the pointer is
// null, and ApplyRowsToEntry must cope with that.
void CListAndMeasurePage::SelectEntry()
{
    tintcore::CProfileDataEntry* entry = &m_WorkEntry;
    if (m_nWizardKind == WizardKind::Edit) {
        const CWizardProfile* profile = GetOwnerProfile();
        tintcore::CProfileData* data = profile ? profile->GetProfileData() : nullptr;
        const tintcore::CProfileDataEntry* own = m_pOwner ? m_pOwner->GetEntry() : nullptr;
        entry = data && own ? data->GetProfileDataEntryFromList(own->GetUsedType()) : nullptr;
    }
    ApplyRowsToEntry(entry);
}

void CListAndMeasurePage::ApplyRowsToEntry(tintcore::CProfileDataEntry*) {}

unsigned CListAndMeasurePage::ComputeResult()
{
    return 0;
}

void CListAndMeasurePage::OnMethodChanged() {}

void CListAndMeasurePage::OnChartPrint()
{
    // The sheet is hidden while the chart prints and shown again here if printing returns false.
    // After a true result it stays hidden, and after a throw RunPageCommand decides.
    ShowSheet(false);
    if (!PrintChartPages())
        ShowSheet(true);
}

bool CListAndMeasurePage::PrintChartPages()
{
    return PrintChartPagesOfDefinition();
}
