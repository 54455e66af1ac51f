#pragma once
// The display name of an entry by its used type ("Linearization"; "Title undefined" for a type
// without a name or no entry).

#include <QString>

namespace tintcore {
class CProfileDataEntry;
}

class CProfileDataEntryString
{
public:
    void SetEntry(const tintcore::CProfileDataEntry* entry) { m_pEntry = entry; }
    QString GetTypeName() const;

private:
    const tintcore::CProfileDataEntry* m_pEntry = nullptr;
};
