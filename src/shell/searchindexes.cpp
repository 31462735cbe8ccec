#include "shell/searchindexes.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "platform/database/databasefile.h"
#include "platform/database/sqlexecutor.h"
#include "platform/database/sqlvalue.h"
#include "platform/database/tableschema.h"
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

QString resourceText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Tables added to the schema after clinics' databases were made, each with the script of
// the texts it starts with.
const struct {
    const char *table;
    const char *texts;
} kAddedTables[] = {
    {"操作规范", ":/database/操作规范.sql"},
};

} // namespace

void addMissingTables(platform::DatabaseConnection &connection, const QString &databaseFile, const QString &password)
{
    QStringList schema;
    for (const auto &added : kAddedTables) {
        const QString table = QString::fromUtf8(added.table);
        if (platform::missingTables(connection, {table}).isEmpty())
            continue;
        if (schema.isEmpty())
            schema = statementsOf(resourceText(QStringLiteral(":/database/schema.sql")));
        const QString quoted = platform::quoteIdentifier(table);
        QStringList script;
        for (const QString &statement : schema) {
            if (statement.contains(QStringLiteral("CREATE TABLE ") + quoted)
                || statement.contains(QStringLiteral(" ON ") + quoted))
                script << statement + u';';
        }
        if (script.isEmpty())
            continue;
        script << resourceText(QString::fromUtf8(added.texts));
        // A failure (a read-only file, say) leaves the database as it was; the next start tries again.
        platform::executeTrustedScript(databaseFile, password, script.join(u'\n'), nullptr);
    }
}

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
