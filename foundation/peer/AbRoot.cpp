/*
 * Turns failures into printed lines or raised CPeerFailure objects, and converts text to and from
 * the forms the peer code prints and sends. A helper that fails calls ThrowError; the guard macros
 * catch what it raises, print it through LogException and return the guarded function's failure
 * value. Printed lines go through Print, which cuts them to 1024 bytes. The only state shared here
 * is the replaceable allocation function.
 */
#include "foundation/peer/AbRoot.h"

#include "foundation/peer/MyException.h"
#include "platform/Ansi.h"
#include "platform/Socket.h"

#include <cstdio>
#include <cstdlib>

namespace {

AbRoot::AllocFunction g_alloc = nullptr;

const char* BaseName(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    return name;
}

} // namespace

void AbRoot::LogError(int code, const char* api, const char* sourceFile, int line)
{
    const QString system = FormatSystemMessage(code);
    const QString where = QStringLiteral("-[%1:%2]").arg(QString::fromUtf8(BaseName(sourceFile))).arg(line);
    const QString head = QString::asprintf("Error {%08x(%d)}", unsigned(code), code);
    Print(system.isEmpty() ? head + QStringLiteral("[%1]").arg(QString::fromUtf8(api)) + where
                           : head + QStringLiteral("[%1(%2)]").arg(system, QString::fromUtf8(api)) + where);
}

void AbRoot::ThrowError(int code, const char* api)
{
    const QString system = FormatSystemMessage(code);
    throw CPeerFailure{quint32(code), system.isEmpty() ? QString::fromUtf8(api)
                                                       : QStringLiteral("%1(%2)").arg(system, QString::fromUtf8(api))};
}

void AbRoot::LogException(quint32 code, const QString& text, const char* sourceFile, int line)
{
    const CMyException e(code, text, sourceFile, line);
    Print(QString::asprintf("Exception {%08x(%d)}", e.GetCode(), int(e.GetCode()))
          + QStringLiteral("{%1:%2}[%3]\n").arg(e.GetFileName()).arg(e.GetLine()).arg(e.GetText()));
}

QString AbRoot::FormatSystemMessage(int code)
{
    // System texts may contain line breaks; simplified() folds them into single spaces so that the
    // text fits inside one printed line.
    return platform::SocketErrorText(code).simplified();
}

void* AbRoot::AllocMessage(std::size_t bytes)
{
    // The error raised after ten failed attempts is caught by this function's own guard, so
    // callers get nullptr and must test for it. Zero bytes are requested from calloc as one,
    // because calloc(0) may return null and would look like a failure.
    AB_GUARD_BEGIN
    for (int attempt = 0; attempt < 10; ++attempt)
        if (void* block = g_alloc ? g_alloc(bytes) : std::calloc(bytes ? bytes : 1, 1))
            return block;
    ThrowError(8, "HeapAlloc");
    AB_GUARD_END(nullptr)
}

void AbRoot::FreeMemory(void* block)
{
    // Blocks go back through free, so a replacement allocation function must return blocks that
    // free accepts.
    std::free(block);
}

void AbRoot::SetAllocFunction(AllocFunction function)
{
    g_alloc = function;
}

QByteArray AbRoot::ToOem(const QString& text)
{
    return platform::CutToBytes(platform::ToAnsi(text), 1024);
}

QString AbRoot::FromOem(const QByteArray& text)
{
    return platform::FromAnsi(text).left(1024);
}

QByteArray AbRoot::WideToUtf8String(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > 0xFFFF)
        ThrowError(E2BIG, "WideCharToMultiByte");
    QByteArray counted;
    counted.reserve(utf8.size() + 2);
    // High byte first: a text of 259 UTF-8 bytes starts with 0x01 0x03.
    counted.append(char(utf8.size() >> 8)).append(char(utf8.size() & 0xFF)).append(utf8);
    return counted;
}

QString AbRoot::Utf8StringToWide(const QByteArray& counted)
{
    if (counted.size() < 2)
        ThrowError(EINVAL, "MultiByteToWideChar");
    const int n = (quint8(counted[0]) << 8) | quint8(counted[1]);
    // A count larger than the bytes present raises an error; bytes after the counted text are
    // ignored.
    if (counted.size() < 2 + n)
        ThrowError(EINVAL, "MultiByteToWideChar");
    return QString::fromUtf8(counted.constData() + 2, n);
}

void AbRoot::Print(const QString& text)
{
    const QByteArray bytes = ToOem(text);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}
