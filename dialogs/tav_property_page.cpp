/*
 * Gives derived pages their text and list access by forwarding to RecordControls with the page
 * itself as the host. The page adds its own state: the light font, the face colour and the
 * document. OnInitDialog has to run before SetNameStatic, because the light font is made there.
 * The read-only edits are coloured there first, and again in event when the face colour changes.
 */
#include "dialogs/tav_property_page.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialogs/record_controls.h"
#include "model/document.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/system_info.h"
#include "resources/string_table.h"

CTavPropertyPage::CTavPropertyPage(const DialogTemplate& tpl, CTavDoc& doc)
    : CPropertyPage(tpl), m_doc(doc), m_faceBrush(ToQColor(GetSysColor(COLOR_BTNFACE)))
{
}

CTavPropertyPage::~CTavPropertyPage() = default;

// The light font is derived from the page's own font, so only the weight differs. The controls
// have to exist by now, as the colouring works on them.
bool CTavPropertyPage::OnInitDialog()
{
    m_lightFont = font();
    m_lightFont.setWeight(QFont::Light);
    ColourReadOnlyEdits();
    return true;
}

// RecordControls is asked first; a null answer means it has no special control for this entry, and
// the platform's usual one is made.
QWidget* CTavPropertyPage::CreateControl(const DialogControl& c, QWidget* parent)
{
    if (QWidget* w = RecordControls::CreateControl(c, parent))
        return w;
    return CPropertyPage::CreateControl(c, parent);
}

bool CTavPropertyPage::event(QEvent* e)
{
    // The face colour follows a change of the system colours.
    if (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::PaletteChange) {
        QColor face = ToQColor(GetSysColor(COLOR_BTNFACE));
        // More than one palette event can report the same change; the comparison recolours the
        // edits only when the colour really differs.
        if (face != m_faceBrush) {
            m_faceBrush = face;
            ColourReadOnlyEdits();
        }
    }
    return CPropertyPage::event(e);
}

void CTavPropertyPage::ColourReadOnlyEdits() { RecordControls::ColourReadOnlyEdits(AllControls(), m_faceBrush); }

std::string CTavPropertyPage::GetText(int id) const { return RecordControls::GetText(*this, id); }

void CTavPropertyPage::SetText(int id, const std::string& text) { RecordControls::SetText(*this, id, text); }

std::string CTavPropertyPage::GetMultiLineText(int id) const { return RecordControls::GetMultiLineText(*this, id); }

void CTavPropertyPage::SetMultiLineText(int id, const std::string& text)
{
    RecordControls::SetMultiLineText(*this, id, text);
}

void CTavPropertyPage::SetNameStatic(int id, const std::string& text)
{
    RecordControls::SetNameStatic(*this, id, text, m_lightFont);
}

int CTavPropertyPage::AddItem(int id, const std::string& text, void* record)
{
    return RecordControls::AddItem(*this, id, text, record);
}

int CTavPropertyPage::FindItem(int id, const void* record) const { return RecordControls::FindItem(*this, id, record); }

void CTavPropertyPage::SelectItem(int id, const void* record) { RecordControls::SelectItem(*this, id, record); }

bool CTavPropertyPage::IsItemSelected(int id, int index) const { return List(id).GetSel(index) > 0; }

void CTavPropertyPage::SetItemSelected(int id, int index, bool selected) { List(id).SetSel(index, selected); }

int CTavPropertyPage::GetSelCount(int id) const { return std::max(0, List(id).GetSelCount()); }

// Later items move up by one: after deleting index 2 the former item 3 is at 2, so a loop that
// deletes should run from the end.
void CTavPropertyPage::DeleteItem(int id, int index) { List(id).DeleteString(index); }

void CTavPropertyPage::FillSubsystemList(int id, const CSubsystem* select)
{
    RecordControls::FillSubsystemList(*this, id, m_doc, select);
}

void CTavPropertyPage::UpdateAllViews() { m_doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL, nullptr); }

void CTavPropertyPage::ShowMessage(unsigned stringId)
{
    TavMessageBox(LoadString(stringId), MB_OK, MB_ICONEXCLAMATION);
}

// Does nothing for a page that is not in a sheet.
void CTavPropertyPage::CancelToClose()
{
    if (CPropertySheet* sheet = GetSheet())
        sheet->CancelToClose();
}
