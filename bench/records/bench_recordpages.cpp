// Opening the admission record from its template with every field filled and saving it,
// against loadBytes + getBytes of the same template alone; listing a patient with 200 pages.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/treeview.h"
#include "records/recordmanager.h"
#include "records/recordpages.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/ratioreport.h"

using namespace testsupport;

namespace {

const QString kType = QStringLiteral("男西医住院病历");

// Brings up the started program with two admitted patients, the record template read out once, and
// 200 stored pages, so the benchmarks share one costly setup. Members are destroyed in reverse
// order, so the program goes before the folder declared ahead of it.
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
        // The selected tree item and currentPatient have to describe the same patient as the first
        // row inserted above: 张三, 住院号 1024.
        const int item = w.树型框_住院患者->addItem(-1, QStringLiteral("张三"), 5, 1);
        w.树型框_住院患者->setCurrentItem(item);
        currentPatient.name = QStringLiteral("张三");
        currentPatient.inpatientNumber = 1024;
        currentPatient.age = 45;
        currentPatient.sex = QStringLiteral("男");
        platform::RecordSet rs;
        rs.bind(w.数据库连接1);
        // The template is fetched here, outside the timed loops, so the bare load measures the
        // document component without a query.
        rs.open(QStringLiteral("SELECT \"A4数据\" FROM \"格式模板\" WHERE \"检索\" = ?"), {kType});
        admissionTemplate = rs.bytes(QStringLiteral("A4数据"));
        rs.close();
        // 李四 has 200 pages.
        QList<platform::SqlStatement> pages;
        // i % 28 + 1 keeps the day between 01 and 28, a valid date in December: i = 27 gives
        // 2026-12-28 and i = 28 starts again at 2026-12-01. Titles therefore repeat, while 编号 runs
        // from 100 to 299 without duplicates.
        for (int i = 0; i < 200; ++i)
            pages.append({QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\", \"数据\") VALUES (?, '李四2048', ?, ?)"),
                          {i + 100, QStringLiteral("李四2048住院处方|2026-12-%1 10:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                           admissionTemplate}});
        w.外部数据库1.executeAll(pages);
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
BENCHMARK(BM_SaveAdmissionRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoadAndGetBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPatientWith200Pages)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Has to precede the QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment is kept; unset or empty gives offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // A goal of 0 prints the ratio without a verdict. The listing has no bare counterpart, so it
    // appears in no pair.
    const int code = benchsupport::runWithRatios(argc, argv,
                                                 {{"BM_OpenAdmissionRecordFromTemplate", "BM_BareLoadAndGetBytes", 0},
                                                  {"BM_SaveAdmissionRecord", "BM_BareLoadAndGetBytes", 0}});
    // The window must be destroyed while app still exists. Left to static destruction, it would go
    // after main had returned and app was gone.
    theClinic.reset();
    platform::setDialogHook(nullptr);
    return code;
}
