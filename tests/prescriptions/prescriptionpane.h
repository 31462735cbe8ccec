#pragma once
// The prescription pane as start-up leaves it, for the tests of the drug grid and the drug
// lookup: a program folder with its database, the started main window with main page 2
// shown, and helpers to store drugs and fill grid rows.
#include <QTest>

#include "platform/grid/gridcontrol.h"
#include "platform/settings.h"
#include "platform/ui/tabcontrol.h"
#include "prescriptions/druggrid.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/rows.h"

namespace prescriptiontest {

using testsupport::Drug;

class Pane {
public:
    Pane()
    {
        if (!folder.ok() || !program.start())
            return;
        started = true;
        window().高级选择夹_主->setCurrentPage(2);
    }

    MainWindow &window() { return program.window(); }
    platform::GridControl &grid() { return *window().高级表格1; }
    testsupport::ScriptedDialogs &dialogs() { return program.dialogs; }

    // Replaces the rows of a drug table.
    bool store(const QString &table, const QList<Drug> &drugs)
    {
        return testsupport::storeDrugs(window().数据库连接1, table, drugs);
    }

    void setTableOfKind(const QString &kind, const QString &table)
    {
        platform::writeSetting(settingsFilePath, kind, QStringLiteral("对应表名"), table);
    }

    // A data row with name, price, quantity, unit and amount; returns its row.
    int addRow(const QString &name, const QVariant &price, const QVariant &quantity, const QString &unit,
               const QVariant &amount)
    {
        using platform::GridControl;
        using namespace prescriptions;
        grid().appendRow();
        const int r = grid().rowCount() - 1;
        grid().setCell(r, column::name, GridControl::Plain, name);
        grid().setCell(r, column::retailPrice, GridControl::Plain, price);
        grid().setCell(r, column::quantity, GridControl::Plain, quantity);
        grid().setCell(r, column::unit, GridControl::Plain, unit);
        grid().setCell(r, column::amount, GridControl::Plain, amount);
        return r;
    }

    QStringList names()
    {
        QStringList n;
        for (int r = 1; r < grid().rowCount(); ++r)
            n << grid().cellText(r, prescriptions::column::name);
        return n;
    }

    testsupport::ProgramFolder folder;
    testsupport::StartedProgram program;
    bool started = false;
};

} // namespace prescriptiontest
