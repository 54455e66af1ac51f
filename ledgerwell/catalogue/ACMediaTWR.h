#pragma once
// The media that the user registers in the main program's database (id 3): listing, adding
// under the name rule, deleting.

#include "ledgerwell/engine/DBAccess.h"

namespace ledgerwell {

class LEDGERWELL_EXPORT CACMediaTWR : public CDBAccess
{
public:
    CACMediaTWR();
    ~CACMediaTWR() override;

    // Sorted by code; false when there is no medium.
    bool GetMediaTWRHeadPos(CError* error);
    // 0 when the tables cannot be opened, -1 on a count error.
    int32_t GetMediaTWRCount(CError* error);
    // True also for the last row; false on the call after it.
    bool GetMediaTWRNext(QString& mediaCode, QString& nameEN, QString& nameJP, QString& nameIN,
                         QString& materialCode, int32_t& localizeKey, CError* error);
    // 1 added; -1 refused (the code exists or a name is taken); 0 the database failed.
    int32_t AddMediaName(const QString& mediaCode, const QString& nameEN, const QString& nameJP,
                         const QString& nameIN, const QString& materialCode, CError* error);
    // False when no row has the code or the deletion cannot be stored.
    bool DeleteMediaName(const QString& mediaCode, CError* error);

protected:
    bool InitMediaTWRAccess(CError* error);
    bool IsSameMediaCode(const QString& mediaCode, CError* error);
    bool IsRegisterableMediaNameJ(const QString& mediaCode, const QString& name, CError* error);
    bool IsRegisterableMediaNameE(const QString& mediaCode, const QString& name, CError* error);
    bool IsRegisterableMediaNameI(const QString& mediaCode, const QString& name, CError* error);
    static bool IsSameUserCode(const QString& codeA, const QString& codeB);

private:
    // Re-reads the listing so that it shows what the table now holds.
    void RefreshDisplay();

    RecordsetAccess* m_pMediaTWR = nullptr;
    RecordsetAccess* m_pDisplayMediaTWR = nullptr;
};

} // namespace ledgerwell
