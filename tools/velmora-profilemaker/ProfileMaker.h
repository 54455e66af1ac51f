#pragma once
// The modes of the profile-creation program's stand-in (main.cpp tells the command lines).

#include <QMap>
#include <QString>
#include <QStringList>

namespace profilemaker {

// The options of a command line: "/cm 1 /e "x" ..." as the program splits it, option names in
// lower case without the slash. False with a reason for an unknown or repeated option or one
// without its value.
bool ParseArguments(const QStringList& args, QMap<QString, QString>& options, QString& error);

// Each returns the exit code; messages go to standard error.
int MeasureOnly(const QMap<QString, QString>& options);
int MakeOutputProfile(const QMap<QString, QString>& options, bool rgb);
int MakeMonitorProfile(const QMap<QString, QString>& options);
int RemakeProfile(const QMap<QString, QString>& options);

} // namespace profilemaker
