#pragma once
// 节气: the 24 solar terms of a chosen year, with their dates and times.
#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

class SolarTermsWindow : public QDialog {
public:
    explicit SolarTermsWindow(QWidget *parent = nullptr);

    QSpinBox *数值框_年份;
    QTableWidget *表格_节气;
    QLabel *标签_说明;
    QPushButton *按钮_关闭;

private:
    void showYear(int year);
};
