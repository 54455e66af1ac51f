/*
 * Makes display texts from a path, by cutting it after its last separator, and from a
 * calibration's name or number.
 */
#include "shell/launcher/CopyEditRules.h"
#include "shell/launcher/LauncherIds.h"

#include "platform/Format.h"
#include "platform/StringTable.h"

namespace launcher {

namespace {

constexpr unsigned IDS_TITLE_PROFILE_EDIT = 1023; // "Profile edit"

int LastSeparator(const QString& path)
{
    // Both kinds of slash count, whichever comes last. Without one the result is -1, and
    // FileNameOf then returns the whole path.
    return int(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')));
}

} // namespace

QString ProfileEditTitle(const QString& path)
{
    const QString title = platform::LoadString(IDS_TITLE_PROFILE_EDIT);
    const int separator = LastSeparator(path);
    if (separator < 0)
        return platform::Format(QStringLiteral("%s"), {title});
    return platform::Format(QStringLiteral("%s [%s]"), {title, path.mid(separator + 1)});
}

QString CalibrationListText(const QString& name, long number)
{
    if (!name.isEmpty())
        return name;
    // Number 7 gives "007"; 1234 keeps its four digits.
    return platform::Format(QStringLiteral("%s%03d"), {platform::LoadString(IDS_CAPTION_CALIBRATION), int(number)});
}

QString FileNameOf(const QString& path)
{
    return path.mid(LastSeparator(path) + 1);
}

} // namespace launcher
