// The outpatient tree over 100,000 outpatients: "全部患者" rebuilt to a filled, expanded tree,
// against the bare SQLCipher query and a bare QTreeWidget fill of the same items in the same
// run.
#include <QRadioButton>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "patients/outpatienttree.h"
#include "platform/database/sqlexecutor.h"
#include "platform/dates.h"
#include "platform/modulepackage.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/baretreefill.h"
#include "support/programbench.h"
#include "support/ratioreport.h"

namespace {

// Times the program's own outpatient list against a plain query and tree fill over the same table.
// main hands fillOutpatients to the shared runner, along with the folder pointer that the bare
// benchmark later reads for its path and password. The program benchmark starts the whole
// application, selects the page and the "all" button, and then reloads repeatedly. Both benchmarks
// must list the same patients, or their ratio means nothing.
int outpatientCount()
{
    return benchsupport::smokeRun() ? 2000 : 100000;
}

// The row callback below reads these by position: 0 for the value, 1 for the text, 2 for the
// picture.
const char kAllOutpatients[] = "SELECT \"编号\", \"姓名\", \"性别\", \"年龄\" FROM \"门诊病人\"";

testsupport::ProgramFolder *theFolder = nullptr;

void fillOutpatients(testsupport::ProgramFolder &folder)
{
    platform::SqlExecutor db;
    db.open(folder.databasePath(), folder.password());
    const QString surnames = QStringLiteral("王李张刘陈杨赵黄周吴徐孙胡朱高林何郭马罗");
    const QString given = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂");
    // A fixed seed repeats the same draws on each run. The 20 surnames and 22 given characters
    // allow 9,680 names, so full-size data has many namesakes, told apart by 编号.
    QRandomGenerator random(20261229);
    QList<platform::SqlStatement> rows;
    for (int i = 1; i <= outpatientCount(); ++i) {
        const QString name = QString(surnames.at(random.bounded(surnames.size()))) + given.at(random.bounded(given.size()))
                             + given.at(random.bounded(given.size()));
        // Stopping at day 28 keeps the date valid in every month, February included.
        const QDate day(2010 + random.bounded(15), 1 + random.bounded(12), 1 + random.bounded(28));
        const QString visited = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        // Date digits followed by three digits from i: row 1234 on 2015-03-07 gets 20150307234,
        // too large for 32 bits. Rows 1,000 apart that draw the same day share a number.
        const qint64 number = day.toString(QStringLiteral("yyyyMMdd")).toLongLong() * 1000 + i % 1000;
        rows.append({QStringLiteral("INSERT INTO \"门诊病人\" (\"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\", \"门诊号\", "
                                    "\"住址\", \"诊断\", \"入院日期\") VALUES (?, ?, ?, ?, ?, ?, '城关镇', '上呼吸道感染', ?)"),
                     {i, name, platform::package::取汉字首拼(name), i % 2 ? QStringLiteral("男") : QStringLiteral("女"),
                      1 + int(random.bounded(90)), number, visited}});
    }
    db.executeAll(rows);
    db.close();
}

void BM_ReloadAllOutpatients(benchmark::State &state)
{
    testsupport::StartedProgram program;
    program.start();
    MainWindow &w = program.window();
    w.高级选择夹_左->setCurrentPage(2);
    w.单选框_全部患者->setChecked(true);
    patients::reloadOutpatientTree(); // once untimed, as the bare fill warms up too
    int listed = 0;
    for (auto _ : state) {
        patients::reloadOutpatientTree();
        // Asking the tree for its count makes it list any items still pending, so this call
        // belongs inside the timed loop.
        listed = w.树型框_门诊患者->childCount(0);
    }
    state.counters["listed"] = listed;
}

void BM_BareQueryAndTreeFill(benchmark::State &state)
{
    // At the outpatient tree's size; outpatients without a name are not listed.
    benchsupport::runBareQueryAndTreeFill(state, theFolder->databasePath(), theFolder->password(), kAllOutpatients, 290,
                                          [](sqlite3_stmt *stmt, benchsupport::BareTreeItem &item) {
                                              // The length is 0 for NULL as well as for an empty
                                              // name, so one test covers both.
                                              if (sqlite3_column_bytes(stmt, 1) == 0)
                                                  return false;
                                              item.text = benchsupport::columnText(stmt, 1);
                                              // string_view compares the text itself, where two
                                              // char pointers would compare addresses. Row 2 is 女
                                              // and gets picture 2; row 1 gets 1.
                                              const bool woman = std::string_view(reinterpret_cast<const char *>(
                                                                     sqlite3_column_text(stmt, 2))) == "女";
                                              item.picture = woman ? 2 : 1;
                                              item.value = sqlite3_column_int64(stmt, 0);
                                              return true;
                                          });
}

} // namespace

BENCHMARK(BM_ReloadAllOutpatients)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));
BENCHMARK(BM_BareQueryAndTreeFill)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

int main(int argc, char **argv)
{
    // The two names must match the registered benchmarks exactly.
    return benchsupport::runProgramBenchmarks(argc, argv, theFolder, fillOutpatients,
                                              {{"BM_ReloadAllOutpatients", "BM_BareQueryAndTreeFill", 1.5}});
}
