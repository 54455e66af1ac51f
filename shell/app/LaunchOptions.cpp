/*
 * Turns the program's start arguments into the fields of a CLaunchOptions. Split cuts one text
 * into arguments, and Parse compares each argument with the prefix table and converts or copies
 * what follows the prefix. Neither keeps state between calls, and options that are not given keep
 * their defaults.
 */
#include "shell/app/LaunchOptions.h"

#include "platform/PrivateProfile.h"

namespace {

enum Option
{
    RipRegKey,
    MyPort,
    SvrPort,
    SvrHost,
    ChartDir,
    ModelCode,
    Slave,
};

struct OptionName
{
    Option option;
    const char* prefix;
};

constexpr OptionName kOptions[] = {
    {RipRegKey, "-ripregkey:"}, {MyPort, "-myport:"},       {SvrPort, "-svrport:"}, {SvrHost, "-svrhost:"},
    {ChartDir, "-chartdir:"},   {ModelCode, "-modelcode:"}, {Slave, "-slave"},
};

} // namespace

QStringList CLaunchOptions::Split(const QString& commandLine)
{
    QStringList arguments;
    QString current;
    bool inQuotes = false;
    bool hasCharacters = false;
    for (const QChar c : commandLine) {
        if (c == u'"') {
            // Quotes may open in the middle of an argument: -chartdir:"/home/Op/My Charts" gives
            // the single argument -chartdir:/home/Op/My Charts. Without a closing quote the rest
            // of the text, spaces included, joins the last argument.
            inQuotes = !inQuotes;
        } else if (c == u' ' && !inQuotes) {
            if (hasCharacters)
                arguments << current;
            current.clear();
            hasCharacters = false;
        } else {
            current += c;
            hasCharacters = true;
        }
    }
    if (hasCharacters)
        arguments << current;
    return arguments;
}

CLaunchOptions CLaunchOptions::Parse(const QStringList& arguments)
{
    CLaunchOptions options;
    for (const QString& argument : arguments) {
        for (const OptionName& name : kOptions) {
            const QString prefix = QString::fromLatin1(name.prefix);
            if (!argument.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            const QString value = argument.mid(prefix.size());
            switch (name.option) {
            case MyPort: options.m_nOwnPort = platform::ParseProfileInt(value, 0); break;
            case SvrPort: options.m_nServerPort = platform::ParseProfileInt(value, 0); break;
            case SvrHost: options.m_strServerHost = value; break;
            case ChartDir: options.m_strChartFolder = value; break;
            // The prefix has no colon and the value is not looked at, so any argument that begins
            // with -slave sets the flag.
            case Slave: options.m_bSlave = true; break;
            case RipRegKey:
            case ModelCode: break; // recognised, without effect
            }
            // Leaves the table loop, not the argument loop; the next argument starts again at the
            // first table entry.
            break;
        }
    }
    return options;
}
