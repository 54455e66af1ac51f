/*
 * Composes two texts from string resources: the message for a failed start-up and the version line
 * of the about box. Both functions work from their arguments and the string table alone, apart
 * from the version file that DisplayVersionText reads.
 */
#include "shell/frame/AppTexts.h"

#include "platform/PrivateProfile.h"
#include "platform/StringTable.h"

namespace apptexts {

QString StartupFailureText(int code, const QString& text)
{
    const QString failed = platform::LoadString(IDS_INIT_FAILED);
    if (code == 0)
        return failed;
    if (text.isEmpty())
        return QStringLiteral("%1\n[%2]").arg(failed, QString::number(code));
    // Code 12 with text "abc" gives a second line of [12]:(abc). All three values go in at once,
    // so a "%1" inside the text is not replaced.
    return QStringLiteral("%1\n[%2]:(%3)").arg(failed, QString::number(code), text);
}

QString DisplayVersionText(const QString& versionFile)
{
    // The keys are read into buffers of 260 characters, terminator included.
    constexpr int kBufferChars = 260;
    const QString section = QStringLiteral("VersionInfo");
    const QString version = platform::GetPrivateProfileString(section, QStringLiteral("DispVersion"), QString(),
                                                              versionFile, kBufferChars);
    if (version.isEmpty())
        return QString();
    QString text = platform::LoadString(IDS_VERSION_PREFIX) + version;
    const QString modifier = platform::GetPrivateProfileString(section, QStringLiteral("Modifier"), QString(),
                                                               versionFile, kBufferChars);
    if (!modifier.isEmpty())
        text += u' ' + modifier;
    return text;
}

} // namespace apptexts
