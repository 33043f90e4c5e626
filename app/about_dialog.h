#pragma once
// The about box (dialog 100): the application icon at twice its size, the
// physical memory and the free disk space of the current directory.

#include "platform/dialog.h"

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    static QString MemoryText();
    static QString DiskSpaceText(const QString& directory);

protected:
    bool OnInitDialog() override;

private:
    // Left edge of the leftmost control other than the icon.
    int TextsLeft(const QWidget* icon) const;
};
