#pragma once
// The maintenance window of table 疾病名称: search by text, add, rename and delete names.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {
class DatabaseConnection;
}

class DiseaseNamesWindow : public QDialog {
public:
    explicit DiseaseNamesWindow(platform::DatabaseConnection &connection, QWidget *parent = nullptr);

    QLineEdit *编辑框_检索;
    QListWidget *列表框_疾病名称;
    QLineEdit *编辑框_疾病名称;
    QPushButton *按钮_添加;
    QPushButton *按钮_修改;
    QPushButton *按钮_删除;
    QPushButton *按钮_关闭;

private:
    void reload(qint64 selectRow = -1);
    void onSelected();
    void onAddClicked();
    void onRenameClicked();
    void onDeleteClicked();
    // The trimmed name typed, or an empty text after telling the user what is wrong with
    // it; exceptRow is the row being renamed, which may keep its own name.
    QString checkedName(qint64 exceptRow);
    qint64 selectedRow() const; // -1 for none

    platform::DatabaseConnection &connection_;
};
