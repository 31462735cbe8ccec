#pragma once
// 模板数据替换: replaces a stored format template with a document file (.ewd) chosen by the
// user, after a question; the file is checked to be a readable document first.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace platform {
class DatabaseConnection;
}

class TemplateReplaceWindow : public QDialog {
public:
    explicit TemplateReplaceWindow(platform::DatabaseConnection &connection, QWidget *parent = nullptr);

    QListWidget *列表框_模板;
    QPushButton *按钮_选择文件;
    QLabel *标签_文件;
    QPushButton *按钮_替换;
    QPushButton *按钮_关闭;

    // Replaces the template of `key` with the document in `filePath`; false after telling why.
    bool replaceTemplate(const QString &key, const QString &filePath);

private:
    void onChooseFileClicked();
    void onReplaceClicked();

    platform::DatabaseConnection &connection_;
    QString filePath_;
};
