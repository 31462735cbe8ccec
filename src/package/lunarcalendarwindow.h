#pragma once
// 农历: a Gregorian date and its Chinese lunar date.
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

class LunarCalendarWindow : public QDialog {
public:
    explicit LunarCalendarWindow(QWidget *parent = nullptr);

    QCalendarWidget *日历_公历;
    QLabel *标签_农历;
    QLabel *标签_详情;
    QPushButton *按钮_今天;
    QPushButton *按钮_关闭;

private:
    void showDate(const QDate &date);
};
