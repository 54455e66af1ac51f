#pragma once
// A path split into drive, folder, name and extension, and the special folders. On this
// platform the drive is always empty and the folder runs from the start of the path to its
// last '/', inclusive; the extension starts at the last '.' of the last part.

#include <QString>

class CFileSpec
{
public:
    enum SpecialFolder
    {
        FS_PROGRAM = 1,    // the program file
        FS_PROGRAM_FOLDER, // the folder of the program file
        FS_WINDOWS,        // the system's configuration folder
        FS_SYSTEM,         // the system's library folder
        FS_TEMP,           // the temporary folder
        FS_DESKTOP,        // the user's desktop folder
        FS_FAVORITES,      // the user's favourites (the home folder here)
        FS_TEMP_FILE,      // a new temporary file in the temporary folder, prefix "~": made (empty, the owner's alone) and kept
    };

    explicit CFileSpec(const QString& path = {});
    explicit CFileSpec(int specialFolder);
    virtual ~CFileSpec();

    void SetFullPath(const QString& path);
    // Replaces only the name and the extension.
    void SetFileName(const QString& fileName);
    void Initialize(int specialFolder);
    // A user's standard folder by its shell name ("Desktop", "Favorites", "Personal", ...);
    // nothing changes for a name that has no folder here.
    void SetShellFolder(const QString& valueName);

    QString GetFileName() const { return m_name + m_extension; }
    QString GetPathWithoutExtension() const { return m_drive + m_folder + m_name; }
    QString GetFullPath() const { return m_drive + m_folder + m_name + m_extension; }
    // Drive + folder, with a '/' added when the folder does not end in one.
    QString GetFolder() const;
    bool Exists() const;

    const QString& Drive() const { return m_drive; }
    const QString& Folder() const { return m_folder; }
    const QString& Name() const { return m_name; }
    const QString& Extension() const { return m_extension; }

private:
    void Clear();

    QString m_drive;
    QString m_folder;
    QString m_name;
    QString m_extension;
};

// A path that the user typed, tested in this order: it contains '/'; neither its folder nor
// its last part contains '\'; after a leading "//" no "//" follows and the rest does not
// begin with '/'; the folder exists; the last part is not empty and names no sub-folder.
bool IsValidFilePath(const QString& path);
