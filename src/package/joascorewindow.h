#pragma once
// JOA评分表: the JOA score of cervical myelopathy before and after treatment, and the
// recovery rate between them.
#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

class JoaScoreWindow : public QDialog {
public:
    explicit JoaScoreWindow(QWidget *parent = nullptr);

    // One combo per item and column, named 组合框_治疗前_1 … 组合框_治疗后_6; each item's
    // data is its score, and none is chosen at first.
    QList<QComboBox *> 组合框_治疗前;
    QList<QComboBox *> 组合框_治疗后;
    QLabel *标签_治疗前总分;
    QLabel *标签_治疗后总分;
    QLabel *标签_改善率;
    QPushButton *按钮_清除;
    QPushButton *按钮_关闭;

private:
    void showScores();
};
