#include "app/help_window.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/icons.h"
#include "resources/string_table.h"

CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(LoadString(IDS_HELP_WINDOW_TITLE));
    setWindowIcon(AppIcon());
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(820, 640);
}

bool CHelpWindow::ShowPage(const QUrl& url)
{
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isReadable())
        return false;
    m_browser->setSource(url);
    if (m_browser->document()->isEmpty())
        return false;
    // setSource scrolls to the fragment only when the page changes.
    if (!url.fragment().isEmpty())
        m_browser->scrollToAnchor(url.fragment());
    if (!isVisible() && parentWidget()) {
        // First shown over the program's window, not in a corner of the screen.
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    return true;
}
