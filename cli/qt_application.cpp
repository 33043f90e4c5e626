#include "cli/qt_application.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt looks in the runtime folder for a sandbox's marker file as it starts,
// and says so when a plain shell (a script, cron, ssh) has no
// XDG_RUNTIME_DIR. tav keeps nothing there, so the notice is only noise;
// any other word about that folder (its permissions, say) still shows.
bool IsRuntimeDirNotice(const QString& message)
{
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void ToStandardError(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || IsRuntimeDirNotice(message))
        return;
    std::fprintf(stderr, "tav: %s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg)
        std::abort();
}

}  // namespace

std::unique_ptr<QGuiApplication> MakeQtApplication()
{
    if (QGuiApplication::instance())
        return nullptr;
    qInstallMessageHandler(ToStandardError);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tav";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}
