// The companion library's utilities: patient pictures, date texts, drug doses, tree
// expansion, the colour chooser and the numbering functions on a real database.
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/dialogs.h"
#include "package/packagetest.h"
#include "platform/modulepackage.h"
#include "platform/ui/treeview.h"
#include "support/fixedclock.h"
#include "support/fixture.h"

using namespace platform;

// Checks the package's free functions, mostly by comparing what a call returns with a literal. The
// package is loaded before the first test and released after the last, so each slot can call it at
// once. A slot with a _data partner runs once per row of that table. Tests that need a known time
// or a chosen colour put a fixed clock or a dialog hook in place first. largestNumbers alone opens
// a database, in a program folder that lives as long as the slot.
class TestPackageUtilities : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }

    void patientPicture_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("picture");
        const QString m = QStringLiteral("男"), f = QStringLiteral("女");
        // The ages sit on both sides of each band edge: 2 and 3, 13 and 14, 59 and 60. Below 3
        // both sexes share picture 1. From 3 up a male gets the odd number and a female the next
        // even one: 3 and 4, 5 and 6, 7 and 8.
        QTest::newRow("newborn boy") << 0 << m << 1;
        QTest::newRow("girl of 2") << 2 << f << 1;
        QTest::newRow("boy of 3") << 3 << m << 3;
        QTest::newRow("girl of 13") << 13 << f << 4;
        QTest::newRow("man of 14") << 14 << m << 5;
        QTest::newRow("woman of 59") << 59 << f << 6;
        QTest::newRow("man of 60") << 60 << m << 7;
        QTest::newRow("woman of 95") << 95 << f << 8;
        // Blanks around the sex must not matter: if the text went unrecognised, the result would
        // be 5, as in the next row.
        QTest::newRow("sex with blanks") << 30 << QStringLiteral(" 女 ") << 6;
        QTest::newRow("sex not given") << 30 << QString() << 5;
        // An age of -1 counts as an adult between 14 and 59. A plain "below 3" check would give
        // picture 1 here.
        QTest::newRow("age not known") << -1 << f << 6;
    }

    void patientPicture()
    {
        QFETCH(int, age);
        QFETCH(QString, sex);
        QFETCH(int, picture);
        QCOMPARE(package::人物头像判定(age, sex), picture);
    }

    void patientPictureIsNeverTheGroupPicture()
    {
        for (int age = -5; age <= 150; ++age) {
            for (const QString &sex : {QStringLiteral("男"), QStringLiteral("女"), QString()}) {
                const int p = package::人物头像判定(age, sex);
                // 2 lies inside the range, so it has to be ruled out by itself. The message
                // carries the inputs because a failure inside a loop has no row name.
                QVERIFY2(p >= 1 && p <= 8 && p != 2, qPrintable(QStringLiteral("%1 %2 -> %3").arg(age).arg(sex).arg(p)));
            }
        }
    }

    void dateTexts()
    {
        {
            const testsupport::FixedClock clock;
            // With 0 as the second argument the day comes from the clock, so the invalid date
            // passed in does no harm.
            QCOMPARE(package::年月日组合文本(QDateTime(), 0, QString(), 0), QStringLiteral("20261221"));
        }
        const QDateTime visit(QDate(2026, 3, 5), QTime(14, 30));
        // Month and day are padded to two digits: 5 March becomes 03 and 05.
        QCOMPARE(package::年月日组合文本(visit, 1, QStringLiteral("-"), 1), QStringLiteral("2026-03-05"));
        QCOMPARE(package::年月日组合文本(visit, 1, QString(), 0), QStringLiteral("20260305"));
        // Chained QString::arg calls could take the separator and the digits after it, as in %03,
        // for a place marker. The separator has to come through unchanged.
        QCOMPARE(package::年月日组合文本(visit, 1, QStringLiteral("%"), 1), QStringLiteral("2026%03%05"));
        // With 1 as the second argument the date passed in is the one used; an invalid one gives
        // an empty text, not today's date.
        QCOMPARE(package::年月日组合文本(QDateTime(), 1, QStringLiteral("-"), 1), QString());
    }

    // The time text of prescription titles: the clock's moment in its form, and every result
    // later than the last even when the clock stands still. The fixed moment is in UTC, so no
    // daylight-saving hour repeats a text, and far ahead of any result an earlier call gave.
    void localTimeText()
    {
        const testsupport::FixedClock clock(QDateTime(QDate(2099, 1, 1), QTime(12, 0), Qt::UTC));
        QString previous = package::取本地时间_组合();
        QCOMPARE(previous, QStringLiteral("2099-01-01 12:00:00.000"));
        // The clock stands still, so each call has to move one millisecond past the last result:
        // 2000 calls lead from 12:00:00.000 to 12:00:02.000.
        for (int i = 0; i < 2000; ++i) {
            const QString next = package::取本地时间_组合();
            // Comparing the texts is comparing the times, because the fields have a fixed width
            // and run from year down to millisecond.
            QVERIFY2(next > previous, qPrintable(previous + u' ' + next));
            previous = next;
        }
        QCOMPARE(previous, QStringLiteral("2099-01-01 12:00:02.000"));
    }

    void drugDose_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::newRow("grams") << QStringLiteral("黄芪 15g") << QStringLiteral("黄芪") << 15.0 << QStringLiteral("g");
        QTest::newRow("fraction") << QStringLiteral("三七粉 1.5g") << QStringLiteral("三七粉") << 1.5 << QStringLiteral("g");
        QTest::newRow("Chinese unit") << QStringLiteral("大枣 3枚") << QStringLiteral("大枣") << 3.0 << QStringLiteral("枚");
        QTest::newRow("no unit") << QStringLiteral("生姜 3") << QStringLiteral("生姜") << 3.0 << QString();
        // The blank here is the full-width one, which a split on the ASCII space alone would miss.
        QTest::newRow("ideographic blank") << QStringLiteral("甘草　6g") << QStringLiteral("甘草") << 6.0 << QStringLiteral("g");
        QTest::newRow("blanks around") << QStringLiteral("  当归  10g  ") << QStringLiteral("当归") << 10.0 << QStringLiteral("g");
        // The last blank stands before the unit, so cutting there would leave "g" as the dose.
        QTest::newRow("blank before unit") << QStringLiteral("白术 12 g") << QStringLiteral("白术") << 12.0 << QStringLiteral("g");
        // The first blank belongs to the name, so the cut has to be at the blank before the
        // number.
        QTest::newRow("blank in name") << QStringLiteral("当归 尾 10g") << QStringLiteral("当归 尾") << 10.0 << QStringLiteral("g");
        QTest::newRow("capital G") << QStringLiteral("黄连 3G") << QStringLiteral("黄连") << 3.0 << QStringLiteral("G");
        // malformed or without a dose: the whole name, quantity 0, no unit
        QTest::newRow("no dose") << QStringLiteral("黄芪") << QStringLiteral("黄芪") << 0.0 << QString();
        QTest::newRow("no blank") << QStringLiteral("黄芪15g") << QStringLiteral("黄芪15g") << 0.0 << QString();
        QTest::newRow("dose alone") << QStringLiteral("15g") << QStringLiteral("15g") << 0.0 << QString();
        QTest::newRow("unit alone") << QStringLiteral("黄芪 g") << QStringLiteral("黄芪 g") << 0.0 << QString();
        QTest::newRow("two points") << QStringLiteral("黄芪 1.2.3g") << QStringLiteral("黄芪 1.2.3g") << 0.0 << QString();
        QTest::newRow("negative") << QStringLiteral("黄芪 -5g") << QStringLiteral("黄芪 -5g") << 0.0 << QString();
        QTest::newRow("letter first") << QStringLiteral("维生素 B12") << QStringLiteral("维生素 B12") << 0.0 << QString();
        QTest::newRow("digit after unit") << QStringLiteral("黄芪 15g2") << QStringLiteral("黄芪 15g2") << 0.0 << QString();
        QTest::newRow("empty") << QString() << QString() << 0.0 << QString();
        // The name is trimmed even when there is no dose, so nothing is left of it.
        QTest::newRow("blanks") << QStringLiteral("   ") << QString() << 0.0 << QString();
    }

    void drugDose()
    {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(double, quantity);
        QFETCH(QString, unit);
        QCOMPARE(package::取药品名称(item), name);
        // Filled beforehand so that rows without a unit prove that the function empties the text,
        // not merely leaves it alone.
        QString gotUnit = QStringLiteral("left over");
        QCOMPARE(package::取药品数量(item, gotUnit), quantity);
        QCOMPARE(gotUnit, unit);
    }

    void expandsEveryItem()
    {
        QTreeWidget tree;
        // Each item belongs to the parent it is given and is deleted with the tree, so none is
        // deleted here.
        auto *root = new QTreeWidgetItem(&tree, {QStringLiteral("医生")});
        auto *child = new QTreeWidgetItem(root, {QStringLiteral("张三")});
        auto *grandchild = new QTreeWidgetItem(child, {QStringLiteral("处方")});
        new QTreeWidgetItem(grandchild, {QStringLiteral("1")});
        auto *second = new QTreeWidgetItem(&tree, {QStringLiteral("文件夹")});
        new QTreeWidgetItem(second, {QStringLiteral("李四")});
        package::树型框_展开所有项目(&tree);
        for (QTreeWidgetItem *item : {root, child, grandchild, second})
            QVERIFY(item->isExpanded());

        // The program's own tree, the same shape: its folders open, its leaves stay as they are.
        platform::TreeView view;
        // A parent of -1 makes a top-level item; the index returned serves as the parent of the
        // next level.
        const int doctor = view.addItem(-1, QStringLiteral("医生"), 0, 0);
        const int patient = view.addItem(doctor, QStringLiteral("张三"), 0, 0);
        const int prescriptions = view.addItem(patient, QStringLiteral("处方"), 0, 0);
        view.addItem(prescriptions, QStringLiteral("1"), 0, 0);
        const int folder = view.addItem(-1, QStringLiteral("文件夹"), 0, 0);
        view.addItem(folder, QStringLiteral("李四"), 0, 0);
        package::树型框_展开所有项目(&view);
        for (int i = 0; i < view.itemCount(); ++i)
            QCOMPARE(view.isItemExpanded(i), view.childCount(i) > 0);
        // The loop alone would also pass if childCount gave 0 throughout and nothing had opened,
        // so one folder is named outright.
        QVERIFY(view.isItemExpanded(prescriptions));
    }

    void colourChooser()
    {
        QColor offered;
        // The hook holds a reference to a local variable, so it must be replaced or removed before
        // the slot ends.
        setDialogHook([&](const DialogRequest &request) {
            offered = request.colour;
            DialogAnswer answer;
            answer.colour = QColor(0xFF, 0x00, 0x00); // red
            return answer;
        });
        // The colour number keeps red in its lowest byte: 0x123456 is offered as red 0x56, green
        // 0x34, blue 0x12, and pure red comes back as 0x0000FF.
        QCOMPARE(package::颜色选择(0x123456, 1), 0x0000FF);
        QCOMPARE(offered, QColor(0x56, 0x34, 0x12));

        setDialogHook([](const DialogRequest &) {
            DialogAnswer answer;
            answer.accepted = false;
            return answer;
        });
        // A cancelled dialog gives back the colour passed in, whatever colour the answer holds.
        QCOMPARE(package::颜色选择(0xC0C0C0, 1), 0xC0C0C0);
        setDialogHook(nullptr);
    }

    void largestNumbers()
    {
        testsupport::ProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        DatabaseConnection connection;
        QVERIFY(connection.connect(folder.databasePath(), folder.password()));
        RecordSet records;
        records.bind(connection);
        for (const char *table : {"在院病人", "出院病人", "待结病人", "门诊处方", "常用处方库"})
            QVERIFY(connection.execute(QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromUtf8(table))));

        // An empty table gives 0, which is distinct from the -1 for a table that cannot be read.
        QCOMPARE(package::读取数据库最大编号_编号(QStringLiteral("在院病人"), records), 0);
        QCOMPARE(package::读取数据库最大编号_id(QStringLiteral("常用处方库"), records), 0);
        QCOMPARE(package::自动住院号编号(connection, records), QStringLiteral("1"));

        // The largest number is neither first nor last, so taking either end row would fail. The
        // admission numbers stored are 30, 120 and 70.
        for (int n : {3, 12, 7})
            QVERIFY(connection.execute(QStringLiteral("INSERT INTO \"在院病人\" (\"编号\", \"住院号\") VALUES (?, ?)"),
                                       {n, n * 10}));
        QVERIFY(connection.execute(QStringLiteral("INSERT INTO \"出院病人\" (\"编号\", \"住院号\") VALUES (1, 300)")));
        QVERIFY(connection.execute(QStringLiteral("INSERT INTO \"待结病人\" (\"编号\", \"住院号\") VALUES (2, 45)")));
        QVERIFY(connection.execute(QStringLiteral("INSERT INTO \"常用处方库\" (\"id\") VALUES (41)")));
        // outpatient numbers outgrow 32 bits
        QVERIFY(connection.execute(QStringLiteral("INSERT INTO \"门诊处方\" (\"编号\") VALUES (?)"), {qint64(20261221000001)}));

        QCOMPARE(package::读取数据库最大编号_编号(QStringLiteral("在院病人"), records), 12);
        QCOMPARE(package::读取数据库最大编号_编号(QStringLiteral("门诊处方"), records), qint64(20261221000001));
        QCOMPARE(package::读取数据库最大编号_id(QStringLiteral("常用处方库"), records), 41);
        // The next admission number looks at all three patient tables: their largest are 120, 300
        // and 45, so 301 follows.
        QCOMPARE(package::自动住院号编号(connection, records), QStringLiteral("301"));

        // the table name is a name only: no table of that name, no statement of its own; a
        // table that cannot be read gives no number rather than one that may be in use
        QCOMPARE(package::读取数据库最大编号_编号(QStringLiteral("没有这个表"), records), -1);
        // The quote inside the name must stay part of the name. If it ended the name, the UNION
        // would run and 99 would be the largest number.
        QCOMPARE(package::读取数据库最大编号_编号(QStringLiteral("在院病人\" UNION SELECT 99 --"), records), -1);
        // the record set is left closed and usable
        QVERIFY(!records.isOpen());
        // The record set is still bound to its connection, so it opens again without another bind.
        QVERIFY(records.open(QStringLiteral("SELECT count(*) AS n FROM \"在院病人\"")));
        QCOMPARE(records.integer(QStringLiteral("n")), 3);
        records.close();
    }
};

QTEST_MAIN(TestPackageUtilities)
#include "test_package_utilities.moc"
