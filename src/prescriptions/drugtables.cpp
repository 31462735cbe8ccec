/*
 * Maps a drug kind to the table the settings name for it, then reads names, rows and prices from
 * such a table. Each reader takes the caller's record set, opens it with bound values, copies out
 * what it needs and closes it again, so results outlive the set. A failed open gives the same
 * empty result as a query without matches; callers cannot tell the two apart.
 */
#include "prescriptions/drugtables.h"

#include "platform/database/recordset.h"
#include "platform/database/tableschema.h"
#include "platform/database/sqlvalue.h"
#include "platform/settings.h"
#include "shell/globals.h"

namespace prescriptions {

QString drugKindText(int kind)
{
    switch (kind) {
    case HerbalDrugs:
        return QStringLiteral("中草药");
    case PatentDrugs:
        return QStringLiteral("中药");
    case WesternDrugs:
        return QStringLiteral("西药");
    default:
        // Any other index, such as -1, gives an empty text, and drugTableName then returns an
        // empty name without reading the settings.
        return {};
    }
}

QString drugTableName(int kind)
{
    const QString section = drugKindText(kind);
    if (section.isEmpty())
        return {};
    return platform::readSetting(settingsFilePath, section, QStringLiteral("对应表名"));
}

DrugTable usableDrugTable(platform::DatabaseConnection &connection, int kind)
{
    return platform::usableDrugTable(connection, drugKindText(kind), drugTableName(kind));
}

// The text is escaped so that % and _ in it match literally. An empty text leaves the pattern %%,
// which matches every row whose 检索 is not NULL.
QStringList searchDrugNames(platform::RecordSet &records, const QString &table, const QString &text)
{
    QStringList names;
    // Without ORDER BY the engine might answer in the order of the 检索 index.
    const bool opened = records.open(QStringLiteral("SELECT \"名称\" FROM %1 WHERE \"检索\" LIKE ? ESCAPE '\\' "
                                                    "ORDER BY rowid")
                                         .arg(platform::quoteIdentifier(table)),
                                     {QStringLiteral("%") + platform::escapeLike(text) + QStringLiteral("%")});
    if (opened) {
        for (; !records.isAtEnd(); records.moveNext())
            names.append(records.text(QStringLiteral("名称")));
    }
    records.close();
    return names;
}

DrugRecord readDrugByName(platform::RecordSet &records, const QString &table, const QString &name)
{
    // found is what separates a missing drug from a stored one whose price and stock are 0.
    DrugRecord drug;
    const bool opened =
        records.open(QStringLiteral("SELECT \"零售价\", \"库存\", \"预警\", \"包装\", \"规格\", \"剂型2\", \"用法\" "
                                    "FROM %1 WHERE \"名称\" = ? ORDER BY rowid LIMIT 1")
                         .arg(platform::quoteIdentifier(table)),
                     {name});
    if (opened && !records.isAtEnd()) {
        drug.found = true;
        drug.retailPrice = records.real(QStringLiteral("零售价"));
        drug.stock = records.real(QStringLiteral("库存"));
        drug.warning = records.real(QStringLiteral("预警"));
        drug.package = records.text(QStringLiteral("包装"));
        drug.specification = records.text(QStringLiteral("规格"));
        drug.dosageForm = records.text(QStringLiteral("剂型2"));
        drug.usage = records.text(QStringLiteral("用法"));
    }
    records.close();
    return drug;
}

platform::SqlCondition firstDrugWithNamePrefix(const QString &quotedTable, const QString &name)
{
    const QString column = platform::quoteIdentifier(QStringLiteral("名称"));
    const platform::SqlCondition prefix = platform::startsWithIgnoringCase(column, name);
    // The drug's own row, its name alone or followed by a blank and its dose ("当归 10g"),
    // comes before another drug whose name only begins with it ("当归尾 10g"), whatever
    // their order in the table. Lengths count characters, as the engine's do.
    const qint64 length = name.toUcs4().size();
    // Sort key, 0 before 1. For "当归" (length 2), "当归" is not longer and "当归 10g" has a blank as
    // third character, so both give 0; "当归尾 10g" gives 1. char(9) is the tab, char(12288) the
    // full-width space.
    const QString anotherDrug =
        QStringLiteral("(length(%1) > ? AND substr(%1, ?, 1) NOT IN (' ', char(9), char(12288)))").arg(column);
    // Values follow the placeholders in the text: the prefix test in WHERE first, then the two in
    // ORDER BY. substr counts from 1, hence length + 1.
    QVariantList values = prefix.values;
    values << length << length + 1;
    // Without a match the subquery is NULL and the condition selects no row.
    return {QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 ORDER BY %3, rowid LIMIT 1)")
                .arg(quotedTable, prefix.text, anotherDrug),
            values};
}

std::optional<double> retailPriceByPrefix(platform::RecordSet &records, const QString &table, const QString &name)
{
    std::optional<double> price;
    const QString quotedTable = platform::quoteIdentifier(table);
    const platform::SqlCondition first = firstDrugWithNamePrefix(quotedTable, name);
    const bool opened =
        records.open(QStringLiteral("SELECT \"零售价\" FROM %1 WHERE %2").arg(quotedTable, first.text), first.values);
    if (opened && !records.isAtEnd())
        price = records.real(QStringLiteral("零售价"));
    records.close();
    return price;
}

} // namespace prescriptions
