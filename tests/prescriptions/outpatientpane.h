#pragma once
// The prescription pane with an outpatient picked, as the outpatient system leaves it: the
// 门诊病人 row, the current patient and its information text, the outpatient record bar
// shown. Helpers read back the stored 门诊处方 rows and the 中草药 stock.
#include <QPlainTextEdit>
#include <QToolButton>

#include "patients/patientinfo.h"
#include "platform/database/recordset.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/combobox.h"
#include "prescriptions/prescriptionpane.h"

namespace prescriptiontest {

class OutpatientPane : public Pane {
public:
    // Inserts the outpatient 张三 (门诊号 7) and shows it on the outpatient system's page.
    bool pickOutpatient()
    {
        MainWindow &w = window();
        if (!w.数据库连接1.execute(
                QStringLiteral("INSERT INTO \"门诊病人\" (\"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\", \"门诊号\", \"住址\", "
                               "\"诊断\", \"入院日期\", \"联系电话\") VALUES (1, '张三', 'zs', '男', 40, 7, '城关镇', '感冒', "
                               "'2026-12-29 00:00:00', '13800000000')")))
            return false;
        w.高级选择夹_左->setCurrentPage(2);
        currentPrescriptionCategory.clear();
        QString name = QStringLiteral("张三");
        qint64 number = 0;
        patients::showOutpatientInfo(name, 1, number);
        w.高级选择夹_主->setPageOff(1, false);
        w.外形框1->hide();
        w.外形框7->show();
        w.高级选择夹_主->setCurrentPage(1);
        return number == 7;
    }

    // Column "v" of the query's first row (invalid when there is none).
    QVariant stored(const QString &statement, const QVariantList &values = {})
    {
        platform::RecordSet rs;
        rs.bind(window().数据库连接1);
        QVariant v;
        if (rs.open(statement, values) && !rs.isAtEnd())
            v = rs.value(QStringLiteral("v"));
        return v;
    }
    qint64 count(const QString &statement, const QVariantList &values = {})
    {
        return stored(QStringLiteral("SELECT count(*) AS v FROM ") + statement, values).toLongLong();
    }
    double stockOf(const QString &storedName)
    {
        return stored(QStringLiteral("SELECT \"库存\" AS v FROM \"中草药\" WHERE \"名称\" = ?"), {storedName}).toDouble();
    }

    // A statement on the table fails from now on, as a full disk or a locked file would.
    bool failOn(const QString &operation, const QString &table)
    {
        return window().数据库连接1.execute(QStringLiteral("CREATE TRIGGER \"失败\" BEFORE %1 ON \"%2\" "
                                                          "BEGIN SELECT RAISE(ABORT, 'simulated failure'); END")
                                                .arg(operation, table));
    }

    platform::DocumentComponent &document() { return *window().办公组件_处方; }
    QString selectedTitle() { return window().组合框_处方->selectedText(); }
};

} // namespace prescriptiontest
