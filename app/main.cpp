/*
 * Sets up Qt, passes the arguments to the program object and runs the event loop.
 */
#include <QApplication>

#include "app/tav_app.h"

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tav Tool"));
    QApplication::setOrganizationName(QStringLiteral("Tav"));
    QApplication::setDesktopFileName(QStringLiteral("tav-tool"));
    // Declared after qtApp, so it is destroyed before it.
    CTavApp app;
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return 1;
    return qtApp.exec();
}
