#pragma once
// Little-endian writer and bounds-checked reader for the library's byte formats (internal).

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tintcore::detail {

class CByteWriter
{
public:
    void U8(std::uint8_t v) { m_data.append(static_cast<char>(v)); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void I64(std::int64_t v);
    void F64(double v);
    void Bytes(const QByteArray& bytes) { m_data.append(bytes); }
    void Bytes(const void* p, qsizetype n) { m_data.append(static_cast<const char*>(p), n); }
    // Length-prefixed (u32) byte block.
    void Block(const QByteArray& bytes);
    // Length-prefixed (u16) narrow text, cut on a character boundary to maxBytes.
    void Ansi(const QByteArray& text, qsizetype maxBytes);
    // Length-prefixed (u16, in UTF-16 units) wide text, cut to maxChars characters.
    void Wide(const QString& text, qsizetype maxChars);
    void PatchU32(qsizetype at, std::uint32_t v);
    void Reserve(qsizetype n) { m_data.reserve(n); }
    qsizetype Size() const { return m_data.size(); }
    const QByteArray& Data() const { return m_data; }
    QByteArray Take() { return std::move(m_data); }

private:
    QByteArray m_data;
};

// Every read checks what is left; after the first failure all reads fail and return zero.
class CByteReader
{
public:
    CByteReader(const char* data, qsizetype size) : m_p(data), m_size(size) {}
    explicit CByteReader(const QByteArray& data) : m_p(data.constData()), m_size(data.size()) {}

    bool U8(std::uint8_t& v);
    bool U16(std::uint16_t& v);
    bool U32(std::uint32_t& v);
    bool I32(std::int32_t& v);
    bool I32(int& v, std::int32_t minValue, std::int32_t maxValue);
    bool I64(std::int64_t& v);
    bool F64(double& v);
    bool Bytes(qsizetype n, QByteArray& out);
    bool Skip(qsizetype n);
    bool Block(QByteArray& out, qsizetype maxBytes);
    bool Ansi(QByteArray& out, qsizetype maxBytes);
    bool Wide(QString& out, qsizetype maxChars);
    // A count of items each taking at least minItemBytes must fit in what is left.
    bool Count(std::uint32_t& n, qsizetype minItemBytes, std::uint32_t maxCount = 0x7FFFFFFF);
    qsizetype Remaining() const { return m_ok ? m_size - m_pos : 0; }
    qsizetype Pos() const { return m_pos; }
    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_ok && m_pos == m_size; }
    bool Fail() { m_ok = false; return false; }

private:
    bool Take(qsizetype n, const char*& p);
    const char* m_p;
    qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

std::uint32_t Crc32(const char* data, qsizetype size);
inline std::uint32_t Crc32(const QByteArray& data) { return Crc32(data.constData(), data.size()); }

QByteArray CutAnsi(const QByteArray& text, qsizetype maxBytes);

} // namespace tintcore::detail
