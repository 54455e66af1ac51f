#pragma once
// The catalogue of the second database (media makers, media materials, RIP versions), read into
// tables keyed by row number or by required RIP version.

#include "ledgerwell/engine/DBAccess.h"

#include <map>

namespace ledgerwell {

struct LEDGERWELL_EXPORT MakerNameInfo
{
    QString szMakerCode;
    QString szMakerName;
};

struct LEDGERWELL_EXPORT MaterialInfo
{
    QString szMaterialCode;
    QString szNameJP;
    QString szNameEN;
};

struct LEDGERWELL_EXPORT KTXVerInfo
{
    QString szVersionName;
};

class LEDGERWELL_EXPORT CQMRInfomation : public CDBAccess
{
public:
    CQMRInfomation();
    // The second database at that path, as database id 6.
    explicit CQMRInfomation(const QString& path);
    ~CQMRInfomation() override;

    bool InitMediaMaker(CError* error);
    bool InitMediaMaterial(CError* error);
    bool InitKTXVer(CError* error);

    // Keyed 1, 2, 3 … in table order; null for an empty table or a failure. Entries of an
    // earlier call stay under their keys.
    std::map<int32_t, MakerNameInfo>* GetMediaMaker(CError* error);
    // The English rows keyed 1, 2, 3 …, each with the Japanese name of its code when there is one.
    std::map<int32_t, MaterialInfo>* GetMediaMaterial(CError* error);
    // Keyed by REQ_VERSION_KT.
    std::map<int32_t, KTXVerInfo>* GetKTXVer(CError* error);

private:
    RecordsetAccess* m_pMediaMaker = nullptr;
    RecordsetAccess* m_pMediaMaterial = nullptr;
    RecordsetAccess* m_pKTXVer = nullptr;
    std::map<int32_t, MakerNameInfo> m_mapMediaMaker;
    std::map<int32_t, MaterialInfo> m_mapMediaMaterial;
    std::map<int32_t, KTXVerInfo> m_mapKTXVer;
};

} // namespace ledgerwell
