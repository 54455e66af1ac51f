#pragma once
// Device-profile files. CreateProfileFile opens a file and chooses the reader by the file's
// content, whatever its extension: kind 1 ".mcm", kind 3 RIP V2 ".cot", kind 4 RIP V3 ".icc"
// (an ICC profile that carries the device profile in a private tag), kind 5 a plain ICC
// profile. Interruption files ".vovoro" are V2 or V3 profiles and read the same way.
// The writers write a temporary file in the target's folder and rename it over the target,
// so a failed save leaves the old file whole. FORMAT.md gives the byte layouts.

#include "tintcore/Error.h"
#include "tintcore/Export.h"

#include <QByteArray>
#include <QString>

namespace tintcore {

class CProfileData;

class TINTCORE_EXPORT CProfileFile
{
public:
    enum { MAX_FILE_SIZE = 512 * 1024 * 1024 };

    // The reader for the file, or null (with the reason in *error) when it cannot be read or
    // is no profile file. read must be true (files are opened for reading only).
    static CProfileFile* CreateProfileFile(const QString& path, bool read = true, CError* error = nullptr);
    // The same for bytes already in memory (name is used in error texts only).
    static CProfileFile* CreateProfileFileFromData(const QByteArray& bytes, const QString& name,
                                                   CError* error = nullptr);

    virtual ~CProfileFile();

    // The kind this reader or writer handles (FILEKIND_*).
    virtual int GetFileKind() const = 0;
    QString GetFilePath() const { return m_strPath; }
    const CError& GetError() const { return m_error; }

    // Reader: replaces the profile's content with the file's. On failure (false, GetError)
    // the profile is left as it was.
    bool LoadData(CProfileData* pProfile);

    // Writer: writes the profile's entries (their buffers as they stand: write models back with
    // DataToBuffer, and refresh a calibration history, first) with the header taken from its
    // information record. flags: 1, except for CProfileFileKTXv3 (route bits).
    virtual bool SaveData(const QString& path, const CProfileData* pProfile, int flags);

    // The bytes SaveData would write (no file is touched); empty with GetError on failure.
    QByteArray MakeFileData(const CProfileData* pProfile, int flags);

protected:
    CProfileFile() = default;
    virtual QByteArray Encode(const CProfileData& profile, int flags) = 0;
    virtual bool Decode(const QByteArray& bytes, CProfileData& profile) = 0;

    QString m_strPath;
    QByteArray m_fileData;
    CError m_error;

    friend class CProfileFileFactory;
};

// Kind 1: every route.
class TINTCORE_EXPORT CProfileFileMCM : public CProfileFile
{
public:
    CProfileFileMCM() = default;
    ~CProfileFileMCM() override;
    int GetFileKind() const override { return FILEKIND_MCM; }

protected:
    QByteArray Encode(const CProfileData& profile, int flags) override;
    bool Decode(const QByteArray& bytes, CProfileData& profile) override;
};

// Kind 3: every route.
class TINTCORE_EXPORT CProfileFileKTXv2 : public CProfileFile
{
public:
    CProfileFileKTXv2() = default;
    ~CProfileFileKTXv2() override;
    int GetFileKind() const override { return FILEKIND_KTXV2; }

protected:
    QByteArray Encode(const CProfileData& profile, int flags) override;
    bool Decode(const QByteArray& bytes, CProfileData& profile) override;
};

// Kind 4: route 4 always; routes 8, 0x100, 0x200, 0x400 and 0x800 only when their bit is in
// the flags; routes 1 and 2 never.
class TINTCORE_EXPORT CProfileFileKTXv3 : public CProfileFile
{
public:
    enum { ROUTES_OPTIONAL = ROUTE_8 | ROUTE_100 | ROUTE_200 | ROUTE_400 | ROUTE_800 };
    CProfileFileKTXv3() = default;
    ~CProfileFileKTXv3() override;
    int GetFileKind() const override { return FILEKIND_KTXV3; }

protected:
    QByteArray Encode(const CProfileData& profile, int flags) override;
    bool Decode(const QByteArray& bytes, CProfileData& profile) override;
};

// Kind 5: the profile's ICC entry (type 10) as a plain ICC profile file. Reading one gives a
// profile with that entry on route 4 and the ICC-root mark.
class TINTCORE_EXPORT CProfileFileICC : public CProfileFile
{
public:
    CProfileFileICC() = default;
    ~CProfileFileICC() override;
    int GetFileKind() const override { return FILEKIND_ICC; }

protected:
    QByteArray Encode(const CProfileData& profile, int flags) override;
    bool Decode(const QByteArray& bytes, CProfileData& profile) override;
};

} // namespace tintcore
