#pragma once
// The record of one failure caught by the peer client's guard.

#include <QString>

class CMyException
{
public:
    CMyException(quint32 code, const QString& raisedText, const char* sourceFile, int line);
    virtual ~CMyException() = default;

    quint32 GetCode() const { return m_code; }
    QString GetFileName() const;
    int GetLine() const { return m_line; }
    QString GetText() const { return m_text; }

private:
    quint32 m_code;
    QString m_sourceFile;
    int m_line;
    QString m_text;
};

// What ThrowError raises; the guards turn it into a CMyException line.
struct CPeerFailure
{
    quint32 code;
    QString text;
};
