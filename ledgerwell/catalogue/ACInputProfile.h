#pragma once
// Registers, re-registers, uninstalls, deletes and reads the input (ICC) profiles of the RIP
// database (id 0): table InputProfile, listed through the stored query DisplayInputProfile.

#include "ledgerwell/engine/DBAccess.h"
#include "ledgerwell/catalogue/InputProfileInfo.h"

namespace ledgerwell {

class LEDGERWELL_EXPORT CACInputProfile : public CDBAccess
{
public:
    CACInputProfile();
    ~CACInputProfile() override;

    // A record without a code (negative) gets a new one from the code counter; a record with a
    // code is registered again in its own row (ReInstallProfile).
    bool InstallInputProfile(CInputProfileInfo* info, CError* error);
    // Rewrites the row of the record's code: installed again, user comment emptied.
    bool ReInstallProfile(CInputProfileInfo* info, CError* error);
    bool UnInstallInputProfile(CInputProfileInfo* info, CError* error);
    bool UnInstallInputProfile(int32_t code, CError* error);
    bool DeleteInputProfileData(int32_t code, CError* error);
    bool SetUserComment(CInputProfileInfo* info, CError* error);

    // The installed profiles by colour mode and file name. Next fills the record and moves on;
    // it returns false once the list has ended, and that last call's record is valid too.
    bool GetInputProfileDataStartPos(CError* error);
    bool GetNextInputProfile(CInputProfileInfo* info, CError* error);

    bool GetProfileData(int32_t code, CInputProfileInfo* info, CError* error);
    // Looks the record's file name up; false when no row has it.
    bool IsSameProfile(CInputProfileInfo* info, int32_t& code, QString& fileName, QString& name,
                       SYSTEMTIME* createDate, bool& installed, CError* error);
    bool IsSameData(CInputProfileInfo* info, int32_t& code, CError* error);
    bool IsProfileInstallNow(int32_t code, CError* error);
    bool GetColorModeName(int32_t colorModeCode, QString& name, CError* error);

    // Row counts; -1 when the table cannot be opened.
    int32_t GetCount(bool onlyInstalled, CError* error);
    int32_t GetRGBProfileCount(bool onlyInstalled, CError* error);
    int32_t GetCMYKProfileCount(bool onlyInstalled, CError* error);

protected:
    bool InitInputProfileAccess(CError* error);
    bool InitDisplayInputProfileAccess(CError* error);
    bool InitColorModeAccess(CError* error);
    bool InitProfileCodeManage(CError* error);

private:
    // Sets the columns that registration and re-registration both write.
    bool WriteRegistration(tagInputProfileInfo& record, CError* error);
    bool TakeCode(tagInputProfileInfo& record, CError* error);
    bool SetUninstall(int32_t code, CError* error);
    int32_t GetColorModeCount(int32_t colorMode, bool onlyInstalled, CError* error);

    RecordsetAccess* m_pInputProfile = nullptr;
    RecordsetAccess* m_pDisplayInputProfile = nullptr;
    RecordsetAccess* m_pColorMode = nullptr;
    RecordsetAccess* m_pProfileCodeManage = nullptr;
};

} // namespace ledgerwell
