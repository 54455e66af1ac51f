#pragma once
// Keeps the Enter key in an edit, so that it does not press the sheet's or dialog's default
// button (a typed path must not end a wizard step).

class QWidget;

void SwallowEnterKey(QWidget* edit);
