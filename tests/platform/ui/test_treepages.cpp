// A long list added to a tree in pages: the first page at once, the rest while the program
// is idle, and the whole list for anything that asks about it.
#include <QTest>

#include "platform/ui/treeview.h"

using namespace platform;

namespace {

// Items "1".."total" handed out in the pages asked for; counts the calls and their sizes.
struct CountingSource {
    int total = 0;
    int next = 1;
    QList<int> asked;
    TreeView::ItemPages pages()
    {
        return [this](QList<TreeView::NewItem> &items, int count) {
            asked << count;
            for (int n = 0; next <= total && (count < 0 || n < count); ++n, ++next)
                items.append({QString::number(next), 1, next});
            return next <= total;
        };
    }
};

// The texts of the children of `parent` as the view's model holds them now: what is
// shown, without asking the tree (which would complete the list).
QStringList shownChildren(const TreeView &tree, int parent)
{
    const QModelIndex at = tree.modelIndex(parent);
    QStringList texts;
    for (int row = 0; row < tree.model()->rowCount(at); ++row)
        texts << tree.model()->index(row, 0, at).data().toString();
    return texts;
}

QStringList numbers(int from, int to)
{
    QStringList texts;
    for (int i = from; i <= to; ++i)
        texts << QString::number(i);
    return texts;
}

void waitUntilWhole(const TreeView &tree)
{
    for (int turn = 0; turn < 1000 && tree.hasPendingItems(); ++turn)
        QCoreApplication::processEvents();
}

} // namespace

class TestTreePages : public QObject {
    Q_OBJECT
private slots:
    void theFirstPageComesAtOnceAndTheRestWhileIdle()
    {
        TreeView tree;
        const int root = tree.addItem(-1, QStringLiteral("医生"), 0, 0);
        CountingSource source{5000};
        tree.addItemsInPages(root, source.pages());
        QVERIFY(tree.hasPendingItems());
        const QStringList first = shownChildren(tree, root);
        QVERIFY(!first.isEmpty() && first.size() < 5000);
        QCOMPARE(first, numbers(1, int(first.size())));

        waitUntilWhole(tree);
        QVERIFY(!tree.hasPendingItems());
        QCOMPARE(shownChildren(tree, root), numbers(1, 5000));
        QCOMPARE(tree.itemCount(), 5001);
        QCOMPARE(tree.itemValue(5000), 5000);
        // Every page but the first while idle, none of them the whole rest at once.
        QVERIFY(source.asked.size() > 2);
        QVERIFY(!source.asked.contains(-1));
    }

    // Whatever asks about the items gets every one of them, in order.
    void askingAboutTheItemsCompletesTheList_data()
    {
        QTest::addColumn<QString>("question");
        QTest::newRow("item count") << "itemCount";
        QTest::newRow("child count") << "childCount";
        QTest::newRow("an item past those shown") << "itemText";
        QTest::newRow("selecting one past those shown") << "setCurrentItem";
        QTest::newRow("adding another item") << "addItem";
    }
    void askingAboutTheItemsCompletesTheList()
    {
        QFETCH(QString, question);
        TreeView tree;
        const int root = tree.addItem(-1, QStringLiteral("医生"), 0, 0);
        CountingSource source{3000};
        tree.addItemsInPages(root, source.pages());
        if (question == QStringLiteral("itemCount")) {
            QCOMPARE(tree.itemCount(), 3001);
        } else if (question == QStringLiteral("childCount")) {
            QCOMPARE(tree.childCount(root), 3000);
        } else if (question == QStringLiteral("itemText")) {
            QCOMPARE(tree.itemText(2999), QStringLiteral("2999"));
        } else if (question == QStringLiteral("setCurrentItem")) {
            tree.setCurrentItem(2500);
            QCOMPARE(tree.currentItem(), 2500);
            QCOMPARE(tree.itemText(tree.currentItem()), QStringLiteral("2500"));
        } else {
            const int added = tree.addItem(root, QStringLiteral("新"), 0, -1);
            QCOMPARE(added, 3001);
        }
        QVERIFY(!tree.hasPendingItems());
        QCOMPARE(source.asked.last(), -1);
        QStringList expected = numbers(1, 3000);
        if (question == QStringLiteral("addItem"))
            expected << QStringLiteral("新");
        QCOMPARE(shownChildren(tree, root), expected);
    }

    // A list the user cleared or whose folder went is never asked for again.
    void clearingTheTreeOrRemovingTheFolderStopsThePages()
    {
        for (const bool wholeTree : {true, false}) {
            TreeView tree;
            const int root = tree.addItem(-1, QStringLiteral("医生"), 0, 0);
            CountingSource source{3000};
            tree.addItemsInPages(root, source.pages());
            const qsizetype calls = source.asked.size();
            if (wholeTree)
                QVERIFY((tree.removeAllItems(), true));
            else
                QVERIFY(tree.removeItem(root));
            QVERIFY(!tree.hasPendingItems());
            for (int turn = 0; turn < 20; ++turn)
                QCoreApplication::processEvents();
            QCOMPARE(source.asked.size(), calls);
            QCOMPARE(tree.itemCount(), 0);
        }
    }

    void removingAListedItemKeepsTheRestComing()
    {
        TreeView tree;
        const int root = tree.addItem(-1, QStringLiteral("医生"), 0, 0);
        CountingSource source{3000};
        tree.addItemsInPages(root, source.pages());
        tree.setCurrentItem(3);
        QVERIFY(tree.removeItem(3)); // the patient "3", moved away
        QCOMPARE(tree.currentItem(), -1);
        QVERIFY(tree.hasPendingItems());
        waitUntilWhole(tree);
        QStringList expected = numbers(1, 3000);
        expected.removeOne(QStringLiteral("3"));
        QCOMPARE(shownChildren(tree, root), expected);
    }

    void aSecondListReplacesNothingOfTheFirst()
    {
        TreeView tree;
        const int first = tree.addItem(-1, QStringLiteral("甲"), 0, 0);
        CountingSource one{1000};
        tree.addItemsInPages(first, one.pages());
        const int second = tree.addItem(-1, QStringLiteral("乙"), 0, 0);
        QCOMPARE(second, 1001);
        CountingSource two{600};
        tree.addItemsInPages(second, two.pages());
        waitUntilWhole(tree);
        QCOMPARE(shownChildren(tree, first), numbers(1, 1000));
        QCOMPARE(shownChildren(tree, second), numbers(1, 600));
    }

    void anEmptyOrFailingSourceAddsNothing()
    {
        TreeView tree;
        const int root = tree.addItem(-1, QStringLiteral("医生"), 0, 0);
        tree.addItemsInPages(root, [](QList<TreeView::NewItem> &, int) { return false; });
        QVERIFY(!tree.hasPendingItems());
        QCOMPARE(tree.itemCount(), 1);
    }
};

QTEST_MAIN(TestTreePages)
#include "test_treepages.moc"
