/*
 * Gives the dialog tests a live document wired to recorders, so that they can drive a dialog
 * without a user and then read its effects. Tests build linked records through the Make helpers,
 * act on controls through the shared dialog helpers, and compare the model, the host's messages
 * and the hint count. Answers to boxes and nested dialogs must be queued in the script before the
 * action that opens them. Its errors are checked in TearDown, so an overriding fixture has to call
 * the base version.
 */
#pragma once
// A design to run the record dialogs on, a host that records the model's
// messages, an observer that counts update hints, and a script that answers
// every message box and nested dialog.

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "model/document.h"
#include "platform/codepage.h"
#include "platform/dialog.h"
#include "platform/ui_script.h"
#include "resources/dialog_templates.h"

class CRecordingHost : public CDesignHost {
public:
    // The tests look only at messages; requests to show or close windows are accepted and dropped.
    void ShowClassCard(CClass&) override {}
    void ShowSubsystemCard(CSubsystem&) override {}
    void OpenGraphWindow(CHDiagram&) override {}
    void CloseView(CDocObserver*) override {}
    void Message(unsigned id, const std::string& a1, const std::string& a2) override
    {
        messages.push_back({id, a1, a2});
    }
    struct Entry {
        unsigned id;
        std::string arg1, arg2;
    };
    std::vector<Entry> messages;
};

// Keeps the hints in order of arrival, whoever sent them.
class CHintCounter : public CDocObserver {
public:
    void OnUpdate(CDocObserver*, long hint, void*) override { hints.push_back(hint); }
    std::vector<long> hints;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.OnNewDocument();
        doc.SetHost(&host);
        // Attached last, so hints sent by OnNewDocument are not counted.
        doc.AddView(&views);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, views before doc, so the document must let go of
        // the observer here.
        doc.RemoveView(&views);
        EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join('\n').toStdString();
    }

    // --- records made directly through the model
    CClass* MakeClass(const std::string& name, CSubsystem* s = nullptr)
    {
        if (!s)
            s = doc.GetTopLevel();
        auto* c = new CClass;
        c->SetName(name);
        c->SetDocument(&doc);
        // A class is linked from three sides: its own pointer, the subsystem's list and the
        // document's list.
        c->SetSubsystem(s);
        s->AddClass(c);
        doc.AddClass(c);
        return c;
    }
    CSubsystem* MakeSubsystem(const std::string& name, CSubsystem* parent = nullptr)
    {
        auto* s = new CSubsystem(parent ? parent : doc.GetTopLevel(), name, "");
        doc.AddSubsystem(s);
        return s;
    }
    CResponsibility* MakeResponsibility(const std::string& name, CClass* c = nullptr, CContract* k = nullptr)
    {
        auto* r = new CResponsibility;
        r->SetName(name);
        r->SetDocument(&doc);
        // Class and contract are independent: either may be null, which gives unowned or
        // contract-free responsibilities.
        if (c)
            c->AddResponsibility(r);
        if (k)
            k->AddResponsibility(r);
        doc.AddResponsibility(r);
        return r;
    }
    CContract* MakeContract(CClass* c, const std::string& name)
    {
        auto* k = new CContract(c, name, "");
        c->AddContract(k);
        doc.AddContract(k);
        return k;
    }

    // --- reading the dialogs
    static QStringList Items(const CControlHost& dlg, int id)
    {
        QStringList out;
        for (int i = 0; i < dlg.GetCount(id); ++i)
            out << dlg.GetLBText(id, i);
        return out;
    }
    static QString Selected(const CControlHost& dlg, int id)
    {
        // Without a selection the index is negative and the result is a null string.
        int i = dlg.GetCurSel(id);
        return i < 0 ? QString() : dlg.GetLBText(id, i);
    }
    // Chooses the item with this text, as the user would.
    static bool Choose(CControlHost& dlg, int id, const QString& text)
    {
        // False means that the text is not listed or the choice was not carried out.
        int i = dlg.FindStringExact(id, -1, text);
        return i >= 0 && dlg.ChooseDlgItem(id, i);
    }
    static bool IsEnabled(const CControlHost& dlg, int id) { return dlg.GetDlgItem(id)->isEnabled(); }
    // Uses isHidden because isVisible would be false for each control of a dialog that was never
    // shown.
    static bool IsShown(const CControlHost& dlg, int id) { return !dlg.GetDlgItem(id)->isHidden(); }

    // Queues n OK answers for message boxes.
    void ExpectBoxes(int n)
    {
        for (int i = 0; i < n; ++i)
            script.AnswerMessageBox(IDOK);
    }
    QStringList Boxes() const { return script.MessageTexts(); }
    size_t Hints() const { return views.hints.size(); }

    std::vector<std::string> ClassNames() const
    {
        std::vector<std::string> out;
        for (CClass* c : doc.GetClasses())
            out.push_back(c->GetName());
        return out;
    }

    CUiScript script;
    CTavDoc doc;
    CRecordingHost host;
    CHintCounter views;
};
