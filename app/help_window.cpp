#include "app/help_window.h"

#include <algorithm>

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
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

    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    auto button = [bar, row](const QString& text, const QString& tip) {
        auto* b = new QToolButton(bar);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    m_back = button(QStringLiteral("Back"), QStringLiteral("Back to the page before (Alt+Left)"));
    m_forward = button(QStringLiteral("Forward"), QStringLiteral("Forward again (Alt+Right)"));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    row->addSpacing(12);
    auto* findLabel = new QLabel(QStringLiteral("&Find:"), bar);
    m_findField = new QLineEdit(bar);
    m_findField->setObjectName(QStringLiteral("helpFind"));
    m_findField->setPlaceholderText(QStringLiteral("Ctrl+F"));
    m_findField->setClearButtonEnabled(true);
    m_findField->setMinimumWidth(160);
    m_findField->installEventFilter(this);
    findLabel->setBuddy(m_findField);
    row->addWidget(findLabel);
    row->addWidget(m_findField);
    QToolButton* previous = button(QStringLiteral("Previous"), QStringLiteral("The place before (Shift+F3)"));
    QToolButton* next = button(QStringLiteral("Next"), QStringLiteral("The next place (F3)"));
    connect(previous, &QToolButton::clicked, this, [this] { FindFromField(true); });
    connect(next, &QToolButton::clicked, this, [this] { FindFromField(false); });
    m_notice = new QLabel(bar);
    // A notice takes the room there is; it never widens the window, and
    // wraps (the bar grows taller) rather than being cut off.
    m_notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_notice->setWordWrap(true);
    row->addWidget(m_notice, 1);
    auto* web = new QPushButton(QStringLiteral("Open in &Web Browser"), bar);
    web->setObjectName(QStringLiteral("helpWebBrowser"));
    web->setToolTip(QStringLiteral("Show this page in your web browser"));
    web->setAutoDefault(false);
    connect(web, &QPushButton::clicked, this, [this] { OpenInWebBrowser(); });
    row->addWidget(web);

    auto shortcut = [this](const QKeySequence& keys, auto&& what) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, what);
    };
    shortcut(QKeySequence::Find, [this] {
        m_findField->setFocus(Qt::ShortcutFocusReason);
        m_findField->selectAll();
    });
    shortcut(QKeySequence::FindNext, [this] { FindFromField(false); });
    shortcut(QKeySequence::FindPrevious, [this] { FindFromField(true); });
    shortcut(QKeySequence::Back, [this] { m_browser->backward(); });
    shortcut(QKeySequence::Forward, [this] { m_browser->forward(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    m_fitTimer = new QTimer(this);
    m_fitTimer->setSingleShot(true);
    m_fitTimer->setInterval(0);
    connect(m_fitTimer, &QTimer::timeout, this, &CHelpWindow::FitImages);
    // Following a link loads the page again, pictures at their own size and
    // scrolled to the link's heading by that size: fit them before the page
    // is painted (the fitting keeps that heading at the top).
    connect(m_browser, &QTextBrowser::sourceChanged, this, &CHelpWindow::FitImages);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        m_browser->setExtraSelections({});
        m_notice->clear();
    });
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

void CHelpWindow::FollowModal(QWidget* home)
{
    m_home = home;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == this)
        modal = nullptr;
    BelongTo(modal ? modal : home, modal);
}

void CHelpWindow::BelongTo(QWidget* owner, QWidget* modal)
{
    if (m_modal && m_modal != modal)
        m_modal->removeEventFilter(this);
    m_modal = modal;
    if (modal)
        modal->installEventFilter(this);
    if (!owner || parentWidget() == owner)
        return;
    // A new parent hides the window; it stays where it was, as it was.
    const bool shown = isVisible();
    const QRect place = geometry();
    setParent(owner, windowFlags());
    if (shown) {
        // Shown again, not made active: where the keys go when the dialog
        // has closed is the window manager's choice, as without the guide.
        const bool quiet = testAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_ShowWithoutActivating);
        show();
        raise();  // still over the windows it was over
        // A window manager may stack the window anew once it maps it.
        QTimer::singleShot(0, this, [this] { raise(); });
        setAttribute(Qt::WA_ShowWithoutActivating, quiet);
        // Once shown, so the window manager's frame is known and the page
        // stays where it was rather than moving by the title bar.
        setGeometry(place);
    }
}

bool CHelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog is done: the window leaves it before it is destroyed with
    // it, for the dialog under it (one dialog opened from another) or home.
    if (watched == m_modal && event->type() == QEvent::Hide) {
        // The closing dialog may still count as the active modal one, so the
        // one under it is looked for among the windows it was opened over.
        auto runs = [this](QWidget* w) {
            return w && w != m_modal && w != this && w->isVisible() && w->windowModality() != Qt::NonModal;
        };
        QWidget* next = nullptr;
        for (QWidget* w = m_modal->parentWidget(); w && !next; w = w->window()->parentWidget())
            if (runs(w->window()))
                next = w->window();
        if (!next && runs(QApplication::activeModalWidget()))
            next = QApplication::activeModalWidget();
        BelongTo(next ? next : m_home.data(), next);
        return false;
    }
    // In the Find field Enter finds the next place, Shift+Enter the one
    // before, and Escape goes back to the page.
    if (watched == m_findField && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FindFromField((key->modifiers() & Qt::ShiftModifier) != 0);
            return true;
        }
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            m_browser->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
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
    // Formats changed while the page was being laid out leave the blocks
    // after them unlaid (no lines: blank space): lay the page out afresh.
    if (changed)
        doc->markContentsDirty(0, doc->characterCount());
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

void CHelpWindow::FindFromField(bool backward)
{
    if (m_findField->text().isEmpty()) {
        m_findField->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    Find(m_findField->text(), backward);
}

bool CHelpWindow::Find(const QString& text, bool backward)
{
    m_notice->clear();
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_browser->find(text, flags)) {
        ShowFound();
        return true;
    }
    // Past the end (or the beginning): over again from the other end.
    const QTextCursor kept = m_browser->textCursor();
    QTextCursor start = kept;
    start.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    m_browser->setTextCursor(start);
    if (m_browser->find(text, flags)) {
        ShowFound();
        return true;
    }
    m_browser->setTextCursor(kept);
    m_notice->setText(FormatString(LoadString(IDS_HELP_FIND_NOT_FOUND), text));
    return false;
}

void CHelpWindow::ShowFound()
{
    // The page's own selection is drawn only while the page has the keys,
    // and they stay in the Find field: the place found is marked apart.
    QTextEdit::ExtraSelection mark;
    mark.cursor = m_browser->textCursor();
    mark.format.setBackground(palette().color(QPalette::Active, QPalette::Highlight));
    mark.format.setForeground(palette().color(QPalette::Active, QPalette::HighlightedText));
    m_browser->setExtraSelections({mark});
    // Found at the window's edge, it comes a third of the way down, with
    // the text around it in view.
    const int height = m_browser->viewport()->height();
    const QRect at = m_browser->cursorRect();
    if (at.top() < height / 6 || at.bottom() > height * 5 / 6) {
        QScrollBar* bar = m_browser->verticalScrollBar();
        bar->setValue(bar->value() + at.top() - height / 3);
    }
}

bool CHelpWindow::OpenInWebBrowser()
{
    const QUrl url = m_browser->source();
    const bool opened = url.isValid() && (m_urlOpener ? m_urlOpener(url) : QDesktopServices::openUrl(url));
    // A desktop may take the page and still show no browser: saying where
    // it went tells the user what to look for, and the guide stays here.
    m_notice->setText(LoadString(opened ? IDS_HELP_HANDED_TO_BROWSER : IDS_HELP_NO_BROWSER));
    return opened;
}
