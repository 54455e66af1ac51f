#pragma once
// Read-only questions about the registered input profiles of the RIP database (id 0): counts,
// the default RGB and CMYK profile, the lists of one colour mode and the file names.

#include "ledgerwell/engine/DBAccess.h"
#include "ledgerwell/catalogue/InputProfileInfo.h"

namespace ledgerwell {

class LEDGERWELL_EXPORT CACInfoInputProfile : public CDBAccess
{
public:
    CACInfoInputProfile();
    ~CACInfoInputProfile() override;

    // Installed profiles of the colour mode: 0 when none, -1 on a failure with a reason.
    int32_t GetInstallRGBProfileCount(CError* error);
    int32_t GetInstallCMYKProfileCount(CError* error);
    // The first installed profile of the colour mode; none: reason 0x08008003, code -1, false.
    bool GetDefaultRGBProfile(int32_t& code, CError* error);
    bool GetDefaultCMYKProfile(int32_t& code, CError* error);

    // The installed profiles of one colour mode. Next returns false once the list has ended;
    // that last call's outputs are valid too.
    bool GetHeadPosRGBProfile(CError* error);
    bool GetHeadPosCMYKProfile(CError* error);
    bool GetNextRGBProfile(int32_t& code, QString& fileName, CError* error);
    bool GetNextCMYKProfile(int32_t& code, QString& fileName, CError* error);

    // The stored file name, with withFolder put right after the input folder.
    bool GetProfileFileName(int32_t code, QString& fileName, CError* error, bool withFolder);
    bool IsInstallProfile(int32_t code, CError* error);

protected:
    bool InitInputProfileAccess(CError* error);
    bool InitInstallFolder();
    bool GetNextProfile(int32_t& code, QString& fileName, CError* error);

private:
    int32_t GetInstallCount(int32_t colorMode, CError* error);
    bool GetDefaultProfile(int32_t colorMode, const QString& noneText, int32_t& code, CError* error);
    bool GetHeadPos(int32_t colorMode, CError* error);

    RecordsetAccess* m_pInputProfile = nullptr;
    QString m_wsInstallFolder;
};

} // namespace ledgerwell
