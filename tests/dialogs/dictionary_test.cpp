// The data dictionary: six pages that list the design's records by kind,
// show the chosen one's description and owners, start every visit at the
// first entry, open the record's editor and then can only close.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "dialog_fixture.h"
#include "dialogs/class_sheet.h"
#include "dialogs/dictionary_sheet.h"
#include "dialogs/responsibility_sheet.h"
#include "dialogs/sheets.h"
#include "model/protocols.h"
#include "model/responsibilities.h"
#include "resources/dialog_templates_sheets.h"

namespace {

// The values are page indexes given to SetActivePage, so their order must stay that of the sheet's
// tabs.
enum Page { kSubsystems, kClasses, kContracts, kResponsibilities, kProtocols, kAttributes };

// Adds to DialogTest one sheet, a ready design and shortcuts for moving between pages. The record
// pointers are set by MakeDesign and are null in tests that do not call it.
class DictionaryTest : public DialogTest {
protected:
    void TearDown() override
    {
        // Same order as in the class sheet's fixture: the sheet goes while the document and the
        // script are still in use.
        sheet.reset();
        DialogTest::TearDown();
    }

    void Open()
    {
        sheet = std::make_unique<CDictionarySheet>(doc, nullptr);
        ASSERT_TRUE(sheet->Create());
    }
    // The reference stays good while the sheet lives, even after other pages are visited; it must
    // not be used after sheet.reset().
    CDictionaryPage& Visit(int page)
    {
        EXPECT_TRUE(sheet->SetActivePage(page));
        // GetPage gives the general page type. The cast relies on this sheet being made up of
        // dictionary pages only.
        return static_cast<CDictionaryPage&>(*sheet->GetPage(page));
    }
    // A fresh copy of the design in a fresh sheet, on `page` with `entry` chosen.
    CDictionaryPage& FreshSheetOn(int page, const char* entry)
    {
        // The loops that call this reset the sheet at the end of each row, so no open sheet refers
        // to the design replaced here.
        doc.OnNewDocument();
        doc.SetHost(&host);
        MakeDesign();
        Open();
        CDictionaryPage& p = Visit(page);
        // A function that returns a value cannot use ASSERT, so a missing entry is recorded and
        // the test goes on.
        EXPECT_TRUE(Choose(p, IDC_DICT_ENTRIES, QString::fromLatin1(entry)));
        return p;
    }
    static QString Description(const CControlHost& page)
    {
        return page.GetDlgItemAs<QPlainTextEdit>(IDC_DICT_DESCRIPTION)->toPlainText();
    }
    // Both signs are needed: Cancel is off and the OK button reads "Close".
    bool Closing() const
    {
        return !sheet->GetButton(IDCANCEL)->isEnabled() && sheet->GetButton(IDOK)->text() == QStringLiteral("Close");
    }

    // A design with every kind of record, each kind added out of name order.
    void MakeDesign()
    {
        // Names and texts here are repeated in the expected lists below, so a change in one calls
        // for a change in the other.
        vault = MakeSubsystem("Vault");
        vault->SetDescription("Where the money sleeps");
        bank = MakeSubsystem("Bank");
        // Lies inside Vault, so the subsystem page has to collect nested subsystems too.
        MakeSubsystem("Counter", vault);
        teller = MakeClass("Teller", bank);
        teller->SetDescription("Serves customers");
        account = MakeClass("Account");
        banking = MakeContract(account, "Banking");
        banking->SetDescription("What an account offers");
        MakeContract(teller, "Audit");
        deposit = MakeResponsibility("Deposit", account, banking);
        deposit->SetDescription("Take money in");
        // In no contract, unlike deposit, but with a class, so its owner text is "Teller".
        serve = MakeResponsibility("Assist", teller);
        open = new CProtocol(deposit, "open", "Opens the account");
        // Together with the return type below, this makes the entry read "open(Integer) returns
        // Boolean".
        open->AddParameter(new CParameter(true, nullptr, 2, 0));
        open->SetReturnType(new CParameter(true, nullptr, 1, 0));
        // With neither parameter nor return type the entry is just "greet()". The constructor
        // attaches the protocol to its responsibility, so the pointer is not kept.
        new CProtocol(serve, "greet", "");
        // Listed as "String total"; the next one refers to the class Account and is listed as
        // "List of Account accounts".
        new CAttribute(deposit, true, nullptr, 5, 0, "total", "Sum of the day");
        new CAttribute(serve, false, account, 0, 1, "accounts", "");
    }

    std::unique_ptr<CDictionarySheet> sheet;
    // Borrowed from the document and set anew by each MakeDesign, so after OnNewDocument they are
    // good only once that has run.
    CSubsystem* vault = nullptr;
    CSubsystem* bank = nullptr;
    CClass* teller = nullptr;
    CClass* account = nullptr;
    CContract* banking = nullptr;
    CResponsibility* deposit = nullptr;
    CResponsibility* serve = nullptr;
    CProtocol* open = nullptr;
};

// One owner label on a page and the text expected in it.
struct Static {
    int id;
    const char* text;
};

TEST_F(DictionaryTest, ANewDesignShowsEveryPageEmpty)
{
    Open();
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Data Dictionary"));
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
    QStringList tabs;
    for (int i = 0; i < sheet->GetPageCount(); ++i)
        tabs << sheet->TabWidget()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Subsystems", "Classes", "Contracts", "Responsibilities", "Protocols", "Attributes"}));
    // Every kind stays in view: no tab is pushed behind scroll arrows.
    sheet->show();
    // Tabs run from left to right, so it is enough that the right edge of the last one lies within
    // the bar. The sheet is shown first to give the bar its real width.
    const QTabBar* bar = sheet->TabWidget()->tabBar();
    EXPECT_LE(bar->tabRect(sheet->GetPageCount() - 1).right(), bar->width());
    // Only the top level exists, and it is not listed.
    for (int page = kSubsystems; page <= kAttributes; ++page) {
        SCOPED_TRACE(page);
        CDictionaryPage& p = Visit(page);
        EXPECT_EQ(p.GetCount(IDC_DICT_ENTRIES), 0);
        EXPECT_EQ(p.m_pSelected, nullptr);
        EXPECT_EQ(Description(p), QString());
        EXPECT_FALSE(IsEnabled(p, IDC_DICT_EDIT));
        // A click on the disabled button is refused, so no editor opens and no handler is needed.
        EXPECT_FALSE(p.ClickDlgButton(IDC_DICT_EDIT));
    }
    // Looking through the pages does not put the sheet in its closing state.
    EXPECT_FALSE(Closing());
}

TEST_F(DictionaryTest, EachPageListsItsKindAndShowsTheFirstEntry)
{
    struct Case {
        Page page;
        QStringList entries;
        const char* description;
        std::vector<Static> statics;
    };
    // Subsystems, classes and attributes are expected sorted by the shown text, so "List of..."
    // stands before "String...". Contracts, responsibilities and protocols are expected in the
    // order MakeDesign made them, Banking before Audit. The description and owners are those of
    // the first entry; they are empty where the design gives that record no description.
    const Case cases[] = {
        {kSubsystems, {"Bank", "Counter", "Vault"}, "", {{IDC_DICT_SUBSYSTEM, "<TopLevel>"}}},
        {kClasses, {"Account", "Teller"}, "", {{IDC_DICT_SUBSYSTEM, "<TopLevel>"}}},
        {kContracts, {"Banking", "Audit"}, "What an account offers", {{IDC_DICT_CLASS, "Account"}}},
        {kResponsibilities, {"Deposit", "Assist"}, "Take money in", {{IDC_DICT_CLASS, "Account"}}},
        {kProtocols,
         {"open(Integer) returns Boolean", "greet()"},
         "Opens the account",
         {{IDC_DICT_RESPONSIBILITY, "Deposit"}, {IDC_DICT_CLASS, "Account"}}},
        {kAttributes,
         {"List of Account accounts", "String total"},
         "",
         {{IDC_DICT_RESPONSIBILITY, "Assist"}, {IDC_DICT_CLASS, "Teller"}}},
    };
    MakeDesign();
    Open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.page);
        CDictionaryPage& p = Visit(k.page);
        EXPECT_EQ(Items(p, IDC_DICT_ENTRIES), k.entries);
        // The page selects its first entry by itself; nothing is chosen in this test.
        EXPECT_EQ(p.GetCurSel(IDC_DICT_ENTRIES), 0);
        EXPECT_EQ(Description(p), QString::fromLatin1(k.description));
        for (const Static& s : k.statics) {
            // The null check comes first because the text and font are read through this pointer.
            auto* label = p.GetDlgItemAs<QLabel>(s.id);
            ASSERT_NE(label, nullptr) << s.id;
            EXPECT_EQ(label->text(), QString::fromLatin1(s.text)) << s.id;
            EXPECT_EQ(label->font().weight(), QFont::Light) << s.id;
        }
        EXPECT_TRUE(IsEnabled(p, IDC_DICT_EDIT));
    }
}

TEST_F(DictionaryTest, ChoosingShowsTheEntryAndEveryVisitStartsAtTheFirst)
{
    MakeDesign();
    Open();
    CDictionaryPage& p = Visit(kClasses);
    ASSERT_TRUE(Choose(p, IDC_DICT_ENTRIES, QStringLiteral("Teller")));
    EXPECT_EQ(p.m_pSelected, teller);
    EXPECT_EQ(Description(p), QStringLiteral("Serves customers"));
    EXPECT_EQ(p.GetDlgItemText(IDC_DICT_SUBSYSTEM), QStringLiteral("Bank"));
    // Going to another page and back is one new visit, which forgets the choice of Teller.
    Visit(kContracts);
    Visit(kClasses);
    EXPECT_EQ(Selected(p, IDC_DICT_ENTRIES), QStringLiteral("Account"));
    // Account has no description, so Teller's text must have been cleared and not just left
    // standing.
    EXPECT_EQ(Description(p), QString());
    EXPECT_EQ(p.GetDlgItemText(IDC_DICT_SUBSYSTEM), QStringLiteral("<TopLevel>"));
}

TEST_F(DictionaryTest, ARecordWithoutClassShowsNoClassInsteadOfTheLastOne)
{
    MakeDesign();
    CResponsibility* loose = MakeResponsibility("Loose");
    // Attached to a responsibility without a class, so these two have an owner to show but no
    // class.
    new CProtocol(loose, "float", "");
    new CAttribute(loose, true, nullptr, 3, 0, "weight", "");
    struct Case {
        Page page;
        const char* withClass;
        const char* entry;
        bool showsResponsibility;
    } const cases[] = {
        {kResponsibilities, "Deposit", "Loose", false},
        {kProtocols, "open(Integer) returns Boolean", "float()", true},
        {kAttributes, "String total", "Float weight", true},
    };
    Open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        CDictionaryPage& p = Visit(k.page);
        // An entry with a class is chosen first. Otherwise the label could be empty from the start
        // and the check below would prove nothing.
        ASSERT_TRUE(Choose(p, IDC_DICT_ENTRIES, QString::fromLatin1(k.withClass)));
        ASSERT_EQ(p.GetDlgItemText(IDC_DICT_CLASS), QStringLiteral("Account"));
        ASSERT_TRUE(Choose(p, IDC_DICT_ENTRIES, QString::fromLatin1(k.entry)));
        EXPECT_EQ(p.GetDlgItemText(IDC_DICT_CLASS), QString());
        if (k.showsResponsibility) {
            // Only the class is missing; the protocol and attribute pages still name the
            // responsibility.
            EXPECT_EQ(p.GetDlgItemText(IDC_DICT_RESPONSIBILITY), QStringLiteral("Loose"));
        }
    }
}

TEST_F(DictionaryTest, EqualProtocolSignaturesAreTwoEntriesWithTheirOwnResponsibility)
{
    CResponsibility* deposit = MakeResponsibility("Deposit", MakeClass("Account"));
    CResponsibility* withdraw = MakeResponsibility("Withdraw");
    // The descriptions differ so that the test can tell which of the two equal entries is shown.
    new CProtocol(deposit, "check", "by amount");
    new CProtocol(withdraw, "check", "by limit");
    Open();
    CDictionaryPage& p = Visit(kProtocols);
    ASSERT_EQ(Items(p, IDC_DICT_ENTRIES), (QStringList{"check()", "check()"}));
    EXPECT_EQ(p.GetDlgItemText(IDC_DICT_RESPONSIBILITY), QStringLiteral("Deposit"));
    // Chosen by index because Choose looks for the text and would stop at the first "check()".
    ASSERT_TRUE(p.ChooseDlgItem(IDC_DICT_ENTRIES, 1));
    // The entry must lead to its own record, which a lookup by signature could not ensure.
    EXPECT_EQ(p.m_pSelected, withdraw->GetProtocols().GetAt(0));
    EXPECT_EQ(p.GetDlgItemText(IDC_DICT_RESPONSIBILITY), QStringLiteral("Withdraw"));
    EXPECT_EQ(Description(p), QStringLiteral("by limit"));
}

TEST_F(DictionaryTest, ClientsListEachClientClassOnceSorted)
{
    CClass* bankClass = MakeClass("Bank");
    CContract* lend = MakeContract(bankClass, "Lend");
    MakeContract(bankClass, "Keep");
    CClass* teller = MakeClass("Teller");
    // Four collaborations on Lend give two lines: Pay and Borrow share the class Teller, Check
    // adds Auditor, and Loose has no class to list. Auditor is added last but stands first, which
    // shows the sorting.
    new CCollaboration(MakeResponsibility("Pay", teller), bankClass, lend);
    new CCollaboration(MakeResponsibility("Borrow", teller), bankClass, lend);
    new CCollaboration(MakeResponsibility("Check", MakeClass("Auditor")), bankClass, lend);
    new CCollaboration(MakeResponsibility("Loose"), bankClass, lend);
    Open();
    CDictionaryPage& p = Visit(kContracts);
    EXPECT_EQ(Items(p, IDC_DICT_CLIENTS), (QStringList{"Auditor", "Teller"}));
    // The list follows the contract chosen.
    ASSERT_TRUE(Choose(p, IDC_DICT_ENTRIES, QStringLiteral("Keep")));
    // Keep has no collaborations, so the names shown for Lend must be gone.
    EXPECT_EQ(p.GetCount(IDC_DICT_CLIENTS), 0);
}

TEST_F(DictionaryTest, ClosingOnALaterTabActivatesNoOtherPage)
{
    MakeDesign();
    Open();
    Visit(kAttributes);
    // OK ends the sheet but leaves the object and its pages in place until reset.
    ASSERT_TRUE(sheet->PressButton(IDOK));
    // Taking the pages down must not switch to, build and fill the earlier ones.
    int switches = 0;
    // Connected after the last visit, so only switches made during destruction are counted. The
    // counter is captured by reference and outlives the tab widget.
    QObject::connect(sheet->TabWidget(), &QTabWidget::currentChanged, [&switches] { ++switches; });
    sheet.reset();
    EXPECT_EQ(switches, 0);
}

// --- Edit --------------------------------------------------------------------------

TEST_F(DictionaryTest, EditOpensTheEditorOnTheChosenRecordAndTheSheetCanOnlyClose)
{
    // Each row picks an entry that is not selected by default, so an editor opened on the first
    // record would show the wrong name.
    struct Case {
        Page page;
        const char* entry;           // chosen before Edit (not the first entry)
        const char* caption;
        bool isSheet;
        size_t hints;                // sent with the editor cancelled
    } const cases[] = {
        {kSubsystems, "Vault", "Subsystem", false, 0},
        {kClasses, "Teller", "Class", true, 0},
        {kContracts, "Audit", "Contract", false, 0},
        {kResponsibilities, "Assist", "Responsibility", true, 1},
        {kProtocols, "greet()", "Protocol", false, 0},
        {kAttributes, "String total", "Attribute", false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caption);
        // Edit leaves the sheet able only to close, so each row needs a new one.
        CDictionaryPage& p = FreshSheetOn(k.page, k.entry);
        // The editor opens on the chosen record, in edit mode, on its first page.
        QString shown;
        int firstPage = -1;
        // Property sheets and plain dialogs are answered through different script calls; isSheet
        // says which kind this editor is.
        if (k.isSheet) {
            script.HandleSheet([&](CPropertySheet& s) {
                firstPage = s.GetActiveIndex();
                const CControlHost& general = *s.GetPage(0);
                shown = general.GetDlgItemText(IDC_NAME);
                s.PressButton(IDCANCEL);
            });
        } else {
            script.HandleDialog([&](CDialog& d) {
                EXPECT_TRUE(d.GetDlgItem(IDC_ANOTHER)->isHidden());   // edit mode
                shown = d.GetDlgItemText(IDC_NAME);
                d.SendCommand(IDCANCEL);
            });
        }
        // Cleared after the design and sheet are built, so the count below covers just the
        // editor's run.
        views.hints.clear();
        ASSERT_TRUE(p.ClickDlgButton(IDC_DICT_EDIT));
        // Captions add up over the rows, so the last one belongs to this editor.
        EXPECT_EQ(script.DialogCaptions().back(), QString::fromLatin1(k.caption));
        // Gets the bare name from the entry: the part after the last space, then the part before
        // "(". "String total" gives "total", "greet()" gives "greet", and "Vault" stays as it is.
        const QString name = QString::fromLatin1(k.entry).section(' ', -1).section('(', 0, 0);
        EXPECT_EQ(shown, name);
        if (k.isSheet) {
            EXPECT_EQ(firstPage, 0);
        }
        // An editor that is cancelled sends nothing, except the responsibility sheet, for which
        // one hint is expected.
        EXPECT_EQ(Hints(), k.hints);
        // Even a cancelled editor leaves the sheet in its closing state.
        EXPECT_TRUE(Closing());
        // Cancel is disabled and the press refused, so only the OK button, now reading "Close",
        // can end the sheet.
        EXPECT_FALSE(sheet->PressButton(IDCANCEL));
        ASSERT_TRUE(sheet->PressButton(IDOK));
        EXPECT_EQ(sheet->GetEndCode(), IDOK);
        sheet.reset();
    }
}

TEST_F(DictionaryTest, AfterARenameTheRecordPagesRefillButClassesAndResponsibilitiesWait)
{
    struct Case {
        Page page;
        const char* entry;
        std::function<void(CControlHost&)> rename;   // on the editor's name control
        bool isSheet;
        QStringList entriesAfter;
        const char* selectedAfter;
    };
    // The same rename serves each row, because the dialogs and the first page of the sheets all
    // have the name in IDC_NAME.
    auto typeName = [](CControlHost& h) { h.SetDlgItemText(IDC_NAME, QStringLiteral("Alpha")); };
    // "Alpha" sorts ahead of "Bank", so Vault moves from the third line to the first. Audit keeps
    // its second place after the rename, since contracts are not listed by name.
    const Case cases[] = {
        {kSubsystems, "Vault", typeName, false, {"Alpha", "Bank", "Counter"}, "Alpha"},
        {kContracts, "Audit", typeName, false, {"Banking", "Alpha"}, "Alpha"},
        {kProtocols, "greet()", typeName, false, {"open(Integer) returns Boolean", "Alpha()"}, "Alpha()"},
        {kAttributes, "String total", typeName, false, {"List of Account accounts", "String Alpha"}, "String Alpha"},
        // Not refreshed: the old name stays until the next visit.
        {kClasses, "Teller", typeName, true, {"Account", "Teller"}, "Teller"},
        {kResponsibilities, "Assist", typeName, true, {"Deposit", "Assist"}, "Assist"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        CDictionaryPage& p = FreshSheetOn(k.page, k.entry);
        // Kept to check that the selection follows the record and not the line number: after the
        // rename Vault is at index 0 instead of 2.
        CObject* edited = p.m_pSelected;
        if (k.isSheet) {
            script.HandleSheet([&](CPropertySheet& s) {
                k.rename(*s.GetPage(0));
                s.PressButton(IDOK);
            });
        } else {
            script.HandleDialog([&](CDialog& d) {
                k.rename(d);
                d.SendCommand(IDOK);
            });
        }
        ASSERT_TRUE(p.ClickDlgButton(IDC_DICT_EDIT));
        EXPECT_EQ(Items(p, IDC_DICT_ENTRIES), k.entriesAfter);
        EXPECT_EQ(Selected(p, IDC_DICT_ENTRIES), QString::fromLatin1(k.selectedAfter));
        // Holds for the pages that do not refill as well: the text is old there, but the record
        // behind it is the same.
        EXPECT_EQ(p.m_pSelected, edited);
        if (k.isSheet) {
            // The next visit lists the records as they are now.
            Visit(k.page == kClasses ? kContracts : kClasses);
            Visit(k.page);
            EXPECT_TRUE(Items(p, IDC_DICT_ENTRIES).contains(QStringLiteral("Alpha")));
        }
        sheet.reset();
    }
}

TEST_F(DictionaryTest, AfterTheEditorTheOwnerTextsFollowTheRecord)
{
    struct Case {
        Page page;
        const char* entry;
        // Differs from the present owner in both rows: Counter is in Vault and Audit belongs to
        // Teller.
        const char* owner;   // chosen in the editor's owner list
        int ownerStatic;
    } const cases[] = {
        {kSubsystems, "Counter", "Bank", IDC_DICT_SUBSYSTEM},
        {kContracts, "Audit", "Account", IDC_DICT_CLASS},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        CDictionaryPage& p = FreshSheetOn(k.page, k.entry);
        // Audit's one client loses its collaboration when the contract moves
        // away from its server; choosing the entry again lists the client.
        CResponsibility* check = nullptr;
        if (k.page == kContracts) {
            check = MakeResponsibility("Check", MakeClass("Auditor"));
            // The cast holds because the contract page is active, so the selected record is a
            // CContract. Teller is the server, being Audit's class at this point.
            new CCollaboration(check, teller, static_cast<CContract*>(p.m_pSelected));
            ASSERT_TRUE(Choose(p, IDC_DICT_ENTRIES, QString::fromLatin1(k.entry)));
            ASSERT_EQ(Items(p, IDC_DICT_CLIENTS), QStringList{"Auditor"});
        }
        // The two editors keep their owners in different lists, one of subsystems and one of
        // classes.
        const int ownerList = k.page == kSubsystems ? IDC_SUBSYSTEM_LIST : IDC_CLASS_LIST;
        script.HandleDialog([&](CDialog& d) {
            EXPECT_TRUE(Choose(d, ownerList, QString::fromLatin1(k.owner)));
            d.SendCommand(IDOK);
        });
        ASSERT_TRUE(p.ClickDlgButton(IDC_DICT_EDIT));
        EXPECT_EQ(Selected(p, IDC_DICT_ENTRIES), QString::fromLatin1(k.entry));
        // The entry's text did not change, so the owner label has to be refreshed even though the
        // same line stays selected.
        EXPECT_EQ(p.GetDlgItemText(k.ownerStatic), QString::fromLatin1(k.owner));
        if (k.page == kContracts) {
            // Once Audit belongs to Account, Teller can no longer serve it, so the collaboration
            // is removed from the model and its client from the list.
            EXPECT_EQ(check->GetCollaborations().GetCount(), 0u);
            EXPECT_EQ(p.GetCount(IDC_DICT_CLIENTS), 0);
        }
        sheet.reset();
    }
}

TEST_F(DictionaryTest, EntryPointRunsTheSheetOnItsFirstPage)
{
    MakeDesign();
    int shown = -1;
    QString entry;
    // Runs inside the modal call below, while the sheet is up; the values are copied out because
    // they are checked after it has ended.
    script.HandleSheet([&](CPropertySheet& s) {
        shown = s.GetActiveIndex();
        entry = Selected(*s.GetPage(0), IDC_DICT_ENTRIES);
        s.PressButton(IDCANCEL);
    });
    EXPECT_EQ(DoDictionarySheet(doc, nullptr), IDCANCEL);
    EXPECT_EQ(script.DialogCaptions(), (QStringList{"Data Dictionary"}));
    EXPECT_EQ(shown, 0);
    // The first subsystem by name, selected without any choice being made. The top level is not
    // listed.
    EXPECT_EQ(entry, QStringLiteral("Bank"));
}

}  // namespace
