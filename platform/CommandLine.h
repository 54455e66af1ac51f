#pragma once
// Parameter texts of outside programs ("/cm 0 /e \"%s\" /s \"%s\"") are split into an argument
// list by the rules below, and the program is started with that list, never through a
// shell: a quote, ';' or '$' inside a path stays part of its argument.
//
// The rules: blanks and tabs separate arguments outside quotes; '"' toggles quoting ("" inside
// quotes is one literal '"'); 2n backslashes before '"' give n backslashes and the '"' acts as a
// quote, 2n+1 give n backslashes and a literal '"'; other backslashes are literal.

#include <QString>
#include <QStringList>

namespace platform {

QStringList SplitCommandLine(const QString& parameters);

} // namespace platform
