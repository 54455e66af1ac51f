#pragma once
// The data block of one tag: the tag type signature at bytes 0-3, reserved bytes 4-7, then the
// type's own fields.

#include <cstdint>
#include <memory>

class CTagData
{
public:
    uint8_t* GetData() const { return m_pData.get(); }
    uint32_t GetSize() const { return m_dwSize; }
    // Takes the block only when this object holds none; otherwise the block stays with the caller.
    void SetData(std::unique_ptr<uint8_t[]>&& data, uint32_t size);
    void FreeData();
    bool HasData() const { return m_pData != nullptr; }
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }

private:
    std::unique_ptr<uint8_t[]> m_pData;
    uint32_t m_dwSize = 0;
    bool m_bModified = false;
};
