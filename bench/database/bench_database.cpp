// Reading patient rows through RecordSet against the bare SQLCipher API, and inserting
// record rows with a document-sized byte block through SqlExecutor.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

#include "platform/database/databaseconnection.h"
#include "platform/database/databasefile.h"
#include "platform/database/recordset.h"
#include "platform/database/sqlexecutor.h"
#include "support/baredatabase.h"
#include "support/ratioreport.h"

using namespace platform;

namespace {

// Measures what the database layer costs on an encrypted file. Two read benchmarks run the same
// query over one shared database, one fetching columns by name through RecordSet and the other by
// position through the C API, so their times can be set against each other. The insert benchmark
// stands apart: it builds an empty database of its own and has no partner in the ratio list. main
// creates the application object, then the shared database, and only then starts the runs.
const QString kPassword = QStringLiteral("24680");
// The bare reader takes these columns by position, 0 to 4, so a new order here must be carried
// over there.
const char kQuery[] = "SELECT \"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\" FROM \"在院病人\"";

// The fill and both item totals call this, so the per-row rate holds only while it returns the
// same number throughout the run.
int patientRows()
{
    return benchsupport::smokeRun() ? 2000 : 100000;
}

// One database of patients for the whole run.
struct PatientDatabase {
    QTemporaryDir dir;
    // dir must stay declared above path: members are initialised in declaration order and this
    // initialiser reads dir.
    QString path = dir.path() + QStringLiteral("/data.mdb");
    PatientDatabase()
    {
        QString error;
        createEncryptedDatabase(path, kPassword, &error);
        executeTrustedScript(path, kPassword,
                             QStringLiteral("CREATE TABLE \"在院病人\" (\"编号\" INTEGER, \"姓名\" TEXT, \"首字母\" TEXT,"
                                            " \"性别\" TEXT, \"年龄\" INTEGER, \"住址\" TEXT);"
                                            "CREATE TABLE \"在院病历\" (\"编号\" INTEGER, \"检索\" TEXT, \"标题\" TEXT,"
                                            " \"数据\" BLOB);"),
                             &error);
        SqlExecutor executor;
        executor.open(path, kPassword);
        QList<SqlStatement> rows;
        // Ages run from 40 to 89: row 1 gets 41, row 49 gets 89 and row 50 is back at 40.
        for (int i = 1; i <= patientRows(); ++i)
            rows.append({QStringLiteral("INSERT INTO \"在院病人\" VALUES (?, ?, ?, ?, ?, ?)"),
                         {i, QStringLiteral("张三%1").arg(i), QStringLiteral("zs"), QStringLiteral("男"), 40 + i % 50,
                          QStringLiteral("城关镇幸福路%1号").arg(i)}});
        executor.executeAll(rows);
    }
};

PatientDatabase &database()
{
    // Built on the first call and reused by later ones; the temporary directory lasts until this
    // static is destroyed at exit.
    static PatientDatabase db;
    return db;
}

void BM_RecordSetReadPatients(benchmark::State &state)
{
    DatabaseConnection connection;
    connection.connect(database().path, kPassword);
    // Declared after connection, so it is destroyed before the connection it is bound to.
    RecordSet rs;
    rs.bind(connection);
    qint64 total = 0;
    for (auto _ : state) {
        // Opening and closing belong to the timed work, as prepare and finalize do in the bare
        // version.
        rs.open(QString::fromUtf8(kQuery));
        QString name, initials, sex;
        qint64 id = 0, age = 0;
        for (; !rs.isAtEnd(); rs.moveNext()) {
            rs.readInt(QStringLiteral("编号"), id);
            rs.readText(QStringLiteral("姓名"), name);
            rs.readText(QStringLiteral("首字母"), initials);
            rs.readText(QStringLiteral("性别"), sex);
            rs.readInt(QStringLiteral("年龄"), age);
            total += id + age + name.size();
        }
        rs.close();
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * patientRows());
}

void BM_BareSqliteReadPatients(benchmark::State &state)
{
    sqlite3 *db = benchsupport::openKeyedBare(database().path, kPassword);
    qint64 total = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, kQuery, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const qint64 id = sqlite3_column_int64(stmt, 0);
            // SQLite's text pointer is valid only until the next step or finalize, so the bytes
            // are copied into a QString here.
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)),
                                                   sqlite3_column_bytes(stmt, 1));
            const QString initials = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)),
                                                       sqlite3_column_bytes(stmt, 2));
            const QString sex = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3)),
                                                  sqlite3_column_bytes(stmt, 3));
            const qint64 age = sqlite3_column_int64(stmt, 4);
            total += id + age + name.size() + initials.size() + sex.size();
        }
        // Has to precede sqlite3_close, which refuses to close a connection that still has
        // statements.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * patientRows());
}

void BM_ExecutorInsertRecordWithDocument(benchmark::State &state)
{
    const int rows = benchsupport::smokeRun() ? 20 : 10000;
    QByteArray document(200 * 1024, 'x');
    // The product fits an int: the last index gives 204,799 * 7919 = 1,621,803,281. Because 7919
    // is odd, each block of 256 bytes holds every byte value once (0, 239, 222, ...), zero
    // included.
    for (int i = 0; i < document.size(); ++i)
        document[i] = char((i * 7919) & 0xFF);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/r.mdb");
        QString error;
        createEncryptedDatabase(path, kPassword, &error);
        executeTrustedScript(path, kPassword,
                             QStringLiteral("CREATE TABLE \"在院病历\" (\"编号\" INTEGER, \"检索\" TEXT, \"标题\" TEXT,"
                                            " \"数据\" BLOB);"),
                             &error);
        SqlExecutor executor;
        executor.open(path, kPassword);
        state.ResumeTiming();
        for (int i = 1; i <= rows; ++i)
            executor.execute(QStringLiteral("INSERT INTO \"在院病历\" VALUES (?, ?, ?, ?)"),
                             {i, QStringLiteral("张三1024"), QStringLiteral("张三1024首次病程录"), document});
        state.PauseTiming();
        executor.close();
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(rows) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_RecordSetReadPatients)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSqliteReadPatients)->Unit(benchmark::kMillisecond);
// A full pass binds 10,000 documents of 204,800 bytes, about 2 GB, so the iteration count is fixed
// rather than left to the library.
BENCHMARK(BM_ExecutorInsertRecordWithDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    database();
    return benchsupport::runWithRatios(argc, argv,
                                       {{"BM_RecordSetReadPatients", "BM_BareSqliteReadPatients", 1.3}});
}
