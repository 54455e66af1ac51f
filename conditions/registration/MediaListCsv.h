#pragma once
// The media list exported as a CSV file: one line per row, no header, fields separated by
// ",", each line in the ANSI code page ending with CR LF. A field holding a comma, a double
// quote or a line break is enclosed in double quotes with its quotes doubled, so that any
// name reads back as it was; every other field is written as it stands.

#include <QByteArray>
#include <QString>
#include <QStringList>

class CMediaListCsv
{
public:
    void AddLine(const QStringList& fields);
    QByteArray GetBytes() const { return m_bytes; }

    // Creates the file, or replaces it in one step. False with the system's error number when
    // it cannot be written; an older file of that name is then untouched.
    bool WriteCsv(const QString& path, int* errorNumber = nullptr) const;

    static QString QuoteField(const QString& text);

private:
    QByteArray m_bytes;
};
