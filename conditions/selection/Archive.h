#pragma once
// A serialisation stream in the class library's archive layout, read and written by our own
// code: 32-bit little-endian integers, and texts with a length prefix (one byte below 0xFF,
// else 0xFF and a 16-bit length below 0xFFFF, else 0xFFFF and a 32-bit length). A text
// written as UTF-16 is marked by 0xFF 0xFFFE before its length; one without the mark is in
// the ANSI code page.
//
// A loading archive never reads past its data: every read checks what is left first, and
// the first failed read leaves the archive failed for good.

#include <QByteArray>
#include <QString>
#include <cstdint>

class CArchive
{
public:
    enum Mode
    {
        load,
        store
    };

    // An archive that stores into an empty buffer.
    CArchive();
    // An archive that loads from the data.
    explicit CArchive(const QByteArray& data);

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    bool IsFailed() const { return m_bFailed; }
    // Bytes a loading archive has not read yet.
    qint64 GetRemaining() const { return m_data.size() - m_nPos; }
    const QByteArray& GetData() const { return m_data; }

    // False (value untouched, archive failed) when the data end first.
    bool Read(std::int32_t& value);
    bool Read(QString& text);
    void Write(std::int32_t value);
    // Always as UTF-16, as a program of wide texts writes it.
    void Write(const QString& text);

    // Reads a whole file for loading; false when it cannot be read or exceeds maxBytes.
    static bool ReadFile(const QString& path, QByteArray& data, qint64 maxBytes, QString* error = nullptr);

private:
    bool Take(qint64 count, const char*& bytes);
    bool Fail();
    template <class T> bool ReadLittle(T& value);
    template <class T> void WriteLittle(T value);

    Mode m_mode;
    QByteArray m_data;
    qint64 m_nPos = 0;
    bool m_bFailed = false;
};
