/*
 * Splits a parameter text in one pass, keeping two states: whether an argument has begun and
 * whether the position is inside quotes. Quotes need not enclose a whole argument; they only stop
 * blanks from ending it.
 */
#include "platform/CommandLine.h"

namespace platform {

QStringList SplitCommandLine(const QString& parameters)
{
    QStringList args;
    QString current;
    bool inArg = false;
    bool inQuotes = false;
    const qsizetype n = parameters.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = parameters[i];
        if (!inQuotes && (c == u' ' || c == u'\t')) {
            if (inArg) {
                args << current;
                current.clear();
                inArg = false;
            }
            ++i;
            continue;
        }
        // Set before quotes are handled, so a bare "" still yields an empty argument.
        inArg = true;
        if (c == u'\\') {
            qsizetype count = 0;
            while (i < n && parameters[i] == u'\\') {
                ++count;
                ++i;
            }
            // Three backslashes and a quote give one backslash and a literal quote; four give two
            // backslashes and a toggling quote.
            if (i < n && parameters[i] == u'"') {
                current += QString(count / 2, u'\\');
                if (count % 2) {
                    current += u'"';
                    ++i;
                }
                // An even count leaves the quote to the next round, where it toggles.
            } else {
                current += QString(count, u'\\');
            }
            continue;
        }
        if (c == u'"') {
            if (inQuotes && i + 1 < n && parameters[i + 1] == u'"') {
                current += u'"';
                i += 2;
                continue;
            }
            inQuotes = !inQuotes;
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    // The end of the text closes the last argument, even inside an open quote.
    if (inArg)
        args << current;
    return args;
}

} // namespace platform
