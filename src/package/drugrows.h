#pragma once
// The drug tables as the two drug windows read and write them: which table a drug kind
// uses (the settings name it, as the program reads them) and its rows with their rowids.
#include <QList>
#include <QString>

#include "packagedatabase.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/tableschema.h"
#include "platform/dialogs.h"

// The kinds, in the order the windows offer them; each is also its settings section.
QStringList drugKindTexts();
// The table the settings name for the kind ("对应表名"), checked to be a drug table: no
// name when it is not set, or when the table is missing or lacks a drug table's columns
// (problem then says which setting names what).
platform::DrugTable drugTableOfKind(platform::DatabaseConnection &connection, const QString &kindText);

struct DrugRow {
    qint64 row = 0; // rowid: names are not unique keys of their own
    QString name;   // 名称
    QString initials; // 检索
    double retailPrice = 0;
    double stock = 0;
    double warning = 0;
    QString package;
    QString specification;
    QString dosageForm;
    QString usage;
};

// The rows whose 名称 or 检索 contains the text (all rows for an empty text), in table order.
QList<DrugRow> readDrugRows(platform::DatabaseConnection &connection, const QString &table,
                            const QString &containing = QString());

// A stored amount as the windows show it: 0.5, 12, 2.25.
QString amountText(double value);
// A typed number (full-width digits count as ASCII): empty gives 0; ok is false for text
// that is not a number or is negative.
double typedAmount(const QString &text, bool *ok);

// Runs a drug window modally on the program's database, opened with the password and
// database kind the window was called with.
template <typename Window>
void runDrugWindow(const QString &password, const QString &databaseKind)
{
    platform::DatabaseConnection connection;
    if (!openPackageDatabase(password, databaseKind, connection))
        return;
    Window window(connection);
    platform::runModalForm(window);
    connection.disconnect();
}
