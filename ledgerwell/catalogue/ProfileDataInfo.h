#pragma once
// One device profile as the registration, query and migration classes pass it around.
// Text fields keep their table capacities (characters, terminator included) in the comments;
// the writers cut to them where a column holds a shortened copy.

#include "ledgerwell/catalogue/ACAliasOutputName.h"
#include "ledgerwell/engine/DBAccess.h"
#include "ledgerwell/engine/Export.h"

#include <QString>
#include <cstdint>

namespace ledgerwell {

inline constexpr uint32_t kProfileValueNone = 0xFFFFFFFFu; // WaveInfo, PrintModeSetNumber
inline constexpr uint8_t kProfileActionNone = 255;         // both bytes of Action
inline constexpr int32_t kProfileCodeNew = -1;             // DeviceProfileCode not yet given

struct LEDGERWELL_EXPORT _tagDBDeviceProfileInfo
{
    QString FileName;         // 256
    tagOutputInfo OutputInfo; // model, sub-model, internal code; scan and feed resolution
    int32_t ColorsetCode = 0;
    int32_t InkTypeCode = 0;
    int32_t DotTypeCode = 0;
    int32_t InkMakerCode = 0;
    int32_t InkVersion = 0;
    QString MediaCode;                // 11
    QString MediaName;                // 65
    QString MediaMaterialCode;        // 6
    int32_t MaterialLocalizeKey = -1; // -1: the material is not in the database
    int32_t LayerCount = 0;
    int32_t DefaultPass = 0;
    int32_t DefaultDirection = 0;
    int32_t DefaultPrintMode = 0;
    int32_t DefaultHalfToneCode = -1; // below 0: none
    int32_t HalfToneGroupCode = 0;
    int32_t SeparationCode = 0;
    int32_t MajorFormatVersion = 0;
    int32_t MinorFormatVersion = 0;
    int32_t ProfileNo = 0;
    QString ProfileComment; // 65
    SYSTEMTIME CreateDate;
    int32_t DeviceTintwright = 0;
    int32_t ReplaceICC = 0;
    bool HasMaskData = false;
    uint32_t MaskID = 0;
    int32_t UsePrinterMask = 0;
    int32_t PassForDisp = 0;
    int32_t LayerCntForDisp = 0;
    uint32_t WaveInfo = kProfileValueNone;
    uint32_t PrintModeSetNumber = kProfileValueNone;
    uint8_t Action[2] = {kProfileActionNone, kProfileActionNone}; // high, low
    int32_t HQ = 0;
    QString PassLabel; // 32; "None" when the print mode has no label
    int32_t DeviceProfileCode = kProfileCodeNew;
    QString InksetCode;         // 11
    QString OutputSettingCode;  // 11
    QString ModelName;          // 33
    QString InternalName;       // 33
    QString ModelJointCode;     // 9
    QString InkVariationName;   // 33
    QString ColorsetName;       // 33
    QString InksetDisplayName;  // 64
    QString DisplayLabel;       // 33: the Label column, pass label or output-setting name
    QString DotTypeName;        // 33
    QString SeparationName;     // 33
    QString InkVariationNameEn; // 64
    SYSTEMTIME InstallDate;
    QString UserComment; // 256
    QString ModelDisplayName;
    bool IsInstalled = false;
    // Filled by the programs that save profiles of format version 3 and later.
    SYSTEMTIME SaveDate;
    QString CreateUserName; // 55

    // The Action column: high * 256 + low.
    int32_t ActionValue() const { return Action[0] * 256 + Action[1]; }
    void SetActionValue(int32_t value)
    {
        Action[0] = static_cast<uint8_t>((value >> 8) & 0xFF);
        Action[1] = static_cast<uint8_t>(value & 0xFF);
    }
};

// The caller's object for one device profile; the library touches only its record.
class LEDGERWELL_EXPORT CProfileDataInfo
{
public:
    CProfileDataInfo() = default;
    virtual ~CProfileDataInfo() = default;

    _tagDBDeviceProfileInfo& GetInfo() { return m_Info; }
    const _tagDBDeviceProfileInfo& GetInfo() const { return m_Info; }

private:
    _tagDBDeviceProfileInfo m_Info;
};

} // namespace ledgerwell
