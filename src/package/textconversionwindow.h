#pragma once
// 简易文本转换: simplified and traditional Chinese, full- and half-width forms, and an amount
// in capital numerals.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TextConversionWindow : public QDialog {
public:
    explicit TextConversionWindow(QWidget *parent = nullptr);

    QPlainTextEdit *编辑框_原文;
    QPlainTextEdit *编辑框_结果;
    QPushButton *按钮_简转繁;
    QPushButton *按钮_繁转简;
    QPushButton *按钮_全角转半角;
    QPushButton *按钮_半角转全角;
    QLineEdit *编辑框_金额;
    QLineEdit *编辑框_大写金额;
    QLabel *标签_金额提示;
    QPushButton *按钮_关闭;

private:
    void convertScript(bool toTraditional);
    void showCapitalAmount();
};
