/*
 * Registers the compiled-in pictures with Qt once per process.
 */
#include "shell/frame/Pictures.h"

#include <QtGlobal>

static void InitPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

void EnsurePictures()
{
    static const bool done = (InitPictureResources(), true);
    (void)done;
}
