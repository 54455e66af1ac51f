/*
 * Expands printf-style texts whose format is known only at run time. Format copies literal text,
 * parses a % specification into flags, width, precision and conversion character, then has
 * FormatArg turn the next argument into what that conversion needs. Numbers go through snprintf
 * with a specification rebuilt here, while characters and text are padded by Qt. Arguments are
 * taken strictly in order, and surplus ones are ignored.
 */
#include "platform/Format.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

long long FormatArg::ToInt() const
{
    if (const auto* i = std::get_if<long long>(&m_value))
        return *i;
    // The cast drops the fraction, so 2.9 becomes 2 and -2.9 becomes -2.
    if (const auto* d = std::get_if<double>(&m_value))
        return static_cast<long long>(*d);
    // Like atoi: the leading number of the text, 0 when there is none.
    return std::strtoll(std::get<QString>(m_value).toUtf8().constData(), nullptr, 10);
}

double FormatArg::ToDouble() const
{
    if (const auto* i = std::get_if<long long>(&m_value))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&m_value))
        return *d;
    // Reads the leading number as ToInt does: "1.5x" gives 1.5, text without a number gives 0.
    return std::strtod(std::get<QString>(m_value).toUtf8().constData(), nullptr);
}

QString FormatArg::ToText() const
{
    if (const auto* i = std::get_if<long long>(&m_value))
        return QString::number(*i);
    if (const auto* d = std::get_if<double>(&m_value))
        return QString::number(*d);
    return std::get<QString>(m_value);
}

QString Format(const QString& format, std::initializer_list<FormatArg> args)
{
    const std::vector<FormatArg> list(args);
    size_t next = 0;
    QString out;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        // Kept so that a specification that cannot be carried out can be copied from its % on.
        const qsizetype start = i;
        ++i;
        if (i < n && format[i] == u'%') {
            out += u'%';
            continue;
        }
        QByteArray flags;
        while (i < n && QStringView(u"-+ 0#").contains(format[i]))
            flags += char(format[i++].unicode());
        int width = 0;
        // Digits stop being taken once the value has reached 1000, so width is at most 9999 and
        // cannot overflow.
        while (i < n && format[i].isDigit() && width < 1000)
            width = width * 10 + format[i++].digitValue();
        // -1 means that none was given. A bare point counts as 0, so "%.s" prints no text.
        int precision = -1;
        if (i < n && format[i] == u'.') {
            ++i;
            precision = 0;
            while (i < n && format[i].isDigit() && precision < 1000)
                precision = precision * 10 + format[i++].digitValue();
        }
        // Dropped because the rebuilt specification names the length of what is really passed, a
        // long long.
        while (i < n && QStringView(u"hlLqjztI3264").contains(format[i]))
            ++i;
        if (i >= n) {
            out += format.mid(start); // an unfinished specification stays as written
            break;
        }
        const char conv = char(format[i].unicode());
        static const FormatArg missingText{QString()};
        static const FormatArg missingNumber{0};
        const bool textual = conv == 's' || conv == 'S';
        const FormatArg& arg = next < list.size() ? list[next] : (textual ? missingText : missingNumber);
        // With 255, "%08lx" is rebuilt as "%08llx" and prints 000000ff.
        QByteArray spec = "%" + flags;
        if (width)
            spec += QByteArray::number(width);
        if (precision >= 0)
            spec += '.' + QByteArray::number(precision);
        // Longer output is cut by snprintf to 1199 characters.
        char buffer[1200];
        switch (conv) {
        case 'd':
        case 'i':
            std::snprintf(buffer, sizeof buffer, (spec + "lld").constData(), arg.ToInt());
            out += QString::fromLatin1(buffer);
            break;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            // Narrowed to 32 bits before widening, so -1 prints under %x as ffffffff and not as
            // sixteen digits.
            std::snprintf(buffer, sizeof buffer, (spec + "ll" + conv).constData(),
                          static_cast<unsigned long long>(static_cast<unsigned>(arg.ToInt())));
            out += QString::fromLatin1(buffer);
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            std::snprintf(buffer, sizeof buffer, (spec + conv).constData(), arg.ToDouble());
            out += QString::fromLatin1(buffer);
            break;
        case 'c': {
            const QString ch = QString(QChar(char16_t(arg.ToInt())));
            out += flags.contains('-') ? ch.leftJustified(width) : ch.rightJustified(width);
            break;
        }
        case 's':
        case 'S': {
            QString text = arg.ToText();
            // The cut comes before the padding: "%5.2s" with "abc" gives three spaces and "ab".
            if (precision >= 0)
                text.truncate(precision);
            out += flags.contains('-') ? text.leftJustified(width) : text.rightJustified(width);
            break;
        }
        default:
            out += format.mid(start, i - start + 1); // unknown conversion: kept as written
            // Passes over ++next, so no argument is used up: "%y %d" with 5 gives "%y 5".
            continue;
        }
        ++next;
    }
    return out;
}

} // namespace platform
