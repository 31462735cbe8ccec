/*
 * Checks the kind, then the file, then the connection and stops at the first that fails, so the
 * user sees one message and the caller need only return.
 */
#include "packagedatabase.h"

#include <QFileInfo>

#include "platform/database/databaseconnection.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

bool openPackageDatabase(const QString &password, const QString &databaseKind, platform::DatabaseConnection &connection)
{
    if (databaseKind.compare(QStringLiteral("access"), Qt::CaseInsensitive) != 0) {
        platform::messageBox(QStringLiteral("  不支持的数据库类型：%1").arg(databaseKind), 16);
        return false;
    }
    // Tested before connecting, so a missing file is told apart from a failed connection.
    const QString file = platform::dataFolder() + QStringLiteral("/data.mdb");
    if (!QFileInfo(file).isFile()) {
        platform::messageBox(QStringLiteral("  未发现数据库！"), 16);
        return false;
    }
    if (!connection.connect(file, password)) {
        platform::messageBox(QStringLiteral("  数据库连接失败！"), 16);
        return false;
    }
    return true;
}
