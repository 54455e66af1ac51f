#pragma once
// A shortcut: a freedesktop ".desktop" file that starts a program of the installation.

#include <QByteArray>
#include <QString>

namespace update {

struct SDesktopEntry
{
    QString name;          // what the menu or the desktop shows
    QString target;        // the program, a full path
    QString arguments;     // as the module list gives them, a command line of their own
    QString workingFolder; // full path
    QString description;

    // The file's text; the program is quoted so that blanks in the installation's path
    // stay part of it.
    QByteArray ToText() const;
};

// The file name of a shortcut called name.
QString DesktopFileName(const QString& name);

// What an [SK.s] SKName stands for: the desktop shortcut, a menu shortcut (with its link name
// in the job's language), or nothing known, which ends the shortcut command.
enum class EShortcut
{
    Desktop,
    Menu,
    Unknown,
};
EShortcut ShortcutOf(const QString& skName, bool japanese, QString& linkName);

} // namespace update
