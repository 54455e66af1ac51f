#pragma once
// Base of the peer client classes: error and exception lines, heap blocks and the counted
// UTF-8 texts of the peer wire format.

#include "foundation/peer/MyException.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <mutex>

class AbRoot
{
public:
    AbRoot() = default;
    virtual ~AbRoot() = default;

    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }

    static void LogError(int code, const char* api, const char* sourceFile, int line);
    [[noreturn]] static void ThrowError(int code, const char* api);
    static void LogException(quint32 code, const QString& text, const char* sourceFile, int line);
    static QString FormatSystemMessage(int code);

    static void* AllocMessage(std::size_t bytes);
    static void FreeMemory(void* block);
    // Tests make the heap fail; nullptr restores calloc.
    using AllocFunction = void* (*)(std::size_t);
    static void SetAllocFunction(AllocFunction function);

    static QByteArray ToOem(const QString& text);
    static QString FromOem(const QByteArray& text);
    // The 16-bit big-endian byte count followed by the UTF-8 bytes, without NUL.
    static QByteArray WideToUtf8String(const QString& text);
    static QString Utf8StringToWide(const QByteArray& counted);
    static void Print(const QString& text);

private:
    std::mutex m_mutex;
};

// Runs a guarded body: a raised failure is printed as an exception line and gives `failed`.
#define AB_GUARD_BEGIN try {
#define AB_GUARD_END(failed)                                                                       \
    }                                                                                              \
    catch (const CPeerFailure& f)                                                                  \
    {                                                                                              \
        AbRoot::LogException(f.code, f.text, __FILE__, __LINE__);                                  \
        return failed;                                                                             \
    }                                                                                              \
    catch (const std::exception& e)                                                                \
    {                                                                                              \
        AbRoot::LogException(0xE06D7363u, QString::fromLocal8Bit(e.what()), __FILE__, __LINE__);   \
        return failed;                                                                             \
    }
