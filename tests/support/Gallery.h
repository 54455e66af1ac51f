#pragma once
// The gallery: a picture of every page and dialog, for a reviewer who wants to see each
// window without clicking through the program. Nothing happens unless VELMORA_GALLERY
// names a folder; scripts/gallery.sh sets it and builds the index.

#include <QString>

class QWidget;

// Saves the widget, shown and laid out at its current size, as <folder>/<name>.png with
// the caption beside it in <name>.txt. name is the page or dialog class; a second picture of
// the same class carries a suffix ("CWizardSheet-steps"). Returns false only when a folder
// is named and the picture could not be written.
bool SaveGalleryPicture(QWidget* widget, const QString& name, const QString& caption);
