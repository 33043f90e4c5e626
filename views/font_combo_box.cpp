/*
 * Keeps a sorted list of font names and paints both the open list and the closed box through one
 * routine, DrawItem. The delegate calls it for each list line and paintEvent for the selection
 * field; DrawItem tells the two apart only by whether the rectangle starts at x = 0. The type
 * stored by AddFont as item data comes back through GetFontType to decide on the mark. Colours and
 * picture sizes come from the shared resources, or from system colours and a fixed width when none
 * are set.
 */
#include "views/font_combo_box.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "platform/system_info.h"
#include "views/browser/list_resources.h"

// The drop-down list's lines, drawn by the box itself.
class CFontComboDelegate : public QStyledItemDelegate {
public:
    // The box is also the delegate's parent, so Qt deletes the delegate with it and m_box does not
    // outlive its target.
    explicit CFontComboDelegate(CFontComboBox* box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The list's lines are drawn with their rectangle starting at x = 0.
        CPainterDC dc(painter, painter->device());
        DRAWITEMSTRUCT di;
        di.itemID = index.row();
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = (option.state & QStyle::State_Selected ? ODS_SELECTED : 0u) |
                       (option.state & QStyle::State_HasFocus ? ODS_FOCUS : 0u);
        di.pDC = &dc;
        const QRect r = option.rect;
        di.rcItem = CRect(0, r.top(), r.right() + 1, r.bottom() + 1);
        m_box->DrawItem(di);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), m_box->MeasureItem()};
    }

private:
    CFontComboBox* m_box;
};

CFontComboBox::CFontComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new CFontComboDelegate(this));
    setEditable(false);
    // Without this the text height would stay 0 until the font first changes.
    MeasureFont();
}

CFontComboBox::~CFontComboBox() = default;

// The box keeps the pointer without owning it, so the resources must live until the box is gone or
// is given others; nullptr goes back to system colours.
void CFontComboBox::SetResources(const CFontComboResources* resources)
{
    if (resources == m_pResources)
        return;
    m_pResources = resources;
    update();
}

void CFontComboBox::MeasureFont()
{
    m_textHeight = QFontMetrics(font()).height();
}

int CFontComboBox::MeasureItem() const
{
    const int image = m_pResources ? m_pResources->m_imageHeight : 0;
    // The 1 keeps a line from ever having no height, even with no picture and no text height.
    return std::max({image, m_textHeight, 1});
}

int CFontComboBox::AddFont(const QString& face, unsigned fontType)
{
    const int n = count();
    // Sorted as the toolbar's box sorts: without case; equal names keep
    // the order they came in.
    int lo = 0, hi = n;
    // Finds the first place after all names not greater than face, which relies on the items being
    // sorted already. With Arial, Courier, Times and a new "courier", mid 1 moves lo to 2, mid 2
    // moves hi to 2, and the name goes in at 2.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (itemText(mid).compare(face, Qt::CaseInsensitive) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    insertItem(lo, face, fontType);
    return lo;
}

unsigned CFontComboBox::GetFontType(int index) const
{
    // With no valid index the answer has no type bits set, so no TrueType mark follows from it.
    if (index < 0 || index >= count())
        return 0;
    return itemData(index).toUInt();
}

int CFontComboBox::FindString(const QString& prefix) const
{
    // As the list is sorted, "Cour" finds Courier before Courier New. An empty prefix matches the
    // first item.
    for (int i = 0; i < count(); ++i)
        if (itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    return -1;
}

int CFontComboBox::SelectString(const QString& prefix)
{
    const int i = FindString(prefix);
    if (i >= 0) {
        // Slots connected to the box's signals do not run for a selection made here.
        const QSignalBlocker quiet(this);
        setCurrentIndex(i);
    }
    return i;
}

void CFontComboBox::DrawItem(const DRAWITEMSTRUCT& di)
{
    CDC& dc = *di.pDC;
    // paintEvent passes -1 when nothing is selected; the field then stays as the style drew it.
    if (di.itemID < 0) {
        if (di.itemAction & ODA_FOCUS) {
            CRect rc = di.rcItem;
            rc.bottom = rc.top + m_textHeight;
            dc.DrawFocusRect(rc);
        }
        return;
    }
    const bool selected = (di.itemState & ODS_SELECTED) != 0;
    if (di.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const COLORREF back = m_pResources ? (selected ? m_pResources->m_colorHighlight : m_pResources->m_colorWindow)
                                           : GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        const COLORREF ink = m_pResources
                                 ? (selected ? m_pResources->m_colorHighlightText : m_pResources->m_colorWindowText)
                                 : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        dc.SetBkColor(back);
        dc.SetTextColor(ink);
        dc.FillSolidRect(di.rcItem, back);

        const bool inList = di.rcItem.left == 0;
        CRect text = di.rcItem;
        if (inList) {
            if (m_pResources && (GetFontType(di.itemID) & kTrueTypeFontType))
                m_pResources->DrawCell(dc, di.rcItem.left + 1, di.rcItem.top, 0, selected);
            // Names without the mark are indented as well, so all names line up: 16 + 3 = 19 units
            // in when there are no resources.
            text.left += (m_pResources ? m_pResources->m_imageWidth : 16) + 3;
        }
        LogFontDesc face;
        const QFont f = font();
        face.faceName = f.family();
        // A negative height asks for the character height rather than the cell height. pixelSize()
        // is -1 for a font set in points; those are converted with rounding, 10 points at 96 dpi
        // giving (960 + 36) / 72 = 13.
        face.height = f.pixelSize() > 0 ? -f.pixelSize() : -((f.pointSize() * logicalDpiY() + 36) / 72);
        face.weight = f.weight() >= QFont::Bold ? FW_BOLD : FW_NORMAL;
        const CFont previous = dc.SelectObject(CFont{face});
        // The list is no wider than the box: a longer name ends in an ellipsis.
        dc.DrawText(itemText(di.itemID), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT | DT_END_ELLIPSIS);
        dc.SelectObject(previous);
    }
    if ((di.itemAction & ODA_FOCUS) || ((di.itemAction & ODA_DRAWENTIRE) && (di.itemState & ODS_FOCUS)))
        dc.DrawFocusRect(di.rcItem);
}

void CFontComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = {};
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    // The selection field: its rectangle does not start at x = 0, so the
    // name is drawn alone.
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // At 0 DrawItem would take the field for a list line and add the indent and the mark.
    if (field.left() == 0)
        field.setLeft(1);
    CPainterDC dc(&painter, this);
    DRAWITEMSTRUCT di;
    di.itemID = currentIndex();
    di.itemAction = ODA_DRAWENTIRE;
    di.itemState = hasFocus() ? (ODS_SELECTED | ODS_FOCUS) : 0u;
    di.pDC = &dc;
    di.rcItem = CRect(field.left(), field.top(), field.right() + 1, field.bottom() + 1);
    DrawItem(di);
}

void CFontComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        MeasureFont();
}
