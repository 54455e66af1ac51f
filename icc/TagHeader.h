#pragma once
// One row of a profile's tag table.

#include <QString>
#include <cstdint>

class CTagHeader
{
public:
    CTagHeader() = default;
    // The text is the signature's text form; the number is kept beside it so that a printable
    // signature spelled like "0x12" is written back as its own four bytes.
    CTagHeader(uint32_t signature, uint32_t offset, uint32_t size);

    QString GetSignature() const { return m_strSignature; }
    void SetSignature(const QString& text);
    uint32_t GetSignatureValue() const { return m_dwSignature; }
    uint32_t GetOffset() const { return m_dwOffset; }
    void SetOffset(uint32_t offset) { m_dwOffset = offset; }
    uint32_t GetSize() const { return m_dwSize; }
    void SetSize(uint32_t size) { m_dwSize = size; }

private:
    uint32_t m_dwSignature = 0;
    uint32_t m_dwOffset = 0;
    uint32_t m_dwSize = 0;
    QString m_strSignature;
};
