// The in-patient tree over a state of 100,000 patients: "全部患者" rebuilt to a filled,
// expanded tree, against the bare SQLCipher query and a bare QTreeWidget fill of the same
// items in the same run; initials typed into the search box (the real text-changed handler,
// which lists the first page of patients at once and the rest while idle), to the first page
// and to the whole list, against the bare indexed query of the same rows; the diagnosis
// filter (a contains match, so a scan); and start-up to the shown window when 30 of them
// came today.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QRadioButton>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

#include "patients/inpatienttree.h"
#include "platform/database/recordset.h"
#include "platform/database/sqlexecutor.h"
#include "platform/dates.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "platform/ui/treeview.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/baredatabase.h"
#include "support/baretreefill.h"
#include "support/programbench.h"
#include "support/ratioreport.h"

namespace {

// Also decides which rows count as today's in fillPatients, so the fill and the counts shift
// together in a smoke run.
int patientCount()
{
    return benchsupport::smokeRun() ? 2000 : 100000;
}
constexpr int kToday = 30;

// The bare fill reads number, name and sex by position, as columns 0, 1 and 3, so the order has to
// stay. Initials and age are selected but not read there.
const char kAllPatients[] = "SELECT \"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\" FROM \"在院病人\"";

// A program folder whose 在院病人 holds patientCount() patients, kToday of them admitted today.
testsupport::ProgramFolder *theFolder = nullptr;

void fillPatients(testsupport::ProgramFolder &folder)
{
    platform::SqlExecutor db;
    db.open(folder.databasePath(), folder.password());
    const QString surnames = QStringLiteral("王李张刘陈杨赵黄周吴徐孙胡朱高林何郭马罗");
    const QString given = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂");
    const QString today = platform::DateFormatter::format(platform::DateFormatter::today(), QStringLiteral("%y-%m-%d"))
                          + QStringLiteral(" 00:00:00");
    const QStringList diagnoses = {QStringLiteral("高血压病"), QStringLiteral("2型糖尿病"), QStringLiteral("慢性胃炎"),
                                   QStringLiteral("冠状动脉粥样硬化性心脏病"), QStringLiteral("肺炎"),
                                   QStringLiteral("脑梗死"), QStringLiteral("慢性阻塞性肺疾病"), QStringLiteral("腰椎间盘突出症")};
    QRandomGenerator random(20261221);
    QList<platform::SqlStatement> rows;
    for (int i = 1; i <= patientCount(); ++i) {
        const QString name = QString(surnames.at(random.bounded(surnames.size()))) + given.at(random.bounded(given.size()))
                             + given.at(random.bounded(given.size()));
        const QString admitted = i > patientCount() - kToday
                                     ? today
                                     : QStringLiteral("20%1-%2-%3 00:00:00")
                                           .arg(10 + random.bounded(15))
                                           .arg(1 + random.bounded(12), 2, 10, QChar(u'0'))
                                           .arg(1 + random.bounded(28), 2, 10, QChar(u'0'));
        rows.append({QStringLiteral("INSERT INTO \"在院病人\" (\"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\", \"住院号\", "
                                    "\"住址\", \"诊断\", \"入院日期\") VALUES (?, ?, ?, ?, ?, ?, '城关镇', ?, ?)"),
                     {i, name, platform::package::取汉字首拼(name), i % 2 ? QStringLiteral("男") : QStringLiteral("女"),
                      1 + int(random.bounded(90)), 1000 + i, diagnoses.at(random.bounded(diagnoses.size())), admitted}});
    }
    db.executeAll(rows);
    db.close();
}

// The started program with "全部患者" chosen.
MainWindow &startWithAllPatients(testsupport::StartedProgram &program)
{
    program.start();
    MainWindow &w = program.window();
    w.单选框_全部患者1->setChecked(true);
    return w;
}

void BM_ReloadAllInpatients(benchmark::State &state)
{
    testsupport::StartedProgram program;
    MainWindow &w = startWithAllPatients(program);
    patients::reloadInpatientTree(); // once untimed, as the bare fill warms up too
    int listed = 0;
    for (auto _ : state) {
        patients::reloadInpatientTree();
        listed = w.树型框_住院患者->childCount(0);
    }
    state.counters["listed"] = listed;
}

void BM_BareQueryAndTreeFill(benchmark::State &state)
{
    // At the in-patient tree's size.
    benchsupport::runBareQueryAndTreeFill(state, theFolder->databasePath(), theFolder->password(), kAllPatients, 260,
                                          [](sqlite3_stmt *stmt, benchsupport::BareTreeItem &item) {
                                              item.text = benchsupport::columnText(stmt, 1);
                                              const bool woman = std::string_view(reinterpret_cast<const char *>(
                                                                     sqlite3_column_text(stmt, 3))) == "女";
                                              item.picture = woman ? 2 : 1;
                                              item.value = sqlite3_column_int64(stmt, 0);
                                              return true;
                                          });
}

const char *const typedInitials[] = {"z", "zj", "zjj"};

// The tree's first item and the patients it shows now: what the model holds, without asking
// the tree (which would first list every patient still to come).
int shownPatients(const platform::TreeView *tree)
{
    return tree->model()->rowCount(tree->model()->index(0, 0));
}

void typeLastLetter(QLineEdit *box, const QString &typed)
{
    {
        const QSignalBlocker quiet(box);
        box->setText(typed.chopped(1));
    }
    box->setText(typed);
}

// Each keystroke as the user makes it, until its answer is on the screen: the box holds one
// letter less (set without running the handler), then the letter arrives through the
// text-changed handler, which rebuilds and expands the tree with its first page of
// patients; then the events it posted run (the tree's layout and paint). The rest of the
// list comes in untimed before the next keystroke.
void BM_InitialsTyped(benchmark::State &state)
{
    testsupport::StartedProgram program;
    MainWindow &w = startWithAllPatients(program);
    platform::TreeView *tree = w.树型框_住院患者;
    const QString typed = QString::fromUtf8(typedInitials[state.range(0)]);
    int shown = 0;
    for (auto _ : state) {
        typeLastLetter(w.编辑框_住院首拼检索, typed);
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        shown = shownPatients(tree);
        tree->addPendingItems();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
    state.counters["listed"] = tree->childCount(0);
}

// The same keystroke until every patient with the initials is listed, page by page while
// the program is idle; with the longest of those turns of the event loop (the longest a key
// typed meanwhile waits).
void BM_InitialsTypedUntilListed(benchmark::State &state)
{
    testsupport::StartedProgram program;
    MainWindow &w = startWithAllPatients(program);
    platform::TreeView *tree = w.树型框_住院患者;
    const QString typed = QString::fromUtf8(typedInitials[state.range(0)]);
    QElapsedTimer turn;
    qint64 longestTurn = 0;
    for (auto _ : state) {
        typeLastLetter(w.编辑框_住院首拼检索, typed);
        QCoreApplication::sendPostedEvents();
        while (tree->hasPendingItems()) {
            turn.start();
            QApplication::processEvents();
            longestTurn = std::max(longestTurn, turn.nsecsElapsed());
        }
    }
    state.counters["listed"] = tree->childCount(0);
    state.counters["longest_turn_ms"] = double(longestTurn) / 1e6;
}

// The same rows straight from SQLCipher through the initials index: a range over the
// lower-case initials in the index's order, each row's columns read; every row, or the
// first page the tree lists at once.
void bareIndexedInitialsQuery(benchmark::State &state, const char *limit)
{
    sqlite3 *db = benchsupport::openKeyedBare(theFolder->databasePath(), theFolder->password());
    // The index quorvel-initdb makes (made here when the database predates it).
    sqlite3_exec(db,
                 "CREATE INDEX IF NOT EXISTS \"在院病人_首字母小写\" ON \"在院病人\" "
                 "(lower(\"首字母\"), \"首字母\", \"编号\", \"姓名\", \"性别\", \"年龄\")",
                 nullptr, nullptr, nullptr);
    const QByteArray low = typedInitials[state.range(0)];
    QByteArray high = low;
    high.back() = char(high.back() + 1);
    const QByteArray query = QByteArray("SELECT \"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\" FROM \"在院病人\" "
                                        "WHERE lower(\"首字母\") >= ? AND lower(\"首字母\") < ? "
                                        "ORDER BY lower(\"首字母\"), rowid ")
                             + limit;
    int listed = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, query.constData(), -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, low.constData(), int(low.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, high.constData(), int(high.size()), SQLITE_STATIC);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)),
                                                       sqlite3_column_bytes(stmt, 1)));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 3));
            benchmark::DoNotOptimize(sqlite3_column_int(stmt, 4));
            ++rows;
        }
        sqlite3_finalize(stmt);
        listed = rows;
    }
    sqlite3_close(db);
    state.counters["listed"] = listed;
}

void BM_BareIndexedInitialsQuery(benchmark::State &state)
{
    bareIndexedInitialsQuery(state, "");
}

void BM_BareIndexedInitialsFirstPage(benchmark::State &state)
{
    bareIndexedInitialsQuery(state, "LIMIT 256");
}

// A diagnosis chosen in the filter combo with "全部患者": 诊断 contains the name, so every
// row of the state is read.
void BM_DiagnosisFilterChosen(benchmark::State &state)
{
    testsupport::StartedProgram program;
    MainWindow &w = startWithAllPatients(program);
    const int index = w.组合框6->findText(QStringLiteral("脑梗死"));
    w.组合框6->setCurrentIndex(index);
    int listed = 0;
    for (auto _ : state) {
        emit w.组合框6->activated(index);
        QApplication::processEvents();
        listed = w.树型框_住院患者->childCount(0);
    }
    state.counters["listed"] = listed;
}

// The 住院号 the admission form proposes: one above the largest of the three patient tables.
void BM_ProposedInpatientNumber(benchmark::State &state)
{
    testsupport::StartedProgram program;
    program.start();
    MainWindow &w = program.window();
    platform::RecordSet records;
    QString proposed;
    for (auto _ : state)
        proposed = platform::package::自动住院号编号(w.数据库连接1, records);
    state.counters["proposed"] = proposed.toDouble();
}

// Globals, main window, its creation handler (every subsystem's set-up, today's patients in
// the tree) and the shown window.
void BM_StartUpToShownWindow(benchmark::State &state)
{
    int listed = 0;
    for (auto _ : state) {
        // Held by pointer so that the program can be torn down with the clock stopped, while
        // building and starting it are timed.
        auto program = std::make_unique<testsupport::StartedProgram>();
        program->start();
        // Handles the events queued by start(), so that the first painting of the window counts as
        // part of the start-up.
        QApplication::processEvents();
        listed = program->window().树型框_住院患者->childCount(0);
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
}

} // namespace

BENCHMARK(BM_ReloadAllInpatients)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));
BENCHMARK(BM_BareQueryAndTreeFill)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));
BENCHMARK(BM_InitialsTyped)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareIndexedInitialsFirstPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InitialsTypedUntilListed)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareIndexedInitialsQuery)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagnosisFilterChosen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProposedInpatientNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return benchsupport::runProgramBenchmarks(argc, argv, theFolder, fillPatients,
                                              {{"BM_ReloadAllInpatients", "BM_BareQueryAndTreeFill", 1.5},
                                               {"BM_InitialsTyped/0", "BM_BareIndexedInitialsFirstPage/0", 0},
                                               {"BM_InitialsTyped/1", "BM_BareIndexedInitialsFirstPage/1", 0},
                                               {"BM_InitialsTyped/2", "BM_BareIndexedInitialsFirstPage/2", 0},
                                               {"BM_InitialsTypedUntilListed/0", "BM_BareIndexedInitialsQuery/0", 0},
                                               {"BM_InitialsTypedUntilListed/1", "BM_BareIndexedInitialsQuery/1", 0},
                                               {"BM_InitialsTypedUntilListed/2", "BM_BareIndexedInitialsQuery/2", 0}});
}
