#pragma once
// An in-memory file for the profile writer: either a caller's buffer of fixed size, which
// raises std::length_error instead of growing, or a block of its own that grows.

#include <cstddef>
#include <cstdint>
#include <memory>

class CMemFile
{
public:
    CMemFile() = default;
    // Writes go into the caller's buffer; its size is also the file's length.
    CMemFile(uint8_t* buffer, uint64_t size) : m_pFixed(buffer), m_nFixedSize(size) {}

    void SeekToBegin() { m_nPosition = 0; }
    void Write(const void* data, size_t count);
    void WriteZeros(size_t count);
    // Makes room for a growing file of that many bytes, so that writing up to it never moves
    // what was written.
    void Reserve(uint64_t size);
    uint64_t GetLength() const { return m_pFixed ? m_nFixedSize : m_nGrowingSize; }
    // One past the last byte written so far.
    uint64_t GetWrittenEnd() const { return m_nWrittenEnd; }
    bool IsFixed() const { return m_pFixed != nullptr; }
    // The file's bytes, GetLength() of them.
    uint8_t* GetBuffer() { return m_pFixed ? m_pFixed : m_pGrowing.get(); }
    const uint8_t* GetBuffer() const { return m_pFixed ? m_pFixed : m_pGrowing.get(); }

private:
    uint8_t* Take(size_t count);

    uint8_t* m_pFixed = nullptr;
    uint64_t m_nFixedSize = 0;
    // Not a vector: growing would clear every new byte before it is written.
    std::unique_ptr<uint8_t[]> m_pGrowing;
    uint64_t m_nGrowingSize = 0;
    uint64_t m_nCapacity = 0;
    uint64_t m_nPosition = 0;
    uint64_t m_nWrittenEnd = 0;
};
