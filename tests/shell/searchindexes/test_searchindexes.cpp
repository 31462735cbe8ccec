// The indexes the searches rely on: in a new database, and added at start-up to a database
// made without them, without rebuilding it.
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "platform/database/sqlexecutor.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"

using namespace testsupport;

namespace {

// Index name and table of every index the shipped script makes.
QList<QPair<QString, QString>> shippedIndexes()
{
    // If the variable isn't set, the path starts at /data and the open fails; the empty list then
    // fails the size check in aNewDatabaseHasEveryIndex().
    QFile file(qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/data/indexes.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QPair<QString, QString>> indexes;
    // Captures the index name and then its table. Only statements spelled just like this are seen,
    // so a UNIQUE index or an unquoted name in the script would be left out.
    const QRegularExpression create(QStringLiteral("CREATE INDEX IF NOT EXISTS \"([^\"]+)\" ON \"([^\"]+)\""));
    for (auto m = create.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();) {
        const auto match = m.next();
        indexes.append({match.captured(1), match.captured(2)});
    }
    return indexes;
}

// Opens its own connection, so call it while no program is running on the folder. An empty list
// can also mean that the database didn't open.
QStringList indexesIn(ProgramFolder &folder)
{
    platform::SqlExecutor db;
    if (!db.open(folder.databasePath(), folder.password()))
        return {};
    QStringList names;
    const int cursor = db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    for (; cursor && !db.queryAtEnd(cursor); db.queryNext(cursor))
        names << db.queryReadField(cursor, QStringLiteral("name")).toString();
    db.queryClose(cursor);
    return names;
}

// Stops at the first statement that fails and prints it with the database's message; those before
// it have already run.
bool run(ProgramFolder &folder, const QStringList &statements)
{
    platform::SqlExecutor db;
    if (!db.open(folder.databasePath(), folder.password()))
        return false;
    for (const QString &s : statements) {
        if (!db.execute(s)) {
            qWarning("%s: %s", qPrintable(s), qPrintable(db.lastError()));
            return false;
        }
    }
    return true;
}

} // namespace

// Each test makes its own ProgramFolder, so dropped tables and changed settings don't reach the
// others.
class TestSearchIndexes : public QObject {
    Q_OBJECT
private slots:
    void aNewDatabaseHasEveryIndex()
    {
        const auto shipped = shippedIndexes();
        // Without this lower limit an unreadable script would give an empty list, and the loop
        // below would pass having checked nothing.
        QVERIFY(shipped.size() >= 10);
        ProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        const QStringList present = indexesIn(folder);
        for (const auto &index : shipped)
            QVERIFY2(present.contains(index.first), qPrintable(index.first));
    }

    // An older database: none of the indexes, one of the drug tables missing too, and a drug
    // table of its own named in the settings.
    void startUpAddsTheMissingOnesAndKeepsTheData()
    {
        const auto shipped = shippedIndexes();
        ProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        QStringList drops;
        for (const auto &index : shipped)
            drops << QStringLiteral("DROP INDEX \"%1\"").arg(index.first);
        // The table goes after the indexes: SQLite removes a table's indexes with it, and a later
        // DROP INDEX on one of them would fail.
        drops << QStringLiteral("DROP TABLE \"药品0\"")
              << QStringLiteral("CREATE TABLE \"西药表\" (\"名称\" TEXT, \"检索\" TEXT, \"零售价\" REAL)")
              << QStringLiteral("INSERT INTO \"在院病人\" (\"编号\", \"姓名\", \"首字母\", \"住院号\") VALUES (1, '张三', 'ZS', 7)");
        QVERIFY(run(folder, drops));
        // Append keeps the settings already there; the added section points 西药 at the new table
        // before the program starts.
        QFile settings(folder.settingsPath());
        QVERIFY(settings.open(QIODevice::Append));
        settings.write("[西药]\n对应表名=西药表\n");
        settings.close();
        QVERIFY(indexesIn(folder).filter(QStringLiteral("住院号")).isEmpty());

        {
            // The block ends the program before the database is opened again for the checks.
            StartedProgram program;
            QVERIFY(program.start());
        }
        const QStringList present = indexesIn(folder);
        // Indexes on 药品0 can't exist without their table, so they are skipped; all the others must
        // be back.
        for (const auto &index : shipped) {
            if (index.second != QStringLiteral("药品0"))
                QVERIFY2(present.contains(index.first), qPrintable(index.first));
        }
        // The script doesn't know this table, so its index name is built from the table name in
        // the settings.
        QVERIFY(present.contains(QStringLiteral("西药表_名称小写")));

        platform::SqlExecutor db;
        QVERIFY(db.open(folder.databasePath(), folder.password()));
        const int cursor = db.query(QStringLiteral("SELECT \"姓名\" FROM \"在院病人\" WHERE \"住院号\" = 7"));
        QVERIFY(cursor && !db.queryAtEnd(cursor));
        QCOMPARE(db.queryReadField(cursor, QStringLiteral("姓名")).toString(), QStringLiteral("张三"));
        db.queryClose(cursor);
    }

    // A database made before the procedure library: start-up adds the table with the texts
    // it ships with, once; a clinic's own emptied library stays empty.
    void startUpAddsTheProcedureTableWithItsTexts()
    {
        ProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        // Returns the row count, -1 if the query fails, as it does without the table, and -2 if
        // the database doesn't open. count(*) gives one row even for an empty table, so no end
        // check is needed.
        const auto procedures = [&] {
            platform::SqlExecutor db;
            if (!db.open(folder.databasePath(), folder.password()))
                return -2;
            const int cursor = db.query(QStringLiteral("SELECT count(*) AS n FROM \"操作规范\""));
            const int n = cursor ? db.queryReadField(cursor, QStringLiteral("n")).toInt() : -1;
            db.queryClose(cursor);
            return n;
        };
        const int shipped = procedures();
        QVERIFY(shipped >= 5);
        QVERIFY(run(folder, {QStringLiteral("DROP TABLE \"操作规范\"")}));
        QCOMPARE(procedures(), -1);
        // Two starts show that the texts go in once: with 5 texts, a repeat would give 10.
        for (int start = 0; start < 2; ++start) {
            StartedProgram program;
            QVERIFY(program.start());
        }
        QCOMPARE(procedures(), shipped);

        // Empties the table but leaves it in place. Start-up must go by the missing table and not
        // by a count of 0, or it would refill a library emptied on purpose.
        QVERIFY(run(folder, {QStringLiteral("DELETE FROM \"操作规范\"")}));
        {
            StartedProgram program;
            QVERIFY(program.start());
        }
        QCOMPARE(procedures(), 0);
    }
};

QTEST_MAIN(TestSearchIndexes)
#include "test_searchindexes.moc"
