/*
 * Moves integers and texts between their values and a byte buffer. Loading goes through Take,
 * which checks the bytes left and advances the position; ReadLittle and the text reader build on
 * it, so one failure makes every later read fail. Storing appends to the same buffer through
 * WriteLittle. An archive keeps one direction for its life: reads on a storing archive fail,
 * writes on a loading one do nothing.
 */
#include "conditions/selection/Archive.h"

#include "platform/Ansi.h"

#include <QFile>
#include <QtEndian>

CArchive::CArchive() : m_mode(store) {}

CArchive::CArchive(const QByteArray& data) : m_mode(load), m_data(data) {}

bool CArchive::Fail()
{
    m_bFailed = true;
    return false;
}

bool CArchive::Take(qint64 count, const char*& bytes)
{
    // With 3 bytes left, a request for 4 fails without moving the position, and a later request
    // for 1 is refused too. The pointer given out leads into m_data, which a loading archive never
    // changes.
    if (m_bFailed || !IsLoading() || count < 0 || count > GetRemaining())
        return Fail();
    bytes = m_data.constData() + m_nPos;
    m_nPos += count;
    return true;
}

template <class T> bool CArchive::ReadLittle(T& value)
{
    const char* bytes = nullptr;
    if (!Take(sizeof(T), bytes))
        return false;
    value = qFromLittleEndian<T>(bytes);
    return true;
}

template <class T> void CArchive::WriteLittle(T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian<T>(value, bytes);
    m_data.append(bytes, sizeof(T));
}

bool CArchive::Read(std::int32_t& value)
{
    return ReadLittle(value);
}

bool CArchive::Read(QString& text)
{
    // The length prefix, with the UTF-16 mark that may stand before it.
    bool wide = false;
    quint8 byteLength = 0;
    if (!ReadLittle(byteLength))
        return false;
    quint64 length = byteLength;
    if (byteLength == 0xFF) {
        quint16 wordLength = 0;
        if (!ReadLittle(wordLength))
            return false;
        // The bytes FF FE FF 02 41 00 42 00 are the mark, the one-byte length 2 and the text AB;
        // after the mark the length starts over with its own first byte.
        if (wordLength == 0xFFFE) {
            wide = true;
            if (!ReadLittle(byteLength))
                return false;
            length = byteLength;
            if (byteLength == 0xFF) {
                if (!ReadLittle(wordLength))
                    return false;
                length = wordLength;
            }
        } else {
            length = wordLength;
        }
        if (byteLength == 0xFF && wordLength == 0xFFFF) {
            quint32 longLength = 0;
            if (!ReadLittle(longLength))
                return false;
            length = longLength;
        }
    }
    // 64-bit arithmetic keeps the doubling of a 32-bit length from wrapping. The check has to come
    // before the QString is allocated, or a false length could demand gigabytes.
    const quint64 bytes = wide ? length * 2 : length;
    if (bytes > quint64(GetRemaining()))
        return Fail();
    const char* data = nullptr;
    if (!Take(qint64(bytes), data))
        return false;
    if (wide) {
        QString out(qsizetype(length), Qt::Uninitialized);
        for (quint64 i = 0; i < length; ++i)
            out[qsizetype(i)] = QChar(qFromLittleEndian<quint16>(data + 2 * i));
        text = out;
    } else {
        text = platform::FromAnsi(data, qsizetype(length));
    }
    return true;
}

void CArchive::Write(std::int32_t value)
{
    if (IsStoring())
        WriteLittle(value);
}

void CArchive::Write(const QString& text)
{
    if (!IsStoring())
        return;
    WriteLittle<quint8>(0xFF);
    WriteLittle<quint16>(0xFFFE);
    const quint64 length = quint64(text.size());
    // The length counts UTF-16 units: 300 goes out as FF 2C 01. 0xFFFE already takes the 32-bit
    // form, so the 16-bit length never equals the mark.
    if (length < 0xFF) {
        WriteLittle<quint8>(quint8(length));
    } else if (length < 0xFFFE) {
        WriteLittle<quint8>(0xFF);
        WriteLittle<quint16>(quint16(length));
    } else {
        WriteLittle<quint8>(0xFF);
        WriteLittle<quint16>(0xFFFF);
        WriteLittle<quint32>(quint32(length));
    }
    for (QChar c : text)
        WriteLittle<quint16>(c.unicode());
}

bool CArchive::ReadFile(const QString& path, QByteArray& data, qint64 maxBytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > maxBytes) {
        if (error)
            *error = QStringLiteral("%1: larger than %2 bytes").arg(path).arg(maxBytes);
        return false;
    }
    // One byte more than allowed is asked for, so that a file that has grown since the size check
    // is still caught.
    data = file.read(maxBytes + 1);
    if (data.size() > maxBytes) {
        if (error)
            *error = QStringLiteral("%1: larger than %2 bytes").arg(path).arg(maxBytes);
        return false;
    }
    return true;
}
