#pragma once
// The toolbar's card-face box: a sorted, owner-drawn drop-down list of font
// family names whose item data is the font type of the family; TrueType
// families (type bit 4) carry the TrueType mark in the drop-down list.

#include <QComboBox>

#include "views/browser/list_box_ex.h"

class CFontComboResources;

class CFontComboBox : public QComboBox {
    Q_OBJECT
public:
    // Font type bit of a TrueType family (as the platform's enumeration gives it).
    enum : unsigned { kTrueTypeFontType = 4 };

    explicit CFontComboBox(QWidget* parent = nullptr);
    ~CFontComboBox() override;

    void SetResources(const CFontComboResources* resources);
    const CFontComboResources* GetResources() const { return m_pResources; }
    // m_textHeight from the box's font.
    void MeasureFont();
    int GetTextHeight() const { return m_textHeight; }
    // Larger of the picture's row height and the text height.
    int MeasureItem() const;

    // Adds a family in sorted place (case-insensitive, as the toolbar's box
    // sorts) with its font type as item data; answers its index.
    int AddFont(const QString& face, unsigned fontType);
    unsigned GetFontType(int index) const;
    // The first item that starts with `prefix` (case-insensitive), or -1.
    int FindString(const QString& prefix) const;
    // Selects the first item that starts with `prefix` (case-insensitive);
    // answers its index or -1 (the selection is then left as it was).
    int SelectString(const QString& prefix);

    // Draws one entry as the platform asks for it: lines of the drop-down
    // list start at x = 0 and show the TrueType mark; the selection field
    // does not and shows the name alone.
    void DrawItem(const DRAWITEMSTRUCT& di);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class CFontComboDelegate;
    int m_textHeight = 0;
    const CFontComboResources* m_pResources = nullptr;
};
