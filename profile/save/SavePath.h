#pragma once
// The path rules of the profile save and open pages: when a typed path counts as complete, the
// extension a saved profile gets, and the files that sit beside a profile.

#include <QString>

// A typed path of this many characters or more is refused ("The file path is too long.").
constexpr int kMaxProfilePathChars = 256;

bool IsProfilePathTooLong(const QString& path);
// A save path: not empty and a valid path whose folder exists.
bool IsSavePathComplete(const QString& path);
// An open path: not empty, an existing file, a valid path and no bare drive ("C:").
bool IsOpenPathComplete(const QString& path);
bool IsBareDrive(const QString& path);

// The path with the filter's first extension appended when its own extension is none of the
// filter's (case counts).
QString WithFilterExtension(const QString& path, unsigned filterId);

// The label text file beside a profile: its folder and base name with ".txt".
QString LabelFilePath(const QString& profilePath);
// The side file of an interruption file: its full name with "S" appended.
QString CompanionFilePath(const QString& interruptionPath);

// A file whose owner may not write it: the read-only attribute of the file systems the
// profiles come from. False for a missing file.
bool IsReadOnlyFile(const QString& path);
bool ClearReadOnly(const QString& path);
