#pragma once
// 颈椎病分析: symptoms, signs and imaging findings ticked give the likely type of cervical
// spondylosis, with the reasoning shown.
#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class CervicalSpondylosisWindow : public QDialog {
public:
    explicit CervicalSpondylosisWindow(QWidget *parent = nullptr);

    // One box per finding, named 复选框_ and the finding's key (复选框_spurling).
    QList<QCheckBox *> 复选框_表现;
    QLabel *标签_分型;
    QPlainTextEdit *编辑框_分析;
    QPushButton *按钮_清除;
    QPushButton *按钮_关闭;

private:
    void showAnalysis();
};
