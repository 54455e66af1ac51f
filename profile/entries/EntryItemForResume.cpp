/*
 * Walks the creation item list of an existing profile with a 1-based position, binding a
 * controller to each entry it finds. BuildFromProfile has to come first, since it fills the list
 * and sets the wrapper that CreateNextCtrl reads; CreateNextCtrl is then called until the position
 * is 0. The enabled flags play no part in this walk.
 */
#include "profile/entries/EntryItemForResume.h"

#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ProfileData.h"

using namespace tintcore;

CEntryItemForResume::CEntryItemForResume() = default;
CEntryItemForResume::~CEntryItemForResume() = default;

void CEntryItemForResume::Build(int, int, int) {}

POSITION CEntryItemForResume::BuildFromProfile(CProfileCtrl* profileCtrl)
{
    m_pProfileCtrl = profileCtrl;
    // Named with its class because a plain Build would reach the empty override.
    if (profileCtrl)
        CEntryItem::Build(profileCtrl->GetSpecifiedRoutes(), profileCtrl->GetProcessDataType(),
                          LIST_CREATION);
    return GetCount() > 0 ? 1 : 0;
}

CProfileEntryCtrl* CEntryItemForResume::CreateNextCtrl(POSITION& pos)
{
    if (pos <= 0 || pos > GetCount()) {
        pos = 0;
        return nullptr;
    }
    const tagClassItem item = m_listItems[size_t(pos - 1)];
    // Moves on before the profile is looked at, so a null controller doesn't end the walk: with 3
    // items the position goes 1, 2, 3, 0.
    pos = pos < GetCount() ? pos + 1 : 0;
    CProfileData* profile = m_pProfileCtrl ? m_pProfileCtrl->GetProfileData() : nullptr;
    if (!profile)
        return nullptr;
    if (item.nType != ENTRY_CALIBRATIONBASIS) {
        CProfileDataEntry* entry = profile->GetProfileDataEntryFromList(item.nType);
        return entry ? CreateEntryCtrl(m_pProfileCtrl, entry, item.nKind) : nullptr;
    }
    auto* history =
        dynamic_cast<CContainerEntry*>(profile->GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY));
    if (!history)
        return nullptr;
    if (CProfileDataEntry* basis = history->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0))
        return CreateEntryCtrl(m_pProfileCtrl, basis, item.nKind);
    // Only a basis made here goes into the history: the history owns each child once.
    std::unique_ptr<CProfileDataEntry> basis(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONBASIS));
    // Made before the history takes the basis, so without a controller the history stays
    // unchanged.
    std::unique_ptr<CProfileEntryCtrl> ctrl(basis ? CreateEntryCtrl(m_pProfileCtrl, basis.get(), item.nKind)
                                                  : nullptr);
    if (!ctrl || !history->SetProfileDataEntry(basis.get()))
        return nullptr;
    basis.release();
    return ctrl.release();
}
