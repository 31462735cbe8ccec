#pragma once
// The cashier window: the amount due, the amount paid as typed, and the change.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class CashierWindow : public QDialog {
public:
    explicit CashierWindow(double amountDue, QWidget *parent = nullptr);

    QLabel *标签_应收金额;
    QLineEdit *编辑框_实收金额;
    QLabel *标签_找零;
    QPushButton *按钮_关闭;

private:
    void showChange();
    double amountDue_;
};
