#pragma once
// A maintenance window over one table of text columns (the common formulas, the usage texts,
// the doctors, the procedure library): search as typed, a list of the rows, one edit box per
// column, and add, change and delete. Every change is one statement on one row, found by its
// rowid; a change that fails, or finds its row gone, is told and leaves the table as it was.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace platform {
class DatabaseConnection;
}

struct TextColumn {
    QString name;            // the table's column
    QString caption;         // its label
    bool multiline = false;  // a long text: a text box, not shown in the list
    bool required = false;   // may not be left empty
    bool unique = false;     // no two rows with the same (non-empty) text
};

struct TextTableDesign {
    QString title;    // the window's title
    QString table;
    QString itemName; // what one row is called in the messages ("常用药物")
    QList<TextColumn> columns;
    // The first column is also found by the pinyin initials typed into the search box.
    bool searchInitials = false;
    // A further check of the texts typed (trimmed, in column order): empty when they may be
    // stored, else the message that says why not.
    std::function<QString(const QStringList &)> refusal;
};

struct TextRow {
    qint64 row = 0; // rowid: no column is a key of its own
    QStringList values;
};

// Every row of the design's table, in table order; false when the table cannot be read.
bool readTextRows(platform::DatabaseConnection &connection, const TextTableDesign &design, QList<TextRow> &rows);
// Every initials reading of a name (a polyphonic character gives several: 腰椎 is "yz"
// and "yc"), so the one the user has in mind finds it.
QStringList initialsReadings(const QString &name);
// A row matches when a column contains the text (letter case ignored) or one of the
// initials readings begins with it; an empty text matches every row.
bool textRowMatches(const TextRow &row, const QStringList &initials, const QString &text);

// Makes a table widget a list the user reads and picks one whole row of: headers as given,
// no editing in place, no row numbers, the last column as wide as the rest leaves.
void setUpRowList(QTableWidget *table, const QStringList &headers);

class TextTableWindow : public QDialog {
public:
    TextTableWindow(platform::DatabaseConnection &connection, TextTableDesign design, QWidget *parent = nullptr);

    // False when the table could not be read when the window opened.
    bool tableRead() const { return tableRead_; }
    // The texts of the row shown in the edit boxes; -1 for a new row being typed.
    qint64 shownRow() const { return shownRow_; }
    QStringList typedValues() const;

    QLineEdit *编辑框_检索;
    QTableWidget *表格_列表;
    // One per column: a QLineEdit, or a QPlainTextEdit for a multi-line column; named
    // 编辑框_ followed by the column's name.
    QList<QWidget *> 编辑框;
    QPushButton *按钮_添加;
    QPushButton *按钮_修改;
    QPushButton *按钮_删除;
    QPushButton *按钮_关闭;

protected:
    // Every way of closing (the button, Escape, the window's close box) comes here.
    void done(int result) override;

private:
    // The boxes hold text the table does not: a changed row or a new one being typed.
    bool holdsTextNotStored() const;
    void reload(qint64 selectRow = -1);
    void showRow(qint64 row);
    void showNoRow();
    void onSelected();
    void onAddClicked();
    void onChangeClicked();
    void onDeleteClicked();
    // The texts typed, or false after telling the user what is wrong with them; exceptRow
    // is the row being changed, which may keep its own texts.
    bool checkedValues(qint64 exceptRow, QStringList &values);
    QString editText(int column) const;
    void setEditText(int column, const QString &text);
    const TextRow *findRow(qint64 row) const;

    platform::DatabaseConnection &connection_;
    TextTableDesign design_;
    QList<TextRow> rows_;
    QList<QStringList> initials_; // of each row's first column when the design searches initials
    QList<int> listed_;    // the columns shown in the list
    QHBoxLayout *buttons_ = nullptr;
    qint64 shownRow_ = -1;
    bool tableRead_ = true;
};

// Runs the window modally on the program's database, opened with the password and kind it
// was called with; a table that cannot be read is told instead.
void runTextTableWindow(const TextTableDesign &design, const QString &password, const QString &databaseKind);
