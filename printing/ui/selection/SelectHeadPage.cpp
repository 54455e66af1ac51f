/*
 * Lets the operator choose a print head, or proposes one from a measured chart. ReadMeasurement
 * stores the result file's bytes in the measurement entry, OnMeasured compares the heads' patch
 * areas and checks the winner's button, and SaveEntry passes the head to the profile. In the
 * calibration wizard SaveEntry also cuts that head's patches out of the measurement into the
 * target entry. The group's button ids and m_nHead use the same 0-based numbering throughout.
 */
#include "printing/ui/selection/SelectHeadPage.h"

#include "calibration/CalibrationAlgorithmIF.h"
#include "calibration/MeasureSource.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/selection/HeadSelection.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardKind.h"
#include "wizard/WizardServices.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/Entries.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QLabel>

namespace {

enum : unsigned
{
    IDS_STEP_TITLE = 1190,  // "The choice of the head to use"
    IDS_FIRST_HEAD = 1191,  // "Head 1" .. "Head 6"
    IDS_INSTRUCTION = 1197, // "Please select a head number to print."
    IDS_GUIDE_CREATION = 7050,
    IDS_GUIDE_CALIBRATION = 7051,
    IDS_BAD_RESULT_PATH = 6202, // "Path for the measurement file is invalid."
    IDS_CANNOT_SAVE_PRINT_IMAGE = 4117,
};

constexpr int kPrintFlags = 2;

int InstallCode()
{
    const CAppParamSingleton* app = CAppParamSingleton::GetInstance();
    return app ? app->GetFlag(CAppParamSingleton::CODE_RIP) : 0;
}

} // namespace

CSelectHeadPage::CSelectHeadPage(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner)
    : CSelectAndMeasurePage(captionId, wizardKind, value, owner)
{
    m_nChartKind = InstallCode() == CAppParamSingleton::CODE_RIP_ZEP ? kChartZEP : kChart;
    m_strMessage =
        platform::LoadString(wizardKind == WizardKind::Creation ? IDS_GUIDE_CREATION : IDS_GUIDE_CALIBRATION);
    // The base constructor has already made the radio buttons, so they can be looked up here.
    // Their group id is the head index, which lets the other methods call button(head) directly.
    m_pHeads = new QButtonGroup(this);
    for (int i = 0; i < kChoiceCount; ++i)
        if (auto* head = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_FIRST_CHOICE + unsigned(i))))
            m_pHeads->addButton(head, i);
}

CSelectHeadPage::~CSelectHeadPage() = default;

tintcore::CProfileDataEntry* CSelectHeadPage::MeasureEntry() const
{
    // The launcher's entry takes precedence. The result is null as long as none was given and
    // nothing has been measured yet.
    return m_pMeasureEntry ? m_pMeasureEntry : m_pOwnMeasureEntry.get();
}

int CSelectHeadPage::OfferedHeads() const
{
    const CProfileCtrl* profile = OwnerProfileCtrl();
    const CProfileCondition* condition = profile ? profile->GetCondition() : nullptr;
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    // Without a condition or model data no head is offered; SaveEntry then finds no button to read
    // and keeps m_nHead.
    if (!condition || !models)
        return 0;
    return headselection::OfferedHeadCount(models->GetHeadCount(condition->GetModelCode()));
}

void CSelectHeadPage::InitChoices()
{
    for (int i = 0; i < kChoiceCount; ++i) {
        if (QAbstractButton* head = m_pHeads->button(i))
            head->setText(platform::LoadString(IDS_FIRST_HEAD + unsigned(i)));
        // The head's name stands on the radio button itself, so the separate text labels of the
        // base page are not needed.
        if (QWidget* text = GetDlgItem(IDC_FIRST_TEXT + unsigned(i)))
            text->hide();
    }
    if (QAbstractButton* first = m_pHeads->button(0))
        first->setChecked(true);
    m_nHead = 0;
}

bool CSelectHeadPage::OnInitDialog()
{
    CSelectAndMeasurePage::OnInitDialog();
    // Must follow the base call, which marks the page completed. In these two wizards the mark is
    // taken back until ReadMeasurement has read a result.
    if (m_nWizardKind == WizardKind::Creation || m_nWizardKind == WizardKind::Calibration) {
        GetDlgItem(IDC_CHART_PRINT)->show();
        GetDlgItem(IDC_MEASURE)->show();
        GetDlgItem(IDC_TEST_PRINT)->hide();
        SetCompleted(0);
    }
    if (auto* instruction = qobject_cast<QLabel*>(GetDlgItem(IDC_INSTRUCTION)))
        instruction->setText(platform::LoadString(IDS_INSTRUCTION));
    InitChoices();
    return true;
}

bool CSelectHeadPage::LoadEntry()
{
    const CProfileCtrl* profile = OwnerProfileCtrl();
    const int head = profile ? profile->GetHeadNumber() : -1;
    // A missing profile gives -1, and a number without a button gives null; both leave the choice
    // made by InitChoices.
    if (QAbstractButton* button = head >= 0 ? m_pHeads->button(head) : nullptr) {
        button->setChecked(true);
        m_nHead = head;
    }
    return true;
}

unsigned CSelectHeadPage::ReadMeasurement()
{
    QFile result(MeasureResultPath());
    // Returning here leaves an earlier measurement and the completed state untouched.
    if (!result.open(QIODevice::ReadOnly))
        return IDS_BAD_RESULT_PATH;
    // The page's own entry is made at the first reading and reused for later ones; with a
    // launcher's entry it is not made at all. After this, MeasureEntry cannot return null.
    if (!m_pMeasureEntry && !m_pOwnMeasureEntry)
        m_pOwnMeasureEntry = std::make_unique<tintcore::CCalibrationTargetEntry>();
    SetStampedMeasurement(*MeasureEntry(), result.readAll());
    SetCompleted(1);
    return 0;
}

void CSelectHeadPage::OnMeasured()
{
    const tintcore::CProfileDataEntry* entry = MeasureEntry();
    if (!entry)
        return;
    CWaitCursor wait;
    const tagMeasureSource measured = EntryMeasureSource(*entry);
    // The lambda is called with the patch range of a head and measures its area in the one shared
    // source. A negative result means that no head was chosen.
    const int chosen =
        headselection::ChooseHead(headselection::HeadAreas(OfferedHeads(), [&measured](int first, int end) {
            return CCalibrationAlgorithmIF::CalcGamutArea(first, end, &measured);
        }));
    // No head could be judged: the operator's choice stays.
    if (QAbstractButton* head = chosen >= 0 ? m_pHeads->button(chosen) : nullptr) {
        head->setChecked(true);
        m_nHead = chosen;
    }
}

bool CSelectHeadPage::SaveEntry()
{
    // Only offered heads are searched, and the first checked one wins. If none of them is checked,
    // m_nHead keeps its last value.
    const int heads = OfferedHeads();
    for (int h = 0; h < heads; ++h) {
        if (m_pHeads->button(h) && m_pHeads->button(h)->isChecked()) {
            m_nHead = h;
            break;
        }
    }
    // The head is stored in every kind of wizard, and before the calibration checks, so it stays
    // set even if those return false.
    if (CProfileCtrl* profile = OwnerProfileCtrl())
        profile->SetHeadNumber(m_nHead);
    if (m_nWizardKind != WizardKind::Calibration)
        return true;
    const tintcore::CProfileDataEntry* measurement = MeasureEntry();
    // The calibration needs both a target to fill and a measurement to take it from. The false
    // goes back through OnKillActive, so leaving the page is refused.
    if (!m_pTargetEntry || !measurement)
        return false;
    const tagMeasureSource source = EntryMeasureSource(*measurement);
    tagMeasureSource block = MemoryMeasureSource(QByteArray());
    const int first = headselection::TargetFirst(m_nHead);
    // The patches go into a memory block first. The target entry is written only after the
    // extraction succeeded, so a failure leaves its former content.
    if (!CCalibrationAlgorithmIF::ExtractMeasurePatches(first, first + headselection::kTargetStride, &block,
                                                        &source))
        return false;
    SetStampedMeasurement(*m_pTargetEntry, block.data);
    return true;
}

bool CSelectHeadPage::GetChartImagePath(QString& path)
{
    CProfileEntryCtrl* owner = dynamic_cast<CProfileEntryCtrl*>(GetOwner());
    const CProfileCtrl* profile = OwnerProfileCtrl();
    const CAppParamSingleton* app = CAppParamSingleton::GetInstance();
    if (!owner || !profile || !app)
        return false;
    app->GetPathIn(CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC, profile->GetWorkFolder(), path);
    // In the edit wizard the pages of this class do not save when left, so every page of the sheet
    // is saved now; otherwise the chart image would lack the current edits.
    if (m_nWizardKind == WizardKind::Edit)
        if (CWizardSheet* sheet = GetWizardSheet())
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                sheet->GetPage(i)->SaveEntryToProfile();
    return owner->WriteIntermediateProfile(true, path, nullptr, nullptr);
}

void CSelectHeadPage::PrintChart()
{
    QString imagePath;
    if (!GetChartImagePath(imagePath)) {
        platform::MessageBoxId(this, IDS_CANNOT_SAVE_PRINT_IMAGE, platform::MB_OK);
        return;
    }
    // Without a registered chart printer nothing is printed and no message appears.
    if (CWizardChartPrinter* printer = CWizardServices::GetChartPrinter())
        printer->PrintChartFiles(imagePath, OwnerProfileCtrl(), GetDataEntry(), m_astrChartFiles,
                                 m_nChartKind, kPrintFlags);
}

QString CSelectHeadPage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}
