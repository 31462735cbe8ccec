// The database channels against real encrypted files: bad files and keys, bound values,
// record-set reading and writing, transactions.
#include <QDir>
#include <QFile>
#include <QTest>
#include <cmath>
#include <functional>

#include "platform/database/databaseconnection.h"
#include "platform/database/databasefile.h"
#include "platform/database/recordset.h"
#include "platform/database/sqlexecutor.h"
#include "platform/database/sqlvalue.h"
#include "otherprogram.h"
#include "support/fixture.h"

using namespace platform;

// Runs the two database channels, a connection with its record sets and the executor with its
// cursors, against real encrypted files. Every test makes its own Db in a temporary directory, so
// no rows or settings pass from one to the next. Many tests write through one channel and read
// through the other, which shows what has reached the file and not just what one channel
// remembers. A record set is bound to a connection and then opened; its rows are read at that
// moment, and a changed field waits until the set moves, updates or closes. The helper shell
// process stands in for another program on the same file.
class TestDatabase : public QObject {
    Q_OBJECT

    // A small keyed database with one table of people.
    struct Db {
        // The members depend on this order: the path is built from the directory, and since
        // members are destroyed in reverse, the connection goes before the directory and its files
        // are removed.
        QTemporaryDir dir;
        QString path = dir.path() + QStringLiteral("/t.mdb");
        QString password = QStringLiteral("12345");
        DatabaseConnection connection;
        // The file is made with its key first and then opened with the same key. A step that fails
        // marks the test as failed and leaves the constructor, so the steps after it do not run.
        Db()
        {
            QString error;
            QVERIFY2(createEncryptedDatabase(path, password, &error), qPrintable(error));
            QVERIFY(connection.connect(path, password));
            QVERIFY(connection.execute(QStringLiteral(
                "CREATE TABLE \"病人\" (\"编号\" INTEGER, \"姓名\" TEXT, \"年龄\" INTEGER, \"数据\" BLOB, \"价格\" REAL)")));
        }
        // Only the number and the name are set; age, data and price stay NULL.
        void add(qint64 id, const QString &name)
        {
            QVERIFY(connection.execute(QStringLiteral("INSERT INTO \"病人\" (\"编号\", \"姓名\") VALUES (?, ?)"),
                                       {id, name}));
        }
        // Patients 1, 2, ... with these names, in one transaction (one sync of the file, not
        // one per row).
        void addAll(const QStringList &names)
        {
            // The rows are numbered i + 1, so a test can work out a row's number from its place in
            // the list.
            QVERIFY(connection.execute(QStringLiteral("BEGIN")));
            for (int i = 0; i < names.size(); ++i)
                add(i + 1, names.at(i));
            QVERIFY(connection.execute(QStringLiteral("COMMIT")));
        }
    };

private slots:
    void badFilesAndKeysAreRefusedUntouched_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("wrong key") << "wrong key";
        QTest::newRow("not a database") << "text file";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("missing") << "missing";
    }
    void badFilesAndKeysAreRefusedUntouched()
    {
        QFETCH(QString, kind);
        Db db;
        db.add(1, QStringLiteral("张三"));
        // Closed first, so that the bytes read or tried below are those of a finished file.
        db.connection.disconnect();
        QString path = db.path;
        QString password = db.password;
        // The wrong key is tried on the good file itself; the other kinds get a file of their own,
        // made from its bytes.
        if (kind == "wrong key") {
            password = QStringLiteral("54321");
        } else {
            path = db.dir.path() + QStringLiteral("/bad.mdb");
            QFile original(db.path);
            QVERIFY(original.open(QIODevice::ReadOnly));
            QByteArray bytes = original.readAll();
            if (kind == "text file")
                bytes = QByteArray("not a database at all\n").repeated(200);
            else if (kind == "truncated")
                bytes = bytes.left(bytes.size() / 2 - 7);
            else if (kind == "empty")
                bytes.clear();
            // For the missing file nothing is written, so the path names a file that does not
            // exist.
            if (kind != "missing") {
                QFile bad(path);
                QVERIFY(bad.open(QIODevice::WriteOnly));
                bad.write(bytes);
            }
        }
        // Stays empty for the missing file, whose case is settled by exists() below.
        QByteArray before;
        if (QFile f(path); f.open(QIODevice::ReadOnly))
            before = f.readAll();

        DatabaseConnection connection;
        // An empty file is a valid empty database to SQLite; it must still be refused
        // for a wrong key only when it has pages. Truncated and foreign files always fail.
        const bool opened = connection.connect(path, password);
        if (kind == "empty") {
            QVERIFY(opened); // an empty file is an empty database; nothing to protect
        } else {
            QVERIFY(!opened);
            // The executor opens files by itself, so its refusal is checked separately.
            SqlExecutor executor;
            QVERIFY(!executor.open(path, password));
        }
        // Disconnected before the file is compared, so that a write made on closing would be
        // noticed too.
        connection.disconnect();
        if (kind == "missing") {
            // A refused connection must not leave a new file behind; SQLite can create one when it
            // opens a path that does not exist.
            QVERIFY(!QFile::exists(path));
        } else {
            QFile after(path);
            QVERIFY(after.open(QIODevice::ReadOnly));
            QCOMPARE(after.readAll(), before);
        }
    }

    void valuesAreBoundNeverSpliced_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quote") << "O'Brien";
        QTest::newRow("double quote") << "张\"三";
        // Put into the statement as text, the quote would end the literal and the rest would drop
        // the table. Bound, it is an ordinary name.
        QTest::newRow("comment") << "x'; DROP TABLE \"病人\";--";
        QTest::newRow("percent") << "100%";
        QTest::newRow("underscore") << "a_b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("empty") << "";
    }
    void valuesAreBoundNeverSpliced()
    {
        QFETCH(QString, name);
        Db db;
        db.add(7, name);
        RecordSet rs;
        rs.bind(db.connection);
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\" WHERE \"姓名\" = ?"), {name}));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("姓名")), name);
        QCOMPARE(rs.integer(QStringLiteral("编号")), 7);
        rs.close();
        // Counts the whole table, which shows that it still exists and holds just the one row.
        QVERIFY(rs.open(QStringLiteral("SELECT count(*) AS n FROM \"病人\"")));
        QCOMPARE(rs.integer(QStringLiteral("n")), 1);
    }

    void likePatternsMatchTheirOwnWildcardsLiterally_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("percent") << "a%" << QStringList{"a%b"};
        // The underscore stands for any one character in LIKE; unescaped, a_ would also find a%b,
        // axb, a\b and ab.
        QTest::newRow("underscore") << "a_" << QStringList{"a_b"};
        QTest::newRow("backslash") << "a\\" << QStringList{"a\\b"};
        // The backslash is the escape character itself. Left single, the pattern a\b% would mean
        // ab% and find ab instead.
        QTest::newRow("backslash before a letter") << "a\\b" << QStringList{"a\\b"};
        QTest::newRow("plain") << "a" << QStringList{"a%b", "a_b", "axb", "a\\b", "ab"};
    }
    void likePatternsMatchTheirOwnWildcardsLiterally()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, expected);
        Db db;
        const QStringList names = {"a%b", "a_b", "axb", "a\\b", "ab"};
        db.addAll(names);
        RecordSet rs;
        rs.bind(db.connection);
        // The closing % is added after the escaping and is the only wildcard left: the prefix a%
        // becomes the pattern a\%%.
        QVERIFY(rs.open(QStringLiteral("SELECT \"姓名\" FROM \"病人\" WHERE \"姓名\" LIKE ? ESCAPE '\\' ORDER BY \"编号\""),
                        {escapeLike(prefix) + u'%'}));
        QStringList got;
        for (; !rs.isAtEnd(); rs.moveNext())
            got << rs.text(QStringLiteral("姓名"));
        QCOMPARE(got, expected);
        // A delete with the same pattern removes no more than that.
        QVERIFY(db.connection.execute(QStringLiteral("DELETE FROM \"病人\" WHERE \"姓名\" LIKE ? ESCAPE '\\'"),
                                      {escapeLike(prefix) + u'%'}));
        rs.close();
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\"")));
        // For a% one of the five rows goes and four stay; for the plain prefix all five go.
        QCOMPARE(rs.recordCount(), int(names.size() - expected.size()));
    }

    // The range selects exactly what a case-insensitive LIKE 'prefix%' selects, and an index
    // on lower(column) answers it.
    void prefixRangeSelectsWhatLikeSelects_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("lower case") << "zs";
        QTest::newRow("upper case") << "ZS";
        QTest::newRow("mixed case") << "Zs";
        QTest::newRow("wildcards taken literally") << "a%";
        QTest::newRow("underscore") << "a_";
        QTest::newRow("escape character") << "a\\";
        QTest::newRow("chinese") << "黄芪";
        QTest::newRow("ends in z") << "z";
        // The code points after U+D7FF are surrogates, which are no characters of their own; the
        // next usable one is U+E000. The names below include one on each side of that gap.
        QTest::newRow("ends below the surrogates") << QString(QChar(0xD7FF));
        // Nothing follows U+10FFFF, so an upper limit cannot be had by raising the last character.
        // The name b lies just beyond everything starting with this prefix and must stay out.
        QTest::newRow("ends in the last code point") << QString::fromUcs4(U"a\U0010FFFF");
        QTest::newRow("empty") << "";
        QTest::newRow("nothing starts so") << "qq";
    }
    void prefixRangeSelectsWhatLikeSelects()
    {
        QFETCH(QString, prefix);
        Db db;
        // Mixes names that start with the prefixes in different cases with near neighbours that do
        // not. Ä is there because SQLite's LIKE and lower() fold only ASCII letters unless they
        // are replaced.
        const QStringList names = {"zs", "ZS", "zS张", "zsx", "z", "z{", "za", "zt", "Zs", "a%b", "a_b", "axb",
                                   "a\\b", "A%", "黄芪 15g", "黄芪片", "黄", "黄芩", QString(QChar(0xD7FF)) + u'x',
                                   QString(QChar(0xE000)), QString::fromUcs4(U"a\U0010FFFFb"), "b", "", "Ä"};
        db.addAll(names);
        // A NULL name matches no LIKE pattern, so the range must leave row 99 out as well,
        // whatever the prefix.
        QVERIFY(db.connection.execute(QStringLiteral("INSERT INTO \"病人\" (\"编号\") VALUES (99)"))); // no name
        // The index is on the expression lower(column). SQLite uses such an index only when the
        // condition contains the same expression, so the two have to be changed together.
        QVERIFY(db.connection.execute(
            QStringLiteral("CREATE INDEX \"病人_姓名小写\" ON \"病人\" (lower(\"姓名\"))")));
        // Gives the numbers of the rows a condition selects. A failed query gives -1, a number no
        // row has, so it cannot be taken for a query that found nothing.
        auto ids = [&](const QString &where, const QVariantList &values) {
            RecordSet rs;
            rs.bind(db.connection);
            QList<qint64> found;
            if (!rs.open(QStringLiteral("SELECT \"编号\" FROM \"病人\" WHERE %1 ORDER BY \"编号\"").arg(where), values))
                return QList<qint64>{-1};
            for (; !rs.isAtEnd(); rs.moveNext())
                found << rs.integer(QStringLiteral("编号"));
            return found;
        };
        // The column is passed already quoted. The text holds the placeholders and values holds
        // what belongs to them, so both go into the query together.
        const SqlCondition range = startsWithIgnoringCase(quoteIdentifier(QStringLiteral("姓名")), prefix);
        const QList<qint64> byLike = ids(QStringLiteral("\"姓名\" LIKE ? ESCAPE '\\'"), {escapeLike(prefix) + u'%'});
        // LIKE serves as the measure here, so no expected list has to be kept for each prefix.
        QCOMPARE(ids(range.text, range.values), byLike);

        RecordSet plan;
        plan.bind(db.connection);
        QVERIFY(plan.open(QStringLiteral("EXPLAIN QUERY PLAN SELECT \"编号\" FROM \"病人\" WHERE ") + range.text,
                          range.values));
        // The plan names an index it searches with; a scan of the table would give the right rows
        // too, but slowly and without this name.
        QVERIFY2(plan.text(QStringLiteral("detail")).contains(QStringLiteral("病人_姓名小写")),
                 qPrintable(plan.text(QStringLiteral("detail"))));
    }

    void quotedTableNamesCannotInjectAndMissingTablesFail()
    {
        Db db;
        db.add(1, QStringLiteral("张三"));
        RecordSet rs;
        rs.bind(db.connection);
        // The quote inside the name would end the identifier early. Quoted properly, the whole
        // text is the name of one table, which does not exist, so the open fails.
        const QString hostile = QStringLiteral("病人\"; DROP TABLE \"病人\";--");
        QVERIFY(!rs.open(QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(hostile))));
        QVERIFY(!rs.open(QStringLiteral("SELECT * FROM \"没有这个表\"")));
        // The real table still opens with its row, so nothing after the semicolon was run.
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(QStringLiteral("病人")))));
        QCOMPARE(rs.recordCount(), 1);
        // A wrong number of values is refused, not run with NULLs.
        QVERIFY(!db.connection.execute(QStringLiteral("DELETE FROM \"病人\" WHERE \"编号\" = ?")));
    }

    void emptyResultStandsAtEnd()
    {
        Db db;
        RecordSet rs;
        rs.bind(db.connection);
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\"")));
        QVERIFY(rs.isAtEnd());
        QCOMPARE(rs.recordCount(), 0);
        // Reading without a current row gives empty text and 0 rather than an error, so a caller
        // that must tell no row from an empty field has to ask isAtEnd().
        QCOMPARE(rs.text(QStringLiteral("姓名")), QString());
        QCOMPARE(rs.integer(QStringLiteral("编号")), 0);
        // Moving on from an empty set stays at the end and answers 0.
        QCOMPARE(rs.moveNextAndTest(), 0);
    }

    void writesInALoopAreStoredWhenTheCursorMoves()
    {
        Db db;
        for (int i = 1; i <= 5; ++i)
            db.add(i, QStringLiteral("旧%1").arg(i));
        RecordSet rs;
        rs.bind(db.connection);
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\" ORDER BY \"编号\"")));
        while (!rs.isAtEnd()) {
            // The number is read from the same row whose name is being changed: row 3 gets 新3.
            rs.writeText(QStringLiteral("姓名"), QStringLiteral("新") + QString::number(rs.integer(QStringLiteral("编号"))));
            QCOMPARE(rs.text(QStringLiteral("姓名")).left(1), QStringLiteral("新")); // reads see the change
            rs.moveNext();
        }
        // The last moveNext() has already stored row 5 on its way to the end, so no change is
        // waiting at this point.
        rs.update();
        rs.close();
        // Read by a new query, so the count comes from the table and not from the set that wrote.
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\" WHERE \"姓名\" LIKE '新%'")));
        QCOMPARE(rs.recordCount(), 5);
    }

    // A write stored when the cursor moves on, refused there, is reported by close(); a rename
    // would otherwise leave rows under the old key without a word.
    void aPendingWriteRefusedOnMoveIsReported()
    {
        Db db;
        for (int i = 1; i <= 3; ++i)
            db.add(i, QStringLiteral("旧"));
        // Only the change to row 2 is refused; rows 1 and 3 can be stored.
        QVERIFY(db.connection.execute(QStringLiteral("CREATE TRIGGER refuse_two BEFORE UPDATE ON \"病人\" WHEN old.\"编号\" = 2 "
                                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        RecordSet rs;
        rs.bind(db.connection);
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\" ORDER BY \"编号\"")));
        // The loop does not look at the writes. The set goes on past the refusal, and the failure
        // is asked for once at the end.
        for (; !rs.isAtEnd(); rs.moveNext())
            rs.writeText(QStringLiteral("姓名"), QStringLiteral("新"));
        // The mark outlasts the successful write to row 3 that came after the refused one.
        QVERIFY(rs.writesFailed());
        QVERIFY(rs.lastError().contains(QStringLiteral("refused")));
        QVERIFY(!rs.close());

        // A clean pass afterwards reports nothing; a column the query lacks is a lost write.
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\" WHERE \"编号\" = 3")));
        // Opening the set again clears the mark, so a failure is not blamed on the next query.
        QVERIFY(!rs.writesFailed());
        rs.writeText(QStringLiteral("姓名"), QStringLiteral("再新"));
        QVERIFY(rs.close());
        QVERIFY(rs.open(QStringLiteral("SELECT \"编号\" FROM \"病人\"")));
        // The result has no such column, so the text has nowhere to go, and close() has to say so.
        rs.writeText(QStringLiteral("姓名"), QStringLiteral("x"));
        QVERIFY(!rs.close());
    }

    // A query that fails while stepping is not the end of its rows (abs() of the smallest
    // integer, which row 2 gives, is an error; row 1 gives a real).
    void aQueryErrorOfTheExecutorIsNotTheEnd()
    {
        Db db;
        for (int i = 1; i <= 3; ++i)
            db.add(i, QStringLiteral("p"));
        SqlExecutor executor;
        QVERIFY(executor.open(db.path, db.password));
        // Row 1 gives 1 - 9223372036854775807 - 3 = -9223372036854775809, which no longer fits an
        // integer and becomes a real. Row 2 gives -9223372036854775808, whose positive value does
        // not fit, so abs() fails there.
        int cursor = executor.query(QStringLiteral("SELECT abs(\"编号\" - 9223372036854775807 - 3) AS v FROM \"病人\""));
        QVERIFY(cursor != 0);
        QVERIFY(!executor.queryFailed(cursor));
        executor.queryNext(cursor);
        // A failed cursor is at its end too, so a loop over queryAtEnd() stops as if the rows had
        // run out; only queryFailed() tells the two apart.
        QVERIFY(executor.queryAtEnd(cursor));
        QVERIFY(executor.queryFailed(cursor));
        QVERIFY(!executor.lastError().isEmpty());
        executor.queryClose(cursor);

        cursor = executor.query(QStringLiteral("SELECT \"编号\" FROM \"病人\""));
        while (!executor.queryAtEnd(cursor))
            executor.queryNext(cursor);
        // Here the rows really did run out, and the cursor reports no failure.
        QVERIFY(!executor.queryFailed(cursor));
        executor.queryClose(cursor);
    }

    // A statement that ran but touched no row says so.
    void changedRowsCountTheRowsTouched()
    {
        Db db;
        db.add(1, QStringLiteral("p"));
        db.add(2, QStringLiteral("p"));
        SqlExecutor executor;
        QVERIFY(executor.open(db.path, db.password));
        // Success and a changed row are two separate answers: no row is numbered 9, so the
        // statement succeeds and the count is 0.
        QVERIFY(executor.execute(QStringLiteral("DELETE FROM \"病人\" WHERE \"编号\" = 9")));
        QCOMPARE(executor.changedRows(), 0);
        // The count is that of the latest statement on this connection; both rows match here, and
        // the next update brings it back to 0.
        QVERIFY(db.connection.execute(QStringLiteral("UPDATE \"病人\" SET \"年龄\" = 1")));
        QCOMPARE(db.connection.changedRows(), 2);
        QVERIFY(db.connection.execute(QStringLiteral("UPDATE \"病人\" SET \"年龄\" = 1 WHERE \"编号\" = 9")));
        QCOMPARE(db.connection.changedRows(), 0);
        QVERIFY(!db.connection.execute(QStringLiteral("UPDATE \"没有\" SET x = 1")));
        QCOMPARE(db.connection.changedRows(), 0);
    }

    // However a date shows, it is stored in the full form, so stored texts compare as before.
    void storedDateTimesKeepTheFullForm()
    {
        Db db;
        // Midnight is the case in which a time could be left off. Stored as 2026-12-21 alone it
        // would sort before 2026-12-21 00:00:00 and compare wrongly with the texts already there.
        QVERIFY(db.connection.execute(QStringLiteral("INSERT INTO \"病人\" (\"编号\", \"姓名\") VALUES (1, ?)"),
                                      {QDateTime(QDate(2026, 12, 21), QTime(0, 0))}));
        RecordSet rs;
        rs.bind(db.connection);
        QVERIFY(rs.open(QStringLiteral("SELECT \"姓名\" FROM \"病人\"")));
        QCOMPARE(rs.text(QStringLiteral("姓名")), QStringLiteral("2026-12-21 00:00:00"));
    }

    void deleteCurrentRemovesRowsAndCounts()
    {
        Db db;
        for (int i = 1; i <= 4; ++i)
            db.add(i, QStringLiteral("p%1").arg(i));
        RecordSet rs;
        rs.bind(db.connection);
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\" WHERE \"编号\" <= 3")));
        QCOMPARE(rs.recordCount(), 3);
        // Deleting does not move the set; moveNext() is still needed to reach the next row.
        while (!rs.isAtEnd()) {
            QVERIFY(rs.deleteCurrent());
            rs.moveNext();
        }
        // The count falls with each delete, from 3 to 0, without the query being run again.
        QCOMPARE(rs.recordCount(), 0);
        // Going back to the start finds no row either, since the deletes have reached the table.
        rs.moveFirst();
        QVERIFY(rs.isAtEnd());
        rs.close();
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\"")));
        QCOMPARE(rs.recordCount(), 1);
        // Row 4 was outside the query and is the one left.
        QCOMPARE(rs.integer(QStringLiteral("编号")), 4);
    }

    void valuesKeepTheirTypes()
    {
        Db db;
        const qint64 big = 98765432101LL; // outpatient numbers outgrow 32 bits
        // 31 is odd, so char(i * 31) runs through all 256 byte values, zero among them. A blob cut
        // at a zero byte or converted as text would not compare equal.
        QByteArray blob(200 * 1024, '\0');
        for (int i = 0; i < blob.size(); ++i)
            blob[i] = char(i * 31);
        SqlExecutor executor;
        QVERIFY(executor.open(db.path, db.password));
        // Without column names the five values go by the order in which the table was created:
        // number, name, age, data, price.
        QVERIFY(executor.execute(QStringLiteral("INSERT INTO \"病人\" VALUES (?, ?, ?, ?, ?)"),
                                 {big, QStringLiteral("李四"), 42, blob, 12.5}));
        RecordSet rs;
        rs.bind(db.connection);
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\"")));
        QCOMPARE(rs.integer(QStringLiteral("编号")), big);
        QCOMPARE(rs.bytes(QStringLiteral("数据")), blob);
        QCOMPARE(rs.real(QStringLiteral("价格")), 12.5);
        // A real read as an integer loses its fraction: 12.5 gives 12.
        QCOMPARE(rs.integer(QStringLiteral("价格")), 12);
        QCOMPARE(rs.text(QStringLiteral("年龄")), QStringLiteral("42"));
        // A column the result does not have reads as empty text, not as an error.
        QCOMPARE(rs.text(QStringLiteral("没有的列")), QString());
        int cursor = executor.query(QStringLiteral("SELECT \"姓名\", \"年龄\" FROM \"病人\""));
        QVERIFY(cursor != 0);
        QVERIFY(!executor.queryAtEnd(cursor));
        QCOMPARE(executor.queryReadField(cursor, QStringLiteral("姓名")).toString(), QStringLiteral("李四"));
        // The 42 went in as a 32-bit int and comes back as a 64-bit one, so callers should not
        // test for the type they stored.
        QCOMPARE(executor.queryReadField(cursor, QStringLiteral("年龄")).typeId(), int(QMetaType::LongLong));
        executor.queryNext(cursor);
        QVERIFY(executor.queryAtEnd(cursor));
        executor.queryClose(cursor);
    }

    void aFailedStatementRollsTheWholeReplacementBack()
    {
        Db db;
        db.add(1, QStringLiteral("原页"));
        SqlExecutor executor;
        QVERIFY(executor.open(db.path, db.password));
        // The delete runs and succeeds; the insert fails because its table does not exist, and row
        // 1 must then be back.
        QVERIFY(!executor.executeAll({{QStringLiteral("DELETE FROM \"病人\" WHERE \"编号\" = ?"), {1}},
                                      {QStringLiteral("INSERT INTO \"没有这个表\" VALUES (?)"), {1}}}));
        // The failed transaction is over: the same executor runs the next one, and its commit
        // does not carry the failed delete along.
        QVERIFY2(executor.executeAll({{QStringLiteral("INSERT INTO \"病人\" (\"编号\", \"姓名\") VALUES (?, ?)"),
                                       {2, QStringLiteral("新页")}}}),
                 qPrintable(executor.lastError()));
        RecordSet rs;
        rs.bind(db.connection);
        QVERIFY(rs.open(QStringLiteral("SELECT \"姓名\" FROM \"病人\" ORDER BY \"编号\"")));
        QStringList names;
        for (; !rs.isAtEnd(); rs.moveNext())
            names << rs.text(QStringLiteral("姓名"));
        // 原页 shows that the delete was undone, 新页 that the later transaction was stored.
        QCOMPARE(names, (QStringList{QStringLiteral("原页"), QStringLiteral("新页")}));
    }

    // Clinics back up by copying data.mdb alone while the program runs.
    void theFileAloneHoldsEveryCommitWhileRecordSetsStandOnRows()
    {
        Db db;
        for (int i = 1; i <= 3; ++i)
            db.add(i, QStringLiteral("p%1").arg(i));
        SqlExecutor executor;
        QVERIFY(executor.open(db.path, db.password));
        // Left standing on rows of the very table that is written, on both channels.
        RecordSet standing;
        standing.bind(db.connection);
        QVERIFY(standing.open(QStringLiteral("SELECT * FROM \"病人\" ORDER BY \"编号\"")));
        QVERIFY(!standing.isAtEnd());
        const int cursor = executor.query(QStringLiteral("SELECT \"编号\" FROM \"病人\""));
        QVERIFY(!executor.queryAtEnd(cursor));

        // The writes run in this order on the same rows and through different channels. Each has a
        // query that counts 1 only if the copied file already holds its result.
        const struct {
            const char *what;
            std::function<bool()> write;
            const char *check; // a count over the copy that must be 1
        } writes[] = {
            {"executor insert", [&] { return executor.execute(QStringLiteral("INSERT INTO \"病人\" (\"编号\", \"姓名\") VALUES (9, '新')")); },
             "SELECT count(*) AS n FROM \"病人\" WHERE \"编号\" = 9"},
            {"replacement of a row (delete and insert in one transaction)",
             [&] {
                 return executor.executeAll({{QStringLiteral("DELETE FROM \"病人\" WHERE \"编号\" = ?"), {2}},
                                             {QStringLiteral("INSERT INTO \"病人\" (\"编号\", \"姓名\") VALUES (?, ?)"),
                                              {2, QStringLiteral("替换")}}});
             },
             "SELECT count(*) AS n FROM \"病人\" WHERE \"编号\" = 2 AND \"姓名\" = '替换'"},
            {"a failed replacement keeps the row",
             [&] {
                 // Failure is the expected outcome here, hence the negation; the check then looks
                 // for the row the undone delete had removed.
                 return !executor.executeAll({{QStringLiteral("DELETE FROM \"病人\" WHERE \"编号\" = ?"), {3}},
                                              {QStringLiteral("INSERT INTO \"没有这个表\" VALUES (?)"), {3}}});
             },
             "SELECT count(*) AS n FROM \"病人\" WHERE \"编号\" = 3"},
            {"connection update", [&] { return db.connection.execute(QStringLiteral("UPDATE \"病人\" SET \"年龄\" = 50 WHERE \"编号\" = 1")); },
             "SELECT count(*) AS n FROM \"病人\" WHERE \"编号\" = 1 AND \"年龄\" = 50"},
            {"the standing record set's own update",
             [&] {
                 // The set has stood on row 1 since it was opened, so that is the row changed,
                 // after the connection's update of the same row.
                 standing.writeText(QStringLiteral("姓名"), QStringLiteral("改名"));
                 return standing.update();
             },
             "SELECT count(*) AS n FROM \"病人\" WHERE \"编号\" = 1 AND \"姓名\" = '改名'"},
        };
        for (const auto &w : writes) {
            QVERIFY2(w.write(), w.what);
            // A new directory for each copy, because QFile::copy() does not overwrite a file that
            // exists.
            QTemporaryDir backup;
            const QString copy = backup.path() + QStringLiteral("/data.mdb");
            QVERIFY(QFile::copy(db.path, copy));
            DatabaseConnection restored;
            // Only the main file was copied. It has to open with the same key and be complete
            // without any file beside it.
            QVERIFY2(restored.connect(copy, db.password), w.what);
            RecordSet rs;
            rs.bind(restored);
            QVERIFY(rs.open(QString::fromUtf8(w.check)));
            QVERIFY2(rs.integer(QStringLiteral("n")) == 1, w.what);
            // In write-ahead log mode committed pages can stand in the -wal file for a while, and
            // a copy of the main file alone would lack them.
            QVERIFY(!QFile::exists(db.path + QStringLiteral("-wal")));
            QVERIFY(!QFile::exists(db.path + QStringLiteral("-journal"))); // no write left half done
        }
        // Both cursors read on after all that.
        int rows = 1;
        // The count starts at 1 for the row the set is already on.
        for (standing.moveNext(); !standing.isAtEnd(); standing.moveNext())
            ++rows;
        QVERIFY2(standing.lastError().isEmpty(), qPrintable(standing.lastError()));
        QVERIFY(rows >= 3);
        // The cursor was on its first row through all five writes and still finds a second.
        executor.queryNext(cursor);
        QVERIFY(!executor.queryAtEnd(cursor));
        executor.queryClose(cursor);
    }

    void aDatabaseInWriteAheadLogModeIsTurnedBackOnConnect()
    {
        Db db;
        // This mode is recorded in the file itself and outlasts the connection, so a file once
        // switched arrives in it at the next start.
        QVERIFY(db.connection.execute(QStringLiteral("PRAGMA journal_mode=WAL")));
        db.connection.disconnect();
        QVERIFY(db.connection.connect(db.path, db.password));
        // A write is needed before looking for the -wal file, as it would show up only when
        // something is read or written.
        db.add(1, QStringLiteral("张三"));
        QVERIFY(!QFile::exists(db.path + QStringLiteral("-wal")));
        RecordSet rs;
        rs.bind(db.connection);
        // Asks the engine for the mode in force; delete is the mode in which the journal is
        // removed after each commit.
        QVERIFY(rs.open(QStringLiteral("PRAGMA journal_mode")));
        QCOMPARE(rs.text(QStringLiteral("journal_mode")), QStringLiteral("delete"));
    }

    // An update that must change a row and changes none undoes what ran before it in the
    // transaction; execute() tells how many rows its statement changed.
    void anUpdateThatChangesNoRowUndoesTheTransaction()
    {
        Db db;
        db.add(1, QStringLiteral("甲"));
        db.add(2, QStringLiteral("乙"));
        SqlExecutor executor;
        QVERIFY(executor.open(db.path, db.password));
        const QString rename = QStringLiteral("UPDATE \"病人\" SET \"姓名\" = ? WHERE \"编号\" = ?");
        // The true after the values demands that the statement change a row. The first update
        // renames row 1, the second finds no row 9, so the whole transaction fails and row 1 is 甲
        // again.
        QVERIFY(!executor.executeAll({{rename, {QStringLiteral("改"), 1}}, {rename, {QStringLiteral("改"), 9}, true}}));
        QVERIFY(executor.lastError().contains(QStringLiteral("no row changed")));
        // Lets a caller tell a row that has gone from a statement that could not run.
        QVERIFY(executor.lastFailureChangedNoRow());
        RecordSet rs;
        rs.bind(db.connection);
        QVERIFY(rs.open(QStringLiteral("SELECT \"姓名\" FROM \"病人\" WHERE \"编号\" = 1")));
        QCOMPARE(rs.text(QStringLiteral("姓名")), QStringLiteral("甲"));
        rs.close();
        // Without the demand a statement that matches nothing is no failure.
        QVERIFY(executor.executeAll({{rename, {QStringLiteral("改"), 1}, true}, {rename, {QStringLiteral("改"), 9}}}));
        QVERIFY(!executor.lastFailureChangedNoRow());
        // An error in the statement itself does not count as a missing row, even where the demand
        // was made.
        QVERIFY(!executor.executeAll({{QStringLiteral("UPDATE \"没有这个表\" SET a = 1"), {}, true}}));
        QVERIFY(!executor.lastFailureChangedNoRow());

        QVERIFY(executor.execute(QStringLiteral("UPDATE \"病人\" SET \"年龄\" = 3")));
        QCOMPARE(executor.changedRows(), 2);
        QVERIFY(executor.execute(rename, {QStringLiteral("丙"), 9}));
        QCOMPARE(executor.changedRows(), 0);
        QVERIFY(!executor.execute(QStringLiteral("UPDATE \"没有这个表\" SET a = 1")));
        // After a failed statement the count is 0, so no earlier number can be read as its result.
        QCOMPARE(executor.changedRows(), 0);
    }

    // A set or cursor left standing on a row between events holds no lock: another program
    // on the file (a second copy of this one, a shell) writes at once, without waiting.
    void aSetOrCursorLeftOnARowLetsAnotherProgramWriteAtOnce()
    {
        // Ends the test here when there is no sqlcipher shell to run.
        QUORVEL_REQUIRE_SHELL();
        Db db;
        db.addAll({QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")});
        RecordSet standing;
        standing.bind(db.connection);
        QVERIFY(standing.open(QStringLiteral("SELECT * FROM \"病人\" ORDER BY \"编号\"")));
        QVERIFY(!standing.isAtEnd());
        SqlExecutor executor;
        QVERIFY(executor.open(db.path, db.password));
        const int cursor = executor.query(QStringLiteral("SELECT \"编号\" FROM \"病人\""));
        QVERIFY(!executor.queryAtEnd(cursor));

        QString errors;
        // The shell is started with a busy timeout of 0 and stops at its first error. One lock
        // held by the set or the cursor would therefore fail the insert or the update and show in
        // the exit code.
        QVERIFY2(dbtest::runInAnotherProgram(db.path, db.password,
                                             QStringLiteral("INSERT INTO \"病人\" (\"编号\", \"姓名\") VALUES (9, '另一程序');\n"
                                                            "UPDATE \"病人\" SET \"年龄\" = 70 WHERE \"编号\" = 2;"),
                                             &errors),
                 qPrintable(errors));

        // Both read on, as they were read; this program writes on too and sees the other's rows.
        standing.writeText(QStringLiteral("姓名"), QStringLiteral("改"));
        // The set still stands on row 1, read before the other program wrote, and its own change
        // is stored all the same.
        QVERIFY2(standing.update(), qPrintable(standing.lastError()));
        standing.moveNext();
        // Row 2 follows row 1 as it was read; the other program's change to it does not disturb
        // the order.
        QCOMPARE(standing.integer(QStringLiteral("编号")), 2);
        executor.queryNext(cursor);
        QVERIFY(!executor.queryAtEnd(cursor));
        executor.queryClose(cursor);
        // What the other program wrote is visible to a set opened now: row 9 exists and row 2 has
        // the age 70.
        RecordSet fresh;
        fresh.bind(db.connection);
        QVERIFY(fresh.open(QStringLiteral("SELECT \"编号\", \"年龄\" FROM \"病人\" WHERE \"编号\" IN (2, 9) ORDER BY \"编号\"")));
        QCOMPARE(fresh.recordCount(), 2);
        QCOMPARE(fresh.integer(QStringLiteral("年龄")), 70);
    }

    // A set reads its rows when it opens: a loop that adds rows to the table it reads, or
    // changes the column it is ordered by, visits each row it read once.
    void aSetIsASnapshotOfItsRows()
    {
        Db db;
        db.addAll({QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")});
        RecordSet rs;
        rs.bind(db.connection);
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\" ORDER BY \"编号\"")));
        QList<qint64> visited;
        // The limit of 20 ends the loop if the set should ever follow the rows it adds; the
        // comparison below then fails instead of the test running on without end.
        for (; !rs.isAtEnd() && visited.size() < 20; rs.moveNext()) {
            const qint64 id = rs.integer(QStringLiteral("编号"));
            visited << id;
            QVERIFY(db.connection.execute(QStringLiteral("INSERT INTO \"病人\" (\"编号\", \"姓名\") VALUES (?, '新')"), {id + 100}));
            // With the inserts the table ends up with 11, 12, 13 and 101, 102, 103. A reader
            // following the live order would meet row 1 again as 11.
            rs.writeText(QStringLiteral("编号"), QString::number(id + 10)); // moves the row further on
        }
        QCOMPARE(visited, (QList<qint64>{1, 2, 3}));
        QVERIFY(rs.close());
        // moveFirst reads the rows as they are now.
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\" ORDER BY \"编号\"")));
        QVERIFY(db.connection.execute(QStringLiteral("DELETE FROM \"病人\" WHERE \"编号\" > 100")));
        // The delete went past the set, so it still counts the six rows it read; moveFirst() then
        // finds the three that are left.
        QCOMPARE(rs.recordCount(), 6);
        rs.moveFirst();
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.integer(QStringLiteral("编号")), 11);
    }

    // The set's rows were read at open: a row deleted since (by another channel or program)
    // takes no change and no delete, and saying it did would hide a lost write.
    void aRowGoneSinceTheSetWasReadTakesNoWrite()
    {
        Db db;
        db.addAll({QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")});
        RecordSet rs;
        rs.bind(db.connection);
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\" ORDER BY \"编号\"")));
        // Made through the connection, so the set cannot know that its first two rows are gone.
        QVERIFY(db.connection.execute(QStringLiteral("DELETE FROM \"病人\" WHERE \"编号\" IN (1, 2)")));
        rs.writeText(QStringLiteral("姓名"), QStringLiteral("改"));
        // The update reaches no row. The engine sees no error in that, so the set itself has to
        // turn it into a failure.
        QVERIFY(!rs.update());
        QVERIFY2(rs.lastError().contains(QStringLiteral("no longer")), qPrintable(rs.lastError()));
        QVERIFY(rs.writesFailed());
        rs.moveNext();
        QVERIFY(!rs.deleteCurrent());
        // A refused delete leaves the count alone; taking the row off would claim work that was
        // not done.
        QCOMPARE(rs.recordCount(), 3);
        rs.moveNext();
        rs.writeText(QStringLiteral("姓名"), QStringLiteral("改")); // stored on close
        QVERIFY(!rs.close()); // the first write was lost
        QVERIFY(rs.open(QStringLiteral("SELECT \"姓名\" FROM \"病人\"")));
        // Row 3 did get its change, so one lost write does not stop the later ones.
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("姓名")), QStringLiteral("改"));
    }

    // Values are kept as the engine gave them and converted when read; every conversion
    // must give what the engine's own conversion gives.
    void valuesReadAheadConvertAsTheEngineConverts_data()
    {
        QTest::addColumn<QString>("literal"); // an SQL literal
        // Chosen at the edges of conversion: the limits of 64 bits and texts just past them,
        // numbers with blanks or letters around them, unfinished exponents, reals too large or too
        // small, and blobs read as text.
        const char *const literals[] = {
            "NULL", "0", "-42", "9223372036854775807", "-9223372036854775808", "12.5", "3.0", "-0.1", "1e20",
            "1.5e-7", "123456789012345.6", "''", "'42'", "' 42 '", "'12abc'", "'-7.5e2x'", "'+.5'", "'.'", "'-'", "'-abc'",
            "'1e'", "'1e+'", "'5.e3'", "'0x1A'", "'abc'", "'  -0012'", "'9223372036854775808'",
            "'-9223372036854775809'", "'99999999999999999999999'", "'1e400'", "'-1e400'", "'1e-400'",
            "'12.7'", "'-0'", "'3.14159265358979323846'", "'张三'", "x'3132'", "x''", "x'00ff'",
        };
        // The literal also names the row, so a failure shows at once which value was converted
        // differently.
        for (const char *l : literals)
            QTest::newRow(l) << QString::fromUtf8(l);
    }
    void valuesReadAheadConvertAsTheEngineConverts()
    {
        QFETCH(QString, literal);
        Db db;
        // The column has no type, so the engine keeps what it is given: '42' stays a text and 3.0
        // a real. A declared type could convert the value before it is read.
        QVERIFY(db.connection.execute(QStringLiteral("CREATE TABLE \"值\" (v)")));
        QVERIFY(db.connection.execute(QStringLiteral("INSERT INTO \"值\" VALUES (%1)").arg(literal)));
        RecordSet rs;
        rs.bind(db.connection);
        // The plain value and the engine's casts of it come from one row, so each comparison below
        // sets the set's own conversion against the engine's.
        QVERIFY(rs.open(QStringLiteral("SELECT v, CAST(v AS INTEGER) AS i, CAST(v AS REAL) AS r, CAST(v AS TEXT) AS t, "
                                       "CAST(v AS BLOB) AS b FROM \"值\"")));
        QCOMPARE(rs.integer(QStringLiteral("v")), rs.integer(QStringLiteral("i")));
        const double real = rs.real(QStringLiteral("v"));
        QCOMPARE(real, rs.real(QStringLiteral("r")));
        // 0.0 and -0.0 compare equal, so the sign has to be compared by itself.
        QCOMPARE(std::signbit(real), std::signbit(rs.real(QStringLiteral("r"))));
        QCOMPARE(rs.text(QStringLiteral("v")), rs.text(QStringLiteral("t")));
        // A null QString equals an empty one in a comparison, so only isNull() shows that NULL was
        // kept apart from ''.
        QCOMPARE(rs.text(QStringLiteral("v")).isNull(), literal == QStringLiteral("NULL"));
        QCOMPARE(rs.bytes(QStringLiteral("v")), rs.bytes(QStringLiteral("b")));
    }

    void theExecutorWritesWhileARecordSetIsOpen()
    {
        Db db;
        for (int i = 1; i <= 3; ++i)
            db.add(i, QStringLiteral("p"));
        RecordSet rs;
        rs.bind(db.connection);
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM \"病人\"")));
        QVERIFY(!rs.isAtEnd()); // left standing on its first row
        SqlExecutor executor;
        QVERIFY(executor.open(db.path, db.password));
        // The executor is a second connection to the file. In this journal mode a reader still
        // holding its lock would keep the insert from being committed.
        QVERIFY(executor.execute(QStringLiteral("INSERT INTO \"病人\" (\"编号\") VALUES (?)"), {9}));
    }
};

QTEST_MAIN(TestDatabase)
#include "test_database.moc"
