#pragma once
// 乙肝两对半结果: the five hepatitis B markers ticked positive, and the reading of the pattern.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class HepatitisBWindow : public QDialog {
public:
    explicit HepatitisBWindow(QWidget *parent = nullptr);

    // Ticked: positive.
    QCheckBox *复选框_HBsAg;
    QCheckBox *复选框_抗HBs;
    QCheckBox *复选框_HBeAg;
    QCheckBox *复选框_抗HBe;
    QCheckBox *复选框_抗HBc;
    QLabel *标签_模式;
    QPlainTextEdit *编辑框_解释;
    QPushButton *按钮_关闭;

private:
    void showReading();
};
