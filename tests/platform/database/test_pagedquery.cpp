// A query read in pages: the order across pages, rows changed between pages, failures, and
// no lock held between pages.
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "platform/database/databaseconnection.h"
#include "platform/database/databasefile.h"
#include "platform/database/pagedquery.h"
#include "otherprogram.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// A keyed database whose table 病人 holds (编号, 首字母) rows, 编号 1, 2, ... in rowid order.
struct Db {
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/t.mdb");
    QString password = QStringLiteral("12345");
    DatabaseConnection connection;
    explicit Db(const QStringList &initials)
    {
        QString error;
        QVERIFY2(createEncryptedDatabase(path, password, &error), qPrintable(error));
        QVERIFY(connection.connect(path, password));
        QVERIFY(connection.execute(QStringLiteral("CREATE TABLE \"病人\" (\"编号\" INTEGER, \"首字母\" TEXT)")));
        QVERIFY(connection.execute(
            QStringLiteral("CREATE INDEX \"病人_首字母小写\" ON \"病人\" (lower(\"首字母\"), \"首字母\", \"编号\")")));
        for (int i = 0; i < initials.size(); ++i)
            add(i + 1, initials.at(i));
    }
    void add(qint64 id, const QString &initials)
    {
        const QVariant value = initials == QStringLiteral("<null>") ? QVariant() : QVariant(initials);
        QVERIFY(connection.execute(QStringLiteral("INSERT INTO \"病人\" (\"编号\", \"首字母\") VALUES (?, ?)"),
                                   {id, value}));
    }
};

// The 编号 of every row, read `pageSize` rows at a time; `betweenPages(n)` runs after page n.
QList<qint64> readAll(PagedQuery &query, int pageSize, const std::function<void(int)> &betweenPages = {})
{
    QList<qint64> ids;
    for (int page = 0; !query.atEnd(); ++page) {
        if (!query.readPage(pageSize, [&ids](const RecordSet &row) { ids << row.integer(QStringLiteral("编号")); }))
            break;
        if (betweenPages && !query.atEnd())
            betweenPages(page);
    }
    return ids;
}

const QString kKey = QStringLiteral("lower(\"首字母\")");

} // namespace

class TestPagedQuery : public QObject {
    Q_OBJECT
private slots:
    void pagesTogetherGiveEveryRowOnceInOrder_data()
    {
        QTest::addColumn<QString>("order"); // "rowid", or the key range "from..before"
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QList<qint64>>("expected");
        // Rows: 1 zs, 2 ls, 3 ZS, 4 zsf, 5 zs, 6 NULL, 7 z, 8 zz, 9 ZS, 10 a
        const QList<qint64> everyRow{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("table order, pages of 3") << "rowid" << 3 << everyRow;
        QTest::newRow("table order, one page") << "rowid" << 100 << everyRow;
        QTest::newRow("table order, pages as long as the table") << "rowid" << 10 << everyRow;
        // In the order of the lower-case initials; the rows of one (zs, ZS) in the index's
        // order (首字母, then 编号), all four in one page however short the pages asked for.
        // NULL and other initials stay out.
        const QList<qint64> zs{3, 9, 1, 5, 4};
        QTest::newRow("initials zs, pages of 2") << "zs..zt" << 2 << zs;
        QTest::newRow("initials zs, pages of 1") << "zs..zt" << 1 << zs;
        QTest::newRow("initials zs, one page") << "zs..zt" << 100 << zs;
        QTest::newRow("initials zs, pages as long as the list") << "zs..zt" << 5 << zs;
        QTest::newRow("initials z, pages of 3") << "z..{" << 3 << QList<qint64>{7, 3, 9, 1, 5, 4, 8};
        QTest::newRow("no upper bound") << "zsf.." << 1 << QList<qint64>{4, 8};
        QTest::newRow("nothing in range") << "q..r" << 2 << QList<qint64>{};
    }
    void pagesTogetherGiveEveryRowOnceInOrder()
    {
        QFETCH(QString, order);
        QFETCH(int, pageSize);
        QFETCH(QList<qint64>, expected);
        Db db({"zs", "ls", "ZS", "zsf", "zs", "<null>", "z", "zz", "ZS", "a"});
        PagedQuery query(db.connection, QStringLiteral("\"编号\""), QStringLiteral("\"病人\""), {}, {});
        if (order == QStringLiteral("rowid")) {
            query.orderByRowid();
        } else {
            const QStringList range = order.split(QStringLiteral(".."));
            query.orderByKey(kKey, range.at(0), range.at(1).isEmpty() ? QVariant() : QVariant(range.at(1)));
        }
        QCOMPARE(readAll(query, pageSize), expected);
        QVERIFY(query.lastError().isEmpty());
    }

    void theConditionAndItsValuesHoldOnEveryPage()
    {
        Db db({"zs", "zs", "zs", "zs", "zs", "zs"});
        PagedQuery query(db.connection, QStringLiteral("\"编号\""), QStringLiteral("\"病人\""),
                         QStringLiteral("\"编号\" % ? = 0"), {2});
        query.orderByKey(kKey, QStringLiteral("z"), QStringLiteral("{"));
        QCOMPARE(readAll(query, 1), (QList<qint64>{2, 4, 6}));
    }

    // A row deleted or added between pages moves no other row: none is lost or read twice.
    void rowsChangedBetweenPagesMoveNoOther()
    {
        for (const bool byKey : {false, true}) {
            Db db({"za", "zb", "zc", "zd", "ze", "zf"});
            PagedQuery query(db.connection, QStringLiteral("\"编号\""), QStringLiteral("\"病人\""), {}, {});
            if (byKey)
                query.orderByKey(kKey, QStringLiteral("z"), QStringLiteral("{"));
            else
                query.orderByRowid();
            const QList<qint64> ids = readAll(query, 2, [&db](int page) {
                if (page != 0)
                    return;
                // Read: 1, 2. Gone: one read and one not yet read.
                QVERIFY(db.connection.execute(QStringLiteral("DELETE FROM \"病人\" WHERE \"编号\" IN (1, 3)")));
                db.add(7, QStringLiteral("zz")); // after every row read, in either order
            });
            QCOMPARE(ids, (QList<qint64>{1, 2, 4, 5, 6, 7}));
        }
    }

    void aReadAllAtOnceQueryIsOnePageInItsOrder()
    {
        Db db({"a", "b", "c", "d"});
        PagedQuery query(db.connection, QStringLiteral("\"编号\""), QStringLiteral("\"病人\""), {}, {});
        query.readAllAtOnce(QStringLiteral("\"编号\" DESC"));
        int pages = 0;
        QList<qint64> ids;
        while (!query.atEnd()) {
            QVERIFY(query.readPage(1, [&ids](const RecordSet &row) { ids << row.integer(QStringLiteral("编号")); }));
            ++pages;
        }
        QCOMPARE(pages, 1);
        QCOMPARE(ids, (QList<qint64>{4, 3, 2, 1}));
    }

    void aFailingPageEndsTheQuery()
    {
        Db db({"za", "zb", "zc"});
        PagedQuery query(db.connection, QStringLiteral("\"编号\""), QStringLiteral("\"病人\""), {}, {});
        query.orderByKey(kKey, QStringLiteral("z"), QStringLiteral("{"));
        QList<qint64> ids;
        QVERIFY(query.readPage(2, [&ids](const RecordSet &row) { ids << row.integer(QStringLiteral("编号")); }));
        QVERIFY(db.connection.execute(QStringLiteral("ALTER TABLE \"病人\" RENAME TO \"旧病人\"")));
        QVERIFY(!query.readPage(2, [&ids](const RecordSet &row) { ids << row.integer(QStringLiteral("编号")); }));
        QVERIFY(query.atEnd());
        QVERIFY(!query.lastError().isEmpty());
        QCOMPARE(ids, (QList<qint64>{1, 2}));

        PagedQuery missing(db.connection, QStringLiteral("\"编号\""), QStringLiteral("\"病人\""), {}, {});
        QVERIFY(!missing.readPage(2, [](const RecordSet &) { QFAIL("no row expected"); }));
        QVERIFY(missing.atEnd());
    }

    // Between pages another program can write to the file: no page leaves the lock taken.
    void noLockIsHeldBetweenPages()
    {
        QUORVEL_REQUIRE_SHELL();
        Db db({"za", "zb", "zc", "zd"});
        PagedQuery query(db.connection, QStringLiteral("\"编号\""), QStringLiteral("\"病人\""), {}, {});
        query.orderByKey(kKey, QStringLiteral("z"), QStringLiteral("{"));
        QVERIFY(query.readPage(2, [](const RecordSet &) {}));
        QVERIFY(!query.atEnd());
        QString errors;
        QVERIFY2(dbtest::runInAnotherProgram(db.path, db.password,
                                             QStringLiteral("UPDATE \"病人\" SET \"首字母\" = 'zz' WHERE \"编号\" = 4;"),
                                             &errors),
                 qPrintable(errors));
        QList<qint64> ids;
        QVERIFY(query.readPage(2, [&ids](const RecordSet &row) { ids << row.integer(QStringLiteral("编号")); }));
        QCOMPARE(ids, (QList<qint64>{3, 4}));
    }
};

QTEST_GUILESS_MAIN(TestPagedQuery)
#include "test_pagedquery.moc"
