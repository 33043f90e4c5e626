#pragma once
// The program's pictures, drawn in code: the toolbar buttons and the
// application icon (the same drawing as packaging/tav-tool.svg).

#include <QIcon>
#include <QPixmap>

QIcon ToolbarIcon(unsigned commandId);
QPixmap AppIconPixmap(int size);
QIcon AppIcon();
