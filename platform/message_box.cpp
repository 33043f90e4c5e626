#include "platform/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPointer>

#include "platform/ui_script.h"

namespace {
QPointer<QWidget> g_dialogParent;
}

QString AppTitle() { return QStringLiteral("Tav Tool"); }

void SetDialogParent(QWidget* parent) { g_dialogParent = parent; }
QWidget* DialogParent() { return g_dialogParent.data(); }

int TavMessageBox(const QString& text, unsigned type, unsigned icon)
{
    unsigned buttons = type & MB_TYPEMASK;
    if (buttons != MB_OK && buttons != MB_OKCANCEL && buttons != MB_YESNO && buttons != MB_YESNOCANCEL)
        buttons = MB_OK;
    unsigned shownIcon = (type & MB_ICONMASK) ? (type & MB_ICONMASK) : (icon & MB_ICONMASK);
    if (shownIcon == 0)
        shownIcon = MB_ICONEXCLAMATION;

    if (CUiScript* script = CUiScript::Active()) {
        CUiScript::MessageBoxCall call{text, AppTitle(), buttons, shownIcon, 0};
        const auto errorsBefore = script->Errors().size();
        int answer = script->NextMessageBox(call);
        if (script->Errors().size() != errorsBefore)
            return answer;   // exhausted: IDCANCEL, error recorded
        // An answer the box cannot give is a fault of the test script.
        bool possible = false;
        switch (buttons) {
        case MB_OK: possible = answer == IDOK; break;
        case MB_OKCANCEL: possible = answer == IDOK || answer == IDCANCEL; break;
        case MB_YESNO: possible = answer == IDYES || answer == IDNO; break;
        case MB_YESNOCANCEL: possible = answer == IDYES || answer == IDNO || answer == IDCANCEL; break;
        }
        if (!possible)
            script->AddError(QStringLiteral("impossible answer %1 for box: %2").arg(answer).arg(text));
        return answer;
    }

    QMessageBox box(DialogParent());
    PrepareMessageBox(box, text, buttons, shownIcon);
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: break;
    }
    switch (buttons) {
    case MB_YESNO: return IDNO;
    case MB_OK: return IDOK;
    default: return IDCANCEL;
    }
}

int CaptionMinWidth(const QString& caption)
{
    // Title bars draw their caption in a bold face; besides it they need
    // room for the window icon and three buttons.
    QFont title = QApplication::font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(caption) + 160;
}

void PrepareMessageBox(QMessageBox& box, const QString& text, unsigned buttons, unsigned shownIcon)
{
    box.setWindowTitle(AppTitle());
    box.setText(text);
    switch (shownIcon) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::Warning); break;
    }
    switch (buttons) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    }
    // The box sizes itself to its text and buttons, and sets that size
    // fixed when shown; a spacer across the bottom row is the one width
    // it keeps, so a short message does not cut the caption.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(CaptionMinWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}
