/*
 * Writes patients and drugs into the program's tables with plain SQL and reads drugs and document
 * pages back for comparison. Table names are put into the statement text, because SQL cannot bind
 * an identifier, while row values from the caller are bound to placeholders. The write functions
 * report failure by their result; the read functions return something empty.
 */
#include "support/rows.h"

#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/database/sqlvalue.h"
#include "platform/document/documentcomponent.h"

namespace testsupport {

bool addPatient(platform::DatabaseConnection &connection, const Patient &p, const QString &table)
{
    // The 15 columns take 13 bound values and two literals, the address and the telephone number.
    // The values follow the column list, not the order of Patient: bed, doctor, ward.
    return connection.execute(
        QStringLiteral("INSERT INTO \"%1\" (\"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\", \"住院号\", \"住址\", \"诊断\", "
                       "\"入院日期\", \"床号\", \"主管医生\", \"病室\", \"医疗证号\", \"联系电话\", \"设备编号\") "
                       "VALUES (?, ?, ?, ?, ?, ?, '城关镇', ?, ?, ?, ?, ?, ?, '13800000000', ?)")
            .arg(table),
        {p.id, p.name, p.initials, p.sex, p.age, p.inpatientNumber, p.diagnosis, p.admitted, p.bed, p.doctor, p.ward,
         p.insuranceNumber, p.deviceNumber});
}

bool storeDrugs(platform::DatabaseConnection &connection, const QString &table, const QList<Drug> &drugs)
{
    // An empty list therefore leaves the table empty.
    bool ok = connection.execute(QStringLiteral("DELETE FROM \"%1\"").arg(table));
    for (const Drug &d : drugs) {
        // After the first failure the && skips the remaining inserts; rows already stored are not
        // removed here.
        ok = ok && connection.execute(
                       QStringLiteral("INSERT INTO \"%1\" (\"名称\", \"检索\", \"零售价\", \"库存\", \"预警\", \"包装\", \"规格\", "
                                      "\"剂型2\", \"用法\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(table),
                       {d.name, d.initials, d.price, d.stock, d.warning, d.package, d.specification, d.dosageForm,
                        d.usage});
    }
    return ok;
}

QList<Drug> storedDrugs(platform::DatabaseConnection &connection, const QString &table)
{
    QList<Drug> drugs;
    platform::RecordSet records;
    records.bind(connection);
    if (records.open(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
        for (; !records.isAtEnd(); records.moveNext()) {
            // Filled by position, so the order must match the fields of Drug.
            drugs.append({records.text(QStringLiteral("名称")), records.text(QStringLiteral("检索")),
                          records.real(QStringLiteral("零售价")), records.real(QStringLiteral("库存")),
                          records.real(QStringLiteral("预警")), records.text(QStringLiteral("包装")),
                          records.text(QStringLiteral("规格")), records.text(QStringLiteral("剂型2")),
                          records.text(QStringLiteral("用法"))});
        }
    }
    records.close();
    return drugs;
}

QString storedPageText(platform::DatabaseConnection &connection, const QString &table, const QString &title)
{
    platform::RecordSet rs;
    rs.bind(connection);
    // A failed query and a missing title both give an empty text; if several rows match, the first
    // is used.
    if (!rs.open(QStringLiteral("SELECT \"数据\" FROM %1 WHERE \"标题\" = ?").arg(platform::quoteIdentifier(table)), {title})
        || rs.isAtEnd())
        return {};
    // The column holds a document's bytes, so a component has to load them before the plain text
    // can be taken.
    platform::DocumentComponent page;
    page.loadBytes(rs.bytes(QStringLiteral("数据")));
    return page.plainText();
}

} // namespace testsupport
