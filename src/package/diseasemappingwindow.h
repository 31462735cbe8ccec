#pragma once
// 中西疾病对照表: the TCM disease names with the Western diseases they correspond to, by
// department, searched as typed. The table ships with the library (data/中西疾病对照.tsv):
// reference knowledge, not clinic data, so it needs no database and follows the program's
// version.
#include <QDialog>
#include <QList>

#include "texttablewindow.h"

class QLabel;
class QLineEdit;
class QTableWidget;

// The rows of the table text (a header line 科别, 中医病名, 西医病名, then one line per
// pair, fields apart by tabs), values in that order. A damaged text gives no rows and the
// line at fault in error.
QList<TextRow> readDiseaseMappings(const QByteArray &tsv, QString *error);

class DiseaseMappingWindow : public QDialog {
public:
    explicit DiseaseMappingWindow(QList<TextRow> mappings, QWidget *parent = nullptr);

    QLineEdit *编辑框_检索;
    QTableWidget *表格_对照;
    QLabel *标签_条数;

private:
    void reload();

    QList<TextRow> mappings_;
    QList<QStringList> initials_; // of each TCM name
};
