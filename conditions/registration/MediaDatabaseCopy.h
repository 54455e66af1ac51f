#pragma once
// The copy "CopiedByMedia" of the media database "Profile" that media registration takes
// before its first change and puts back to undo the session. The database is released
// before either step, so that the file is closed while it is copied.
//
// Only a copy taken by this object is ever put back: a copy left behind by an earlier session
// that crashed is removed before a new one is taken, so it can never replace the live
// database. The put-back replaces the database in one step (temporary file and rename): when
// it fails, the database is left exactly as it was, every row in place.

#include <QString>

class CMediaDatabaseCopy
{
public:
    // The media database of the local profile folder (settings path 28).
    CMediaDatabaseCopy();
    CMediaDatabaseCopy(const QString& databasePath, const QString& copyPath);

    QString GetDatabasePath() const { return m_strDatabase; }
    QString GetCopyPath() const { return m_strCopy; }

    // Removes any earlier copy, then copies the database. False, with no copy left, when the
    // copy cannot be made.
    bool Take();
    // True while a copy taken by Take is there to be put back.
    bool HasCopy() const;
    // Replaces the database with the copy; the copy stays. False, the database untouched,
    // when there is no copy or it cannot be written over the database.
    bool PutBack();
    // Removes the copy; false when a copy is there and cannot be removed.
    bool Delete();

private:
    QString m_strDatabase;
    QString m_strCopy;
    bool m_bTaken = false;
};
