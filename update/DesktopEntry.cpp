/*
 * Builds the text of a freedesktop shortcut file and sorts the SKName of a shortcut section into
 * desktop, menu or unknown. ToText escapes the command twice: QuoteExecArgument follows the
 * quoting of Exec, then EscapeValue the rules for text values, and a reader undoes the two in the
 * opposite order.
 */
#include "update/DesktopEntry.h"

#include "update/UpdateTexts.h"

namespace update {

namespace {

// A value of the file: line breaks, tabs and backslashes escaped.
QString EscapeValue(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'\\') out += QStringLiteral("\\\\");
        else if (c == u'\n') out += QStringLiteral("\\n");
        else if (c == u'\r') out += QStringLiteral("\\r");
        else if (c == u'\t') out += QStringLiteral("\\t");
        else out += c;
    }
    return out;
}

// One argument of Exec in double quotes, with the characters the quoting reserves escaped.
QString QuoteExecArgument(const QString& argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

} // namespace

QString DesktopFileName(const QString& name)
{
    return name + QStringLiteral(".desktop");
}

EShortcut ShortcutOf(const QString& skName, bool japanese, QString& linkName)
{
    linkName.clear();
    if (skName == QStringLiteral("Desktop"))
        return EShortcut::Desktop;
    if (skName == QStringLiteral("Swatchly"))
        linkName = QStringLiteral("Swatchly");
    else if (skName == QStringLiteral("TWR_Pro"))
        linkName = QStringLiteral("VelmoraTintwrightII");
    else if (skName == QStringLiteral("Backup"))
        linkName = Text(EText::LinkBackup, japanese);
    else if (skName == QStringLiteral("Setting"))
        linkName = Text(EText::LinkSetting, japanese);
    // An empty link name is the only sign of an unknown SKName, so each menu shortcut needs a
    // non-empty one.
    return linkName.isEmpty() ? EShortcut::Unknown : EShortcut::Menu;
}

QByteArray SDesktopEntry::ToText() const
{
    QString exec = QuoteExecArgument(target);
    // The arguments follow unquoted, so their blanks still separate them: /opt/a b with -x 1
    // becomes "/opt/a b" -x 1.
    if (!arguments.isEmpty())
        exec += u' ' + arguments;
    exec.replace(u'%', QStringLiteral("%%")); // no field codes: the text is the package's
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + EscapeValue(name) + u'\n';
    if (!description.isEmpty())
        text += QStringLiteral("Comment=") + EscapeValue(description) + u'\n';
    // One backslash in the target ends up as four here: the quoting makes it two and EscapeValue
    // doubles each.
    text += QStringLiteral("Exec=") + EscapeValue(exec) + u'\n';
    if (!workingFolder.isEmpty())
        text += QStringLiteral("Path=") + EscapeValue(workingFolder) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    return text.toUtf8();
}

} // namespace update
