// The main window's side of the platform's rules: the toolbar's boxes list
// each font once and drop within 200 pixels, and a refused character is
// explained in the status bar.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "app_fixture.h"
#include "platform/dialog.h"
#include "platform/drop_down.h"
#include "resources/dialog_templates.h"
#include "tests/common/font_list_checks.h"
#include "views/font_combo_box.h"

namespace {

TEST_F(AppTest, ToolbarBoxesListFontsOnceAndDropWithinTheirBound)
{
    Start();
    CFontComboBox* face = Frame().FaceCombo();
    ASSERT_NE(face, nullptr);
    ASSERT_GT(face->count(), 0);
    QStringList listed;
    for (int i = 0; i < face->count(); ++i)
        listed << face->itemText(i);
    ExpectFamiliesListedOncePlainly(listed);
    EXPECT_EQ(DropDownBound(face), 200);
    EXPECT_EQ(DropDownBound(Frame().SizeCombo()), 200);
}

TEST_F(AppTest, RefusedCharacterIsExplainedInTheStatusBar)
{
    Start();
    QString shown;
    m_script.HandleDialog([&](CDialog& d) {
        auto* name = d.GetDlgItemAs<QLineEdit>(IDC_NAME);
        ASSERT_NE(name, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xCE\xA9"));
        QApplication::sendEvent(name, &press);
        EXPECT_TRUE(name->text().isEmpty());
        shown = Frame().MessageText();
        d.ClickDlgButton(IDCANCEL);
    });
    ASSERT_TRUE(Send(ID_CREATE_CLASS));
    EXPECT_TRUE(shown.contains(QString::fromUtf8("\xCE\xA9"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Windows-1252")) << shown.toStdString();
    // The reason goes with the dialog.
    EXPECT_EQ(Frame().MessageText(), "Ready");
}

}  // namespace
