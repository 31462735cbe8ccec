#pragma once
// 方剂: the formula library of table 其他药物. The doctor searches by name or pinyin initials,
// reads a formula's composition and usage, and picks one.
#include <QDialog>
#include <QList>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class DatabaseConnection;
}

struct Formula {
    QString name;        // 方名
    QString composition; // 组成
    QString usage;       // 用法
    QString initials;    // of the name, lower case
};

// Every row of 其他药物, in table order.
QList<Formula> readFormulas(platform::DatabaseConnection &connection);
// A formula matches when its name contains the text or its initials begin with it (letter
// case ignored); an empty text matches every formula.
bool formulaMatches(const Formula &formula, const QString &text);
// The text the window hands over for a formula: 方名：组成/用法.
QString formulaText(const Formula &formula);

class FormulaWindow : public QDialog {
public:
    explicit FormulaWindow(QList<Formula> formulas, QWidget *parent = nullptr);

    // The text of the formula picked; empty until one is.
    QString chosenText() const { return chosen_; }

    QLineEdit *编辑框_检索;
    QListWidget *列表框_方剂;
    QPlainTextEdit *编辑框_组成;
    QPlainTextEdit *编辑框_用法;
    QPushButton *按钮_确定;
    QPushButton *按钮_关闭;

private:
    void reload();
    void onSelected();
    void onChooseClicked();

    QList<Formula> formulas_;
    QString chosen_;
};
