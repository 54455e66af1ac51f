#pragma once
// The running program's identity: its file path and its base name.

#include <QString>
#include <optional>

namespace platform {

// Full path of the running program's file; empty when it cannot be obtained.
QString RunningProgramPath();
// The file name without folder and without ".exe" (only when present, any case). A Linux
// program has no ".exe", so cutting four characters blindly would maim its name.
QString ProgramBaseName(const QString& programPath);

// Tests pretend to be another program (or one whose path cannot be obtained: an empty
// text); std::nullopt restores the real one.
void SetRunningProgramPathForTest(std::optional<QString> path);

} // namespace platform
