/*
 * Carries the chosen output condition two ways: into the switches of the entry-item list and into
 * the texts of the model entry. The list comes from outside through SetEntryItems and isn't owned
 * here; without it the list methods change nothing. After RebuildEntryItems, ApplyConditionToItems
 * has to run again, because a rebuilt list starts with its items all enabled.
 */
#include "profile/entries/ModelCtrl.h"

#include "platform/Ansi.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "tintcore/Entries.h"

using namespace tintcore;

namespace {
constexpr int kClassNumber = 1;
} // namespace

CModelCtrl::CModelCtrl()
{
    m_nClassNumber = kClassNumber;
    m_nRouteMask = ROUTE_1 | ROUTE_2 | ROUTE_4;
}

CModelCtrl::~CModelCtrl() = default;

bool CModelCtrl::InitEntry(CProfileDataEntry*)
{
    return true;
}

// True also when the list or the condition is missing and the switches stay as they were.
bool CModelCtrl::ApplyConditionToItems()
{
    const CProfileCondition* condition = GetCondition();
    if (m_pEntryItems && condition) {
        m_pEntryItems->EnableInkLimitKind(condition->IsVariableDot());
        m_pEntryItems->EnableLightInk(condition->IsLightInkSet());
        m_pEntryItems->EnableMaskDownLoad(condition->IsMaskDownLoadSupported());
        m_pEntryItems->EnableLargeParameter(condition->HasLargeParameter());
        m_pEntryItems->EnableSpecialColorInfo(condition->HasSpecialColorInfo());
    }
    return true;
}

void CModelCtrl::SetEntryComplete(bool complete)
{
    if (m_pEntry)
        m_pEntry->SetComplete(complete);
}

void CModelCtrl::RebuildEntryItems(CProfileCtrl* profileCtrl)
{
    if (!m_pEntryItems || !profileCtrl)
        return;
    // Build appends, so the old items would otherwise stay in front of the new ones.
    m_pEntryItems->RemoveAll();
    m_pEntryItems->Build(profileCtrl->GetSpecifiedRoutes(), profileCtrl->GetProcessDataType(),
                         CEntryItem::LIST_CREATION);
}

CModelEntry* CModelCtrl::UpdateModelEntry(int mode)
{
    auto* entry = dynamic_cast<CModelEntry*>(m_pEntry);
    if (!entry)
        return nullptr;
    // A model read raw would otherwise be parsed over the new texts when packed.
    if (!entry->IsParsed())
        entry->BufferToData();
    const CProfileCondition* condition = GetCondition();
    // Used when there is no condition: the texts are still written, from a default-constructed
    // one.
    CProfileCondition none;
    const CProfileCondition& c = condition ? *condition : none;
    entry->SetText(CModelEntry::TEXT_PRINTER, platform::ToAnsi(c.GetPrinterLabel()));
    entry->SetText(CModelEntry::TEXT_INKSET, platform::ToAnsi(c.GetInkSetLabel()));
    entry->SetText(CModelEntry::TEXT_OUTPUTSETTING,
                   platform::ToAnsi(mode == 1 ? c.GetProfileModeKey() : c.GetOutputSettingName()));
    entry->SetText(CModelEntry::TEXT_MEDIA, platform::ToAnsi(c.GetMediaDisplayName()));
    entry->SetSetFlag(true);
    // Has to follow the SetText calls, or the buffer would still hold the old texts.
    entry->DataToBuffer();
    return entry;
}
