#pragma once
// Read-only questions about the device profiles registered in the RIP database (id 0): counts
// and the default profile of a model and separation, the values of one profile by its code,
// its print modes, ink colours, half-tones and special colour sets, the whole record of one
// profile, and the printer serial and action numbers of a model family.

#include "ledgerwell/engine/DBAccess.h"
#include "ledgerwell/catalogue/ProfileDataInfo.h"

#include <QString>
#include <memory>

namespace ledgerwell {

class CACAliasOutputName;

class LEDGERWELL_EXPORT CACInfoDeviceProfile : public CDBAccess
{
public:
    CACInfoDeviceProfile();
    ~CACInfoDeviceProfile() override;

    // Lookups of one profile by its code; false when no row has the code.
    bool GetProfileName(int32_t code, QString& name, CError* error, bool withFolder, bool onlyInstalled);
    bool GetModelCode(int32_t code, QString& modelCode, QString& subCode, CError* error);
    bool GetOutputSettingCode(int32_t code, QString& outputSettingCode, CError* error);
    bool GetUserComment(int32_t code, QString& comment, CError* error);
    bool GetProfileComment(int32_t code, QString& comment, CError* error);
    bool GetLayerCount(int32_t code, int32_t& layerCount, CError* error);
    bool GetProfileNo(int32_t code, int32_t& profileNo, CError* error);
    bool GetHalfToneGroupCode(int32_t code, int32_t& halfToneGroupCode, CError* error);
    bool GetProfileVersion(int32_t code, int32_t& major, int32_t& minor, CError* error);
    bool GetInkVriationCode(int32_t code, QString& inkVariationCode, CError* error);
    bool GetInkVriationName(int32_t code, QString& inkVariationName, CError* error);
    bool GetInkTypeName(int32_t code, QString& inkTypeName, CError* error);
    bool GetInkTypeCode(int32_t code, int32_t& inkTypeCode, CError* error);
    bool GetColorset(int32_t code, int32_t& colorsetCode, QString& colorsetName, CError* error);
    bool GetInkInfo(int32_t code, int32_t& inkMakerCode, QString& inkMakerName, int32_t& inkVersion,
                    CError* error);
    bool GetMedia(int32_t code, QString& mediaCode, QString& name, QString& materialCode, CError* error);
    bool GetResolution(int32_t code, int32_t& scan, int32_t& feed, CError* error);
    bool GetDotType(int32_t code, int32_t& dotTypeCode, QString& dotTypeName, CError* error);
    // "<alias or scan x feed> <dot type>"
    bool GetOutputSettingName(int32_t code, QString& name, CError* error);
    bool GetProfileCode(const QString& fileName, int32_t& code, CError* error);
    bool GetProfileInfo(int32_t code, _tagDBDeviceProfileInfo* info, CError* error);
    bool IsInstallProfile(int32_t code, CError* error);
    // ModelName, InternalName and ModelDisplayName of the record's model variant.
    bool GetModelName(_tagDBDeviceProfileInfo* info, CError* error);

    // Counts return 0 when nothing matches, -1 with the reason when the selection fails.
    int32_t GetInstallProfileCount(const QString& modelCode, const QString& subCode, int32_t separationCode,
                                   CError* error);
    int32_t GetInstallProfileCountWithInternalCode(const QString& modelCode, const QString& subCode,
                                                   const QString& internalCode, int32_t separationCode,
                                                   CError* error);
    // -1 when the model has no installed profile for the separation.
    int32_t GetDefautProfileCode(const QString& modelCode, const QString& subCode, int32_t separationCode,
                                 CError* error);
    int32_t GetDefaultProfileCodeWithInternalCode(const QString& modelCode, const QString& subCode,
                                                  const QString& internalCode, int32_t separationCode,
                                                  CError* error);

    // Walks that return false on their last row, whose outputs are valid.
    bool GetHeadPos(const QString& modelCode, const QString& subCode, int32_t separationCode, CError* error);
    bool GetNext(int32_t& code, CError* error);
    bool GetHeadPosWithInternalCode(const QString& modelCode, const QString& subCode,
                                    const QString& internalCode, int32_t separationCode, int version,
                                    CError* error);
    bool GetNextWithInternalCode(int32_t& code, int version, CError* error);
    bool GetPassStartPos(int32_t code, int32_t action, const QString& serialNo, const QString& internalCode,
                         CError* error);
    bool GetPassNext(int32_t& pass, int32_t& highSpeed, int32_t& printDirection, int32_t& overPrintDef,
                     int32_t& passDef, int32_t& printDirectionDef, int32_t& highSpeedDef,
                     QString& qualityCode, QString& additionalSpeed, QString& printModeSetLabel,
                     QString& overPrint, QString& layerLevel, CError* error);
    bool GetInkColorStartPos(const QString& modelCode, const QString& subCode, const QString& internalCode,
                             int32_t code, CError* error);
    bool GetInkColorNext(int32_t& inkColorCode, QString& name, int32_t& infoID, int32_t& slotNo,
                         int32_t& inkColorCodeReal, CError* error);
    bool GetHalfToneStartPos(int32_t code, CError* error);
    // Gives the code only; name stays as it was.
    bool GetHalfToneNext(int32_t& halfToneCode, QString& name, CError* error);
    bool GetProfileSPColorsetHeadPos(int32_t code, const QString& internalCode, CError* error);
    bool GetProfileSPColorsetNext(int32_t& specialColorsetCode, QString& name, CError* error);
    bool GetSerialNoStartPos(const QString& modelCode, const QString& subCode, const QString& internalCode,
                             CError* error);
    bool GetSerialNoNext(QString& serialNo, CError* error);
    bool GetActionNoStartPos(const QString& modelCode, const QString& subCode, const QString& internalCode,
                             const QString& serialNo, CError* error);
    bool GetActionNoNext(int32_t& action, CError* error);

protected:
    bool InitInksetUseColorAccess(CError* error);
    bool InitPassAccess(CError* error);
    bool InitHalfToneAccess(CError* error);
    bool InitMediaAccess(CError* error);
    bool InitOutputSettingAccess(CError* error);
    bool InitInksetDetailAccess(CError* error);
    bool InitModelSuppOutputSetting(CError* error);
    bool InitDeviceAndInternalCode(CError* error);
    bool InitDeviceAndInternalCodeV3(CError* error);
    bool InitDeviceProfileAccess(CError* error);
    bool InitHalfToneName(CError* error);
    bool InitModelSPColorset(CError* error);
    bool InitModelAccess(CError* error);
    bool InitCalibrationInfo(CError* error);
    bool InitMediaMaterial(CError* error);
    bool InitPrinterSirialNo(CError* error);
    bool InitPrinterActionNo(CError* error);
    // The "Device" folder of the RIP's profile folder, worked out once.
    bool InitInstallFoler(CError* error);

    // Position their table on the matching row.
    bool FindInksetDetailTable(const QString& inksetCode, CError* error);
    bool FindOutputSettingTable(int32_t code, CError* error);
    bool FindMediaMaterialTable(const QString& materialCode, CError* error);
    // One column of the profile's row, or of the ink set's row in the current language.
    bool GetValueDeviceProfileTable(int32_t code, const QString& column, QString& value, CError* error);
    bool GetValueDeviceProfileTable(int32_t code, const QString& column, int32_t& value, CError* error);
    bool GetValueInksetDetailTable(const QString& inksetCode, const QString& column, QString& value,
                                   CError* error);
    bool GetValueInksetDetailTable(const QString& inksetCode, const QString& column, int32_t& value,
                                   CError* error);

private:
    bool FindProfile(int32_t code, CError* error);
    bool FindMediaTable(int32_t code, CError* error);
    // A column of the profile's ink set in the current language; empty when there is none.
    bool ProfileInksetText(int32_t code, const QString& column, QString& value, CError* error);
    bool FindInksetAnyLanguage(int32_t code, CError* error);
    bool OutputSettingName(const tagOutputInfo& output, const QString& dotTypeName, QString& name,
                           CError* error);
    int32_t DefaultProfileNone(const QString& modelCode, const QString& subCode, int32_t separationCode,
                               CError* error) const;
    RecordsetAccess* InternalCodeList(int version) const;

    RecordsetAccess* m_pInksetUseColor = nullptr;
    RecordsetAccess* m_pPass = nullptr;
    RecordsetAccess* m_pHalfTone = nullptr;
    RecordsetAccess* m_pMedia = nullptr;
    RecordsetAccess* m_pOutputSetting = nullptr;
    RecordsetAccess* m_pInksetDetail = nullptr;
    RecordsetAccess* m_pModelSuppOutputSetting = nullptr;
    RecordsetAccess* m_pDeviceAndInternalCode = nullptr;
    RecordsetAccess* m_pDeviceAndInternalCodeV3 = nullptr;
    RecordsetAccess* m_pDeviceProfile = nullptr;
    RecordsetAccess* m_pHalfToneName = nullptr;
    RecordsetAccess* m_pModelSPColorset = nullptr;
    RecordsetAccess* m_pModel = nullptr;
    RecordsetAccess* m_pCalibrationInfo = nullptr;
    RecordsetAccess* m_pMediaMaterial = nullptr;
    RecordsetAccess* m_pPrinterSirialNo = nullptr;
    RecordsetAccess* m_pPrinterActionNo = nullptr;
    QString m_wsDeviceFolder;
    std::unique_ptr<CACAliasOutputName> m_pAliasOutputName;
};

} // namespace ledgerwell
