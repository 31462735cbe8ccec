// The outpatient-prescription tree of left page 4: prescriptions of all patients found by the
// initials typed into its search box, or all of them by the load-all button, in the real
// started window.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "package/packagetest.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/outpatientpane.h"

using prescriptiontest::OutpatientPane;

namespace {

MainWindow &w()
{
    return mainWindow();
}

const QString loadAllQuestion = QStringLiteral("  加载全部会耗较长时间，请确认继续加载吗？");

// Every prescription row with a title, in table order.
const QStringList allListed{QStringLiteral("张三|1"),  QStringLiteral("张三丰|2"), QStringLiteral("李四|3"),
                            QStringLiteral("阿张三|4"), QStringLiteral("大写|7"),   QStringLiteral("下划线|8")};

} // namespace

class TestOutpatientPrescriptionTree : public QObject {
    Q_OBJECT

    std::unique_ptr<OutpatientPane> pane_;
    OutpatientPane &pane() { return *pane_; }
    platform::TreeView &tree() { return *w().树型框_门诊处方; }
    QLineEdit &searchBox() { return *w().编辑框_门诊首拼检索1; }

    // The children of the root item, which must be the doctor's and expanded.
    QStringList listed()
    {
        if (tree().itemCount() == 0)
            return {QStringLiteral("<empty tree>")};
        if (tree().itemText(0) != currentUser.doctorName || tree().itemPicture(0) != groupItemImage
            || tree().itemValue(0) != 0 || !tree().isItemExpanded(0))
            return {QStringLiteral("<not the doctor's expanded root>")};
        QStringList titles;
        for (int i = 1; i < tree().itemCount(); ++i) {
            if (tree().parentItem(i) != 0 || tree().itemPicture(i) != 0)
                return {QStringLiteral("<not a child of the root>")};
            titles << tree().itemText(i);
        }
        return titles;
    }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }
    void init()
    {
        pane_ = std::make_unique<OutpatientPane>();
        QVERIFY(pane_->started);
        currentUser.doctorName = QStringLiteral("王医生");
        QVERIFY(w().数据库连接1.execute(QStringLiteral(
            "INSERT INTO \"门诊处方\" (\"编号\", \"首字母\", \"病历\", \"标题\") VALUES "
            "(1, 'zs', '门诊处方', '张三|1'), (2, 'zsf', '门诊处方', '张三丰|2'), (3, 'ls', '门诊处方', '李四|3'), "
            "(4, 'azs', '门诊处方', '阿张三|4'), (5, 'zs', '门诊病历', '张三病历'), (6, 'zs', '门诊处方', ''), "
            "(7, 'ZS', '门诊处方', '大写|7'), (8, 'z_s', '门诊处方', '下划线|8')")));
        w().高级选择夹_左->setCurrentPage(4);
    }
    void cleanup() { pane_.reset(); }

    void typedInitialsListThePrescriptionsWhoseInitialsStartWithThem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("titles");
        // In the order of the initials, letter case ignored, then of the index (the titles).
        QTest::newRow("initials") << "zs" << QStringList{"大写|7", "张三|1", "张三丰|2"};
        QTest::newRow("blanks between initials") << " z s " << QStringList{"大写|7", "张三|1", "张三丰|2"};
        QTest::newRow("longer initials") << "zsf" << QStringList{"张三丰|2"};
        QTest::newRow("capitals") << "ZS" << QStringList{"大写|7", "张三|1", "张三丰|2"};
        QTest::newRow("start only") << "s" << QStringList{};
        QTest::newRow("underscore is a letter") << "z_" << QStringList{"下划线|8"};
        QTest::newRow("blanks only: everything") << "   " << allListed;
    }
    void typedInitialsListThePrescriptionsWhoseInitialsStartWithThem()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, titles);
        searchBox().setText(typed);
        QCOMPARE(listed(), titles);
        // No question, record rows and untitled rows left out, values are the rows' 编号.
        QVERIFY(pane().dialogs().shown().isEmpty());
        for (int i = 1; i < tree().itemCount(); ++i)
            QCOMPARE(tree().itemValue(i),
                     pane().stored(QStringLiteral("SELECT \"编号\" AS v FROM \"门诊处方\" WHERE \"标题\" = ?"), {tree().itemText(i)})
                         .toLongLong());
    }

    void anEmptiedBoxEmptiesTheTree()
    {
        searchBox().setText(QStringLiteral("zs"));
        QCOMPARE(tree().itemCount(), 4);
        searchBox().setText(QString());
        QCOMPARE(tree().itemCount(), 0);
    }

    void loadAllAsksAndCancelKeepsTheSearch()
    {
        searchBox().setText(QStringLiteral("ls"));
        pane().dialogs().answer(platform::AnswerCancel);
        w().按钮_加载全部->click();
        QCOMPARE(pane().dialogs().shownTexts(), QStringList{loadAllQuestion});
        QCOMPARE(pane().dialogs().shown().value(0).style, 33);
        QCOMPARE(pane().dialogs().shown().value(0).caption, platform::productTitle());
        QCOMPARE(searchBox().text(), QStringLiteral("ls"));
        QCOMPARE(listed(), QStringList{QStringLiteral("李四|3")});

        pane().dialogs().answer(platform::AnswerOk);
        w().按钮_加载全部->click();
        QCOMPARE(searchBox().text(), QString());
        QCOMPARE(listed(), allListed);

        // Typing narrows the list again, and a picked prescription opens in the pane.
        searchBox().setText(QStringLiteral("zsf"));
        QCOMPARE(listed(), QStringList{QStringLiteral("张三丰|2")});
        tree().setCurrentItem(1);
        QCOMPARE(pane().selectedTitle(), QStringLiteral("张三丰|2"));
        QCOMPARE(w().高级选择夹_主->currentPage(), 2);
    }

    // Coming back to the page, from the library or after leaving the pane, the item opened
    // before is no longer selected: picking it again opens it again.
    void thePrescriptionOpenedBeforeOpensAgainWhenPickedAgain_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("library, back by the tab") << "tab";
        QTest::newRow("library, back by the copy button") << "copy";
        QTest::newRow("pane left by its exit button") << "exit";
    }
    void thePrescriptionOpenedBeforeOpensAgainWhenPickedAgain()
    {
        QFETCH(QString, way);
        QVERIFY(w().数据库连接1.execute(QStringLiteral(
            "INSERT INTO \"常用处方库\" (\"id\", \"处方名称\", \"药品数据\", \"剂数\") VALUES (1, '桂枝汤', '桂枝|0.05|9|g|0.45', 2)")));
        QVERIFY(w().数据库连接1.execute(
            QStringLiteral("UPDATE \"门诊处方\" SET \"药品数据\" = '白芍|0.1|12|g|1.2', \"药品剂量\" = 3 WHERE \"编号\" = 2")));
        searchBox().setText(QStringLiteral("zsf"));
        tree().setCurrentItem(1);
        QCOMPARE(pane().selectedTitle(), QStringLiteral("张三丰|2"));
        QCOMPARE(pane().names(), QStringList{"白芍"});
        // Each opened prescription shows its own stored dose count.
        QCOMPARE(w().组合框4->selectedText(), QStringLiteral("3"));

        if (way == QStringLiteral("exit")) {
            w().图形按钮_退出4->click();
            QVERIFY(w().高级选择夹_主->isPageOff(2));
        } else {
            w().图形按钮3->click();
            platform::TreeView &library = *w().树型框_常用处方库;
            library.setCurrentItem(1);
            QCOMPARE(pane().selectedTitle(), QStringLiteral("桂枝汤"));
            QCOMPARE(w().组合框4->selectedText(), QStringLiteral("2"));
            if (way == QStringLiteral("tab")) {
                w().高级选择夹_左->setCurrentPage(4);
            } else {
                w().高级表格1->setCell(1, prescriptions::column::check, platform::GridControl::Check, true);
                pane().dialogs().answer(platform::AnswerOk);
                w().按钮_复制->click();
            }
            QCOMPARE(w().高级选择夹_左->currentPage(), 4);
        }
        tree().setCurrentItem(1);
        QCOMPARE(pane().selectedTitle(), QStringLiteral("张三丰|2"));
        QCOMPARE(pane().names(), QStringList{"白芍"});
        QCOMPARE(w().高级选择夹_主->currentPage(), 2);
        QCOMPARE(w().高级选择夹_左->currentPage(), 4);
    }

    // Clearing the tree lets pending events run; a key typed then is answered after the
    // rebuild under way, with the box as it is, never inside it with a stale search.
    void textChangedWhileTheTreeIsClearedIsAnsweredAfterwards_data()
    {
        QTest::addColumn<QString>("typedMeanwhile");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("other initials") << "ls" << QStringList{"李四|3"};
        QTest::newRow("box emptied") << "" << QStringList{"<empty tree>"};
    }
    void textChangedWhileTheTreeIsClearedIsAnsweredAfterwards()
    {
        QFETCH(QString, typedMeanwhile);
        QFETCH(QStringList, titles);
        QTimer::singleShot(0, this, [&] { searchBox().setText(typedMeanwhile); });
        searchBox().setText(QStringLiteral("zs"));
        QCOMPARE(listed(), titles);
    }
};

QTEST_MAIN(TestOutpatientPrescriptionTree)
#include "test_outpatient_prescription_tree.moc"
