#pragma once
// Writes the registrations carried over from the RIP's previous database into the current one
// (id 0), after checking that the current catalogue still supports each profile.

#include "ledgerwell/engine/DBAccess.h"

#include <memory>

namespace ledgerwell {

class CACAliasOutputName;
class CProfileDataInfo;
class CInputProfileInfo;
struct _tagDBDeviceProfileInfo;

class LEDGERWELL_EXPORT CNewDBAccess : public CDBAccess
{
public:
    CNewDBAccess();
    ~CNewDBAccess() override;

    // The model variant is handled, the ink set belongs to it, and a print mode matches: its own,
    // or one meant for every label, ink set or wave form.
    bool IsSupportSetting(CProfileDataInfo* data, CError* error);
    // Marks the record's model variant handled; false when it is missing or handled already.
    bool UpdateIsHandling(CProfileDataInfo* data, CError* error);
    // A new DeviceProfile row under the record's code, then the medium's MediaName row when it
    // is missing. On a failure neither row is stored.
    bool AddDeviceProfile(CProfileDataInfo* data, CError* error);
    bool AddInputProfile(CInputProfileInfo* data, CError* error);
    bool IsExistMediaMaterial(CProfileDataInfo* data, CError* error);
    bool SetProfileCodeManage(int32_t deviceCodeSource, int32_t inputCodeSource, CError* error);

protected:
    bool InitDeviceProfile(CError* error);
    bool InitInputProfile(CError* error);
    bool InitMedia(CError* error);
    bool InitModel(CError* error);
    bool InitModelUseInk(CError* error);
    bool InitPass(CError* error);
    bool InitMediaMaterial(CError* error);
    bool InitDotType(CError* error);
    bool InitOutputSetting(CError* error);
    // A "None" label becomes the output setting's name and dot type, when the catalogue has them.
    void CheckOutputSettingName(_tagDBDeviceProfileInfo& info, CError* error);

private:
    bool Open(RecordsetAccess*& rs, const QString& table, bool readOnly, CError* error);
    bool SelectModel(const _tagDBDeviceProfileInfo& info, bool onlyHandled, CError* error);
    bool WriteDeviceProfile(_tagDBDeviceProfileInfo& info, CError* error);
    // 1 added, 0 present already, -1 failed.
    int AddMediaName(const _tagDBDeviceProfileInfo& info, CError* error);
    void RemoveDeviceProfile(int32_t code);

    RecordsetAccess* m_pDeviceProfile = nullptr;
    RecordsetAccess* m_pInputProfile = nullptr;
    RecordsetAccess* m_pMedia = nullptr;
    RecordsetAccess* m_pModel = nullptr;
    RecordsetAccess* m_pModelUseInk = nullptr;
    RecordsetAccess* m_pPass = nullptr;
    RecordsetAccess* m_pMediaMaterial = nullptr;
    RecordsetAccess* m_pDotType = nullptr;
    RecordsetAccess* m_pOutputSetting = nullptr;
    std::unique_ptr<CACAliasOutputName> m_pAliasOutputName;
};

} // namespace ledgerwell
