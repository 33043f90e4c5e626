#pragma once
// The toolbar's card-face box: a sorted, owner-drawn drop-down list of font
// family names whose item data is the font type of the family; TrueType
// families (type bit 4) carry the TrueType mark in the drop-down list.

#include <QComboBox>

class CFontComboResources;

class CFontComboBox : public QComboBox {
    Q_OBJECT
public:
    enum : unsigned { TRUETYPE_FONTTYPE = 4 };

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
    // Selects the first item that starts with `prefix` (case-insensitive);
    // answers its index or -1 (the selection is then left as it was).
    int SelectString(const QString& prefix);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class CFontComboDelegate;
    int m_textHeight = 0;
    const CFontComboResources* m_pResources = nullptr;
};
