#pragma once
// Makes the profile library's pages known to the page factory (the save pages of the
// information controller; the open, resume and edit pages the launcher makes by class name)
// and installs the save-path dialog of the wizard framework. Call once at the program's
// start-up, and from tests that need the real pages.

#include <QStringList>

void RegisterProfilePages();
// The class names RegisterProfilePages registers (for whoever must remove them again).
QStringList ProfilePageClassNames();
