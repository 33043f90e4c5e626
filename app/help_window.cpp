#include "app/help_window.h"

#include <algorithm>

#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QTextFrame>
#include <QTimer>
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
    m_fitTimer = new QTimer(this);
    m_fitTimer->setSingleShot(true);
    m_fitTimer->setInterval(0);
    connect(m_fitTimer, &QTimer::timeout, this, &CHelpWindow::FitImages);
    // Following a link loads the page again, pictures at their own size and
    // scrolled to the link's heading by that size: fit them before the page
    // is painted (the fitting keeps that heading at the top).
    connect(m_browser, &QTextBrowser::sourceChanged, this, &CHelpWindow::FitImages);
    m_browser->viewport()->installEventFilter(this);
    resize(820, 640);
}

namespace {

// The browser hands pictures over as file bytes, a pixmap or an image.
QImage PictureOf(const QVariant& resource)
{
    if (resource.canConvert<QImage>() && resource.typeId() != QMetaType::QByteArray)
        return resource.value<QImage>();
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return QImage::fromData(resource.toByteArray());
}

}  // namespace

bool CHelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Refitting changes the page's height, which may bring or take away the
    // vertical scroll bar and so resize the viewport again: refit once the
    // resizing has settled, not inside it.
    if (watched == m_browser->viewport() && event->type() == QEvent::Resize)
        m_fitTimer->start();
    return QWidget::eventFilter(watched, event);
}

void CHelpWindow::FitImages()
{
    QTextDocument* doc = m_browser->document();
    const QTextFrameFormat page = doc->rootFrame()->frameFormat();
    // The text at the top of the window stays there: shrinking the
    // pictures above it would otherwise carry the page past it.
    QScrollBar* bar = m_browser->verticalScrollBar();
    const QTextCursor top = bar->value() > 0 ? m_browser->cursorForPosition(QPoint(0, 0)) : QTextCursor();
    const int topOffset = top.isNull() ? 0 : m_browser->cursorRect(top).top();
    bool changed = false;
    const qreal pageRoom = m_browser->viewport()->width() - page.leftMargin() - page.rightMargin()
                           - 2 * (page.padding() + page.border());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
        const qreal room = pageRoom - bf.leftMargin() - bf.rightMargin() - bf.textIndent();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QImage picture = PictureOf(
                doc->resource(QTextDocument::ImageResource, QUrl(image.name())));
            if (picture.isNull() || picture.width() <= 0)
                continue;
            const qreal width = std::max<qreal>(1, std::min<qreal>(picture.width(), room));
            const qreal height = picture.height() * width / picture.width();
            if (image.width() == width && image.height() == height)
                continue;
            image.setWidth(width);
            image.setHeight(height);
            QTextCursor cursor(doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
            // The page's line spacing is a multiple of the line's height,
            // which for a picture is the picture's: a tall screenshot would
            // trail a blank area half its own height.
            QTextBlockFormat single = bf;
            single.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
            cursor.setBlockFormat(single);
            changed = true;
        }
    }
    if (changed && !top.isNull())
        bar->setValue(bar->value() + m_browser->cursorRect(top).top() - topOffset);
}

bool CHelpWindow::ShowPage(const QUrl& url)
{
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isReadable())
        return false;
    m_browser->setSource(url);
    if (m_browser->document()->isEmpty())
        return false;
    FitImages();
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
