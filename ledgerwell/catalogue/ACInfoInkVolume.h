#pragma once
// The ink volume of one dot per model, ink variation, output setting, dot size, wave form and
// ink colour, from the catalogue tables of the RIP database (id 0), and the volumes stored for
// one device-profile file.

#include "ledgerwell/engine/DBAccess.h"
#include "tintcore/DeviceProfileInfo.h"

namespace ledgerwell {

class LEDGERWELL_EXPORT CACInfoInkVolume : public CDBAccess
{
public:
    CACInfoInkVolume();
    ~CACInfoInkVolume() override;

    using DeviceProfileInfo = tintcore::_tagDeviceProfileInfo;

    // The dot values of the profile's dot type (1: one value, 2: three, other: none) go into
    // values from index 0. False when no row matches.
    bool GetInkVolume(const DeviceProfileInfo* info, int32_t dotSizeCode, uint32_t values[], int32_t inkColorCode,
                      CError* error);
    // Waveform 0 reads the plain table. When no row matches the values are 0 and the result true.
    bool GetInkVolumeWF(const DeviceProfileInfo* info, int32_t dotSizeCode, int32_t waveformCode, uint32_t values[],
                        int32_t inkColorCode, CError* error);
    // values[count - 1 - i] = the i-th number of Shot1 x dotSizes[i]; at most three values.
    bool GetInkVolumeSD(const DeviceProfileInfo* info, const uint32_t dotSizes[], int32_t count, uint32_t values[],
                        int32_t inkColorCode, CError* error);

    // The same for the volumes stored with a profile file, each with the row's InkDotStatus.
    bool GetInkVolumes(const QString& fileName, int32_t dotSizeCode, int32_t inkColorCode, int32_t values[],
                       int32_t& status, int32_t count, CError* error);
    bool GetInkVolumesSD(const QString& fileName, const int32_t dotSizes[], int32_t count, int32_t inkColorCode,
                         const QString& outputSettingCode, int32_t values[], int32_t& status, int32_t reserved,
                         CError* error);
    bool GetInkVolumesWF(const QString& fileName, int32_t waveformCode, int32_t dotSizeCode, int32_t inkColorCode,
                         int32_t values[], int32_t& status, int32_t count, CError* error);

protected:
    bool InitDotVolume(CError* error);
    bool InitDotVolumeSD(CError* error);
    bool InitDotVolumeWF(CError* error);
    bool InitOutputSetting(CError* error);
    bool InitInkVariation(CError* error);
    bool InitProfileInkVolume(CError* error);
    bool InitProfileInkVolumeSD(CError* error);
    bool InitProfileInkVolumeWF(CError* error);

    bool GetOutputSettingCode(const DeviceProfileInfo* info, QString& code, CError* error);
    bool GetInkVariationCode(const DeviceProfileInfo* info, QString& code, CError* error);

private:
    RecordsetAccess* m_pDotVolume = nullptr;
    RecordsetAccess* m_pDotVolumeSD = nullptr;
    RecordsetAccess* m_pDotVolumeWF = nullptr;
    RecordsetAccess* m_pOutputSetting = nullptr;
    RecordsetAccess* m_pInkVariation = nullptr;
    RecordsetAccess* m_pProfileInkVolume = nullptr;
    RecordsetAccess* m_pProfileInkVolumeSD = nullptr;
    RecordsetAccess* m_pProfileInkVolumeWF = nullptr;
};

} // namespace ledgerwell
