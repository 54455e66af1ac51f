#pragma once
// Reads the user media of the main program's previous database (id 4), for carrying them over
// into the current one.

#include "ledgerwell/engine/DBAccess.h"

namespace ledgerwell {

class LEDGERWELL_EXPORT COldDBAccessTWR : public CDBAccess
{
public:
    COldDBAccessTWR();
    ~COldDBAccessTWR() override;

    // 0 when the table cannot be opened, -1 on a count error.
    int32_t GetTWRMediaListCount(CError* error);
    bool GetTWRMediaListStartPos(CError* error);
    // True also when this row was the last; false on the call after it.
    bool GetTWRMediaNext(QString& mediaCode, QString& nameIN, QString& nameJP, QString& nameEN,
                         QString& materialCode, CError* error);

protected:
    bool InitTWRMedia(CError* error);

private:
    RecordsetAccess* m_pTWRMedia = nullptr;
};

} // namespace ledgerwell
