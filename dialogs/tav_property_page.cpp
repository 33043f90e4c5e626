#include "dialogs/tav_property_page.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialogs/arrow_button.h"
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

bool CTavPropertyPage::OnInitDialog()
{
    m_lightFont = font();
    m_lightFont.setWeight(QFont::Light);
    ColourReadOnlyEdits();
    return true;
}

QWidget* CTavPropertyPage::CreateControl(const DialogControl& c, QWidget* parent)
{
    if (c.kind == CtlKind::OwnerDrawButton) {
        auto* b = new CArrowButton(parent);
        b->setText(c.text);
        b->setAutoDefault(false);
        return b;
    }
    return CPropertyPage::CreateControl(c, parent);
}

bool CTavPropertyPage::event(QEvent* e)
{
    // The face colour follows a change of the system colours.
    if (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::PaletteChange) {
        QColor face = ToQColor(GetSysColor(COLOR_BTNFACE));
        if (face != m_faceBrush) {
            m_faceBrush = face;
            ColourReadOnlyEdits();
        }
    }
    return CPropertyPage::event(e);
}

void CTavPropertyPage::ColourReadOnlyEdits()
{
    for (QWidget* w : AllControls()) {
        bool readOnly = false;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            readOnly = e->isReadOnly();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            readOnly = t->isReadOnly();
        if (!readOnly)
            continue;
        QPalette p = w->palette();
        p.setColor(QPalette::Base, m_faceBrush);
        w->setPalette(p);
    }
}

std::string CTavPropertyPage::GetText(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return ToAnsi(e->text());
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return ToAnsi(t->toPlainText());
    return ToAnsi(GetDlgItemText(id));
}

void CTavPropertyPage::SetText(int id, const std::string& text)
{
    QWidget* w = GetDlgItem(id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(FromAnsi(text));
        e->setCursorPosition(0);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(FromAnsi(text));
    } else {
        SetDlgItemText(id, FromAnsi(text));
    }
}

std::string CTavPropertyPage::GetMultiLineText(int id) const
{
    std::string lf = GetText(id);
    std::string out;
    out.reserve(lf.size() + lf.size() / 16);
    for (size_t i = 0; i < lf.size(); ++i) {
        if (lf[i] == '\n' && (i == 0 || lf[i - 1] != '\r'))
            out += '\r';
        out += lf[i];
    }
    return out;
}

void CTavPropertyPage::SetMultiLineText(int id, const std::string& text)
{
    std::string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        lf += text[i];
    }
    SetText(id, lf);
}

void CTavPropertyPage::SetNameStatic(int id, const std::string& text)
{
    if (auto* label = GetDlgItemAs<QLabel>(id)) {
        // A record's name is shown as it is: an '&' in it marks nothing.
        label->setBuddy(nullptr);
        label->setTextFormat(Qt::PlainText);
        label->setText(FromAnsi(text));
        label->setFont(m_lightFont);
    }
}

int CTavPropertyPage::AddItem(int id, const std::string& text, void* record)
{
    int index = AddString(id, FromAnsi(text));
    if (index >= 0)
        SetItemDataPtr(id, index, record);
    return index;
}

int CTavPropertyPage::FindItem(int id, const void* record) const
{
    int n = GetCount(id);
    for (int i = 0; i < n; ++i)
        if (GetItemDataPtr(id, i) == record)
            return i;
    return -1;
}

void CTavPropertyPage::SelectItem(int id, const void* record)
{
    SetCurSel(id, record ? FindItem(id, record) : -1);
}

bool CTavPropertyPage::IsItemSelected(int id, int index) const { return List(id).GetSel(index) > 0; }

void CTavPropertyPage::SetItemSelected(int id, int index, bool selected) { List(id).SetSel(index, selected); }

int CTavPropertyPage::GetSelCount(int id) const { return std::max(0, List(id).GetSelCount()); }

void CTavPropertyPage::DeleteItem(int id, int index) { List(id).DeleteString(index); }

void CTavPropertyPage::FillSubsystemList(int id, const CSubsystem* select)
{
    ResetContent(id);
    for (CSubsystem* s : m_doc.GetSubsystems())
        AddItem(id, s->GetName(), s);
    if (select)
        SelectItem(id, select);
}

void CTavPropertyPage::UpdateAllViews() { m_doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL, nullptr); }

void CTavPropertyPage::ShowMessage(unsigned stringId)
{
    TavMessageBox(LoadString(stringId), MB_OK, MB_ICONEXCLAMATION);
}

void CTavPropertyPage::CancelToClose()
{
    if (CPropertySheet* sheet = GetSheet())
        sheet->CancelToClose();
}
