#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/tav_app.h"
#include "platform/colour_scheme.h"
#include "platform/font_warm_up.h"

int main(int argc, char** argv)
{
    // Answered before Qt starts, so they need no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tavtool %s\n", TAV_VERSION);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("usage: tavtool [FILE.tav...]\n"
                    "Opens each design named, or a new one. See tavtool(1).\n");
        return 0;
    }
    // Read while the display connection is made: the first picture comes
    // about 2 ms sooner (bench/startup-figures.md).
    CFontConfigWarmUp fonts;
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tav Tool"));
    QApplication::setOrganizationName(QStringLiteral("Tav"));
    // The desktop entry's name, so desktops match the windows to it.
    QApplication::setDesktopFileName(QStringLiteral(TAV_APP_ID));
    fonts.Wait();
    CTavApp app;
    app.Colours().QueryDesktop();
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return 1;
    return qtApp.exec();
}
