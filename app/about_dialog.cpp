/*
 * Prepares the about box before it appears. OnInitDialog first sizes the doubled icon, then moves
 * the other controls and enlarges the dialog by what that icon needs, then fills in the memory and
 * disk texts, and last centres the box, so the centring uses the final size.
 */
#include "app/about_dialog.h"

#include <QDir>
#include <climits>

#include <algorithm>
#include <QLabel>

#include "app/icons.h"
#include "platform/system_info.h"
#include "resources/about_dialog.h"
#include "resources/string_table.h"

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(AboutDialogTemplate(), parent) {}

QString CAboutDlg::MemoryText()
{
    return QString::asprintf(LoadString(IDS_PHYSICAL_MEMORY).toUtf8().constData(),
                             (unsigned long)GetPhysicalMemoryKB());
}

QString CAboutDlg::DiskSpaceText(const QString& directory)
{
    // kb is read only after the query has succeeded; on failure the caller gets the "unavailable"
    // text instead of a figure.
    std::uint64_t kb = 0;
    if (!GetFreeDiskSpaceKB(directory, &kb))
        return LoadString(IDS_UNAVAILABLE);
    return QString::asprintf(LoadString(IDS_DISK_FREE).toUtf8().constData(), (unsigned long)kb);
}

int CAboutDlg::TextsLeft(const QWidget* icon) const
{
    // INT_MAX marks that no other control was found. The icon's own right edge then stands in, so
    // the shift in OnInitDialog comes to just the gap.
    int left = INT_MAX;
    for (const QWidget* c : AllControls())
        if (c != icon)
            left = std::min(left, c->x());
    return left == INT_MAX ? icon->geometry().right() + 1 : left;
}

bool CAboutDlg::OnInitDialog()
{
    if (auto* icon = GetDlgItemAs<QLabel>(IDC_ABOUT_ICON)) {
        const int w = 2 * GetSystemMetrics(SM_CXICON);
        const int h = 2 * GetSystemMetrics(SM_CYICON);
        icon->setFixedSize(w + 8, h + 8);
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(AppIconPixmap(std::min(w, h)));
        // The doubled icon is wider than the layout's picture cell, so the
        // texts beside it and the dialog move over instead of lying under it.
        const int gap = CDialogBuilder(Template()).MapDialogRect(4, 0, 0, 0).x();
        // QRect::right() is the last pixel inside, hence the + 1. With right() 79, a gap of 6 and
        // texts at 60, the shift is 79 + 1 + 6 - 60 = 26.
        const int shift = icon->geometry().right() + 1 + gap - TextsLeft(icon);
        if (shift > 0) {
            for (QWidget* c : AllControls())
                if (c != icon)
                    c->move(c->x() + shift, c->y());
        }
        const QSize size = this->size();
        setFixedSize(size.width() + std::max(shift, 0),
                     std::max(size.height(), icon->geometry().bottom() + 1 + gap));
    }
    SetDlgItemText(IDC_ABOUT_MEMORY, MemoryText());
    SetDlgItemText(IDC_ABOUT_DISK, DiskSpaceText(QDir::currentPath()));
    if (parentWidget()) {
        QRect r = geometry();
        r.moveCenter(parentWidget()->window()->geometry().center());
        move(r.topLeft());
    }
    return true;
}
