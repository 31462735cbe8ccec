// quorvel-initdb: the reference lists a new database starts with, the key file, and the
// refusal to touch an existing database.
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <memory>
#include <sys/stat.h>

#include "newdatabase.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/sqlexecutor.h"
#include "platform/database/sqlvalue.h"
#include "platform/paths.h"
#include "seedlists.h"
#include "support/fixture.h"

using namespace platform;
using testsupport::ProgramFolder;

namespace {

// A missing file, one that cannot be opened and an empty one give the same empty array, so callers
// that must tell them apart also check that the path exists.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The mask drops the file type bits: a regular file's 0100600 becomes 0600. When stat() fails the
// result is mode_t(-1), which equals none of the modes the tests expect.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// The test environment has to set QUORVEL_SOURCE_DIR; without it the path shrinks to /data/lists.
QString sourceListFolder()
{
    return qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/data/lists");
}

// Every row of a table in table order, each column read as text.
QList<QStringList> rowsOf(SqlExecutor &db, const QString &table, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << quoteIdentifier(c);
    QList<QStringList> rows;
    // Ordering by rowid gives the order of insertion for appended rows, which lets callers find
    // freshly loaded rows at the end of the list.
    const int cursor = db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                    .arg(quoted.join(QLatin1String(", ")), quoteIdentifier(table)));
    if (!cursor)
        return rows;
    for (; !db.queryAtEnd(cursor); db.queryNext(cursor)) {
        QStringList row;
        // toString() drops the storage type, so the number 12 and the text "12" look alike to
        // callers; a test that cares about the type asks SQLite's typeof() instead.
        for (const QString &c : columns)
            row << db.queryReadField(cursor, c).toString();
        rows << row;
    }
    db.queryClose(cursor);
    return rows;
}

// The statement must name its result column v. A query that fails gives an invalid QVariant, which
// knownRows checks for before it compares any text.
QVariant firstValue(SqlExecutor &db, const QString &statement, const QVariantList &values = {})
{
    const int cursor = db.query(statement, values);
    const QVariant value = cursor ? db.queryReadField(cursor, QStringLiteral("v")) : QVariant();
    db.queryClose(cursor);
    return value;
}

qint64 countOf(SqlExecutor &db, const QString &table)
{
    return firstValue(db, QStringLiteral("SELECT count(*) AS v FROM %1").arg(quoteIdentifier(table))).toLongLong();
}

// How many initials a drug name gives: one per Han character, letter or digit.
int lettersIn(const QString &name)
{
    // Counts code points rather than UTF-16 units, so a Han character outside the basic plane
    // counts once. 维生素B6片 gives 6: four Han characters, B and 6, matching the initials wssb6p.
    int n = 0;
    for (const char32_t c : name.toUcs4()) {
        // Letters and digits count only in the ASCII range; punctuation, blanks and other scripts
        // add nothing to the expected length.
        if (QChar::script(c) == QChar::Script_Han || (c < 128 && QChar::isLetterOrNumber(c)))
            ++n;
    }
    return n;
}

// The 中草药 名称 form: the name, one blank, the default dose in grams.
const QRegularExpression herbForm(QStringLiteral("^(\\S+) ([0-9]+(?:\\.[0-9]+)?)g$"));

} // namespace

// Tests that only read share one database through shared_, because making one is slow. Tests that
// write rows, remove files or make the database themselves take their own Fresh or ProgramFolder,
// so the outcome does not depend on the order they run in.
class TestInitdb : public QObject {
    Q_OBJECT

    // A new database made as quorvel-initdb makes one, open on the SQL executor.
    struct Fresh {
        // Declared before db so that db is destroyed first: members go in reverse order, and the
        // executor lets go of the file before its folder object ends.
        ProgramFolder folder;
        SqlExecutor db;
        Fresh()
        {
            QVERIFY2(folder.ok(), qPrintable(folder.error()));
            QVERIFY2(db.open(folder.databasePath(), folder.password()), qPrintable(db.lastError()));
        }
    };

    // One new database for the tests that only read it.
    std::unique_ptr<Fresh> shared_;

private slots:
    void initTestCase()
    {
        shared_ = std::make_unique<Fresh>();
    }
    void cleanupTestCase()
    {
        shared_.reset();
    }

    // Compares the lists compiled into the tool with the .tsv files in the source folder, so a
    // list file added without being built in, or the reverse, fails. The comparison also covers
    // order: builtInLists() has to return the files sorted by name, as entryList() does here.
    void everyListFileIsBuiltIn()
    {
        QStringList builtIn;
        for (const initdb::ListFile &list : initdb::builtInLists())
            builtIn << list.fileName;
        const QStringList shipped = QDir(sourceListFolder()).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
        // A wrong source folder would give an empty list; this stops two empty lists from passing
        // as equal.
        QVERIFY(!shipped.isEmpty());
        QCOMPARE(builtIn, shipped);
    }

    // The limits are a rough check that a shipped list is neither cut short nor blown up; the
    // exact row count is compared with the file itself in the test. Equal limits, as for 主管医生 and
    // 权限管理, fix the count.
    void listsAreLoadedWhole_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<int>("atMost");
        QTest::newRow("疾病名称") << "疾病名称" << 200 << 1000;
        QTest::newRow("中药用法") << "中药用法" << 15 << 60;
        QTest::newRow("其他药物") << "其他药物" << 30 << 60;
        QTest::newRow("中草药") << "中草药" << 150 << 1000;
        QTest::newRow("药品") << "药品" << 40 << 1000;
        QTest::newRow("药品0") << "药品0" << 80 << 1000;
        QTest::newRow("主管医生 empty") << "主管医生" << 0 << 0;
        QTest::newRow("权限管理 the workstation") << "权限管理" << 1 << 1;
    }
    void listsAreLoadedWhole()
    {
        QFETCH(QString, table);
        QFETCH(int, atLeast);
        QFETCH(int, atMost);
        Fresh &fresh = *shared_;
        const qint64 rows = countOf(fresh.db, table);
        QVERIFY2(rows >= atLeast && rows <= atMost, qPrintable(QString::number(rows)));
        // Every line of the shipped file became a row.
        QCOMPARE(rows, qint64(testsupport::shippedListRows(table)));
    }

    // Each row finds a record by key in keyColumn and compares one other column with the expected
    // text. Where both columns are the same, as for the diagnoses, the check is simply that the
    // entry exists.
    void knownRows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        QTest::newRow("herb initials") << "中草药" << "名称" << "黄芪 15g" << "检索" << "hq";
        QTest::newRow("herb price per gram") << "中草药" << "名称" << "黄芪 15g" << "零售价" << "0.12";
        QTest::newRow("herb stock in kilograms") << "中草药" << "名称" << "黄芪 15g" << "库存" << "30";
        // 术 is read zhu in 白术, so its initial is z and not the s of its more common reading shu.
        QTest::newRow("polyphone 术") << "中草药" << "名称" << "白术 12g" << "检索" << "bz";
        QTest::newRow("polyphone 朴") << "中草药" << "名称" << "厚朴 9g" << "检索" << "hp";
        QTest::newRow("herb with a preparation note") << "中草药" << "名称" << "石膏 30g" << "用法" << "先煎";
        QTest::newRow("diagnosis") << "疾病名称" << "疾病名称" << "高血压病" << "疾病名称" << "高血压病";
        QTest::newRow("TCM diagnosis") << "疾病名称" << "疾病名称" << "胸痹" << "疾病名称" << "胸痹";
        QTest::newRow("usage") << "中药用法" << "药品用法" << "水煎服，日一剂，分两次温服" << "药品用法"
                               << "水煎服，日一剂，分两次温服";
        QTest::newRow("formula") << "其他药物" << "方名" << "四君子汤" << "组成" << "人参 9g，白术 9g，茯苓 9g，炙甘草 6g";
        QTest::newRow("patent medicine") << "药品" << "名称" << "六味地黄丸" << "检索" << "lwdhw";
        QTest::newRow("Western package") << "药品0" << "名称" << "阿莫西林胶囊" << "包装" << "盒";
        QTest::newRow("Western specification") << "药品0" << "名称" << "阿莫西林胶囊" << "规格" << "0.25g×24粒";
        QTest::newRow("Western form") << "药品0" << "名称" << "阿莫西林胶囊" << "剂型2" << "胶囊剂";
        QTest::newRow("initials keep Latin") << "药品0" << "名称" << "维生素B6片" << "检索" << "wssb6p";
        QTest::newRow("workstation doctor") << "权限管理" << "医师名称" << "xx医生" << "设备编号" << "";
    }
    void knownRows()
    {
        QFETCH(QString, table);
        QFETCH(QString, keyColumn);
        QFETCH(QString, key);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        Fresh &fresh = *shared_;
        // Table and column names cannot be bound as parameters, so they are quoted into the
        // statement; the key is bound to the question mark.
        const QVariant value = firstValue(fresh.db, QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = ?")
                                                        .arg(quoteIdentifier(column), quoteIdentifier(table),
                                                             quoteIdentifier(keyColumn)),
                                          {key});
        QVERIFY2(value.isValid(), "no such row, or the value is NULL");
        QCOMPARE(value.toString(), expected);
    }

    void herbNamesCarryTheirDose()
    {
        Fresh &fresh = *shared_;
        // The tests below address fields by position: 0 名称, 1 零售价, 2 库存, 3 预警. A change to this
        // list has to be carried through to the indexes.
        const QList<QStringList> rows = rowsOf(fresh.db, QStringLiteral("中草药"),
                                               {QStringLiteral("名称"), QStringLiteral("零售价"),
                                                QStringLiteral("库存"), QStringLiteral("预警")});
        QVERIFY(!rows.isEmpty());
        for (const QStringList &row : rows) {
            // 黄芪 15g splits into 黄芪 and 15. The name part takes no blanks, so a second blank
            // anywhere in the text fails the match.
            const QRegularExpressionMatch m = herbForm.match(row[0]);
            QVERIFY2(m.hasMatch(), qPrintable(row[0]));
            // The pattern itself would accept 0g, so the dose needs its own check.
            QVERIFY2(m.captured(2).toDouble() > 0, qPrintable(row[0]));
            // Per gram: a price per kilogram would be a thousand times too high.
            const double price = row[1].toDouble();
            // The range catches a price entered per kilogram: 0.12 per gram would appear as 120,
            // and even the lowest allowed price, 0.01, would become 10 and exceed the upper limit
            // of 5.
            QVERIFY2(price >= 0.01 && price <= 5, qPrintable(row[0]));
            // Kilograms, above the warning level, so a new clinic does not start all red.
            QVERIFY2(row[3].toDouble() > 0 && row[2].toDouble() > row[3].toDouble(), qPrintable(row[0]));
        }
    }

    void drugsCanBeFoundAndPicked_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("中草药") << "中草药";
        QTest::newRow("药品") << "药品";
        QTest::newRow("药品0") << "药品0";
    }
    // Checks the properties the program's drug search and prescription grid depend on: a unique
    // name, initials that fit it, a lookup by name that hits the right row, and fields that
    // survive the drug line format.
    void drugsCanBeFoundAndPicked()
    {
        QFETCH(QString, table);
        Fresh &fresh = *shared_;
        // Order matters, since rows are read by index below: 0 is the rowid, 1 名称, 2 检索, and so on
        // to 9 用法.
        const QStringList columns = {QStringLiteral("rowid"), QStringLiteral("名称"), QStringLiteral("检索"),
                                     QStringLiteral("零售价"), QStringLiteral("库存"), QStringLiteral("预警"),
                                     QStringLiteral("包装"), QStringLiteral("规格"), QStringLiteral("剂型2"),
                                     QStringLiteral("用法")};
        const QList<QStringList> rows = rowsOf(fresh.db, table, columns);
        QVERIFY(!rows.isEmpty());
        static const QRegularExpression initials(QStringLiteral("^[a-z0-9]+$"));
        QSet<QString> names;
        for (const QStringList &row : rows) {
            const QString full = row[1];
            // A herb goes into the grid under its name without the dose.
            const QString name = table == QStringLiteral("中草药") ? herbForm.match(full).captured(1) : full;
            // A herb whose name does not have the dose form yields an empty capture and is
            // reported here with its full text.
            QVERIFY2(!name.isEmpty(), qPrintable(full));
            QVERIFY2(!names.contains(name), qPrintable(name)); // the grid refuses a second row of a name
            names.insert(name);

            QVERIFY2(initials.match(row[2]).hasMatch(), qPrintable(full + u' ' + row[2]));
            // One initial per counted character: 黄芪 needs two, hq. The name without its dose has
            // to be used, because 黄芪 15g would count five.
            QVERIFY2(row[2].size() == lettersIn(name), qPrintable(name + u' ' + row[2]));

            // Stock checks, deduction and the price refresh take the first row, in table
            // order, whose 名称 begins with the grid's name (LIKE, blind to ASCII case): it
            // must be the drug's own row.
            const auto first = std::find_if(rows.cbegin(), rows.cend(), [&](const QStringList &other) {
                // The search always ends at the drug's own row at the latest, because its full
                // name begins with name; first is therefore never the end iterator. If a row 人参叶
                // 6g stood before 人参 9g, the name 人参 would find the wrong herb and the rowid
                // comparison below would fail.
                return other[1].startsWith(name, Qt::CaseInsensitive);
            });
            QVERIFY2(first->at(0) == row[0], qPrintable(name + QStringLiteral(" finds ") + first->at(1)));

            // These fields travel in drug lines, whose fields are split at "|".
            for (int c = 1; c < columns.size(); ++c)
                QVERIFY2(!row[c].contains(u'|'), qPrintable(full));
            QVERIFY2(row[3].toDouble() > 0, qPrintable(full));
            // Unlike the herb test, this one accepts a warning level of zero, but stock still has
            // to lie above the level.
            QVERIFY2(row[5].toDouble() >= 0 && row[4].toDouble() > row[5].toDouble(), qPrintable(full));
            // Herbs are exempt from this check: they are sold by weight, with the dose in the
            // name, and may leave the usage empty.
            if (table != QStringLiteral("中草药"))
                QVERIFY2(!row[6].isEmpty() && !row[7].isEmpty() && !row[8].isEmpty() && !row[9].isEmpty(),
                         qPrintable(full));
        }
    }

    void textListsHaveNoDuplicates_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("疾病名称") << "疾病名称" << "疾病名称";
        QTest::newRow("中药用法") << "中药用法" << "药品用法";
        QTest::newRow("其他药物 by 方名") << "其他药物" << "方名";
    }
    // Entries are compared exactly as stored; trimming serves only to find entries made of nothing
    // but blanks.
    void textListsHaveNoDuplicates()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        Fresh &fresh = *shared_;
        QSet<QString> seen;
        for (const QStringList &row : rowsOf(fresh.db, table, {column})) {
            QVERIFY2(!row[0].trimmed().isEmpty(), "empty entry");
            QVERIFY2(!seen.contains(row[0]), qPrintable(row[0]));
            seen.insert(row[0]);
        }
    }

    void keyFile_data()
    {
        QTest::addColumn<QString>("existingPassword");
        QTest::newRow("no key file: a new one") << QString();
        QTest::newRow("an existing key file is used") << QStringLiteral("24680");
    }
    // Covers both ways keyForNewDatabase can succeed: without a key file a new key is made and
    // written, with one its key is used and the file stays as it was.
    void keyFile()
    {
        QFETCH(QString, existingPassword);
        ProgramFolder folder(ProgramFolder::WithoutDatabase);
        QVERIFY(folder.ok());
        // The block closes the file before anything reads it back, so the bytes are on disk by
        // then. The line end is not part of the key: the password read later is compared without
        // it.
        if (!existingPassword.isEmpty()) {
            QFile key(folder.keyFilePath());
            QVERIFY(key.open(QIODevice::WriteOnly));
            key.write(existingPassword.toUtf8() + '\n');
        }
        const QByteArray keyBefore = fileBytes(folder.keyFilePath());

        initdb::NewDatabase made;
        QString error;
        QVERIFY2(initdb::createProgramDatabase(folder.path(), &made, &error), qPrintable(error));
        QCOMPARE(made.databasePath, folder.databasePath());
        QCOMPARE(made.keyFilePath, folder.keyFilePath());
        QCOMPARE(made.keyFileCreated, existingPassword.isEmpty());

        const QString password = readDatabasePassword();
        // 64 hexadecimal digits at 4 bits each make up the 256 bits.
        if (existingPassword.isEmpty()) {
            // 256 random bits: a copy of the database cannot be opened by trying keys.
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(password).hasMatch(), qPrintable(password));
            QCOMPARE(modeOf(folder.keyFilePath()), mode_t(0600));
            // A second call must give another key; a generator that returned a constant would
            // still pass the pattern above.
            QVERIFY(newRandomDatabaseKey() != password);
        } else {
            QCOMPARE(password, existingPassword);
            // Byte for byte, so the line end written above has to survive too.
            QCOMPARE(fileBytes(folder.keyFilePath()), keyBefore);
        }
        DatabaseConnection connection;
        QVERIFY(connection.connect(folder.databasePath(), password));
        connection.disconnect();
        // Without a refused attempt the successful connection would prove little, since an
        // unencrypted file would open with whatever key it is given. The choice between two values
        // guarantees that the wrong password differs from the real one.
        QVERIFY(!connection.connect(folder.databasePath(), password == QLatin1String("13579") ? "97531" : "13579"));
    }

    void theDatabaseIsCompleteAndPrivate()
    {
        ProgramFolder folder(ProgramFolder::WithoutDatabase);
        QVERIFY(folder.ok());
        QString error;
        // The result argument is optional: with nullptr the paths are not reported, but the
        // database is made all the same.
        QVERIFY2(initdb::createProgramDatabase(folder.path(), nullptr, &error), qPrintable(error));
        QCOMPARE(modeOf(folder.dataFolder()), mode_t(0700));
        // The mode comes from QTemporaryFile, which creates the file under its temporary name; the
        // rename to data.mdb keeps it.
        QCOMPARE(modeOf(folder.databasePath()), mode_t(0600));
        // data.mdb alone, nothing beside it: no log, journal or half-built file.
        QCOMPARE(QDir(folder.dataFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("data.mdb")});
    }

    void aFailedRunLeavesNoFileBehind_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("a table definition fails") << "schema";
        QTest::newRow("a list fails after the tables were made") << "list";
    }
    // The two failures strike at different steps of fillDatabase. With the bad list the tables are
    // already committed in a transaction of their own, so a rollback is not enough: the half-built
    // file itself has to be removed.
    void aFailedRunLeavesNoFileBehind()
    {
        QFETCH(QString, failure);
        ProgramFolder folder(ProgramFolder::WithoutDatabase);
        QVERIFY(folder.ok());
        initdb::DatabaseContent content;
        QString error;
        // Starting from the built-in content leaves the appended table or list as the one thing
        // that can fail.
        QVERIFY2(initdb::builtInContent(&content, &error), qPrintable(error));
        if (failure == "schema")
            content.schema += QStringLiteral("\nCREATE TABLE \"在院病人\" (\"x\" TEXT);");
        else
            content.lists.append({QStringLiteral("病名"), QStringLiteral("病名.tsv"), QByteArray("病名\n甲病\n")});
        QVERIFY(!initdb::createProgramDatabase(folder.path(), content, nullptr, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(QDir(folder.dataFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        QVERIFY(!QFile::exists(folder.keyFilePath())); // no key for a database that was not made
        // So the next run is not refused for a file the failed one left.
        QVERIFY2(initdb::createProgramDatabase(folder.path(), nullptr, &error), qPrintable(error));
        SqlExecutor db;
        QVERIFY(db.open(folder.databasePath(), readDatabasePassword()));
        QVERIFY(countOf(db, QStringLiteral("中草药")) > 0);
    }

    // Runs the real tool in a process of its own, because a kill leaves no chance for the cleanup
    // code in createProgramDatabase to run. What is left behind must not carry the final name, and
    // the next run has to cope with it.
    void aRunKilledWhileItBuildsLeavesNoDatabase()
    {
        ProgramFolder folder(ProgramFolder::WithoutDatabase);
        QVERIFY(folder.ok());
        // The tool gets no arguments and works in platform::programFolder(), which has to be this
        // test's folder for the polling below to see its files.
        const QString tool = qEnvironmentVariable("QUORVEL_BIN_DIR") + QStringLiteral("/quorvel-initdb");
        QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool));
        bool killedWhileBuilding = false;
        // Catching the tool in the middle of its work depends on timing, so up to five attempts
        // are made and the first that succeeds ends the loop.
        for (int attempt = 0; attempt < 5 && !killedWhileBuilding; ++attempt) {
            // An earlier attempt may have left a finished database, which the tool would refuse to
            // touch. Removing the whole folder is fine for the polling: isEmpty() is also true for
            // a folder that does not exist yet.
            QDir(folder.dataFolder()).removeRecursively();
            QFile::remove(folder.keyFilePath());
            QProcess run;
            run.start(tool, {});
            QVERIFY(run.waitForStarted());
            // Killed as soon as the first file of the new database is there (the power failing,
            // the machine shut down).
            while (run.state() == QProcess::Running && QDir(folder.dataFolder()).isEmpty(QDir::Files | QDir::Hidden))
                QThread::yieldCurrentThread();
            killedWhileBuilding = run.state() == QProcess::Running;
            run.kill();
            // The process has to be gone before its files are examined or, in another attempt,
            // deleted.
            run.waitForFinished();
        }
        QVERIFY(killedWhileBuilding);
        // The name data.mdb appears only through the rename that ends a successful run; until then
        // the work happens in data.mdb.XXXXXX.new.
        QVERIFY(!QFile::exists(folder.databasePath()));
        // The next run makes the database, and clears what the killed one left.
        QString error;
        QVERIFY2(initdb::createProgramDatabase(folder.path(), nullptr, &error), qPrintable(error));
        // The leftover matches the pattern data.mdb.*.new, which the next run deletes before it
        // creates its own temporary file.
        QCOMPARE(QDir(folder.dataFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("data.mdb")});
    }

    void aKeyFileThatCannotBeReadIsNeverReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        // A folder cannot be read as a file even by root, whereas taking away read permission
        // would not stop a test run as root.
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("empty") << "empty";
    }
    void aKeyFileThatCannotBeReadIsNeverReplaced()
    {
        QFETCH(QString, kind);
        ProgramFolder folder(ProgramFolder::WithoutDatabase);
        QVERIFY(folder.ok());
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(folder.keyFilePath()));
        } else {
            QFile key(folder.keyFilePath());
            // Opening for writing and closing again without a write leaves a file of zero bytes.
            QVERIFY(key.open(QIODevice::WriteOnly));
        }
        QString error;
        QVERIFY(!initdb::createProgramDatabase(folder.path(), nullptr, &error));
        QVERIFY2(error.contains(folder.keyFilePath()), qPrintable(error));
        QVERIFY(!QFile::exists(folder.databasePath()));
        // The path must still be what it was, folder or file. For the folder this is the check
        // that counts, since fileBytes() gives an empty array for it in any case.
        QCOMPARE(QFileInfo(folder.keyFilePath()).isDir(), kind == "folder");
        QCOMPARE(fileBytes(folder.keyFilePath()), QByteArray());
    }

    void anExistingDatabaseIsRefusedUntouched_data()
    {
        QTest::addColumn<bool>("keyFileKept");
        QTest::newRow("with its key file") << true;
        QTest::newRow("key file lost") << false;
    }
    void anExistingDatabaseIsRefusedUntouched()
    {
        QFETCH(bool, keyFileKept);
        ProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        // Read before the key file may be removed, because the last check opens the database with
        // it.
        const QString password = folder.password();
        if (!keyFileKept)
            QVERIFY(QFile::remove(folder.keyFilePath()));
        const QByteArray databaseBefore = fileBytes(folder.databasePath());
        const QByteArray keyBefore = fileBytes(folder.keyFilePath());
        // fileBytes() also returns an empty array on failure; without this check two failed reads
        // would pass as an untouched database.
        QVERIFY(!databaseBefore.isEmpty());

        initdb::NewDatabase made;
        QString error;
        // createProgramDatabase looks for data.mdb before it does anything else, so neither the
        // data folder nor the key file has been touched when it refuses.
        QVERIFY(!initdb::createProgramDatabase(folder.path(), &made, &error));
        QVERIFY(error.contains(folder.databasePath()));
        QCOMPARE(fileBytes(folder.databasePath()), databaseBefore);
        // No new password is written for a database the tool did not make.
        QCOMPARE(QFile::exists(folder.keyFilePath()), keyFileKept);
        QCOMPARE(fileBytes(folder.keyFilePath()), keyBefore);
        SqlExecutor db;
        QVERIFY(db.open(folder.databasePath(), password));
        QVERIFY(countOf(db, QStringLiteral("中草药")) > 0);
    }

    void malformedListsAreRefusedWhole_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("too few fields") << "其他药物" << QByteArray("方名\t组成\t用法\n甲方\t甲 9g\t水煎服\n乙方\t乙 9g\n")
                                        << "其他药物.tsv line 3: 2 fields, the header names 3";
        QTest::newRow("too many fields") << "其他药物" << QByteArray("方名\t组成\t用法\n甲方\t甲 9g\t水煎服\t多余\n")
                                         << "其他药物.tsv line 2: 4 fields";
        QTest::newRow("empty line") << "疾病名称" << QByteArray("疾病名称\n甲病\n\n乙病\n") << "疾病名称.tsv line 3: empty line";
        QTest::newRow("text for a price") << "中草药" << QByteArray("名称\t零售价\n试药 9g\t约一角\n")
                                          << "中草药.tsv line 2: \"约一角\" is not a number (column 零售价)";
        // An empty field is refused in a number column, while in a text column it is stored as
        // empty text (see wellFormedListsAreStoredAsWritten).
        QTest::newRow("empty price") << "中草药" << QByteArray("名称\t零售价\n试药 9g\t\n") << "line 2: \"\" is not a number";
        QTest::newRow("fraction in an integer column") << "数据编号" << QByteArray("住院编号\n1.5\n")
                                                       << "数据编号.tsv line 2: \"1.5\" is not a number";
        QTest::newRow("unknown column") << "疾病名称" << QByteArray("病名\n甲病\n") << "疾病名称.tsv line 1: the table 疾病名称 has no column \"病名\"";
        QTest::newRow("column named twice") << "其他药物" << QByteArray("方名\t方名\n甲\t乙\n") << "named twice";
        QTest::newRow("byte column") << "格式模板" << QByteArray("检索\tA4数据\n处方\tx\n") << "holds bytes";
        QTest::newRow("unknown table") << "病名" << QByteArray("病名\n甲病\n") << "病名.tsv: there is no table 病名";
        QTest::newRow("empty file") << "疾病名称" << QByteArray() << "疾病名称.tsv line 1: no header line";
        // "疾病名称\n甲病\n" saved as GB18030.
        QTest::newRow("not UTF-8") << "疾病名称" << QByteArray("\xbc\xb2\xb2\xa1\xc3\xfb\xb3\xc6\n\xbc\xd7\xb2\xa1\n")
                                   << "疾病名称.tsv is not UTF-8";
    }
    void malformedListsAreRefusedWhole()
    {
        QFETCH(QString, table);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, errorPart);
        // A database of its own: were a list wrongly accepted, its rows would otherwise show up in
        // the tests that use the shared one.
        Fresh fresh;
        const qint64 diseasesBefore = countOf(fresh.db, QStringLiteral("疾病名称"));
        const qint64 formulasBefore = countOf(fresh.db, QStringLiteral("其他药物"));
        const qint64 herbsBefore = countOf(fresh.db, QStringLiteral("中草药"));
        // A good list before the bad one: nothing of either may be stored.
        const QList<initdb::ListFile> lists = {
            {QStringLiteral("疾病名称"), QStringLiteral("疾病名称.tsv"), QByteArray("疾病名称\n新病名\n")},
            {table, table + QStringLiteral(".tsv"), bytes}};
        QString error;
        QVERIFY(!initdb::insertLists(fresh.db, lists, &error));
        QVERIFY2(error.contains(errorPart), qPrintable(error));
        // The good list would have raised this count by one, so an equal count shows that all
        // lists go in together or not at all.
        QCOMPARE(countOf(fresh.db, QStringLiteral("疾病名称")), diseasesBefore);
        QCOMPARE(countOf(fresh.db, QStringLiteral("其他药物")), formulasBefore);
        QCOMPARE(countOf(fresh.db, QStringLiteral("中草药")), herbsBefore);
        // This table starts with no rows, so no count from before is needed.
        QCOMPARE(countOf(fresh.db, QStringLiteral("数据编号")), 0);
    }

    void wellFormedListsAreStoredAsWritten()
    {
        Fresh fresh;
        const QList<initdb::ListFile> lists = {
            // Written on Windows: CRLF line ends, the last line without one.
            {QStringLiteral("中草药"), QStringLiteral("中草药.tsv"),
             QByteArray("名称\t零售价\t用法\r\n试药 9g\t0.5\t\r\n试药二 6g\t1\t先煎")},
            {QStringLiteral("数据编号"), QStringLiteral("数据编号.tsv"), QByteArray("住院编号\t门诊日期\n12\t20240101\n")}};
        QString error;
        QVERIFY2(initdb::insertLists(fresh.db, lists, &error), qPrintable(error));
        const QList<QStringList> herbs = rowsOf(fresh.db, QStringLiteral("中草药"),
                                                {QStringLiteral("名称"), QStringLiteral("零售价"), QStringLiteral("用法")});
        // Guards the index size() - 2 below. The loaded rows follow the shipped herbs in rowid
        // order, so they are the last two.
        QVERIFY(herbs.size() >= 2);
        // The empty last field also shows that the carriage return was taken off with the line
        // end; otherwise the usage would read "\r".
        QCOMPARE(herbs[herbs.size() - 2], (QStringList{"试药 9g", "0.5", ""}));
        QCOMPARE(herbs.last(), (QStringList{"试药二 6g", "1", "先煎"}));
        QCOMPARE(firstValue(fresh.db, QStringLiteral("SELECT typeof(\"用法\") AS v FROM \"中草药\" WHERE \"名称\" = '试药 9g'")),
                 QVariant(QStringLiteral("text"))); // an empty field is empty text, not NULL
        // The table was empty before, so its one row needs no WHERE clause. 12 + 1 gives the
        // integer 13.
        QCOMPARE(firstValue(fresh.db, QStringLiteral("SELECT \"住院编号\" + 1 AS v FROM \"数据编号\"")), QVariant(qint64(13)));
        QCOMPARE(firstValue(fresh.db, QStringLiteral("SELECT \"门诊日期\" AS v FROM \"数据编号\"")),
                 QVariant(QStringLiteral("20240101"))); // text stays text, leading digits and all
    }
};

// Making a database lays out the format templates, which needs a GUI application; QTEST_MAIN
// creates one when the test is linked with Qt Gui or Widgets, while QTEST_GUILESS_MAIN would not.
QTEST_MAIN(TestInitdb)
#include "test_initdb.moc"
