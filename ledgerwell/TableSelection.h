#pragma once
// Steps that the query classes share around a selection. Inside the library only.

#include "ledgerwell/DBAccess.h"
#include "ledgerwell/RecordsetAccess.h"

namespace ledgerwell::detail {

// The opener step: the first use opens the table, a later use clears its filter so that a new
// selection starts from every row.
inline bool OpenOrClearFilter(CDBAccess& owner, RecordsetAccess*& table, const QString& name, bool readOnly,
                              CError* error)
{
    if (table) {
        table->SetFilter(QString(), error);
        return true;
    }
    table = owner.GetRecordsetAccess(name, error, readOnly);
    return table != nullptr;
}

// Sets the filter and counts what it selects: 0 when it selects nothing, -1 (with the reason)
// when the engine refused it, so that a refused filter never counts the rows of another one.
inline int32_t CountSelection(RecordsetAccess& table, const QString& filter, CError* error)
{
    CError local;
    if (!table.SetFilter(filter, &local)) {
        if (local.GetErrorReason() == 0)
            return 0;
        if (error)
            *error = local;
        return -1;
    }
    return table.GetRecordCount(error);
}

} // namespace ledgerwell::detail
