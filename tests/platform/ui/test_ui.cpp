// The index-based widget helpers: trees, combos, tab controls, the picture area, the
// numbered toolbar and the status bar parts.
#include <QSignalSpy>
#include <QTabBar>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "platform/ui/combobox.h"
#include "platform/ui/indexedtoolbar.h"
#include "platform/ui/pictureahead.h"
#include "platform/ui/picturearea.h"
#include "platform/ui/pictures.h"
#include "platform/ui/statusbarparts.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"

using namespace platform;

namespace {
// The size as set in points; Qt gives -1 for a font set in pixels, which would match none of the
// sizes expected below.
qreal captionSize(const TabControl &tabs)
{
    return tabs.tabBar()->font().pointSizeF();
}

// Each caption shown lies whole in its tab.
bool captionsWhole(const TabControl &tabs)
{
    const QTabBar *bar = tabs.tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        // A hidden tab has an empty rectangle and would always look too narrow, so it is skipped.
        if (bar->isTabVisible(i) && bar->tabRect(i).width() < bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
            return false;
    }
    return true;
}

// Each tab shown lies inside the control, so none needs the scroll buttons.
bool tabsInside(const TabControl &tabs)
{
    const QTabBar *bar = tabs.tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        // tabRect is in the bar's coordinates, so the bar's own offset is added. right() is the
        // last pixel inside: in a control 400 wide, 399 still fits and 400 does not.
        if (bar->isTabVisible(i) && bar->x() + bar->tabRect(i).right() >= tabs.width())
            return false;
    }
    return true;
}

// The bar keeps its scroll buttons as child tool buttons even while they are not needed, so their
// visibility is tested, not their existence. They can be visible only once the window is shown.
bool scrolls(const TabControl &tabs)
{
    const QList<QToolButton *> buttons = tabs.tabBar()->findChildren<QToolButton *>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QToolButton *b) { return b->isVisible(); });
}

// A new QPixmap has undefined content until it is filled, and it needs the running GUI
// application, so this is called from within tests only.
QPixmap square(int size, Qt::GlobalColor colour)
{
    QPixmap p(size, size);
    p.fill(colour);
    return p;
}
} // namespace

// Items, pages, buttons and parts are addressed by position, so most checks pin down how positions
// shift when something is added, removed or hidden. Tests that depend on layout, mouse input or
// visibility show the widget first.
class TestUi : public QObject {
    Q_OBJECT
private slots:
    void treeIndexesFollowTreeOrder()
    {
        // Folders first, then children under an earlier folder: the later folders move down.
        TreeView tree;
        QCOMPARE(tree.addItem(-1, QStringLiteral("A"), 0, 0), 0);
        QCOMPARE(tree.addItem(-1, QStringLiteral("B"), 0, 0), 1);
        // a1 takes index 1 directly after its parent, so B moves from 1 to 2. An index kept from
        // before an insertion may therefore name another item afterwards.
        QCOMPARE(tree.addItem(0, QStringLiteral("a1"), 2, 11), 1);
        QCOMPARE(tree.itemText(2), QStringLiteral("B"));
        QCOMPARE(tree.addItem(2, QStringLiteral("b1"), 2, 21), 3);
        // a2 goes behind a1, the last child of A, and gets 2; B moves to 3 and b1 to 4.
        QCOMPARE(tree.addItem(0, QStringLiteral("a2"), 2, 12), 2);
        const QStringList expected{"A", "a1", "a2", "B", "b1"};
        QCOMPARE(tree.itemCount(), 5);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(tree.itemText(i), expected[i]);
        QCOMPARE(tree.itemValue(2), qint64(12));
        QCOMPARE(tree.itemPicture(4), 2);
        QCOMPARE(tree.parentItem(4), 3);
        QCOMPARE(tree.parentItem(0), -1);
        QCOMPARE(tree.childCount(0), 2);
        // Index 9 does not exist, so nothing is added and -1 comes back.
        QCOMPARE(tree.addItem(9, QStringLiteral("x"), 0, 0), -1);
        QCOMPARE(tree.itemPicture(9), -1);
        // A missing item reads as value 0, the same as an item stored with 0, so the value alone
        // does not tell whether an item exists.
        QCOMPARE(tree.itemValue(9), qint64(0));
        // Removing a folder takes its children with it: A, a1 and a2 go, leaving 2 of the 5 items,
        // and B becomes index 0.
        QVERIFY(tree.removeItem(0));
        QCOMPARE(tree.itemCount(), 2);
        QCOMPARE(tree.itemText(0), QStringLiteral("B"));
    }

    void aLargeFillKeepsItsOrder()
    {
        TreeView tree;
        const int root = tree.addItem(-1, QStringLiteral("root"), 9, 0);
        // The root is index 0, so child i must land at i + 1. With this many items, an add that
        // walked the whole tree would make the fill quadratic and show as a slow test.
        for (int i = 0; i < 20000; ++i)
            QCOMPARE(tree.addItem(root, QString::number(i), 5, i + 1), i + 1);
        QCOMPARE(tree.itemCount(), 20001);
        QCOMPARE(tree.itemValue(20000), qint64(20000));
        tree.removeAllItems();
        QCOMPARE(tree.itemCount(), 0);
        QCOMPARE(tree.currentItem(), -1);
    }

    // Items added in one step take the places one-by-one adds give them, also under an
    // earlier folder (the later folders move down).
    void itemsAddedTogetherTakeTreeOrder()
    {
        TreeView tree;
        // Only picture 2 is a real image; 0 and 1 are null icons. An item given the wrong picture
        // number would fail the icon check below.
        tree.setPictures({QIcon(), QIcon(), QIcon(square(8, Qt::red).copy())});
        const int a = tree.addItem(-1, QStringLiteral("A"), 0, 0);
        // The result is the index of the first item added; the others follow it without gaps, here
        // 1 and 2.
        QCOMPARE(tree.addItems(a, {{QStringLiteral("a1"), 2, 11}, {QStringLiteral("a2"), 1, 12}}), 1);
        QCOMPARE(tree.addItem(-1, QStringLiteral("B"), 0, 0), 3);
        // a3 is inserted at 3, in front of B, which moves to 4. That is why b1 and b2 are added
        // under 4 further down.
        QCOMPARE(tree.addItems(a, {{QStringLiteral("a3"), 2, 13}}), 3);
        // An empty list has no first item, so the answer is -1, the same as for an unknown parent.
        QCOMPARE(tree.addItems(a, {}), -1);
        QCOMPARE(tree.addItems(9, {{QStringLiteral("x"), 0, 0}}), -1);
        const QStringList expected{"A", "a1", "a2", "a3", "B"};
        QCOMPARE(tree.itemCount(), 5);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(tree.itemText(i), expected[i]);
        QCOMPARE(tree.itemValue(2), qint64(12));
        QCOMPARE(tree.itemPicture(1), 2);
        QVERIFY(!tree.itemIcon(1).isNull());
        QCOMPARE(tree.parentItem(3), 0);
        QCOMPARE(tree.addItems(4, {{QStringLiteral("b1"), 2, 21}, {QStringLiteral("b2"), 2, 22}}), 5);
        QCOMPARE(tree.itemText(6), QStringLiteral("b2"));
        QCOMPARE(tree.parentItem(6), 4);
    }

    // After a removal the later items move up: what the view shows, the item a click on a row
    // selects and what the indexes read stay the same item.
    void aRemovalKeepsViewAndIndexesTogether()
    {
        TreeView tree;
        tree.resize(200, 300);
        // The view must be laid out before itemRect gives a usable place to click.
        tree.show();
        const int root = tree.addItem(-1, QStringLiteral("root"), 0, 0);
        tree.addItems(root, {{QStringLiteral("a"), 0, 1}, {QStringLiteral("b"), 0, 2}, {QStringLiteral("c"), 0, 3}});
        tree.addItem(-1, QStringLiteral("other"), 0, 0);
        tree.expandItem(root);
        // Before this the order is root, a, b, c, other. Without b, c moves from 3 to 2 and other
        // from 4 to 3.
        QVERIFY(tree.removeItem(2)); // b
        QCOMPARE(tree.itemCount(), 4);
        QCOMPARE(tree.childCount(root), 2);
        for (int i = 0; i < tree.itemCount(); ++i) {
            // Going from an index to the model and back must give the same number; a stale mapping
            // left by the removal shows here.
            QCOMPARE(tree.indexOf(tree.modelIndex(i)), i);
            QCOMPARE(tree.model()->data(tree.modelIndex(i)).toString(), tree.itemText(i));
        }
        QCOMPARE(tree.parentItem(2), root);
        QVERIFY(tree.isItemExpanded(root));
        // Item views take their mouse input on the viewport, and itemRect is used in the same
        // coordinates, so the click goes there.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.itemRect(2).center());
        QCOMPARE(tree.currentItem(), 2);
        // Value 3 belongs to c. If the view and the indexes had drifted apart, the click on row 2
        // would still answer for b, whose value was 2.
        QCOMPARE(tree.itemValue(tree.currentItem()), qint64(3));
        tree.setItemText(2, QStringLiteral("c2"));
        QCOMPARE(tree.model()->data(tree.modelIndex(2)).toString(), QStringLiteral("c2"));
        // An item added after the removal takes the next place under its parent.
        QCOMPARE(tree.addItem(root, QStringLiteral("d"), 0, 4), 3);
        QCOMPARE(tree.itemText(4), QStringLiteral("other"));
    }

    // Every item with children opens, at any depth, also where folders gained and lost
    // children before.
    void expandingAllOpensEveryFolder()
    {
        TreeView tree;
        const int a = tree.addItem(-1, QStringLiteral("A"), 0, 0);
        const int a1 = tree.addItem(a, QStringLiteral("a1"), 0, 0);
        // After these adds the order is A 0, a1 1, a1x 2, a1y 3, a2 4; B follows at 5 and b1 at 6.
        tree.addItems(a1, {{QStringLiteral("a1x"), 0, 0}, {QStringLiteral("a1y"), 0, 0}});
        tree.addItem(a, QStringLiteral("a2"), 0, 0);
        const int b = tree.addItem(-1, QStringLiteral("B"), 0, 0);
        tree.addItem(b, QStringLiteral("b1"), 0, 0);
        QVERIFY(tree.removeItem(b + 1)); // B is empty again
        // a2x takes index 5 and B moves to 6. Removing index 3, a1y, in the next step moves them
        // back to 4 and 5, so the order of these steps matters for the numbers used.
        tree.addItem(4, QStringLiteral("a2x"), 0, 0); // the leaf a2 becomes a folder
        QVERIFY(tree.removeItem(3));                  // a1 keeps a1x
        const QStringList expected{"A", "a1", "a1x", "a2", "a2x", "B"};
        QCOMPARE(tree.itemCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(tree.itemText(i), expected[i]);
        tree.expandAllItems();
        // A, a1 and a2 have children and open. The leaves stay closed, and so does B, which lost
        // its only child and must not still count as a folder.
        const QList<bool> expanded{true, true, false, true, false, false};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(tree.isItemExpanded(i), expanded[i]);
    }

    void selectingFromCodeRaisesTheHandlerButNotForTheSameItem()
    {
        TreeView tree;
        const int root = tree.addItem(-1, QStringLiteral("root"), 9, 0);
        tree.addItem(root, QStringLiteral("张三"), 5, 7);
        tree.addItem(root, QStringLiteral("李四"), 6, 8);
        // The spy is attached after the items are added, so it counts selection changes only.
        QSignalSpy spy(&tree, &TreeView::selectedItemChanged);
        QCOMPARE(tree.currentItem(), -1);
        tree.setCurrentItem(1);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.last().at(0).toInt(), 1);
        tree.setCurrentItem(tree.currentItem()); // itself: nothing runs
        QCOMPARE(spy.size(), 1);
        // Clearing the selection is a change too: the signal comes with -1, so a handler has to
        // accept that as an index.
        tree.setCurrentItem(-1);
        QCOMPARE(tree.currentItem(), -1);
        QCOMPARE(spy.last().at(0).toInt(), -1);
    }

    void removingTheCurrentItemSelectsNoNeighbour()
    {
        TreeView tree;
        const int root = tree.addItem(-1, QStringLiteral("root"), 9, 0);
        tree.addItem(root, QStringLiteral("a"), 5, 1);
        tree.addItem(root, QStringLiteral("b"), 5, 2);
        tree.setCurrentItem(1);
        // Attached after the selection, so only signals caused by the removal are looked at.
        QSignalSpy spy(&tree, &TreeView::selectedItemChanged);
        QVERIFY(tree.removeItem(1));
        QCOMPARE(tree.currentItem(), -1);
        // The removal may raise the signal or not; what is ruled out is a signal naming another
        // item. Qt's item views by default move the current row to a neighbour when it is removed,
        // which here would open an item nobody chose.
        for (const auto &call : spy)
            QCOMPARE(call.at(0).toInt(), -1);
    }

    void treePicturesComeFromTheImageList()
    {
        TreeView tree;
        tree.addItem(-1, QStringLiteral("r"), 1, 0);
        // The item already carries picture number 1, but there is no list yet to look it up in.
        // Setting the list afterwards gives the item its icon without touching the item.
        QVERIFY(tree.itemIcon(0).isNull());
        tree.setPictures({QIcon(square(16, Qt::red)), QIcon(square(16, Qt::blue))});
        QVERIFY(!tree.itemIcon(0).isNull());
        tree.setItemPicture(0, 5); // no such picture: no icon
        QVERIFY(tree.itemIcon(0).isNull());
    }

    // A stored SVG picture as an icon: drawn at the size asked for, never above its own, the
    // disabled look differs from the normal one; a missing picture gives a null icon.
    // Drawn on a worker thread (text included), the same pixels as drawn on this one.
    void aPictureDrawnAheadIsTheProgramPicture()
    {
        for (const char *path : {"start/inpatient.svg", "start/outpatient.svg", "start/object1.png", "start/none.svg"}) {
            const QString file = QString::fromLatin1(path);
            platform::PictureDrawnAhead ahead(file);
            // Drawn on this thread as the reference for the pixel comparison.
            const QImage expected = platform::programPicture(file).toImage();
            QCOMPARE(ahead.picture().toImage(), expected);
            // Two null images compare equal, so the check above would also pass for a picture that
            // failed to load both ways. This one demands that only the missing file gives null.
            QCOMPARE(ahead.picture().isNull(), QByteArray(path) == "start/none.svg");
        }
    }

    void programIconsAreDrawnAtTheirShownSize()
    {
        const QIcon icon = programIcon(QStringLiteral("tree/1.svg"));
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        const QImage small = icon.pixmap(QSize(16, 16)).toImage();
        QCOMPARE(small.size(), QSize(16, 16));
        // Asked for 64 pixels, the icon answers with its own 32, so a caller must be ready for a
        // smaller pixmap than requested.
        QCOMPARE(icon.pixmap(QSize(64, 64)).size(), QSize(32, 32));
        // An entirely transparent pixmap would have the right size as well, so the search looks
        // for at least one pixel with some opacity.
        bool drawn = false;
        for (int y = 0; y < small.height() && !drawn; ++y)
            for (int x = 0; x < small.width() && !drawn; ++x)
                drawn = qAlpha(small.pixel(x, y)) > 0;
        QVERIFY(drawn);
        QVERIFY(icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage() != small);
        QVERIFY(programIcon(QStringLiteral("tree/none.svg")).isNull());
    }

    void comboSelectionFromCodeRaisesNoActivated()
    {
        ComboBox combo;
        combo.addItemWithValue(QStringLiteral("常用处方库"), 0);
        combo.addItemWithValue(QStringLiteral("方"), 42);
        // A plain QComboBox selects the first item added to an empty box; this one must stay at -1
        // until something is selected.
        QCOMPARE(combo.selectedIndex(), -1); // adding selects nothing
        QCOMPARE(combo.currentText(), QString());
        QSignalSpy activated(&combo, &QComboBox::activated);
        combo.selectItem(1);
        // Qt emits activated for a choice made by the user, so a handler connected to it does not
        // run when the program sets the selection.
        QCOMPARE(activated.size(), 0);
        QCOMPARE(combo.selectedValue(), qint64(42));
        QCOMPARE(combo.selectedText(), QStringLiteral("方"));
        QCOMPARE(combo.findItem(QStringLiteral("方")), 1);
        combo.selectItem(-1);
        QCOMPARE(combo.selectedIndex(), -1);
        QCOMPARE(combo.selectedText(), QString());
        // A box with a selection keeps it; an editable box keeps its typed text.
        combo.selectItem(0);
        combo.addItemTexts({QStringLiteral("x")});
        QCOMPARE(combo.selectedIndex(), 0);
        // The second argument makes the box editable. Its text is then independent of the list: no
        // item is selected, yet the typed words stay when an item is added.
        ComboBox usage(nullptr, true);
        usage.setEditText(QStringLiteral("水煎服"));
        usage.addItemWithValue(QStringLiteral("冲服"), 0);
        QCOMPARE(usage.selectedIndex(), -1);
        QCOMPARE(usage.currentText(), QStringLiteral("水煎服"));
    }

    void pagesSwitchedOffAreNotOffered()
    {
        TabControl tabs;
        tabs.resize(400, 300);
        for (const char *caption : {" 首页 ", "病程记录", "门诊处方"})
            tabs.addPage(QString::fromUtf8(caption));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        tabs.setCurrentPage(1);
        // The page is the current one when it is switched off, so the control has to move to
        // another page by itself.
        tabs.setPageOff(1);
        QVERIFY(tabs.isPageOff(1));
        QVERIFY(!tabs.tabBar()->isTabVisible(1));
        QVERIFY(tabs.currentPage() != 1); // the page shown went off: another is shown
        // Only page 0 is now left on, and it must still be selectable.
        tabs.setPageOff(2);
        tabs.setCurrentPage(0);
        QCOMPARE(tabs.currentPage(), 0);
        tabs.setPageOff(1, false);
        QVERIFY(!tabs.isPageOff(1));
        // Page 1 kept its index while it was off, so the caption set here goes to the same page as
        // before.
        tabs.setPageCaption(1, QStringLiteral("格式模板"));
        QCOMPARE(tabs.pageCaption(1), QStringLiteral("格式模板"));
        // A page number that does not exist counts as not off, so this answer does not prove that
        // the page is there.
        QVERIFY(!tabs.isPageOff(7));
    }

    void captionsStayWholeInTheControlsWidth()
    {
        TabControl tabs;
        tabs.setUsesScrollButtons(true);
        // Without eliding, a caption that lacks room cannot be cut short; it has to shrink or the
        // bar has to scroll.
        tabs.setElideMode(Qt::ElideNone);
        for (const char *caption : {"  住院系统  ", "  历史病程  ", " 门诊系统　", "常用处方库", "门诊处方"})
            tabs.addPage(QString::fromUtf8(caption));
        tabs.resize(2000, 300);
        // The full size is 9 points and the smallest 6; the text may move only within this range.
        tabs.keepCaptionsWhole(9, 6);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QCOMPARE(captionSize(tabs), 9.0);
        // The width depends on the fonts of the machine, so the later widths are derived from it.
        // With 600 here, the control is resized to 540 and later to 200.
        const int natural = tabs.tabBar()->sizeHint().width();

        // Narrower than the tabs at 9 pt: a smaller text, every caption whole inside the control.
        tabs.resize(natural * 9 / 10, 300);
        // Lets pending layout and resize events run before the size and the tab places are
        // measured.
        QCoreApplication::processEvents();
        const qreal fitted = captionSize(tabs);
        QVERIFY2(fitted < 9 && fitted >= 6, qPrintable(QString::number(fitted)));
        QVERIFY(captionsWhole(tabs) && tabsInside(tabs) && !scrolls(tabs));
        // A page switched off and on again leaves the size.
        tabs.setPageOff(1);
        // One tab fewer leaves more room, yet the text must not grow, or the captions would change
        // size whenever a page goes off and on.
        QCOMPARE(captionSize(tabs), fitted);
        tabs.setPageOff(1, false);
        QCoreApplication::processEvents();
        QCOMPARE(captionSize(tabs), fitted);
        QVERIFY(captionsWhole(tabs) && tabsInside(tabs));
        // A longer caption takes a smaller text.
        tabs.setPageCaption(3, QStringLiteral("常用处方库（全部）"));
        QCoreApplication::processEvents();
        QVERIFY(captionSize(tabs) < fitted);
        QVERIFY(captionsWhole(tabs) && tabsInside(tabs));

        // Too narrow even at the smallest size: the captions stay whole and the bar scrolls.
        tabs.resize(natural / 3, 300);
        QCoreApplication::processEvents();
        // Even the smallest text does not fit in a third of the natural width. The size stops at 6
        // instead of falling further, and the scroll buttons take over.
        QCOMPARE(captionSize(tabs), 6.0);
        QVERIFY(captionsWhole(tabs));
        QVERIFY(scrolls(tabs));
        // Wide again: the full size.
        tabs.resize(2000, 300);
        QCoreApplication::processEvents();
        // The size is worked out from the room there is now, so it returns to 9 and does not stay
        // at the smallest size reached.
        QCOMPARE(captionSize(tabs), 9.0);
        QVERIFY(captionsWhole(tabs) && tabsInside(tabs) && !scrolls(tabs));
    }

    void unitsArePlacedInTheTabControlsCoordinates()
    {
        TabControl tabs;
        tabs.resize(500, 400);
        QWidget *page = tabs.addPage(QStringLiteral("病程记录"));
        auto *panel = new QWidget(page);
        panel->setGeometry(5, 6, 200, 100);
        auto *unit = new QWidget(panel);
        // The place is given in the coordinates of the tab control, although the unit is a child
        // of the panel, which lies in the page.
        tabs.placeUnit(unit, 40, 60, 30, 20);
        const QPoint origin = tabs.pageOrigin();
        QVERIFY(origin.y() > 0); // the tabs lie above the page
        // The offsets of page and panel are taken off again. With a page origin of (2, 30), the
        // unit would sit at x = 40 - 2 - 5 = 33 and y = 60 - 30 - 6 = 24 in the panel.
        QCOMPARE(unit->pos(), QPoint(40 - origin.x() - 5, 60 - origin.y() - 6));
        QCOMPARE(tabs.placeInControl(unit), QRect(40, 60, 30, 20));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // Checked after showing, when Qt has given the page its real geometry: the origin worked
        // out beforehand must agree with it, or units would be shifted.
        QCOMPARE(unit->mapTo(&tabs, QPoint(0, 0)), QPoint(40, 60)); // as laid out by Qt
    }

    void theTabBarReportsTheRightButton()
    {
        TabControl tabs;
        tabs.addPage(QStringLiteral("a"));
        tabs.addPage(QStringLiteral("b"));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QSignalSpy spy(&tabs, &TabControl::tabBarButtonPressed);
        const QPoint at = tabs.tabBar()->tabRect(0).center();
        QTest::mousePress(tabs.tabBar(), Qt::RightButton, {}, at);
        QTest::mouseRelease(tabs.tabBar(), Qt::RightButton, {}, at);
        QTest::mousePress(tabs.tabBar(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tabs.tabBar(), Qt::LeftButton, {}, at);
        // Each press and release pair gives one signal, not two.
        QCOMPARE(spy.size(), 2);
        // The argument is 1 for the right button and 0 for the left.
        QCOMPARE(spy[0].at(0).toInt(), 1);
        QCOMPARE(spy[1].at(0).toInt(), 0);
    }

    void pictureObjectsAreCreatedClickedAndHovered()
    {
        PictureArea area;
        area.resize(600, 400);
        area.addTemplate(QStringLiteral("动画物体3"), {square(100, Qt::green), square(100, Qt::yellow)});
        // An unknown template gives 0, so 0 is never the number of a real object and can serve as
        // the failure result.
        QCOMPARE(area.createObject(QStringLiteral("没有"), 0, 0), 0);
        const int a = area.createObject(QStringLiteral("动画物体3"), 40, 50);
        const int b = area.createObject(QStringLiteral("动画物体3"), 180, 50);
        QVERIFY(a != 0 && b != 0 && a != b);
        QCOMPARE(area.objectRect(b), QRect(180, 50, 100, 100));
        QCOMPARE(area.objectPicture(a), 0);
        QVERIFY(area.setObjectPicture(a, 1));
        QCOMPARE(area.objectPicture(a), 1);
        // The template has two pictures, 0 and 1, so 2 is refused, as is an object number that
        // does not exist.
        QVERIFY(!area.setObjectPicture(a, 2));
        QVERIFY(!area.setObjectPicture(99, 0));
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        QSignalSpy clicked(&area, &PictureArea::objectClicked);
        QSignalSpy hovered(&area, &PictureArea::objectHovered);
        QSignalSpy ended(&area, &PictureArea::objectHoverEnded);
        // The pointer goes into the first object (x 40 to 139), then straight into the second (x
        // 180 to 279), then onto bare ground. Moving from one object to another must end the first
        // hover as well as begin the second, so two hovers start and two end.
        QTest::mouseMove(&area, QPoint(60, 70));
        QTest::mouseMove(&area, QPoint(200, 70));
        QTest::mouseMove(&area, QPoint(500, 300));
        QCOMPARE(hovered.size(), 2);
        QCOMPARE(hovered[0].at(0).toInt(), a);
        QCOMPARE(hovered[1].at(0).toInt(), b);
        QCOMPARE(ended.size(), 2);
        QCOMPARE(ended[1].at(0).toInt(), b);
        QTest::mouseClick(&area, Qt::LeftButton, {}, QPoint(200, 70));
        QTest::mouseClick(&area, Qt::LeftButton, {}, QPoint(500, 300)); // beside every object
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0].at(0).toInt(), b);
    }

    // A picture given by its maker is made once, when it is first shown or measured, and
    // then shows and hit-tests like one given ready.
    void picturesMadeOnFirstUse()
    {
        PictureArea area;
        area.resize(300, 200);
        // The makers count their own calls, so the checks can tell at which step a picture is made
        // and that it is not made twice.
        int madeAtRest = 0, madeHovered = 0;
        area.addTemplate(QStringLiteral("动画物体1"),
                         QList<PictureArea::PictureMaker>{[&] { ++madeAtRest; return square(80, Qt::green); },
                                                          [&] { ++madeHovered; return square(80, Qt::yellow); }});
        const int a = area.createObject(QStringLiteral("动画物体1"), 10, 20);
        // Creating an object needs only the template's name and place, so no maker has run yet.
        QCOMPARE(madeAtRest + madeHovered, 0);
        QVERIFY(area.setObjectPicture(a, 1)); // its count is known without making it
        QVERIFY(area.setObjectPicture(a, 0));
        QVERIFY(!area.setObjectPicture(a, 2));
        // The rectangle takes its size from the picture, so this is the call that makes picture 0.
        QCOMPARE(area.objectRect(a), QRect(10, 20, 80, 80));
        QCOMPARE(area.objectAt(QPoint(50, 50)), a);
        // Hit-testing at rest must not make the hover picture: (50, 50) lies in the rectangle from
        // (10, 20) to (89, 99), which picture 0 alone decides.
        QCOMPARE(madeHovered, 0);
        QVERIFY(area.setObjectPicture(a, 1));
        // grab paints the widget without showing it, and painting is what makes picture 1.
        const QImage shown = area.grab().toImage();
        QCOMPARE(shown.pixelColor(50, 50), QColor(Qt::yellow));
        // A second painting has to reuse the picture already made; the counts below would be 2
        // otherwise.
        area.grab();
        QCOMPARE(madeAtRest, 1);
        QCOMPARE(madeHovered, 1);
    }

    void toolbarEntriesAreNumberedWithTheirSeparators()
    {
        IndexedToolBar bar;
        QCOMPARE(bar.appendButton(QStringLiteral("打开"), QIcon()), 0);
        QCOMPARE(bar.appendButton(QStringLiteral("保存"), QIcon()), 1);
        // A separator takes a number like a button, so the button after it is 3 and not 2.
        QCOMPARE(bar.appendSeparator(), 2);
        QCOMPARE(bar.appendButton(QStringLiteral("剪切"), QIcon()), 3);
        QVERIFY(bar.isSeparator(2));
        QCOMPARE(bar.caption(3), QStringLiteral("剪切"));
        QSignalSpy spy(&bar, &IndexedToolBar::buttonClicked);
        bar.click(3);
        // Clicking a separator does nothing, so the spy holds only the click on 3.
        bar.click(2);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0].at(0).toInt(), 3);
        // The pressed state is the program's: a click does not change it.
        QVERIFY(!bar.isButtonPressed(3));
        bar.setButtonPressed(3, true);
        bar.click(3);
        QVERIFY(bar.isButtonPressed(3));
        bar.setButtonVisible(1, false);
        QVERIFY(!bar.isButtonVisible(1));
        bar.click(1);
        // The two signals are both from button 3, before and after it was set pressed; the click
        // on the hidden button 1 added none.
        QCOMPARE(spy.size(), 2);
    }

    // What the bar shows: each part's text in its width, a part of width 0 not at all, and
    // a part of width -1 taking the rest of the bar.
    void statusBarParts()
    {
        StatusBarParts bar;
        QCOMPARE(bar.addPart(QStringLiteral(" 设备编号："), 170), 0);
        QCOMPARE(bar.addPart(QStringLiteral("当前权限："), 200), 1);
        QCOMPARE(bar.addPart(QStringLiteral("医师姓名："), -1), 2);
        bar.setPartText(1, QStringLiteral("当前权限：超级管理员"));
        // A width of 0 hides the part but keeps its number, so parts 1 and 2 are still addressed
        // as before.
        bar.setPartWidth(0, 0);
        // Asking for a part that does not exist gives an empty text.
        QCOMPARE(bar.partText(5), QString());
        bar.resize(800, 30);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // Only the bar's own children are wanted, in the order they were created, so that
        // labels[i] is the label of part i.
        const QList<QLabel *> labels = bar.findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(labels.size(), 3);
        QVERIFY(!labels[0]->isVisible());
        QVERIFY(labels[1]->isVisible());
        QCOMPARE(labels[1]->text(), QStringLiteral("当前权限：超级管理员"));
        QCOMPARE(labels[1]->width(), 200);
        QVERIFY(labels[2]->isVisible());
        // With part 0 hidden and part 1 at 200, the last part should get nearly 600 of the 800
        // pixels. The 40 leave room for margins and gaps, so anything over 560 passes on every
        // style.
        QVERIFY2(labels[2]->width() > 800 - 200 - 40, qPrintable(QString::number(labels[2]->width())));
        // right() is the last pixel inside a label, so strictly smaller means that the two do not
        // share a single column.
        QVERIFY(labels[1]->geometry().right() < labels[2]->geometry().left());
    }
};

// Supplies main with the application object, which must exist before any widget or pixmap is
// created in a test.
QTEST_MAIN(TestUi)
#include "test_ui.moc"
