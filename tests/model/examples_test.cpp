// The example designs in docs/examples/ are made here, through the records'
// own operations, so they stay designs this program makes. The test checks
// that each committed file is byte for byte what these builders make and
// that it loads whole and consistent. After changing a builder, write the
// files again with
//   TAV_WRITE_EXAMPLES=1 build/tests/tav_tests_model --gtest_filter='Examples*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/classes.h"
#include "model/document.h"
#include "model/graphs.h"
#include "model/protocols.h"
#include "model/responsibilities.h"
#include "tests/common/model_builder.h"

namespace {

// Reached through a folder every checkout has.
const std::string kExamplesDir = TAV_FUZZ_CORPUS_DIR "/../../docs/examples/";

// Builtin type indexes as the attribute and parameter dialogs list them.
enum Builtin { kAny, kBoolean, kInteger, kFloat, kFixedPoint, kString, kText, kPoint, kGraphic };
// The place in the list is the number handed to the attribute or parameter, so reordering these
// names would change the designs.
enum Collection { kOne, kListOf, kArrayOf, kSetOf };

// A type: a builtin or a class of the design, optionally a collection.
struct Type {
    // Read only as long as className is empty; a class type leaves it at kAny.
    int builtin = kAny;
    std::string className;  // non-empty: a class of the design
    int collection = kOne;
};
// Makes a builtin type; the empty class name is what marks it as one.
Type B(int builtin, int collection = kOne) { return {builtin, {}, collection}; }
// Makes a class type. The name is looked up only when the type is used, so the class must exist by
// then.
Type C(const std::string& name, int collection = kOne) { return {kAny, name, collection}; }

// Lets a design be written as a list of calls that name records instead of holding pointers. Names
// are looked up as each call is made, so a record has to come before the first call that mentions
// it. Resp opens a responsibility, and the Uses, Attribute and Protocol calls after it add to that
// one until the next Resp. Finish comes last, before the document is saved.
class CExampleBuilder {
public:
    // Keeps a reference to the document and builds into it through m_b, so the document must
    // outlive the builder.
    explicit CExampleBuilder(CTavDoc& doc) : m_doc(doc), m_b(doc) {}

    // An empty parent is passed on as a null pointer; a named one must have been made already. A
    // second subsystem of the same name would take over the name for later lookups.
    CSubsystem* Subsystem(const std::string& name, const std::string& description, const std::string& parent = "")
    {
        return m_subsystems[name] = m_b.Subsystem(name, parent.empty() ? nullptr : At(m_subsystems, parent), description);
    }

    // The superclasses are looked up among the classes made so far, so a base class stands above
    // its subclasses in each design.
    CClass* Class(const std::string& name, const std::string& subsystem, const std::string& description,
                  std::vector<std::string> superclasses = {}, bool abstract = false)
    {
        CClass* c = m_b.Class(name, subsystem.empty() ? nullptr : At(m_subsystems, subsystem), description, abstract);
        for (const std::string& s : superclasses)
            c->AddSuperclass(At(m_classes, s));
        // Entered under its name only after the superclasses are added, so a new class that names
        // itself as superclass isn't found and At throws.
        return m_classes[name] = c;
    }

    CContract* Contract(const std::string& className, const std::string& name, const std::string& description)
    {
        // The key joins the class and the contract, as in "Bank/Authorise", so two classes may
        // have contracts of the same name.
        return m_contracts[className + "/" + name] = m_b.Contract(At(m_classes, className), name, description);
    }

    // A responsibility of the class, public in the contract when one is named.
    CResponsibility* Resp(const std::string& className, const std::string& name, const std::string& contract = "",
                          const std::string& description = "")
    {
        // A contract is looked up under the responsibility's own class: "Serve a customer" given
        // for Session is found as "Session/Serve a customer". The result is kept in m_last for the
        // calls that follow.
        m_last = m_b.Responsibility(At(m_classes, className), name,
                                    contract.empty() ? nullptr : At(m_contracts, className + "/" + contract),
                                    description);
        return m_last;
    }

    // The last responsibility uses `server` (through its contract, when one is named).
    void Uses(const std::string& server, const std::string& contract = "")
    {
        // Here the contract belongs to the server and not to the class that uses it. A Resp must
        // have come first, because m_last is null until then.
        m_b.Collaboration(m_last, At(m_classes, server),
                          contract.empty() ? nullptr : At(m_contracts, server + "/" + contract));
    }

    void Attribute(const std::string& name, Type t, const std::string& description = "")
    {
        // Nothing keeps the new pointer here: the responsibility passed in is what the attribute
        // is tied to. The second argument says whether the type is builtin, and ClassOf gives null
        // when it is.
        new CAttribute(m_last, t.className.empty(), ClassOf(t), t.builtin, t.collection, name, description);
    }

    // Parameters are added in the order given. Without a result no return type is set, which
    // differs from a result of type kAny.
    void Protocol(const std::string& name, std::vector<Type> parameters, std::optional<Type> result = std::nullopt,
                  const std::string& description = "")
    {
        auto* p = new CProtocol(m_last, name, description);
        for (const Type& t : parameters)
            p->AddParameter(new CParameter(t.className.empty(), ClassOf(t), t.builtin, t.collection));
        if (result)
            p->SetReturnType(new CParameter(result->className.empty(), ClassOf(*result), result->builtin,
                                            result->collection));
    }

    // The root must be a class made earlier. The last argument names the subsystem the graph goes
    // to; when empty, a null pointer is passed.
    void Graph(const std::string& root, const std::string& title, const std::string& subsystem = "")
    {
        m_b.Graph(At(m_classes, root), title, subsystem.empty() ? nullptr : At(m_subsystems, subsystem));
    }

    // Numbers the contracts once all of them exist. A contract added after this call would miss
    // the numbering, which the second test expects to run from 1 without a gap.
    void Finish() { m_doc.RenumberContracts(); }

private:
    // A misspelt name stops the build of the example with the name in the message.
    template <class Map>
    static typename Map::mapped_type At(const Map& m, const std::string& key)
    {
        // Uses find because operator[] would add the unknown name with a null pointer, and the
        // mistake would show up only later and elsewhere.
        auto it = m.find(key);
        if (it == m.end())
            throw std::out_of_range("no record named '" + key + "'");
        return it->second;
    }
    CClass* ClassOf(const Type& t) const { return t.className.empty() ? nullptr : At(m_classes, t.className); }

    CTavDoc& m_doc;
    CModelBuilder m_b;
    // The maps only point at the records; the builder deletes none of them, and the pointers are
    // of use only as long as the document lives.
    std::map<std::string, CSubsystem*> m_subsystems;
    std::map<std::string, CClass*> m_classes;
    std::map<std::string, CContract*> m_contracts;
    // The responsibility that Uses, Attribute and Protocol add to. Resp alone sets it.
    CResponsibility* m_last = nullptr;
};

// Builds the cash machine design. The committed file is compared byte for byte, so a changed word
// or an added line here means writing the file again, and a changed order may mean it too.
void CashMachine(CExampleBuilder& d)
{
    d.Subsystem("Customer Console", "The devices a customer uses at the machine.");
    d.Subsystem("Transactions", "What a customer can do in one session.");
    d.Subsystem("Bank Link", "The machine's view of the bank's accounts.");

    // The empty string names no subsystem. The second test still wants this class on the list of
    // some subsystem, as it does for every class.
    d.Class("Cash Machine", "", "The machine as a whole: starts sessions and keeps the devices working.");
    d.Class("Session", "", "One customer from card in to card out.");
    // The empty braces stand for no superclasses and are there to reach the last argument, which
    // makes the class abstract. The five device classes below name Device, so it has to come
    // before them.
    d.Class("Device", "Customer Console", "A part of the machine a customer touches or sees.", {}, true);
    d.Class("Card Reader", "Customer Console", "Takes, reads and returns or keeps a bank card.", {"Device"});
    d.Class("Keypad", "Customer Console", "Reads digits and choices the customer keys in.", {"Device"});
    d.Class("Display", "Customer Console", "Shows prompts and menus to the customer.", {"Device"});
    d.Class("Cash Dispenser", "Customer Console", "Counts out notes and keeps track of the cash it holds.",
            {"Device"});
    d.Class("Receipt Printer", "Customer Console", "Prints a receipt of each transaction.", {"Device"});
    // The second abstract class of this design; the test of the examples asks for at least two.
    // Four kinds of transaction derive from it.
    d.Class("Transaction", "Transactions", "One thing a customer asks the bank to do.", {}, true);
    d.Class("Withdrawal", "Transactions", "Takes money from an account and hands it out as notes.",
            {"Transaction"});
    d.Class("Deposit", "Transactions", "Takes an envelope and credits an account once it is checked.",
            {"Transaction"});
    d.Class("Transfer", "Transactions", "Moves money between two accounts of the customer.", {"Transaction"});
    d.Class("Balance Inquiry", "Transactions", "Tells the customer what an account holds.", {"Transaction"});
    d.Class("Account", "Bank Link", "The bank's record of one account, as the machine sees it.");
    d.Class("Bank", "Bank Link", "The bank's computer: checks cards and PINs and posts transactions.");

    // All contracts are made before the first responsibility, because a class may use a contract
    // of one that is described further down: Cash Machine uses Session's. There are nine, so
    // Finish should number them 1 to 9. Each also needs a responsibility that names it, or the
    // second test fails.
    d.Contract("Transaction", "Carry out a request", "Do what the customer asked, or say why not.");
    d.Contract("Account", "Hold money", "Know and change what the account holds.");
    d.Contract("Bank", "Authorise", "Decide whether a card, a PIN and a transaction are allowed.");
    d.Contract("Cash Dispenser", "Dispense cash", "Hand out notes.");
    d.Contract("Card Reader", "Handle a card", "Read, return or keep a card.");
    d.Contract("Keypad", "Read input", "Give what the customer keys in.");
    d.Contract("Display", "Show messages", "Show a text or a menu.");
    d.Contract("Receipt Printer", "Print receipts", "Print a line per transaction.");
    d.Contract("Session", "Serve a customer", "Lead one customer through the machine.");

    // No contract is named, so this responsibility belongs to the class alone. Both collaborations
    // below are added to it, each through a contract of its server.
    d.Resp("Cash Machine", "Start a session when a card is inserted");
    d.Uses("Card Reader", "Handle a card");
    d.Uses("Session", "Serve a customer");
    d.Resp("Cash Machine", "Know whether the machine is in service");
    d.Attribute("in service", B(kBoolean));
    d.Resp("Cash Machine", "Shut down when cash runs out");
    d.Uses("Cash Dispenser", "Dispense cash");

    // The next four calls all belong to this responsibility: three collaborations and an
    // attribute. Moving a Resp in between would hand the later ones to another responsibility.
    d.Resp("Session", "Ask for and check the PIN", "Serve a customer");
    d.Uses("Keypad", "Read input");
    d.Uses("Display", "Show messages");
    d.Uses("Bank", "Authorise");
    d.Attribute("tries left", B(kInteger), "Three, then the card is kept.");
    d.Resp("Session", "Offer transactions until the customer is done", "Serve a customer");
    d.Uses("Display", "Show messages");
    d.Uses("Transaction", "Carry out a request");
    // The braces hold the parameter types, here one class of the design. With no type after them
    // the protocol has no return type.
    d.Protocol("run", {C("Card Reader")});
    d.Resp("Session", "Know the card's number");
    d.Attribute("card number", B(kString));

    d.Resp("Device", "Report whether it works");
    // Empty braces mean no parameters, and the type after them is the result: isWorking takes
    // nothing and answers a boolean.
    d.Protocol("isWorking", {}, B(kBoolean));
    d.Resp("Card Reader", "Read the card's number", "Handle a card");
    d.Protocol("readCard", {}, B(kString));
    d.Resp("Card Reader", "Return or keep the card", "Handle a card");
    // One responsibility may have more than one protocol; this one gets ejectCard and retainCard.
    d.Protocol("ejectCard", {});
    d.Protocol("retainCard", {});
    d.Resp("Keypad", "Read a PIN", "Read input");
    d.Protocol("readPin", {}, B(kString));
    d.Resp("Keypad", "Read an amount", "Read input");
    d.Protocol("readAmount", {}, B(kFixedPoint));
    d.Resp("Display", "Show a prompt", "Show messages");
    d.Protocol("show", {B(kText)});
    d.Resp("Display", "Show a menu and answer the choice", "Show messages");
    d.Uses("Keypad", "Read input");
    // The parameter is a collection, a list of strings, while the result is a single integer.
    d.Protocol("choose", {B(kString, kListOf)}, B(kInteger));
    d.Resp("Cash Dispenser", "Hand out an amount in notes", "Dispense cash");
    d.Protocol("dispense", {B(kFixedPoint)}, B(kBoolean));
    d.Resp("Cash Dispenser", "Know the cash on hand", "Dispense cash");
    d.Attribute("cash on hand", B(kFixedPoint));
    d.Resp("Receipt Printer", "Print a transaction's line", "Print receipts");
    d.Protocol("printLine", {B(kString)});

    // The contract is Transaction's own, and the Session above reaches every kind of transaction
    // through it. The subclasses have none in this design, and a lookup doesn't go up to a
    // superclass: using "Carry out a request" with Withdrawal as server would throw.
    d.Resp("Transaction", "Carry out the request with the bank", "Carry out a request");
    d.Uses("Bank", "Authorise");
    d.Uses("Receipt Printer", "Print receipts");
    d.Protocol("execute", {C("Session")}, B(kBoolean));
    d.Resp("Transaction", "Know the account it is about");
    d.Attribute("account", C("Account"));
    d.Resp("Withdrawal", "Hand out the cash once the bank agrees");
    d.Uses("Cash Dispenser", "Dispense cash");
    d.Uses("Account", "Hold money");
    d.Attribute("amount", B(kFixedPoint));
    d.Resp("Deposit", "Credit the account with the envelope's amount");
    d.Uses("Account", "Hold money");
    d.Attribute("amount", B(kFixedPoint));
    d.Resp("Transfer", "Move the amount from one account to the other");
    d.Uses("Account", "Hold money");
    d.Attribute("to account", C("Account"));
    d.Attribute("amount", B(kFixedPoint));
    d.Resp("Balance Inquiry", "Show the account's balance");
    d.Uses("Account", "Hold money");
    d.Uses("Display", "Show messages");

    d.Resp("Account", "Know its balance", "Hold money");
    // The attribute and the protocol below may both be called balance, since a responsibility
    // keeps the two kinds in separate lists.
    d.Attribute("balance", B(kFixedPoint));
    d.Protocol("balance", {}, B(kFixedPoint));
    d.Resp("Account", "Take out and put in money", "Hold money");
    d.Protocol("withdraw", {B(kFixedPoint)}, B(kBoolean));
    d.Protocol("deposit", {B(kFixedPoint)});
    d.Resp("Bank", "Check a card and its PIN", "Authorise");
    d.Protocol("verify", {B(kString), B(kString)}, B(kBoolean));
    d.Resp("Bank", "Find a customer's accounts", "Authorise");
    d.Uses("Account", "Hold money");
    // The result is a list of a class of the design, so a collection works for class types just as
    // for builtin ones.
    d.Protocol("accounts", {B(kString)}, C("Account", kListOf));

    // The arguments are root class, title and subsystem; only the first and last are looked up.
    // The root needs a class that derives from it directly, or the second test fails.
    d.Graph("Transaction", "Transactions", "Transactions");
    d.Graph("Device", "Devices", "Customer Console");
}

// Builds the library design with 14 classes, where the second test asks for at least 12. It
// follows the same order as the others: subsystems, classes, contracts, responsibilities and then
// graphs.
void LibraryLending(CExampleBuilder& d)
{
    d.Subsystem("Catalogue", "What the library holds and where to find it.");
    d.Subsystem("Circulation", "Lending, returning, reserving and fines.");
    d.Subsystem("Membership", "The people who borrow.");

    d.Class("Library", "", "The library as a whole: the desk where members borrow and return.");
    // Catalogue is both a class and a subsystem here. The two are kept in separate maps, so the
    // first argument names the new class and the second finds the subsystem.
    d.Class("Catalogue", "Catalogue", "Finds titles by author, title and subject.");
    d.Class("Title", "Catalogue", "A work the library holds, in one or more copies.", {}, true);
    d.Class("Book", "Catalogue", "A printed book.", {"Title"});
    d.Class("Journal", "Catalogue", "An issue of a journal; lent for a week.", {"Title"});
    d.Class("Recording", "Catalogue", "A film or an album on disc.", {"Title"});
    d.Class("Copy", "Catalogue", "One copy of a title on the shelf or on loan.");
    d.Class("Loan", "Circulation", "One copy lent to one member until its due date.");
    d.Class("Reservation", "Circulation", "A member waiting for a copy of a title.");
    d.Class("Fine Policy", "Circulation", "How much is owed for a late copy.");
    // Abstract like Title, which brings this design to the two abstract classes the second test
    // needs. Its two subclasses follow it.
    d.Class("Notice", "Circulation", "A message sent to a member.", {}, true);
    d.Class("Overdue Notice", "Circulation", "Reminds a member of a copy past its due date.", {"Notice"});
    d.Class("Ready Notice", "Circulation", "Tells a member a reserved copy is waiting.", {"Notice"});
    d.Class("Member", "Membership", "A person who may borrow.");

    // Eight contracts, numbered 1 to 8 at the end. Overdue Notice and Ready Notice have none, so
    // those who use them directly must leave the contract out.
    d.Contract("Catalogue", "Find titles", "Answer searches.");
    d.Contract("Title", "Describe a work", "Know what the work is and its copies.");
    d.Contract("Copy", "Track a copy", "Know where a copy is.");
    d.Contract("Loan", "Lend a copy", "Keep one loan and its due date.");
    d.Contract("Reservation", "Hold a place", "Keep a member's place in the queue.");
    d.Contract("Fine Policy", "Work out fines", "Say what a late copy costs.");
    d.Contract("Notice", "Notify a member", "Send a message.");
    d.Contract("Member", "Borrow", "Know what a member may borrow and owes.");

    d.Resp("Library", "Lend a copy to a member");
    d.Uses("Member", "Borrow");
    d.Uses("Copy", "Track a copy");
    d.Uses("Loan", "Lend a copy");
    d.Resp("Library", "Take a copy back");
    d.Uses("Loan", "Lend a copy");
    d.Uses("Fine Policy", "Work out fines");
    d.Uses("Reservation", "Hold a place");
    d.Resp("Library", "Send the day's overdue notices");
    // A collaboration with a class but no contract: the class has none of its own. The second test
    // allows this and checks a contract only where one is set.
    d.Uses("Overdue Notice");
    // Belongs to the responsibility for the overdue notices, the last one made, and not to the
    // lending or returning above it.
    d.Attribute("loans", C("Loan", kSetOf));

    d.Resp("Catalogue", "Find titles by author, title or subject", "Find titles");
    d.Uses("Title", "Describe a work");
    d.Protocol("search", {B(kString)}, C("Title", kListOf));
    d.Resp("Catalogue", "Know every title", "Find titles");
    d.Attribute("titles", C("Title", kSetOf));

    d.Resp("Title", "Know its name, author and subject", "Describe a work");
    d.Attribute("name", B(kString));
    d.Attribute("author", B(kString));
    d.Resp("Title", "Know its copies", "Describe a work");
    d.Uses("Copy", "Track a copy");
    d.Attribute("copies", C("Copy", kListOf));
    d.Resp("Title", "Know how long it may be lent", "Describe a work");
    // Journal and Recording state a loanDays of their own below, while Book has none and so is
    // covered by this one alone.
    d.Protocol("loanDays", {}, B(kInteger));
    d.Resp("Journal", "Lend for seven days");
    d.Protocol("loanDays", {}, B(kInteger));
    d.Resp("Recording", "Lend for three days");
    d.Protocol("loanDays", {}, B(kInteger));
    d.Resp("Book", "Know its ISBN");
    d.Attribute("ISBN", B(kString));

    d.Resp("Copy", "Know whether it is on the shelf", "Track a copy");
    // Copy uses Loan, and Loan has an attribute of type Copy further down. Such circles are no
    // trouble, because all classes exist before the first responsibility.
    d.Uses("Loan", "Lend a copy");
    d.Protocol("isAvailable", {}, B(kBoolean));
    d.Resp("Copy", "Know its title and shelf mark", "Track a copy");
    d.Attribute("title", C("Title"));
    d.Attribute("shelf mark", B(kString));

    d.Resp("Loan", "Know its copy, member and due date", "Lend a copy");
    d.Attribute("copy", C("Copy"));
    d.Attribute("member", C("Member"));
    // The third argument describes the attribute; the ones without it get an empty description.
    d.Attribute("due", B(kInteger), "The day number it is due.");
    d.Resp("Loan", "Work out its fine when late", "Lend a copy");
    d.Uses("Fine Policy", "Work out fines");
    d.Protocol("fine", {B(kInteger)}, B(kFixedPoint));
    d.Resp("Loan", "Be renewed unless reserved", "Lend a copy");
    d.Uses("Reservation", "Hold a place");
    d.Protocol("renew", {}, B(kBoolean));

    d.Resp("Reservation", "Keep the member's place for a title", "Hold a place");
    d.Attribute("member", C("Member"));
    d.Attribute("title", C("Title"));
    d.Resp("Reservation", "Tell the member when a copy comes back", "Hold a place");
    d.Uses("Ready Notice");

    d.Resp("Fine Policy", "Say what a day's lateness costs", "Work out fines");
    d.Attribute("daily rate", B(kFixedPoint));
    d.Attribute("most per copy", B(kFixedPoint));
    // Parameter types can be mixed: a class of the design, then a builtin integer, with a builtin
    // result.
    d.Protocol("fineFor", {C("Title"), B(kInteger)}, B(kFixedPoint));

    d.Resp("Notice", "Send itself to the member", "Notify a member");
    // Notice uses Member through "Borrow", and its subclasses add only what their own message
    // says.
    d.Uses("Member", "Borrow");
    d.Protocol("send", {C("Member")});
    d.Resp("Overdue Notice", "Name the copy and what is owed");
    d.Uses("Loan", "Lend a copy");
    d.Attribute("loan", C("Loan"));
    d.Resp("Ready Notice", "Name the copy and the last day to collect it");
    d.Attribute("copy", C("Copy"));

    d.Resp("Member", "Know its loans and fines owed", "Borrow");
    d.Uses("Loan", "Lend a copy");
    d.Attribute("fines owed", B(kFixedPoint));
    d.Resp("Member", "Say whether it may borrow another copy", "Borrow");
    d.Protocol("mayBorrow", {}, B(kBoolean));
    d.Attribute("loan limit", B(kInteger));
    d.Resp("Member", "Know its name and address", "Borrow");
    d.Attribute("name", B(kString));
    d.Attribute("address", B(kText));

    d.Graph("Title", "Titles", "Catalogue");
    d.Graph("Notice", "Notices", "Circulation");
}

// Builds the drawing editor design, the largest of the three with 18 classes. It has three
// abstract roots, Figure, Tool and Command, and ends with a graph for each.
void DrawingEditor(CExampleBuilder& d)
{
    d.Subsystem("Figures", "The shapes a drawing is made of.");
    d.Subsystem("Tools", "What the mouse does in the drawing.");
    d.Subsystem("Editing", "Changes that can be undone.");

    d.Class("Drawing", "", "The figures of one picture, in front-to-back order.");
    d.Class("Drawing View", "", "Shows a drawing in a window and passes mouse events to the current tool.");
    d.Class("Figure", "Figures", "Something in the drawing that can be drawn, moved and selected.", {}, true);
    d.Class("Line", "Figures", "A straight line between two points.", {"Figure"});
    d.Class("Rectangle", "Figures", "An axis-aligned box.", {"Figure"});
    d.Class("Ellipse", "Figures", "An ellipse inside its bounding box.", {"Figure"});
    d.Class("Text Figure", "Figures", "A line of text at a point.", {"Figure"});
    d.Class("Group", "Figures", "Figures moved and drawn as one.", {"Figure"});
    d.Class("Handle", "Figures", "A small square on a selected figure that drags one of its points.");
    d.Class("Tool", "Tools", "Turns mouse events in the view into changes.", {}, true);
    d.Class("Selection Tool", "Tools", "Selects, moves and resizes figures.", {"Tool"});
    d.Class("Creation Tool", "Tools", "Draws a new figure of one kind.", {"Tool"});
    // Derives from Creation Tool, which itself derives from Tool. This is the only place in the
    // examples where inheritance goes deeper than one level, so the order of these three lines
    // matters.
    d.Class("Text Tool", "Tools", "Places and edits text.", {"Creation Tool"});
    d.Class("Command", "Editing", "One change to the drawing that can be done and undone.", {}, true);
    d.Class("Move Command", "Editing", "Moves figures by an offset.", {"Command"});
    d.Class("Add Command", "Editing", "Adds a figure.", {"Command"});
    d.Class("Delete Command", "Editing", "Removes figures and can put them back.", {"Command"});
    d.Class("Undo History", "Editing", "The commands done, for undo and redo.");

    // Seven contracts, numbered 1 to 7 by Finish. Of the figures, tools and commands, only the
    // abstract roots get one.
    d.Contract("Drawing", "Hold figures", "Keep the figures and tell views of changes.");
    d.Contract("Drawing View", "Show a drawing", "Draw the visible part and the selection.");
    d.Contract("Figure", "Draw and move", "Draw itself, move and say where it is.");
    d.Contract("Handle", "Drag a point", "Change one point of its figure.");
    d.Contract("Tool", "Handle the mouse", "Answer presses, drags and releases.");
    d.Contract("Command", "Change the drawing", "Do and undo one change.");
    d.Contract("Undo History", "Undo and redo", "Keep the commands in order.");

    d.Resp("Drawing", "Keep figures front to back", "Hold figures");
    d.Attribute("figures", C("Figure", kListOf));
    d.Protocol("add", {C("Figure")});
    d.Protocol("remove", {C("Figure")});
    d.Resp("Drawing", "Find the front figure at a point", "Hold figures");
    d.Uses("Figure", "Draw and move");
    d.Protocol("figureAt", {B(kPoint)}, C("Figure"));
    d.Resp("Drawing", "Tell its views what changed", "Hold figures");
    // Drawing uses Drawing View here and is used by it a few lines down, so the design shows
    // collaboration in both directions.
    d.Uses("Drawing View", "Show a drawing");

    d.Resp("Drawing View", "Draw the figures in the visible area", "Show a drawing");
    d.Uses("Drawing", "Hold figures");
    d.Uses("Figure", "Draw and move");
    d.Resp("Drawing View", "Know and draw the selection", "Show a drawing");
    d.Uses("Handle", "Drag a point");
    d.Attribute("selection", C("Figure", kSetOf));
    d.Resp("Drawing View", "Pass mouse events to the current tool", "Show a drawing");
    d.Uses("Tool", "Handle the mouse");
    d.Attribute("tool", C("Tool"));

    d.Resp("Figure", "Draw itself", "Draw and move");
    d.Protocol("draw", {B(kGraphic)});
    d.Resp("Figure", "Know its bounding box", "Draw and move");
    // The collection goes with the builtin type: the result is an array of points rather than one
    // point.
    d.Protocol("bounds", {}, B(kPoint, kArrayOf));
    d.Resp("Figure", "Move by an offset", "Draw and move");
    d.Protocol("moveBy", {B(kPoint)});
    d.Resp("Figure", "Say whether a point hits it", "Draw and move");
    d.Protocol("contains", {B(kPoint)}, B(kBoolean));
    d.Resp("Figure", "Give its handles", "Draw and move");
    d.Protocol("handles", {}, C("Handle", kListOf));
    d.Resp("Line", "Know its two end points");
    d.Attribute("start", B(kPoint));
    d.Attribute("end", B(kPoint));
    d.Resp("Rectangle", "Know its corners");
    d.Attribute("corners", B(kPoint, kArrayOf));
    d.Resp("Ellipse", "Know its bounding box");
    d.Attribute("box", B(kPoint, kArrayOf));
    d.Resp("Text Figure", "Know its text, font and place");
    d.Attribute("text", B(kString));
    d.Attribute("origin", B(kPoint));
    d.Resp("Group", "Draw and move its members as one");
    d.Uses("Figure", "Draw and move");
    // Group derives from Figure and also lists figures as members, so a group can hold other
    // groups.
    d.Attribute("members", C("Figure", kListOf));

    d.Resp("Handle", "Move its figure's point while dragged", "Drag a point");
    d.Uses("Figure", "Draw and move");
    d.Protocol("dragTo", {B(kPoint)});
    d.Attribute("owner", C("Figure"));

    d.Resp("Tool", "Answer a press, a drag and a release", "Handle the mouse");
    d.Protocol("press", {B(kPoint)});
    d.Protocol("drag", {B(kPoint)});
    d.Protocol("release", {B(kPoint)});
    d.Resp("Selection Tool", "Select the figure under the mouse");
    d.Uses("Drawing", "Hold figures");
    d.Uses("Drawing View", "Show a drawing");
    d.Resp("Selection Tool", "Move the selection by the drag");
    d.Uses("Undo History", "Undo and redo");
    d.Uses("Handle", "Drag a point");
    d.Resp("Creation Tool", "Make a figure from the drag");
    d.Uses("Undo History", "Undo and redo");
    d.Attribute("prototype", C("Figure"));
    d.Resp("Text Tool", "Edit the text under the caret");
    // No contract can be named here: "Draw and move" is entered under Figure, and "Text
    // Figure/Draw and move" would not be found.
    d.Uses("Text Figure");

    d.Resp("Command", "Make its change", "Change the drawing");
    d.Uses("Drawing", "Hold figures");
    d.Protocol("execute", {});
    d.Resp("Command", "Take its change back", "Change the drawing");
    d.Uses("Drawing", "Hold figures");
    d.Protocol("undo", {});
    d.Resp("Move Command", "Know the figures and the offset");
    d.Attribute("figures", C("Figure", kSetOf));
    d.Attribute("offset", B(kPoint));
    d.Resp("Add Command", "Know the figure it adds");
    d.Attribute("figure", C("Figure"));
    d.Resp("Delete Command", "Know the figures and where they stood");
    d.Attribute("figures", C("Figure", kListOf));
    // A second list beside the figures, with integers for where they stood, so undoing the
    // deletion has what it needs to put them back.
    d.Attribute("places", B(kInteger, kListOf));

    d.Resp("Undo History", "Do a command and keep it", "Undo and redo");
    d.Uses("Command", "Change the drawing");
    d.Protocol("perform", {C("Command")});
    d.Resp("Undo History", "Undo the last command, redo the last undone", "Undo and redo");
    d.Uses("Command", "Change the drawing");
    d.Attribute("done", C("Command", kListOf));
    d.Attribute("undone", C("Command", kListOf));

    // In this call the same word is title and subsystem; only the second is looked up. The graph
    // of tools below has the deeper tree, with Text Tool under Creation Tool.
    d.Graph("Figure", "Figures", "Figures");
    d.Graph("Tool", "Tools", "Tools");
    d.Graph("Command", "Commands", "Editing");
}

// Pairs a file name, taken relative to kExamplesDir, with the function that makes the design.
struct Example {
    const char* file;
    std::function<void(CExampleBuilder&)> build;
};

// Both tests go through this list. A new design needs an entry here, its written file and the text
// form beside it, and the count of three in the test of the text forms has to change as well.
const Example kExamples[] = {
    {"cash-machine.tav", CashMachine},
    {"library-lending.tav", LibraryLending},
    {"drawing-editor.tav", DrawingEditor},
};

// Makes the design in a new document each time, so nothing carries over from one example to the
// next. The contracts are renumbered after the last record and before the bytes are taken, since
// the numbers are part of what gets checked.
std::vector<uint8_t> Build(const Example& e)
{
    CTavDoc doc;
    doc.OnNewDocument();
    CExampleBuilder b(doc);
    e.build(b);
    b.Finish();
    return doc.SaveToBytes();
}

// A file that can't be opened gives no bytes. The first test then reports a difference, and the
// second stops at its check for emptiness.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Examples, CommittedFilesAreWhatTheBuildersMake)
{
    // Only whether the variable is set counts, not its value: 0 or an empty value also makes the
    // test write.
    const bool write = std::getenv("TAV_WRITE_EXAMPLES") != nullptr;
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.file);
        const std::vector<uint8_t> bytes = Build(e);
        if (write) {
            // The stream lives in this block alone, so it is closed before the file is read back
            // below.
            std::ofstream out(kExamplesDir + e.file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            ASSERT_TRUE(out.good());
        }
        // Also runs after writing, where it shows that the bytes reached the disk unchanged.
        EXPECT_EQ(ReadFile(kExamplesDir + e.file), bytes);
    }
}

// What a teacher shows with each example: every part of the method is in
// it, every class is on its subsystem's list and does something, every
// collaboration goes to a class of the design through one of its contracts
// (or none), contracts are numbered 1..n, and every graph's root has
// subclasses to show.
TEST(Examples, EachLoadsWholeAndShowsEveryPartOfTheMethod)
{
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.file);
        // Starts from the committed file and not from the builder, so what is checked is what a
        // reader of the examples opens.
        const std::vector<uint8_t> bytes = ReadFile(kExamplesDir + e.file);
        ASSERT_FALSE(bytes.empty());
        CTavDoc doc;
        ASSERT_FALSE(doc.LoadFromBytes(bytes.data(), bytes.size()));
        // Saving what was just loaded must give the same bytes, so nothing in the file is dropped
        // or altered on the way in.
        EXPECT_EQ(doc.SaveToBytes(), bytes);

        EXPECT_GE(doc.GetSubsystems().GetCount(), 4u);  // the top level and three of its own
        EXPECT_GE(doc.GetClasses().GetCount(), 12u);
        EXPECT_GE(doc.GetHierarchyGraphs().GetCount(), 2u);
        // The document's own classes by address. Any class that a record points to must be in this
        // set, so a copy or a stray pointer with the right name doesn't pass.
        const std::set<const CClass*> classes(doc.GetClasses().begin(), doc.GetClasses().end());
        // Added up over the whole design and compared after the loop, because a single class may
        // well lack any of these parts.
        size_t protocols = 0, attributes = 0, collaborations = 0, abstract = 0;
        std::set<int32_t> numbers;
        for (const CClass* c : doc.GetClasses()) {
            SCOPED_TRACE(c->GetName());
            EXPECT_FALSE(c->GetResponsibilities().IsEmpty());
            EXPECT_FALSE(c->GetDescription().empty());
            ASSERT_NE(c->GetSubsystem(), nullptr);
            EXPECT_TRUE(c->GetSubsystem()->GetClasses().Contains(c));
            // A truth value counts as 0 or 1, so this sums the abstract classes.
            abstract += c->IsAbstract();
            for (const CClass* s : c->GetSuperclasses())
                EXPECT_TRUE(classes.count(s));
            for (const CContract* k : c->GetContracts()) {
                // insert answers false in `second` for a number already there, so two contracts
                // with one number fail here.
                EXPECT_TRUE(numbers.insert(k->Number()).second);
                EXPECT_FALSE(k->GetResponsibilities().IsEmpty()) << k->GetName();
            }
            for (const CResponsibility* r : c->GetResponsibilities()) {
                protocols += r->GetProtocols().GetCount();
                attributes += r->GetAttributes().GetCount();
                for (const CCollaboration* co : r->GetCollaborations()) {
                    ++collaborations;
                    // An ASSERT, because the next check reads the server's contracts through this
                    // pointer.
                    ASSERT_TRUE(classes.count(co->GetServer()));
                    if (co->GetContract()) {
                        // The contract must be one of the server's own, the same rule the
                        // builder's Uses follows when it looks one up.
                        EXPECT_TRUE(co->GetServer()->GetContracts().Contains(co->GetContract()));
                    }
                }
            }
        }
        // Stops here when there are no contracts, since an empty set has no first or last number
        // to read.
        ASSERT_FALSE(numbers.empty());
        EXPECT_EQ(*numbers.begin(), 1);
        // The set is sorted and its numbers are distinct, so a lowest of 1 and a highest equal to
        // the count leave no gap: 1, 2, 4 would have a highest of 4 but a count of 3.
        EXPECT_EQ(*numbers.rbegin(), int32_t(numbers.size()));
        EXPECT_GE(abstract, 2u);
        EXPECT_GE(protocols, 10u);
        EXPECT_GE(attributes, 10u);
        EXPECT_GE(collaborations, 15u);
        for (const CHDiagram* g : doc.GetHierarchyGraphs()) {
            ASSERT_TRUE(classes.count(g->GetRootClass()));
            // Looks for a class that has the root among its own superclasses, so one direct
            // subclass is enough.
            EXPECT_TRUE(std::any_of(doc.GetClasses().begin(), doc.GetClasses().end(), [&](const CClass* c) {
                return c->GetSuperclasses().Contains(g->GetRootClass());
            })) << g->GetTitle();
        }
    }
}

}  // namespace
