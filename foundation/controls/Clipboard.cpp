/*
 * Returns the text of the clipboard's MIME data; a missing clipboard, missing data or data without
 * text gives an empty string.
 */
#include "foundation/controls/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString CClipboard::GetText(QWidget* /*owner*/)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return {};
    return data->text();
}
