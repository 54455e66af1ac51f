#pragma once
// Texts the application composes for the operator.

#include <QString>

namespace apptexts {

constexpr unsigned IDS_INIT_FAILED = 4020;      // "Failed to initialize the application."
constexpr unsigned IDS_NO_DIRECT_START = 4052;  // "Cannot start TWR directly!"
constexpr unsigned IDS_NO_VERSION = 4200;       // "Cannot find a version information."
constexpr unsigned IDS_VERSION_PREFIX = 4201;   // "VelmoraTintwrightII Version "

// A failed start-up as the operator sees it: string 4020 alone for code 0, else with the code
// in brackets, and the failing item's text in parentheses when there is one.
QString StartupFailureText(int code, const QString& text);

// "VelmoraTintwrightII Version " + DispVersion [+ " " + Modifier] from section "VersionInfo"
// of the version file; empty when the file has no display version.
QString DisplayVersionText(const QString& versionFile);

} // namespace apptexts
