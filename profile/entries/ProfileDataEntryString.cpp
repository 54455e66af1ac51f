/*
 * Looks up an entry's type name, using type 0 without an entry.
 */
#include "profile/entries/ProfileDataEntryString.h"

#include "profile/entries/EntryItem.h"
#include "tintcore/ProfileDataEntry.h"

QString CProfileDataEntryString::GetTypeName() const
{
    return CEntryItem::GetTypeName(m_pEntry ? m_pEntry->GetUsedType() : 0);
}
