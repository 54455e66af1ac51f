#pragma once
// The program's icons by resource id: "<id>.png" on the "icons" search path, which holds the
// compiled-in icons (":/icons") unless the program or a test adds folders to it.

#include <QImage>

QImage LoadIconImage(unsigned iconId);
