// Drug-line text: rebuilding the grid from stored lines, writing rows back as lines, and
// merging pasted lines with their duplicate question.
#include <QTest>

#include "platform/dialogs.h"
#include "platform/grid/gridcontrol.h"
#include "prescriptions/drugclipboard.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/druglinetext.h"
#include "support/scripteddialogs.h"

using platform::GridControl;
using namespace prescriptions;
using testsupport::ScriptedDialogs;

namespace {

// A drug grid without the pane around it, so the text routines can be tried by themselves. Rows
// made by add() have no line number, purchase price or hidden fields; a test sets those it needs.
struct Grid {
    GridControl grid{column::count};
    // The layout brings the header row, which is why the first add() returns 1.
    Grid() { layOutDrugGrid(grid); }
    // The values are QVariants so that a test can store either a number or text; the routines
    // under test meet both.
    int add(const QString &name, const QVariant &price, const QVariant &quantity, const QString &unit,
            const QVariant &amount)
    {
        grid.appendRow();
        const int r = grid.rowCount() - 1;
        grid.setCell(r, column::name, GridControl::Plain, name);
        grid.setCell(r, column::retailPrice, GridControl::Plain, price);
        grid.setCell(r, column::quantity, GridControl::Plain, quantity);
        grid.setCell(r, column::unit, GridControl::Plain, unit);
        grid.setCell(r, column::amount, GridControl::Plain, amount);
        return r;
    }
    // Row r as its visible columns 0 to 9, each as text.
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < column::count; ++c)
            cells << grid.cellText(r, c);
        return cells;
    }
};

const QString crlf = QStringLiteral("\r\n");

} // namespace

class TestDrugLines : public QObject {
    Q_OBJECT
private slots:
    void fillFromStoredLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("sum");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("empty") << QString() << 0.0 << QList<QStringList>{};
        // The stored fields skip the purchase price: fields 1 to 5 go to columns 1, 3, 4, 5 and 6,
        // and fields 6 to 8 to columns 7 to 9. Column 0 gets the row number.
        QTest::newRow("two 5-field lines")
            << QStringLiteral("黄芪|0.5|7|g|3.5\r\n甘草|0.25|5|g|1.25") << 4.75
            << QList<QStringList>{{"1", "黄芪", "", "0.5", "7", "g", "3.5", "", "", ""},
                                  {"2", "甘草", "", "0.25", "5", "g", "1.25", "", "", ""}};
        QTest::newRow("8-field line")
            << QStringLiteral("阿莫西林胶囊|12|1|盒|12|0.25g×24粒|口服|胶囊剂") << 12.0
            << QList<QStringList>{{"1", "阿莫西林胶囊", "", "12", "1", "盒", "12", "0.25g×24粒", "口服", "胶囊剂"}};
        // From five fields on a line makes a row of its first eight; a shorter one makes none
        // and counts nothing, and the rows after it are numbered on.
        QTest::newRow("6 fields") << QStringLiteral("黄芪|0.5|7|g|3.5|x") << 3.5
                                  << QList<QStringList>{{"1", "黄芪", "", "0.5", "7", "g", "3.5", "x", "", ""}};
        QTest::newRow("4 fields") << QStringLiteral("黄芪|0.5|7|g") << 0.0 << QList<QStringList>{};
        // The middle line is a lone bar, that is, two empty fields, and the closing line break
        // leaves an empty last line. Neither makes a row, so 甘草 is number 2 and the sum is 3.5 +
        // 1.25.
        QTest::newRow("a short line between")
            << QStringLiteral("黄芪|0.5|7|g|3.5\r\n|\r\n甘草|0.25|5|g|1.25\r\n") << 4.75
            << QList<QStringList>{{"1", "黄芪", "", "0.5", "7", "g", "3.5", "", "", ""},
                                  {"2", "甘草", "", "0.25", "5", "g", "1.25", "", "", ""}};
        // The ninth field is dropped. The amount abc stays in its cell as text but adds 0, so the
        // sum is 2.
        QTest::newRow("9 fields and a text amount")
            << QStringLiteral("a|1|1|g|2|s|u|f|extra\r\nb|1|1|g|abc") << 2.0
            << QList<QStringList>{{"1", "a", "", "1", "1", "g", "2", "s", "u", "f"}, {"2", "b", "", "1", "1", "g", "abc", "", "", ""}};
    }

    void fillFromStoredLines()
    {
        QFETCH(QString, text);
        QFETCH(double, sum);
        QFETCH(QList<QStringList>, rows);
        Grid g;
        g.add(QStringLiteral("旧药"), 1, 1, QStringLiteral("g"), 1); // replaced by the stored rows
        // The returned sum is for one dose; fillDrugGrid knows nothing of doses, and multiplying
        // is left to its caller.
        QCOMPARE(fillDrugGrid(g.grid, text), sum);
        // Less one for the header row, which the refill must keep.
        QCOMPARE(g.grid.rowCount() - 1, rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(g.row(i + 1), rows.at(i));
            // The number sits beside an unticked box: the row reads as not ticked.
            QVERIFY(!g.grid.isCellChecked(i + 1, column::check));
        }
        QCOMPARE(g.grid.cellText(0, column::name), QStringLiteral("药品名称"));
    }

    void linesOfTickedRowsOnly()
    {
        Grid g;
        g.add(QStringLiteral("黄芪"), 0.5, 7, QStringLiteral("g"), 3.5);
        // The product is left to binary arithmetic on purpose: whatever error it carries, the
        // written line has to read 0.9.
        const int second = g.add(QStringLiteral("甘草"), 0.06, 15, QStringLiteral("g"), 0.06 * 15);
        g.add(QStringLiteral("当归"), 1, 1, QStringLiteral("g"), 1);
        g.grid.setCell(second, column::specification, GridControl::Plain, QStringLiteral("饮片"));
        g.grid.setCell(second, column::check, GridControl::Check, true);
        // One line of 8 fields, without a line break; the amount in its shortest form.
        QCOMPARE(drugLineTextOfGrid(g.grid, fullDrugLineFields, true), QStringLiteral("甘草|0.06|15|g|0.9|饮片||"));

        // Three lines have two breaks between them and none after the last.
        QCOMPARE(drugLineTextOfGrid(g.grid, fullDrugLineFields, false).count(crlf), 2);
        QCOMPARE(drugLineTextOfGrid(g.grid, shortDrugLineFields, false).split(crlf).at(0),
                 QStringLiteral("黄芪|0.5|7|g|3.5"));
        // A line number in the check column is not a tick; a ticked row without a name is left out.
        fillDrugGrid(g.grid, QStringLiteral("黄芪|0.5|7|g|3.5\r\n|1|1|g|1"));
        QCOMPARE(drugLineTextOfGrid(g.grid, fullDrugLineFields, true), QString());
        g.grid.setCell(2, column::check, GridControl::Check, true);
        QCOMPARE(drugLineTextOfGrid(g.grid, fullDrugLineFields, true), QString());
        // The row without a name is left out here too, where no tick is asked for, and no stray
        // line break remains.
        QCOMPARE(drugLineTextOfGrid(g.grid, shortDrugLineFields, false), QStringLiteral("黄芪|0.5|7|g|3.5"));
    }

    void pasteAddsNewRowsWithoutTheHiddenFields()
    {
        Grid source;
        const int r = source.add(QStringLiteral("阿莫西林胶囊"), 12.0, 2, QStringLiteral("盒"), 24.0);
        source.grid.setCell(r, column::specification, GridControl::Plain, QStringLiteral("0.25g×24粒"));
        source.grid.setCell(r, column::check, GridControl::Check, true);
        const QString copied = drugLineTextOfGrid(source.grid, fullDrugLineFields, true);

        Grid g;
        ScriptedDialogs dialogs;
        // Besides the copied line there is one of three fields and one of a single field. Both are
        // too short to make a row and are passed over without a message.
        pasteDrugLines(g.grid, copied + crlf + QStringLiteral("短行|1|2") + crlf + QStringLiteral("低库存药名"));
        QCOMPARE(g.grid.rowCount(), 2);
        // Column 0 reads empty, where a row from fillDrugGrid would show its number, and the
        // specification from the copied line has been dropped.
        QCOMPARE(g.row(1), (QStringList{"", "阿莫西林胶囊", "", "12", "2", "盒", "24", "", "", ""}));
        QVERIFY(!g.grid.isCellChecked(1, column::check));
        QCOMPARE(g.grid.cellBackground(1, column::name), whiteRow);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void pasteOfADuplicate_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("newQuantity");
        QTest::addColumn<double>("newAmount");
        // The new amount is price times quantity, rounded to cents: 0.333 × 5 = 1.665 becomes
        // 1.67.
        QTest::newRow("replace") << "0.333" << "10" << "5" << int(platform::AnswerYes) << "5" << 1.67;
        // Replacing keeps the fraction, both in the quantity and in the amount: 2 × 2.5 = 5.
        QTest::newRow("replace with a fraction") << "2" << "10" << "2.5" << int(platform::AnswerYes) << "2.5" << 5.0;
        // The quantities are added and the amount is worked out afresh: (10 + 5) × 0.5 = 7.5.
        QTest::newRow("add up") << "0.5" << "10" << "5" << int(platform::AnswerNo) << "15" << 7.5;
        // Adding up takes both quantities as integers.
        QTest::newRow("add up fractions") << "0.5" << "2.5" << "1" << int(platform::AnswerNo) << "3" << 1.5;
        // An empty quantity counts as 0, so 0 + 4 = 4 and the amount is 4 × 0.5 = 2.
        QTest::newRow("add to a text quantity") << "0.5" << "" << "4" << int(platform::AnswerNo) << "4" << 2.0;
    }

    void pasteOfADuplicate()
    {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, pasted);
        QFETCH(int, answer);
        QFETCH(QString, newQuantity);
        QFETCH(double, newAmount);
        Grid g;
        g.add(QStringLiteral("当归"), 1, 1, QStringLiteral("g"), 1);
        // The amount of 99 fits no price and quantity in the table, so a correct result shows that
        // it was recalculated. The row before it makes sure that the match is found by name and
        // not by position.
        const int d = g.add(QStringLiteral("黄芪"), price, quantity, QStringLiteral("g"), 99);
        ScriptedDialogs dialogs;
        dialogs.answer(answer);
        // The line's own price, unit and amount are not used for a duplicate.
        pasteDrugLines(g.grid, QStringLiteral("黄芪|9|") + pasted + QStringLiteral("|kg|123"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("  检测到药名 [ 黄芪 ] 存在重复，请点击[是]完全替换，点击[否]增量更新！"));
        QCOMPARE(dialogs.shown().at(0).style, 36);
        QCOMPARE(dialogs.shown().at(0).caption, QStringLiteral("Quorvel电子病历管理系统"));
        // Header and the two rows from before: a duplicate changes its row and never appends one.
        QCOMPARE(g.grid.rowCount(), 3);
        QCOMPARE(g.grid.cellText(d, column::quantity), newQuantity);
        QCOMPARE(g.grid.cellNumber(d, column::amount), newAmount);
        QCOMPARE(g.grid.cellText(d, column::retailPrice), price);
        QCOMPARE(g.grid.cellText(d, column::unit), QStringLiteral("g"));
    }

    void aLaterLineMatchesARowTheSamePasteAdded()
    {
        Grid g;
        ScriptedDialogs dialogs;
        // One answer is enough, since the first line meets an empty grid and asks nothing. The
        // second finds the row just added, so the search for duplicates must look at the grid as
        // it stands at each line.
        dialogs.answer(platform::AnswerNo);
        pasteDrugLines(g.grid, QStringLiteral("黄芪|0.5|10|g|5\r\n黄芪|0.5|5|g|2.5"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(g.grid.rowCount(), 2);
        QCOMPARE(g.grid.cellText(1, column::quantity), QStringLiteral("15"));
        // Worked out from the sum: 0.5 × (10 + 5) = 7.5.
        QCOMPARE(g.grid.cellNumber(1, column::amount), 7.5);
    }
};

QTEST_MAIN(TestDrugLines)
#include "test_drug_lines.moc"
