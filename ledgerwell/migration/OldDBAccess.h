#pragma once
// Reads the registrations of the RIP's previous database (id 1) for carrying them over into the
// current one: device and input profiles, media names, the code counters and the handled models.

#include "ledgerwell/engine/DBAccess.h"

namespace ledgerwell {

class CProfileDataInfo;
class CInputProfileInfo;
struct _tagDBDeviceProfileInfo;

class LEDGERWELL_EXPORT COldDBAccess : public CDBAccess
{
public:
    COldDBAccess();
    ~COldDBAccess() override;

    // -1 when the table cannot be opened.
    int32_t GetDeviceProfileCount(CError* error);
    int32_t GetInputProfileCount(CError* error);

    // The walks below return true also for the last row, and false on the call after it.
    bool GetDeviceProfileListStartPos(CError* error);
    // Every row, installed or not; false when a value the profile cannot do without is unreadable.
    bool GetDeviceProfileNext(CProfileDataInfo* data, CError* error);
    bool GetInputProfileListStartPos(CError* error);
    bool GetInputProfileNext(CInputProfileInfo* data, CError* error);
    bool GetMediaListStartPos(CError* error);
    bool GetMediaNext(QString& name, int32_t& maker, QString& mediaCode, CError* error);

    // The medium of the record's MediaCode and DeviceTintwright: its name and material ("0000"
    // when the material cannot be read).
    bool GetMediaName(CProfileDataInfo* data, CError* error);
    bool GetProfileCodeManage(int32_t& deviceCodeSource, int32_t& inputCodeSource, CError* error);

    // 0 when the table cannot be opened, -1 on a count error.
    int32_t GetIsHandlingCount(CError* error, bool onlyHandled);
    bool GetIsHandlingListStartPos(CError* error, bool onlyHandled);
    bool GetIsHandlingNext(QString& modelCode, QString& subCode, QString& internalCode, CError* error);

    // Releases the database so that its file can be moved away.
    void CloseDB();

protected:
    bool InitDBInfo(CError* error);
    bool InitDeviceProfile(CError* error);
    bool InitInputProfile(CError* error);
    bool InitMedia(CError* error);
    bool InitModelAccess(CError* error);

private:
    bool SelectMedia(_tagDBDeviceProfileInfo& info, CError* error);
    bool ReadDeviceProfile(_tagDBDeviceProfileInfo& info, CError* error);

    RecordsetAccess* m_pDBInfo = nullptr;
    RecordsetAccess* m_pDeviceProfile = nullptr;
    RecordsetAccess* m_pInputProfile = nullptr;
    RecordsetAccess* m_pMedia = nullptr;
    RecordsetAccess* m_pModel = nullptr;
};

} // namespace ledgerwell
