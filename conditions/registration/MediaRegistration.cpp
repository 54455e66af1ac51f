/*
 * Runs a media registration session. Open loads the material groups and the media rows, then takes
 * the database copy; RegisterMedia and DeleteMedia refuse to write while HasDatabaseCopy is false.
 * Both change the database first and the in-memory store second, so that the store never runs
 * ahead of the file. PutBack restores the file and reloads the store, while Close drops the copy
 * and compacts the database. RegisterMedia reports trouble by throwing, and m_bWriteFailed then
 * tells a failed write from a refused input.
 */
#include "conditions/registration/MediaRegistration.h"

#include "conditions/records/MediaData.h"
#include "conditions/store/MediaCode.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "ledgerwell/catalogue/ACMediaGroupTWR.h"
#include "ledgerwell/catalogue/ACMediaMaterialTWR.h"
#include "ledgerwell/catalogue/ACMediaTWR.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/PrivateProfile.h"

#include <QScopeGuard>

namespace {

constexpr uint32_t kMediaDatabase = 3;
// The texts are read into 256-character buffers.
constexpr qsizetype kIniTextChars = 255;
constexpr char16_t kDoubleByteBlank = u'\u3000';

int Flag(const CAppParamSingleton* settings, int index)
{
    return settings ? settings->GetFlag(index) : 0;
}

} // namespace

// Every operation on the media database ends by closing it, so that other programs may open
// it and the file can be copied back; the steps of one operation share one opening.
class CMediaRegistration::CDatabaseUse
{
public:
    explicit CDatabaseUse(CMediaRegistration& owner) : m_owner(owner) { ++m_owner.m_nDatabaseUses; }
    // Only the outermost use closes the database: GetMaterialTextOfCode inside RegisterMedia takes
    // the count from 1 to 2 and back to 1, so the opening survives for the outer steps. Being a
    // destructor, it also runs when an exception leaves the operation.
    ~CDatabaseUse()
    {
        if (--m_owner.m_nDatabaseUses == 0)
            ledgerwell::CProfileDataBase::DeleteInstance(kMediaDatabase);
    }
    // A copy would lower the count a second time for a single raise and close the database too
    // early.
    CDatabaseUse(const CDatabaseUse&) = delete;
    CDatabaseUse& operator=(const CDatabaseUse&) = delete;

private:
    CMediaRegistration& m_owner;
};

CMediaRegistration::CMediaRegistration() : m_strPrefix(ReadMediaCodePrefix())
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    // Must be set before ReadIniTexts, which picks the Japanese or the English text file by it.
    m_bJapanese = settings && settings->IsJapanese();
    m_bMediaIdExport = Flag(settings, CAppParamSingleton::FLG_MEDIA_ID_EXPORT) == 1;
    m_bDatabaseList = Flag(settings, CAppParamSingleton::FLG_OTHER_USER_MEDIA) != 0;
    ReadIniTexts();
}

CMediaRegistration::~CMediaRegistration() = default;

COutPutConditionDataSingleton* CMediaRegistration::Store()
{
    return COutPutConditionDataSingleton::GetInstance();
}

void CMediaRegistration::ReadIniTexts()
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    if (!settings)
        return;
    QString path;
    settings->GetPath(m_bJapanese ? CAppParamSingleton::PATH_FILE_MEDIAMATERIAL_J
                                  : CAppParamSingleton::PATH_FILE_MEDIAMATERIAL_E,
                      path);
    if (path.isEmpty())
        return;
    if (const std::optional<platform::PrivateProfileFile> file = platform::ReadPrivateProfileFile(path)) {
        m_groupTexts = platform::PrivateProfileSection(*file, QStringLiteral("Group"), kIniTextChars + 1);
        m_materialTexts = platform::PrivateProfileSection(*file, QStringLiteral("Material"), kIniTextChars + 1);
    }
}

QString CMediaRegistration::GetGroupText(quint32 localizeKey) const
{
    // Keys of this section have three digits with leading zeros: 7 is looked up as "007".
    return m_groupTexts.Get(QStringLiteral("%1").arg(localizeKey, 3, 10, QLatin1Char('0')));
}

QString CMediaRegistration::GetMaterialText(quint32 localizeKey) const
{
    // Material keys have four digits, so 7 becomes "0007" here.
    return m_materialTexts.Get(QStringLiteral("%1").arg(localizeKey, 4, 10, QLatin1Char('0')));
}

QString CMediaRegistration::MaterialTextOf(ledgerwell::CACMediaMaterialTWR& query,
                                           const QString& materialCode)
{
    const auto known = m_mapTextOfCode.constFind(materialCode);
    if (known != m_mapTextOfCode.constEnd())
        return *known;
    int32_t key = 0;
    ledgerwell::CError error;
    const QString text = query.GetMediaMaterialLocalizeKey(materialCode, key, &error)
                             ? GetMaterialText(static_cast<quint32>(key))
                             : QString();
    // Failures are cached as well: a code whose key cannot be read gets an empty text, and later
    // calls return that without another query.
    m_mapTextOfCode.insert(materialCode, text);
    return text;
}

QString CMediaRegistration::GetMaterialTextOfCode(const QString& materialCode)
{
    // Looking in the cache before creating the CDatabaseUse spares a known code from opening and
    // closing the database.
    if (const auto known = m_mapTextOfCode.constFind(materialCode); known != m_mapTextOfCode.constEnd())
        return *known;
    CDatabaseUse use(*this);
    ledgerwell::CACMediaMaterialTWR query(true);
    return MaterialTextOf(query, materialCode);
}

bool CMediaRegistration::Open()
{
    {
        // This use spans both fills, whose own uses nest in it, and the block ends it so that the
        // database is closed before Take copies the file.
        CDatabaseUse use(*this);
        FillGroups();
        FillMediaRows();
    }
    m_bChanged = false;
    return m_copy.Take();
}

void CMediaRegistration::FillGroups()
{
    m_arrGroups.clear();
    // Declared before the queries, so it is destroyed after them and the database closes only once
    // they are gone.
    CDatabaseUse use(*this);
    ledgerwell::CACMediaGroupTWR groups;
    ledgerwell::CACMediaMaterialTWR materials(true);
    ledgerwell::CError error;
    if (!groups.GetMediaGroupHeadPos(&error))
        return;
    for (;;) {
        auto group = std::make_unique<tag_MaterialGroup>();
        int32_t key = 0;
        // Cleared for each row, so that the error of one unreadable row cannot make the check
        // below skip the next.
        error.Reset();
        if (!groups.GetMediaGroupNext(group->strGroupCode, key, &error))
            break;
        if (error.GetErrorReason() != 0)
            continue;
        group->dwGroupLocalizeKey = static_cast<quint32>(key);
        ledgerwell::CError materialError;
        // A group whose materials cannot be listed is still kept, with empty lists.
        if (materials.GetMediaMaterialHeadPos(group->strGroupCode, &materialError)) {
            for (;;) {
                QString code;
                int32_t materialKey = 0;
                materialError.Reset();
                if (!materials.GetMediaMaterialNext(code, materialKey, &materialError))
                    break;
                if (materialError.GetErrorReason() != 0)
                    continue;
                // The two lists run in parallel: entry i of one belongs to entry i of the other,
                // so they must grow together.
                group->arrMaterialCodes << code;
                group->arrMaterialLocalizeKeys << static_cast<quint32>(materialKey);
            }
        }
        m_arrGroups.push_back(std::move(group));
    }
}

void CMediaRegistration::RaiseCounter(const QString& code)
{
    // Keeps the highest number seen: codes numbered 3, 12 and 7 leave 12. A code without a usable
    // number counts as 0 and changes nothing.
    m_nCounter = std::max(m_nCounter, MediaNumberOf(code));
}

void CMediaRegistration::FillMediaRows()
{
    m_arrRows.clear();
    m_nCounter = 0;
    CDatabaseUse use(*this);
    // The database list shows every readable medium, own or foreign; the store list below shows
    // own media only. In both, only own codes raise the counter, so foreign numbers do not use up
    // this installation's range.
    if (m_bDatabaseList) {
        ledgerwell::CACMediaTWR media;
        ledgerwell::CError error;
        if (!media.GetMediaTWRHeadPos(&error))
            return;
        for (;;) {
            tag_RegistMediaRow row;
            QString nameIN, materialCode;
            int32_t key = 0;
            error.Reset();
            if (!media.GetMediaTWRNext(row.strCode, row.strNameEN, row.strNameJP, nameIN, materialCode, key,
                                       &error))
                break;
            if (error.GetErrorReason() != 0)
                continue;
            const bool own = IsOwnCode(row.strCode);
            if (own)
                RaiseCounter(row.strCode);
            row.strMaterialText = GetMaterialText(static_cast<quint32>(key));
            // Combines the row's index with its origin mark. The size is read before the row is
            // added, so the first row has index 0, and skipped rows leave no gaps.
            row.dwItemValue = quint32(m_arrRows.size()) | (own ? kOwnMark : kForeignMark);
            m_arrRows.push_back(std::move(row));
        }
        return;
    }
    const COutPutConditionDataSingleton* store = Store();
    if (!store)
        return;
    ledgerwell::CACMediaMaterialTWR materials(true);
    for (int i = 0; i < store->GetMediaCount(); ++i) {
        const CMediaData* media = store->GetMediaAt(i);
        // A medium being deleted is passed over before RaiseCounter, so its number does not hold
        // the counter up.
        if (media->m_nState == CMediaData::kStateDeleting || !IsOwnCode(media->m_strCode))
            continue;
        RaiseCounter(media->m_strCode);
        tag_RegistMediaRow row;
        row.strCode = media->m_strCode;
        row.strNameJP = media->m_strNameJP;
        row.strNameEN = media->m_strNameEN;
        row.strMaterialText = MaterialTextOf(materials, media->m_strMaterialCode);
        row.dwItemValue = quint32(m_arrRows.size()) | kOwnMark;
        m_arrRows.push_back(std::move(row));
    }
}

QString CMediaRegistration::MakeCode(int mediaNumber) const
{
    // With prefix "1234", number 42 gives "123400042". The width is a minimum: a number of six
    // digits would not be cut.
    return m_strPrefix + QStringLiteral("%1").arg(mediaNumber, kMediaNumberDigits, 10, QLatin1Char('0'));
}

bool CMediaRegistration::IsOwnCode(const QString& code) const
{
    // Everything before the last five characters must equal the prefix: "123400042" is own for
    // "1234", "912340042" is not. A code shorter than five characters is never own.
    return code.size() >= kMediaNumberDigits && code.left(code.size() - kMediaNumberDigits) == m_strPrefix;
}

int CMediaRegistration::MediaNumberOf(const QString& code)
{
    bool ok = false;
    const int number = code.right(kMediaNumberDigits).toInt(&ok);
    // Text that is no number, zero and negative values all yield 0, which leaves the counter
    // alone.
    return ok && number > 0 ? number : 0;
}

bool CMediaRegistration::TrimTrailingBlanks(QString& text)
{
    qsizetype end = text.size();
    // Ordinary and double-byte blanks are removed in any mix, but only at the end; a text of
    // nothing but blanks becomes empty. The result tells the caller whether the text was
    // shortened.
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == kDoubleByteBlank))
        --end;
    if (end == text.size())
        return false;
    text.truncate(end);
    return true;
}

void CMediaRegistration::CheckNewMedia(const QString& code, const QString& nameJP, const QString& nameEN,
                                       const QString& nameIN) const
{
    const COutPutConditionDataSingleton* store = Store();
    if (!store)
        return;
    // Throws at the first clash, in store order and, within a medium, code before names. Without a
    // store nothing is compared.
    for (int i = 0; i < store->GetMediaCount(); ++i) {
        const CMediaData& media = *store->GetMediaAt(i);
        if (media.m_strCode == code)
            ThrowTWRWarning(IDS_SAME_CODE);
        // GetDisplayName depends on the system language, so the new Japanese name is compared with
        // the stored Japanese names on a Japanese system and with the English names elsewhere.
        if (media.GetDisplayName() == nameJP)
            ThrowTWRWarning(IDS_SAME_DISPLAY_NAME);
        if (media.m_strNameEN == nameEN)
            ThrowTWRWarning(IDS_SAME_NAME_EN);
        if (media.m_strNameIN == nameIN)
            ThrowTWRWarning(IDS_SAME_NAME_IN);
    }
}

CMediaData* CMediaRegistration::RegisterMedia(const QString& nameJP, const QString& nameEN,
                                              const QString& nameIN, const QString& materialCode)
{
    m_bWriteFailed = false;
    CDatabaseUse use(*this);
    // The checks down to CheckNewMedia throw before anything is changed, so m_bWriteFailed stays
    // false and there is nothing to put back.
    if (!HasDatabaseCopy())
        ThrowTWRWarning(IDS_NO_DATABASE_COPY);
    if (m_nCounter >= kMaxMediaNumber)
        ThrowTWRWarning(IDS_MAXIMUM_AT_OPENING);
    auto media = std::make_unique<CMediaData>();
    media->m_strCode = GetNextCode();
    media->m_strNameEN = nameEN;
    media->m_strNameJP = nameJP;
    media->m_strNameIN = nameIN;
    media->m_strMaterialCode = materialCode;
    media->m_nState = CMediaData::kStateRegistered;
    CheckNewMedia(media->m_strCode, nameJP, nameEN, nameIN);

    // Set before the write and not taken back when it fails, since the database may have been
    // touched by then.
    m_bChanged = true;
    ++m_nCounter;
    // Until the medium is in both the database and the store, whatever is thrown is a failed
    // write: its number stays free, and the caller puts the database back.
    auto unwritten = qScopeGuard([&] {
        --m_nCounter;
        m_bWriteFailed = true;
    });
    const int result = AddMediaName(*media);
    // A positive result is success, 0 a plain failure, and a negative one a duplicate whose low
    // bits name the clashing groups for the log.
    if (result <= 0) {
        if (result < 0) {
            m_log.AddOverlapLog(*media, result);
            // The log is written before the throw, and the error is raised whether or not the file
            // could be made.
            m_log.WriteErrorLog();
            ThrowTWRError(IDS_REGISTER_OVERLAP);
        }
        ThrowTWRError(IDS_REGISTER_FAILED);
    }
    media->m_strMaterialText = GetMaterialTextOfCode(materialCode);
    // Taken before the move, which leaves media null. Without a store the method returns null
    // although the database holds the medium, so null does not mean failure.
    CMediaData* added = media.get();
    if (COutPutConditionDataSingleton* store = Store())
        store->AddMedia(std::move(media));
    else
        added = nullptr;
    // Comes last, so that an exception from the text lookup or from AddMedia still counts as a
    // failed write.
    unwritten.dismiss();
    return added;
}

int CMediaRegistration::AddMediaName(const CMediaData& media)
{
    ledgerwell::CACMediaTWR query;
    ledgerwell::CError error;
    return query.AddMediaName(media.m_strCode, media.m_strNameEN, media.m_strNameJP, media.m_strNameIN,
                              media.m_strMaterialCode, &error);
}

bool CMediaRegistration::DeleteMediaName(const QString& code)
{
    ledgerwell::CACMediaTWR query;
    ledgerwell::CError error;
    return query.DeleteMediaName(code, &error);
}

int CMediaRegistration::FindStoreMedia(const QString& code) const
{
    if (const COutPutConditionDataSingleton* store = Store())
        for (int i = 0; i < store->GetMediaCount(); ++i)
            if (store->GetMediaAt(i)->m_strCode == code)
                return i;
    return -1;
}

bool CMediaRegistration::DeleteMedia(const QString& code)
{
    if (!HasDatabaseCopy())
        return false;
    m_bChanged = true;
    bool deleted = false;
    {
        // The block closes the database before the store is changed.
        CDatabaseUse use(*this);
        deleted = DeleteMediaName(code);
    }
    if (!deleted)
        return false;
    const int index = FindStoreMedia(code);
    // An index of 0 or more proves that a store exists, since FindStoreMedia gives -1 without one.
    // A medium found only in the database still counts as deleted.
    if (index >= 0)
        Store()->DeleteMediaAt(index);
    return true;
}

bool CMediaRegistration::PutBack()
{
    const bool putBack = m_copy.PutBack();
    // The copy is removed only after success, so a failed put-back can be tried again.
    if (putBack) {
        m_copy.Delete();
        m_bChanged = false;
    }
    COutPutConditionDataSingleton* store = Store();
    // Reloaded even when the put-back failed, so that the store follows whatever the database now
    // holds. The result is true only if both steps worked.
    const bool reloaded = !store || store->ReloadMedia();
    return putBack && reloaded;
}

void CMediaRegistration::Close()
{
    // Without the copy PutBack can no longer restore the file, so the session's changes are final
    // from here on.
    m_copy.Delete();
    ledgerwell::CProfileDataBase::DeleteInstance(kMediaDatabase);
    ledgerwell::CProfileDataBase::CallCompactDatabase(kMediaDatabase);
}
