#pragma once
// Registers device-profile files in a profile database and reads them back: the consistency
// check against the catalogue (which also fills the display names), the profile row under a
// newly allocated code with the medium's name row, uninstalling, user comments, the list of
// installed profiles and the search for a profile with the same settings.

#include "ledgerwell/engine/DBAccess.h"
#include "ledgerwell/catalogue/ProfileDataInfo.h"

#include <QString>
#include <memory>

namespace ledgerwell {

class CACAliasOutputName;

class LEDGERWELL_EXPORT CACDeviceProfile : public CDBAccess
{
public:
    CACDeviceProfile();
    // For ids 5 to 7: the database at that path.
    CACDeviceProfile(const QString& path, uint32_t id);
    ~CACDeviceProfile() override;

    // 0, or -1 model, -2 ink set, -3 output setting or print mode, -4 half-tones, -5 separation,
    // -6 printer mask: the first step that fails.
    int IsProfileConsistency(CProfileDataInfo* info, CError* error);
    bool InstallProfile(CProfileDataInfo* info, CError* error);
    bool UnInstallDeviceProfile(CProfileDataInfo* info, CError* error);
    bool SetProfileUserComment(CProfileDataInfo* info, CError* error);

    // The installed profiles; the next call returns false after the last one, whose values are valid.
    bool GetProfileDataStartPos(CError* error);
    bool GetNextProfileData(CProfileDataInfo* info, CError* error);

    bool IsSameSettingProfile(CProfileDataInfo* info, int32_t& code, QString& fileName,
                              SYSTEMTIME& createDate, bool& installed, int* replaceICC, CError* error);

    bool GetHalftoneHeadPos(int32_t halfToneGroupCode, CError* error);
    bool GetHalftoneNext(int32_t& halfToneCode, QString& name, CError* error);
    bool GetPassHeadPos(CProfileDataInfo* info, CError* error);
    bool GetPassNext(int32_t& pass, int32_t& highSpeed, CError* error);
    bool GetPrintDirection(CProfileDataInfo* info, bool& direction, CError* error);

    // -1 when the table cannot be opened.
    int32_t GetDeviceProfileCount(bool onlyInstalled, CError* error);
    bool IsSameFileName(const QString& fileName, int32_t& code, CError* error);
    bool GetModelNameTL(const QString& modelCode, const QString& subCode, const QString& internalCode,
                        QString& name, CError* error);
    bool GetOutputSetting(const QString& modelCode, const QString& subCode, const QString& internalCode,
                          const QString& outputSettingCode, QString& text, CError* error);
    bool MakeDisplayInksetName_En(int32_t colorsetCode, const QString& inkVariationCode, QString& name,
                                  CError* error);

protected:
    bool InitProfileAccess(CError* error);
    bool InitCheckInksetAccess(CError* error);
    bool InitCheckOutputSettingAccess(CError* error);
    bool InitModelAccess(CError* error);
    bool InitMediaAccess(CError* error);
    bool InitSeparationAccess(CError* error);
    bool InitHalfToneGroup(CError* error);
    bool InitHalfToneName(CError* error);
    bool InitDisplayModel(CError* error);
    bool InitProfileCodeManage(CError* error);
    bool _InitMaskData(CError* error);
    bool InitPassAccess(CError* error);
    bool InitLangAccess(CError* error);
    bool InitMediaMaterialAccess(CError* error);
    bool InitOutputSettingCodeAccess(CError* error);
    bool InitDotType(CError* error);

    bool IsModelInDB(_tagDBDeviceProfileInfo& info, CError* error);
    bool IsInksetInModel(_tagDBDeviceProfileInfo& info, CError* error);
    bool IsOutputSettingInModel(_tagDBDeviceProfileInfo& info, CError* error);
    bool IsHalfToneGroup(int32_t halfToneGroupCode, CError* error);
    bool IsHalfToneCode(int32_t halfToneCode, CError* error);
    bool IsSeparation(_tagDBDeviceProfileInfo& info, CError* error);
    bool _IsMaskData(uint32_t maskId, CError* error);
    bool IsMediaMaterial(_tagDBDeviceProfileInfo& info, CError* error);

    bool SetDataToDeviceProfileSection(_tagDBDeviceProfileInfo& info, CError* error);
    bool SetDataToMediaNameSection(const _tagDBDeviceProfileInfo& info, CError* error);
    bool SetUnInstallFlagDeviceProfile(int32_t code, CError* error);

    bool GetModelName(_tagDBDeviceProfileInfo& info, CError* error);
    bool GetInksetData(_tagDBDeviceProfileInfo& info, CError* error);
    // After a CheckInkset row is selected.
    bool MakeDisplayInksetName(_tagDBDeviceProfileInfo& info, CError* error);
    bool GetMediaName(_tagDBDeviceProfileInfo& info, CError* error);
    bool GetSeparationName(_tagDBDeviceProfileInfo& info, CError* error);
    // The system's language when the database carries it, else English (and false).
    bool GetLangCode(uint16_t& langCode, CError* error);
    bool MakeDisplayVariationName_En(_tagDBDeviceProfileInfo& info, CError* error);

private:
    bool SelectProfile(int32_t code, CError* error);
    bool SetProfileColumns(const _tagDBDeviceProfileInfo& info, bool newRow, CError* error);
    bool TakeProfileCode(int32_t& code, CError* error);
    bool WithdrawProfile(int32_t code);

    RecordsetAccess* m_pProfile = nullptr;
    RecordsetAccess* m_pCheckInkset = nullptr;
    RecordsetAccess* m_pCheckOutputSetting = nullptr;
    RecordsetAccess* m_pModel = nullptr;
    RecordsetAccess* m_pMedia = nullptr;
    RecordsetAccess* m_pSeparation = nullptr;
    RecordsetAccess* m_pHalfToneGroup = nullptr;
    RecordsetAccess* m_pHalfToneName = nullptr;
    RecordsetAccess* m_pDisplayModel = nullptr;
    RecordsetAccess* m_pProfileCodeManage = nullptr;
    RecordsetAccess* m_pMaskData = nullptr;
    RecordsetAccess* m_pPass = nullptr;
    RecordsetAccess* m_pLang = nullptr;
    RecordsetAccess* m_pMediaMaterial = nullptr;
    RecordsetAccess* m_pOutputSetting = nullptr;
    RecordsetAccess* m_pDotType = nullptr;
    std::unique_ptr<CACAliasOutputName> m_pAliasOutputName;
};

} // namespace ledgerwell
