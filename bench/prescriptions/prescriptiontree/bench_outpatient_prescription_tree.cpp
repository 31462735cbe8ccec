// The outpatient-prescription tree over 100,000 prescriptions: initials typed into its search
// box rebuilt to a filled, expanded tree, against the bare SQLCipher range query on the same
// index and a bare QTreeWidget fill of the same items in the same run.
#include <QLineEdit>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/database/sqlexecutor.h"
#include "platform/modulepackage.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/baretreefill.h"
#include "support/programbench.h"
#include "support/ratioreport.h"

namespace {

int prescriptionCount()
{
    return benchsupport::smokeRun() ? 2000 : 100000;
}

// Two letters: about one patient in 40 of the bench's names starts with them.
const char kTyped[] = "zw";
const char kBareSearch[] = "SELECT \"标题\", \"编号\" FROM \"门诊处方\" WHERE \"病历\" = '门诊处方' AND "
                           "lower(\"首字母\") >= 'zw' AND lower(\"首字母\") < 'zx' ORDER BY rowid";

testsupport::ProgramFolder *theFolder = nullptr;

void fillPrescriptions(testsupport::ProgramFolder &folder)
{
    platform::SqlExecutor db;
    db.open(folder.databasePath(), folder.password());
    const QString surnames = QStringLiteral("王李张刘陈杨赵黄周吴徐孙胡朱高林何郭马罗");
    const QString given = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂");
    QRandomGenerator random(20261229);
    QList<platform::SqlStatement> rows;
    for (int i = 1; i <= prescriptionCount(); ++i) {
        const QString name = QString(surnames.at(random.bounded(surnames.size()))) + given.at(random.bounded(given.size()))
                             + given.at(random.bounded(given.size()));
        const QString key = name + QString::number(i);
        // One outpatient record row for every four prescriptions, as an outpatient has both.
        const bool record = i % 5 == 0;
        rows.append({QStringLiteral("INSERT INTO \"门诊处方\" (\"编号\", \"首字母\", \"病历\", \"检索\", \"标题\", \"处方类别\") "
                                    "VALUES (?, ?, ?, ?, ?, '处方')"),
                     {i, platform::package::取汉字首拼(name), record ? QStringLiteral("门诊病历") : QStringLiteral("门诊处方"), key,
                      key + QStringLiteral("|2026-12-29 10:00:00.") + QString::number(i)}});
    }
    db.executeAll(rows);
    db.close();
}

void BM_TypedInitials(benchmark::State &state)
{
    testsupport::StartedProgram program;
    program.start();
    MainWindow &w = program.window();
    w.高级选择夹_左->setCurrentPage(4);
    QLineEdit *box = w.编辑框_门诊首拼检索1;
    box->setText(QString::fromLatin1(kTyped)); // once untimed, as the bare fill warms up too
    int listed = 0;
    for (auto _ : state) {
        box->clear();
        box->setText(QString::fromLatin1(kTyped));
        listed = w.树型框_门诊处方->childCount(0);
    }
    state.counters["listed"] = listed;
}

void BM_BareSearchAndTreeFill(benchmark::State &state)
{
    // At the prescription tree's size; prescriptions without a title are not listed.
    benchsupport::runBareQueryAndTreeFill(state, theFolder->databasePath(), theFolder->password(), kBareSearch, 350,
                                          [](sqlite3_stmt *stmt, benchsupport::BareTreeItem &item) {
                                              if (sqlite3_column_bytes(stmt, 0) == 0)
                                                  return false;
                                              item.text = benchsupport::columnText(stmt, 0);
                                              item.picture = 0;
                                              item.value = sqlite3_column_int64(stmt, 1);
                                              return true;
                                          });
}

} // namespace

BENCHMARK(BM_TypedInitials)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));
BENCHMARK(BM_BareSearchAndTreeFill)->Unit(benchmark::kMillisecond)->MinTime(benchsupport::minTime(2.0));

int main(int argc, char **argv)
{
    return benchsupport::runProgramBenchmarks(argc, argv, theFolder, fillPrescriptions,
                                              {{"BM_TypedInitials", "BM_BareSearchAndTreeFill", 1.5}});
}
