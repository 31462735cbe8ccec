#include "shell/searchindexes.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "platform/database/sqlexecutor.h"
#include "platform/database/sqlvalue.h"
#include "platform/settings.h"
#include "shell/globals.h"

namespace shell {
namespace {

// The statements of the script, each with the comments before it.
QStringList statementsOf(const QString &script)
{
    QStringList statements;
    for (const QString &part : script.split(QRegularExpression(QStringLiteral(";\\s*\\n")))) {
        QString code;
        for (const QString &line : part.split(u'\n')) {
            if (!line.trimmed().startsWith(QStringLiteral("--")))
                code += line + u'\n';
        }
        if (!code.trimmed().isEmpty())
            statements << part;
    }
    return statements;
}

} // namespace

void addMissingIndexes(platform::SqlExecutor &database)
{
    QFile file(QStringLiteral(":/database/indexes.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // One that fails (a table an older database lacks) leaves the others to run.
    for (const QString &statement : statementsOf(QString::fromUtf8(file.readAll())))
        database.execute(statement);

    // A drug table the settings name instead of a built-in one gets its name index too.
    for (const char *kind : {"中草药", "中药", "西药"}) {
        const QString table = platform::readSetting(settingsFilePath, QString::fromUtf8(kind), QStringLiteral("对应表名"));
        if (table.isEmpty())
            continue;
        database.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (lower(\"名称\"), \"名称\")")
                             .arg(platform::quoteIdentifier(table + QStringLiteral("_名称小写")),
                                  platform::quoteIdentifier(table)));
    }
}

} // namespace shell
