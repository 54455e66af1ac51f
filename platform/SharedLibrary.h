#pragma once
// A shared library loaded at run time and bound by export name. Only a full path is loaded: a
// bare name would make the loader search its folders, and the program loads its libraries from
// its own folder alone.

#include <QString>

namespace platform {

class CSharedLibrary
{
public:
    CSharedLibrary() = default;
    ~CSharedLibrary();
    CSharedLibrary(const CSharedLibrary&) = delete;
    CSharedLibrary& operator=(const CSharedLibrary&) = delete;

    // Unloads a library still loaded, then loads the file; false with the loader's reason in
    // *error when the path is not absolute or the file cannot be loaded.
    bool Load(const QString& absolutePath, QString* error = nullptr);
    // The address of an export; null when the library lacks it or nothing is loaded.
    void* Resolve(const char* name) const;
    void Unload();
    bool IsLoaded() const { return m_handle != nullptr; }

private:
    void* m_handle = nullptr;
};

} // namespace platform
