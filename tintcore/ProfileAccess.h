#pragma once
// Read access to a profile file for printing: the information record and the values the RIP
// settings are filled from. Init loads the file; every getter returns true with the value, or
// false (filling the CError given to Init, when the getter has none of its own) when the
// profile does not hold it.

#include "tintcore/DeviceProfileInfo.h"
#include "tintcore/Error.h"
#include "tintcore/Export.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace tintcore {

class CProfileData;
class CMediaPropertyDataEntry;
class CLargeParameterDataEntry;
struct tagTovaDatas;

// The mask parameters of a profile: the RIP library version it needs and the first pass-mask
// block's parameters.
struct tagMaskParameters
{
    int nRequiredVersion[4] = {0, 0, 0, 0}; // major, minor, build, revision
    int nKind = 0;
    int nParamCount = 0;
    int aParam[16] = {};
};

class TINTCORE_EXPORT CProfileAccess
{
public:
    CProfileAccess();
    virtual ~CProfileAccess();

    bool Init(const QString& path, CError& error);
    bool IsInitialized() const { return m_pProfile != nullptr; }
    int GetFileKind() const { return m_nFileKind; }
    const CProfileData* GetProfileData() const { return m_pProfile.get(); }
    const _tagDeviceProfileInfo& GetProfileInfo() const;

    // Routes and the ICC profile.
    bool IsV3Route() const;  // a RIP V3 profile with route 4
    bool IsICCRoot() const;
    int GetIccProfile(QByteArray& bytes) const; // bytes of the first ICC entry; its size
    int GetDotType() const;                     // 1 one size, 2 variable dot, 0 unknown
    // Number of the last calibration container of the history, when there is one.
    bool GetMultiCalibrationCode(int& code) const;

    // Pass mask (mask-download entry).
    bool IsSupportTovaVersion() const;
    bool GetMaskParameters(tagMaskParameters& params) const;
    bool GetMaskParamCount(int& count) const;
    bool GetMaskParameter(int index, int& value) const;
    bool GetPrinterMaskParamCount(int& count) const;
    bool GetPrinterMaskParameter(int index, int& value) const;

    // Media property records (by their used types 1 to 11).
    bool GetMediaCorrect(int& value) const;                  // 1
    bool GetHeaterCount(int& count) const;                   // 2
    bool GetHeaterTemperature(int heater, int& value) const; // 2
    bool GetDotSize(int& value) const;                       // 3
    bool GetMediaFeedSpeed(int& value) const;                // 4
    bool GetWaveFormParam(int& value) const;                 // 5
    bool GetDotSize_SD(std::vector<int>& values) const;      // 6
    bool GetPassDensity(std::vector<int>& values) const;     // 7
    bool GetPassMaskParam(std::vector<int>& values) const;   // 8
    bool GetUVLampParam(std::vector<int>& values) const;     // 9
    bool GetTopBlowerParam(int& value) const;                // 10
    bool GetFeedDirectionParam(int& value) const;            // 11
    // The header's wave-form number (0 when not set).
    int GetWaveParam() const;

    // Large parameters: the lamp preset (kind 1 record, value 0) and the curing pattern
    // (kind 2 record) that fits a print condition. A pattern value of -1 fits any condition,
    // and a pass of 999 asked for fits any pattern's pass.
    bool GetUvModeRecommend(int& value) const;
    bool GetUVLamp500ParamCount(int& count, int pass, int highSpeed, int direction, int layerCode);
    bool GetUVLamp500Parameter(int index, int& value) const;
    bool GetUVLamp500SplitCount(int& count) const;
    bool GetUVLamp500SplitParamCount(int split, int& count) const;

private:
    const CMediaPropertyDataEntry* FindMediaRecord(int usedType) const;
    bool GetSingle(int usedType, int& value) const;
    bool GetAll(int usedType, std::vector<int>& values) const;
    const tagTovaDatas* FirstTovaData() const;
    const CLargeParameterDataEntry* FindLargeRecord(int kind) const;

    std::unique_ptr<CProfileData> m_pProfile;
    int m_nFileKind = 0;
    CError* m_pError = nullptr;
    int m_nPattern = -1; // pattern chosen by GetUVLamp500ParamCount
};

} // namespace tintcore
