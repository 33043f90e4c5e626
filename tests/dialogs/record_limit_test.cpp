// A design whose file is full: every dialog that would add a record says
// how many more the design can take and changes nothing, neither the design
// nor its undo history.

#include <functional>
#include <memory>

#include "dialog_fixture.h"
#include "dialogs/attribute_dialog.h"
#include "dialogs/class_dialog.h"
#include "dialogs/collaboration_dialog.h"
#include "dialogs/contract_dialog.h"
#include "dialogs/hierarchy_graph_dialog.h"
#include "dialogs/parameter_dialog.h"
#include "dialogs/protocol_dialog.h"
#include "dialogs/responsibility_dialog.h"
#include "dialogs/subsystem_dialog.h"
#include "model/undo_history.h"

namespace {

class RecordLimitTest : public DialogTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the records below are made in the design it provides.
        DialogTest::SetUp();
        account = MakeClass("Account");
        // The order follows the dependencies: the responsibility needs its class, the protocol
        // needs the responsibility, and the parameter needs the protocol.
        owner = MakeResponsibility("Keep balance", account);
        protocol = new CProtocol(owner, "open", "");
        // Every kind is present, so one more record of any kind takes one index.
        new CAttribute(owner, true, nullptr, 0, 0, "count", "");
        new CCollaboration(owner, account, nullptr);
        protocol->AddParameter(new CParameter(true, nullptr, 0, 0));
        MakeContract(account, "open");
        doc.AddHierarchyGraph(new CHDiagram(doc.GetTopLevel(), account, "Accounts"));
        MakeSubsystem("Bank");
    }

    // Fills the file up to its last index.
    void Fill()
    {
        // The room is read once and counted down, which is right because each filler takes exactly
        // one index. With room for 3, three fillers are made, and the check after the loop
        // confirms that none is left.
        for (size_t room = doc.RecordRoom(); room > 0; --room)
            MakeResponsibility("filler");
        ASSERT_EQ(doc.RecordRoom(), 0u);
    }

    CClass* account = nullptr;
    CResponsibility* owner = nullptr;
    CProtocol* protocol = nullptr;
};

// Each dialog is filled in so that it would succeed in a design with room. The full file is then
// the only reason for the refusal, and the box cannot come from a missing or taken name.
TEST_F(RecordLimitTest, EveryNewRecordIsRefusedWithTheRoomLeft)
{
    using Open = std::function<std::unique_ptr<CDialog>()>;
    struct {
        const char* what;
        Open open;
        // OK is pressed unless a case names another button; one dialog also adds a record through
        // a button that does not close it.
        int button = IDOK;
    } cases[] = {
        {"class",
         [this] {
             auto d = std::make_unique<CClassDialog>(doc, nullptr);
             // EXPECT is used because the lambda returns a value, and a failing ASSERT would need
             // a plain return.
             EXPECT_TRUE(d->Create());
             d->SetDlgItemText(IDC_NAME, "Teller");
             return std::unique_ptr<CDialog>(std::move(d));
         }},
        {"class, another",
         [this] {
             auto d = std::make_unique<CClassDialog>(doc, nullptr);
             EXPECT_TRUE(d->Create());
             d->SetDlgItemText(IDC_NAME, "Teller");
             return std::unique_ptr<CDialog>(std::move(d));
         },
         IDC_ANOTHER},
        {"subsystem",
         [this] {
             auto d = std::make_unique<CSubsystemDialog>(doc, nullptr);
             EXPECT_TRUE(d->Create());
             d->SetDlgItemText(IDC_NAME, "UI");
             return std::unique_ptr<CDialog>(std::move(d));
         }},
        {"hierarchy graph",
         [this] {
             auto d = std::make_unique<CHierarchyGraphDialog>(doc, nullptr);
             EXPECT_TRUE(d->Create());
             d->SetDlgItemText(IDC_GRAPH_TITLE, "Tree");
             // A graph needs a title and a class; without the class the refusal would be about
             // that instead.
             EXPECT_TRUE(Choose(*d, IDC_CLASS_LIST, "Account"));
             return std::unique_ptr<CDialog>(std::move(d));
         }},
        {"responsibility",
         [this] {
             auto d = std::make_unique<CResponsibilityDialog>(doc, nullptr);
             EXPECT_TRUE(d->Create());
             d->SetDlgItemText(IDC_NAME, "Close");
             return std::unique_ptr<CDialog>(std::move(d));
         }},
        {"contract",
         [this] {
             auto d = std::make_unique<CContractDialog>(doc, nullptr);
             // The owner is set while the pointer still has its own dialog type; the caller gets
             // only the CDialog base.
             d->m_pClass = account;
             EXPECT_TRUE(d->Create());
             d->SetDlgItemText(IDC_NAME, "close");
             return std::unique_ptr<CDialog>(std::move(d));
         }},
        {"collaboration",
         [this] {
             auto d = std::make_unique<CCollaborationDialog>(doc, nullptr);
             d->m_pResponsibility = owner;
             EXPECT_TRUE(d->Create());
             EXPECT_TRUE(Choose(*d, IDC_SERVER_LIST, "Account"));
             return std::unique_ptr<CDialog>(std::move(d));
         }},
        {"attribute",
         [this] {
             auto d = std::make_unique<CAttributeDialog>(doc, nullptr);
             d->m_pResponsibility = owner;
             EXPECT_TRUE(d->Create());
             d->SetDlgItemText(IDC_NAME, "limit");
             return std::unique_ptr<CDialog>(std::move(d));
         }},
        {"protocol",
         [this] {
             auto d = std::make_unique<CProtocolDialog>(doc, nullptr);
             d->m_pResponsibility = owner;
             EXPECT_TRUE(d->Create());
             d->SetDlgItemText(IDC_NAME, "close");
             return std::unique_ptr<CDialog>(std::move(d));
         }},
        {"parameter",
         [this] {
             auto d = std::make_unique<CParameterDialog>(doc, nullptr);
             d->m_pProtocol = protocol;
             EXPECT_TRUE(d->Create());
             return std::unique_ptr<CDialog>(std::move(d));
         }},
        {"return type",
         [this] {
             auto d = std::make_unique<CProtocolDialog>(doc, nullptr);
             d->m_pResponsibility = owner;
             // This protocol already exists, so editing it takes no new record. The button for the
             // return type is what asks for one.
             d->m_pProtocol = protocol;
             EXPECT_TRUE(d->Create());
             return std::unique_ptr<CDialog>(std::move(d));
         },
         IDC_RETURN_EDIT},
    };

    // The history starts before the filling, so the checkpoint after it holds all the fillers as a
    // single step.
    CUndoHistory history(doc);
    Fill();
    ASSERT_TRUE(history.Checkpoint("Fill"));
    // The saved bytes stand for the whole design; comparing them after each case would reveal a
    // changed field as well as an added record.
    const std::vector<uint8_t> full = doc.SaveToBytes();
    const QString message = QStringLiteral(
                                "The design cannot take this change: a design file holds at most %1 records, and this "
                                "design has room for only 0 more.\nNothing was changed.")
                                .arg(CTavDoc::kMaxFileRecords);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes pile up over the cases, so each case is measured against the count before it: the
        // third starts at 2 and must end at 3.
        const size_t boxes = Boxes().size();
        ExpectBoxes(1);
        std::unique_ptr<CDialog> dlg = c.open();
        ASSERT_TRUE(dlg->ClickDlgButton(c.button));
        EXPECT_FALSE(dlg->IsEnded());
        ASSERT_EQ(Boxes().size(), boxes + 1);
        EXPECT_EQ(Boxes().back().toStdString(), message.toStdString());
        EXPECT_EQ(doc.SaveToBytes(), full);
        // Checkpoint returns false when there is nothing new to record, so a refused dialog leaves
        // no step behind and Fill stays the latest one.
        EXPECT_FALSE(history.Checkpoint());
        EXPECT_EQ(history.UndoCount(), 1u);
        EXPECT_EQ(history.UndoName(), "Fill");
    }
    EXPECT_EQ(Hints(), 0u);

    // Undo still leads back to the design before the filling.
    EXPECT_TRUE(history.Undo());
    // One undo takes back the whole filling, so there is room again. It would not if a refused
    // dialog had put a step on top.
    EXPECT_GT(doc.RecordRoom(), 0u);
}

}  // namespace
