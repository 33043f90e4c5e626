/*
 * Builds a small cash-machine design in memory, saves it as a document and writes it out through
 * the "html" and "svg" export formats. The model grows from the outside in: subsystems, then
 * classes, then contracts, then the responsibilities and collaborations that take those earlier
 * pointers as arguments. GoogleTest skips a test whose name starts with DISABLED_ unless disabled
 * tests are asked for, so an ordinary run leaves the fixed paths under /tmp untouched.
 */
#include <gtest/gtest.h>
#include "common/model_builder.h"
#include "model/classes.h"
#include "model/protocols.h"
#include "model/responsibilities.h"
#include "output/export_formats.h"
#include "views/export/picture_exports.h"
TEST(Demo, DISABLED_Bank)
{
    CTavDoc doc; doc.OnNewDocument(); CModelBuilder m(doc);
    CSubsystem* atm = m.Subsystem("Cash Machine", nullptr, "The machine in the wall and its parts.");
    CSubsystem* bank = m.Subsystem("Bank", nullptr, "Accounts and the ledger.");
    CClass* account = m.Class("Account", bank, "A sum of money held for a customer.", true);
    CClass* savings = m.Class("Savings Account", bank, "Earns interest.");
    CClass* checking = m.Class("Checking Account", bank, "Pays cheques.");
    CClass* ledger = m.Class("Ledger", bank, "Every transaction, in order.");
    CClass* session = m.Class("Session", atm, "One customer at the machine.");
    CClass* dispenser = m.Class("Cash Dispenser", atm, "Counts out notes.");
    savings->AddSuperclass(account); checking->AddSuperclass(account);
    CContract* hold = m.Contract(account, "Hold money");
    CResponsibility* bal = m.Responsibility(account, "Know the balance", hold);
    CResponsibility* wd = m.Responsibility(account, "Withdraw an amount", hold);
    CContract* rec = m.Contract(ledger, "Record transactions");
    m.Responsibility(ledger, "Append a transaction", rec);
    // The contract passed is one created on the class collaborated with: rec on ledger here, hold
    // on account and pay on dispenser further down.
    m.Collaboration(wd, ledger, rec);
    CContract* pay = m.Contract(dispenser, "Dispense cash");
    m.Responsibility(dispenser, "Count out notes", pay);
    CResponsibility* s1 = m.Responsibility(session, "Take the customer's request");
    m.Collaboration(s1, account, hold);
    m.Collaboration(s1, dispenser, pay);
    new CAttribute(bal, true, nullptr, 5, 0, "balance", "");
    m.Graph(account, "Accounts", bank);
    // A true result ends the test here, before anything is exported.
    ASSERT_FALSE(doc.OnSaveDocument("/tmp/pictures-atm/Cash Machine.tav"));
    doc.SetPathName("/tmp/pictures-atm/Cash Machine.tav");
    // Runs before the lookups by name, so that they can find what it registers.
    RegisterPictureExports();
    CExportWarnings w; std::string e;
    FindExportFormat("html")->write(doc, "/tmp/pictures-bank.html", {}, w, e);
    FindExportFormat("svg")->write(doc, "/tmp/pictures-bank-svg", {}, w, e);
}
