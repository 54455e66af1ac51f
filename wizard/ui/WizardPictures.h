#pragma once
// The wizard framework's pictures, drawn rather than stored: the header picture of each header
// kind (resources 234, 283, 300, 382).

#include <QPixmap>

// Header kind 1 → 234, 2 → 283, 3 → 300, 4 → 382, any other → 234.
unsigned HeaderPictureId(int headerKind);
QPixmap MakeHeaderPicture(int headerKind, int size);
