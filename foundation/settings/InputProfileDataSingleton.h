#pragma once
// The RGB and CMYK input ICC profiles the operator may choose, as full paths. Filled once per
// process by a loader that scans the installation's input-profile folders (or, when the sibling
// tool is in charge, its folder first). A start-up without a profile of each colour space fails
// with 1014001, and that failure stays for the life of the process.

#include <QString>
#include <QStringList>
#include <memory>

class CInputProfileDataSingleton;

class CInitInputProfile
{
public:
    virtual ~CInitInputProfile() = default;
    virtual void Load(CInputProfileDataSingleton* owner) { m_pOwner = owner; }

    // Adds every ".icm"/".icc" file of the folder whose header names the colour space; false
    // (error 1014001, text "<space>:<folder>") when none does. Raises no failure flag.
    bool ScanFolder(const QString& folder, quint32 colorSpace);
    // ScanFolder of the standard folder of the colour space (path id 19 CMYK, 18 RGB); a
    // failure raises the process-wide failure flag.
    bool ScanStandardFolder(quint32 colorSpace);

    // The data colour space of an ICC profile file: true when it is at least a header long and
    // carries the profile signature 'acsp'.
    static bool ReadProfileColorSpace(const QString& path, quint32& colorSpace);

protected:
    CInputProfileDataSingleton* m_pOwner = nullptr;
};

// Standard folders (installation codes 2, 20 and 99): CMYK, then RGB only when CMYK succeeded.
class CInitInputProfileST : public CInitInputProfile
{
public:
    void Load(CInputProfileDataSingleton* owner) override;
};

// The sibling tool's folder (path id 34) first, per colour space; the standard folder only
// when the sibling's has no profile of that space. The two are never merged.
class CInitInputProfileZEP : public CInitInputProfile
{
public:
    void Load(CInputProfileDataSingleton* owner) override;
};

class CInputProfileDataSingleton
{
public:
    static constexpr quint32 kColorSpaceRGB = 0x52474220;  // 'RGB '
    static constexpr quint32 kColorSpaceCMYK = 0x434D594B; // 'CMYK'
    static constexpr int kErrorNoProfile = 1014001;

    // Null when the installation code has no loader (not 2, 10, 20 or 99).
    static CInputProfileDataSingleton* GetInstance();
    static void DeleteInstance();
    static bool IsLoadSucceeded();
    static int GetErrorCode();
    static QString GetErrorText();

    explicit CInputProfileDataSingleton(std::unique_ptr<CInitInputProfile> loader);
    virtual ~CInputProfileDataSingleton();

    // The size of the list: at least 1.
    int GetRGBProfileCount() const { return int(m_arrRGB.size()); }
    int GetCMYKProfileCount() const { return int(m_arrCMYK.size()); }
    // Empty outside 0 .. count of added names − 1.
    QString GetRGBProfileName(int index) const;
    QString GetCMYKProfileName(int index) const;
    void AddProfileName(quint32 colorSpace, const QString& name);
    // The part after the last '/'; empty when there is none.
    static QString GetProfileFileName(const QString& path);

    // Used by the loaders.
    static void SetError(int code, const QString& text);
    static void RaiseFailure();

private:
    std::unique_ptr<CInitInputProfile> m_pLoader;
    QStringList m_arrRGB{QString()};
    QStringList m_arrCMYK{QString()};
    int m_nRGBCount = 0;
    int m_nCMYKCount = 0;
};
