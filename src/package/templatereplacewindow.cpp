// 模板数据替换: the maintenance window that replaces a format template from a file.
#include "templatereplacewindow.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "packagedatabase.h"
#include "packageexport.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"

// The connection is kept by reference and must outlive the window. The template list is read once,
// here: a replacement changes only A4数据, so the names shown stay right without a reload.
TemplateReplaceWindow::TemplateReplaceWindow(platform::DatabaseConnection &connection, QWidget *parent)
    : QDialog(parent), connection_(connection)
{
    setWindowTitle(QStringLiteral("模板数据替换"));
    resize(420, 480);
    列表框_模板 = new QListWidget(this);
    按钮_选择文件 = new QPushButton(QStringLiteral("选择文件…"), this);
    标签_文件 = new QLabel(QStringLiteral("未选择文件"), this);
    标签_文件->setWordWrap(true);
    按钮_替换 = new QPushButton(QStringLiteral("替换"), this);
    按钮_关闭 = new QPushButton(QStringLiteral("关闭"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(按钮_选择文件);
    buttons->addStretch();
    buttons->addWidget(按钮_替换);
    buttons->addWidget(按钮_关闭);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("格式模板："), this));
    layout->addWidget(列表框_模板);
    layout->addWidget(标签_文件);
    layout->addLayout(buttons);

    platform::RecordSet rs;
    rs.bind(connection_);
    // The names appear in the order of their rows. A query that fails leaves the list empty, and
    // the window still opens.
    if (rs.open(QStringLiteral("SELECT \"检索\" FROM \"格式模板\" ORDER BY rowid")))
        for (; !rs.isAtEnd(); rs.moveNext())
            列表框_模板->addItem(rs.text(QStringLiteral("检索")));
    rs.close();

    connect(按钮_选择文件, &QPushButton::clicked, this, [this] { onChooseFileClicked(); });
    connect(按钮_替换, &QPushButton::clicked, this, [this] { onReplaceClicked(); });
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::reject);
}

void TemplateReplaceWindow::onChooseFileClicked()
{
    const QString path = platform::openFileDialog(QStringLiteral("选择模板文件"), QDir::homePath(),
                                                  QStringLiteral("病历文档 (*.ewd)"));
    // An empty path means no file was picked; the file chosen earlier then stays in force.
    if (path.isEmpty())
        return;
    filePath_ = path;
    标签_文件->setText(path);
}

// Asks for the template before the file, one message at a time. The item's text is the 检索 value as
// read from the table, so it serves directly as the key for replaceTemplate.
void TemplateReplaceWindow::onReplaceClicked()
{
    if (!列表框_模板->currentItem()) {
        platform::messageBox(QStringLiteral("  请先选择需要替换的模板！"), 16);
        return;
    }
    if (filePath_.isEmpty()) {
        platform::messageBox(QStringLiteral("  请先选择模板文件！"), 16);
        return;
    }
    replaceTemplate(列表框_模板->currentItem()->text(), filePath_);
}

bool TemplateReplaceWindow::replaceTemplate(const QString &key, const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::messageBox(QStringLiteral("  无法读取文件 %1！").arg(filePath), 16);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Only a document the program can read may become a template.
    platform::DocumentComponent check;
    if (bytes.isEmpty() || !check.loadBytes(bytes)) {
        platform::messageBox(QStringLiteral("  所选文件不是有效的病历文档！"), 16);
        return false;
    }
    if (platform::messageBox(QStringLiteral("确认要替换该模板吗？替换后将不能被恢复，请谨慎操作！"), 36)
        != platform::AnswerYes)
        return false;
    if (!connection_.execute(QStringLiteral("UPDATE \"格式模板\" SET \"A4数据\" = ? WHERE \"检索\" = ?"), {bytes, key})) {
        platform::messageBox(QStringLiteral("  模板替换失败！"), 16);
        return false;
    }
    if (connection_.changedRows() == 0) {
        // The list was read when the window opened; the row may have gone since.
        platform::messageBox(QStringLiteral("  格式模板中没有 [ ") + key + QStringLiteral(" ] 这个模板，未替换任何模板！"), 16);
        return false;
    }
    platform::messageBox(QStringLiteral("模板 [ ") + key + QStringLiteral(" ] 替换成功!"), 64);
    return true;
}

// argument: the program passes an empty text and the window uses none. Our database is the
// only kind this window opens.
PACKAGE_EXPORT void 模板数据替换(const QString &argument, const QString &password)
{
    platform::DatabaseConnection connection;
    if (!openPackageDatabase(password, QStringLiteral("access"), connection))
        return;
    TemplateReplaceWindow window(connection);
    platform::runModalForm(window);
    // The window object still exists here and is destroyed only at the end of the function, so its
    // destruction must not need an open connection.
    connection.disconnect();
}
PACKAGE_CHECK_TYPE(模板数据替换);
