/*
 * Turns the filter controls of a patient tree into a database query and feeds its rows to the tree
 * in pages. The controls are read once into a filter value, from which the conditions, their bound
 * values and the row order are built. The resulting query object is then shared with the tree's
 * page callback, so the order has to be set before the first page is read.
 */
#include "patients/patienttreefilter.h"

#include <QLineEdit>

#include "platform/database/pagedquery.h"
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
    // Spaces inside the text go too: "z s" filters as "zs", and a box holding only spaces counts
    // as no filter.
    filter.initials.removeIf([](QChar c) { return c.isSpace(); });
    // With index 0 or below the diagnosis stays empty, which the query builder takes as no
    // restriction.
    if (diagnosisCombo->selectedIndex() > 0)
        filter.diagnosis = diagnosisCombo->selectedText();
    filter.todayOnly = todayOnly;
    return filter;
}

std::shared_ptr<platform::PagedQuery> patientTreeRows(platform::DatabaseConnection &connection,
                                                      const QString &columns, const QString &table,
                                                      const PatientTreeFilter &filter)
{
    // Values are bound by position, so each condition and its value must be appended in the same
    // order. Diagnosis plus today gives "诊断 LIKE ? AND 入院日期 = ?" with the pattern first and the
    // date second.
    QStringList conditions;
    QVariantList values;
    if (!filter.diagnosis.isEmpty()) {
        conditions << QStringLiteral("\"诊断\" LIKE ? ESCAPE '\\'");
        values << u'%' + platform::escapeLike(filter.diagnosis) + u'%';
    }
    if (filter.todayOnly) {
        // Today as a date value: midnight, as visit and admission dates are stored.
        const QString today = platform::DateFormatter::format(platform::DateFormatter::today(), QStringLiteral("%y/%m/%d"));
        conditions << QStringLiteral("\"入院日期\" = ?");
        values << platform::DateFormatter::parse(today);
    }
    const QString initialsColumn = platform::quoteIdentifier(QStringLiteral("首字母"));
    // Initials become a condition only for today's list; otherwise the ordering call further down
    // applies them.
    if (filter.todayOnly && !filter.initials.isEmpty()) {
        const platform::SqlCondition prefix = platform::startsWithIgnoringCase(initialsColumn, filter.initials);
        conditions << prefix.text;
        values << prefix.values;
    }
    auto rows = std::make_shared<platform::PagedQuery>(connection, columns, platform::quoteIdentifier(table),
                                                       conditions.join(QStringLiteral(" AND ")), values);
    if (filter.todayOnly) {
        rows->readAllAtOnce(QStringLiteral("\"编号\" DESC"));
    } else if (!filter.initials.isEmpty()) {
        // 首字母 starts with the initials, whatever the letter case: a range of the index.
        rows->orderByStartIgnoringCase(initialsColumn, filter.initials);
    } else {
        // A filter by diagnosis alone also ends here, still narrowed by its condition.
        rows->orderByRowid();
    }
    return rows;
}

bool addPatientItems(platform::TreeView *tree, int rootItem, std::shared_ptr<platform::PagedQuery> rows,
                     bool skipEmptyNames)
{
    // The callback holds its own share of the query, which therefore lives as long as the tree
    // keeps the callback.
    auto nextItems = [rows, skipEmptyNames](QList<platform::TreeView::NewItem> &patients, int count) {
        const QString idColumn = QStringLiteral("编号"), nameColumn = QStringLiteral("姓名"),
                      sexColumn = QStringLiteral("性别"), ageColumn = QStringLiteral("年龄");
        rows->readPage(count, [&](const platform::RecordSet &row) {
            QString name = row.text(nameColumn);
            // A skipped row still uses up its place in the page, so a page may add fewer items
            // than asked for. The end is therefore told by the return value, not by the number of
            // items.
            if (skipEmptyNames && name.isEmpty())
                return;
            const int picture = platform::package::人物头像判定(int(row.integer(ageColumn)), row.text(sexColumn));
            patients.append({std::move(name), picture, row.integer(idColumn)});
        });
        return !rows->atEnd();
    };
    tree->addItemsInPages(rootItem, nextItems);
    // The first page was read at once: a query that could not run has added nothing.
    return rows->lastError().isEmpty();
}

bool confirmLoadingAll()
{
    return platform::messageBox(QStringLiteral("  当前未使用首拼检索和诊断检索，届时会加载全部数据，会需要较长时间，"
                                               "请确认继续要加载全部吗？"),
                                33)
           == platform::AnswerOk;
}

} // namespace patients
