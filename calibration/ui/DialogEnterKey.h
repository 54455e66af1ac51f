#pragma once
// Enter in the curve editor and the comment dialogs: it presses OK or Cancel when one of them
// has the focus and does nothing elsewhere, so that Enter in a grid, an edit or the curve
// control never ends the dialog by its default button.

class QKeyEvent;
class QPushButton;
class QWidget;

// True, with the event taken, when the key was Enter.
bool HandleDialogEnterKey(QKeyEvent* event, const QWidget* focus, QPushButton* ok, QPushButton* cancel);
