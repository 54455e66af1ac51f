#pragma once
// Writes carried-over user media into the main program's current database (id 3), under the
// same name rule as a medium the user registers.

#include "ledgerwell/engine/DBAccess.h"

namespace ledgerwell {

class LEDGERWELL_EXPORT CNewDBAccessTWR : public CDBAccess
{
public:
    CNewDBAccessTWR();
    ~CNewDBAccessTWR() override;

    // -1 when the table cannot be opened.
    int32_t GetMediaCount(CError* error);
    bool IsSameMediaCode(const QString& mediaCode, CError* error);
    // The IN name, then the English, then the Japanese name.
    bool IsRegisterableMediaName(const QString& mediaCode, const QString& nameIN, const QString& nameJP,
                                 const QString& nameEN, CError* error);
    // Adds the row with no checks and commits, together with any deletions still pending.
    bool AddTWRMedia(const QString& mediaCode, const QString& nameIN, const QString& nameJP,
                     const QString& nameEN, const QString& materialCode, CError* error);
    // Marks every row deleted; the deletions are stored with the next AddTWRMedia of this object,
    // in the same transaction, so that the old media stay unless their replacement is stored.
    bool DeleteTWRMediaAll(CError* error);

    // From here on AddTWRMedia and DeleteTWRMediaAll only note their change, and the checks
    // above see the noted changes; CommitTWRMedia stores them all in one transaction. An object
    // that ends without the commit stores none of them, so a merge is kept whole or not at all.
    void BeginTWRMediaBatch() { m_bBatch = true; }
    bool CommitTWRMedia(CError* error);

protected:
    bool InitTWRMedia(CError* error);
    bool IsRegisterableMediaNameI(const QString& mediaCode, const QString& name, CError* error);
    bool IsRegisterableMediaNameE(const QString& mediaCode, const QString& name, CError* error);
    bool IsRegisterableMediaNameJ(const QString& mediaCode, const QString& name, CError* error);

private:
    RecordsetAccess* m_pTWRMedia = nullptr;
    bool m_bBatch = false;
};

} // namespace ledgerwell
