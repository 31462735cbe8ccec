// The format templates of a new database: every key has its row, each template carries the
// places that the program's fill routines write, and each prints with its title.
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "platform/database/sqlexecutor.h"
#include "platform/document/documentcomponent.h"
#include "support/environment.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// One template's expectations. The first three groups are checked both ways, so an empty list is a
// demand too: a template with no fields listed must contain none. The titles are looked for only
// in the text taken back from the printed PDF, and extra printed text is no failure there.
struct Places {
    QStringList fields;
    QStringList tables;
    QStringList placeholders;
    QStringList titles; // texts the printed page shows, blanks left out
};

// Every template key with the places its fill routine writes.
const QList<QPair<QString, Places>> &expectedTemplates()
{
    // These places are plain text in braces, found by searching the document's text. The fields
    // below are named objects of the document, set through its edit object.
    static const QStringList progressNote = {"{日期}", "{姓名}", "{性别}", "{年龄}", "{入院日期}", "{诊断}"};
    static const QStringList admissionFields = {"姓名", "性别", "年龄", "入院日期", "住址", "XM", "ZYH", "BS", "CH"};
    static const QStringList prescriptionFields = {"XM", "LXDZ", "XB", "NL", "DH", "ZYH", "ZD", "RQ",
                                                   "YYMC", "jl", "fyff", "YF"};
    // Each entry reads key, then fields, tables, placeholders and titles. Names are compared with
    // their case: 病程记录 has xm where 手术记录 has XM, and swapping them fails the test. 西医处方 shares the
    // prescription fields of 处方, adds rra and has no Tab4.
    static const QList<QPair<QString, Places>> all = {
        {"病程记录", {{"xm", "zyh", "bt"}, {}, progressNote, {"首次病程记录"}}},
        {"手术记录", {{"XM", "XB", "NL", "CH", "ZYH", "JLRQ"}, {"Tab2"}, {}, {"手术记录", "术前诊断", "手术经过"}}},
        {"术后病程", {{"xm", "brh", "bt"}, {}, {"{日期}", "{姓名}", "{性别}", "{年龄}", "{诊断}"}, {"术后首次病程记录"}}},
        {"急危重病例讨论", {{"xm", "zyh", "bt", "sj"}, {}, {}, {"急危重病例讨论"}}},
        {"死亡记录", {{}, {}, {"{记录日期}", "{姓名}", "{性别}", "{年龄}", "{入院日期}", "{诊断}"}, {"死亡记录"}}},
        {"西医首页", {{"XM", "XB", "NL", "dh"}, {}, {}, {"住院病案首页"}}},
        {"出院证明", {{"XM", "XB", "NL", "RYRQ"}, {}, {}, {"出院证明书"}}},
        {"机动2", {{"姓名", "性别", "年龄", "入院日期", "住址", "联系电话", "住院号", "床号"}, {}, {}, {"新生儿科住院志"}}},
        {"机动5", {{}, {}, {}, {"长期医嘱单", "起始", "停止"}}},
        {"诊断证明", {{"xm", "ll", "xb", "zyh", "mzh", "yzsj", "zd", "l", "y", "r", "ys"}, {}, {}, {"诊断证明书"}}},
        {"处方", {prescriptionFields, {"Tab4"}, {}, {"处方笺", "Rp."}}},
        {"西医处方", {prescriptionFields + QStringList{"rra"}, {}, {}, {"处方笺", "Rp."}}},
        {"男西医住院病历", {admissionFields, {"Tab3"}, {"{诊断}"}, {"住院病历", "主诉", "体格检查", "初步诊断"}}},
        {"女西医住院病历", {admissionFields, {"Tab3"}, {"{诊断}"}, {"住院病历", "月经史", "体格检查"}}},
        {"男中医住院病历", {admissionFields, {"Tab3"}, {"{诊断}"}, {"中医住院病历", "舌象", "中医诊断"}}},
        {"女中医住院病历", {admissionFields, {"Tab3"}, {"{诊断}"}, {"中医住院病历", "月经史", "中医诊断"}}},
        {"门诊病历", {{"yyzd", "XM", "ZZ", "XB", "NL", "联系电话", "RYRQ", "rq", "ysrq"}, {}, {}, {"门诊病历"}}},
        {"中医首页", {{}, {}, {}, {"中医住院病案首页"}}},
        {"机动1", {{}, {}, {}, {"病历记录"}}},
        {"机动3", {{}, {}, {}, {"妇科住院志", "妇科检查"}}},
        {"机动4", {{}, {}, {}, {"普儿科住院志"}}},
        {"24小时入出院记录", {{}, {}, {}, {"24小时内入出院记录"}}},
        {"面瘫评分表", {{}, {}, {}, {"面瘫评分表", "House-Brackmann"}}},
        {"出院记录表格", {{}, {}, {}, {"出院记录", "出院医嘱"}}},
        {"出院记录文档", {{}, {}, {}, {"出院记录", "出院医嘱"}}},
        {"死亡病例讨论", {{}, {}, {}, {"死亡病例讨论记录"}}},
    };
    return all;
}

// Text taken from a PDF can have spaces and line breaks inside a heading, so both sides of the
// title comparison pass through here: "出 院 记 录" and "出院记录" become equal.
QString withoutBlanks(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

} // namespace

// The database is read once, before the first test. Each test then loads the stored bytes into a
// DocumentComponent of its own, so values filled in by one test never show up in another.
class TestTemplates : public QObject {
    Q_OBJECT

    testsupport::ProgramFolder folder;
    // A repeated key keeps only its last document here, which is why the row count is checked on
    // the list below.
    QHash<QString, QByteArray> stored; // 检索 -> A4数据 of every row
    QStringList storedKeys;            // in row order, duplicates kept

    // The rows come from the expected table and not from the database, so a template that is
    // absent still gets its row and fails under its own key.
    void addRows()
    {
        QTest::addColumn<QString>("key");
        for (const auto &t : expectedTemplates())
            QTest::newRow(qPrintable(t.first)) << t.first;
    }

    static Places placesOf(const QString &key)
    {
        for (const auto &t : expectedTemplates()) {
            if (t.first == key)
                return t.second;
        }
        // A key outside the table gets empty expectations. The test rows are made from the same
        // table, so their keys are found.
        return {};
    }

private slots:
    // Qt Test runs this before the tests and runs none of them if a check here fails.
    void initTestCase()
    {
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        SqlExecutor db;
        QVERIFY2(db.open(folder.databasePath(), folder.password()), qPrintable(db.lastError()));
        const int cursor = db.query(QStringLiteral("SELECT \"检索\", \"A4数据\" FROM \"格式模板\""));
        // A cursor of 0 means that the query failed.
        QVERIFY2(cursor, qPrintable(db.lastError()));
        for (; !db.queryAtEnd(cursor); db.queryNext(cursor)) {
            const QString key = db.queryReadField(cursor, QStringLiteral("检索")).toString();
            storedKeys.append(key);
            stored.insert(key, db.queryReadField(cursor, QStringLiteral("A4数据")).toByteArray());
        }
        db.queryClose(cursor);
    }

    void everyKeyHasExactlyOneRow()
    {
        QStringList expected;
        for (const auto &t : expectedTemplates())
            expected.append(t.first);
        // Guards the expected table itself: dropping an entry there together with its database row
        // would otherwise pass unnoticed.
        QCOMPARE(expected.size(), 26);
        // Sorting makes the row order irrelevant, while comparing lists and not sets lets a
        // duplicate key fail.
        QStringList keys = storedKeys;
        keys.sort();
        expected.sort();
        QCOMPARE(keys, expected);
    }

    void templateCarriesItsPlaces_data() { addRows(); }
    void templateCarriesItsPlaces()
    {
        QFETCH(QString, key);
        const Places places = placesOf(key);
        // A key without a row gives an empty array, so a missing row and an empty document fail
        // alike.
        const QByteArray bytes = stored.value(key);
        QVERIFY2(!bytes.isEmpty(), "no template stored");
        DocumentComponent document;
        QVERIFY2(document.loadBytes(bytes), qPrintable(document.lastError()));
        QVERIFY(!document.isEmpty());

        // Exactly the fields and tables the fill routine names: a stray one is a place that
        // no routine writes, a missing one a value that never reaches the page.
        QStringList fields = document.fieldNames();
        fields.removeDuplicates();
        // Compared as sets, because a template may show one field in several places and in any
        // order.
        QCOMPARE(QSet<QString>(fields.begin(), fields.end()),
                 QSet<QString>(places.fields.begin(), places.fields.end()));
        for (const QString &field : places.fields)
            QVERIFY2(document.hasField(field), qPrintable(field));
        QCOMPARE(document.tableNames(), places.tables);

        const QString text = document.plainText();
        for (const QString &placeholder : places.placeholders)
            QVERIFY2(text.contains(placeholder), qPrintable(placeholder));
        // The loop above finds missing placeholders, this one finds extra ones: {诊断} is accepted
        // in 病程记录 but fails in 机动1, which lists none.
        static const QRegularExpression braces(QStringLiteral("\\{[^{}]*\\}"));
        for (auto it = braces.globalMatch(text); it.hasNext();) {
            const QString found = it.next().captured(0);
            QVERIFY2(places.placeholders.contains(found), qPrintable(QStringLiteral("stray placeholder ") + found));
        }

        // Every field takes its value, as the fill routines write it.
        EditObject *edit = document.getEditObject();
        // The brackets tell a filled value from the template's own wording: 姓名 may be printed as a
        // label, 〔姓名〕 comes only from this fill. All fields are set before any is read back, so
        // one value overwriting another would show.
        for (const QString &field : places.fields)
            edit->setFieldText(field, QStringLiteral("〔") + field + QStringLiteral("〕"));
        const QString filled = document.plainText();
        for (const QString &field : places.fields)
            QVERIFY2(filled.contains(QStringLiteral("〔") + field + QStringLiteral("〕")), qPrintable(field));
        for (const QString &table : places.tables) {
            // Rows and columns count from 1.
            edit->setTableCell(table, 1, 1, QStringLiteral("张三") + table);
            QCOMPARE(edit->getTableCell(table, 1, 1), QStringLiteral("张三") + table);
        }
    }

    // The herbal import fills Tab4 over 12 rows and 4 columns: the last cell is there, and no
    // cell beyond.
    void herbalTableIsTwelveByFour()
    {
        DocumentComponent document;
        QVERIFY(document.loadBytes(stored.value(QStringLiteral("处方"))));
        EditObject *edit = document.getEditObject();
        for (int row = 1; row <= 12; ++row) {
            for (int column = 1; column <= 4; ++column) {
                // An empty result does not prove that the cell exists, since cells outside the
                // table read as empty too. Writing to the last cell and reading it back below
                // shows that the table reaches 12 by 4.
                QVERIFY2(edit->getTableCell(QStringLiteral("Tab4"), row, column).trimmed().isEmpty(),
                         "a herbal cell must start empty");
            }
        }
        edit->setTableCell(QStringLiteral("Tab4"), 12, 4, QStringLiteral("甘草 6g"));
        QCOMPARE(edit->getTableCell(QStringLiteral("Tab4"), 12, 4), QStringLiteral("甘草 6g"));
        // One row too far, then one column too far. Both writes must vanish, and the search of the
        // whole text shows that they did not land in another cell.
        edit->setTableCell(QStringLiteral("Tab4"), 13, 1, QStringLiteral("多余"));
        edit->setTableCell(QStringLiteral("Tab4"), 1, 5, QStringLiteral("多余"));
        QVERIFY(edit->getTableCell(QStringLiteral("Tab4"), 13, 1).isEmpty());
        QVERIFY(edit->getTableCell(QStringLiteral("Tab4"), 1, 5).isEmpty());
        QVERIFY(!document.plainText().contains(QStringLiteral("多余")));
    }

    void templatePrintsWithItsTitle_data() { addRows(); }
    void templatePrintsWithItsTitle()
    {
        QFETCH(QString, key);
        DocumentComponent document;
        QVERIFY(document.loadBytes(stored.value(key)));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        // A failed print is the program's fault, never the machine's.
        QVERIFY2(document.printToPdf(pdf), "printing to PDF failed");
        // Placed after the print check, so that printing is tested before the external tool is
        // needed.
        QUORVEL_REQUIRE_PROGRAM("pdftotext", "pdftotext (poppler-utils)");
        QProcess pdftotext;
        // The final "-" sends the text to standard output, and the encoding matches the fromUtf8
        // calls below.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                      QStringLiteral("-")});
        // The wait must come first, as the exit code means something only once the process has
        // ended. It also fails if the tool does not start or runs longer than 30 seconds.
        QVERIFY2(pdftotext.waitForFinished(30000) && pdftotext.exitCode() == 0,
                 qPrintable(QString::fromUtf8(pdftotext.readAllStandardError())));
        const QString printed = withoutBlanks(QString::fromUtf8(pdftotext.readAllStandardOutput()));
        // Expected on each template, whatever its key, so it is checked here and not listed among
        // the titles.
        QVERIFY2(printed.contains(QStringLiteral("××××医院")), "the hospital-name line is missing");
        for (const QString &title : placesOf(key).titles)
            QVERIFY2(printed.contains(withoutBlanks(title)), qPrintable(title));
    }
};

QTEST_MAIN(TestTemplates)
#include "test_templates.moc"
