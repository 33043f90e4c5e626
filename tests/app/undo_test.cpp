// Undo and redo through the command route: every kind of user action is
// one step that gives back the design's exact bytes, windows that no
// command opened settle into one step, what is no edit makes none, the
// modified mark, and record windows following their records.

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <map>

#include "app/undo_controller.h"
#include "views/undo_record_view.h"
#include "app_fixture.h"
#include "common/model_fakes.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/property_sheet.h"
#include "platform/stored_font.h"
#include "platform/codepage.h"
#include "resources/string_table.h"
#include "resources/dialog_templates.h"
#include "resources/dialog_templates_sheets.h"
#include "resources/examples.h"
#include "views/browser/responsibility_list_box.h"
#include "views/browser/responsibility_view.h"
#include "views/browser/system_list_box.h"
#include "views/browser/system_view.h"
#include "views/cards/front_card_view.h"
#include "views/font_combo_box.h"
#include "views/graph/hierarchy_view.h"

namespace {

class UndoTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Start();
        m_target = ActiveDoc();
        m_doc = &m_target->GetDoc();
        m_browser = dynamic_cast<CTavFrame*>(m_target->Frames().front());
        ASSERT_NE(m_browser, nullptr);
    }

    // A design made in place, taken as the one nothing can be undone to.
    void Build(const std::function<void(CModelBuilder&)>& build)
    {
        CModelBuilder make(*m_doc);
        build(make);
        m_doc->SetModifiedFlag(false);
        History().Reset();
        m_doc->UpdateAllViews(nullptr, HINT_UPDATE_ALL);
        QCoreApplication::processEvents();
    }
    CUndoHistory& History() const { return m_target->UndoSupport().History(); }
    std::vector<uint8_t> Bytes() const { return m_doc->SaveToBytes(); }
    QString UndoText() const { return Router().QueryState(ID_EDIT_UNDO).GetText(); }
    QString RedoText() const { return Router().QueryState(ID_EDIT_REDO).GetText(); }
    void SelectInTree(CObject* record)
    {
        CSystemView& tree = *m_browser->GetSystemView();
        m_browser->SetActivePane(CTavFrame::SystemPane);
        for (int i = 0; i < tree.GetTree().GetCount(); ++i)
            if (tree.GetTree().GetRecord(i) == record)
                tree.SelectLine(i);
        ASSERT_EQ(tree.GetSelectedRecord(), record);
    }

    CTavDocTarget* m_target = nullptr;
    CTavDoc* m_doc = nullptr;
    CTavFrame* m_browser = nullptr;
};

}  // namespace

TEST_F(UndoTest, EachKindOfActionIsOneStepBackToTheSameBytes)
{
    Build([](CModelBuilder& make) {
        make.Class("Order");
        make.Class("Item");
    });
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_EQ(UndoText(), "&Undo\tCtrl+Z");
    const QString names = TempPath(QStringLiteral("names.txt"));
    {
        QFile f(names);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Customer\nInvoice\n");
    }

    using Action = std::function<void()>;
    const std::pair<std::string, Action> actions[] = {
        {"Card Size", [&] { Send(ID_OPTIONS_CARD_SIZE_5X7); }},
        {"Line Height", [&] { Send(ID_OPTIONS_LINE_HEIGHT_12PT); }},
        {"Card Font",
         [&] {
             QComboBox* combo = Frame().SizeCombo();
             const int index = combo->findText("14");
             combo->setCurrentIndex(index);
             emit combo->activated(index);
         }},
        {"Create Class",
         [&] {
             m_script.HandleDialog([](CDialog& d) {
                 d.SetDlgItemText(IDC_NAME, "Shipment");
                 d.ClickDlgButton(IDOK);
             });
             Send(ID_CREATE_CLASS);
         }},
        {"Edit",
         [&] {
             SelectInTree(m_doc->FindClass("Order"));
             m_script.HandleSheet([](CPropertySheet& s) {
                 s.GetPage(0)->SetDlgItemText(IDC_DESCRIPTION, "What a customer asks for");
                 s.PressButton(IDOK);
             });
             Send(ID_EDIT_EDIT);
         }},
        {"Delete Class",
         [&] {
             SelectInTree(m_doc->FindClass("Item"));
             m_script.AnswerMessageBox(IDYES);
             Send(ID_EDIT_DELETE);
         }},
        {"Import Class Names",
         [&] {
             m_script.ChooseFile(names);
             Send(ID_FILE_IMPORT_CLASS_NAMES);
         }},
    };
    std::vector<std::vector<uint8_t>> states{Bytes()};
    for (const auto& [name, act] : actions) {
        act();
        ASSERT_EQ(History().UndoCount(), states.size()) << name;
        EXPECT_EQ(UndoText(), QString::fromStdString("&Undo " + name + "\tCtrl+Z"));
        EXPECT_NE(Bytes(), states.back()) << name;
        states.push_back(Bytes());
    }
    EXPECT_EQ(m_doc->GetCardFontSize(), 140);
    EXPECT_EQ(m_doc->FindClass("Item"), nullptr);
    EXPECT_NE(m_doc->FindClass("Invoice"), nullptr);

    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(Send(ID_EDIT_UNDO));
        EXPECT_EQ(Bytes(), states[i - 1]) << "undo of " << actions[i - 1].first;
        EXPECT_EQ(RedoText(), QString::fromStdString("&Redo " + actions[i - 1].first + "\tCtrl+Y"));
    }
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    // The browser and the toolbar show the design as it now is.
    EXPECT_NE(m_doc->FindClass("Item"), nullptr);
    EXPECT_EQ(m_browser->GetSystemView()->GetTree().GetCount(), 2);
    EXPECT_EQ(Frame().SizeCombo()->currentText(), "10");
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(Send(ID_EDIT_REDO));
        EXPECT_EQ(Bytes(), states[i]) << "redo of " << actions[i - 1].first;
    }
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    EXPECT_EQ(Frame().SizeCombo()->currentText(), "14");
}

// A sheet a double click opened, whose pages wrote twice (Apply, then OK),
// is one step once the click has been handled; one that changed nothing is
// none, and neither is expanding a subsystem or saving.
TEST_F(UndoTest, WindowsNoCommandOpenedSettleIntoOneStep)
{
    Build([](CModelBuilder& make) {
        CSubsystem* s = make.Subsystem("Sales");
        CClass* c = make.Class("Order", s);
        make.Responsibility(c, "know total");
    });
    CResponsibilityView& list = *m_browser->GetResponsibilityView();
    ASSERT_EQ(list.GetList().GetCount(), 1);
    list.SetSelectedIndexes({0});
    const auto before = Bytes();

    m_script.HandleSheet([](CPropertySheet& s) { s.PressButton(IDOK); });
    list.DoubleClickLine(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_EQ(m_script.DialogCaptions().size(), 1);

    m_script.HandleSheet([](CPropertySheet& s) {
        s.GetPage(0)->SetDlgItemText(IDC_RESP_SHEET_NAME, "know sum");
        s.PressButton(ID_APPLY_NOW);
        QCoreApplication::processEvents();  // as the sheet's own loop would
        s.GetPage(0)->SetDlgItemText(IDC_RESP_SHEET_NAME, "know the sum");
        s.PressButton(IDOK);
    });
    list.SetSelectedIndexes({0});
    list.DoubleClickLine(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_script.DialogCaptions().size(), 2);
    EXPECT_EQ(History().UndoCount(), 1u);
    EXPECT_EQ(m_doc->GetResponsibilities().GetAt(0)->GetName(), "know the sum");
    const auto after = Bytes();

    // Expanding in the tree and saving are no edits.
    CSystemView& tree = *m_browser->GetSystemView();
    ASSERT_EQ(tree.GetTree().GetRecord(0), m_doc->FindSubsystem("Sales"));
    tree.DoubleClickLine(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_doc->FindSubsystem("Sales")->IsExpanded());
    m_script.ChooseFile(TempPath(QStringLiteral("a.tav")));
    Send(ID_FILE_SAVE);
    ASSERT_FALSE(m_doc->IsModified());
    EXPECT_EQ(History().UndoCount(), 1u);

    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    EXPECT_TRUE(m_doc->FindSubsystem("Sales")->IsExpanded());
    m_doc->FindSubsystem("Sales")->SetExpanded(false);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(list.GetList().GetItemData(0), m_doc->GetResponsibilities().GetAt(0));
    m_doc->FindSubsystem("Sales")->SetExpanded(true);
    ASSERT_TRUE(Send(ID_EDIT_REDO));
    m_doc->FindSubsystem("Sales")->SetExpanded(false);
    EXPECT_EQ(Bytes(), after);
}

TEST_F(UndoTest, ModifiedMarkFollowsAndANewStepEndsRedo)
{
    m_script.ChooseFile(TempPath(QStringLiteral("a.tav")));
    Send(ID_FILE_SAVE);
    Send(ID_OPTIONS_LINE_HEIGHT_12PT);
    Send(ID_OPTIONS_LINE_HEIGHT_14PT);
    EXPECT_TRUE(m_doc->IsModified());
    Send(ID_EDIT_UNDO);
    Send(ID_EDIT_UNDO);
    EXPECT_FALSE(m_doc->IsModified());  // as saved
    Send(ID_EDIT_REDO);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));

    // Saving keeps the history; the file is what was saved, not a step.
    Send(ID_FILE_SAVE);
    QFile file(TempPath(QStringLiteral("a.tav")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto saved = Bytes();
    EXPECT_EQ(file.readAll().toStdString(), std::string(saved.begin(), saved.end()));
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
    Send(ID_EDIT_UNDO);
    EXPECT_TRUE(m_doc->IsModified());
    Send(ID_EDIT_REDO);
    EXPECT_FALSE(m_doc->IsModified());

    Send(ID_EDIT_UNDO);
    Send(ID_OPTIONS_CARD_SIZE_3X5);
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    EXPECT_FALSE(Send(ID_EDIT_REDO));
    EXPECT_EQ(m_doc->GetLineHeight(), 16);
    EXPECT_EQ(History().UndoCount(), 1u);
}

// Commands that write what the design already holds leave it as saved,
// and the face box's entry for the stored face (a stand-in for one not
// installed here) is no choice; only another entry writes a face.
TEST_F(UndoTest, CommandsThatChangeNothingLeaveTheDesignSaved)
{
    Build([this](CModelBuilder& make) {
        make.Class("Order");
        m_doc->SelectCardFace("Times New Roman");
    });
    m_script.ChooseFile(TempPath(QStringLiteral("a.tav")));
    Send(ID_FILE_SAVE);
    Frame().ActivateChild(m_browser);
    m_browser->GetSystemView()->OnActivateView();
    const auto saved = Bytes();
    CFontComboBox* face = Frame().FaceCombo();
    const int shown = face->currentIndex();
    ASSERT_GE(shown, 0);
    ASSERT_NE(face->itemText(shown), "Times New Roman") << "needs a stand-in for a face not installed";

    auto pick = [](QComboBox* combo, int index) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    };
    const std::pair<const char*, std::function<void()>> nothing[] = {
        {"face box, the entry shown", [&] { pick(face, shown); }},
        {"size box, the size shown", [&] { pick(Frame().SizeCombo(), Frame().SizeCombo()->currentIndex()); }},
        {"Card Font, OK",
         [&] {
             m_script.ChooseFont(ToLogFont(m_doc->GetCardFont()), m_doc->GetCardFontSize());
             Send(ID_OPTIONS_CARD_FONT);
         }},
        {"Graph Font, OK",
         [&] {
             m_script.ChooseFont(ToLogFont(m_doc->GetGraphFont()), m_doc->GetGraphFontSize());
             Send(ID_OPTIONS_GRAPH_FONT);
         }},
    };
    for (const auto& [what, act] : nothing) {
        act();
        EXPECT_TRUE(Bytes() == saved) << what;
        EXPECT_FALSE(m_doc->IsModified()) << what;
        EXPECT_FALSE(Enabled(ID_EDIT_UNDO)) << what;
        EXPECT_EQ(face->currentIndex(), shown) << what;
    }

    const int other = shown == 0 ? 1 : 0;
    pick(face, other);
    EXPECT_EQ(m_doc->GetCardFaceName(), ToAnsi(face->itemText(other)));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(UndoText(), "&Undo Card Font\tCtrl+Z");
    // Back to the face as saved: nothing left to save.
    Send(ID_EDIT_UNDO);
    EXPECT_EQ(m_doc->GetCardFaceName(), "Times New Roman");
    EXPECT_FALSE(m_doc->IsModified());
}

// The browser's tree keeps its selection through undo and redo by what the
// record is: every record is new after either, at an address of its own.
TEST_F(UndoTest, TheTreeKeepsItsSelectionThroughUndoAndRedo)
{
    Build([](CModelBuilder& make) {
        CSubsystem* sales = make.Subsystem("Sales");
        make.Class("Order", sales);
        make.Class("Item");
        sales->SetExpanded(true);
    });
    CSystemView& tree = *m_browser->GetSystemView();
    ASSERT_EQ(tree.GetTree().GetCount(), 3);  // Sales, Order in it, Item
    auto selectedName = [&] {
        CObject* r = tree.GetSelectedRecord();
        return r && r->Kind() == RecordKind::Class ? static_cast<CClass*>(r)->GetName() : std::string();
    };
    m_script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Article");
        d.ClickDlgButton(IDOK);
    });
    ASSERT_TRUE(Send(ID_CREATE_CLASS));
    SelectInTree(m_doc->FindClass("Order"));
    for (unsigned step : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_UNDO}) {
        ASSERT_TRUE(Send(step));
        EXPECT_EQ(selectedName(), "Order") << step;
        for (unsigned id : {ID_EDIT_EDIT, ID_EDIT_DELETE, ID_VIEW_CARD})
            EXPECT_TRUE(Enabled(id)) << id;
    }
    // A record the undo takes away leaves nothing selected.
    ASSERT_TRUE(Send(ID_EDIT_REDO));
    SelectInTree(m_doc->FindClass("Article"));
    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    EXPECT_EQ(tree.GetSelectedIndex(), -1);
    EXPECT_FALSE(Enabled(ID_EDIT_DELETE));
}

// Two edits made with two of the data dictionary's editors are two steps,
// named as the same edits are elsewhere, though the dictionary stayed open.
TEST_F(UndoTest, EachDictionaryEditIsAStepOfItsOwn)
{
    Build([](CModelBuilder& make) {
        CClass* order = make.Class("Order");
        make.Responsibility(order, "know total");
    });
    auto edit = [](CPropertySheet& dictionary, int page, const QString& entry) {
        ASSERT_TRUE(dictionary.SetActivePage(page));
        CControlHost& p = *dictionary.GetPage(page);
        const int i = p.FindStringExact(IDC_DICT_ENTRIES, -1, entry);
        ASSERT_GE(i, 0);
        ASSERT_TRUE(p.ChooseDlgItem(IDC_DICT_ENTRIES, i));
        ASSERT_TRUE(p.ClickDlgButton(IDC_DICT_EDIT));
    };
    m_script.HandleSheet([&](CPropertySheet& dictionary) {
        m_script.HandleSheet([](CPropertySheet& s) {
            s.GetPage(0)->SetDlgItemText(IDC_DESCRIPTION, "What a customer asks for");
            s.PressButton(IDOK);
        });
        edit(dictionary, 1, "Order");
        m_script.HandleSheet([](CPropertySheet& s) {
            s.GetPage(0)->SetDlgItemText(IDC_NAME, "know sum");
            s.PressButton(IDOK);
        });
        edit(dictionary, 3, "know total");
        dictionary.PressButton(IDOK);
    });
    ASSERT_TRUE(Send(ID_VIEW_DATA_DICTIONARY));
    ASSERT_EQ(m_doc->GetResponsibilities().GetAt(0)->GetName(), "know sum");
    EXPECT_EQ(History().UndoCount(), 2u);
    EXPECT_EQ(UndoText(), "&Undo Edit\tCtrl+Z");
    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    EXPECT_EQ(m_doc->GetResponsibilities().GetAt(0)->GetName(), "know total");
    EXPECT_EQ(m_doc->FindClass("Order")->GetDescription(), "What a customer asks for");
    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    EXPECT_EQ(m_doc->FindClass("Order")->GetDescription(), "");
}

// A design too large to keep any step says so in the status bar once, not
// after every edit.
TEST_F(UndoTest, NoUndoForALargeDesignIsToldOnce)
{
    const CUndoHistory::Limits oneState{200, History().MemoryBytes() + 1};
    History().SetLimits(oneState);
    const QString told = LoadString(IDS_UNDO_TOO_LARGE);
    Send(ID_OPTIONS_LINE_HEIGHT_12PT);
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_EQ(Frame().MessageText(), told);
    Frame().SetMessageText("Ready");
    Send(ID_OPTIONS_LINE_HEIGHT_14PT);
    EXPECT_EQ(Frame().MessageText(), "Ready");

    // Told again once steps had room and then ran out of it again.
    History().SetLimits({});
    Send(ID_OPTIONS_LINE_HEIGHT_16PT);
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    History().SetLimits(oneState);
    Send(ID_OPTIONS_LINE_HEIGHT_18PT);
    EXPECT_EQ(Frame().MessageText(), told);
}

namespace {

// A class card that follows its record in place.
class CFollowingCard : public CDocObserver, public CUndoRecordView {
public:
    CFollowingCard(CTavDoc& doc, CClass& c) : m_doc(doc), m_class(&c)
    {
        m_doc.AddView(this);
        c.SetCardView(this);
    }
    ~CFollowingCard() override
    {
        m_doc.RemoveView(this);
        if (m_class && m_class->GetCardView() == this)
            m_class->SetCardView(nullptr);
    }
    void OnUpdate(CDocObserver*, long, void*) override { ++updates; }
    CObject* UndoRecord() const override { return m_class; }
    void UndoRetarget(CObject* record) override
    {
        m_class = static_cast<CClass*>(record);
        if (m_class)
            m_class->SetCardView(this);
    }
    CTavDoc& m_doc;
    CClass* m_class;
    int updates = 0;
};

// A card that knows nothing of undo: it reads its class's name on every
// update, so a view left on a deleted class would be caught by the
// sanitizers.
class CPlainCard : public CDocObserver {
public:
    CPlainCard(CTavDoc& doc, CClass& c) : m_doc(doc), m_class(&c)
    {
        m_doc.AddView(this);
        c.SetCardView(this);
    }
    ~CPlainCard() override
    {
        m_doc.RemoveView(this);
        if (m_class->GetCardView() == this)
            m_class->SetCardView(nullptr);
    }
    void OnUpdate(CDocObserver*, long, void*) override { name = m_class->GetName(); }
    CTavDoc& m_doc;
    CClass* m_class;
    std::string name;
};

// Opens and closes the fake cards as the program's host opens windows.
struct CCardHost : CRecordingHost {
    CTavDoc* doc = nullptr;
    std::map<CDocObserver*, std::unique_ptr<CDocObserver>> cards;
    std::vector<std::string> closedAlive;  // the record's name when its card closed
    void ShowClassCard(CClass& c) override
    {
        CRecordingHost::ShowClassCard(c);
        auto card = std::make_unique<CPlainCard>(*doc, c);
        cards[card.get()] = std::move(card);
    }
    void CloseView(CDocObserver* view) override
    {
        CRecordingHost::CloseView(view);
        auto it = cards.find(view);
        if (it == cards.end())
            return;
        if (auto* f = dynamic_cast<CFollowingCard*>(view))
            closedAlive.push_back(f->m_class->GetName());
        if (auto* p = dynamic_cast<CPlainCard*>(view))
            closedAlive.push_back(p->m_class->GetName());
        cards.erase(it);
    }
    template <class T> T* Open(CClass& c)
    {
        auto card = std::make_unique<T>(*doc, c);
        T* raw = card.get();
        cards[raw] = std::move(card);
        return raw;
    }
};

}  // namespace

// After an undo a following card is on its record's new copy, a card that
// cannot follow is closed and opened again on it, and the card of a record
// the undo removes is closed while its record is still there.
TEST_F(UndoTest, RecordWindowsFollowTheirRecords)
{
    CCardHost host;
    host.doc = m_doc;
    m_doc->SetHost(&host);
    Build([](CModelBuilder& make) {
        make.Class("Order");
        make.Class("Item");
    });
    m_script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Customer");
        d.ClickDlgButton(IDOK);
    });
    Send(ID_CREATE_CLASS);
    ASSERT_EQ(History().UndoCount(), 1u);
    auto* order = host.Open<CFollowingCard>(*m_doc->FindClass("Order"));
    auto* customer = host.Open<CFollowingCard>(*m_doc->FindClass("Customer"));
    auto* item = host.Open<CPlainCard>(*m_doc->FindClass("Item"));
    CClass* oldOrder = m_doc->FindClass("Order");

    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    EXPECT_EQ(host.cards.count(customer), 0u);
    EXPECT_EQ(host.cards.count(item), 0u);
    EXPECT_EQ(host.closedAlive, (std::vector<std::string>{"Customer", "Item"}));
    ASSERT_EQ(host.cards.count(order), 1u);
    CClass* newOrder = m_doc->FindClass("Order");
    EXPECT_NE(newOrder, oldOrder);
    EXPECT_EQ(order->m_class, newOrder);
    EXPECT_EQ(newOrder->GetCardView(), order);
    EXPECT_GE(order->updates, 1);
    // The plain card came back on the new Item.
    EXPECT_EQ(host.shown, std::vector<std::string>{"class:Item"});
    ASSERT_EQ(host.cards.size(), 2u);
    auto* reopened = dynamic_cast<CPlainCard*>(m_doc->FindClass("Item")->GetCardView());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->name, "Item");

    // Redo brings Customer back, with no card of its own.
    ASSERT_TRUE(Send(ID_EDIT_REDO));
    EXPECT_EQ(m_doc->FindClass("Customer")->GetCardView(), nullptr);
    EXPECT_EQ(order->m_class, m_doc->FindClass("Order"));
    m_doc->SetHost(nullptr);
    host.cards.clear();
}

// The program's own card and graph windows: they stay where they are on
// their records' new copies, titled as the records now are, and the card
// of a class the undo removes closes.
TEST_F(UndoTest, CardAndGraphWindowsStayOnTheirRecords)
{
    Build([](CModelBuilder& make) {
        make.Graph(make.Class("Order"), "Orders");
        make.Class("Item");
    });
    m_script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Customer");
        d.ClickDlgButton(IDOK);
    });
    Send(ID_CREATE_CLASS);
    SelectInTree(m_doc->FindClass("Order"));
    m_script.HandleSheet([](CPropertySheet& s) {
        s.GetPage(0)->SetDlgItemText(IDC_NAME, "Purchase");
        s.PressButton(IDOK);
    });
    Send(ID_EDIT_EDIT);
    ASSERT_EQ(History().UndoCount(), 2u);

    QPointer<CChildFrame> purchase = m_app->ShowClassCard(*m_doc->FindClass("Purchase"));
    QPointer<CChildFrame> customer = m_app->ShowClassCard(*m_doc->FindClass("Customer"));
    QPointer<CChildFrame> graph = m_app->OpenGraphWindow(*m_doc->GetHierarchyGraphs().GetAt(0));
    ASSERT_TRUE(purchase && customer && graph);
    purchase->SubWindow()->setGeometry(20, 30, 320, 240);
    const QRect placed = purchase->SubWindow()->geometry();
    auto cardOf = [](CChildFrame* f) { return dynamic_cast<CCardFrame*>(f)->GetView()->GetClass(); };

    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    CClass* order = m_doc->FindClass("Order");
    ASSERT_TRUE(purchase);
    EXPECT_EQ(cardOf(purchase), order);
    EXPECT_EQ(order->GetCardView(), static_cast<CDocObserver*>(dynamic_cast<CCardFrame*>(purchase.data())->GetView()));
    EXPECT_EQ(purchase->SubWindow()->windowTitle(), "Design1 - Order");
    EXPECT_EQ(purchase->SubWindow()->geometry(), placed);
    ASSERT_TRUE(graph);
    CHierarchyView* graphView = dynamic_cast<CHierarchyFrame*>(graph.data())->GetView();
    EXPECT_EQ(&graphView->GetGraph(), m_doc->GetHierarchyGraphs().GetAt(0));
    EXPECT_EQ(graphView->GetGraph().GetRootClass(), order);
    ASSERT_TRUE(customer);
    EXPECT_EQ(cardOf(customer), m_doc->FindClass("Customer"));
    graph->grab();
    purchase->grab();

    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    EXPECT_TRUE(purchase && graph);
    EXPECT_FALSE(customer);
    EXPECT_EQ(m_target->Frames().size(), 3u);
    ASSERT_TRUE(Send(ID_EDIT_REDO));
    ASSERT_TRUE(Send(ID_EDIT_REDO));
    EXPECT_EQ(cardOf(purchase), m_doc->FindClass("Purchase"));
    EXPECT_EQ(m_doc->FindClass("Customer")->GetCardView(), nullptr);
    purchase->grab();
}

TEST_F(UndoTest, StepNamesSayWhatWent)
{
    using C = CUndoHistory::Counts;
    const C before{3, 2, 1, 5, 2};
    struct Row {
        C after;
        const char* name;
    };
    const Row rows[] = {
        {{2, 2, 1, 3, 1}, "Delete Class"},  // with its responsibilities and contract
        {{3, 1, 1, 5, 2}, "Delete Subsystem"},
        {{3, 2, 0, 5, 2}, "Delete Hierarchy Graph"},
        {{3, 2, 1, 4, 2}, "Delete Responsibility"},
        {{3, 2, 1, 3, 2}, "Delete Responsibilities"},
        {{3, 2, 1, 5, 2}, "Delete"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CUndoController::StepName(ID_EDIT_DELETE, before, r.after), r.name);
    EXPECT_EQ(CUndoController::StepName(ID_FILE_NEW, before, before), "");
}

// A step that takes away the active window's record leaves the user in the
// window they were in before it, not in whichever window came first.
TEST_F(UndoTest, ClosingTheActiveWindowGoesBackToThePreviousOne)
{
    Build([](CModelBuilder& make) { make.Class("Order"); });
    m_script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Customer");
        d.ClickDlgButton(IDOK);
    });
    Send(ID_CREATE_CLASS);
    QPointer<CChildFrame> order = m_app->ShowClassCard(*m_doc->FindClass("Order"));
    QPointer<CChildFrame> customer = m_app->ShowClassCard(*m_doc->FindClass("Customer"));
    ASSERT_TRUE(order && customer);
    ASSERT_EQ(Frame().ActiveChild(), customer.data());

    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    QCoreApplication::processEvents();
    EXPECT_FALSE(customer);
    EXPECT_EQ(Frame().ActiveChild(), order.data());
}

// Undo and redo replace every record, so they wait while a dialog or sheet
// is open on some (from a command or a double click): its writes must land
// in the design, not in records an undo took away.
TEST_F(UndoTest, UndoAndRedoWaitWhileAWindowIsOpen)
{
    Build([](CModelBuilder& make) { make.Responsibility(make.Class("Order"), "know total"); });
    SelectInTree(m_doc->FindClass("Order"));
    m_script.HandleSheet([](CPropertySheet& s) {
        s.GetPage(0)->SetDlgItemText(IDC_DESCRIPTION, "first");
        s.PressButton(IDOK);
    });
    Send(ID_EDIT_EDIT);
    ASSERT_EQ(History().UndoCount(), 1u);
    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    ASSERT_TRUE(Send(ID_EDIT_REDO));
    ASSERT_TRUE(Send(ID_EDIT_UNDO));  // one step to undo, one to redo

    auto tryBoth = [this](std::vector<bool>& refused) {
        refused = {!Enabled(ID_EDIT_UNDO), !Send(ID_EDIT_UNDO), !Enabled(ID_EDIT_REDO), !Send(ID_EDIT_REDO),
                   !m_target->UndoSupport().Undo()};
    };
    const std::vector<bool> allRefused(5, true);
    std::vector<bool> refused;
    SelectInTree(m_doc->FindClass("Order"));
    m_script.HandleSheet([&](CPropertySheet& s) {
        tryBoth(refused);
        s.GetPage(0)->SetDlgItemText(IDC_DESCRIPTION, "second");
        s.PressButton(IDOK);
    });
    Send(ID_EDIT_EDIT);
    EXPECT_EQ(refused, allRefused) << "sheet of a command";
    EXPECT_EQ(m_doc->FindClass("Order")->GetDescription(), "second");

    CResponsibilityView& list = *m_browser->GetResponsibilityView();
    list.SetSelectedIndexes({0});
    refused.clear();
    m_script.HandleSheet([&](CPropertySheet& s) {
        tryBoth(refused);
        s.GetPage(0)->SetDlgItemText(IDC_RESP_SHEET_NAME, "know sum");
        s.PressButton(IDOK);
    });
    list.DoubleClickLine(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(refused, allRefused) << "sheet of a double click";
    EXPECT_EQ(m_doc->GetResponsibilities().GetAt(0)->GetName(), "know sum");
    // Once the windows are closed both steps undo in order.
    EXPECT_EQ(History().UndoCount(), 2u);
    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    EXPECT_EQ(m_doc->GetResponsibilities().GetAt(0)->GetName(), "know total");
    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    EXPECT_EQ(m_doc->FindClass("Order")->GetDescription(), "");
}

// The card of the record an undo removes was the design's only window: the
// design stays open in a browser window.
TEST_F(UndoTest, TheDesignKeepsAWindowWhenUndoClosesItsLast)
{
    Build([](CModelBuilder& make) { make.Class("Order"); });
    m_script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Customer");
        d.ClickDlgButton(IDOK);
    });
    Send(ID_CREATE_CLASS);
    QPointer<CChildFrame> customer = m_app->ShowClassCard(*m_doc->FindClass("Customer"));
    m_app->CloseRecordFrame(m_browser);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_target->Frames(), std::vector<CChildFrame*>{customer.data()});

    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    QCoreApplication::processEvents();
    EXPECT_FALSE(customer);
    ASSERT_EQ(m_app->Documents().size(), 1u);
    ASSERT_EQ(m_target->Frames().size(), 1u);
    EXPECT_NE(dynamic_cast<CTavFrame*>(m_target->Frames().front()), nullptr);
    EXPECT_EQ(m_doc->FindClass("Customer"), nullptr);
}

// A card's selected line whose record an undo takes away: the card and the
// commands of the route read only records of the design as it now is (the
// sanitizers catch any other).
TEST_F(UndoTest, ASelectedLineOfARemovedRecordIsLetGo)
{
    Build([](CModelBuilder& make) {
        CClass* o = make.Class("Order");
        make.Responsibility(o, "know total");
        make.Graph(o, "Orders");
    });
    {
        CModelBuilder make(*m_doc);
        CClass* order = m_doc->FindClass("Order");
        make.Class("Rush")->AddSuperclass(order);
        make.Responsibility(order, "ship");
        m_doc->UpdateAllViews(nullptr, HINT_UPDATE_ALL);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(History().UndoCount(), 1u);
    QPointer<CChildFrame> graph = m_app->OpenGraphWindow(*m_doc->GetHierarchyGraphs().GetAt(0));
    QPointer<CChildFrame> card = m_app->ShowClassCard(*m_doc->FindClass("Order"));
    CFrontCardView* view = dynamic_cast<CCardFrame*>(card.data())->GetView();
    card->grab();
    const CObject* ship = m_doc->GetResponsibilities().GetAt(1);
    for (int i = 1; i <= view->GetLineCount(); ++i)
        if (view->GetLineItem(i) == ship)
            view->SelectLine(i);
    ASSERT_EQ(view->GetSelectedItem(), ship);
    m_browser->GetResponsibilityView()->SetSelectedIndexes({0, 1});

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Send(ID_EDIT_UNDO));
        QCoreApplication::processEvents();
        ASSERT_TRUE(card && graph);
        const CObject* selected = view->GetSelectedItem();
        EXPECT_TRUE(!selected || selected == m_doc->GetResponsibilities().GetAt(0));
        for (CChildFrame* f : {card.data(), graph.data(), static_cast<CChildFrame*>(m_browser)}) {
            Frame().ActivateChild(f);
            f->grab();
            Enabled(ID_EDIT_DELETE);
            Enabled(ID_EDIT_EDIT);
        }
        ASSERT_TRUE(Send(ID_EDIT_REDO));
        QCoreApplication::processEvents();
        card->grab();
        graph->grab();
        Frame().ActivateChild(card);
    }
}

// The main window's close box saves one design and another's question is
// cancelled: that save happened outside any action, yet the file now holds
// this state, so undoing back past it must mark the design unsaved again.
TEST_F(UndoTest, ASaveOutsideAnyActionIsTheStateSaved)
{
    m_script.ChooseFile(TempPath(QStringLiteral("a.tav")));
    Send(ID_FILE_SAVE);
    Send(ID_OPTIONS_LINE_HEIGHT_12PT);
    Send(ID_FILE_NEW);
    ASSERT_NE(ActiveDoc(), m_target);
    Send(ID_OPTIONS_LINE_HEIGHT_14PT);
    m_script.AnswerMessageBox(IDYES);     // save a.tav with 12 pt
    m_script.AnswerMessageBox(IDCANCEL);  // keep the new design open
    Frame().close();
    ASSERT_EQ(m_app->Documents().size(), 2u);
    ASSERT_FALSE(m_doc->IsModified());

    Frame().ActivateChild(m_browser);
    ASSERT_EQ(ActiveDoc(), m_target);
    Send(ID_OPTIONS_LINE_HEIGHT_18PT);
    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    EXPECT_FALSE(m_doc->IsModified()) << "as saved";
    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    EXPECT_EQ(m_doc->GetLineHeight(), 16);
    EXPECT_TRUE(m_doc->IsModified()) << "the file holds 12 pt";
    ASSERT_TRUE(Send(ID_EDIT_REDO));
    EXPECT_FALSE(m_doc->IsModified());
}

// A window's close box is answered once the click has been handled; an undo
// or redo the user gave before that (a key pressed while the program was
// busy saving) may close the design's other windows first. The close then
// goes by the windows there are when it is done: the design's last window
// asks to save, and two closes of its last two windows do not take the
// design away unasked.
TEST_F(UndoTest, AWindowClosedJustBeforeARedoStillAsksToSaveTheDesign)
{
    const std::vector<std::string> cases = {"both windows closed", "redo closes the other window"};
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        Send(ExampleDesigns().front().id);
        CTavDocTarget* target = ActiveDoc();
        ASSERT_NE(target, m_target);
        CTavDoc& doc = target->GetDoc();
        auto* browser = dynamic_cast<CTavFrame*>(target->Frames().front());
        ASSERT_NE(browser, nullptr);
        m_script.HandleDialog([](CDialog& d) {
            d.SetDlgItemText(IDC_NAME, "Customer");
            d.ClickDlgButton(IDOK);
        });
        Send(ID_CREATE_CLASS);
        CClass* customer = doc.FindClass("Customer");
        ASSERT_NE(customer, nullptr);
        CSystemView& tree = *browser->GetSystemView();
        browser->SetActivePane(CTavFrame::SystemPane);
        for (int i = 0; i < tree.GetTree().GetCount(); ++i)
            if (tree.GetTree().GetRecord(i) == customer)
                tree.SelectLine(i);
        m_script.AnswerMessageBox(IDYES);  // delete it
        Send(ID_EDIT_DELETE);
        ASSERT_EQ(doc.FindClass("Customer"), nullptr);
        ASSERT_TRUE(Send(ID_EDIT_UNDO));
        QPointer<CChildFrame> card = m_app->ShowClassCard(*doc.FindClass("Customer"));
        ASSERT_TRUE(card);
        m_script.ChooseFile(TempPath(QString::fromStdString("saved " + name + ".tav")));
        Send(ID_FILE_SAVE_AS);
        ASSERT_FALSE(doc.IsModified());
        Frame().ActivateChild(browser);
        QCoreApplication::processEvents();

        const size_t questionsBefore = m_script.MessageTexts().size();
        if (name == "both windows closed") {
            ASSERT_TRUE(Send(ID_EDIT_REDO));
            m_app->ShowClassCard(*doc.GetClasses().GetHead());
            const std::vector<CChildFrame*> frames = target->Frames();
            ASSERT_EQ(frames.size(), 2u);
            for (CChildFrame* f : frames)
                f->SubWindow()->close();
        } else {
            browser->SubWindow()->close();
            ASSERT_TRUE(Send(ID_EDIT_REDO));
            EXPECT_FALSE(card) << "the card of the class the redo deleted";
        }
        ASSERT_TRUE(doc.IsModified());
        m_script.AnswerMessageBox(IDCANCEL);  // keep the design open
        QCoreApplication::processEvents();

        ASSERT_EQ(m_app->Documents().size(), 2u) << "the design was closed without a question";
        EXPECT_EQ(m_app->Documents().back().get(), target);
        EXPECT_EQ(m_script.MessageTexts().size(), questionsBefore + 1);
        EXPECT_EQ(target->Frames().size(), 1u);
        EXPECT_TRUE(m_script.AllAnswersUsed());
        m_app->CloseDocument(target, false);
    }
}

// A command begun before a close box's click was handled (its dialog's
// loop handles the close) keeps its design: the close waits for it.
TEST_F(UndoTest, ACloseWaitsForTheCommandBegunBeforeIt)
{
    Build([](CModelBuilder& make) { make.Class("Order"); });
    ASSERT_EQ(m_target->Frames().size(), 1u);
    m_browser->SubWindow()->close();
    m_script.HandleDialog([](CDialog& d) {
        QCoreApplication::processEvents();  // as the dialog's own loop does
        d.SetDlgItemText(IDC_NAME, "Customer");
        d.ClickDlgButton(IDOK);
    });
    Send(ID_CREATE_CLASS);
    ASSERT_EQ(m_app->Documents().size(), 1u);
    ASSERT_NE(m_doc->FindClass("Customer"), nullptr);
    ASSERT_TRUE(m_doc->IsModified());

    m_script.AnswerMessageBox(IDCANCEL);  // the close, done now, asks
    for (int i = 0; i < 20 && !m_script.AllAnswersUsed(); ++i)
        QTest::qWait(20);
    EXPECT_TRUE(m_script.AllAnswersUsed());
    EXPECT_EQ(m_app->Documents().size(), 1u);
    EXPECT_EQ(m_target->Frames().size(), 1u);
}
