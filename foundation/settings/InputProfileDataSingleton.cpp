/*
 * Collects the ICC input profiles for the installed product as separate RGB and CMYK path lists,
 * read by index. On first use GetInstance picks a loader by the CODE_RIP setting; the constructor
 * runs it, and the loader scans folders, checks file headers and hands matches back through
 * AddProfileName. Error code, text and failure mark live in process-wide state beside the
 * instance, so they can be read when there is none.
 */
#include "foundation/settings/InputProfileDataSingleton.h"

#include "foundation/settings/AppParamSingleton.h"
#include "platform/Singleton.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {

platform::SingletonHolder<CInputProfileDataSingleton>& Holder()
{
    // A function-local static is built on the first call, thread-safely, so start-up order between
    // source files does not matter.
    static platform::SingletonHolder<CInputProfileDataSingleton> holder;
    return holder;
}

platform::LoadState& State()
{
    static platform::LoadState state;
    return state;
}

constexpr qint64 kIccHeaderSize = 128;

} // namespace

// Leaves colorSpace untouched on failure. The signature at byte 36 must match before the colour
// space at byte 16 is used; that field is big-endian in the file whatever the machine.
bool CInitInputProfile::ReadProfileColorSpace(const QString& path, quint32& colorSpace)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(kIccHeaderSize);
    if (header.size() < kIccHeaderSize || header.mid(36, 4) != "acsp")
        return false;
    colorSpace = qFromBigEndian<quint32>(header.constData() + 16);
    return true;
}

// The folder must end with '/', since names are appended directly. True means at least one profile
// matched.
bool CInitInputProfile::ScanFolder(const QString& folder, quint32 colorSpace)
{
    int added = 0;
    const QDir dir(folder);
    // Sorting by name decides the index each profile gets in its list.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString lower = name.toLower();
        if (!lower.endsWith(QLatin1String(".icm")) && !lower.endsWith(QLatin1String(".icc")))
            continue;
        const QString path = folder + name;
        quint32 space = 0;
        if (!ReadProfileColorSpace(path, space) || space != colorSpace)
            continue;
        m_pOwner->AddProfileName(colorSpace, path);
        ++added;
    }
    if (added > 0)
        return true;
    // Records which colour space and folder yielded nothing. RaiseFailure is left to
    // ScanStandardFolder, because CInitInputProfileZEP may still find profiles there.
    CInputProfileDataSingleton::SetError(CInputProfileDataSingleton::kErrorNoProfile,
                                         QStringLiteral("%1:%2").arg(colorSpace).arg(folder));
    return false;
}

// The last resort of both loaders, hence the place that raises the failure: for an empty scan,
// missing settings or a colour space other than CMYK and RGB.
bool CInitInputProfile::ScanStandardFolder(quint32 colorSpace)
{
    int pathId = -1;
    if (colorSpace == CInputProfileDataSingleton::kColorSpaceCMYK)
        pathId = CAppParamSingleton::PATH_FLD_IN_PROFILR_TWR_CMYK;
    else if (colorSpace == CInputProfileDataSingleton::kColorSpaceRGB)
        pathId = CAppParamSingleton::PATH_FLD_IN_PROFILR_TWR_RGB;
    CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    if (pathId >= 0 && settings) {
        QString folder;
        settings->GetPath(pathId, folder);
        if (ScanFolder(folder, colorSpace))
            return true;
    }
    CInputProfileDataSingleton::RaiseFailure();
    return false;
}

void CInitInputProfileST::Load(CInputProfileDataSingleton* owner)
{
    CInitInputProfile::Load(owner);
    // RGB is scanned only after CMYK has succeeded; one failure ends the load.
    if (ScanStandardFolder(CInputProfileDataSingleton::kColorSpaceCMYK))
        ScanStandardFolder(CInputProfileDataSingleton::kColorSpaceRGB);
}

void CInitInputProfileZEP::Load(CInputProfileDataSingleton* owner)
{
    CInitInputProfile::Load(owner);
    QString folder;
    if (CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(CAppParamSingleton::PATH_FLD_IN_PROFILE_ZEP, folder);
    for (const quint32 space :
         {CInputProfileDataSingleton::kColorSpaceCMYK, CInputProfileDataSingleton::kColorSpaceRGB}) {
        // Each colour space falls back on its own: CMYK may come from this folder and RGB from the
        // standard one. The loop stops at the first space found in neither.
        if (!ScanFolder(folder, space) && !ScanStandardFolder(space))
            return;
    }
}

CInputProfileDataSingleton* CInputProfileDataSingleton::GetInstance()
{
    return Holder().Get([]() -> CInputProfileDataSingleton* {
        CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
        const int code = settings ? settings->GetFlag(CAppParamSingleton::CODE_RIP) : 0;
        std::unique_ptr<CInitInputProfile> loader;
        switch (code) {
        case CAppParamSingleton::CODE_RIP_STANDALONE:
        case CAppParamSingleton::CODE_RIP_STANDALONE_20:
        case CAppParamSingleton::CODE_RIP_NONE:
            loader = std::make_unique<CInitInputProfileST>();
            break;
        case CAppParamSingleton::CODE_RIP_ZEP:
            loader = std::make_unique<CInitInputProfileZEP>();
            break;
        default:
            // GetFlag answers 0 after a failed settings load, so that case and an unlisted code
            // both end here with no instance created.
            return nullptr;
        }
        return new CInputProfileDataSingleton(std::move(loader));
    });
}

void CInputProfileDataSingleton::DeleteInstance()
{
    Holder().Delete();
}

bool CInputProfileDataSingleton::IsLoadSucceeded()
{
    return !State().Failed();
}

int CInputProfileDataSingleton::GetErrorCode()
{
    return State().Code();
}

QString CInputProfileDataSingleton::GetErrorText()
{
    return State().Text();
}

void CInputProfileDataSingleton::SetError(int code, const QString& text)
{
    State().SetError(code, text);
}

void CInputProfileDataSingleton::RaiseFailure()
{
    State().MarkFailed();
}

CInputProfileDataSingleton::CInputProfileDataSingleton(std::unique_ptr<CInitInputProfile> loader)
    : m_pLoader(std::move(loader))
{
    // Clears what an earlier instance reported. It must precede the load, or it would wipe the
    // errors the load records.
    SetError(0, QString());
    if (m_pLoader)
        m_pLoader->Load(this);
}

CInputProfileDataSingleton::~CInputProfileDataSingleton() = default;

QString CInputProfileDataSingleton::GetRGBProfileName(int index) const
{
    // The count, not the list's size, bounds the valid entries; any other index gives a null
    // string.
    return index >= 0 && index < m_nRGBCount ? m_arrRGB[index] : QString();
}

QString CInputProfileDataSingleton::GetCMYKProfileName(int index) const
{
    return index >= 0 && index < m_nCMYKCount ? m_arrCMYK[index] : QString();
}

void CInputProfileDataSingleton::AddProfileName(quint32 colorSpace, const QString& name)
{
    auto add = [&name](QStringList& list, int& count) {
        // Reuses existing slots before growing: with size 2 and count 1 the name goes into slot 1,
        // with count 2 it is appended.
        if (count < list.size())
            list[count] = name;
        else
            list.append(name);
        ++count;
    };
    if (colorSpace == kColorSpaceRGB)
        add(m_arrRGB, m_nRGBCount);
    else if (colorSpace == kColorSpaceCMYK)
        add(m_arrCMYK, m_nCMYKCount);
}

QString CInputProfileDataSingleton::GetProfileFileName(const QString& path)
{
    // Only '/' separates: "/x/a.icc" gives "a.icc", while a bare "a.icc" gives a null string, not
    // the name itself.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.mid(slash + 1);
}
