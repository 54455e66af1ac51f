#pragma once
// The media materials of a group, from the main program's database or the RIP's.

#include "ledgerwell/engine/DBAccess.h"

namespace ledgerwell {

class LEDGERWELL_EXPORT CACMediaMaterialTWR : public CDBAccess
{
public:
    // true: the main program's database (id 3); false: the RIP's (id 0).
    explicit CACMediaMaterialTWR(bool mainDatabase);
    ~CACMediaMaterialTWR() override;

    // False when the group has no material.
    bool GetMediaMaterialHeadPos(const QString& groupCode, CError* error);
    // -1 when the table cannot be opened or the group has no material.
    int32_t GetMediaMaterialCount(const QString& groupCode, CError* error);
    // localizeKey is the string id of the material's text. True also for the last row.
    bool GetMediaMaterialNext(QString& materialCode, int32_t& localizeKey, CError* error);
    bool GetMediaMaterialLocalizeKey(const QString& materialCode, int32_t& localizeKey, CError* error);

protected:
    bool InitMediaMaterialAccess(CError* error);

private:
    bool SelectGroup(const QString& groupCode, CError* error);

    RecordsetAccess* m_pMediaMaterial = nullptr;
};

} // namespace ledgerwell
