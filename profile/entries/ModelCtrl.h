#pragma once
// The controller of the model entry (type 1): keeps the entry in step with the output condition
// chosen on the condition pages and switches the entry-item list of the profile being made to
// that condition. It contributes no page.

#include "profile/entries/ProfileEntryCtrl.h"

namespace tintcore {
class CModelEntry;
}

class CEntryItem;

class CModelCtrl : public CProfileEntryCtrl
{
public:
    CModelCtrl();
    ~CModelCtrl() override;

    // Changes nothing.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // Variable dot, light ink, mask download, large parameter and special colour of the
    // condition, in this order, onto the entry-item list.
    virtual bool ApplyConditionToItems();

    void SetEntryComplete(bool complete);
    // Empties the list and builds it again from the wrapper's routes and process data type.
    void RebuildEntryItems(CProfileCtrl* profileCtrl);
    // Writes printer label, ink-set label, output setting (mode 1: the profile mode key, else the
    // display name) and medium into the model entry, each cut to its 128-byte field, sets its
    // "set" flag and packs it. Null, writing nothing, when the bound entry is no model entry.
    tintcore::CModelEntry* UpdateModelEntry(int mode);

    // The list of the profile being made; the creation launcher keeps it.
    void SetEntryItems(CEntryItem* items) { m_pEntryItems = items; }
    CEntryItem* GetEntryItems() const { return m_pEntryItems; }

private:
    CEntryItem* m_pEntryItems = nullptr;
};
