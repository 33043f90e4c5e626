#include "dialogs/base_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "dialogs/arrow_button.h"
#include "dialogs/dialog_messages.h"
#include "model/document.h"
#include "platform/codepage.h"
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
    m_lightFont = font();
    m_lightFont.setWeight(QFont::Light);
    ColourReadOnlyEdits();
    return true;
}

QWidget* CBaseDialog::CreateControl(const DialogControl& c, QWidget* parent)
{
    if (c.kind == CtlKind::OwnerDrawButton) {
        auto* b = new CArrowButton(parent);
        b->setText(c.text);
        b->setAutoDefault(false);
        return b;
    }
    return CDialog::CreateControl(c, parent);
}

bool CBaseDialog::event(QEvent* e)
{
    // The face colour follows a change of the system colours.
    if (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::PaletteChange) {
        QColor face = ToQColor(GetSysColor(COLOR_BTNFACE));
        if (face != m_faceBrush) {
            m_faceBrush = face;
            ColourReadOnlyEdits();
        }
    }
    return CDialog::event(e);
}

void CBaseDialog::ColourReadOnlyEdits()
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

bool CBaseDialog::UpdateData(bool)
{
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
    return UpdateData(true) && CheckName(name, editId);
}

std::string CBaseDialog::GetText(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return ToAnsi(e->text());
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return ToAnsi(t->toPlainText());
    return ToAnsi(GetDlgItemText(id));
}

void CBaseDialog::SetText(int id, const std::string& text)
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

std::string CBaseDialog::GetMultiLineText(int id) const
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

void CBaseDialog::SetMultiLineText(int id, const std::string& text)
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

void CBaseDialog::SetNameStatic(int id, const std::string& text)
{
    if (auto* label = GetDlgItemAs<QLabel>(id)) {
        // A record's name is shown as it is: an '&' in it marks nothing.
        label->setBuddy(nullptr);
        label->setTextFormat(Qt::PlainText);
        label->setText(FromAnsi(text));
        label->setFont(m_lightFont);
    }
}

int CBaseDialog::AddItem(int id, const std::string& text, void* record)
{
    int index = AddString(id, FromAnsi(text));
    if (index >= 0)
        SetItemDataPtr(id, index, record);
    return index;
}

int CBaseDialog::FindItem(int id, const void* record) const
{
    int n = GetCount(id);
    for (int i = 0; i < n; ++i)
        if (GetItemDataPtr(id, i) == record)
            return i;
    return -1;
}

void CBaseDialog::SelectItem(int id, const void* record)
{
    SetCurSel(id, record ? FindItem(id, record) : -1);
}

void CBaseDialog::FillSubsystemList(int id, const CSubsystem* select, const CSubsystem* excluded)
{
    ResetContent(id);
    for (CSubsystem* s : m_doc.GetSubsystems()) {
        // Leaving out the edited subsystem's whole subtree keeps the nesting a tree.
        if (excluded && excluded->ContainsSubsystem(s))
            continue;
        AddItem(id, s->GetName(), s);
    }
    if (select)
        SelectItem(id, select);
}

void CBaseDialog::FillClassList(int id, const CClass* select)
{
    ResetContent(id);
    for (CClass* c : m_doc.GetClasses())
        AddItem(id, c->GetName(), c);
    if (select)
        SelectItem(id, select);
}

void CBaseDialog::HideAnother()
{
    DisableControl(IDC_ANOTHER);
    ShowDlgItem(IDC_ANOTHER, false);
    SetDefaultButton(IDOK);
}

void CBaseDialog::SetDefaultButton(int id)
{
    for (QWidget* w : AllControls())
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->setDefault(false);
    if (auto* b = GetDlgItemAs<QPushButton>(id)) {
        b->setDefault(true);
    }
}

void CBaseDialog::CenterWindow()
{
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
