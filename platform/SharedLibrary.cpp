/*
 * Wraps one dlopen handle, which is closed on destruction or before another load.
 */
#include "platform/SharedLibrary.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace platform {

CSharedLibrary::~CSharedLibrary()
{
    Unload();
}

bool CSharedLibrary::Load(const QString& absolutePath, QString* error)
{
    // Done before the path check, so a failed Load leaves nothing loaded.
    Unload();
    if (!QDir::isAbsolutePath(absolutePath)) {
        if (error)
            *error = QStringLiteral("Not a full path: %1").arg(absolutePath);
        return false;
    }
    // RTLD_NOW makes unresolved functions fail here rather than at their first call; RTLD_LOCAL
    // keeps the exports out of other libraries' symbol lookup.
    m_handle = dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle && error) {
        const char* reason = dlerror();
        *error = reason ? QString::fromLocal8Bit(reason) : absolutePath;
    }
    return m_handle != nullptr;
}

void* CSharedLibrary::Resolve(const char* name) const
{
    return m_handle && name ? dlsym(m_handle, name) : nullptr;
}

void CSharedLibrary::Unload()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}

} // namespace platform
