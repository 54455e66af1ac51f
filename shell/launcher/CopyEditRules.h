#pragma once
// The texts of the profile edit that are made from a path or a calibration, without a window.

#include <QString>

namespace launcher {

// The edit sheet's title: "Profile edit [<file name>]", the file name being the text after the
// path's last separator; "Profile edit" alone for a path without one.
QString ProfileEditTitle(const QString& path);

// A calibration's item in the edit list: its stored name, or "Edit a calibration" followed by
// its number in three digits when it has none.
QString CalibrationListText(const QString& name, long number);

// The file name of a path as the messages name a file: name and extension.
QString FileNameOf(const QString& path);

} // namespace launcher
