/*
 * Shrinks the tabs' text until the captions of all pages fit the control's width, and converts
 * places between a unit's parent and the whole control. Once keepCaptionsWhole has set a size
 * range, adding a page, changing a caption or a new width runs the fit again. Conversions go
 * through originOf, which climbs from a container to its page and adds the corner of the page
 * area.
 */
#include "platform/ui/tabcontrol.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace platform {
namespace {

class CaptionTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

    // The width the tabs of all pages take side by side in the bar's font, hidden ones too.
    int allTabsWidth() const
    {
        int width = 0;
        for (int i = 0; i < count(); ++i)
            width += tabSizeHint(i).width();
        return width;
    }
    int tallestTab() const
    {
        int height = 0;
        for (int i = 0; i < count(); ++i)
            height = qMax(height, tabSizeHint(i).height());
        return height;
    }

    // Tabs at least this tall: a smaller text leaves the bar's height, and so every place on
    // the pages, as the larger text gave it.
    int keptTabHeight = 0;

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        size.setHeight(qMax(size.height(), keptTabHeight));
        return size;
    }
};

} // namespace

TabControl::TabControl(QWidget *parent) : QTabWidget(parent)
{
    // fitCaptions casts tabBar() to this class unchecked, so the bar must stay a CaptionTabBar. Qt
    // wants the bar set before the first tab is added.
    setTabBar(new CaptionTabBar(this));
    tabBar()->installEventFilter(this);
}

QWidget *TabControl::addPage(const QString &caption)
{
    auto *page = new QWidget;
    addTab(page, caption);
    fitCaptions();
    return page;
}

void TabControl::keepCaptionsWhole(qreal largestPointSize, qreal smallestPointSize)
{
    largestCaptionSize_ = largestPointSize;
    smallestCaptionSize_ = qMin(smallestPointSize, largestPointSize);
    fitCaptions();
}

void TabControl::fitCaptions()
{
    if (largestCaptionSize_ <= 0)
        return;
    auto *bar = static_cast<CaptionTabBar *>(tabBar());
    QFont font = bar->font();
    font.setPointSizeF(largestCaptionSize_);
    bar->setFont(font);
    // Cleared before measuring, or tallestTab() would return at least the old floor and the height
    // could never drop.
    bar->keptTabHeight = 0;
    bar->keptTabHeight = bar->tallestTab();
    for (qreal size = largestCaptionSize_;; size -= 0.5) {
        font.setPointSizeF(size);
        bar->setFont(font);
        // With a range of 11 down to 9.8 the sizes tried are 11, 10.5 and 10; 9.5 lies below the
        // range, so 10 stays even when the tabs are still too wide.
        if (bar->allTabsWidth() <= width() || size - 0.5 < smallestCaptionSize_)
            return;
    }
}

void TabControl::resizeEvent(QResizeEvent *event)
{
    if (event->oldSize().width() != event->size().width())
        fitCaptions();
    QTabWidget::resizeEvent(event);
}

void TabControl::setPageOff(int index, bool off)
{
    setTabVisible(index, !off);
}

bool TabControl::isPageOff(int index) const
{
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
        // The page's own position is left out, since pageOrigin() stands for it: a panel at (10,
        // 20) on a page with origin (2, 30) gives (12, 50).
        if (indexOf(const_cast<QWidget *>(w)) >= 0)
            return pageOrigin() + offset;
        offset += w->pos();
    }
    return container ? container->mapTo(this, QPoint(0, 0)) : QPoint();
}

QRect TabControl::placeInControl(const QWidget *unit) const
{
    return QRect(originOf(unit->parentWidget()) + unit->pos(), unit->size());
}

void TabControl::placeUnit(QWidget *unit, int left, int top, int width, int height) const
{
    const QPoint origin = originOf(unit->parentWidget());
    unit->setGeometry(left - origin.x(), top - origin.y(), width, height);
}

bool TabControl::eventFilter(QObject *watched, QEvent *event)
{
    // The press is reported and still passed on. Directly connected slots run before the tab bar
    // handles it, so currentPage() is then the page shown before the press.
    if (watched == tabBar() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        emit tabBarButtonPressed(mouse->button() == Qt::RightButton ? 1 : 0);
    }
    return QTabWidget::eventFilter(watched, event);
}

} // namespace platform
