// The daily outpatient number over the counter row of 数据编号, on a fresh database: its
// first number, the counter within a day and across days, 64-bit numbers, two programs on
// one database, and a counter that cannot be advanced.
#include <QApplication>
#include <QProcess>
#include <QThread>
#include <QTest>

#include "../../package/packagetest.h"
#include "patients/outpatientnumber.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/dates.h"
#include "support/fixture.h"

using testsupport::ProgramFolder;

namespace {

QString today()
{
    return platform::DateFormatter::format(platform::DateFormatter::today(), QStringLiteral("%y%m%d"));
}

QString yesterday()
{
    return platform::DateFormatter::format(platform::DateFormatter::today().addDays(-1), QStringLiteral("%y%m%d"));
}

// The counter rows as "住院日期|住院编号|门诊日期|门诊编号".
QStringList counterRows(platform::DatabaseConnection &db)
{
    platform::RecordSet rs;
    rs.bind(db);
    QStringList rows;
    if (!rs.open(QStringLiteral("SELECT * FROM \"数据编号\"")))
        return {QStringLiteral("<query failed>")};
    for (; !rs.isAtEnd(); rs.moveNext())
        rows << QStringList{rs.text(QStringLiteral("住院日期")), rs.text(QStringLiteral("住院编号")),
                            rs.text(QStringLiteral("门诊日期")), rs.text(QStringLiteral("门诊编号"))}
                    .join(u'|');
    return rows;
}

constexpr int kChildNumbers = 40;

// The second program of the two-process test: takes numbers and prints them, one a line.
int takeNumbersAsChild()
{
    QCoreApplication::instance();
    platform::loadPackage(platform::packageFileName());
    platform::DatabaseConnection db;
    // Connecting while the other program holds the write lock fails at once ("database is
    // locked"); what is tested here is the numbering, so the connection is tried again.
    bool connected = false;
    for (int attempt = 0; attempt < 100 && !connected; ++attempt) {
        connected = db.connect(qEnvironmentVariable("NUMBER_CHILD_DATABASE"), qEnvironmentVariable("NUMBER_CHILD_PASSWORD"));
        if (!connected)
            QThread::msleep(50);
    }
    if (!connected) {
        fprintf(stderr, "%s\n", qPrintable(db.lastError()));
        return 2;
    }
    for (int i = 0; i < kChildNumbers; ++i) {
        const QString number = patients::nextOutpatientNumber(db);
        if (number.isEmpty())
            return 3;
        printf("%s\n", qPrintable(number));
    }
    fflush(stdout);
    return 0;
}

} // namespace

class TestOutpatientNumber : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> folder;
    platform::DatabaseConnection db;

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }
    void init()
    {
        folder = std::make_unique<ProgramFolder>();
        QVERIFY2(folder->ok(), qPrintable(folder->error()));
        QVERIFY(db.connect(folder->databasePath(), folder->password()));
    }
    void cleanup()
    {
        db.disconnect();
        folder.reset();
    }

    void anEmptyCounterGetsItsRowAndGivesTheFirstNumber()
    {
        QCOMPARE(counterRows(db), QStringList());
        QCOMPARE(patients::nextOutpatientNumber(db), today() + u'0');
        QCOMPARE(counterRows(db), QStringList{today() + u'|' + u'0' + u'|' + today() + u'|' + u'0'});
        QCOMPARE(patients::nextOutpatientNumber(db), today() + u'1');
        QCOMPARE(counterRows(db), QStringList{today() + u'|' + u'0' + u'|' + today() + u'|' + u'1'});
    }

    void theNumberFollowsTheStoredCounter_data()
    {
        QTest::addColumn<QString>("storedDay");
        QTest::addColumn<qint64>("storedCounter");
        QTest::addColumn<qint64>("counter");
        QTest::newRow("second of the day") << today() << qint64(0) << qint64(1);
        QTest::newRow("the eleventh") << today() << qint64(9) << qint64(10);
        QTest::newRow("the hundredth") << today() << qint64(98) << qint64(99);
        QTest::newRow("beyond 32 bits") << today() << qint64(99) << qint64(100);
        QTest::newRow("far beyond") << today() << qint64(123456788) << qint64(123456789);
        QTest::newRow("a new day starts at 0") << yesterday() << qint64(57) << qint64(0);
        QTest::newRow("a day without a date") << QString() << qint64(3) << qint64(0);
    }
    void theNumberFollowsTheStoredCounter()
    {
        QFETCH(QString, storedDay);
        QFETCH(qint64, storedCounter);
        QFETCH(qint64, counter);
        QVERIFY(db.execute(QStringLiteral("INSERT INTO \"数据编号\" VALUES ('20200101', 7, ?, ?)"),
                           {storedDay.isEmpty() ? QVariant() : QVariant(storedDay), storedCounter}));
        const QString number = patients::nextOutpatientNumber(db);
        QCOMPARE(number, today() + QString::number(counter));
        // The row is advanced in place; the in-patient pair stays as it was.
        QCOMPARE(counterRows(db), QStringList{QStringLiteral("20200101|7|") + today() + u'|' + QString::number(counter)});
        bool ok = false;
        const qint64 asInteger = number.toLongLong(&ok);
        QVERIFY(ok);
        if (counter >= 100)
            QVERIFY(asInteger > std::numeric_limits<qint32>::max());
    }

    // The counter moves to the next day the first time a number is taken on it.
    void theNextDayStartsAgainAtZero()
    {
        using platform::DateFormatter;
        DateFormatter::setFixedNow(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
        const QString first = patients::nextOutpatientNumber(db), second = patients::nextOutpatientNumber(db);
        DateFormatter::setFixedNow(QDateTime(QDate(2027, 1, 1), QTime(0, 1)));
        const QString nextDay = patients::nextOutpatientNumber(db);
        DateFormatter::setFixedNow(QDateTime());
        QCOMPARE((QStringList{first, second, nextDay}),
                 (QStringList{QStringLiteral("202612310"), QStringLiteral("202612311"), QStringLiteral("202701010")}));
        QCOMPARE(counterRows(db), QStringList{QStringLiteral("20261231|0|20270101|0")});
    }

    // Two programs on one database take turns: each reads the counter the other advanced.
    void twoProgramsNeverGiveTheSameNumber()
    {
        platform::DatabaseConnection other;
        QVERIFY(other.connect(folder->databasePath(), folder->password()));
        QSet<QString> given;
        for (int i = 0; i < 10; ++i) {
            given.insert(patients::nextOutpatientNumber(db));
            given.insert(patients::nextOutpatientNumber(other));
        }
        QCOMPARE(given.size(), 20);
        QVERIFY(given.contains(today() + QStringLiteral("19")));
    }

    // Two programs on one database at the same time: each takes numbers in a loop; together
    // they never give one number twice.
    void twoProcessesNeverGiveTheSameNumber()
    {
        QList<QProcess *> children;
        for (int i = 0; i < 2; ++i) {
            auto *child = new QProcess(this);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("NUMBER_CHILD_DATABASE"), folder->databasePath());
            env.insert(QStringLiteral("NUMBER_CHILD_PASSWORD"), folder->password());
            child->setProcessEnvironment(env);
            child->start(QCoreApplication::applicationFilePath(), {});
            children << child;
        }
        QStringList given;
        for (QProcess *child : children) {
            QVERIFY(child->waitForFinished(120000));
            QVERIFY2(child->exitCode() == 0, child->readAllStandardError().replace('\n', ' ').constData());
            given += QString::fromUtf8(child->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        }
        QCOMPARE(given.size(), 2 * kChildNumbers);
        QCOMPARE(QSet<QString>(given.begin(), given.end()).size(), 2 * kChildNumbers);
    }

    // A number that is not stored as given out is never offered: it would be given again.
    void aCounterThatCannotBeAdvancedGivesNoNumber()
    {
        QVERIFY(db.execute(QStringLiteral("INSERT INTO \"数据编号\" VALUES ('', 0, ?, 4)"), {today()}));
        QVERIFY(db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"数据编号\" "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        QCOMPARE(patients::nextOutpatientNumber(db), QString());
        QCOMPARE(counterRows(db), QStringList{QStringLiteral("|0|") + today() + QStringLiteral("|4")});
        // No transaction is left open: the connection still writes.
        QVERIFY(db.execute(QStringLiteral("DROP TRIGGER refuse")));
        QCOMPARE(patients::nextOutpatientNumber(db), today() + u'5');
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("NUMBER_CHILD_DATABASE"))
        return takeNumbersAsChild();
    TestOutpatientNumber test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_outpatientnumber.moc"
