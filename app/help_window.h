#pragma once
// The program's own window for the user guide, for a desktop without a
// browser to hand it to. The guide is plain HTML that the text browser
// renders; links inside it are followed here, links out go to the desktop.

#include <QUrl>
#include <QWidget>

class QTextBrowser;

class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    // Shows the page (at its fragment, when it has one) and brings the
    // window to the front. False when the page could not be read.
    bool ShowPage(const QUrl& url);
    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser = nullptr;
};
