/*
 * Looks for the creator mark as a byte pattern in the first 'meta' tag instead of parsing the
 * tag's dictionary.
 */
#include "profile/wrapper/I1ProfilerProfile.h"

#include "foundation/settings/TWRException.h"
#include "icc/ProfileExVlm.h"
#include "tintcore/ProfileDataEntry.h"

#include <cerrno>

bool IsI1ProfilerProfile(const tintcore::CProfileDataEntry* entry)
{
    if (!entry || !entry->IsComplete())
        return false;
    CProfileExVlm profile;
    if (!profile.LoadFromMemory(entry->GetRefBuffer(), std::uint32_t(entry->GetSize())))
        ThrowTWRFileError(EINVAL, QString());

    // "CreatorAppi1Profiler" as UTF-16 bytes with every zero byte but the last made a blank.
    static const QByteArray kNeedle = [] {
        // Key and value stand joined because the search expects them back to back in the tag.
        const QString text = QStringLiteral("CreatorAppi1Profiler");
        QByteArray bytes;
        for (QChar c : text)
            bytes += char(c.unicode()) + QByteArray(" ");
        bytes.chop(1);
        return bytes;
    }();
    for (int i = 0; i < profile.GetTagCount(); ++i) {
        if (profile.GetTagHeader(i)->GetSignature() != QLatin1String("meta"))
            continue;
        const CTagData* data = profile.FindTagData(QStringLiteral("meta"));
        if (!data || !data->GetData())
            return false;
        QByteArray text(reinterpret_cast<const char*>(data->GetData()), qsizetype(data->GetSize()));
        // With zeros as blanks, "Cr" reads " C r" in big-endian and "C r " in little-endian order.
        // The needle "C r" has no outer blank, so it is found in both.
        text.replace('\0', ' ');
        return text.contains(kNeedle);
    }
    return false;
}
