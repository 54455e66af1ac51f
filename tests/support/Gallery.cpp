#include "support/Gallery.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

bool SaveGalleryPicture(QWidget* widget, const QString& name, const QString& caption)
{
    const QString folder = qEnvironmentVariable("VELMORA_GALLERY");
    if (folder.isEmpty() || !widget)
        return true;
    if (!QDir().mkpath(folder))
        return false;
    if (!widget->isVisible())
        widget->show();
    // Let pending layouts and paints run so the picture shows what an operator sees.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const QPixmap picture = widget->grab();
    if (picture.isNull() || !picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))))
        return false;
    QSaveFile text(QDir(folder).filePath(name + QStringLiteral(".txt")));
    if (!text.open(QIODevice::WriteOnly))
        return false;
    text.write(caption.toUtf8());
    return text.commit();
}
