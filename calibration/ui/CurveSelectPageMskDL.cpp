/*
 * Fills the preset box with the pass-mask choices and writes the chosen one into the page's
 * working entry. Opening the page builds the list from a scratch copy of the owner's entry and the
 * model's mask number, then picks a starting row. Later changes and leaving the page take one
 * path: ApplyMaskSelection rewrites m_WorkEntry and the profile's flag, and SaveEntry follows it,
 * so the order of those two calls matters.
 */
#include "calibration/ui/CurveSelectPageMskDL.h"

#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/passmask/MaskDownLoadCtrl.h"
#include "wizard/WizardKind.h"
#include "tintcore/Entries.h"

#include <QComboBox>
#include <QLabel>

using tintcore::CMaskDownLoadEntry;

namespace {

constexpr unsigned IDS_GUIDE = 7053;
constexpr unsigned IDS_MASK = 1458;

// A new mask-download entry (of its used type, as the profile keeps it).
std::unique_ptr<CMaskDownLoadEntry> NewMaskEntry()
{
    // The factory hands back the general entry type; the cast holds because ENTRY_MASKDOWNLOAD is
    // the type asked for. The unique_ptr frees the entry on every return path.
    return std::unique_ptr<CMaskDownLoadEntry>(static_cast<CMaskDownLoadEntry*>(
        tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_MASKDOWNLOAD)));
}

} // namespace

CCurveSelectPageMskDL::CCurveSelectPageMskDL(unsigned captionId, int wizardKind, int reserved,
                                             CProfileEntryCtrl* owner, QWidget* parent)
    : CCurveSelectPage(captionId, wizardKind, reserved, owner, parent)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
    m_bKT = true;
}

QString CCurveSelectPageMskDL::ModelCode() const
{
    const CProfileEntryCtrl* owner = GetEntryCtrl();
    const CProfileCondition* condition = owner ? owner->GetCondition() : nullptr;
    return condition ? condition->GetModelCode() : QString();
}

bool CCurveSelectPageMskDL::OnInitDialog()
{
    // Tested before the base initialisation, so a page with another owner returns without having
    // touched a control.
    const auto* owner = dynamic_cast<const CMaskDownLoadCtrl*>(m_pOwner);
    if (!owner)
        return false;
    CCurveSelectPage::OnInitDialog();
    GetDlgItem(IDC_IMPORT)->hide();
    GetDlgItem(IDC_IMPORT_OTHER)->hide();
    LoadEntry();

    // The data the owner's entry has, read from a copy of it.
    const std::unique_ptr<CMaskDownLoadEntry> entry = NewMaskEntry();
    // With no bound entry the list is built from the fresh entry's own defaults. BufferToData is
    // needed after Copy so that the fields agree with the copied buffer.
    if (const tintcore::CProfileDataEntry* bound = owner->GetEntry()) {
        bound->Copy(entry.get());
        entry->BufferToData();
    }
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    m_items = CMaskDownloadChoice::ListItems(*entry, models ? models->GetMskDl(ModelCode()) : 0);
    m_pPresets->clear();
    // Each row carries its mask number as item data. ApplyMaskSelection reads that number back, so
    // neither the row's text nor its position decides what is written.
    for (const CMaskDownloadChoice::Item& item : m_items.items)
        m_pPresets->addItem(item.strText, item.nMaskNumber);

    if (m_nWizardKind == WizardKind::Edit || m_nWizardKind == WizardKind::Copy) {
        // The mask the profile uses, as the owner keeps it; one the list no longer offers gives
        // way to the default.
        std::optional<int> stored = CMaskDownloadChoice::StoredLevel(*entry);
        if (const tintcore::tagTovaDatas* kept = owner->GetTovaData())
            stored = int(kept->aParam[0]);
        // With nothing stored, or a number not in the list, found is -1 and the row becomes
        // nDefault. The call below then writes the row really shown, which may differ from the
        // stored mask.
        const int found = stored ? CMaskDownloadChoice::FindItem(m_items, *stored) : -1;
        m_pPresets->setCurrentIndex(found >= 0 ? found : m_items.nDefault);
        ApplyMaskSelection();
    } else {
        m_pPresets->setCurrentIndex(m_items.nDefault);
    }

    static_cast<QLabel*>(GetDlgItem(IDC_USAGE))->setText(platform::LoadString(IDS_MASK));
    // The frame of the option buttons goes with them: empty, it would only puzzle.
    for (const unsigned id : {unsigned(IDC_EXPLANATION), unsigned(IDC_COMMENT), unsigned(IDC_CURVE_EDIT),
                              unsigned(IDC_CURVE_EDIT_OTHER), unsigned(IDC_TEST_PRINT), unsigned(IDC_OPTION)})
        GetDlgItem(id)->hide();
    SetCompleted(1);
    return true;
}

bool CCurveSelectPageMskDL::ApplyMaskSelection()
{
    CProfileEntryCtrl* owner = GetEntryCtrl();
    // An empty box has index -1; nothing is written then.
    if (!owner || m_pPresets->currentIndex() < 0)
        return false;
    const std::unique_ptr<CMaskDownLoadEntry> entry = NewMaskEntry();
    if (!owner->InitEntry(entry.get()))
        return false;
    const QString model = ModelCode();
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    const std::optional<int> level = CMaskDownloadChoice::Apply(*entry, m_pPresets->currentData().toInt(),
                                                                models ? models->GetDisplayPass(model) : 0,
                                                                models ? models->GetDisplayLayer(model) : 0);
    // The fields are packed before the copy, because the working entry has to receive the new
    // choice in its buffer.
    entry->DataToBuffer();
    entry->Copy(&m_WorkEntry);
    // A level of 0 clears the flag and 3 sets it to 1. When Apply gives no level, the flag keeps
    // its former value.
    if (level)
        if (CProfileCtrl* profile = GetProfileCtrl())
            profile->SetMaskDownLoadFlag(*level > 0 ? 1 : 0);
    return true;
}

void CCurveSelectPageMskDL::ShowComment()
{
    ApplyMaskSelection();
    SaveEntry();
}

bool CCurveSelectPageMskDL::OnKillActive()
{
    ApplyMaskSelection();
    SaveEntry();
    return CWizardPage::OnKillActive();
}
