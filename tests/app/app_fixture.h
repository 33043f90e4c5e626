#pragma once
// A whole application on the offscreen platform, with its own profile file
// and every box scripted. Each test starts the program afresh.

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "app/child_frame.h"
#include "app/doc_target.h"
#include "app/main_frame.h"
#include "app/tav_app.h"
#include "model/document.h"
#include "platform/command_router.h"
#include "platform/ui_script.h"

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Counts the updates a document sends.
class CHintCounter : public CDocObserver {
public:
    explicit CHintCounter(CTavDoc& doc) : m_doc(doc) { m_doc.AddView(this); }
    ~CHintCounter() override { m_doc.RemoveView(this); }
    void OnUpdate(CDocObserver*, long hint, void*) override { hints.push_back(hint); }
    std::vector<long> hints;

private:
    CTavDoc& m_doc;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app = std::make_unique<CTavApp>(ProfilePath());
        m_app->SetUrlOpener([this](const QUrl& url) {
            m_openedUrls.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // Whatever the test left open goes without questions.
        m_app.reset();
        EXPECT_TRUE(m_script.Errors().isEmpty()) << m_script.Errors().join(QStringLiteral("; ")).toStdString();
    }

    QString ProfilePath() const { return m_dir.filePath(QStringLiteral("profile.ini")); }
    QString TempPath(const QString& name) const { return m_dir.filePath(name); }

    void Start(const QStringList& args = {}) { ASSERT_TRUE(m_app->InitInstance(args)); }
    CMainFrame& Frame() const { return *m_app->GetMainFrame(); }
    CCommandRouter& Router() const { return m_app->Router(); }
    CTavDocTarget* ActiveDoc() const { return m_app->ActiveDocument(); }
    bool Send(unsigned id) const { return Router().SendCommand(id); }
    bool Enabled(unsigned id) const { return Router().QueryState(id).IsEnabled(); }
    int Checked(unsigned id) const { return Router().QueryState(id).GetCheck(); }

    // A design file written by the model, with one class per name.
    QString WriteDesign(const QString& name, const std::vector<std::string>& classes = {})
    {
        CTavDoc doc;
        doc.OnNewDocument();
        for (const std::string& c : classes) {
            auto* cls = new CClass();
            cls->SetDocument(&doc);
            cls->SetName(c);
            doc.GetTopLevel()->AddClass(cls);
            doc.AddClass(cls);
        }
        QString path = TempPath(name);
        EXPECT_FALSE(doc.OnSaveDocument(QFile::encodeName(path).toStdString()));
        return path;
    }

    QTemporaryDir m_dir;
    CUiScript m_script;
    std::unique_ptr<CTavApp> m_app;
    std::vector<QUrl> m_openedUrls;
};
