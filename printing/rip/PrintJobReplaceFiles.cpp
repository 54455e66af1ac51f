/*
 * Turns the model and ink-set codes of a profile into file paths and stores them in the print
 * condition. ReadIndex fetches a value from the index INI, LookUp puts the adjustment folder in
 * front of it, and the two Make methods write this print's values into the file found before they
 * return its path. PrepareReplaceFiles settles the mask-limit flag first, because that decides
 * whether a replacement file is used at all. ApplySpecialColorSiFile sets the same special-colour
 * path, so it has to run after PrepareReplaceFiles for its choice to win.
 */
#include "printing/rip/PrintJobReplaceFiles.h"

#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/Path.h"
#include "platform/PrivateProfile.h"
#include "printing/condition/PrintCondition.h"
#include "printing/rip/RipArithmetic.h"
#include "profile/condition/ProfileCondition.h"

#include <QStringList>
#include <algorithm>

namespace {

// The value buffer of the index lookups: 260 characters with the terminator.
constexpr int kValueChars = 260;

QString AppPath(int id)
{
    QString path;
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->GetPath(id, path);
    return path;
}

QString ReadIndex(const CProfileCondition& profile, const QString& keyFormat)
{
    // The ink-set code takes the place of %1: code X01 with the format %1_REPLACE reads the key
    // X01_REPLACE in the model's section.
    const QString key = keyFormat.arg(profile.GetInkSetCode());
    return platform::GetPrivateProfileString(profile.GetModelCode(), key, QString(),
                                             AppPath(CAppParamSingleton::PATH_FILE_COLOR_ADJUST), kValueChars);
}

QString JoinedInks(const int* inks, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QString::number(inks[i]);
    return parts.join(u',');
}

} // namespace

QString CPrintJobReplaceFiles::LookUp(const CProfileCondition& profile, const QString& keyFormat) const
{
    const QString value = ReadIndex(profile, keyFormat);
    // This test has to come before the folder is added. A missing key would otherwise give the
    // bare folder path, which callers would take for a file.
    if (value.isEmpty())
        return QString();
    return AppPath(CAppParamSingleton::PATH_FLD_ADJUST) + platform::FromStoredPath(value);
}

void CPrintJobReplaceFiles::PrepareReplaceFiles(CPrintCondition& print, const CProfileCondition& profile) const
{
    if (print.m_nLayerOrder == CPrintCondition::LAYER_COLOR_ONLY) {
        // Only the replacement path is cleared here; the special-colour path and the mask-limit
        // flag keep what they held.
        print.SetReplaceFile(QString());
        return;
    }
    // UpdateMaskLimitFlag runs only when one of the two low bits is set, so for other profiles the
    // flag in the print condition keeps its earlier value.
    if ((profile.GetWhiteInkSetting() & 0x3) != 0 && UpdateMaskLimitFlag(print, profile))
        print.SetReplaceFile(QString());
    else if (m_nReplaceMode == MODE_SPECIAL_INKS)
        print.SetReplaceFile(MakeReplaceFileWithSpecialInks(profile, print));
    else
        print.SetReplaceFile(MakeReplaceFileWithSlotColor(print.m_nWhiteDensity, profile));
    if (profile.IsVariableDot()) {
        const QString file = GetSpecialColorFile(profile, print);
        if (!file.isEmpty())
            print.SetSpecialColorFile(file);
    }
}

void CPrintJobReplaceFiles::ApplySpecialColorSiFile(CPrintCondition& print, const CProfileCondition& profile) const
{
    if (print.m_nSpecialInkKind == 0)
        return;
    const QString file = GetSpecialColorSiFile(profile);
    if (!file.isEmpty())
        print.SetSpecialColorFile(file);
}

QString CPrintJobReplaceFiles::MakeReplaceFileWithSpecialInks(const CProfileCondition& profile,
                                                              const CPrintCondition& print) const
{
    const QString file = LookUp(profile, QStringLiteral("%1_REPLACE2"));
    if (file.isEmpty())
        return QString();
    int inks[CPrintCondition::kMaxSpecialInks] = {};
    // The count is clamped because it bounds the reads from the fixed array in JoinedInks.
    const int n = std::clamp(print.GetSpecialInks(inks), 0, CPrintCondition::kMaxSpecialInks);
    const QString list = JoinedInks(inks, n);
    const QString section = QString::fromLatin1(kSection);
    // For inks 15 and 131 this writes count 2 with 15,131, and multi-colour count 6 with
    // 1,2,3,4,15,131. Without special inks the lists become 0 and 1,2,3,4.
    const std::pair<const char*, QString> keys[] = {
        {"SpecialInkCount", QString::number(n)},
        {"SpecialInk", n > 0 ? list : QStringLiteral("0")},
        {"MultiColorInkCount", QString::number(n + 4)},
        {"MultiColorInk", n > 0 ? QStringLiteral("1,2,3,4,") + list : QStringLiteral("1,2,3,4")},
        {"MonoColorDstCount", QString::number(n)},
        {"MonoColorDst", n > 0 ? list : QStringLiteral("0")},
    };
    // The first failed write ends the work, and keys written before it stay in the file.
    for (const auto& [key, value] : keys)
        if (!platform::WritePrivateProfileString(section, QString::fromLatin1(key), value, file))
            return QString();
    return file;
}

QString CPrintJobReplaceFiles::MakeReplaceFileWithSlotColor(int density, const CProfileCondition& profile) const
{
    // The _COLOR entry only has to be present; its value is not used.
    if (ReadIndex(profile, QStringLiteral("%1_COLOR")).isEmpty())
        return QString();
    const QString file = LookUp(profile, QStringLiteral("%1_REPLACE"));
    if (file.isEmpty())
        return QString();
    // A density of 50 gives 100:0,0,0,0,0,0,50,0.
    const QString value = QStringLiteral("100:0,0,0,0,0,0,%1,0").arg(density);
    if (!platform::WritePrivateProfileString(QString::fromLatin1(kSection), QStringLiteral("CMYKSlotColor_0"), value,
                                             file))
        return QString();
    return file;
}

QString CPrintJobReplaceFiles::GetSpecialColorFile(const CProfileCondition& profile, const CPrintCondition& print) const
{
    const int n = print.m_nSpecialInkCount;
    // A count of 1 uses the key without a number, while 3 looks up _SPECIALCOLOR3.
    return LookUp(profile, n == 1 ? QStringLiteral("%1_SPECIALCOLOR")
                                  : QStringLiteral("%1_SPECIALCOLOR") + QString::number(n));
}

QString CPrintJobReplaceFiles::GetSpecialColorSiFile(const CProfileCondition& profile) const
{
    return LookUp(profile, QStringLiteral("%1_SPECIALCOLOR_Si"));
}

bool CPrintJobReplaceFiles::UpdateMaskLimitFlag(CPrintCondition& print, const CProfileCondition& profile) const
{
    // Stays true for a model or ink set without the limit; only the checks below can turn it
    // false.
    bool result = true;
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    const QString model = profile.GetModelCode();
    if (models && models->GetMskLimit(model) > 0 && models->GetMskDl(model) != 0 &&
        models->HasColorReverseInksetID(model, profile.GetInkSetCode())) {
        if (print.m_nPriority == 1) {
            result = false;
        } else if (print.m_port.m_nPortKind != CPrinterPortInfo::PORT_FILE &&
                   print.m_port.GetFirmware().toDouble() < models->GetMskLimitFWVer(model).toDouble()) {
            result = false;
        } else {
            // A feed of 1200 over a head of 300 gives ratio 4: 4 passes make 1 and so false, 8
            // passes make 2 and so true. A ratio of 0 also ends as true.
            const int ratio = FeedHeadRatio(profile.GetFeedResolution(), models->GetHeadRes(model));
            result = PassPerRatio(print.m_nPass, ratio) != 1;
        }
    }
    print.m_bMaskLimit = result;
    return result;
}
