/*
 * Opens the program's database with the key from the key file, or shows a message and ends the
 * process. startOpeningDatabaseAhead can begin the work early and stays silent on a bad key file;
 * openDatabaseChannels does the binding checks and reports the problems. It needs two connections
 * to the same file, 数据库连接1 and 外部数据库1, and returns only when both are open.
 */
#include "shell/databasechannels.h"

#include <QDir>
#include <QStringList>

#include "platform/database/openahead.h"
#include "platform/database/tableschema.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "shell/mainwindow.h"

namespace shell {
namespace {

const QString kConnectionFailed = QStringLiteral("  数据库连接失败！");

// openDatabaseChannels relies on this not returning: the code after each call goes on without an
// else and takes the key as read or the connections as open.
[[noreturn]] void endWithoutDatabase(const QString &text)
{
    platform::messageBoxWithoutCaption(text, 16);
    platform::endProcess(0);
}

QString keyFileProblem(const platform::KeyFileContents &key)
{
    const QString path = QDir::toNativeSeparators(platform::keyFilePath());
    // There is no default branch, so a compiler can warn when a new status is added without a
    // message. Read has nothing to report and falls through to the empty text.
    switch (key.status) {
    case platform::KeyFileContents::Missing:
        return QStringLiteral("%1\n\n找不到数据库密钥文件：\n%2\n\n打开数据库需要这个文件。请从备份中恢复它，"
                              "或用环境变量 QUORVEL_KEY_FILE 指明它的位置。")
            .arg(kConnectionFailed, path);
    case platform::KeyFileContents::Unreadable:
        return QStringLiteral("%1\n\n无法读取数据库密钥文件：\n%2\n（%3）\n\n打开数据库需要这个文件，请检查它的权限。")
            .arg(kConnectionFailed, path, key.reason);
    case platform::KeyFileContents::Empty:
        return QStringLiteral("%1\n\n数据库密钥文件中没有密钥：\n%2\n\n打开数据库需要这个文件中的密钥。")
            .arg(kConnectionFailed, path);
    case platform::KeyFileContents::Read:
        break;
    }
    return {};
}

} // namespace

// A database lacking even one of these tables is refused at start-up. A name added here therefore
// has to exist in databases already in use.
const QStringList &programTables()
{
    // The drug tables 药品 and 药品0 are named by the settings and checked where they are read.
    static const QStringList tables = {
        QStringLiteral("在院病人"), QStringLiteral("出院病人"), QStringLiteral("待结病人"),
        QStringLiteral("门诊病人"), QStringLiteral("在院病历"), QStringLiteral("出院病历"),
        QStringLiteral("待结病历"), QStringLiteral("门诊处方"), QStringLiteral("格式模板"),
        QStringLiteral("模板库"),   QStringLiteral("示例病历"), QStringLiteral("其他药物"),
        QStringLiteral("常用处方库"), QStringLiteral("中草药"), QStringLiteral("中药用法"),
        QStringLiteral("疾病名称"), QStringLiteral("主管医生"), QStringLiteral("权限管理"),
        QStringLiteral("数据编号"),
    };
    return tables;
}

QString databaseFilePath()
{
    return platform::dataFolder() + QStringLiteral("/data.mdb");
}

void startOpeningDatabaseAhead()
{
    const platform::KeyFileContents key = platform::readKeyFile();
    // Any other status is passed over without a message, because openDatabaseChannels gets the key
    // file's contents as well and reports the problem there.
    if (key.status == platform::KeyFileContents::Read)
        platform::startOpeningAhead(databaseFilePath(), key.key);
}

void openDatabaseChannels(MainWindow &w, const QString &databaseFile, const platform::KeyFileContents &key)
{
    if (key.status != platform::KeyFileContents::Read)
        endWithoutDatabase(keyFileProblem(key));
    bool connected = w.数据库连接1.connect(databaseFile, key.key);
    // An empty file or one without the program's tables opens as a database, and the program
    // would run against nothing (an interrupted set-up used to leave such a file).
    if (connected && !platform::missingTables(w.数据库连接1, programTables()).isEmpty()) {
        w.数据库连接1.disconnect();
        connected = false;
    }
    if (connected)
        connected = w.外部数据库1.open(databaseFile, key.key);
    // One message covers three causes: the first connection failed, tables are missing, or the
    // second connection failed.
    if (!connected)
        endWithoutDatabase(kConnectionFailed);

    // This is only a warning. It comes after both channels are open, and the program carries on
    // once the message is closed.
    if (platform::keyFileOpenToOthers())
        platform::messageBox(QStringLiteral("  其他用户可以读取数据库密钥文件：\n%1\n\n拿到它和数据库文件的人就能打开病历。"
                                            "请把它的权限改为只有本人可读写（chmod 600）。")
                                 .arg(QDir::toNativeSeparators(platform::keyFilePath())),
                             64);
}

} // namespace shell
