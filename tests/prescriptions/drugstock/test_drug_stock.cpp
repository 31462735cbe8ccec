// The drug tables as the prescription pane reads them (search, exact and prefix reads,
// table names from the settings) and the stock rule with the stock test after an edit.
#include <QTest>

#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/grid/gridcontrol.h"
#include "platform/settings.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/drugtables.h"
#include "prescriptions/stockcheck.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/rows.h"

using platform::GridControl;
using namespace prescriptions;
using testsupport::ScriptedDialogs;

using testsupport::Drug;

// Members are destroyed in reverse order of declaration, so the record set goes before the
// connection it is bound to, and the connection before the folder that holds the database file.
// Keep that order when adding a member.
class TestDrugStock : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ProgramFolder> folder_;
    std::unique_ptr<platform::DatabaseConnection> connection_;
    std::unique_ptr<platform::RecordSet> records_;

    // QVERIFY leaves only this helper when it fails: the failure is recorded, but the calling test
    // still goes on with its next statement.
    void store(const QString &table, const QList<Drug> &drugs)
    {
        QVERIFY(testsupport::storeDrugs(*connection_, table, drugs));
    }

private slots:
    // QTest runs this before every test function and again before every data row, so a table
    // replaced or a setting changed in one row does not reach the next.
    void init()
    {
        folder_ = std::make_unique<testsupport::ProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
        connection_ = std::make_unique<platform::DatabaseConnection>();
        QVERIFY(connection_->connect(folder_->databasePath(), folder_->password()));
        records_ = std::make_unique<platform::RecordSet>();
        records_->bind(*connection_);
        // drugTableName() takes no path, so the settings file reaches it through this global. It
        // has to be set before the two writes below, which go to the same path.
        settingsFilePath = folder_->settingsPath();
        platform::writeSetting(settingsFilePath, QStringLiteral("中草药"), QStringLiteral("对应表名"), QStringLiteral("中草药"));
        // Nothing is written for the section 中药. tableNamesFromTheSettings() depends on that for
        // its case of a table name that is not set.
        platform::writeSetting(settingsFilePath, QStringLiteral("西药"), QStringLiteral("对应表名"), QStringLiteral("药品0"));
        // The numbers are retail price, stock and warning level. 黄芪 15g stands before 黄芪片 10g, and
        // the prefix reads below depend on that order as well as on the four rows.
        store(QStringLiteral("中草药"), {{"黄芪 15g", "hq", 0.5, 2, 0.5, "g", "规", "型", "法"},
                                        {"黄芪片 10g", "hqp", 0.8, 1, 0.1, "g", "规", "型", "法"},
                                        {"大枣 3枚", "dz", 0.2, 100, 10, "枚", "规", "型", "法"},
                                        {"百分_药 5g", "b%_", 1, 1, 0, "g", "规", "型", "法"}});
    }
    void cleanup()
    {
        // The record set and the connection are dropped first, so neither is still open on the
        // database when its folder goes.
        records_.reset();
        connection_.reset();
        folder_.reset();
    }

    void stockRule_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("warning");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("low");
        // For grams the stock counts in thousands: 2000 g / 1000 = 2.0, which reaches a stock of
        // 2.0. Using up the stock exactly is thus already refused, not only going beyond it.
        QTest::newRow("reaching the stock is refused") << 2000.0 << "g" << 2.0 << 0.5 << true << false;
        QTest::newRow("above it too") << 2500.0 << "g" << 2.0 << 0.0 << true << false;
        QTest::newRow("one gram less: 0.001 left, below 0.5") << 1999.0 << "g" << 2.0 << 0.5 << false << true;
        QTest::newRow("the unit ignores case") << 2000.0 << "G" << 2.0 << 0.5 << true << false;
        QTest::newRow("left equals the warning level") << 1500.0 << "g" << 2.0 << 0.5 << false << false;
        // In binary floating point 0.3 - 0.1 gives 0.19999999999999998, just under 0.2. A plain
        // "left < warning" would call this row low, so the rule has to allow for rounding.
        QTest::newRow("float noise at the warning level") << 0.1 << "枚" << 0.3 << 0.2 << false << false;
        // With a stock of 0 even 0 g reaches it, since 0 >= 0. A caller must therefore find out
        // first whether the drug has a stock row at all.
        QTest::newRow("no stock row: grams always refused") << 0.0 << "g" << 0.0 << 0.0 << true << false;
        // Outside grams the quantity is subtracted unscaled: 2 - 5 = -3, below the warning level
        // 0, so the drug is low but still accepted.
        QTest::newRow("other units are never refused") << 5.0 << "枚" << 2.0 << 0.0 << false << true;
        QTest::newRow("other units: stock minus quantity") << 5.0 << "盒" << 10.0 << 5.0 << false << false;
        QTest::newRow("other unit, nothing known, quantity 0") << 0.0 << "盒" << 0.0 << 0.0 << false << false;
        // Read as grams, 5 would be 0.005 of the stock and leave 1.995, which is not low. The unit
        // kg takes the other branch instead: 2 - 5 = -3.
        QTest::newRow("kilograms are not grams") << 5.0 << "kg" << 2.0 << 0.0 << false << true;
    }

    void stockRule()
    {
        QFETCH(double, quantity);
        QFETCH(QString, unit);
        QFETCH(double, stock);
        QFETCH(double, warning);
        QFETCH(bool, refused);
        QFETCH(bool, low);
        const StockVerdict verdict = applyStockRule(quantity, unit, stock, warning);
        QCOMPARE(verdict.refused, refused);
        // A refused verdict says nothing dependable about low, so the false in the refused rows of
        // the table is a filler that is not compared.
        if (!refused)
            QCOMPARE(verdict.low, low);
    }

    void searchByInitials_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("contained") << "hq" << QStringList{"黄芪 15g", "黄芪片 10g"};
        QTest::newRow("inside") << "q" << QStringList{"黄芪 15g", "黄芪片 10g"};
        // Blanks are trimmed by the caller, which leaves "%%": every drug.
        QTest::newRow("empty pattern") << "" << QStringList{"黄芪 15g", "黄芪片 10g", "大枣 3枚", "百分_药 5g"};
        // Among the stored initials only "b%_" contains these characters. Unescaped in the LIKE
        // pattern, % would find all four drugs, and so would _, which stands for one arbitrary
        // character.
        QTest::newRow("% matches itself") << "%" << QStringList{"百分_药 5g"};
        QTest::newRow("_ matches itself") << "_" << QStringList{"百分_药 5g"};
        QTest::newRow("nothing") << "zz" << QStringList{};
    }

    void searchByInitials()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        // Comparing lists also compares their order, so the names must come back in the order in
        // which init() stored them.
        QCOMPARE(searchDrugNames(*records_, QStringLiteral("中草药"), text), names);
    }

    void tableNamesFromTheSettings()
    {
        QCOMPARE(drugTableName(HerbalDrugs), QStringLiteral("中草药"));
        QCOMPARE(drugTableName(WesternDrugs), QStringLiteral("药品0"));
        // Not set: no default, an empty name that names no table.
        QCOMPARE(drugTableName(PatentDrugs), QString());
        // An empty table name has to end as an empty result in both kinds of read, because a pane
        // whose settings lack the entry passes exactly this name on.
        QCOMPARE(searchDrugNames(*records_, drugTableName(PatentDrugs), QString()), QStringList());
        QVERIFY(!readDrugByName(*records_, QString(), QStringLiteral("黄芪 15g")).found);

        // A name holding quotes stays one quoted name: it finds nothing and changes nothing.
        const QString hostile = QStringLiteral("中草药\" WHERE 1=1; DELETE FROM \"中草药");
        // The name contains quotes, a semicolon and an equals sign. Reading it back below shows
        // that the settings file returns it unchanged, so the later reads really receive this
        // text.
        platform::writeSetting(settingsFilePath, QStringLiteral("中药"), QStringLiteral("对应表名"), hostile);
        QCOMPARE(drugTableName(PatentDrugs), hostile);
        QCOMPARE(searchDrugNames(*records_, hostile, QString()), QStringList());
        QVERIFY(!retailPriceByPrefix(*records_, hostile, QStringLiteral("黄")).has_value());
        // The four rows of init() are still there, so the DELETE inside the name was not run as a
        // statement.
        QCOMPARE(searchDrugNames(*records_, QStringLiteral("中草药"), QString()).size(), 4);
    }

    void exactAndPrefixReads()
    {
        store(QStringLiteral("药品0"), {{"阿莫西林胶囊", "amxljn", 12, 50, 5, "盒", "规", "型", "法"}});
        const DrugRecord western = readDrugByName(*records_, QStringLiteral("药品0"), QStringLiteral("阿莫西林胶囊"));
        QVERIFY(western.found);
        QCOMPARE(western.retailPrice, 12.0);
        QCOMPARE(western.package, QStringLiteral("盒"));
        QCOMPARE(western.specification, QStringLiteral("规"));
        QCOMPARE(western.dosageForm, QStringLiteral("型"));
        QCOMPARE(western.usage, QStringLiteral("法"));
        // The read by name wants the whole name: 阿莫西林 merely begins the stored 阿莫西林胶囊 and is not
        // found.
        QVERIFY(!readDrugByName(*records_, QStringLiteral("药品0"), QStringLiteral("阿莫西林")).found);

        // The first match in table order, not in name order.
        QCOMPARE(retailPriceByPrefix(*records_, QStringLiteral("中草药"), QStringLiteral("黄芪")).value_or(-1), 0.5);
        // value_or(-1) turns a missing price into a number that no row holds, so a read that finds
        // nothing fails the comparison instead of reading an empty optional.
        QCOMPARE(retailPriceByPrefix(*records_, QStringLiteral("中草药"), QStringLiteral("黄芪片")).value_or(-1), 0.8);
        QVERIFY(!retailPriceByPrefix(*records_, QStringLiteral("中草药"), QStringLiteral("当归")).has_value());
        // A % in a name is a literal character, not a wildcard.
        QVERIFY(!retailPriceByPrefix(*records_, QStringLiteral("中草药"), QStringLiteral("%")).has_value());

        const DrugStock stock = herbalStockByPrefix(*records_, QStringLiteral("黄芪"));
        QCOMPARE(stock.stock, 2.0);
        QCOMPARE(stock.warning, 0.5);
        // A drug that is not listed gives zeros, the same as a listed drug with no stock. Passed
        // to applyStockRule() in grams, these zeros would be refused.
        const DrugStock none = herbalStockByPrefix(*records_, QStringLiteral("当归"));
        QCOMPARE(none.stock, 0.0);
        QCOMPARE(none.warning, 0.0);
    }

    // The drug's own row (the name alone or with its dose after a blank) is taken before a
    // longer name that begins with it, whatever the table order; without one, the rows a
    // prefix finds are taken in table order, not in the order of the names. ASCII letters
    // match in either case, as "名称 LIKE 'name%'" matches.
    void prefixReadsTakeTableOrderAndIgnoreLetterCase()
    {
        // This replaces the four rows of init(): the prefix 黄 below gives 0.8, the price of the
        // first row here, where the earlier table began with 0.5.
        store(QStringLiteral("中草药"), {{"黄芪片 10g", "hqp", 0.8, 1, 0.1, "g"},
                                        {"黄芪 15g", "hq", 0.5, 2, 0.5, "g"},
                                        {"VC粉 1g", "vcf", 3, 7, 1, "g"},
                                        {"川芎片 6g", "cxp", 0.4, 4, 0.1, "g"},
                                        {"川芎粉 3g", "cxf", 0.6, 6, 0.1, "g"},
                                        {"川芎", "cx", 0.2, 8, 0.1, "g"}});
        QCOMPARE(retailPriceByPrefix(*records_, QStringLiteral("中草药"), QStringLiteral("黄芪")).value_or(-1), 0.5);
        QCOMPARE(retailPriceByPrefix(*records_, QStringLiteral("中草药"), QStringLiteral("黄芪 ")).value_or(-1), 0.5);
        // No row is named 黄 alone or 黄 with a dose, so table order decides and 黄芪片 wins. Order by
        // name would put 黄芪 15g first and give 0.5.
        QCOMPARE(retailPriceByPrefix(*records_, QStringLiteral("中草药"), QStringLiteral("黄")).value_or(-1), 0.8);
        QCOMPARE(retailPriceByPrefix(*records_, QStringLiteral("中草药"), QStringLiteral("vc")).value_or(-1), 3.0);
        // 川芎 is the last row, behind two longer names that begin with it, and is still taken for
        // its full name. The shorter 川 below has no row of its own and gets the first match, 0.4.
        QCOMPARE(retailPriceByPrefix(*records_, QStringLiteral("中草药"), QStringLiteral("川芎")).value_or(-1), 0.2);
        QCOMPARE(retailPriceByPrefix(*records_, QStringLiteral("中草药"), QStringLiteral("川")).value_or(-1), 0.4);
        QCOMPARE(herbalStockByPrefix(*records_, QStringLiteral("黄芪")).stock, 2.0);
        QCOMPARE(herbalStockByPrefix(*records_, QStringLiteral("黄芪片")).stock, 1.0);
        QCOMPARE(herbalStockByPrefix(*records_, QStringLiteral("Vc粉")).stock, 7.0);
    }

    void stockTestAfterAnEdit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("colour");
        QTest::newRow("enough") << "黄芪" << "g" << qint64(15) << false << whiteRow;
        // 1999 g leave 2 - 1.999 = 0.001, below the warning level 0.5 of 黄芪, so the row turns red
        // but stays.
        QTest::newRow("low") << "黄芪" << "g" << qint64(1999) << false << redRow;
        QTest::newRow("refused") << "黄芪" << "g" << qint64(2000) << true << whiteRow;
        // A drug that 中草药 does not list (a Western or patent drug) has no stock to test.
        QTest::newRow("unknown in grams") << "当归" << "g" << qint64(1) << false << whiteRow;
        QTest::newRow("unknown in boxes") << "阿莫西林胶囊" << "盒" << qint64(50) << false << whiteRow;
        // As a prefix, an empty name would match 黄芪 15g with its stock of 2, and 5000 g would be
        // refused. An empty name must therefore skip the stock test.
        QTest::newRow("no name") << "" << "g" << qint64(5000) << false << whiteRow;
    }

    void stockTestAfterAnEdit()
    {
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(qint64, quantity);
        QFETCH(bool, refused);
        QFETCH(int, colour);
        // The settings may name another herbal table: this test always reads 中草药.
        platform::writeSetting(settingsFilePath, QStringLiteral("中草药"), QStringLiteral("对应表名"), QStringLiteral("药品"));
        GridControl grid(column::count);
        layOutDrugGrid(grid);
        for (const char *n : {"当归", "x"}) {
            grid.appendRow();
            grid.setCell(grid.rowCount() - 1, column::name, GridControl::Plain, QString::fromUtf8(n));
        }
        // Three rows are expected after two were appended, so the layout itself leaves one row,
        // number 0, and row 1 is the first appended one.
        const int r = 1;
        grid.setCell(r, column::name, GridControl::Plain, name);
        colourDrugRow(grid, r, true);
        ScriptedDialogs dialogs;
        // An answer is queued only where a message is due. With pending() at 0 afterwards, the
        // refused case is known to have shown its box.
        if (refused)
            dialogs.answer(platform::AnswerOk);
        QCOMPARE(testEditedRowStock(grid, *records_, name, unit, quantity, r), refused);
        QCOMPARE(dialogs.pending(), 0);
        if (refused) {
            QCOMPARE(dialogs.shown().at(0).text,
                     QStringLiteral("  药品剂量已经超出库存数量，请及时补充库存，届时将该药品无法录入！"));
            QCOMPARE(dialogs.shown().at(0).style, 16);
            QCOMPARE(dialogs.shown().at(0).caption, QString());
            // A refusal removes the edited row: three rows become two, and "x" moves up from row 2
            // to row 1.
            QCOMPARE(grid.rowCount(), 2);
            QCOMPARE(grid.cellText(1, column::name), QStringLiteral("x"));
        } else {
            QCOMPARE(grid.rowCount(), 3);
            for (int c = 0; c < column::count; ++c)
                QCOMPARE(grid.cellBackground(r, c), colour);
        }
    }
};

// Q_OBJECT in a source file needs the generated .moc included after the class, or the test class
// has no meta-object code to link with.
QTEST_MAIN(TestDrugStock)
#include "test_drug_stock.moc"
