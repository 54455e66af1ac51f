#include "ledgerwell/catalogue/MediaNameRule.h"

#include "ledgerwell/catalogue/TableSelection.h"

#include <algorithm>

namespace ledgerwell {

namespace {
// A code of this length or more is a user part followed by a six-character serial part. The
// user part is never shorter than the installation's four-digit media-code prefix: the main
// program's nine-character codes are that prefix and a five-digit media number, and two
// installations whose prefixes share three digits are still two users.
constexpr qsizetype kUserCodeLength = 9;
constexpr qsizetype kSerialLength = 6;
constexpr qsizetype kMinUserPartLength = 4;

qsizetype UserPartLength(const QString& code)
{
    return std::max(code.size() - kSerialLength, kMinUserPartLength);
}
} // namespace

bool CMediaNameRule::IsSameUserCode(const QString& codeA, const QString& codeB)
{
    if (codeA.size() < kUserCodeLength && !codeB.isEmpty())
        return true;
    return codeA.size() == codeB.size() &&
           codeA.left(UserPartLength(codeA)) == codeB.left(UserPartLength(codeB));
}

bool CMediaNameRule::IsRegisterableName(RecordsetAccess& media, const QString& column,
                                        const QString& mediaCode, const QString& name, CError* error)
{
    bool free = true;
    const int selected =
        detail::TrySelect(media, column + detail::FormatFilter(QStringLiteral(" = '%1'"), name), error);
    if (selected <= 0) {
        // No row selected: free unless the selection itself failed.
        free = selected == 0;
    } else {
        CError local;
        CError* err = error ? error : &local;
        while (media.IsValidPosition()) {
            QString stored;
            QString code;
            if (!media.GetText(column, stored, err)) {
                free = false;
                break;
            }
            if (stored == name) {
                if (!media.GetText(QStringLiteral("MediaCode"), code, err)) {
                    free = false;
                    break;
                }
                if (IsSameUserCode(mediaCode, code)) {
                    free = false;
                    break;
                }
            }
            media.MoveNext(err);
        }
    }
    media.SetFilter(QString(), nullptr);
    return free;
}

} // namespace ledgerwell
