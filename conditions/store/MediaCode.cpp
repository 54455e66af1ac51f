/*
 * Brings the registry's prefix and media numbers given as text to a fixed width of zero-padded
 * decimal digits, so that codes can be compared as plain strings.
 */
#include "conditions/store/MediaCode.h"

#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/Registry.h"

namespace {
constexpr std::uint32_t kDefaultPrefix = 1;
constexpr std::uint32_t kMaxPrefix = 9999;
} // namespace

QString ReadMediaCodePrefix()
{
    std::uint32_t prefix = kDefaultPrefix;
    if (CAppParamSingleton* settings = CAppParamSingleton::GetInstance()) {
        if (const std::unique_ptr<Registry> key = Registry::HKLM.OpenKey(settings->GetMachineKeyPath(), false)) {
            std::uint32_t value = 0;
            // Read into a separate variable, so a missing or too large value leaves the default in
            // place. 10000 would give five digits and break the four-digit width.
            if (key->QueryDWORD(QStringLiteral("MEDIA_CODE_PREFIX"), value) && value <= kMaxPrefix)
                prefix = value;
        }
    }
    return QStringLiteral("%1").arg(prefix, 4, 10, QLatin1Char('0'));
}

QString MakeMediaCode(const QString& number)
{
    if (number.isEmpty())
        return QString();
    // Compared with the plain range 0 to 9, which also turns away signs, spaces and the digits of
    // other scripts.
    for (QChar c : number)
        if (c < u'0' || c > u'9')
            return QString();
    // Nine digits are the code already, as the database holds it.
    if (number.size() == 9)
        return number;
    bool ok = false;
    // Leading zeros fall away before the padding: "0000001234" becomes 1234, then "000001234". A
    // number beyond 64 bits clears ok and gives the empty text.
    const qulonglong value = number.toULongLong(&ok);
    return ok ? QStringLiteral("%1").arg(value, 9, 10, QLatin1Char('0')) : QString();
}
