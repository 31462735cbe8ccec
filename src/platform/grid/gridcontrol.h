#pragma once
// GridControl: an editable grid whose row 0 holds the column headers and whose other rows
// (1 to rowCount() - 1) hold data. A cell holds a text, a number, or true/false in a check
// cell; columns have a kind (plain, check box or money) that decides how cells show.
//
// Numbers show as a plain decimal (12.5); in a money column rounded to cents with two
// decimals, right-aligned. A check column shows each data row's number beside its box.
// Row 0 shows centred, on the header colour, and is never edited by the user.
//
// Notifications: editStarting (the handler may refuse the edit), editFinished (the user has
// changed a cell), rightButtonPressed, and gridEvent with the row and column the user works
// on (a mouse press or a key in the grid).
#include <QColor>
#include <QTableWidget>
#include <QVariant>
#include <functional>

namespace platform {

class GridControl : public QTableWidget {
    Q_OBJECT
public:
    enum CellKind { Plain = 0, Check = 1 };
    enum ColumnKind { PlainColumn = 0, CheckColumn = 1, MoneyColumn = 2 };

    // A grid of `columns` columns with the header row only.
    explicit GridControl(int columns, QWidget *parent = nullptr);

    // ---- cells ----
    // The cell holds and shows the value (a text, a number, or true/false for a check cell).
    void setCell(int row, int column, CellKind kind, const QVariant &value);
    // The value last stored; an invalid QVariant for no such cell, an empty text for an
    // empty cell.
    QVariant getCell(int row, int column) const;
    // The cell taken as text (a number in its plain form), as a number and as an integer,
    // the way every reader of the grid takes values.
    QString cellText(int row, int column) const;
    double cellNumber(int row, int column) const;
    qint64 cellInteger(int row, int column) const;
    // True only for a check cell that holds true.
    bool isCellChecked(int row, int column) const;
    // What the cell held before the user's last edit, so a handler can undo an edit it
    // refuses; the value it holds now when the user's last edit was another cell's.
    QVariant valueBeforeEdit(int row, int column) const;

    // ---- rows ----
    // Adds one empty data row at the bottom.
    void appendRow();
    // Removes the data row; the rows below move up. False when there is no such data row
    // (row 0, the header row, is never removed).
    bool deleteRow(int row);
    // currentRow(), currentColumn(), setCurrentCell(row, column), rowCount(): Qt's own; the
    // current row is -1 when there is no current cell.

    // ---- columns and colours ----
    // columnWidth(column), setColumnWidth(column, width): Qt's own; width 0 hides the column.
    void setColumnKind(int column, ColumnKind kind);
    ColumnKind columnKind(int column) const;
    // The narrowest width at which the column shows its content whole (0, the default: no
    // such width). Taken into account by fitColumns.
    void setColumnMinimumWidth(int column, int width);
    int columnMinimumWidth(int column) const;
    // Fits the shown columns first..last into the grid, leaving room for a vertical scroll
    // bar: columns keep their widths while they fit and shrink in proportion when they do
    // not, but none goes below its minimum width (the others give up the pixels).
    void fitColumns(int first, int last);
    // Background of the cells of rows first..last, columns first..last; colour as 0xBBGGRR.
    void setRangeBackground(int firstRow, int firstColumn, int lastRow, int lastColumn, int bgrColour);
    // The background a cell shows, as 0xBBGGRR (white when none was set).
    int cellBackground(int row, int column) const;

    // ---- the edit guard ----
    // Asked before the user edits a cell (typing or ticking); answering false refuses it.
    using EditGuard = std::function<bool(int row, int column)>;
    void setEditGuard(EditGuard guard) { editGuard_ = std::move(guard); }

    // Number text as the grid shows it in a plain cell: 12.5, 20, 0.001.
    static QString numberText(double value);
    // A value taken as a number (empty or non-numeric text gives 0) and as an integer (the
    // whole-number part).
    static double numberOf(const QVariant &value);
    static qint64 integerOf(const QVariant &value);
    static QString textOf(const QVariant &value);

signals:
    void editFinished(int row, int column);
    void rightButtonPressed(int row, int column);
    void gridEvent(int row, int column);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridCell;
    friend class GridDelegate;
    class GridCell *cellAt(int row, int column) const;
    class GridCell *ensureCell(int row, int column);
    bool allowEdit(int row, int column) const;
    // The user's edits: stored, and editFinished raised when the value changed.
    bool storeUserValue(int row, int column, const QVariant &value);
    void userTicked(int row, int column);
    void textEdited(int row, int column, const QString &text);

    QList<ColumnKind> columnKinds_;
    QList<int> minimumWidths_;
    EditGuard editGuard_;
    QPoint pendingEdit_{-1, -1};
    QPoint lastEdited_{-1, -1};
    QVariant valueBeforeLastEdit_;
};

} // namespace platform
