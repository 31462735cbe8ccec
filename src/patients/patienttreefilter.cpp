#include "patients/patienttreefilter.h"

#include <QLineEdit>

#include "platform/database/recordset.h"
#include "platform/database/sqlvalue.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "platform/ui/treeview.h"

namespace patients {

PatientTreeFilter readPatientTreeFilter(const QLineEdit *initialsBox, const platform::ComboBox *diagnosisCombo,
                                        bool todayOnly)
{
    PatientTreeFilter filter;
    filter.initials = initialsBox->text();
    filter.initials.removeIf([](QChar c) { return c.isSpace(); });
    if (diagnosisCombo->selectedIndex() > 0)
        filter.diagnosis = diagnosisCombo->selectedText();
    filter.todayOnly = todayOnly;
    return filter;
}

QString patientTreeQuery(const QString &columns, const QString &table, const PatientTreeFilter &filter,
                         QVariantList &values)
{
    QStringList conditions;
    values.clear();
    if (!filter.diagnosis.isEmpty()) {
        conditions << QStringLiteral("\"诊断\" LIKE ? ESCAPE '\\'");
        values << u'%' + platform::escapeLike(filter.diagnosis) + u'%';
    }
    if (!filter.initials.isEmpty()) {
        // 首字母 starts with the initials, whatever the letter case: a range the index answers.
        const platform::SqlCondition prefix =
            platform::startsWithIgnoringCase(platform::quoteIdentifier(QStringLiteral("首字母")), filter.initials);
        conditions << prefix.text;
        values << prefix.values;
    }
    if (filter.todayOnly) {
        // Today as a date value: midnight, as visit and admission dates are stored.
        const QString today = platform::DateFormatter::format(platform::DateFormatter::today(), QStringLiteral("%y/%m/%d"));
        conditions << QStringLiteral("\"入院日期\" = ?");
        values << platform::DateFormatter::parse(today);
    }
    QString statement = QStringLiteral("SELECT %1 FROM %2").arg(columns, platform::quoteIdentifier(table));
    if (!conditions.isEmpty())
        statement += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Without the today filter the rows come in the table's own order; said so, since the
    // engine would otherwise answer from the initials index in its order.
    statement += filter.todayOnly ? QStringLiteral(" ORDER BY \"编号\" DESC") : QStringLiteral(" ORDER BY rowid");
    return statement;
}

void addPatientItems(platform::TreeView *tree, int rootItem, platform::RecordSet &rows, bool skipEmptyNames)
{
    const QString idColumn = QStringLiteral("编号"), nameColumn = QStringLiteral("姓名"),
                  sexColumn = QStringLiteral("性别"), ageColumn = QStringLiteral("年龄");
    // Added to the tree in one step: one change for the view, not one per patient.
    QList<platform::TreeView::NewItem> patients;
    for (; !rows.isAtEnd(); rows.moveNext()) {
        QString name = rows.text(nameColumn);
        if (skipEmptyNames && name.isEmpty())
            continue;
        const int picture = platform::package::人物头像判定(int(rows.integer(ageColumn)), rows.text(sexColumn));
        patients.append({std::move(name), picture, rows.integer(idColumn)});
    }
    tree->addItems(rootItem, patients);
}

bool confirmLoadingAll()
{
    return platform::messageBox(QStringLiteral("  当前未使用首拼检索和诊断检索，届时会加载全部数据，会需要较长时间，"
                                               "请确认继续要加载全部吗？"),
                                33)
           == platform::AnswerOk;
}

} // namespace patients
