// The database key derived outside the engine: the derivation itself, and that files keyed by
// the engine open with it while files keyed with other settings still open with the password.
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include "platform/database/databaseconnection.h"
#include "platform/database/databasefile.h"
#include "platform/database/keyderivation.h"
#include "platform/database/recordset.h"

using namespace platform;

namespace {

// Whether the file opens and reads with this key (a password or the raw-key form), by the
// engine alone.
bool opensWith(const QString &path, const QByteArray &key)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const bool read = sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK
                      && sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return read;
}

} // namespace

class TestKeyDerivation : public QObject {
    Q_OBJECT

private slots:
    void derivesPbkdf2Sha1_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QByteArray>("expected");
        // One block, several rounds, a key cut within its second block, a password longer
        // than the hash's block (hashed first), an empty password over three blocks.
        QTest::newRow("one round") << QByteArray("password") << QByteArray("salt") << 1
                                   << QByteArray("0c60c80f961f0e71f3a9b524af6012062fe037a6");
        QTest::newRow("4096 rounds") << QByteArray("password") << QByteArray("salt") << 4096
                                     << QByteArray("4b007901b765489abead49d926f721d065a429c1");
        QTest::newRow("25 bytes") << QByteArray("passwordPASSWORDpassword")
                                  << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
                                  << QByteArray("3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
        QTest::newRow("long password, database key size")
            << QString::fromUtf8("病历").toUtf8().repeated(40) << QByteArray("0123456789abcdef") << 64000
            << QByteArray("ead4f2b098ad78ce3ac92a3fb898cc375d17d30eb84da26d1345de43c5b66087");
        QTest::newRow("empty password, three blocks")
            << QByteArray() << QByteArray("salt") << 3
            << QByteArray("0cebfb1825d38ce91db4a69a0b9e776b2a2323eb4fcbcfdce402926cfc260d4848301644901249dc7d");
    }
    void derivesPbkdf2Sha1()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, rounds);
        QFETCH(QByteArray, expected);
        QCOMPARE(sqlite::pbkdf2Sha1(password, salt, rounds, int(expected.size() / 2)).toHex(), expected);
    }

    void anEngineKeyedFileOpensWithTheDerivedKey()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/t.mdb");
        const QString password = QStringLiteral("密码 12345");
        QString error;
        QVERIFY2(createEncryptedDatabase(path, password, &error), qPrintable(error));
        {
            DatabaseConnection connection;
            QVERIFY(connection.connect(path, password));
            QVERIFY(connection.execute(QStringLiteral("CREATE TABLE t (x TEXT)")));
            QVERIFY(connection.execute(QStringLiteral("INSERT INTO t VALUES ('张三')")));
        }
        const QByteArray raw = sqlite::rawDatabaseKey(path, password.toUtf8());
        QVERIFY(raw.startsWith("x'") && raw.size() == 67);
        QVERIFY(opensWith(path, raw));
        QVERIFY(!opensWith(path, sqlite::rawDatabaseKey(path, QByteArrayLiteral("54321"))));
    }

    // A file whose first page is not written has no salt yet: no key is derived for it, so
    // nothing is ever written under a key the password would not give again.
    void aFileWithoutAFirstPageGetsNoDerivedKey()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/empty.mdb");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(sqlite::rawDatabaseKey(path, QByteArrayLiteral("12345")).isEmpty());
        QVERIFY(sqlite::rawDatabaseKey(dir.path() + QStringLiteral("/missing.mdb"), QByteArrayLiteral("12345")).isEmpty());
    }

    // Here the engine's own default is changed for the process (as another build of it may
    // have it): the derived key cannot open such a file, the password must.
    void aFileKeyedWithOtherSettingsStillOpensWithItsPassword()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/other.mdb");
        const QString password = QStringLiteral("12345");
        const auto setDefaultRounds = [&](const char *statement) {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        };
        setDefaultRounds("PRAGMA cipher_default_kdf_iter = 4000");
        const auto restore = qScopeGuard([&] { setDefaultRounds("PRAGMA cipher_default_kdf_iter = 64000"); });
        QString error;
        QVERIFY2(createEncryptedDatabase(path, password, &error), qPrintable(error));
        {
            DatabaseConnection connection;
            QVERIFY(connection.connect(path, password));
            QVERIFY(connection.execute(QStringLiteral("CREATE TABLE t (x TEXT)")));
            QVERIFY(connection.execute(QStringLiteral("INSERT INTO t VALUES ('李四')")));
        }
        QVERIFY(!opensWith(path, sqlite::rawDatabaseKey(path, password.toUtf8())));

        DatabaseConnection connection;
        QVERIFY(connection.connect(path, password));
        RecordSet set;
        set.bind(connection);
        QVERIFY(set.open(QStringLiteral("SELECT x FROM t")));
        QCOMPARE(set.value(QStringLiteral("x")).toString(), QStringLiteral("李四"));
        QVERIFY(!DatabaseConnection().connect(path, QStringLiteral("54321")));
    }
};

QTEST_MAIN(TestKeyDerivation)
#include "test_keyderivation.moc"
