/*
 * Loads a numbered PNG through Qt's "icons" prefix, appending the built-in folder once, and
 * returns ARGB32 or a null image.
 */
#include "foundation/controls/IconResource.h"

#include <QDir>

QImage LoadIconImage(unsigned iconId)
{
    const QString prefix = QStringLiteral("icons");
    if (!QDir::searchPaths(prefix).contains(QStringLiteral(":/icons")))
        QDir::addSearchPath(prefix, QStringLiteral(":/icons"));
    QImage image(QStringLiteral("icons:%1.png").arg(iconId));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}
