#pragma once
// The media groups of the main program's database (id 3).

#include "ledgerwell/engine/DBAccess.h"

namespace ledgerwell {

class LEDGERWELL_EXPORT CACMediaGroupTWR : public CDBAccess
{
public:
    CACMediaGroupTWR();
    ~CACMediaGroupTWR() override;

    bool GetMediaGroupHeadPos(CError* error);
    // 0 when the table cannot be opened, -1 on a count error.
    int32_t GetMediaGroupCount(CError* error);
    // localizeKey is the string id of the group's text. True also for the last row.
    bool GetMediaGroupNext(QString& groupCode, int32_t& localizeKey, CError* error);

protected:
    bool InitMediaGroupAccess(CError* error);

private:
    RecordsetAccess* m_pMediaGroup = nullptr;
};

} // namespace ledgerwell
