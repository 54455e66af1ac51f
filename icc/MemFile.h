#pragma once
// An in-memory file for the profile writer: either a caller's buffer of fixed size, which
// raises std::length_error instead of growing, or a block of its own that grows.

#include <cstddef>
#include <cstdint>
#include <vector>

class CMemFile
{
public:
    CMemFile() = default;
    // Writes go into the caller's buffer; its size is also the file's length.
    CMemFile(uint8_t* buffer, uint64_t size) : m_pFixed(buffer), m_nFixedSize(size) {}

    void SeekToBegin() { m_nPosition = 0; }
    void Write(const void* data, size_t count);
    void WriteZeros(size_t count);
    uint64_t GetLength() const { return m_pFixed ? m_nFixedSize : m_aGrowing.size(); }
    // One past the last byte written so far.
    uint64_t GetWrittenEnd() const { return m_nWrittenEnd; }
    // The bytes written to a growing file.
    const std::vector<uint8_t>& GetBytes() const { return m_aGrowing; }

private:
    uint8_t* Reserve(size_t count);

    uint8_t* m_pFixed = nullptr;
    uint64_t m_nFixedSize = 0;
    std::vector<uint8_t> m_aGrowing;
    uint64_t m_nPosition = 0;
    uint64_t m_nWrittenEnd = 0;
};
