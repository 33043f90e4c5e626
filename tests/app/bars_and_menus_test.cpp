// The toolbar's face and size boxes and the message pane as designs come
// and go, and how menus mark the chosen item of a group.

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QStatusBar>
#include <map>

#include "app_fixture.h"
#include "resources/menus.h"
#include "views/browser/system_view.h"
#include "views/font_combo_box.h"

namespace {

QMenu* FindMenu(const std::vector<QMenu*>& menus, const QString& title)
{
    for (QMenu* top : menus) {
        if (top->title() == title)
            return top;
        for (QAction* a : top->actions())
            if (a->menu() && a->menu()->title() == title)
                return a->menu();
    }
    return nullptr;
}

// Whether the strip left of an item's text, where a mark goes, is drawn in
// more than one colour.
bool MarkColumnHasDrawing(const QImage& image, const QRect& item)
{
    const int columnWidth = 18;
    const QRgb background = image.pixel(item.left() + 1, item.top() + 1);
    for (int y = item.top() + 1; y < item.bottom(); ++y)
        for (int x = item.left() + 1; x < item.left() + columnWidth; ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

}  // namespace

TEST_F(AppTest, ToolbarBoxesFollowTheActiveDesign)
{
    Start();
    QComboBox* face = Frame().FaceCombo();
    QComboBox* size = Frame().SizeCombo();
    CTavDoc& first = ActiveDoc()->GetDoc();
    EXPECT_TRUE(face->isEnabled());
    EXPECT_EQ(size->currentText(), "10");
    EXPECT_GE(face->currentIndex(), 0);

    // A size the list does not offer shows as none, not as the size before;
    // nor does 7 match the 72 that begins with it.
    for (int tenths : {70, 130}) {
        Send(ID_FILE_NEW);
        ActiveDoc()->GetDoc().SelectCardFontSize(tenths / 10);
        Frame().ActivateChild(m_app->FindDocument(first)->Frames().front());
        ASSERT_EQ(size->currentText(), "10");
        Frame().ActivateChild(m_app->Documents().back()->Frames().front());
        EXPECT_EQ(size->currentIndex(), -1) << tenths;
    }

    // With no design open both boxes are empty and disabled; a new design
    // fills and enables them again.
    while (!m_app->Documents().empty())
        m_app->CloseDocument(m_app->Documents().back().get(), false);
    EXPECT_EQ(face->currentIndex(), -1);
    EXPECT_EQ(size->currentIndex(), -1);
    EXPECT_FALSE(face->isEnabled());
    EXPECT_FALSE(size->isEnabled());
    Send(ID_FILE_NEW);
    EXPECT_TRUE(face->isEnabled());
    EXPECT_TRUE(size->isEnabled());
    EXPECT_EQ(size->currentText(), "10");
    EXPECT_GE(face->currentIndex(), 0);
}

// A closed toolbar box hands the keys back to the pane the user was in.
TEST_F(AppTest, ClosedToolbarBoxGivesTheFocusBackToThePane)
{
    Start();
    Frame().activateWindow();
    auto* browser = dynamic_cast<CTavFrame*>(ActiveDoc()->Frames().front());
    ASSERT_NE(browser, nullptr);
    QWidget* tree = browser->GetSystemView()->focusProxy();
    ASSERT_NE(tree, nullptr);
    Frame().SizeCombo()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), Frame().SizeCombo());
    Router().SendNotify(ID_CARD_SIZE_COMBO, CBN_CLOSEUP);
    EXPECT_EQ(QApplication::focusWidget(), tree);
}

// The prompt of a highlighted item goes when its menu closes, whatever the
// pane said before.
TEST_F(AppTest, MessagePaneIsReadyAgainWhenAMenuCloses)
{
    Start();
    QMenu* file = FindMenu(Frame().Menus(Frame().CurrentMenuId()), "&File");
    ASSERT_NE(file, nullptr);
    Frame().SetMessageText("Arial");
    file->popup(Frame().mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    QAction* open = file->actions().at(1);
    file->setActiveAction(open);
    QApplication::processEvents();
    file->hide();
    QApplication::processEvents();
    EXPECT_EQ(Frame().statusBar()->currentMessage(), "");
    EXPECT_EQ(Frame().MessageText(), "Ready");
}

// Of the card sizes and line heights only the chosen one carries a mark;
// the others show nothing beside them.
TEST_F(AppTest, MenusMarkOnlyTheChosenItem)
{
    Start();
    const std::vector<QMenu*>& menus = Frame().Menus(Frame().CurrentMenuId());
    for (const char* title : {"Card &Size", "&Line Height"}) {
        SCOPED_TRACE(title);
        QMenu* menu = FindMenu(menus, title);
        ASSERT_NE(menu, nullptr);
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        const QImage image = menu->grab().toImage();
        int marked = 0;
        for (QAction* a : menu->actions()) {
            const bool drawn = MarkColumnHasDrawing(image, menu->actionGeometry(a));
            EXPECT_EQ(drawn, a->isChecked()) << a->text().toStdString();
            marked += a->isChecked();
        }
        EXPECT_EQ(marked, 1);
        menu->hide();
    }
}

// A letter two entries of one menu share only moves between them, so Alt
// and that letter opens neither; every entry's letter opens it.
TEST(MenuTables, NoTwoEntriesOfAMenuShareTheirLetter)
{
    for (unsigned menuId : {IDR_MAINFRAME, IDR_BROWSER, IDR_HIERARCHYGRAPH, IDR_CLASSCARD, IDR_SUBSYSTEMCARD,
                            IDR_COLLABORATIONGRAPH}) {
        SCOPED_TRACE(menuId);
        // The letters taken in each open popup, the menu bar at the bottom.
        std::vector<std::map<QChar, QString>> open(1);
        for (const MenuEntry& e : MenuTable(menuId)) {
            if (e.kind == MenuEntry::EndPopup) {
                open.pop_back();
                continue;
            }
            if (e.kind == MenuEntry::Separator)
                continue;
            const QString text = QString::fromUtf8(e.text).section(QLatin1Char('\t'), 0, 0);
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < text.size()) {
                const QChar letter = text.at(amp + 1).toLower();
                auto [at, fresh] = open.back().emplace(letter, text);
                EXPECT_TRUE(fresh) << "'" << letter.toLatin1() << "' of " << text.toStdString() << " and "
                                   << at->second.toStdString();
            }
            if (e.kind == MenuEntry::Popup)
                open.emplace_back();
        }
    }
}
