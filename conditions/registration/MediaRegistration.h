#pragma once
// What the media registration dialog works on, without its widgets: the media groups with
// their materials, the rows of the media list, the issuing of media codes, the checks of a
// new medium against the store, registering and deleting in the media database (id 3) with
// the store's media list kept in step, the copy of the database that undoes the session, and
// the error log.
//
// Every operation on the database ends by releasing it, also when it fails, so that the file
// is closed between operations and can be copied back. Changes are possible only while a
// fresh copy of the database is there to undo them.

#include "conditions/registration/MediaDatabaseCopy.h"
#include "conditions/registration/MediaErrorLog.h"
#include "platform/PrivateProfile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CMediaData;
class COutPutConditionDataSingleton;

namespace ledgerwell {
class CACMediaMaterialTWR;
}

// One media group of the database with its materials.
struct tag_MaterialGroup
{
    QString strGroupCode;
    quint32 dwGroupLocalizeKey = 0;
    QStringList arrMaterialCodes;
    QList<quint32> arrMaterialLocalizeKeys; // parallel to the codes
};

// One row of the media list as filled at the opening.
struct tag_RegistMediaRow
{
    QString strCode;
    QString strNameJP;
    QString strNameEN;
    QString strMaterialText;
    quint32 dwItemValue = 0; // the row index with kOwnMark or kForeignMark
};

class CMediaRegistration
{
public:
    static constexpr quint32 kOwnMark = 0x1000000;
    static constexpr quint32 kForeignMark = 0x2000000;
    static constexpr int kMaxMediaNumber = 99999;
    static constexpr int kMediaNumberDigits = 5;

    enum MessageId : unsigned
    {
        IDS_SAME_CODE = 5805,
        IDS_SAME_DISPLAY_NAME = 5806,
        IDS_SAME_NAME_EN = 5807,
        IDS_SAME_NAME_IN = 5808,
        IDS_NO_INPUT = 5809,
        IDS_DELETE_FAILED = 5810,
        IDS_REGISTER_FAILED = 5811,
        IDS_REGISTER_OVERLAP = 5812,
        IDS_NOT_OWN_MEDIA = 5813,
        IDS_NO_DATABASE_COPY = 5814,
        IDS_MAXIMUM_REACHED = 6283,
        IDS_MAXIMUM_AT_OPENING = 6284,
    };

    // Reads the installation's prefix, flags and language; loads nothing yet.
    CMediaRegistration();
    virtual ~CMediaRegistration();
    CMediaRegistration(const CMediaRegistration&) = delete;
    CMediaRegistration& operator=(const CMediaRegistration&) = delete;

    // The opening: groups, rows, then the copy of the released database. False when the copy
    // could not be taken; registering and deleting are then refused.
    bool Open();
    void FillGroups();
    // From the store, or from the database when FLG_OTHER_USER_MEDIA is set. Rebuilds the
    // media counter from the listed media of this installation.
    void FillMediaRows();

    const std::vector<std::unique_ptr<tag_MaterialGroup>>& GetGroups() const { return m_arrGroups; }
    const std::vector<tag_RegistMediaRow>& GetRows() const { return m_arrRows; }
    // Texts of the media-material INI: section "Group" key "%03d", section "Material" key "%04d".
    QString GetGroupText(quint32 localizeKey) const;
    QString GetMaterialText(quint32 localizeKey) const;
    // The text of a material code through its localize key in the database; empty when the
    // database does not know the code. Remembered per code for the dialog's life.
    QString GetMaterialTextOfCode(const QString& materialCode);

    QString GetPrefix() const { return m_strPrefix; }
    bool IsJapanese() const { return m_bJapanese; }
    bool IsMediaIdExport() const { return m_bMediaIdExport; }
    bool IsDatabaseList() const { return m_bDatabaseList; }
    int GetCounter() const { return m_nCounter; }
    // The prefix followed by the number written with five digits.
    QString MakeCode(int mediaNumber) const;
    QString GetNextCode() const { return MakeCode(m_nCounter + 1); }
    // The code less its last five characters is this installation's prefix.
    bool IsOwnCode(const QString& code) const;
    // The last five characters as a number; 0 when they are none.
    static int MediaNumberOf(const QString& code);
    bool HasDatabaseCopy() const { return m_copy.HasCopy(); }
    // Not at the highest number, and a copy is there to undo the change.
    bool CanRegister() const { return m_nCounter < kMaxMediaNumber && HasDatabaseCopy(); }
    bool CanDelete() const { return HasDatabaseCopy(); }

    // Removes trailing blanks, single- and double-byte; true when something was removed.
    static bool TrimTrailingBlanks(QString& text);
    // Throws the warning of the first medium of the store, in store order, whose code, display
    // name, NameEN or NameIN equals the new one's (5805 to 5808, checked in that order).
    void CheckNewMedia(const QString& code, const QString& nameJP, const QString& nameEN,
                       const QString& nameIN) const;
    // Registers a medium under the next code and appends it to the store; returns the store's
    // record. Throws CTWRException: a refusal (nothing changed), or 5812 / 5811 when the
    // database refused or failed the write. Anything else thrown once the write has begun is a
    // failed write too (IsWriteFailed; the counter is as before).
    CMediaData* RegisterMedia(const QString& nameJP, const QString& nameEN, const QString& nameIN,
                              const QString& materialCode);
    bool IsWriteFailed() const { return m_bWriteFailed; }
    // A registration or deletion has reached the database since the copy was taken.
    bool IsChanged() const { return m_bChanged; }

    // The index in the store of the first medium with the code; -1 when none.
    int FindStoreMedia(const QString& code) const;
    // Deletes the medium from the database and then from the store, where it may be missing
    // (a medium listed from the database). False when the database refused.
    bool DeleteMedia(const QString& code);

    // Puts the copy back over the database and removes it, then reloads the store's media
    // (where the installation has a store) whatever happened, so that the store always shows
    // what the database holds. A copy that could not be put back stays. False when either step
    // failed.
    bool PutBack();
    // Keeps every change: removes the copy, releases and compacts the database.
    void Close();

    CMediaErrorLog& GetLog() { return m_log; }
    CMediaDatabaseCopy& GetDatabaseCopy() { return m_copy; }

protected:
    // The database's steps: AddMediaName's result (1 added, -1 refused, 0 failed), and the
    // deletion.
    virtual int AddMediaName(const CMediaData& media);
    virtual bool DeleteMediaName(const QString& code);

private:
    // Keeps the media database open over the steps of one operation; the outermost use
    // releases it when it ends, also by an exception.
    class CDatabaseUse;

    static COutPutConditionDataSingleton* Store();
    void ReadIniTexts();
    void RaiseCounter(const QString& code);
    QString MaterialTextOf(ledgerwell::CACMediaMaterialTWR& query, const QString& materialCode);

    QString m_strPrefix;
    bool m_bJapanese = false;
    bool m_bMediaIdExport = false;
    bool m_bDatabaseList = false;
    int m_nCounter = 0;
    bool m_bWriteFailed = false;
    bool m_bChanged = false;
    int m_nDatabaseUses = 0;
    std::vector<std::unique_ptr<tag_MaterialGroup>> m_arrGroups;
    std::vector<tag_RegistMediaRow> m_arrRows;
    platform::PrivateProfileSection m_groupTexts;
    platform::PrivateProfileSection m_materialTexts;
    QHash<QString, QString> m_mapTextOfCode;
    CMediaDatabaseCopy m_copy;
    CMediaErrorLog m_log;
};
