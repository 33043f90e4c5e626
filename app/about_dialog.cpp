#include "app/about_dialog.h"

#include <QDir>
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
    std::uint64_t kb = 0;
    if (!GetFreeDiskSpaceKB(directory, &kb))
        return LoadString(IDS_UNAVAILABLE);
    return QString::asprintf(LoadString(IDS_DISK_FREE).toUtf8().constData(), (unsigned long)kb);
}

bool CAboutDlg::OnInitDialog()
{
    if (auto* icon = GetDlgItemAs<QLabel>(IDC_ABOUT_ICON)) {
        const int w = 2 * GetSystemMetrics(SM_CXICON);
        const int h = 2 * GetSystemMetrics(SM_CYICON);
        icon->setFixedSize(w + 8, h + 8);
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(AppIconPixmap(std::min(w, h)));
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
