#include "platform/drop_down.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QProxyStyle>

#include <algorithm>

namespace {
const char* const kBoundProperty = "tavDropDownBound";

class CDropBelowStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* DropBelowStyle()
{
    static QPointer<CDropBelowStyle> style;
    if (!style) {
        style = new CDropBelowStyle;
        style->setParent(qApp);
    }
    return style;
}
}

void BoundDropDown(QComboBox* combo, int listHeight)
{
    if (!combo)
        return;
    combo->setStyle(DropBelowStyle());
    QAbstractItemView* view = combo->view();
    view->setTextElideMode(Qt::ElideRight);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A list made under the menu-like popup has its scroll bar switched off.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Rows are at least a line of the font high: that many always fill the
    // bound, and the bound itself keeps the list within its height.
    const int line = std::max(1, combo->fontMetrics().height());
    const int bound = std::max(listHeight, line + 4);
    combo->setMaxVisibleItems(std::max(1, bound / line));
    if (QWidget* container = view->parentWidget())
        container->setMaximumHeight(bound);
    combo->setProperty(kBoundProperty, bound);
}

int DropDownBound(const QComboBox* combo)
{
    return combo ? combo->property(kBoundProperty).toInt() : 0;
}
