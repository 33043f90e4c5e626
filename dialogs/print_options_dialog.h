#pragma once
// The Print Options dialog: card sides, order, line height and size, the
// printed-line options, and which classes, subsystems and graphs print.

#include "dialogs/base_dialog.h"

class CPrintOptionsDialog : public CBaseDialog {
    Q_OBJECT
public:
    CPrintOptionsDialog(CTavDoc& doc, QWidget* parent);

    // -1: no radio button of the group is on.
    int m_printOrder = -1;
    int m_printSides = -1;
    int m_cardSize = -1;
    int m_lineHeightIndex = -1;   // 0 to 3 for 12, 14, 16, 18 pt
    int m_dottedLines = 0;
    int m_dividerPosition = 0;
    int m_printAttributes = 0;

    static constexpr int kMinDivider = 25;
    static constexpr int kMaxDivider = 75;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool UpdateData(bool save) override;
    void FillLists();
    void StorePrintFlags();
};

// The Options menu's Print command: runs the dialog on the design's
// settings and, on OK, writes them back (modified and HINT_UPDATE_ALL only
// when one of them changed) and recounts the selections.
int DoPrintOptions(CTavDoc& doc, QWidget* parent);
