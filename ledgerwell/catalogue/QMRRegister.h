#pragma once
// The register of the second database: downloaded device profiles (DEVICEPROFILE) with their
// localised media names and comments (PROFILELOCALE), tied together by INDEX_NO.

#include "ledgerwell/engine/DBAccess.h"

#include <memory>

namespace ledgerwell {

class CProfileDataInfo;

// One registered profile, as GetRegisteredInfo returns it.
struct LEDGERWELL_EXPORT RegisteredInfo
{
    int32_t INDEX_NO = 0;
    QString MACHINE_CD;
    QString MACHINE_SUB_CD;
    QString MACHINE_INNER_CD;
    int32_t FILE_SIZE = 0;
    QString INK_VARIATION_CD;
    int32_t COLOR_SET_CD = 0;
    QString OUTPUT_SETTING_CD;
    QString INFO_URL;
    QString VARIABLE_KIND;
    int32_t OUTPUT_PATH_CNT = 0;
    int32_t PRINT_DIRECTION = 0;
    int32_t HIGH_SPEED_PRINT = 0;
    int32_t COAT_CNT = 0;
    int32_t HALFTONE_CD = 0;
    int32_t HALFTONE_KIND = 0;
    QString PROFILE_SAVE_YMD;
    QString PROFILE_VERSION;
    QString MEDIA_CD;
    QString CREATE_USER_NAME;
    QString REQ_VERSION_FARM;
    int32_t REQ_VERSION_KT = 0;
    QString MEDIA_MAKER_CD;
    QString MEDIA_MATERIAL_CD;
    QString F_FIGURE;
    QString MODEL_NAME;
    QString szMediaName;     // of the "ALL" or "NJP" row
    QString szMediaNameJP;   // of the "JP" row
    QString szInfoComment;   // of the "ALL" or "NJP" row
    QString szInfoCommentJP; // of the "JP" row
};

// The caller's description of one downloaded profile.
struct LEDGERWELL_EXPORT ProfileInfo
{
    int32_t nIndexNo = 0; // written by SetDeviceProfile
    QString szFileName;
    QString szSaveDate;       // "YYYYMMDD" (second form)
    QString szProfileVersion; // (second form)
    QString szMediaNameJP;
    QString szMediaName;
    QString szInfoURL; // (first form)
    int32_t nFileSize = 0;
    QString szMediaMakerCode;
    QString szMediaMaterialCode;
    int32_t nReqVersionKT = 0;
    QString szFFigure;
    QString szReqVersionFarm; // empty: none
    QString szInfoCommentJP;
    QString szInfoComment;
    const RegisteredInfo* pDeviceData = nullptr; // the device condition (second form)
};

class LEDGERWELL_EXPORT CQMRRegister : public CDBAccess
{
public:
    CQMRRegister();
    // The second database at that path, as database id 7.
    explicit CQMRRegister(const QString& path);
    ~CQMRRegister() override;

    bool InitDevice(CError* error);
    bool InitLocale(CError* error);

    // Registers the profile under a new INDEX_NO, or in place of the row of the same file name
    // under its INDEX_NO; the index is written into the ProfileInfo. On any failure nothing is stored.
    bool SetDeviceProfile(ProfileInfo* profile, CProfileDataInfo* data, CError* error);
    bool SetDeviceProfile(ProfileInfo* profile, CError* error);
    // Replaces the locale rows of the profile's INDEX_NO: one "ALL" row, or "NJP" and "JP" rows
    // when there is a Japanese name or comment.
    bool SetProfileLocale(ProfileInfo* profile, CError* error);
    bool IsRegisteredInfo(const QString& fileName, CError* error);

    bool GetRegisteredModelStartPos(CError* error);
    bool GetRegisteredModel(QString& modelName, QString& machineCode, QString& machineSubCode, CError* error);
    bool GetRegisteredProfileStartPos(const QString& machineCode, const QString& machineSubCode, CError* error);
    bool GetRegisteredProfile(QString& fileName, CError* error);
    // Owned by this object until the next call; null for an unknown file.
    RegisteredInfo* GetRegisteredInfo(const QString& fileName, CError* error);

private:
    bool WriteDeviceRow(ProfileInfo* profile, const RegisteredInfo& row, bool withUserName, CError* error);
    bool AddLocaleRow(int32_t index, const QString& area, const QString& mediaName, const QString& comment,
                      CError* error);
    void ReadLocaleRow(QString& mediaName, QString& comment);

    RecordsetAccess* m_pDevice = nullptr;
    RecordsetAccess* m_pLocale = nullptr;
    std::unique_ptr<RegisteredInfo> m_pRegisteredInfo;
};

} // namespace ledgerwell
