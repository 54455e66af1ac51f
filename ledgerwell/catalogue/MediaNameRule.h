#pragma once
// The rule by which a user medium's name may be stored: a name may repeat across users but not
// within one user's codes (and, for a short code, not at all). The user part of a code is all
// but its last six characters, and at least its first four. The table's filter ignores letter
// case, so it only preselects; equality is decided here, case and all.

#include "ledgerwell/engine/Error.h"
#include "ledgerwell/engine/Export.h"

#include <QString>

namespace ledgerwell {

class RecordsetAccess;

class LEDGERWELL_EXPORT CMediaNameRule
{
public:
    // codeA is the code being registered, codeB a stored one.
    static bool IsSameUserCode(const QString& codeA, const QString& codeB);
    // Checks one name column ("NameJP", "NameEN" or "NameIN") of an open MediaName_TWR
    // recordset; the filter is cleared when it ends.
    static bool IsRegisterableName(RecordsetAccess& media, const QString& column, const QString& mediaCode,
                                   const QString& name, CError* error);
};

} // namespace ledgerwell
