#pragma once
// 特殊符号窗口: symbols a record needs that a keyboard lacks, in groups. A click copies the
// symbol to the clipboard; the window stays open for more until it is closed.
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;

struct SymbolGroup {
    QString caption;
    QStringList symbols;
};

// The groups in the order the window shows them.
QList<SymbolGroup> symbolGroups();

class SymbolWindow : public QDialog {
public:
    explicit SymbolWindow(QWidget *parent = nullptr);

    QLabel *标签_已复制;
    QPushButton *按钮_关闭;

private:
    void copySymbol(const QString &symbol);
};
