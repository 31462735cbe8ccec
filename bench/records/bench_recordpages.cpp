// Opening the admission record from its template with every field filled and saving it,
// against loadBytes + getBytes of the same template alone; the same opening laid out and
// painted on the shown record page; listing a patient with 200 pages; selecting a patient in
// the tree while the state's record table holds 50,000 pages, against the bare indexed
// queries of that patient's titles and first page and the load of that page.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/dialogs.h"
#include "platform/ui/combobox.h"
#include "platform/document/documentcomponent.h"
#include "platform/document/pagedview.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "records/recordmanager.h"
#include "records/recordpages.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/baredatabase.h"
#include "support/ratioreport.h"

using namespace testsupport;

namespace {

const QString kType = QStringLiteral("男西医住院病历");

int recordRows()
{
    return benchsupport::smokeRun() ? 2000 : 50000;
}
constexpr int kPagesPerPatient = 10;

struct Clinic {
    ProgramFolder folder;
    StartedProgram program;
    QByteArray admissionTemplate;
    Clinic()
    {
        program.start();
        // Every message box answered with OK.
        platform::setDialogHook([](const platform::DialogRequest &) { return platform::DialogAnswer(); });
        MainWindow &w = program.window();
        w.外部数据库1.execute(QStringLiteral(
            "INSERT INTO \"在院病人\" (\"编号\", \"姓名\", \"性别\", \"年龄\", \"住院号\", \"入院日期\", \"床号\", \"病室\", \"诊断\") "
            "VALUES (1, '张三', '男', 45, 1024, '2026-12-01 00:00:00', '12', '3', '慢性胃炎')"));
        w.外部数据库1.execute(QStringLiteral(
            "INSERT INTO \"在院病人\" (\"编号\", \"姓名\", \"住院号\") VALUES (2, '李四', 2048)"));
        const int item = w.树型框_住院患者->addItem(-1, QStringLiteral("张三"), 5, 1);
        w.树型框_住院患者->setCurrentItem(item);
        currentPatient.name = QStringLiteral("张三");
        currentPatient.inpatientNumber = 1024;
        currentPatient.age = 45;
        currentPatient.sex = QStringLiteral("男");
        platform::RecordSet rs;
        rs.bind(w.数据库连接1);
        rs.open(QStringLiteral("SELECT \"A4数据\" FROM \"格式模板\" WHERE \"检索\" = ?"), {kType});
        admissionTemplate = rs.bytes(QStringLiteral("A4数据"));
        rs.close();
        // 李四 has 200 pages.
        QList<platform::SqlStatement> pages;
        for (int i = 0; i < 200; ++i)
            pages.append({QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\", \"数据\") VALUES (?, '李四2048', ?, ?)"),
                          {i + 100, QStringLiteral("李四2048住院处方|2026-12-%1 10:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                           admissionTemplate}});
        w.外部数据库1.executeAll(pages);
        addCrowdedRecordTable(w);
    }

    // Patients 王N with 住院号 5000 + N, each with kPagesPerPatient pages (one per record type,
    // each holding the progress-note template), until
    // the table holds recordRows() rows; 王7 is the one selected.
    QByteArray progressNote;
    int selectedItem = -1;
    void addCrowdedRecordTable(MainWindow &w)
    {
        platform::RecordSet rs;
        rs.bind(w.数据库连接1);
        rs.open(QStringLiteral("SELECT \"A4数据\" FROM \"格式模板\" WHERE \"检索\" = '病程记录'"));
        progressNote = rs.bytes(QStringLiteral("A4数据"));
        rs.close();
        // One page of each of the first record types that are not prescriptions.
        QStringList types;
        for (const QString &type : std::as_const(recordTypeNames)) {
            if (!type.contains(QStringLiteral("处方")) && types.size() < kPagesPerPatient)
                types << type;
        }
        QList<platform::SqlStatement> rows;
        const int patients = recordRows() / kPagesPerPatient;
        for (int n = 1; n <= patients; ++n) {
            const QString name = QStringLiteral("王%1").arg(n);
            const QString key = name + QString::number(5000 + n);
            if (n == 7)
                rows.append({QStringLiteral("INSERT INTO \"在院病人\" (\"编号\", \"姓名\", \"性别\", \"年龄\", \"住院号\") "
                                            "VALUES (3, ?, '男', 60, ?)"),
                             {name, 5000 + n}});
            for (const QString &type : std::as_const(types))
                rows.append({QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"病历\", \"标题\", \"数据\") "
                                            "VALUES (?, ?, ?, ?, ?)"),
                             {n + 2, key, type, key + type, progressNote}});
        }
        w.外部数据库1.executeAll(rows);
        selectedItem = w.树型框_住院患者->addItem(-1, QStringLiteral("王7"), 5, 3);
    }
};

// Made on first use and gone before the application object.
std::unique_ptr<Clinic> theClinic;
Clinic &clinic()
{
    // The first call builds widgets, so it must come after main has made the QApplication.
    // Benchmarks call this before their state loop, which keeps the setup out of the measured
    // time.
    if (!theClinic)
        theClinic = std::make_unique<Clinic>();
    return *theClinic;
}

void BM_OpenAdmissionRecordFromTemplate(benchmark::State &state)
{
    Clinic &c = clinic();
    for (auto _ : state) {
        recordManager->openRecord(kType, kType);
        // Reading from the document gives the pass a result that the optimiser has to keep.
        benchmark::DoNotOptimize(c.program.window().办公组件->isEmpty());
    }
}

// The same, then the record page shown and painted as the user sees it.
void BM_OpenAdmissionRecordLaidOutAndPainted(benchmark::State &state)
{
    Clinic &c = clinic();
    MainWindow &w = c.program.window();
    w.高级选择夹_主->setCurrentPage(1);
    for (auto _ : state) {
        recordManager->openRecord(kType, kType);
        w.高级选择夹_主->setCurrentPage(1);
        QApplication::processEvents();
        w.办公组件->view()->viewport()->repaint();
        benchmark::DoNotOptimize(w.办公组件->pageCount());
    }
}

void BM_SaveAdmissionRecord(benchmark::State &state)
{
    Clinic &c = clinic();
    // saveRecord takes no arguments and works on shared state, so the type and the document are
    // set here. The benchmark then does not rely on the opening one having run first, for example
    // when a filter selects it alone.
    currentRecordType = kType;
    c.program.window().办公组件->loadBytes(c.admissionTemplate);
    for (auto _ : state)
        recordManager->saveRecord();
}

void BM_BareLoadAndGetBytes(benchmark::State &state)
{
    Clinic &c = clinic();
    platform::DocumentComponent &document = *c.program.window().办公组件;
    for (auto _ : state) {
        document.loadBytes(c.admissionTemplate);
        benchmark::DoNotOptimize(document.getBytes());
    }
}

// A click on the patient in the tree: information text, the listing of its pages and the
// first page loaded; no patient selected between the clicks.
void BM_SelectPatientAmong50000Pages(benchmark::State &state)
{
    Clinic &c = clinic();
    platform::TreeView *tree = c.program.window().树型框_住院患者;
    int pages = 0;
    for (auto _ : state) {
        tree->setCurrentItem(-1);
        tree->setCurrentItem(c.selectedItem);
        pages = c.program.window().组合框_病历类型->itemCount();
    }
    state.counters["pages"] = pages;
}

// The least such a click has to do: the patient's titles through the 检索 index, the first
// page's bytes, and that page loaded into the record document.
void BM_BareSelectPatientQueries(benchmark::State &state)
{
    Clinic &c = clinic();
    sqlite3 *db = benchsupport::openKeyedBare(c.folder.databasePath(), c.folder.password());
    const QByteArray recordKey = QStringLiteral("王75007").toUtf8();
    platform::DocumentComponent &document = *c.program.window().办公组件;
    int pages = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid, \"标题\" FROM \"在院病历\" WHERE \"检索\" = ?", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, recordKey.constData(), int(recordKey.size()), SQLITE_STATIC);
        QStringList titles;
        sqlite3_int64 first = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (titles.isEmpty())
                first = sqlite3_column_int64(stmt, 0);
            titles.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)),
                                            sqlite3_column_bytes(stmt, 1)));
        }
        sqlite3_finalize(stmt);
        sqlite3_prepare_v2(db, "SELECT \"数据\" FROM \"在院病历\" WHERE rowid = ?", -1, &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, first);
        QByteArray bytes;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            bytes = QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, 0)), sqlite3_column_bytes(stmt, 0));
        sqlite3_finalize(stmt);
        document.loadBytes(bytes);
        pages = int(titles.size());
    }
    sqlite3_close(db);
    state.counters["pages"] = pages;
}

void BM_ListPatientWith200Pages(benchmark::State &state)
{
    // Called for its setup alone; the listing below finds the 200 pages by 李四2048, the key they
    // were stored under.
    clinic();
    for (auto _ : state)
        benchmark::DoNotOptimize(records::listPatientRecords(QStringLiteral("李四2048")));
}

} // namespace

BENCHMARK(BM_OpenAdmissionRecordFromTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAdmissionRecordLaidOutAndPainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAdmissionRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoadAndGetBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPatientWith200Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectPatientAmong50000Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectPatientQueries)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int code = benchsupport::runWithRatios(argc, argv,
                                                 {{"BM_OpenAdmissionRecordFromTemplate", "BM_BareLoadAndGetBytes", 0},
                                                  {"BM_OpenAdmissionRecordLaidOutAndPainted", "BM_BareLoadAndGetBytes", 0},
                                                  {"BM_SaveAdmissionRecord", "BM_BareLoadAndGetBytes", 0},
                                                  {"BM_SelectPatientAmong50000Pages", "BM_BareSelectPatientQueries", 0}});
    theClinic.reset();
    platform::setDialogHook(nullptr);
    return code;
}
