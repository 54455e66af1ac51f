#pragma once
// printf-style formatting of the system's string-table texts ("An error in a file\n%s ",
// "Error Code = 0x%x"). The format comes from data, so the arguments are typed here and a
// conversion that does not match its argument converts the argument instead of reading
// garbage; a missing argument formats as empty text or 0.
// Supported: flags "-+ 0#", width, precision, length modifiers (ignored), conversions
// d i u o x X c s S f F e E g G and %%.

#include <QString>
#include <initializer_list>
#include <variant>

namespace platform {

class FormatArg
{
public:
    FormatArg(int v) : m_value(static_cast<long long>(v)) {}
    FormatArg(unsigned v) : m_value(static_cast<long long>(v)) {}
    FormatArg(long v) : m_value(static_cast<long long>(v)) {}
    FormatArg(unsigned long v) : m_value(static_cast<long long>(v)) {}
    FormatArg(long long v) : m_value(v) {}
    FormatArg(unsigned long long v) : m_value(static_cast<long long>(v)) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(const QString& v) : m_value(v) {}
    FormatArg(const char* v) : m_value(QString::fromUtf8(v)) {}

    long long ToInt() const;
    double ToDouble() const;
    QString ToText() const;

private:
    std::variant<long long, double, QString> m_value;
};

QString Format(const QString& format, std::initializer_list<FormatArg> args = {});

} // namespace platform
