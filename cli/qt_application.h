#pragma once
// The Qt application of a `tav` command that draws (builds with Qt only).

#include <memory>

class QGuiApplication;

// An application on the offscreen platform unless QT_QPA_PLATFORM names
// another, so no display is needed; null when one exists already. While it
// lives, Qt's messages reach standard error as tav's own ("tav: ..."), its
// debug chatter and its notice of a missing XDG_RUNTIME_DIR left out.
std::unique_ptr<QGuiApplication> MakeQtApplication();
