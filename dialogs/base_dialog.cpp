/*
 * Gives record dialogs a common look and a common way of reading their controls. Construction
 * takes the template and the system's face colour, and OnInitDialog derives the light font and
 * colours the read-only edits. Text and list calls pass on to RecordControls with this dialog as
 * the target. Derived dialogs override UpdateData for their own members, and ReadAndCheckName runs
 * that override before a commit.
 */
#include "dialogs/base_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "dialogs/dialog_messages.h"
#include "dialogs/record_controls.h"
#include "dialogs/record_dialogs.h"
#include "model/document.h"
#include "platform/message_box.h"
#include "platform/system_info.h"

CBaseDialog::CBaseDialog(int templateId, CTavDoc& doc, QWidget* parent)
    : CDialog(GetDialogTemplate(templateId), parent), m_doc(doc), m_pParent(parent),
      m_faceBrush(ToQColor(GetSysColor(COLOR_BTNFACE)))
{
}

CBaseDialog::~CBaseDialog() = default;

bool CBaseDialog::OnInitDialog()
{
    // SetNameStatic uses this font, so a derived OnInitDialog has to call this one before it sets
    // a name; until then the font is a default-constructed QFont.
    m_lightFont = font();
    m_lightFont.setWeight(QFont::Light);
    ColourReadOnlyEdits();
    return true;
}

QWidget* CBaseDialog::CreateControl(const DialogControl& c, QWidget* parent)
{
    // RecordControls is asked first; a null answer means the control is not one of its own, and
    // the platform dialog makes it.
    if (QWidget* w = RecordControls::CreateControl(c, parent))
        return w;
    return CDialog::CreateControl(c, parent);
}

bool CBaseDialog::event(QEvent* e)
{
    // The face colour follows a change of the system colours.
    if (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::PaletteChange) {
        QColor face = ToQColor(GetSysColor(COLOR_BTNFACE));
        // The two palette events can arrive for one change, so the edits are coloured again only
        // when the colour differs.
        if (face != m_faceBrush) {
            m_faceBrush = face;
            ColourReadOnlyEdits();
        }
    }
    return CDialog::event(e);
}

void CBaseDialog::ColourReadOnlyEdits()
{
    RecordControls::ColourReadOnlyEdits(AllControls(), m_faceBrush);
}

bool CBaseDialog::UpdateData(bool)
{
    // There are no members to move here, so reading succeeds; an override that answers false stops
    // ReadAndCheckName before the name is looked at.
    return true;
}

void CBaseDialog::ExchangeNameAndDescription(bool save, std::string& name, std::string& description)
{
    if (save) {
        name = GetText(IDC_NAME);
        description = GetMultiLineText(IDC_DESCRIPTION);
    } else {
        SetText(IDC_NAME, name);
        SetMultiLineText(IDC_DESCRIPTION, description);
    }
}

bool CBaseDialog::CheckName(const std::string& name, int editId)
{
    if (!name.empty())
        return true;
    ShowMessage(IDS_INVALID_NAME);
    GotoDlgCtrl(editId);
    return false;
}

bool CBaseDialog::ReadAndCheckName(const std::string& name, int editId)
{
    // The left side fills the member that name refers to before the right side tests it. Passing a
    // copy would test the text from before the read.
    return UpdateData(true) && CheckName(name, editId);
}

std::string CBaseDialog::GetText(int id) const { return RecordControls::GetText(*this, id); }

void CBaseDialog::SetText(int id, const std::string& text) { RecordControls::SetText(*this, id, text); }

std::string CBaseDialog::GetMultiLineText(int id) const { return RecordControls::GetMultiLineText(*this, id); }

void CBaseDialog::SetMultiLineText(int id, const std::string& text)
{
    RecordControls::SetMultiLineText(*this, id, text);
}

void CBaseDialog::SetNameStatic(int id, const std::string& text)
{
    RecordControls::SetNameStatic(*this, id, text, m_lightFont);
}

int CBaseDialog::AddItem(int id, const std::string& text, void* record)
{
    return RecordControls::AddItem(*this, id, text, record);
}

int CBaseDialog::FindItem(int id, const void* record) const { return RecordControls::FindItem(*this, id, record); }

void CBaseDialog::SelectItem(int id, const void* record) { RecordControls::SelectItem(*this, id, record); }

void CBaseDialog::FillSubsystemList(int id, const CSubsystem* select, const CSubsystem* excluded)
{
    RecordControls::FillSubsystemList(*this, id, m_doc, select, excluded);
}

void CBaseDialog::FillClassList(int id, const CClass* select) { RecordControls::FillClassList(*this, id, m_doc, select); }

void CBaseDialog::HideAnother()
{
    DisableControl(IDC_ANOTHER);
    ShowDlgItem(IDC_ANOTHER, false);
    SetDefaultButton(IDOK);
}

void CBaseDialog::SetDefaultButton(int id)
{
    // Clearing the mark on every push button first leaves one default at most.
    for (QWidget* w : AllControls())
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->setDefault(false);
    if (auto* b = GetDlgItemAs<QPushButton>(id)) {
        b->setDefault(true);
    }
}

void CBaseDialog::CenterWindow()
{
    // With neither an owner nor a screen the rectangle stays invalid and the dialog is not moved.
    // For an owner frame of 800 by 600 at 0,0 the centre is 399,299, so a 400 by 300 dialog goes
    // to 200,150.
    QRect area;
    if (QWidget* owner = parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        QRect r = frameGeometry();
        r.moveCenter(area.center());
        move(r.topLeft());
    }
}

void CBaseDialog::UpdateAllViews()
{
    m_doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL, nullptr);
}

void CBaseDialog::ShowMessage(unsigned stringId)
{
    TavMessageBox(LoadString(stringId), MB_OK, MB_ICONEXCLAMATION);
}

bool CBaseDialog::CheckRoomFor(RecordKind kind, size_t count)
{
    // Callers ask before they create a record, so a refusal needs no undoing.
    if (m_doc.HasRoomFor(kind, count))
        return true;
    ShowRecordLimit(m_doc.RecordRoom());
    return false;
}
