#pragma once
// The program's own window for the user guide, for a desktop without a
// browser to hand it to. The guide is plain HTML that the text browser
// renders; links inside it are followed here, links out go to the desktop.

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QTimer;

class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    // Shows the page (at its fragment, when it has one) and brings the
    // window to the front. False when the page could not be read.
    bool ShowPage(const QUrl& url);
    QTextBrowser* Browser() const { return m_browser; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The guide's screenshots are wider than a window of ordinary size; the
    // text browser ignores the page's max-width rule, so each picture is
    // shrunk to the text width here (never enlarged past its own size).
    void FitImages();

    QTextBrowser* m_browser = nullptr;
    QTimer* m_fitTimer = nullptr;
};
