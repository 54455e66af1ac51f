#include "foundation/files/NumberText.h"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {

// The leading part of the text that can hold a number, as Latin-1 bytes; the number's own
// characters are all ASCII, so anything else ends it.
QByteArray LeadingBytes(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r' ||
                               text[i] == u'\v' || text[i] == u'\f'))
        ++i;
    QByteArray bytes;
    for (; i < text.size() && text[i].unicode() < 0x80; ++i)
        bytes.append(static_cast<char>(text[i].unicode()));
    return bytes;
}

} // namespace

double TextToDouble(const QString& text)
{
    // strtod in the C locale is atof exactly (signs, exponents, overflow to HUGE_VAL).
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    QByteArray bytes = LeadingBytes(text);
    return strtod_l(bytes.constData(), nullptr, cLocale);
}

int TextToInt(const QString& text)
{
    QByteArray bytes = LeadingBytes(text);
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    long long value = 0;
    for (; first != last && *first >= '0' && *first <= '9'; ++first) {
        value = value * 10 + (*first - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
