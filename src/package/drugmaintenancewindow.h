#pragma once
// The maintenance window of the drug tables of the three kinds: search, add, change and
// delete drugs with their initials, prices, stock and warning level, and for patent and
// Western drugs their package unit, specification, dosage form and usage.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform {
class DatabaseConnection;
}

class DrugMaintenanceWindow : public QDialog {
public:
    explicit DrugMaintenanceWindow(platform::DatabaseConnection &connection, QWidget *parent = nullptr);

    QComboBox *组合框_药品类别;
    QLineEdit *编辑框_检索;
    QTableWidget *表格_药品;
    QLineEdit *编辑框_名称;
    QLineEdit *编辑框_首拼;
    QLineEdit *编辑框_零售价;
    QLineEdit *编辑框_库存;
    QLabel *标签_库存单位;
    QLineEdit *编辑框_预警;
    QLineEdit *编辑框_包装;
    QLineEdit *编辑框_规格;
    QLineEdit *编辑框_剂型2;
    QLineEdit *编辑框_用法;
    QPushButton *按钮_添加;
    QPushButton *按钮_修改;
    QPushButton *按钮_删除;
    QPushButton *按钮_关闭;

private:
    bool herbal() const;
    QString table() const;
    void onKindChanged();
    void reload(qint64 selectRow = -1);
    void onSelected();
    void onNameEdited();
    void showStockUnit();
    void onAddClicked();
    void onChangeClicked();
    void onDeleteClicked();
    void showNoDrug();
    int tableRowOf(qint64 row) const; // the table row showing that rowid, -1 for none
    void onInitialsEdited();
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The typed drug, checked; false after telling the user what is wrong.
    struct TypedDrug;
    bool typedDrug(qint64 exceptRow, TypedDrug &drug);

    platform::DatabaseConnection &connection_;
    // The rowid of the drug whose values the fields hold, -1 while they hold none (empty,
    // or a new drug being typed); 修改 and 删除 act on it.
    qint64 shownRow_ = -1;
    // 检索首拼 is filled from the name until the user types initials of their own.
    bool initialsFollowName_ = true;
};
