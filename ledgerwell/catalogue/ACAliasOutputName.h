#pragma once
// The display name of an output setting: its alias (table AliasOutputSettingName), else the
// resolutions.

#include "ledgerwell/engine/DBAccess.h"

namespace ledgerwell {

// One output setting of a printer model.
struct LEDGERWELL_EXPORT tagOutputInfo
{
    QString szModelCode;
    QString szModelSubCode;
    QString szInternalCode;
    int32_t nScanResolution = 0;
    int32_t nFeedResolution = 0;
};

class LEDGERWELL_EXPORT CACAliasOutputName : public CDBAccess
{
public:
    CACAliasOutputName();
    explicit CACAliasOutputName(uint32_t id);
    ~CACAliasOutputName() override;

    bool GetOutputSettingAliasName(const tagOutputInfo* info, QString& name, CError* error);
    // The alias, else "<scan>x<feed>"; false only when the alias table cannot be opened.
    bool GetOutputSettingName(const tagOutputInfo* info, QString& name, CError* error);

protected:
    bool InitAliasOutputName(CError* error);

private:
    RecordsetAccess* m_pAlias = nullptr;
};

} // namespace ledgerwell
