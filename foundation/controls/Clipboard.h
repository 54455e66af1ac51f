#pragma once
// Reads the clipboard's text.

#include <QString>

class QWidget;

class CClipboard
{
public:
    virtual ~CClipboard() = default;
    // The clipboard's text, or an empty text when it holds none (only an image, say).
    QString GetText(QWidget* owner = nullptr);
};
