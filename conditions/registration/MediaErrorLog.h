#pragma once
// The error log of media registration: a line for each medium that the database refused as
// a duplicate, collected over the life of the dialog; each write puts every line so far into
// a new file "MediaErr<date>_<time>.log" of the temporary folder (settings path 22).

#include <QDateTime>
#include <QString>
#include <QStringList>

class CMediaData;

class CMediaErrorLog
{
public:
    // "OverlapID = [1,2,3,4] | OverlapData = [<media number>,<NameIN>,<NameJP>,<NameEN>]": the
    // digits name the non-zero 4-bit groups of the database's result, lowest first.
    void AddOverlapLog(const CMediaData& media, int result);
    const QStringList& GetLines() const { return m_arrLines; }

    // The file of the moment in the folder (a path ending with '/').
    static QString MakeFileName(const QString& folder, const QDateTime& now);
    // Writes every line, in the ANSI code page with CR LF, into a new file of the temporary
    // folder; the path written, empty when it could not be (the caller goes on regardless).
    QString WriteErrorLog(const QDateTime& now = QDateTime::currentDateTime()) const;

private:
    QStringList m_arrLines;
};
