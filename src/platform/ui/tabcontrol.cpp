/*
 * Extends QTabWidget with pages that can be hidden and with conversion between two coordinate
 * systems: that of the whole control and that of the widget a unit sits on. Both placeInControl()
 * and placeUnit() rest on originOf(), which adds up positions from the unit's container to its
 * page, then adds pageOrigin(). Presses on the tabs are picked up by an event filter, because the
 * tab bar, a child widget, receives them.
 */
#include "platform/ui/tabcontrol.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace platform {

TabControl::TabControl(QWidget *parent) : QTabWidget(parent)
{
    tabBar()->installEventFilter(this);
}

QWidget *TabControl::addPage(const QString &caption)
{
    auto *page = new QWidget;
    addTab(page, caption);
    return page;
}

void TabControl::setPageOff(int index, bool off)
{
    setTabVisible(index, !off);
}

bool TabControl::isPageOff(int index) const
{
    // An index out of range counts as not off.
    return index >= 0 && index < count() && !isTabVisible(index);
}

QPoint TabControl::pageOrigin() const
{
    // The same rectangle QTabWidget gives its pages.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

QPoint TabControl::originOf(const QWidget *container) const
{
    // Summed up from the page, so the answer holds before the pages have been laid out.
    QPoint offset;
    for (const QWidget *w = container; w; w = w->parentWidget()) {
        // At the page the walk stops, and the page's own pos() is not used. With the page area at
        // (2, 30) and a panel at (10, 20) on the page, the panel's origin is (12, 50).
        if (indexOf(const_cast<QWidget *>(w)) >= 0)
            return pageOrigin() + offset;
        offset += w->pos();
    }
    // Reached when the container lies on none of the pages; mapTo() needs it to be this control or
    // a widget inside it.
    return container ? container->mapTo(this, QPoint(0, 0)) : QPoint();
}

QRect TabControl::placeInControl(const QWidget *unit) const
{
    return QRect(originOf(unit->parentWidget()) + unit->pos(), unit->size());
}

void TabControl::placeUnit(QWidget *unit, int left, int top, int width, int height) const
{
    const QPoint origin = originOf(unit->parentWidget());
    // The reverse of placeInControl(): left 17, top 55 on a panel with origin (12, 50) gives (5,
    // 5) on the panel.
    unit->setGeometry(left - origin.x(), top - origin.y(), width, height);
}

bool TabControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabBar() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        emit tabBarButtonPressed(mouse->button() == Qt::RightButton ? 1 : 0);
    }
    // The press is only observed; it goes on to the tab bar, which still switches pages.
    return QTabWidget::eventFilter(watched, event);
}

} // namespace platform
