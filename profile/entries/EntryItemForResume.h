#pragma once
// The entry-item list of an existing profile, for a resumed or metallic-colour creation: built
// from the profile's routes, then walked item by item, each step giving the controller of the
// profile's entry of that type.

#include "profile/entries/EntryItem.h"
#include "tintcore/Export.h"

class CEntryItemForResume : public CEntryItem
{
public:
    CEntryItemForResume();
    ~CEntryItemForResume() override;

    // Does nothing: only BuildFromProfile fills this list.
    void Build(int routeFlags, int processDataType, int listKind) override;
    // Builds from the profile's routes and process data type (list kind 0) and keeps the
    // wrapper; the first position (1-based; 0 when the list is empty).
    tintcore::POSITION BuildFromProfile(CProfileCtrl* profileCtrl);
    // The controller of the item at the position, which moves on (0 after the last item). Null
    // when the profile lacks the item's entry. The calibration basis (21) is the history's
    // child, added to the history when it has none; null without a history.
    CProfileEntryCtrl* CreateNextCtrl(tintcore::POSITION& pos);

private:
    CProfileCtrl* m_pProfileCtrl = nullptr;
};
