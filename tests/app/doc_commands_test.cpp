// The design's own commands: card size and line height with their check
// marks, the toolbar boxes and the font choosers.

#include <QComboBox>
#include <QLabel>

#include "app_fixture.h"
#include "dialogs/dictionary_sheet.h"
#include "model/classes.h"
#include "resources/dialog_templates_sheets.h"
#include "platform/codepage.h"
#include "platform/fonts.h"
#include "platform/stored_font.h"
#include "views/font_combo_box.h"

namespace {

// Starts the program and watches its first design. m_doc stays on that design even after a test
// opens another, so hints from a second design are not counted.
class DocCommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        // The base class creates the application that Start and ActiveDoc use, so it has to run
        // first.
        AppTest::SetUp();
        Start();
        m_doc = &ActiveDoc()->GetDoc();
        m_hints = std::make_unique<CHintCounter>(*m_doc);
    }
    void TearDown() override
    {
        // The counter's destructor unregisters from the document, so it must go while the document
        // still exists; the base TearDown destroys the application.
        m_hints.reset();
        AppTest::TearDown();
    }
    CTavDoc* m_doc = nullptr;
    std::unique_ptr<CHintCounter> m_hints;
};

}  // namespace

// Card size is a plain setting: it marks the design as modified and updates the menu and status
// pane, but sends the views no update.
TEST_F(DocCommandsTest, CardSizeSetsWithoutHintAndChecksOneItem)
{
    const char* const panes[] = {"3X5", "4X6", "5X7", "FULL", "HALF"};
    // Each size differs from the one before, so each command is a real change. The run ends on 3,
    // full page, which the repeated command below relies on.
    for (int size : {2, 4, 0, 3}) {
        m_doc->SetModifiedFlag(false);
        // The five command ids are consecutive, so the size is the offset from the first: 2 sends
        // the third command and the pane then reads 5X7.
        Send(ID_OPTIONS_CARD_SIZE_3X5 + unsigned(size));
        EXPECT_EQ(m_doc->GetCardSize(), size);
        EXPECT_TRUE(m_doc->IsModified());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Checked(ID_OPTIONS_CARD_SIZE_3X5 + unsigned(i)), i == size ? 1 : 0) << size << " " << i;
        EXPECT_EQ(Frame().Pane(ID_INDICATOR_SIZE)->text(), panes[size]);
    }
    // The hints are not cleared inside the loop, so this covers all four changes.
    EXPECT_TRUE(m_hints->hints.empty());
    // The size already set changes nothing.
    m_doc->SetModifiedFlag(false);
    Send(ID_OPTIONS_CARD_SIZE_FULL_PAGE);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(DocCommandsTest, LineHeightSetsWithHintAndChecksOneItem)
{
    // 16 points is the starting height and is therefore left out of the loop, where sending it
    // first would change nothing.
    EXPECT_EQ(Checked(ID_OPTIONS_LINE_HEIGHT_16PT), 1);
    for (int points : {12, 18, 14}) {
        // Cleared on each pass so that the comparison below proves exactly one update per change.
        m_hints->hints.clear();
        m_doc->SetModifiedFlag(false);
        // Heights go up by two points while the ids go up by one: 18 gives (18 - 12) / 2 = 3, the
        // fourth id.
        Send(ID_OPTIONS_LINE_HEIGHT_12PT + unsigned(points - 12) / 2);
        EXPECT_EQ(m_doc->GetLineHeight(), points);
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_EQ(m_hints->hints, std::vector<long>{HINT_UPDATE_ALL});
        for (int p = 12; p <= 18; p += 2)
            EXPECT_EQ(Checked(ID_OPTIONS_LINE_HEIGHT_12PT + unsigned(p - 12) / 2), p == points ? 1 : 0);
        EXPECT_EQ(Frame().Pane(ID_INDICATOR_LHPT)->text(), QString::number(points) + "pt");
    }
    // The loop ended on 14 points, so sending 14 again must neither modify the design nor redraw
    // it.
    m_hints->hints.clear();
    m_doc->SetModifiedFlag(false);
    Send(ID_OPTIONS_LINE_HEIGHT_14PT);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_hints->hints.empty());
}

TEST_F(DocCommandsTest, SizeComboSetsCardFontSize)
{
    QComboBox* combo = Frame().SizeCombo();
    ASSERT_EQ(combo->count(), 16);
    EXPECT_EQ(combo->itemText(0), "8");
    EXPECT_EQ(combo->itemText(15), "72");
    int index = combo->findText("14");
    combo->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself to reach the handler.
    emit combo->activated(index);
    // The design keeps sizes in tenths of a point, so the entry "14" is stored as 140.
    EXPECT_EQ(m_doc->GetCardFontSize(), 140);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_hints->hints, std::vector<long>{HINT_UPDATE_ALL});
}

TEST_F(DocCommandsTest, FaceComboSetsCardFace)
{
    CFontComboBox* combo = Frame().FaceCombo();
    ASSERT_GT(combo->count(), 0);
    const QString face = combo->itemText(combo->count() - 1);
    combo->setCurrentIndex(combo->count() - 1);
    emit combo->activated(combo->count() - 1);
    // The design holds at most 31 characters of a face name, so a longer one is cut before
    // comparing. The message pane below still shows the whole name.
    EXPECT_EQ(FromAnsi(m_doc->GetCardFaceName()), face.left(31));
    EXPECT_EQ(m_doc->GetCardFont().pitchAndFamily, 0);
    EXPECT_EQ(Frame().MessageText(), face);
    EXPECT_EQ(m_hints->hints, std::vector<long>{HINT_UPDATE_ALL});
}

TEST_F(DocCommandsTest, CardFontChosenUpdatesDesignAndToolbar)
{
    LogFontDesc chosen;
    chosen.faceName = Frame().FaceCombo()->itemText(0);
    chosen.weight = 700;
    chosen.italic = true;
    // The answer is queued before the command, because the chooser is answered while Send runs.
    m_script.ChooseFont(chosen, 120);
    Send(ID_OPTIONS_CARD_FONT);
    ASSERT_EQ(m_script.FontRequests().size(), 1u);
    // The chooser starts from the design's font at its size on this screen.
    EXPECT_EQ(m_script.FontRequests()[0].initial.faceName, "Arial");
    EXPECT_EQ(m_script.FontRequests()[0].initialSizeTenths, 100);
    // The height follows from the size and the screen's resolution: 10 pt at 96 pixels per inch is
    // 100 * 96 / 720, about 13 pixels, held as a negative number.
    EXPECT_EQ(m_script.FontRequests()[0].initial.height, CTavDoc::FontHeightForSize(Frame().logicalDpiY(), 100));
    EXPECT_EQ(m_doc->GetCardFontSize(), 120);
    EXPECT_EQ(m_doc->GetCardFont().weight, 700);
    EXPECT_EQ(m_doc->GetCardFont().italic, 1);
    EXPECT_EQ(FromAnsi(m_doc->GetCardFaceName()), chosen.faceName.left(31));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_hints->hints, std::vector<long>{HINT_UPDATE_ALL});
    EXPECT_EQ(Frame().SizeCombo()->currentText(), "12");
    EXPECT_EQ(Frame().FaceCombo()->currentIndex(), 0);
}

TEST_F(DocCommandsTest, FontChoosersCancelledChangeNothing)
{
    const CFontDesc card = m_doc->GetCardFont();
    const CFontDesc graph = m_doc->GetGraphFont();
    // One cancel for each of the two choosers opened below.
    m_script.CancelFont();
    m_script.CancelFont();
    Send(ID_OPTIONS_CARD_FONT);
    Send(ID_OPTIONS_GRAPH_FONT);
    EXPECT_EQ(m_doc->GetCardFont(), card);
    EXPECT_EQ(m_doc->GetGraphFont(), graph);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_hints->hints.empty());
}

// A design saved on another screen holds heights this screen would compute
// otherwise (14 pt as -20 where 96 pixels per inch gives -19); OK on the
// unchanged font keeps them, and a new size brings a new height.
TEST_F(DocCommandsTest, FontChoosersOkWithoutChangeKeepTheStoredHeight)
{
    const int ppi = Frame().logicalDpiY();
    CFontDesc stored = m_doc->GetGraphFont();
    // Two off the computed height, so -21 where this screen gives -19. A height worked out again
    // could not pass for the stored one.
    stored.height = CTavDoc::FontHeightForSize(ppi, 140) - 2;
    m_doc->SetCardFont(stored, 140);
    m_doc->SetGraphFont(stored, 140);
    const CFontDesc card = m_doc->GetCardFont();
    const CFontDesc graph = m_doc->GetGraphFont();
    for (unsigned id : {ID_OPTIONS_CARD_FONT, ID_OPTIONS_GRAPH_FONT}) {
        // The chooser hands back the same font and size, as when the user presses OK without
        // touching anything.
        m_script.ChooseFont(ToLogFont(stored), 140);
        Send(id);
    }
    EXPECT_EQ(m_doc->GetCardFont(), card);
    EXPECT_EQ(m_doc->GetGraphFont(), graph);

    // Only the size differs now, which is enough to have the height computed for this screen: 12
    // pt at 96 pixels per inch gives 16 pixels.
    m_script.ChooseFont(ToLogFont(stored), 120);
    Send(ID_OPTIONS_GRAPH_FONT);
    EXPECT_EQ(m_doc->GetGraphFontSize(), 120);
    EXPECT_EQ(m_doc->GetGraphFont().height, FontHeightFromTenths(120, ppi));
}

TEST_F(DocCommandsTest, GraphFontLeavesToolbarAlone)
{
    // Taken before the command, since the toolbar boxes show the card font and must not follow the
    // graph font.
    const int sizeIndex = Frame().SizeCombo()->currentIndex();
    LogFontDesc chosen;
    chosen.faceName = "Courier New";
    m_script.ChooseFont(chosen, 140);
    Send(ID_OPTIONS_GRAPH_FONT);
    EXPECT_EQ(m_doc->GetGraphFontSize(), 140);
    EXPECT_EQ(m_doc->GetGraphFont().faceName, "Courier New");
    EXPECT_EQ(m_doc->GetCardFontSize(), 100);
    EXPECT_EQ(Frame().SizeCombo()->currentIndex(), sizeIndex);
}

TEST_F(DocCommandsTest, ViewBrowserBringsTheOpenBrowserForward)
{
    // The new design becomes the active one, leaving the first in the background.
    Send(ID_FILE_NEW);
    CTavDocTarget* second = ActiveDoc();
    ASSERT_NE(&second->GetDoc(), m_doc);
    // Back to the first design through its window, then View Browser.
    CTavDocTarget* first = m_app->FindDocument(*m_doc);
    Frame().ActivateChild(first->Frames().front());
    Send(ID_VIEW_BROWSER);
    // Still one window: the open browser was reused, not joined by a second.
    EXPECT_EQ(first->Frames().size(), 1u);
    EXPECT_EQ(ActiveDoc(), first);
}

// Each design's window brings its own card font into the toolbar boxes.
TEST_F(DocCommandsTest, ActivatingADesignShowsItsCardFontInTheToolbar)
{
    CFontComboBox* face = Frame().FaceCombo();
    ASSERT_GT(face->count(), 1);
    EXPECT_EQ(Frame().SizeCombo()->currentText(), "10");
    // A face the design can store whole and that no other entry starts with.
    QString otherFace;
    // Searches from the end and stops before entry 0. findText returns the first entry starting
    // with f, so a result of i means that no earlier entry does. The round trip through ToAnsi
    // rejects names the code page cannot hold.
    for (int i = face->count() - 1; i > 0 && otherFace.isEmpty(); --i) {
        const QString f = face->itemText(i);
        if (f.size() <= 31 && FromAnsi(ToAnsi(f)) == f && face->findText(f, Qt::MatchStartsWith) == i)
            otherFace = f;
    }
    ASSERT_FALSE(otherFace.isEmpty());

    Send(ID_FILE_NEW);
    CTavDoc& second = ActiveDoc()->GetDoc();
    // Takes whole points, unlike GetCardFontSize, which returns tenths.
    second.SelectCardFontSize(14);
    second.SelectCardFace(ToAnsi(otherFace));
    CTavDocTarget* first = m_app->FindDocument(*m_doc);
    CTavDocTarget* next = m_app->FindDocument(second);

    // Both windows are activated in turn so that the boxes have to be refilled from the design
    // coming forward, not left as they were.
    Frame().ActivateChild(next->Frames().front());
    Frame().ActivateChild(first->Frames().front());
    EXPECT_EQ(ActiveDoc(), first);
    EXPECT_EQ(Frame().SizeCombo()->currentText(), "10");
    const int firstFace = face->currentIndex();

    Frame().ActivateChild(next->Frames().front());
    EXPECT_EQ(ActiveDoc(), next);
    EXPECT_EQ(Frame().SizeCombo()->currentText(), "14");
    EXPECT_EQ(face->currentText(), otherFace);
    // Guards against both designs happening to share a face, which would let the check above pass
    // without any switch.
    EXPECT_NE(face->currentIndex(), firstFace);
}

TEST_F(DocCommandsTest, DataDictionaryOpensOnTheDesignOverItsFirstWindow)
{
    auto* c = new CClass;
    c->SetName("Account");
    c->SetDocument(m_doc);
    c->SetSubsystem(m_doc->GetTopLevel());
    m_doc->GetTopLevel()->AddClass(c);
    m_doc->AddClass(c);
    ASSERT_TRUE(Enabled(ID_VIEW_DATA_DICTIONARY));
    QWidget* view = nullptr;
    QString listed;
    // Runs while the sheet is open inside Send, so what it sees is copied into locals and checked
    // afterwards. Pressing OK closes the sheet and lets Send return.
    m_script.HandleSheet([&](CPropertySheet& s) {
        view = static_cast<CDictionarySheet&>(s).m_pView;
        s.SetActivePage(1);
        listed = s.GetPage(1)->GetDlgItemText(IDC_DICT_ENTRIES);
        s.PressButton(IDOK);
    });
    Send(ID_VIEW_DATA_DICTIONARY);
    EXPECT_EQ(m_script.DialogCaptions(), QStringList{"Data Dictionary"});
    // Compares the pointer only; the sheet itself may be gone by now.
    EXPECT_EQ(view, ActiveDoc()->Frames().front());
    EXPECT_EQ(listed, "Account");
}
