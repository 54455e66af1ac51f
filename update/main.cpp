/*
 * Starts Qt, runs the updater and exits with 0 whatever InitInstance returns.
 */
#include "update/ui/UpdateApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    update::CUpdateApp theApp;
    theApp.InitInstance();
    return 0;
}
