#pragma once
// A tab control whose pages can be switched off (their tabs are then not offered) and on,
// shown and re-captioned, addressed by page index.
//
// Places of the units on a page are given, as the design gives them, relative to the tab
// control itself (tabs included); pageOrigin() turns them into places on the page.
#include <QTabWidget>

namespace platform {

class TabControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget *parent = nullptr);

    // Adds a page (a plain widget the units are placed on) and returns it.
    QWidget *addPage(const QString &caption);
    QWidget *page(int index) const { return widget(index); }
    int pageCount() const { return count(); }

    void setPageOff(int index, bool off = true);
    bool isPageOff(int index) const;
    // The page shown, -1 for none.
    int currentPage() const { return currentIndex(); }
    // Shows the page. A page that is off is shown too; its tab stays hidden.
    void setCurrentPage(int index) { setCurrentIndex(index); }
    // The same caption again changes nothing (the tab bar would lay out and repaint the
    // whole tab control).
    void setPageCaption(int index, const QString &caption)
    {
        if (tabText(index) == caption)
            return;
        setTabText(index, caption);
        fitCaptions();
    }
    QString pageCaption(int index) const { return tabText(index); }

    // Keeps every page's caption whole and inside the control's width: the tabs' text takes
    // the largest size, from largestPointSize down to smallestPointSize in half points, at
    // which the tabs of all pages fit side by side. Pages switched off count too, so the size
    // stays when they come back. Where not even the smallest size fits, the captions stay whole
    // and the tab bar scrolls (when it uses scroll buttons).
    void keepCaptionsWhole(qreal largestPointSize, qreal smallestPointSize);

    // Top-left corner of the page area in the tab control's own coordinates.
    QPoint pageOrigin() const;
    // A unit's place on a page, in the tab control's coordinates, and back.
    QRect placeInControl(const QWidget *unit) const;
    void placeUnit(QWidget *unit, int left, int top, int width, int height) const;

signals:
    // A mouse button pressed on the tabs: 1 for the right button, 0 for any other.
    void tabBarButtonPressed(int rightButton);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The text size of keepCaptionsWhole for the control's width now.
    void fitCaptions();
    qreal largestCaptionSize_ = 0;
    qreal smallestCaptionSize_ = 0;

    // Where a widget on one of the pages (the page itself or a panel on it) has its origin,
    // in the tab control's coordinates.
    QPoint originOf(const QWidget *container) const;
};

} // namespace platform
