#pragma once
// What the outpatient tests share: outpatients and their documents put straight into the
// database, documents made with a text of their own, and the registration form opened from
// its menu.
#include <QTest>
#include <functional>

#include "patients/outpatientform.h"
#include "patients/patienttest.h"
#include "platform/document/documentcomponent.h"
#include "shell/mainwindow.h"
#include "support/forms.h"
#include "support/scripteddialogs.h"

namespace outpatienttest {

struct Outpatient {
    qint64 id;
    QString name;
    QString initials;
    QString visited = patienttest::todayAtMidnight();
    QString diagnosis = QStringLiteral("感冒");
    qint64 outpatientNumber = 202612290;
    QString sex = QStringLiteral("男");
    qint64 age = 30;
};

inline bool addOutpatient(MainWindow &w, const Outpatient &p)
{
    return w.数据库连接1.execute(
        QStringLiteral("INSERT INTO \"门诊病人\" (\"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\", \"门诊号\", \"住址\", \"诊断\", "
                       "\"入院日期\", \"联系电话\", \"设备编号\") VALUES (?, ?, ?, ?, ?, ?, '城关镇', ?, ?, '13900000000', 'D1')"),
        {p.id, p.name, p.initials, p.sex, p.age, p.outpatientNumber, p.diagnosis, p.visited});
}

using patienttest::documentWithText;

struct Document {
    qint64 id;
    QString key;
    QString kind; // 门诊病历 or 门诊处方
    QString title;
    QString category;
    QString drugLines;
    qint64 doses = 1;
    QString text;
};

inline bool addDocument(MainWindow &w, const Document &d)
{
    return w.数据库连接1.execute(
        QStringLiteral("INSERT INTO \"门诊处方\" (\"编号\", \"检索\", \"病历\", \"标题\", \"处方类别\", \"药品数据\", \"药品剂量\", \"数据\") "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {d.id, d.key, d.kind, d.title, d.category.isNull() ? QVariant() : QVariant(d.category), d.drugLines, d.doses,
         documentWithText(d.text)});
}

// Opens the registration form as the menu item does; `act` works on the open form. A form
// its confirmation did not close is closed by the user afterwards.
inline void openForm(MainWindow &w, testsupport::ScriptedDialogs &dialogs, const QString &item,
                     std::function<void(patients::OutpatientForm &)> act)
{
    testsupport::answerFormWith<patients::OutpatientForm>(dialogs, "not the registration form", act);
    w.menuItem(w.门诊病历, item)->trigger();
}

// The user picking the outpatient with this 编号 in the outpatient tree.
inline bool pickOutpatient(MainWindow &w, qint64 id)
{
    const int item = patienttest::itemWithValue(w.树型框_门诊患者, id);
    if (item < 0)
        return false;
    w.树型框_门诊患者->setCurrentItem(item);
    return true;
}

} // namespace outpatienttest
