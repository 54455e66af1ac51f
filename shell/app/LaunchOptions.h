#pragma once
// The options the sibling profile tool starts the program with when it is in charge
// (installation code 10): where to reach the peer, and whether this is its slave.
//
// Option names are matched without regard to case; values are kept exactly as given, since
// folder names on this system are case-sensitive ("-chartdir:/home/Op/Charts" must not become
// another folder). The argument list has no fixed size and no argument a length limit.

#include <QString>
#include <QStringList>

struct CLaunchOptions
{
    int m_nOwnPort = 0;
    int m_nServerPort = 0;
    QString m_strServerHost;
    QString m_strChartFolder;
    bool m_bSlave = false;

    // Splits a command line given as one text: '"' toggles quoting and is dropped, a space
    // outside quotes separates (a tab does not), and only arguments that received a
    // character count, so "" and runs of spaces give none.
    static QStringList Split(const QString& commandLine);

    // Reads the options from the arguments (the program name not among them). Each option is
    // a prefix of its argument, tested in table order, the first match deciding; an option
    // given twice takes its last value; other arguments are ignored.
    static CLaunchOptions Parse(const QStringList& arguments);
};
