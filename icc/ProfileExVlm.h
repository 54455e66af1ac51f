#pragma once
// One ICC profile (version 2 layout): its byte image and a parsed view of it (header, tag table rows,
// one data block per tag signature text). Tags are changed through the tag views and the
// container writes a fresh, packed image back.
//
// Everything read from the profile is checked against the bytes at hand before use: a
// truncated, damaged or hostile profile makes the load return false.

#include "icc/MemFile.h"
#include "icc/TagData.h"
#include "icc/TagHeader.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The 128 header bytes as 32 words in host byte order, in the order of the file.
struct PROFILEHEADER
{
    uint32_t phSize;
    uint32_t phCMM;
    uint32_t phVersion;
    uint32_t phClass;
    uint32_t phDataColorSpace;
    uint32_t phConnectionSpace;
    uint32_t phDateTime[3];
    uint32_t phSignature;
    uint32_t phPlatform;
    uint32_t phProfileFlags;
    uint32_t phManufacturer;
    uint32_t phModel;
    uint32_t phAttributes[2];
    uint32_t phRenderingIntent;
    uint32_t phIlluminant[3];
    uint32_t phCreator;
    uint32_t phReserved[11];
};
static_assert(sizeof(PROFILEHEADER) == 128);

class CProfileExVlm
{
public:
    CProfileExVlm() = default;
    virtual ~CProfileExVlm();
    CProfileExVlm(const CProfileExVlm&) = delete;
    CProfileExVlm& operator=(const CProfileExVlm&) = delete;

    // Writes the image of the current header, rows and blocks into the file; the rows' offsets
    // and sizes become those of the image. Rows that shared a block keep sharing it while its
    // bytes are the same, as other profile writers keep them. A fixed-size file that is too
    // small raises std::length_error.
    virtual void Write(CMemFile& file);
    // Writes the image to a temporary file beside the path and renames it over the path; a
    // file that cannot be written raises std::system_error.
    virtual void SaveFile(const QString& path);
    // Replaces the profile bytes by a fresh image sized from the rows' recorded sizes. A block
    // larger than its row's size raises std::length_error and leaves the container as it was.
    virtual void Rebuild();
    // A file that cannot be opened raises std::system_error; bytes that are not a profile
    // return false.
    virtual bool LoadFile(const QString& path);
    // Refers to the caller's bytes without copying them until a Rebuild.
    virtual bool LoadFromMemory(const uint8_t* bytes, uint32_t size);

    bool Validate();
    bool ReadTagTable();
    bool ReadTags();

    void GetHeader(PROFILEHEADER* header) const { *header = m_header; }
    const PROFILEHEADER* GetHeaderPtr() const { return &m_header; }
    int GetTagCount() const { return static_cast<int>(m_aTagHeaders.size()); }
    // An index outside the rows raises std::invalid_argument.
    CTagHeader* GetTagHeader(int index) const;
    CTagData* FindTagData(const QString& signature) const;
    // Removes the row; its block goes too when no other row has the same signature text.
    bool RemoveTag(int index);

    const uint8_t* GetProfileBytes() const { return m_pProfile; }
    uint32_t GetProfileSize() const { return m_dwProfileSize; }
    bool IsParsed() const { return m_bParsed; }
    bool IsDataOwned() const { return m_bOwned; }
    QString GetPath() const { return m_strPath; }

private:
    void ReleaseBytes();
    // For each row, the earlier row whose block it is written with, or -1: rows that point at
    // one block of the image held keep one block while their bytes stay the same.
    std::vector<int> SharedRows() const;
    // The length of the image that Write makes of the current rows and blocks.
    uint64_t ImageSize(const std::vector<int>& shares) const;
    // Write with the shares already worked out for the rows as they stand.
    void WriteImage(CMemFile& file, const std::vector<int>& shares);
    // A version 4 profile ID is made again for an image that is not the one read; an ID of
    // zeros (none) stays so, and the reserved bytes of older versions stay as read.
    void StampProfileId(CMemFile& file) const;
    void ClearTags();
    bool ParseLoaded();

    bool m_bOwned = false;
    uint32_t m_dwProfileSize = 0;
    const uint8_t* m_pProfile = nullptr;
    std::unique_ptr<uint8_t[]> m_pOwnedProfile;
    bool m_bParsed = false;
    QString m_strPath;
    PROFILEHEADER m_header{};
    std::map<QString, std::unique_ptr<CTagData>> m_mapTagData;
    std::vector<std::unique_ptr<CTagHeader>> m_aTagHeaders;
};
