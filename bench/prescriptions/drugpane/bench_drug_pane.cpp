// The drug pane as the user works in it: the suggestion list filled as initials are typed
// into a drug table of 20,000 rows, against the bare SQLCipher query of the same rows; and
// a stored prescription of 48 lines loaded into the grid, against a bare Qt table fill; and
// the price refresh of those 48 lines (each found by name prefix), against the bare indexed
// query of each line's price.
#include <QApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "prescriptions/druglinetext.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/baredatabase.h"
#include "support/ratioreport.h"

namespace {

int drugRows()
{
    return benchsupport::smokeRun() ? 2000 : 20000;
}

// The bare side binds the whole pattern, percent signs included, to the one parameter. Sorting by
// rowid returns the drugs in the order they were inserted.
const char kSearch[] = "SELECT \"名称\" FROM \"中草药\" WHERE \"检索\" LIKE ? ESCAPE '\\' ORDER BY rowid";

// The started program with a herbal table of drugRows() drugs (药材00000 10g, 药材00001 10g,
// ...) whose initials are 2 to 6 random letters.
struct Program {
    testsupport::ProgramFolder folder;
    testsupport::StartedProgram program;
    Program()
    {
        program.start();
        MainWindow &w = program.window();
        QRandomGenerator random(20240601);
        QList<platform::SqlStatement> rows;
        rows.append({QStringLiteral("DELETE FROM \"中草药\""), {}});
        for (int i = 0; i < drugRows(); ++i) {
            QString initials;
            const int letters = 2 + int(random.bounded(5));
            for (int k = 0; k < letters; ++k)
                initials += QChar(u'a' + int(random.bounded(26)));
            rows.append({QStringLiteral("INSERT INTO \"中草药\" (\"名称\", \"检索\", \"零售价\", \"库存\", \"预警\") "
                                        "VALUES (?, ?, 0.05, 10, 1)"),
                         {QStringLiteral("药材%1 10g").arg(i, 5, 10, QChar(u'0')), initials}});
        }
        w.外部数据库1.executeAll(rows);
    }
};

// Made by main and gone before the application object is.
Program *theProgram = nullptr;

Program &program()
{
    // Valid only while main holds the object: theProgram is null before that, so no benchmark may
    // run earlier.
    return *theProgram;
}

// Indexed by the benchmark argument, 0 to 2. Each text contains the one before, so the list can
// only stay the same or get shorter as letters are added.
const char *const searchTexts[] = {"h", "hq", "hqz"};

void BM_SearchAsTyped(benchmark::State &state)
{
    MainWindow &w = program().program.window();
    const QString text = QString::fromUtf8(searchTexts[state.range(0)]);
    int listed = 0;
    for (auto _ : state) {
        w.编辑框1->setText(text); // runs the search and fills the list
        listed = w.列表框1->itemCount();
        state.PauseTiming();
        // The box is emptied off the clock. Setting a text the box already shows would signal no
        // change, so without this the later passes would not search at all.
        w.编辑框1->clear();
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
}

void BM_BareSearchQuery(benchmark::State &state)
{
    const QString text = QString::fromUtf8(searchTexts[state.range(0)]);
    // Opened and keyed outside the timing, as the program's connection is.
    sqlite3 *db = benchsupport::openKeyedBare(program().folder.databasePath(), program().folder.password());
    const QByteArray pattern = (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
    int listed = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, kSearch, -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        QStringList names;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                                           sqlite3_column_bytes(stmt, 0)));
        sqlite3_finalize(stmt);
        listed = int(names.size());
        benchmark::DoNotOptimize(names);
    }
    sqlite3_close(db);
    state.counters["listed"] = listed;
}

// The drug of line i: spread over the table, from its end, so that a scan in table order
// finds none of them early.
int lineDrug(int i)
{
    return drugRows() - 1 - i * (drugRows() / 48);
}

QString storedPrescription()
{
    QStringList lines;
    for (int i = 0; i < 48; ++i)
        lines << QStringLiteral("药材%1|0.05|%2|g|%3").arg(lineDrug(i), 5, 10, QChar(u'0')).arg(10 + i).arg(0.05 * (10 + i));
    return lines.join(QStringLiteral("\r\n"));
}

void BM_LoadDrugGrid48(benchmark::State &state)
{
    // The text is built once before the loop, so only parsing it and filling the grid are timed.
    const QString text = storedPrescription();
    for (auto _ : state)
        prescriptions::loadDrugGrid(text, 3);
}

void BM_BareTableFill48(benchmark::State &state)
{
    // Shown, as the drug grid is on the prescription page.
    QTableWidget table(1, 10);
    table.resize(309, 360);
    table.show();
    const QStringList lines = storedPrescription().split(QStringLiteral("\r\n"));
    for (auto _ : state) {
        // Drops the rows of the previous pass but keeps one, so the new rows start at index 1.
        table.setRowCount(1);
        for (const QString &line : lines) {
            const QStringList fields = line.split(u'|');
            // The row's index is also its number: the lines are numbered 1 to 48 in column 0, and
            // their five fields go to columns 1 to 5.
            const int r = table.rowCount();
            table.insertRow(r);
            // The table takes ownership of each item and deletes it when its row is removed.
            table.setItem(r, 0, new QTableWidgetItem(QString::number(r)));
            for (int f = 0; f < fields.size(); ++f)
                table.setItem(r, f + 1, new QTableWidgetItem(fields.at(f)));
        }
    }
}

} // namespace

// 刷新药品价格 over the 48 lines, herbal kind selected (the time per line is the time / 48).
void BM_PriceRefresh48(benchmark::State &state)
{
    MainWindow &w = program().program.window();
    prescriptions::loadDrugGrid(storedPrescription(), 3);
    w.组合框1->selectItem(0);
    QAction *refresh = w.menuItem(w.处方计价, QStringLiteral("刷新药品价格"));
    for (auto _ : state)
        refresh->trigger();
}

// Each line's price straight from SQLCipher: the first drug in table order whose name
// starts with the line's name, through the index on lower(名称).
void BM_BarePriceQueries48(benchmark::State &state)
{
    sqlite3 *db = benchsupport::openKeyedBare(program().folder.databasePath(), program().folder.password());
    sqlite3_exec(db, "CREATE INDEX IF NOT EXISTS \"中草药_名称小写\" ON \"中草药\" (lower(\"名称\"), \"名称\")", nullptr,
                 nullptr, nullptr);
    QList<QByteArray> low, high;
    for (int i = 0; i < 48; ++i) {
        low.append(QStringLiteral("药材%1").arg(lineDrug(i), 5, 10, QChar(u'0')).toUtf8());
        high.append(low.back());
        high.back().back() = char(high.back().back() + 1);
    }
    const char *query = "SELECT \"零售价\" FROM \"中草药\" WHERE rowid = (SELECT min(rowid) FROM \"中草药\" "
                        "WHERE lower(\"名称\") >= ? AND lower(\"名称\") < ?)";
    for (auto _ : state) {
        for (int i = 0; i < 48; ++i) {
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db, query, -1, &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, low[i].constData(), int(low[i].size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, high[i].constData(), int(high[i].size()), SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, 0));
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close(db);
}

BENCHMARK(BM_SearchAsTyped)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSearchQuery)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDrugGrid48)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareTableFill48)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PriceRefresh48)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePriceQueries48)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto made = std::make_unique<Program>();
    theProgram = made.get();
    const int code = benchsupport::runWithRatios(argc, argv,
                                       {{"BM_SearchAsTyped/0", "BM_BareSearchQuery/0", 0},
                                        {"BM_SearchAsTyped/1", "BM_BareSearchQuery/1", 0},
                                        {"BM_SearchAsTyped/2", "BM_BareSearchQuery/2", 0},
                                        {"BM_LoadDrugGrid48", "BM_BareTableFill48", 0},
                                        {"BM_PriceRefresh48", "BM_BarePriceQueries48", 0}});
    made.reset();
    return code;
}
