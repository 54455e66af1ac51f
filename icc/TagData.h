#pragma once
// The data block of one tag: the tag type signature at bytes 0-3, reserved bytes 4-7, then the
// type's own fields.

#include <cstdint>
#include <memory>

class CTagData
{
public:
    // The block, ready to be changed: a block still lent by the profile image is copied first.
    uint8_t* GetData() const;
    // The block for reading; never copies.
    const uint8_t* GetBytes() const { return m_pData ? m_pData.get() : m_pLent; }
    uint32_t GetSize() const { return m_dwSize; }
    // Takes the block only when this object holds none; otherwise the block stays with the caller.
    void SetData(std::unique_ptr<uint8_t[]>&& data, uint32_t size);
    // Refers to bytes of the profile image without copying them; the container keeps them alive
    // and moves the reference along when it replaces its image.
    void LendData(const uint8_t* bytes, uint32_t size);
    bool IsLent() const { return m_pLent != nullptr; }
    void FreeData();
    bool HasData() const { return m_pData != nullptr || m_pLent != nullptr; }
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }

private:
    mutable std::unique_ptr<uint8_t[]> m_pData;
    mutable const uint8_t* m_pLent = nullptr;
    uint32_t m_dwSize = 0;
    bool m_bModified = false;
};
