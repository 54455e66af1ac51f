/*
 * Loads an ICC profile from a file or from memory, lets its tags be changed and builds a new
 * image. Loading runs Validate, ReadTagTable and ReadTags in that order, and the blocks are at
 * first lent from the loaded bytes, which therefore have to stay in place. Write, SaveFile and
 * Rebuild each work out which rows may share a block and then go through WriteImage, which also
 * moves the rows to their new offsets. Only Rebuild makes the new image the one held.
 */
#include "icc/ProfileExVlm.h"

#include "icc/IccNumber.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <lcms2.h>
#include <map>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

constexpr uint32_t kHeaderSize = 128;
constexpr uint32_t kTableStart = 132;
constexpr uint32_t kRowSize = 12;

[[noreturn]] void ThrowFileError(const QString& path)
{
    // Qt can fail without setting errno; EIO then keeps the exception from carrying a code that
    // means success. Callers zero errno first so that an older error is not reported.
    const int code = errno != 0 ? errno : EIO;
    throw std::system_error(code, std::generic_category(), path.toStdString());
}

uint32_t CheckedSize(uint64_t size)
{
    // Offsets and lengths in a profile are 32-bit fields, so a larger image could not be
    // described.
    if (size > UINT32_MAX)
        throw std::length_error("profile image larger than 4 GiB");
    return static_cast<uint32_t>(size);
}

// Bytes 84-99 of the header: the profile ID from version 4 on, reserved before.
constexpr uint32_t kIdStart = 84;
constexpr uint32_t kIdEnd = 100;

bool SameBytes(const CTagData* a, const CTagData* b)
{
    // A missing block counts as an empty one, so two rows without bytes compare equal.
    const uint32_t size = a ? a->GetSize() : 0;
    if (size != (b ? b->GetSize() : 0))
        return false;
    return size == 0 || a->GetBytes() == b->GetBytes() ||
           std::memcmp(a->GetBytes(), b->GetBytes(), size) == 0;
}

} // namespace

CProfileExVlm::~CProfileExVlm()
{
    m_bParsed = false;
    ClearTags();
    ReleaseBytes();
}

void CProfileExVlm::ReleaseBytes()
{
    m_pOwnedProfile.reset();
    m_pProfile = nullptr;
    m_dwProfileSize = 0;
    m_bOwned = false;
}

void CProfileExVlm::ClearTags()
{
    m_mapTagData.clear();
    m_aTagHeaders.clear();
}

bool CProfileExVlm::LoadFile(const QString& path)
{
    ReleaseBytes();
    ClearTags();
    m_bParsed = false;
    m_strPath = path;

    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        ThrowFileError(path);
    uint8_t sizeField[4];
    if (file.read(reinterpret_cast<char*>(sizeField), 4) != 4)
        return false;
    // The size field is outside input: never allocate more than the file holds.
    const uint64_t size = std::min<uint64_t>(icc::ReadU32(sizeField), static_cast<uint64_t>(file.size()));
    // 132 bytes hold just the header and the tag count. Bytes past the stated size are not loaded:
    // a 3000-byte file that states 2500 gives an image of 2500.
    if (size < kTableStart)
        return false;
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size]);
    if (!bytes)
        return false;
    // The four size bytes belong to the image too, so reading starts over from the beginning.
    if (!file.seek(0) || file.read(reinterpret_cast<char*>(bytes.get()), static_cast<qint64>(size))
                             != static_cast<qint64>(size))
        return false;
    file.close();
    m_pOwnedProfile = std::move(bytes);
    m_pProfile = m_pOwnedProfile.get();
    m_dwProfileSize = static_cast<uint32_t>(size);
    m_bOwned = true;
    return ParseLoaded();
}

bool CProfileExVlm::LoadFromMemory(const uint8_t* bytes, uint32_t size)
{
    ReleaseBytes();
    ClearTags();
    m_bParsed = false;
    if (!bytes || size < kTableStart)
        return false;
    // m_bOwned stays false here: the caller's bytes must remain valid while lent blocks point into
    // them.
    m_pProfile = bytes;
    m_dwProfileSize = size;
    return ParseLoaded();
}

bool CProfileExVlm::ParseLoaded()
{
    if (!Validate() || !ReadTagTable() || !ReadTags()) {
        // A failure drops the rows and blocks, but the bytes stay held with m_bParsed false.
        ClearTags();
        return false;
    }
    m_bParsed = true;
    return true;
}

bool CProfileExVlm::Validate()
{
    m_header = PROFILEHEADER{};
    if (!m_pProfile || m_dwProfileSize < kHeaderSize)
        return false;
    // Little CMS serves only as a test that the bytes open as a profile; the handle is closed at
    // once and the fields are read separately below.
    cmsHPROFILE profile = cmsOpenProfileFromMem(m_pProfile, m_dwProfileSize);
    if (!profile)
        return false;
    cmsCloseProfile(profile);
    uint32_t words[32];
    // Version bytes 04 30 00 00 become 0x04300000 on any host, so the fields compare as plain
    // numbers.
    for (int i = 0; i < 32; ++i)
        words[i] = icc::ReadU32(m_pProfile + 4 * i);
    std::memcpy(&m_header, words, sizeof m_header);
    return true;
}

bool CProfileExVlm::ReadTagTable()
{
    if (m_dwProfileSize < kTableStart)
        return false;
    const uint32_t count = icc::ReadU32(m_pProfile + kHeaderSize);
    // The sum is made in 64 bits: a count of 357913942 times 12 would wrap to 8 in 32 bits and
    // pass. The check also bounds the reserve below.
    if (kTableStart + uint64_t(count) * kRowSize > m_dwProfileSize)
        return false;
    m_aTagHeaders.clear();
    m_aTagHeaders.reserve(count);
    const uint8_t* row = m_pProfile + kTableStart;
    for (uint32_t i = 0; i < count; ++i, row += kRowSize)
        m_aTagHeaders.push_back(std::make_unique<CTagHeader>(icc::ReadU32(row), icc::ReadU32(row + 4),
                                                             icc::ReadU32(row + 8)));
    return true;
}

bool CProfileExVlm::ReadTags()
{
    for (const auto& row : m_aTagHeaders) {
        const uint64_t offset = row->GetOffset();
        const uint32_t size = row->GetSize();
        // offset is 64-bit, so a large offset plus size cannot wrap round to a small number.
        if (offset + size > m_dwProfileSize)
            return false;
        // The block stays in the profile image until someone changes it.
        auto data = std::make_unique<CTagData>();
        data->LendData(m_pProfile + offset, size);
        m_mapTagData[row->GetSignature()] = std::move(data);
    }
    // Rows with the same signature text share the later row's block: give each row the size
    // of the block it will be written with, so that Rebuild sizes the image for it.
    for (const auto& row : m_aTagHeaders)
        row->SetSize(m_mapTagData[row->GetSignature()]->GetSize());
    return true;
}

std::vector<int> CProfileExVlm::SharedRows() const
{
    // Three rows at one offset with equal bytes give -1, 0, 0. When only the second one's block is
    // then changed, the result is -1, -1, 0: the second keeps its own block, and the third still
    // finds the first. Several keepers can thus stand at one offset, hence the multimap.
    std::vector<int> shares(m_aTagHeaders.size(), -1);
    std::multimap<uint32_t, size_t> placed; // offset in the image held -> row that keeps its block
    for (size_t i = 0; i < m_aTagHeaders.size(); ++i) {
        const CTagHeader& row = *m_aTagHeaders[i];
        const CTagData* data = FindTagData(row.GetSignature());
        const auto [first, last] = placed.equal_range(row.GetOffset());
        for (auto it = first; it != last && shares[i] < 0; ++it)
            if (SameBytes(data, FindTagData(m_aTagHeaders[it->second]->GetSignature())))
                shares[i] = static_cast<int>(it->second);
        if (shares[i] < 0)
            placed.emplace(row.GetOffset(), i);
    }
    return shares;
}

uint64_t CProfileExVlm::ImageSize(const std::vector<int>& shares) const
{
    // This has to add up just as WriteImage lays blocks out. Two unshared blocks of 10 and 20
    // bytes give 132 + 24 = 156, then 166 rounded up to 168, then 188.
    uint64_t size = kTableStart + uint64_t(m_aTagHeaders.size()) * kRowSize;
    for (size_t i = 0; i < m_aTagHeaders.size(); ++i) {
        const CTagData* data = FindTagData(m_aTagHeaders[i]->GetSignature());
        if (shares[i] < 0)
            size = icc::Align4(size + (data ? data->GetSize() : 0));
    }
    return size;
}

void CProfileExVlm::StampProfileId(CMemFile& file) const
{
    // The top byte of the version word is the major version.
    if ((m_header.phVersion >> 24) < 4)
        return;
    const uint32_t* id = m_header.phReserved;
    if ((id[0] | id[1] | id[2] | id[3]) == 0)
        return;
    const uint8_t* image = file.GetBuffer();
    const uint64_t length = file.GetLength();
    // Everything but the ID itself is compared. The length test comes first because it keeps
    // memcmp within the bytes held.
    if (length == m_dwProfileSize && std::memcmp(image, m_pProfile, kIdStart) == 0 &&
        std::memcmp(image + kIdEnd, m_pProfile + kIdEnd, length - kIdEnd) == 0)
        return; // the image read: its ID stays as it was
    // The MD5 of the image with the profile flags, the rendering intent and the ID zeroed.
    static const char kZeros[16] = {};
    QCryptographicHash md5(QCryptographicHash::Md5);
    const auto add = [&](uint64_t from, uint64_t to) {
        md5.addData(QByteArrayView(reinterpret_cast<const char*>(image + from), qsizetype(to - from)));
    };
    // Zeros are fed to the hash in place of these fields, so the image keeps its own flags and
    // intent.
    add(0, 44);
    md5.addData(QByteArrayView(kZeros, 4));
    add(48, 64);
    md5.addData(QByteArrayView(kZeros, 4));
    add(68, kIdStart);
    md5.addData(QByteArrayView(kZeros, 16));
    add(kIdEnd, length);
    const QByteArray digest = md5.result();
    std::memcpy(file.GetBuffer() + kIdStart, digest.constData(), 16);
}

void CProfileExVlm::Write(CMemFile& file)
{
    WriteImage(file, SharedRows());
}

void CProfileExVlm::WriteImage(CMemFile& file, const std::vector<int>& shares)
{
    // One allocation up front spares a growing file from moving its bytes; a fixed one ignores the
    // call.
    file.Reserve(ImageSize(shares));
    file.SeekToBegin();
    uint32_t words[32];
    std::memcpy(words, &m_header, sizeof words);
    uint8_t header[kTableStart];
    for (int i = 0; i < 32; ++i)
        icc::WriteU32(header + 4 * i, words[i]);
    const auto count = static_cast<uint32_t>(m_aTagHeaders.size());
    icc::WriteU32(header + kHeaderSize, count);
    file.Write(header, sizeof header);

    std::vector<CTagData*> blocks;
    blocks.reserve(count);
    std::vector<uint8_t> table(size_t(count) * kRowSize);
    uint64_t offset = kTableStart + uint64_t(count) * kRowSize;
    for (uint32_t i = 0; i < count; ++i) {
        CTagHeader& row = *m_aTagHeaders[i];
        CTagData* data = FindTagData(row.GetSignature());
        const uint32_t size = data ? data->GetSize() : 0;
        if (shares[i] < 0) {
            blocks.push_back(data);
            row.SetOffset(CheckedSize(offset));
            offset = icc::Align4(offset + size);
        } else {
            // The keeper is always an earlier row, so its offset in the new image is already set.
            row.SetOffset(m_aTagHeaders[shares[i]]->GetOffset());
        }
        row.SetSize(size);
        uint8_t* p = table.data() + size_t(i) * kRowSize;
        icc::WriteU32(p, row.GetSignatureValue());
        icc::WriteU32(p + 4, row.GetOffset());
        icc::WriteU32(p + 8, size);
    }
    // The last block can pass the 32-bit limit although its own offset did not.
    CheckedSize(offset);
    file.Write(table.data(), table.size());
    for (CTagData* data : blocks) {
        const uint32_t size = data ? data->GetSize() : 0;
        if (size)
            file.Write(data->GetBytes(), size);
        file.WriteZeros(icc::Align4(size) - size);
    }
    // Space left in a fixed file (a block that shrank below its row's size) reads as zeros.
    if (file.IsFixed())
        file.WriteZeros(file.GetLength() - file.GetWrittenEnd());

    file.SeekToBegin();
    uint8_t length[4];
    // The header words may still carry the length of an earlier image. The true length goes in
    // before the ID is stamped, because the hash covers these bytes.
    icc::WriteU32(length, CheckedSize(file.GetLength()));
    file.Write(length, 4);
    StampProfileId(file);
}

void CProfileExVlm::SaveFile(const QString& path)
{
    const std::vector<int> shares = SharedRows();
    // The image is complete in memory before the file is opened, so a failure while building it
    // leaves the path untouched.
    const uint32_t size = CheckedSize(ImageSize(shares));
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    CMemFile image(bytes.get(), size);
    WriteImage(image, shares);
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        ThrowFileError(path);
    // Without a successful commit QSaveFile discards its temporary file, and the old file at the
    // path survives.
    if (file.write(reinterpret_cast<const char*>(bytes.get()), qint64(size)) != qint64(size) || !file.commit())
        ThrowFileError(path);
}

void CProfileExVlm::Rebuild()
{
    const std::vector<int> shares = SharedRows();
    // Unlike ImageSize, this counts the sizes recorded in the rows. One row recorded with 100
    // bytes gives 132 + 12 + 100 = 244; a block grown to 120 would need 264 and throws, while one
    // of 80 ends at 224 and is followed by 20 zeros.
    uint64_t size = kHeaderSize + uint64_t(m_aTagHeaders.size()) * kRowSize + 4;
    for (size_t i = 0; i < m_aTagHeaders.size(); ++i)
        if (shares[i] < 0)
            size = icc::Align4(size + m_aTagHeaders[i]->GetSize());
    const uint32_t imageSize = CheckedSize(size);

    // The old image and the rows stay as they were until the new image is complete.
    std::unique_ptr<uint8_t[]> image(new uint8_t[imageSize]);
    std::vector<std::pair<uint32_t, uint32_t>> rows;
    rows.reserve(m_aTagHeaders.size());
    for (const auto& row : m_aTagHeaders)
        rows.emplace_back(row->GetOffset(), row->GetSize());
    try {
        CMemFile file(image.get(), imageSize);
        WriteImage(file, shares);
    } catch (...) {
        // WriteImage changes the rows before it writes the blocks, so a throw there leaves them
        // describing an image that was never finished.
        for (size_t i = 0; i < rows.size(); ++i) {
            m_aTagHeaders[i]->SetOffset(rows[i].first);
            m_aTagHeaders[i]->SetSize(rows[i].second);
        }
        throw;
    }
    // Blocks nobody changed now live in the new image, where Write has just put them.
    for (const auto& row : m_aTagHeaders) {
        CTagData* data = FindTagData(row->GetSignature());
        // Blocks that own their bytes need no new address; only those pointing into the old image
        // are moved.
        if (data && data->IsLent()) {
            const uint32_t size = data->GetSize();
            data->FreeData();
            data->LendData(image.get() + row->GetOffset(), size);
        }
    }
    // The old bytes go only after the lent blocks have been moved off them. From here on the
    // container no longer refers to a buffer given to LoadFromMemory.
    ReleaseBytes();
    m_pOwnedProfile = std::move(image);
    m_pProfile = m_pOwnedProfile.get();
    m_dwProfileSize = imageSize;
    m_bOwned = true;
    m_bParsed = true;
    // The header describes the image held, its profile ID included.
    for (int i = 0; i < 4; ++i)
        m_header.phReserved[i] = icc::ReadU32(m_pProfile + kIdStart + 4 * i);
}

CTagHeader* CProfileExVlm::GetTagHeader(int index) const
{
    if (index < 0 || index >= GetTagCount())
        throw std::invalid_argument("tag row index out of range");
    // The container keeps ownership; the pointer is valid until the row is removed or another
    // profile is loaded.
    return m_aTagHeaders[index].get();
}

CTagData* CProfileExVlm::FindTagData(const QString& signature) const
{
    const auto it = m_mapTagData.find(signature);
    return it == m_mapTagData.end() ? nullptr : it->second.get();
}

bool CProfileExVlm::RemoveTag(int index)
{
    if (index < 0 || index >= GetTagCount())
        return false;
    // The text is copied because the next line destroys the row it comes from. Later rows then
    // move down by one index.
    const QString text = m_aTagHeaders[index]->GetSignature();
    m_aTagHeaders.erase(m_aTagHeaders.begin() + index);
    for (const auto& row : m_aTagHeaders)
        if (row->GetSignature() == text)
            return true;
    // Only the parsed view changes; the profile bytes held keep the tag until a Rebuild.
    m_mapTagData.erase(text);
    return true;
}
