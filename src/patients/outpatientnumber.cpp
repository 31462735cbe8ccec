/*
 * Draws the day's next outpatient number from the row of 数据编号. nextOutpatientNumber opens the
 * transaction, and advanceCounter reads and writes the counter inside it. The number is handed out
 * only after the commit; a failure on the way gives an empty text.
 */
#include "patients/outpatientnumber.h"

#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/modulepackage.h"
#include "shell/mainwindow.h"

namespace patients {
namespace {

struct Counter {
    QString day;
    qint64 value = 0;
};

// Takes the next counter value of `today` inside the caller's transaction.
bool advanceCounter(platform::DatabaseConnection &connection, const QString &today, Counter &next)
{
    platform::RecordSet rs;
    rs.bind(connection);
    if (!rs.open(QStringLiteral("SELECT rowid AS 行, \"门诊日期\", \"门诊编号\" FROM \"数据编号\" LIMIT 1")))
        return false;
    const bool hasRow = !rs.isAtEnd();
    const QString storedDay = rs.text(QStringLiteral("门诊日期"));
    const qint64 storedValue = rs.integer(QStringLiteral("门诊编号"));
    const qint64 row = rs.integer(QStringLiteral("行"));
    rs.close();

    next.day = today;
    if (!hasRow) {
        // An empty table gets its row here, with both counters at 0, so the first number drawn has
        // the counter 0.
        next.value = 0;
        return connection.execute(QStringLiteral("INSERT INTO \"数据编号\" (\"住院日期\", \"住院编号\", \"门诊日期\", \"门诊编号\") "
                                                 "VALUES (?, 0, ?, 0)"),
                                  {today, today});
    }
    // A stored 7 under today's date gives 8; under another date the count starts again at 0.
    next.value = storedDay == today ? storedValue + 1 : 0;
    return connection.execute(
        QStringLiteral("UPDATE \"数据编号\" SET \"门诊编号\" = ?, \"门诊日期\" = ? WHERE rowid = ?"),
        {next.value, today, row});
}

} // namespace

QString nextOutpatientNumber(platform::DatabaseConnection &connection)
{
    const QString today = platform::package::年月日组合文本(QDateTime(), 0, QString(), 0);
    // IMMEDIATE takes the write lock before the read: a second program waits for the commit
    // and then reads the advanced counter.
    if (!connection.execute(QStringLiteral("BEGIN IMMEDIATE")))
        return {};
    Counter next;
    // COMMIT is tried only after the counter was written. If either fails, the rollback ends the
    // transaction.
    if (!advanceCounter(connection, today, next) || !connection.execute(QStringLiteral("COMMIT"))) {
        connection.execute(QStringLiteral("ROLLBACK"));
        return {};
    }
    // The texts are joined, not added: counter 12 gives the day's digits followed by 12.
    return next.day + QString::number(next.value);
}

QString nextOutpatientNumber()
{
    return nextOutpatientNumber(mainWindow().数据库连接1);
}

} // namespace patients
