#pragma once
// The bulk window of the herbal drugs: the stock received and new retail prices of many
// drugs typed into one table and stored together.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform {
class DatabaseConnection;
}

class BulkDrugWindow : public QDialog {
public:
    explicit BulkDrugWindow(platform::DatabaseConnection &connection, QWidget *parent = nullptr);

    // The table's columns.
    enum { 名称列, 检索列, 零售价列, 库存列, 预警列, 入库数量列, 新零售价列, 列数 };

    QLineEdit *编辑框_检索;
    QTableWidget *表格_药品;
    QPushButton *按钮_保存;
    QPushButton *按钮_关闭;

private:
    void reload();
    void filter();
    void onSaveClicked();

    platform::DatabaseConnection &connection_;
    QString table_;
};
