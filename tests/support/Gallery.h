#pragma once
// The gallery: a picture of every page and dialog, for a reviewer who wants to see each
// window without clicking through the program. Nothing happens unless VELMORA_GALLERY
// names a folder; scripts/gallery.sh sets it and builds the index, in the order and sections
// of scripts/gallery-order.tsv (a new picture name needs a row there).

#include <QString>

class QWidget;

// Saves the widget, shown and laid out at its current size, as <folder>/<name>.png with
// the caption beside it in <name>.txt and the title of its window in <name>.title. name is
// the page or dialog class; a second picture of the same class carries a suffix
// ("CWizardSheet-steps"). Returns false only when a folder is named and the picture could
// not be written.
//
// So that two galleries compare picture by picture, the folders of the tests' temporary
// installations and other temporary folders are shown, in the picture only, under fixed
// names ("/home/operator/velmora-demo/...") in the texts of the common controls and titles.
bool SaveGalleryPicture(QWidget* widget, const QString& name, const QString& caption);

// The same for a window shown with pages or data that only the tests provide (stand-ins for
// the program's own): the caption says so, so that nobody takes it for the program.
bool SaveStandInGalleryPicture(QWidget* widget, const QString& name, const QString& caption);

// The fixed form of a text, as the pictures show it (for tests of the gallery itself).
QString GalleryStableText(const QString& text);
