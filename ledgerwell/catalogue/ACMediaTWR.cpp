/*
 * Lists, adds and deletes the user's media through two recordsets that are opened together. Checks
 * and changes go to the table MediaName_TWR; listing and counting go to the stored query
 * DisplayMediaName_TWR, which joins in the text id of the material. After a stored change
 * RefreshDisplay updates the listing. A walk begins with GetMediaTWRHeadPos, since GetMediaTWRNext
 * opens nothing itself.
 */
#include "ledgerwell/catalogue/ACMediaTWR.h"

#include "ledgerwell/catalogue/MediaNameRule.h"
#include "ledgerwell/catalogue/TableSelection.h"

#include <utility>

namespace ledgerwell {

namespace {

const QString kMediaCode = QStringLiteral("MediaCode");

} // namespace

CACMediaTWR::CACMediaTWR()
{
    m_dwDBID = 3;
}

CACMediaTWR::~CACMediaTWR()
{
    delete m_pMediaTWR;
    delete m_pDisplayMediaTWR;
}

bool CACMediaTWR::InitMediaTWRAccess(CError* error)
{
    // The pointers are either both set or both null between calls: when the second open fails, the
    // first recordset is deleted again. Methods that get past this function may therefore use
    // either one without a test.
    if (m_pMediaTWR && m_pDisplayMediaTWR)
        return true;
    delete m_pMediaTWR;
    m_pMediaTWR = GetRecordsetAccess(QStringLiteral("MediaName_TWR"), error, false);
    if (!m_pMediaTWR)
        return false;
    m_pDisplayMediaTWR = GetRecordsetAccess(QStringLiteral("DisplayMediaName_TWR"), error, false);
    if (!m_pDisplayMediaTWR) {
        delete m_pMediaTWR;
        m_pMediaTWR = nullptr;
        return false;
    }
    return true;
}

bool CACMediaTWR::GetMediaTWRHeadPos(CError* error)
{
    return InitMediaTWRAccess(error) && m_pDisplayMediaTWR->SetSort(QStringLiteral("MediaCode ASC"), error) &&
           m_pDisplayMediaTWR->MoveFirst(error);
}

int32_t CACMediaTWR::GetMediaTWRCount(CError* error)
{
    if (!InitMediaTWRAccess(error))
        return 0;
    return m_pDisplayMediaTWR->GetRecordCount(error);
}

bool CACMediaTWR::GetMediaTWRNext(QString& mediaCode, QString& nameEN, QString& nameJP, QString& nameIN,
                                  QString& materialCode, int32_t& localizeKey, CError* error)
{
    RecordsetAccess* rs = m_pDisplayMediaTWR;
    if (!rs || !rs->IsValidPosition())
        return false;
    // A medium whose material the catalogue does not know still lists, with key 0.
    // The names stay the same strings row after row, so the recordset finds their columns at once.
    static const QString kNameEN = QStringLiteral("NameEN"), kNameJP = QStringLiteral("NameJP"),
                         kNameIN = QStringLiteral("NameIN"), kMaterial = QStringLiteral("MediaMaterialCode"),
                         kKey = QStringLiteral("MaterialLocalizeKey");
    // These two columns may be NULL: the table allows a medium without a material, and the left
    // join of the listing gives no key when the material is not found. They are tested as variants
    // before being converted.
    QVariant material, key;
    if (!rs->GetText(kMediaCode, mediaCode, error) || !rs->GetText(kNameEN, nameEN, error) ||
        !rs->GetText(kNameJP, nameJP, error) || !rs->GetText(kNameIN, nameIN, error) ||
        !rs->GetVariant(kMaterial, material, error) || !rs->GetVariant(kKey, key, error))
        return false;
    materialCode = material.isNull() ? QString() : material.toString();
    if (key.isNull())
        localizeKey = 0;
    else if (!rs->GetLong(kKey, localizeKey, error))
        return false;
    rs->MoveNext(error);
    return true;
}

bool CACMediaTWR::IsSameMediaCode(const QString& mediaCode, CError* error)
{
    return InitMediaTWRAccess(error) && m_pMediaTWR->FindText(kMediaCode, mediaCode, error);
}

// This check and its two siblings differ only in the name column they pass. With nine-character
// codes the first four characters tell the user: for 123400001 a name already stored under
// 123400002 is refused, while the same name under 123500001 is no obstacle. False also comes back
// when the table could not be read, so a caller has to look at the error to tell the two apart.
// The filter of m_pMediaTWR is cleared by the check.
bool CACMediaTWR::IsRegisterableMediaNameJ(const QString& mediaCode, const QString& name, CError* error)
{
    return InitMediaTWRAccess(error) &&
           CMediaNameRule::IsRegisterableName(*m_pMediaTWR, QStringLiteral("NameJP"), mediaCode, name, error);
}

bool CACMediaTWR::IsRegisterableMediaNameE(const QString& mediaCode, const QString& name, CError* error)
{
    return InitMediaTWRAccess(error) &&
           CMediaNameRule::IsRegisterableName(*m_pMediaTWR, QStringLiteral("NameEN"), mediaCode, name, error);
}

bool CACMediaTWR::IsRegisterableMediaNameI(const QString& mediaCode, const QString& name, CError* error)
{
    return InitMediaTWRAccess(error) &&
           CMediaNameRule::IsRegisterableName(*m_pMediaTWR, QStringLiteral("NameIN"), mediaCode, name, error);
}

bool CACMediaTWR::IsSameUserCode(const QString& codeA, const QString& codeB)
{
    return CMediaNameRule::IsSameUserCode(codeA, codeB);
}

void CACMediaTWR::RefreshDisplay()
{
    // The row is stored whatever this gives: a listing that cannot be re-read is no failure of
    // the change, so its reason is not handed to the caller.
    CError ignored;
    m_pDisplayMediaTWR->Update(&ignored);
}

int32_t CACMediaTWR::AddMediaName(const QString& mediaCode, const QString& nameEN, const QString& nameJP,
                                  const QString& nameIN, const QString& materialCode, CError* error)
{
    if (!InitMediaTWRAccess(error))
        return 0;
    // A check that could not look is a failure (0), not a refusal (-1).
    CError check;
    bool refused = IsSameMediaCode(mediaCode, &check);
    using Check = bool (CACMediaTWR::*)(const QString&, const QString&, CError*);
    const std::pair<Check, const QString*> names[] = {{&CACMediaTWR::IsRegisterableMediaNameJ, &nameJP},
                                                      {&CACMediaTWR::IsRegisterableMediaNameE, &nameEN},
                                                      {&CACMediaTWR::IsRegisterableMediaNameI, &nameIN}};
    for (const auto& [isFree, name] : names) {
        // Tested before each name, so the first refusal or failure ends the checks. The code's own
        // check runs ahead of the loop and is covered by the first pass.
        if (refused || check.GetErrorReason() != 0)
            break;
        refused = !(this->*isFree)(mediaCode, *name, &check);
    }
    // Has to come before the test of refused: a name check that fails returns false and so sets
    // refused as well, and the failure would go out as -1 instead of 0.
    if (check.GetErrorReason() != 0) {
        if (error)
            *error = check;
        return 0;
    }
    if (refused)
        return -1;

    RecordsetAccess& rs = *m_pMediaTWR;
    if (!rs.AddRecord(error))
        return 0;
    if (!detail::SetUserMediaColumns(rs, mediaCode, nameIN, nameJP, nameEN, materialCode, error)) {
        // Drops the row that AddRecord began. The null error leaves the reason of the failed
        // column write for the caller.
        rs.CancelUpdate(nullptr);
        return 0;
    }
    if (!rs.Update(error)) {
        rs.CancelUpdate(nullptr);
        rs.SetFilter(QString(), nullptr);
        return 0;
    }
    RefreshDisplay();
    return 1;
}

bool CACMediaTWR::DeleteMediaName(const QString& mediaCode, CError* error)
{
    if (!InitMediaTWRAccess(error))
        return false;
    RecordsetAccess& rs = *m_pMediaTWR;
    // A code without a row ends here, before anything has been changed.
    if (!rs.FindText(kMediaCode, mediaCode, error) || !rs.Delete(error))
        return false;
    if (!rs.Update(error)) {
        // The row stays, here as in the file.
        rs.CancelUpdate(nullptr);
        return false;
    }
    RefreshDisplay();
    return true;
}

} // namespace ledgerwell
