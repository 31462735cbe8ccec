#pragma once
// The multi-select diagnosis window: the disease names with check boxes; the diagnosis
// grows by each ticked name, in the order they were ticked.
#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {
class DatabaseConnection;
}

class DiagnosisWindow : public QDialog {
public:
    DiagnosisWindow(platform::DatabaseConnection &connection, const QString &startText, QWidget *parent = nullptr);

    // The diagnosis passed in followed by the ticked names that it does not hold yet,
    // joined by "，".
    QString diagnosis() const;

    QLineEdit *编辑框_检索;
    QListWidget *列表框_疾病名称;
    QLineEdit *编辑框_诊断;
    QPushButton *按钮_确定;
    QPushButton *按钮_取消;

private:
    void filter();
    void onItemChanged(const QString &name, bool ticked);

    QString start_;
    QStringList ticked_;
};
