#pragma once
// ICC profile entries (type 10, and type 18 on route 0x100): the buffer is a whole ICC
// profile, byte for byte as it was loaded.

#include "tintcore/ProfileDataEntry.h"

#include <QString>
#include <cstdint>

namespace tintcore {

class CError;

class TINTCORE_EXPORT CICMEntry : public CProfileDataEntry
{
public:
    // A profile of printer or display device values: CMYK or RGB data.
    enum
    {
        ICM_OPTION_OUTPUT = 1
    };

    CICMEntry();
    ~CICMEntry() override;

    // Reads an ICC profile file into the entry (a used type of 0 becomes 10). With option
    // ICM_OPTION_OUTPUT the profile must have the CMYK or the RGB colour space. On failure the
    // entry is unchanged and error is the reason: TCERR_OPEN / TCERR_READ / TCERR_FORMAT, or
    // TCERR_NONE (0) when a readable profile has another colour space.
    bool Load(const QString& path, long& error, int option);
    bool Load(const QString& path, CError& error, int option);

    // Number of colour channels of the profile's data colour space (0 without a profile).
    int GetColors() const { return m_nColors; }
    std::uint32_t GetColorSpace() const { return m_nColorSpace; }
    std::uint32_t GetDeviceClass() const { return m_nDeviceClass; }
    QByteArray GetIccProfile() const { return m_icc; }

    // Checks that bytes are an ICC profile this library accepts (header, size, tag table,
    // and that the colour engine opens it); reason on failure.
    static bool IsValidIccProfile(const QByteArray& bytes, QString* why = nullptr);

protected:
    bool ParseModel(const QByteArray& buffer) override;
    QByteArray PackModel() const override { return m_icc; }
    bool IsRawEntry() const override { return false; }

private:
    QByteArray m_icc;
    int m_nColors = 0;
    std::uint32_t m_nColorSpace = 0;
    std::uint32_t m_nDeviceClass = 0;
};

} // namespace tintcore
