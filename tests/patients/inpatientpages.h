#pragma once
// In-patient record pages with every column of a record table, put straight into a table and
// read back in table order.
#include <QList>
#include <QString>

#include "patients/patienttest.h"
#include "platform/database/recordset.h"
#include "shell/mainwindow.h"

namespace patienttest {

// The patient table (records false) or record table of patientState `state` (1 在院, 2 出院, 3 待结).
inline QString stateTable(int state, bool records)
{
    static const QStringList words{QStringLiteral("在院"), QStringLiteral("出院"), QStringLiteral("待结")};
    return words.at(state - 1) + (records ? QStringLiteral("病历") : QStringLiteral("病人"));
}

// Empties the six in-patient tables and drops the trigger "失败" a test may have left.
inline bool clearInpatientTables(MainWindow &w)
{
    bool ok = w.数据库连接1.execute(QStringLiteral("DROP TRIGGER IF EXISTS \"失败\""));
    for (int state = 1; state <= 3; ++state)
        for (bool records : {false, true})
            ok = ok && w.数据库连接1.execute(QStringLiteral("DELETE FROM \"%1\"").arg(stateTable(state, records)));
    return ok;
}

inline int rowCount(MainWindow &w, const QString &table)
{
    return rows(w, QStringLiteral("SELECT count(*) AS n FROM \"%1\"").arg(table), {QStringLiteral("n")}).first().toInt();
}

struct Page {
    qint64 number;
    QString key;   // 检索
    QString kind;  // 病历
    QString title; // 标题
    QByteArray data;
    QString drugLines = QString();
    qint64 doses = 0;
    double basePrice = 0;
    QString visits = QString(); // 病历次数
    qint64 order = 0;           // 顺序
    QString deviceNumber = QStringLiteral("D1");
};

inline bool addPage(MainWindow &w, const QString &table, const Page &p)
{
    return w.数据库连接1.execute(
        QStringLiteral("INSERT INTO \"%1\" (\"编号\", \"设备编号\", \"检索\", \"病历\", \"标题\", \"数据\", \"药品数据\", "
                       "\"药品剂量\", \"药品基码\", \"病历次数\", \"顺序\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(table),
        {p.number, p.deviceNumber, p.key, p.kind, p.title, p.data, p.drugLines, p.doses, p.basePrice, p.visits, p.order});
}

// The pages of the key in the table, in table order.
inline QList<Page> pagesOf(MainWindow &w, const QString &table, const QString &key)
{
    platform::RecordSet rs;
    rs.bind(w.数据库连接1);
    QList<Page> pages;
    if (!rs.open(QStringLiteral("SELECT * FROM \"%1\" WHERE \"检索\" = ? ORDER BY rowid").arg(table), {key}))
        return pages;
    for (; !rs.isAtEnd(); rs.moveNext())
        pages.append({rs.integer(QStringLiteral("编号")), rs.text(QStringLiteral("检索")), rs.text(QStringLiteral("病历")),
                      rs.text(QStringLiteral("标题")), rs.bytes(QStringLiteral("数据")), rs.text(QStringLiteral("药品数据")),
                      rs.integer(QStringLiteral("药品剂量")), rs.real(QStringLiteral("药品基码")),
                      rs.text(QStringLiteral("病历次数")), rs.integer(QStringLiteral("顺序")),
                      rs.text(QStringLiteral("设备编号"))});
    return pages;
}

} // namespace patienttest
