/*
 * Runs the preset list of a select page and moves the chosen curves into the working entry
 * m_WorkEntry. Opening loads the entry, fills the list from the factory and user libraries, and
 * then looks for the item named by the entry's label; if none matches, the entry's own curves are
 * captured in m_unregistered and listed as an extra item. ApplySelection carries a choice the
 * other way, building a fresh entry and replacing the working one only at the end. The curve
 * editor works through m_pTempEntry, which CommitEntry copies back after OK. Derived pages supply
 * libraries, entry type and matching rules through virtual hooks.
 */
#include "calibration/ui/CurveSelectPage.h"

#include "calibration/curves/CurveEditRows.h"
#include "calibration/curves/PresetSelectRules.h"
#include "calibration/presets/PresetDataInit.h"
#include "calibration/ui/CurveEditDialog.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/ui/ProfileUiSupport.h"
#include "wizard/WizardKind.h"
#include "tintcore/CurveData.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace tintcore;

namespace {

constexpr unsigned IDS_NOT_REGISTERED = 2200;
constexpr unsigned IDS_NOT_PRESET = 2300;
constexpr unsigned IDS_STEP_TITLE = 1902;
constexpr unsigned IDS_NO_PRESETS = 57682;
const char* const kSourceName = "CurveSelectPage";

QPushButton* MakeButton(QWidget* parent, unsigned id, const QString& text, const QRect& geometry)
{
    auto* button = MakeControl<QPushButton>(parent, id, text);
    button->setGeometry(geometry);
    // In a dialog, Qt lets Enter press an auto-default button, which could start an edit or import
    // by accident.
    button->setAutoDefault(false);
    return button;
}

// Missing settings or a negative index count as off. The base class getters return -1, so a page
// that does not override them offers neither the editor nor the import.
int SettingsFlag(int index)
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    return settings && index >= 0 ? settings->GetFlag(index) : 0;
}

} // namespace

CCurveSelectPage::CCurveSelectPage(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                                   QWidget* parent)
    : CWizardPage(IDD, captionId, wizardKind, reserved, owner, parent)
{
    // Set here as well as on capture, because OnCurveEdit can add the item without capturing and
    // it still needs its texts.
    m_unregistered.m_strTitle = platform::LoadString(IDS_NOT_REGISTERED);
    m_unregistered.m_strComment = platform::LoadString(IDS_NOT_PRESET);

    setMinimumSize(630, 330);
    MakeControl<QLabel>(this, IDC_USAGE, QStringLiteral("Usage"))->setGeometry(12, 10, 300, 18);
    m_pPresets = MakeControl<QComboBox>(this, IDC_PRESETS);
    m_pPresets->setGeometry(12, 30, 320, 26);
    MakeControl<QLabel>(this, IDC_EXPLANATION, QStringLiteral("Explanation"))->setGeometry(12, 70, 300, 18);
    m_pComment = MakeControl<QLabel>(this, IDC_COMMENT);
    m_pComment->setGeometry(12, 90, 600, 80);
    m_pComment->setWordWrap(true);
    m_pComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pComment->setFrameShape(QFrame::StyledPanel);
    auto* option = MakeControl<QGroupBox>(this, IDC_OPTION, QStringLiteral("Option"));
    option->setGeometry(12, 252, 374, 64);
    // The buttons below are siblings of the group box, not its children, so the box has to lie
    // beneath them. For the same reason, hiding the box does not hide the buttons.
    option->lower();
    // Both buttons of a pair occupy the same rectangle, so at most one of them may be visible at a
    // time. OnInitDialog and ShowIfFlagged choose by wizard kind.
    MakeButton(this, IDC_CURVE_EDIT, QStringLiteral("Curve Edit..."), QRect(24, 276, 110, 28));
    MakeButton(this, IDC_CURVE_EDIT_OTHER, QStringLiteral("Curve Edit..."), QRect(24, 276, 110, 28));
    MakeButton(this, IDC_IMPORT, QStringLiteral("Import..."), QRect(142, 276, 110, 28));
    MakeButton(this, IDC_IMPORT_OTHER, QStringLiteral("Import..."), QRect(142, 276, 110, 28));
    MakeButton(this, IDC_TEST_PRINT, QStringLiteral("Test Print..."), QRect(260, 276, 110, 28));
    MakeButton(this, IDC_INTERRUPT, QStringLiteral("Interrupt..."), QRect(508, 288, 110, 28));

    for (const unsigned id : {unsigned(IDC_CURVE_EDIT), unsigned(IDC_CURVE_EDIT_OTHER)})
        connect(qobject_cast<QPushButton*>(GetDlgItem(id)), &QPushButton::clicked, this,
                [this] { RunCommand([this] { OnCurveEdit(); }, kSourceName, __LINE__); });
    for (const unsigned id : {unsigned(IDC_IMPORT), unsigned(IDC_IMPORT_OTHER)})
        connect(qobject_cast<QPushButton*>(GetDlgItem(id)), &QPushButton::clicked, this,
                [this] { RunCommand([this] { OnImport(); }, kSourceName, __LINE__); });
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_TEST_PRINT)), &QPushButton::clicked, this,
            [this] { RunCommand([this] { OnTestPrint(); }, kSourceName, __LINE__); });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Code
    // that changes the selection has to call ShowComment itself, as FillPresetList and
    // AddUnregisteredItem do.
    connect(m_pPresets, &QComboBox::activated, this, [this] { ShowComment(); });
}

CCurveSelectPage::~CCurveSelectPage() = default;

CProfileEntryCtrl* CCurveSelectPage::GetEntryCtrl() const
{
    return dynamic_cast<CProfileEntryCtrl*>(m_pOwner);
}

CProfileCtrl* CCurveSelectPage::GetProfileCtrl() const
{
    const CProfileEntryCtrl* owner = GetEntryCtrl();
    return owner ? owner->GetProfileCtrl() : nullptr;
}

bool CCurveSelectPage::IsV3Profile() const
{
    // A missing owner, profile or profile data counts as not version 3, which leads pages to their
    // 8-bit libraries.
    const CProfileCtrl* profile = GetProfileCtrl();
    return profile && profile->GetProfileData() && profile->GetProfileData()->IsV3();
}

void CCurveSelectPage::SetLabelNote(const QString& note)
{
    if (CProfileEntryCtrl* owner = GetEntryCtrl())
        owner->SetLabelNote(note);
}

QString CCurveSelectPage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}

bool CCurveSelectPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    if (m_nWizardKind == WizardKind::Creation) {
        for (const unsigned id : {unsigned(IDC_IMPORT_OTHER), unsigned(IDC_CURVE_EDIT_OTHER)})
            GetDlgItem(id)->hide();
        if (IsHiFiInkSetA() || IsHiFiInkSetB())
            GetDlgItem(IDC_TEST_PRINT)->hide();
    } else if (m_nWizardKind == WizardKind::Edit || m_nWizardKind == WizardKind::Copy) {
        for (const unsigned id : {unsigned(IDC_IMPORT), unsigned(IDC_CURVE_EDIT), unsigned(IDC_INTERRUPT),
                                  unsigned(IDC_TEST_PRINT)})
            GetDlgItem(id)->hide();
    }
    return true;
}

// With the flag off both buttons are hidden; with it on, exactly one shows. In a copy wizard, for
// example, creation is false, so only otherId becomes visible. This sets visibility outright and
// so has to run after OnInitDialog.
void CCurveSelectPage::ShowIfFlagged(unsigned creationId, unsigned otherId, int flagIndex)
{
    const bool offered = SettingsFlag(flagIndex) != 0;
    const bool creation = m_nWizardKind == WizardKind::Creation;
    GetDlgItem(creationId)->setVisible(offered && creation);
    GetDlgItem(otherId)->setVisible(offered && !creation);
}

bool CCurveSelectPage::InitPresetPage()
{
    // The entry has to be loaded first, since SelectPresetFromLabel reads its label further down.
    LoadEntry();
    // Only a creation depends on a preset being available. The other wizard kinds carry on,
    // because the entry's own curves can still be listed as unregistered.
    if (!FillPresetList() && m_nWizardKind == WizardKind::Creation) {
        platform::MessageBoxId(this, IDS_NO_PRESETS, platform::MB_OK | platform::MB_ICONERROR);
        CancelWizard();
        return false;
    }
    // An incomplete entry without a label gives 0 rather than -1, so the default chosen by
    // FillPresetList stands.
    if (SelectPresetFromLabel() == -1)
        AddUnregisteredItem(true);
    // An edit keeps its preset; it is chosen again only by a new creation.
    m_pPresets->setEnabled(m_nWizardKind != WizardKind::Edit);
    ShowIfFlagged(IDC_CURVE_EDIT, IDC_CURVE_EDIT_OTHER, GetCurveEditFlag());
    ShowIfFlagged(IDC_IMPORT, IDC_IMPORT_OTHER, GetImportFlag());
    // In an edit the test print button is hidden too, so with both flags off the frame would be
    // empty.
    if (m_nWizardKind == WizardKind::Edit && SettingsFlag(GetCurveEditFlag()) == 0 &&
        SettingsFlag(GetImportFlag()) == 0)
        GetDlgItem(IDC_OPTION)->hide();
    SetCompleted(1);
    return true;
}

CPresetData* CCurveSelectPage::GetSelectedPreset() const
{
    const int index = m_pPresets->currentIndex();
    return index < 0 ? nullptr : static_cast<CPresetData*>(m_pPresets->itemData(index).value<void*>());
}

void CCurveSelectPage::AddPresetItem(CPresetData* preset)
{
    // The item holds a plain pointer and owns nothing, so the preset must outlive it. The pointer
    // goes in as CPresetData* because the readers cast the void* back to exactly that type.
    m_pPresets->addItem(preset->GetTitle(), QVariant::fromValue(static_cast<void*>(preset)));
}

void CCurveSelectPage::ShowComment()
{
    const CPresetData* preset = GetSelectedPreset();
    m_pComment->setText(preset ? preset->GetComment() : QString());
}

bool CCurveSelectPage::AddFactoryPreset(int)
{
    return false;
}

bool CCurveSelectPage::AddUserPreset(int)
{
    return false;
}

bool CCurveSelectPage::FillPresetList()
{
    // This also removes the unregistered item, which is why callers add it again afterwards where
    // it is needed.
    m_pPresets->clear();
    CPresetDataInit* factory = GetFactoryLibrary();
    CPresetDataInit* user = GetUserLibrary();
    if (!factory && !user)
        return false;
    for (int i = 0; factory && i < factory->m_nCount; ++i)
        AddFactoryPreset(i);
    for (int i = 0; user && i < user->m_nCount; ++i)
        AddUserPreset(i);
    // The add hooks may filter presets out, so the number of items decides, not the size of the
    // libraries.
    if (m_pPresets->count() == 0)
        return false;
    const QString name = GetDefaultPresetName();
    // A named default that is not in the list makes the fill fail even though the items remain; an
    // empty name simply takes the first item.
    const int index = name.isEmpty() ? 0 : SelectPresetByName(name);
    if (index < 0)
        return false;
    m_pPresets->setCurrentIndex(index);
    ShowComment();
    SetLabelNote(GetSelectedPreset()->GetTitle());
    return true;
}

int CCurveSelectPage::SelectPresetByName(const QString& name)
{
    const QString wanted = name.toUpper();
    // Factory presets are added before user presets, so a factory preset wins when both have the
    // same name.
    for (int i = 0; i < m_pPresets->count(); ++i) {
        const auto* preset = static_cast<const CPresetData*>(m_pPresets->itemData(i).value<void*>());
        if (preset && preset->GetRecordName().toUpper() == wanted) {
            m_pPresets->setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

int CCurveSelectPage::SelectPresetFromLabel()
{
    const QString label = platform::FromAnsi(m_WorkEntry.GetLabelString());
    // A new entry has no preset to look for; the current selection is left alone.
    if (label.isEmpty() && !m_WorkEntry.IsComplete())
        return 0;
    // Labels have the form type name, " : ", title, so only the title part can be compared with
    // the item texts. The comparison is case-sensitive, unlike the search by name.
    const QString title = CPresetSelectRules::TitleOfLabel(label);
    for (int i = 0; i < m_pPresets->count(); ++i) {
        if (m_pPresets->itemText(i) == title) {
            m_pPresets->setCurrentIndex(i);
            SetLabelNote(title);
            return i;
        }
    }
    return -1;
}

int CCurveSelectPage::AddUnregisteredItem(bool capture)
{
    // Made before the list is touched, so a page without an entry type returns -1 with its list
    // unchanged.
    std::unique_ptr<CProfileCurveEntry> entry(NewEntry());
    if (!entry)
        return -1;
    // The item points at the one m_unregistered member, so a later capture replaces the curves
    // behind it.
    m_pPresets->addItem(m_unregistered.GetTitle(), QVariant::fromValue(static_cast<void*>(&m_unregistered)));
    if (capture) {
        // Copy writes from the object it is called on into its argument. The entry is copied in
        // its buffer form, so BufferToData has to unpack it before the curves can be read.
        m_WorkEntry.Copy(entry.get());
        entry->BufferToData();
        entry->GetCurveData()->Copy(&m_unregistered.m_curveData);
        m_unregistered.m_strName.clear();
        m_unregistered.m_strTitle = platform::LoadString(IDS_NOT_REGISTERED);
        m_unregistered.m_strComment = platform::LoadString(IDS_NOT_PRESET);
    }
    SetLabelNote(m_unregistered.GetTitle());
    const int index = m_pPresets->count() - 1;
    m_pPresets->setCurrentIndex(index);
    ShowComment();
    return index;
}

bool CCurveSelectPage::ApplySelection()
{
    CProfileEntryCtrl* owner = GetEntryCtrl();
    const CPresetData* preset = GetSelectedPreset();
    std::unique_ptr<CProfileCurveEntry> entry(NewEntry());
    // Everything happens on the fresh entry, so a false return here or in the loop leaves the
    // working entry as it was. IsOwnerOfKind comes before the call through owner because owner may
    // be null.
    if (!entry || !preset || !IsOwnerOfKind() || !owner->InitEntry(entry.get()))
        return false;
    CCurveData* curves = entry->GetCurveData();
    if (preset == &m_unregistered) {
        m_unregistered.m_curveData.Copy(curves);
    } else {
        // The loop follows the preset's curves, so default curves without a counterpart in the
        // preset keep the values from InitEntry. If the preset has 2 curves and the entry 3, the
        // third stays at its default.
        for (int i = 0; i < preset->m_curveData.GetCount(); ++i) {
            const CCurveDataEntry* from = preset->m_curveData.GetAt(i);
            // With dot sizes, several curves share one ink id, and the extend information is
            // needed to tell them apart.
            CCurveDataEntry* to = MatchesDotSize()
                                      ? curves->FindInkIDEntryonSize(from->GetInkID(), from->GetExtendInfo())
                                      : curves->FindInkIDEntry(from->GetInkID());
            if (!to || !CCurveEditRows::CopyValues(*from, *to))
                return false;
        }
    }
    // The title is given to the owner before it writes the entry's label, since
    // SelectPresetFromLabel later finds the preset by that title.
    owner->SetLabelNote(preset->GetTitle());
    owner->UpdateLabelString(entry.get());
    // The curves have to be packed into the buffer before the copy, the reverse of the unpacking
    // in AddUnregisteredItem.
    entry->DataToBuffer();
    entry->Copy(&m_WorkEntry);
    OnSelectionApplied(preset == &m_unregistered ? nullptr : preset);
    return true;
}

void CCurveSelectPage::CommitEntry()
{
    // Only curves the editor returned: without them the working entry stays.
    if (!m_pTempEntry)
        return;
    m_pTempEntry->DataToBuffer();
    m_pTempEntry->Copy(&m_WorkEntry);
}

int CCurveSelectPage::PrepareCurveEdit()
{
    std::unique_ptr<CProfileCurveEntry> entry = CCurveEditDialog::LoadEntryCurves(
        m_WorkEntry, std::unique_ptr<CProfileCurveEntry>(NewEntry()), GetEntryCtrl(), GetCurveEditDialog());
    if (!entry)
        return 0;
    // Replaced only on success; the working entry itself is not changed until CommitEntry.
    m_pTempEntry = std::move(entry);
    return 1;
}

void CCurveSelectPage::OnCurveEdit()
{
    try {
        // Puts the selected preset into the working entry, from which PrepareCurveEdit loads the
        // editor's curves.
        ApplySelection();
        const int result = DoCurveEdit();
        if (result == platform::IDCANCEL) {
            // Refilling selects the default preset again, so the earlier choice has to be
            // recovered from the label.
            FillPresetList();
            const int found = SelectPresetFromLabel();
            if (found < 0) {
                // No capture here: the item keeps the curves taken earlier instead of reading the
                // working entry again.
                AddUnregisteredItem(false);
            } else if (m_unregistered.m_curveData.GetCount() > 0) {
                // Adding the item also selects it, so the preset found by label is selected again
                // and its comment shown.
                AddUnregisteredItem(false);
                m_pPresets->setCurrentIndex(found);
                ShowComment();
            }
        } else if (result == platform::IDOK) {
            // Only an editor that ended with OK has curves to commit.
            CommitEntry();
            FillPresetList();
            // The capture reads the working entry, so CommitEntry must already have put the edited
            // curves there.
            AddUnregisteredItem(true);
        }
    } catch (const CTWRException& e) {
        e.ReportError(platform::MB_ICONERROR);
    }
}

void CCurveSelectPage::OnImport()
{
    try {
        ApplySelection();
        ImportEntry();
        FillPresetList();
        // An imported entry brings its own label, which may name a listed preset; only otherwise
        // are its curves shown as unregistered.
        if (SelectPresetFromLabel() == -1)
            AddUnregisteredItem(true);
    } catch (const CTWRException& e) {
        e.ReportError(platform::MB_ICONERROR);
    }
}

void CCurveSelectPage::OnTestPrint()
{
    // The print is made from the working entry, which does not follow the list until the selection
    // is applied.
    ApplySelection();
    TestPrint();
}

bool CCurveSelectPage::OnSetActive()
{
    if (m_bKT && m_nWizardKind != WizardKind::Edit)
        LoadEntry();
    return CWizardPage::OnSetActive();
}

bool CCurveSelectPage::OnKillActive()
{
    if (m_bKT && m_nWizardKind != WizardKind::Edit) {
        // Applied before saving, so that SaveEntry stores the current choice and not the entry as
        // it was loaded.
        ApplySelection();
        SaveEntry();
    }
    return CWizardPage::OnKillActive();
}

bool CCurveSelectPage::SaveEntryToProfile()
{
    // Unlike OnKillActive, this applies the selection in the edit wizard too.
    if (m_bKT)
        ApplySelection();
    CWizardPage::SaveEntryToProfile();
    return true;
}

bool CCurveSelectPage::GetTestPrintImagePath(QString& path)
{
    CProfileCtrl* profile = GetProfileCtrl();
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    // A non-null profile also proves that GetEntryCtrl is not null, since GetProfileCtrl goes
    // through it; the call at the end relies on this.
    if (!m_bKT || !profile || !settings || !IsOwnerOfKind())
        return false;
    settings->GetPathIn(IsV3Profile() ? CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC
                                      : CAppParamSingleton::PATH_FILE_INTERMEDIATE_COT,
                        profile->GetWorkFolder(), path);
    return GetEntryCtrl()->WriteIntermediateProfile(false, path, &m_WorkEntry, nullptr);
}
