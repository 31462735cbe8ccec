/*
 * Finds the table that belongs to a drug kind, reads its rows and converts amounts between numbers
 * and text. A kind's text leads through the settings file to a checked table name, which
 * readDrugRows then queries. An unusable table gives an empty name and from there an empty list,
 * so callers that must tell this from an empty table look at the problem text of drugTableOfKind.
 * No state is kept between calls.
 */
#include "drugrows.h"

#include <QStringList>
#include <cmath>

#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/database/sqlvalue.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/typednumbers.h"

QStringList drugKindTexts()
{
    return {QStringLiteral("中草药"), QStringLiteral("中药"), QStringLiteral("西药")};
}

platform::DrugTable drugTableOfKind(platform::DatabaseConnection &connection, const QString &kindText)
{
    const QString named = platform::readSetting(platform::dataFolder() + QStringLiteral("/配置.ini"), kindText,
                                                QStringLiteral("对应表名"));
    return platform::usableDrugTable(connection, kindText, named);
}

QList<DrugRow> readDrugRows(platform::DatabaseConnection &connection, const QString &table, const QString &containing)
{
    QList<DrugRow> rows;
    if (table.isEmpty())
        return rows;
    platform::RecordSet records;
    records.bind(connection);
    // The rowid gets an alias because the fields are read back by column name.
    const QString select = QStringLiteral("SELECT rowid AS 行号, \"名称\", \"检索\", \"零售价\", \"库存\", \"预警\", "
                                          "\"包装\", \"规格\", \"剂型2\", \"用法\" FROM %1 ")
                               .arg(platform::quoteIdentifier(table));
    // Escaped so that a typed % or _ is searched for as itself instead of acting as a LIKE
    // wildcard. The ESCAPE clauses below belong to this, and the pattern is bound once for each of
    // the two columns.
    const QString pattern = QStringLiteral("%") + platform::escapeLike(containing) + QStringLiteral("%");
    const bool opened =
        containing.isEmpty()
            ? records.open(select + QStringLiteral("ORDER BY rowid"))
            : records.open(select + QStringLiteral("WHERE \"名称\" LIKE ? ESCAPE '\\' OR \"检索\" LIKE ? ESCAPE '\\' "
                                                   "ORDER BY rowid"),
                           {pattern, pattern});
    // A query that fails to open gives an empty list, just like one without matches.
    if (opened) {
        for (; !records.isAtEnd(); records.moveNext()) {
            DrugRow d;
            d.row = records.integer(QStringLiteral("行号"));
            d.name = records.text(QStringLiteral("名称"));
            d.initials = records.text(QStringLiteral("检索"));
            d.retailPrice = records.real(QStringLiteral("零售价"));
            d.stock = records.real(QStringLiteral("库存"));
            d.warning = records.real(QStringLiteral("预警"));
            d.package = records.text(QStringLiteral("包装"));
            d.specification = records.text(QStringLiteral("规格"));
            d.dosageForm = records.text(QStringLiteral("剂型2"));
            d.usage = records.text(QStringLiteral("用法"));
            rows.append(d);
        }
    }
    records.close();
    return rows;
}

QString amountText(double value)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3, not
    // 0.30000000000000004.
    return QString::number(value, 'g', 15);
}

double typedAmount(const QString &text, bool *ok)
{
    const QString t = platform::asciiNumberText(text).trimmed();
    if (t.isEmpty()) {
        *ok = true;
        return 0;
    }
    const double value = t.toDouble(ok);
    if (*ok && (!std::isfinite(value) || value < 0))
        *ok = false;
    return *ok ? value : 0;
}
