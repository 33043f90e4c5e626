#pragma once
// The program's own window for the user guide: what F1 and the Help menu
// open, so help works offline, for any user and on a desktop whose web
// browser will not start. The guide is plain HTML that the text browser
// renders; links inside it are followed here, links out go to the desktop.
// A bar above the page goes back and forward, finds text (Ctrl+F, then
// Enter / F3 for the next, Shift+Enter / Shift+F3 for the one before) and
// hands the page to the web browser.

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QTimer;
class QToolButton;

class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    // Shows the page (at its fragment, when it has one) and brings the
    // window to the front. False when the page could not be read.
    bool ShowPage(const QUrl& url);
    QTextBrowser* Browser() const { return m_browser; }
    // A dialog or sheet that runs holds every other window of the program,
    // so the guide asked for from it would open behind it, out of reach.
    // While one runs the window belongs to it (over it, taking keys and the
    // mouse); when it closes the window goes back to `home`, still open.
    void FollowModal(QWidget* home);

    // How the web-browser button hands over a page; false when it could not.
    using UrlOpener = std::function<bool(const QUrl&)>;
    void SetUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }
    // The web-browser button: the page shown, at the heading it was opened on.
    bool OpenInWebBrowser();

    // Finds the text from the place found last on (backward: before it),
    // starting over at the other end of the page, and marks it; false when
    // the page has none, which the bar's notice then says.
    bool Find(const QString& text, bool backward = false);
    QLineEdit* FindField() const { return m_findField; }
    QLabel* Notice() const { return m_notice; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FindFromField(bool backward);
    void BelongTo(QWidget* owner, QWidget* modal);
    void ShowFound();
    // The guide's screenshots are wider than a window of ordinary size; the
    // text browser ignores the page's max-width rule, so each picture is
    // shrunk to the text width here (never enlarged past its own size).
    void FitImages();

    QTextBrowser* m_browser = nullptr;
    QTimer* m_fitTimer = nullptr;
    QLineEdit* m_findField = nullptr;
    QLabel* m_notice = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    UrlOpener m_urlOpener;
    QPointer<QWidget> m_home;
    QPointer<QWidget> m_modal;  // the dialog the window belongs to, watched for its end
};
