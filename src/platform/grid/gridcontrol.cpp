/*
 * Backs a table whose row 0 is the header, with typed cells below it. Each GridCell stores a value
 * and a kind and works out its text, tick, alignment and flags when the view asks. The program
 * writes through setCell, which asks no guard and raises no editFinished. User input goes another
 * way: the delegate or the cell's setData calls userTicked or textEdited, both store through
 * storeUserValue, and editFinished follows if the value changed. The guard is asked earlier,
 * before an editor opens or a tick toggles.
 */
#include "platform/grid/gridcontrol.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyledItemDelegate>
#include <cmath>

#include "platform/money.h"
#include "platform/typednumbers.h"

namespace platform {

namespace {

// The lowest byte is red, the reverse of the usual RRGGBB order: 0x0000FF gives pure red and
// 0xFF0000 pure blue.
QColor colourFromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Exact inverse of colourFromBgr for opaque colours; alpha is dropped.
int bgrFromColour(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// Bool is left out on purpose: callers handle a tick separately, as true/false or as 1/0.
bool isNumber(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
           type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong;
}

// A number held as text, as typed (full-width digits count as their ASCII forms).
double numberInText(const QString &text, bool *ok)
{
    // Empty or unreadable text gives 0 with *ok false. The ok pointer is dereferenced below, so it
    // must not be null.
    const double number = asciiNumberText(text).trimmed().toDouble(ok);
    if (*ok && !std::isfinite(number))
        *ok = false;
    return *ok ? number : 0;
}

// Narrow columns (a price in 45 pixels) want narrow cell margins.
class CompactCellStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // Item views derive the left and right text margin of a cell from this metric.
        if (metric == PM_FocusFrameHMargin)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

// One cell: its stored value and kind; what it shows follows from them and its column.
class GridCell : public QTableWidgetItem {
public:
    GridCell() : QTableWidgetItem(QTableWidgetItem::UserType) {}

    // Starts as an empty string rather than an invalid QVariant, so a fresh cell reads as empty
    // text and an invalid value can mean "outside the grid" in getCell.
    QVariant value = QString();
    GridControl::CellKind kind = GridControl::Plain;

    GridControl *grid() const { return static_cast<GridControl *>(tableWidget()); }
    bool inCheckColumn() const
    {
        // A cell not yet placed in a table has no grid and row -1, so it counts as outside any
        // check column. The header cell above the ticks is excluded too.
        return grid() && row() > 0 && grid()->columnKind(column()) == GridControl::CheckColumn;
    }

    QVariant data(int role) const override
    {
        GridControl *g = grid();
        const bool header = row() == 0;
        switch (role) {
        case Qt::DisplayRole:
            // Beside the box of a check column: the row's number, whatever the cell holds
            // (a tick, or the line number rows rebuilt from text carry).
            if (inCheckColumn())
                return QString::number(row());
            // A tick outside a check column shows its box alone, without the word "true" or
            // "false" that textOf would give.
            if (kind == GridControl::Check)
                return QString();
            if (g && !header && g->columnKind(column()) == GridControl::MoneyColumn) {
                // Money shows in cents, rounded as totals are, also when the cell holds the
                // number as text (rows rebuilt from stored drug lines); the stored text is kept.
                bool numeric = isNumber(value);
                double number = value.toDouble();
                if (!numeric && value.typeId() == QMetaType::QString)
                    number = numberInText(value.toString(), &numeric);
                if (numeric)
                    return centsText(number);
            }
            return GridControl::textOf(value);
        case Qt::EditRole:
            // The editor opens on the unrounded value, even in a money column: a stored 2.3456
            // shows in cents but is edited as 2.3456, so opening the cell loses no digits.
            return GridControl::textOf(value);
        case Qt::ToolTipRole: // the whole text of a cell too narrow for it
            return kind == GridControl::Check || inCheckColumn() ? QVariant() : QVariant(GridControl::textOf(value));
        case Qt::CheckStateRole:
            // Any value that is not a Bool counts as unticked, so a line number held as text in a
            // check column shows an empty box.
            if (inCheckColumn() || kind == GridControl::Check)
                return value.typeId() == QMetaType::Bool && value.toBool() ? Qt::Checked : Qt::Unchecked;
            // An invalid result tells the view to draw no box at all; Qt::Unchecked would draw an
            // empty one.
            return QVariant();
        case Qt::TextAlignmentRole:
            if (header)
                return int(Qt::AlignCenter);
            if (g && g->columnKind(column()) == GridControl::MoneyColumn)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole:
            if (header && g) {
                QFont font = g->font();
                font.setBold(true);
                return font;
            }
            break;
        case Qt::BackgroundRole:
            // The header keeps the palette's button colour whatever background has been set on it.
            if (header && g)
                return g->palette().brush(QPalette::Button);
            break;
        default:
            break;
        }
        return QTableWidgetItem::data(role);
    }

    // The model's writes are the user's text edits; the program writes through setCell.
    void setData(int role, const QVariant &v) override
    {
        // An edit goes to the grid and not to the base class, which would keep a second copy that
        // data() never shows.
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            if (GridControl *g = grid())
                g->textEdited(row(), column(), v.toString());
            return;
        }
        // Ticks are stored by userTicked alone, so a check state written through the model is
        // dropped.
        if (role == Qt::CheckStateRole)
            return;
        QTableWidgetItem::setData(role, v);
    }

    // Static and given its facts as arguments, because ensureCell needs the flags before the cell
    // belongs to a table. Header cells are enabled but can be neither selected nor edited.
    static Qt::ItemFlags flagsFor(int row, bool check)
    {
        if (row == 0)
            return Qt::ItemIsEnabled;
        if (check) // ticked, never typed into
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }

    void refreshFlags()
    {
        const Qt::ItemFlags f = flagsFor(row(), inCheckColumn() || kind == GridControl::Check);
        // setFlags notifies the model, so it is called only on a real difference.
        if (flags() != f)
            setFlags(f);
    }

    void changed()
    {
        // Tell the view that what the cell shows has changed.
        QTableWidgetItem::setData(Qt::UserRole, QTableWidgetItem::data(Qt::UserRole).toInt() + 1);
    }
};

// Routes the user's edits and ticks through the grid, so it can refuse them and store them.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridControl *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // GridCell::flagsFor sets this flag for tick cells only; other cells keep the standard
        // behaviour.
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // A tick toggles on a release of the left button over the box, or on Space.
        bool toggles = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            toggles = mouse->button() == Qt::LeftButton && checkRect(option, index).contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Swallow presses on the box so the view opens no text editor there.
            return checkRect(option, index).contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            toggles = key == Qt::Key_Space || key == Qt::Key_Select;
        }
        // False hands the event back to the view, so arrow keys and clicks beside the box still
        // work.
        if (!toggles)
            return false;
        const int row = index.row();
        const int column = index.column();
        // A refused tick still counts as handled; the stored value stays as it was.
        if (!grid_->allowEdit(row, column))
            return true;
        grid_->userTicked(row, column);
        return true;
    }

private:
    QRect checkRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyleOptionViewItem opt = option;
        // Fills in the check indicator and text for this index; without them the style could not
        // tell where the box lies.
        initStyleOption(&opt, index);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
    }

    GridControl *grid_;
};

GridControl::GridControl(int columns, QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Allows columns of a few pixels, which fitColumns may produce.
    horizontalHeader()->setMinimumSectionSize(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new GridDelegate(this));
    auto *style = new CompactCellStyle;
    // setStyle does not take ownership, so the parent makes the style go away with the grid.
    style->setParent(this);
    setStyle(style);
    setColumnCount(columns);
    columnKinds_.fill(PlainColumn, columns);
    minimumWidths_.fill(0, columns);
    // The header row must exist before its cells are made, as ensureCell refuses rows outside the
    // table.
    setRowCount(1);
    for (int c = 0; c < columns; ++c)
        ensureCell(0, c);
}

GridCell *GridControl::cellAt(int row, int column) const
{
    // The cast is unchecked: it relies on every item in the table being a GridCell, as those made
    // by ensureCell are.
    return static_cast<GridCell *>(item(row, column));
}

// Returns null outside the table, otherwise the existing or a new cell. The table owns the cell
// after setItem.
GridCell *GridControl::ensureCell(int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    GridCell *cell = cellAt(row, column);
    if (!cell) {
        // Flags set before the cell joins the grid raise no change.
        cell = new GridCell;
        // The check column is looked up from the arguments, since the cell itself does not know
        // its place until setItem.
        cell->setFlags(GridCell::flagsFor(row, row > 0 && columnKind(column) == CheckColumn));
        setItem(row, column, cell);
    }
    return cell;
}

void GridControl::setCell(int row, int column, CellKind kind, const QVariant &value)
{
    GridCell *cell = ensureCell(row, column);
    if (!cell)
        return;
    const bool kindChanged = cell->kind != kind;
    cell->kind = kind;
    // Values are normalised to three types: Bool for ticks, double for numbers of any width, text
    // for the rest. An int 5 is stored as 5.0, and an invalid value becomes empty text.
    if (kind == Check)
        cell->value = value.toBool();
    else
        cell->value = isNumber(value) ? QVariant(value.toDouble()) : QVariant(value.toString());
    if (kindChanged)
        cell->refreshFlags();
    cell->changed();
}

QVariant GridControl::getCell(int row, int column) const
{
    const GridCell *cell = cellAt(row, column);
    // A place inside the table without a cell reads as empty text; a place outside gives an
    // invalid QVariant.
    if (!cell)
        return row >= 0 && row < rowCount() && column >= 0 && column < columnCount() ? QVariant(QString()) : QVariant();
    return cell->value;
}

QString GridControl::cellText(int row, int column) const
{
    return textOf(getCell(row, column));
}

double GridControl::cellNumber(int row, int column) const
{
    return numberOf(getCell(row, column));
}

qint64 GridControl::cellInteger(int row, int column) const
{
    return integerOf(getCell(row, column));
}

bool GridControl::isCellChecked(int row, int column) const
{
    const QVariant value = getCell(row, column);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

QVariant GridControl::valueBeforeEdit(int row, int column) const
{
    // Only the latest user edit is remembered, with x as column and y as row. For any other cell
    // the current value is returned.
    return lastEdited_ == QPoint(column, row) ? valueBeforeLastEdit_ : getCell(row, column);
}

void GridControl::appendRow()
{
    const int row = rowCount();
    insertRow(row);
    // Cells are made at once because QTableWidget would create a plain QTableWidgetItem when an
    // empty place is edited, and cellAt's cast would no longer hold.
    for (int c = 0; c < columnCount(); ++c)
        ensureCell(row, c);
}

bool GridControl::deleteRow(int row)
{
    // Row 0 is the header and cannot be deleted.
    if (row < 1 || row >= rowCount())
        return false;
    removeRow(row);
    lastEdited_ = QPoint(-1, -1); // the rows below have moved up
    return true;
}

void GridControl::setColumnKind(int column, ColumnKind kind)
{
    if (column < 0 || column >= columnKinds_.size())
        return;
    // Stored values stay untouched; a new kind changes only how they show and whether they can be
    // typed into or ticked.
    columnKinds_[column] = kind;
    for (int r = 0; r < rowCount(); ++r) {
        if (GridCell *cell = cellAt(r, column))
            cell->refreshFlags();
    }
    viewport()->update();
}

GridControl::ColumnKind GridControl::columnKind(int column) const
{
    // Out-of-range columns count as plain, which covers a cell not yet in the table, whose column
    // is -1.
    return column >= 0 && column < columnKinds_.size() ? columnKinds_[column] : PlainColumn;
}

// Only records the minimum; it takes effect at the next fitColumns.
void GridControl::setColumnMinimumWidth(int column, int width)
{
    if (column >= 0 && column < minimumWidths_.size())
        minimumWidths_[column] = qMax(0, width);
}

int GridControl::columnMinimumWidth(int column) const
{
    return column >= 0 && column < minimumWidths_.size() ? minimumWidths_[column] : 0;
}

void GridControl::fitColumns(int first, int last)
{
    first = qMax(0, first);
    last = qMin(last, columnCount() - 1);
    ensurePolished(); // the frame's width is the style's
    // Room for the vertical scroll bar is always kept free, shown or not. Columns outside first to
    // last are not subtracted.
    const int room = width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QList<int> shown; // hidden columns (width 0) stay hidden
    for (int c = first; c <= last; ++c) {
        if (columnWidth(c) > 0)
            shown.append(c);
    }
    // Every column shrinks by one share of its width; a column that would go below its
    // minimum keeps the minimum, and the others share what is left.
    QList<int> atMinimum;
    double share = 1;
    // Each further round fixes at least one more column, so the loop ends. With room 300, widths
    // 200, 200, 100 and a minimum of 100 on the third, the share is first 0.6, which would leave
    // the third 60. It is fixed at 100, the others share 200 of 400, and the result is 100, 100,
    // 100.
    for (bool settled = false; !settled;) {
        settled = true;
        int left = room;
        int sharing = 0;
        for (int c : shown) {
            if (atMinimum.contains(c))
                left -= columnMinimumWidth(c);
            else
                sharing += columnWidth(c);
        }
        // Capped at 1, so spare room widens no column beyond its minimum.
        share = sharing > 0 ? qMin(1.0, double(qMax(0, left)) / sharing) : 1;
        for (int c : shown) {
            if (!atMinimum.contains(c) && columnWidth(c) * share < columnMinimumWidth(c)) {
                atMinimum.append(c);
                settled = false;
            }
        }
    }
    // At least 1 pixel, because a width of 0 means hidden and the next call would skip the column.
    for (int c : shown)
        setColumnWidth(c, atMinimum.contains(c) ? columnMinimumWidth(c) : qMax(1, int(columnWidth(c) * share)));
}

void GridControl::setRangeBackground(int firstRow, int firstColumn, int lastRow, int lastColumn, int bgrColour)
{
    const QBrush brush(colourFromBgr(bgrColour));
    // Both ends are inclusive, and the range is clipped to the table.
    for (int r = qMax(0, firstRow); r <= lastRow && r < rowCount(); ++r) {
        for (int c = qMax(0, firstColumn); c <= lastColumn && c < columnCount(); ++c) {
            if (GridCell *cell = ensureCell(r, c))
                cell->setBackground(brush);
        }
    }
}

int GridControl::cellBackground(int row, int column) const
{
    const GridCell *cell = cellAt(row, column);
    // Reads the base class directly, since GridCell::data answers a header cell with the palette's
    // brush instead of the colour set. White stands for no colour set.
    if (!cell || cell->QTableWidgetItem::data(Qt::BackgroundRole).isNull())
        return 0xFFFFFF;
    return bgrFromColour(cell->QTableWidgetItem::data(Qt::BackgroundRole).value<QBrush>().color());
}

bool GridControl::allowEdit(int row, int column) const
{
    if (row < 1)
        return false;
    // Without a guard every row below the header may be edited.
    return !editGuard_ || editGuard_(row, column);
}

bool GridControl::storeUserValue(int row, int column, const QVariant &value)
{
    GridCell *cell = ensureCell(row, column);
    if (!cell)
        return false;
    const bool check = value.typeId() == QMetaType::Bool;
    const QVariant stored = check ? value : QVariant(value.toString());
    // The type counts as well: confirming "12.5" over a stored number 12.5 is a change, and the
    // cell holds text from then on. False means nothing was stored, so callers raise no
    // editFinished.
    if (cell->value.typeId() == stored.typeId() && cell->value == stored)
        return false;
    lastEdited_ = QPoint(column, row);
    valueBeforeLastEdit_ = cell->value;
    // The kind must be set before refreshFlags, which derives the flags from it.
    cell->kind = check ? Check : Plain;
    cell->value = stored;
    cell->refreshFlags();
    cell->changed();
    return true;
}

void GridControl::userTicked(int row, int column)
{
    // No editor is open during a tick, so the signal can go out at once, unlike after a text edit.
    if (storeUserValue(row, column, !isCellChecked(row, column)))
        emit editFinished(row, column);
}

void GridControl::textEdited(int row, int column, const QString &text)
{
    // Raised once the editor has closed (closeEditor), so the handler may remove the row.
    if (storeUserValue(row, column, text))
        pendingEdit_ = QPoint(column, row);
}

void GridControl::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QPoint edited = pendingEdit_;
    // Cleared before the base call and the signal, so that a handler which opens and closes
    // another editor does not report this edit twice.
    pendingEdit_ = QPoint(-1, -1);
    // Stay on the edited cell: the handler reads the current row.
    QTableWidget::closeEditor(editor, edited.y() >= 0 ? QAbstractItemDelegate::NoHint : hint);
    if (edited.y() >= 0)
        emit editFinished(edited.y(), edited.x());
}

bool GridControl::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Ask the guard only when a text editor is about to open; ticks are asked by the delegate.
    const bool opensEditor = index.isValid() && (index.flags() & Qt::ItemIsEditable) &&
                             state() != QAbstractItemView::EditingState &&
                             (trigger == QAbstractItemView::AllEditTriggers || (trigger & editTriggers()));
    if (opensEditor && !allowEdit(index.row(), index.column()))
        return false;
    // Calls that open no editor must still get through, because the base class passes mouse and
    // key events on to the delegate from here.
    return QTableWidget::edit(index, trigger, event);
}

void GridControl::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first, so handlers already see the new current cell. A press beside the
    // cells reports -1, -1.
    QTableWidget::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const int row = index.isValid() ? index.row() : -1;
    const int column = index.isValid() ? index.column() : -1;
    emit gridEvent(row, column);
    if (event->button() == Qt::RightButton)
        emit rightButtonPressed(row, column);
}

void GridControl::keyPressEvent(QKeyEvent *event)
{
    // Handled first, so the signal carries the cell the key has moved to.
    QTableWidget::keyPressEvent(event);
    emit gridEvent(currentRow(), currentColumn());
}

QString GridControl::numberText(double value)
{
    // Zero has no logarithm, so it must leave before the digit count below. For 12.5 the
    // logarithm's floor is 1, giving 13 decimals, and trimming leaves "12.5". A sum such as 0.1 +
    // 0.2 shows as "0.3".
    if (value == 0)
        return QStringLiteral("0");
    // Up to 15 significant digits, no exponent and no trailing zeros: 12.5, 20, 0.001.
    QString text = QString::number(value, 'f', qMax(0, 14 - int(std::floor(std::log10(std::fabs(value))))));
    // Zeros are trimmed only behind a decimal point; those of a large whole number belong to its
    // value.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

double GridControl::numberOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (isNumber(value))
        return value.toDouble();
    bool ok = false;
    // The ok result can be ignored, as unreadable or empty text already comes back as 0.
    return numberInText(value.toString(), &ok);
}

qint64 GridControl::integerOf(const QVariant &value)
{
    const double number = numberOf(value);
    // Just inside the range of qint64, beyond which the conversion is undefined; such values give
    // 0. The fraction is cut towards zero: 3.9 gives 3 and -3.9 gives -3.
    if (number >= 9.2e18 || number <= -9.2e18)
        return 0;
    return qint64(std::trunc(number));
}

QString GridControl::textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (isNumber(value))
        return numberText(value.toDouble());
    return value.toString();
}

} // namespace platform
