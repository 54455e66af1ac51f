#pragma once
// Makes the selection pages (file format, calibration mode, print head) known to the page
// factory (CProfilePageFactory) by their class names. Called once from the program's start-up
// and from the tests that need the real pages.

#include <QStringList>

void RegisterSelectionPages();
// The class names RegisterSelectionPages registers.
QStringList SelectionPageClassNames();
