/*
 * Loads three lookup tables of a profile database into maps that callers receive by pointer. Each
 * Get method first runs its Init method to get the recordset ready, then walks the rows and fills
 * a member map. The object owns the recordsets and the maps, so a returned pointer is good only
 * while the object lives, and a repeated call adds to the same map.
 */
#include "ledgerwell/catalogue/QMRInfomation.h"

#include "ledgerwell/engine/RecordsetAccess.h"
#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

namespace {

const QString kEnglish = QStringLiteral("9");
const QString kJapanese = QStringLiteral("17");

QString LanguageFilter(const QString& language)
{
    return detail::FormatFilter(QStringLiteral("LANG_ID = '%1'"), language);
}

// Positions on the first row of a table that has rows.
bool HasRows(RecordsetAccess* rs, CError* error)
{
    return rs->MoveFirst(error) && rs->GetRecordCount(error) > 0;
}

} // namespace

CQMRInfomation::CQMRInfomation() = default;

CQMRInfomation::CQMRInfomation(const QString& path) : CDBAccess(path, 6) {}

// The recordsets go before the CDBAccess base is destroyed. One that was never opened is still
// null, and delete does nothing for it.
CQMRInfomation::~CQMRInfomation()
{
    delete m_pMediaMaker;
    delete m_pMediaMaterial;
    delete m_pKTXVer;
}

bool CQMRInfomation::InitMediaMaker(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pMediaMaker, QStringLiteral("MEDIAMAKER"), false, error);
}

bool CQMRInfomation::InitMediaMaterial(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pMediaMaterial, QStringLiteral("MEDIAMATERIAL"), false, error);
}

bool CQMRInfomation::InitKTXVer(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pKTXVer, QStringLiteral("KTXVERSION"), false, error);
}

std::map<int32_t, MakerNameInfo>* CQMRInfomation::GetMediaMaker(CError* error)
{
    if (!InitMediaMaker(error) || !HasRows(m_pMediaMaker, error))
        return nullptr;
    // The key restarts at 1 in every call, and emplace keeps an entry already under its key. If a
    // first call stored keys 1 to 3, a second one over four rows adds only key 4.
    for (int32_t key = 1; m_pMediaMaker->IsValidPosition(); ++key, m_pMediaMaker->MoveNext(error)) {
        MakerNameInfo info;
        if (!m_pMediaMaker->GetText(QStringLiteral("MEDIA_MAKER_CD"), info.szMakerCode, error) ||
            !m_pMediaMaker->GetText(QStringLiteral("MEDIA_MAKER_NAME"), info.szMakerName, error))
            return nullptr;
        m_mapMediaMaker.emplace(key, info);
    }
    return &m_mapMediaMaker;
}

// Makes two passes over one recordset: English rows create the entries, then Japanese rows only
// add names to them, so the order matters. A failed read returns null but leaves the entries made
// so far in the map.
std::map<int32_t, MaterialInfo>* CQMRInfomation::GetMediaMaterial(CError* error)
{
    if (!InitMediaMaterial(error))
        return nullptr;
    RecordsetAccess* rs = m_pMediaMaterial;
    if (rs->SetFilter(LanguageFilter(kEnglish), error)) {
        if (!HasRows(rs, error))
            return nullptr;
        for (int32_t key = 1; rs->IsValidPosition(); ++key, rs->MoveNext(error)) {
            MaterialInfo info;
            if (!rs->GetText(QStringLiteral("MEDIA_MATERIAL_CD"), info.szMaterialCode, error) ||
                !rs->GetText(QStringLiteral("MEDIA_MATERIAL_NAME"), info.szNameEN, error))
                return nullptr;
            m_mapMediaMaterial.emplace(key, info);
        }
    }
    if (rs->SetFilter(LanguageFilter(kJapanese), error)) {
        for (; rs->IsValidPosition(); rs->MoveNext(error)) {
            QString code, name;
            if (!rs->GetText(QStringLiteral("MEDIA_MATERIAL_CD"), code, error) ||
                !rs->GetText(QStringLiteral("MEDIA_MATERIAL_NAME"), name, error))
                return nullptr;
            // A Japanese name belongs to the first English entry of its code; without one it is dropped.
            for (auto& [key, info] : m_mapMediaMaterial) {
                if (info.szMaterialCode == code) {
                    info.szNameJP = name;
                    break;
                }
            }
        }
    }
    return &m_mapMediaMaterial;
}

std::map<int32_t, KTXVerInfo>* CQMRInfomation::GetKTXVer(CError* error)
{
    if (!InitKTXVer(error) || !HasRows(m_pKTXVer, error))
        return nullptr;
    // The version itself is the key, so of two rows with the same REQ_VERSION_KT the first one
    // read is kept.
    for (; m_pKTXVer->IsValidPosition(); m_pKTXVer->MoveNext(error)) {
        int32_t version = 0;
        KTXVerInfo info;
        if (!m_pKTXVer->GetLong(QStringLiteral("REQ_VERSION_KT"), version, error) ||
            !m_pKTXVer->GetText(QStringLiteral("KTX_VER_NAME"), info.szVersionName, error))
            return nullptr;
        m_mapKTXVer.emplace(version, info);
    }
    return &m_mapKTXVer;
}

} // namespace ledgerwell
