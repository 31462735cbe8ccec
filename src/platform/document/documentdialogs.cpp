/*
 * Builds the modal forms of the word processor: find and replace, paragraph, symbol, table size,
 * header or footer text, and page setup. The find dialog works directly on the live view: a search
 * leaves its match as the view's selection, and a single replacement then acts on that selection.
 * The other dialogs change no document; they hold their state in widgets, or in a stored choice,
 * to be read back through getters. Combo box indexes double as data there, so the order of the
 * items must stay in step with the code that converts them. Lengths are shown in millimetres or
 * points and converted from and to the 1/96 inch units of the text formats.
 */
#include "platform/document/documentdialogs.h"

#include "platform/dialogs.h"
#include "platform/document/documentmodel.h"
#include "platform/document/pagedview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

// ---- find and replace ----

FindReplaceDialog::FindReplaceDialog(PagedView *v, bool replace, QWidget *parent) : QDialog(parent), view(v)
{
    setWindowTitle(replace ? QStringLiteral("替换") : QStringLiteral("查找"));
    setObjectName(replace ? QStringLiteral("replaceDialog") : QStringLiteral("findDialog"));
    auto *form = new QFormLayout;
    findEdit = new QLineEdit(this);
    // Created in both modes, because setReplaceText and the replace methods use it without a
    // check. In find mode it has no row in the form and is hidden, or it would be drawn loose over
    // the dialog.
    replaceEdit = new QLineEdit(this);
    caseBox = new QCheckBox(QStringLiteral("区分大小写"), this);
    form->addRow(QStringLiteral("查找内容："), findEdit);
    if (replace)
        form->addRow(QStringLiteral("替换为："), replaceEdit);
    else
        replaceEdit->hide();
    form->addRow(QString(), caseBox);
    // A selection within one paragraph becomes the initial search text. Qt marks a paragraph break
    // in selectedText with U+2029, and a selection holding one is left out, since the search field
    // has a single line. The text is converted from its document form to the program's form before
    // it is shown.
    const QString selected = view->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        findEdit->setText(DocumentModel::toProgramText(selected));

    auto *buttons = new QVBoxLayout;
    auto *next = new QPushButton(QStringLiteral("查找下一个"), this);
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    buttons->addWidget(next);
    if (replace) {
        auto *one = new QPushButton(QStringLiteral("替换"), this);
        auto *all = new QPushButton(QStringLiteral("全部替换"), this);
        connect(one, &QPushButton::clicked, this, [this] { replaceOne(); });
        connect(all, &QPushButton::clicked, this, [this] { replaceAll(); });
        buttons->addWidget(one);
        buttons->addWidget(all);
    }
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    buttons->addStretch();
    auto *top = new QHBoxLayout(this);
    top->addLayout(form, 1);
    top->addLayout(buttons);
}

// These setters write to the same widgets the user edits, so a search started from code follows
// the same path as one started with the buttons.
void FindReplaceDialog::setFindText(const QString &text) { findEdit->setText(text); }
void FindReplaceDialog::setReplaceText(const QString &text) { replaceEdit->setText(text); }
void FindReplaceDialog::setCaseSensitive(bool on) { caseBox->setChecked(on); }

// Tells whether the view's selection is a match for the current search text, under the same case
// rule as the search. With the case box off, a selected "ABC" matches "abc". replaceOne depends on
// this to avoid overwriting text the user selected for another purpose.
bool FindReplaceDialog::matchesSelection() const
{
    const QTextCursor c = view->textCursor();
    if (!c.hasSelection())
        return false;
    const Qt::CaseSensitivity cs = caseBox->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return c.selectedText().compare(findEdit->text(), cs) == 0;
}

// Selects the next match in the view and returns true. An empty search text returns false
// silently, while a failed search also shows a message. The selection stays as it was in both
// cases.
bool FindReplaceDialog::findNext()
{
    const QString text = findEdit->text();
    if (text.isEmpty())
        return false;
    QTextDocument *doc = view->model()->textDocument();
    const QTextDocument::FindFlags flags = caseBox->isChecked() ? QTextDocument::FindCaseSensitively
                                                                : QTextDocument::FindFlags();
    // Searching from the end of the selection makes repeated calls advance instead of finding the
    // selected match again.
    QTextCursor found = doc->find(text, view->textCursor().selectionEnd(), flags);
    // Wraps round to the start of the document. When the selected match is the sole one, the
    // wrapped search finds it again, so the call still succeeds.
    if (found.isNull())
        found = doc->find(text, 0, flags);
    if (found.isNull()) {
        messageBox(QStringLiteral("找不到“%1”。").arg(text), 64);
        return false;
    }
    // The match must become the view's selection, because matchesSelection and the next search
    // both start from it.
    view->setTextCursor(found);
    view->ensureCaretVisible();
    return true;
}

// Works in two steps: when the selection is not a match, the call just looks for one and returns
// that result, so the user sees the text before a second call replaces it.
bool FindReplaceDialog::replaceOne()
{
    if (!matchesSelection())
        return findNext();
    // The edit goes through the view, which can refuse it; the search then does not move on and
    // the match stays selected.
    if (!view->insertText(DocumentModel::toDocumentText(replaceEdit->text())))
        return false;
    // Moves to the following match. Its result is ignored: the return value reports the
    // replacement, which has succeeded even when no further match exists.
    findNext();
    return true;
}

// Replaces the matches in the whole document, wherever the caret is, and returns how many were
// changed. An empty search text or a read-only view gives 0.
int FindReplaceDialog::replaceAll()
{
    const QString text = findEdit->text();
    if (text.isEmpty())
        return 0;
    // The loop below edits the document through its own cursors and bypasses the view's
    // insertText, so the read-only state has to be tested here.
    if (view->isReadOnly()) {
        messageBox(QStringLiteral("文档受保护，不能替换。"), 64);
        return 0;
    }
    DocumentModel *model = view->model();
    QTextDocument *doc = model->textDocument();
    const QTextDocument::FindFlags flags = caseBox->isChecked() ? QTextDocument::FindCaseSensitively
                                                                : QTextDocument::FindFlags();
    const QString replacement = DocumentModel::toDocumentText(replaceEdit->text());
    int count = 0;
    QTextCursor edit(doc);
    // The edit block joins all replacements into one undo step. Each path from here must reach
    // endEditBlock.
    edit.beginEditBlock();
    QTextCursor found = doc->find(text, 0, flags);
    while (!found.isNull()) {
        // Matches that touch a locked cell are left as they are and not counted, but the search
        // still continues after them.
        if (!model->touchesLockedCell(found.selectionStart(), found.selectionEnd())) {
            // The format is read at the start of the match before the text is replaced, so each
            // replacement follows the formatting at its own place. A match with mixed formatting
            // ends up with one format.
            const QTextCharFormat f =
                DocumentModel::insertionFormat(DocumentModel::charFormatAt(doc, found.selectionStart()), true);
            found.insertText(replacement, f);
            ++count;
        }
        // After insertText the cursor stands behind the new text with no selection, so
        // selectionEnd is the end of the replacement. Inserted text is therefore not searched
        // again: replacing "a" with "aa" in "aba" gives "aaba", continues from position 2, ends
        // with "aabaa" and counts 2. Searching from the old start would never finish.
        found = doc->find(text, found.selectionEnd(), flags);
    }
    edit.endEditBlock();
    messageBox(QStringLiteral("已替换 %1 处。").arg(count), 64);
    return count;
}

// ---- paragraph ----

ParagraphDialog::ParagraphDialog(const QTextBlockFormat &current, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("段落设置"));
    setObjectName(QStringLiteral("paragraphDialog"));
    auto *form = new QFormLayout;
    alignBox = new QComboBox(this);
    // The items are in the order of ParagraphAlignment, 0 to 4, because alignment() and
    // setAlignment() cast between index and enum.
    alignBox->addItems({QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐"),
                        QStringLiteral("两端对齐"), QStringLiteral("分散对齐")});
    const Qt::Alignment a = current.alignment();
    int index = 0;
    // Distributed is a property of its own with no Qt alignment flag, so it is tested first and
    // wins over whatever flag the block also carries. A block with none of the tested flags shows
    // as left aligned.
    if (current.boolProperty(docprop::Distributed))
        index = 4;
    else if (a & Qt::AlignHCenter)
        index = 1;
    else if (a & Qt::AlignRight)
        index = 2;
    else if (a & Qt::AlignJustify)
        index = 3;
    alignBox->setCurrentIndex(index);
    // Range and decimals are set before the value, because a new spin box accepts 0 to 99.99 and
    // would cut a negative indent to 0. Negative values allow a hanging first line. The value is
    // rounded to 0.1 mm.
    auto mmBox = [this](double px) {
        auto *b = new QDoubleSpinBox(this);
        b->setRange(-100, 200);
        b->setDecimals(1);
        b->setSuffix(QStringLiteral(" 毫米"));
        b->setValue(px / kUnitsPerMm);
        return b;
    };
    leftIndent = mmBox(current.leftMargin());
    rightIndent = mmBox(current.rightMargin());
    firstIndent = mmBox(current.textIndent());
    spacingType = new QComboBox(this);
    spacingType->addItems({QStringLiteral("单倍行距"), QStringLiteral("1.5 倍行距"), QStringLiteral("2 倍行距"),
                           QStringLiteral("多倍行距"), QStringLiteral("固定值"), QStringLiteral("最小值")});
    // The unit of this number depends on the type beside it: a multiple of the line height for
    // proportional spacing, points for fixed and minimum height. The first three types carry their
    // own value, and spacingFormat ignores this box for them.
    spacingValue = new QDoubleSpinBox(this);
    spacingValue->setRange(0, 500);
    spacingValue->setDecimals(2);
    switch (current.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: {
        const double p = current.lineHeight();
        // Qt stores proportional height in percent. 150 selects the 1.5 entry, while 130 matches
        // no preset and selects the multiple entry with 1.30 in the box.
        spacingType->setCurrentIndex(p == 100 ? 0 : p == 150 ? 1 : p == 200 ? 2 : 3);
        spacingValue->setValue(p / 100);
        break;
    }
    case QTextBlockFormat::FixedHeight:
        spacingType->setCurrentIndex(4);
        // Pixels of 1/96 inch to points of 1/72 inch: 24 becomes 18.
        spacingValue->setValue(current.lineHeight() * 72 / 96);
        break;
    case QTextBlockFormat::MinimumHeight:
        spacingType->setCurrentIndex(5);
        spacingValue->setValue(current.lineHeight() * 72 / 96);
        break;
    // Other height types, including a block with no line height set, show as single spacing.
    default:
        spacingType->setCurrentIndex(0);
        spacingValue->setValue(1);
    }
    auto ptBox = [this](double px) {
        auto *b = new QDoubleSpinBox(this);
        b->setRange(0, 500);
        b->setDecimals(1);
        b->setSuffix(QStringLiteral(" 磅"));
        b->setValue(px * 72 / 96);
        return b;
    };
    before = ptBox(current.topMargin());
    after = ptBox(current.bottomMargin());
    form->addRow(QStringLiteral("对齐方式："), alignBox);
    form->addRow(QStringLiteral("左缩进："), leftIndent);
    form->addRow(QStringLiteral("右缩进："), rightIndent);
    form->addRow(QStringLiteral("首行缩进："), firstIndent);
    auto *spacing = new QHBoxLayout;
    spacing->addWidget(spacingType);
    spacing->addWidget(spacingValue);
    form->addRow(QStringLiteral("行距："), spacing);
    form->addRow(QStringLiteral("段前："), before);
    form->addRow(QStringLiteral("段后："), after);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(box);
}

// The cast holds as long as the combo box keeps the order of the enum. The alignment is not part
// of spacingFormat and has to be fetched separately.
ParagraphAlignment ParagraphDialog::alignment() const
{
    return ParagraphAlignment(alignBox->currentIndex());
}

void ParagraphDialog::setAlignment(ParagraphAlignment a)
{
    alignBox->setCurrentIndex(int(a));
}

// Takes millimetres. The boxes limit each value to -100 to 200 and round it to one decimal.
void ParagraphDialog::setIndents(double l, double r, double first)
{
    leftIndent->setValue(l);
    rightIndent->setValue(r);
    firstIndent->setValue(first);
}

// The type is the index in the spacing list, limited to 0 to 5, and the value is a multiple or
// points to suit it. A call with type 1 and value 9 still gives 1.5 spacing, as the value counts
// from type 3 on.
void ParagraphDialog::setLineSpacing(int type, double value)
{
    spacingType->setCurrentIndex(std::clamp(type, 0, 5));
    spacingValue->setValue(value);
}

// Space before and after the paragraph, in points.
void ParagraphDialog::setSpacing(double b, double a)
{
    before->setValue(b);
    after->setValue(a);
}

// Converts the fields back to a block format, reversing the constructor's units. The format starts
// empty and receives just the indents, margins and line height, so merging it into a block keeps
// the block's other properties, while setting it as the whole format would drop them.
QTextBlockFormat ParagraphDialog::spacingFormat() const
{
    QTextBlockFormat f;
    f.setLeftMargin(leftIndent->value() * kUnitsPerMm);
    f.setRightMargin(rightIndent->value() * kUnitsPerMm);
    f.setTextIndent(firstIndent->value() * kUnitsPerMm);
    f.setTopMargin(before->value() * 96 / 72);
    f.setBottomMargin(after->value() * 96 / 72);
    switch (spacingType->currentIndex()) {
    case 0: f.setLineHeight(100, QTextBlockFormat::ProportionalHeight); break;
    case 1: f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); break;
    case 2: f.setLineHeight(200, QTextBlockFormat::ProportionalHeight); break;
    // The lower limit of 0.1 keeps a box value of 0 from producing a line height of zero percent;
    // it gives 10 percent instead. An entry of 1.3 gives 130.
    case 3: f.setLineHeight(std::max(0.1, spacingValue->value()) * 100, QTextBlockFormat::ProportionalHeight); break;
    case 4: f.setLineHeight(spacingValue->value() * 96 / 72, QTextBlockFormat::FixedHeight); break;
    case 5: f.setLineHeight(spacingValue->value() * 96 / 72, QTextBlockFormat::MinimumHeight); break;
    }
    return f;
}

// ---- symbols ----

QStringList SymbolDialog::symbols()
{
    // The order here is the order of the buttons. An entry may be a whole unit such as "mmHg", and
    // it is inserted as one piece. Some signs occur in two groups; the constructor drops the
    // repeats.
    return {
        QStringLiteral("℃"), QStringLiteral("℉"), QStringLiteral("±"), QStringLiteral("×"), QStringLiteral("÷"),
        QStringLiteral("≤"), QStringLiteral("≥"), QStringLiteral("≠"), QStringLiteral("≈"), QStringLiteral("＜"),
        QStringLiteral("＞"), QStringLiteral("↑"), QStringLiteral("↓"), QStringLiteral("←"), QStringLiteral("→"),
        QStringLiteral("①"), QStringLiteral("②"), QStringLiteral("③"), QStringLiteral("④"), QStringLiteral("⑤"),
        QStringLiteral("⑥"), QStringLiteral("⑦"), QStringLiteral("⑧"), QStringLiteral("⑨"), QStringLiteral("⑩"),
        QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ"), QStringLiteral("Ⅳ"), QStringLiteral("Ⅴ"),
        QStringLiteral("Ⅵ"), QStringLiteral("Ⅶ"), QStringLiteral("Ⅷ"), QStringLiteral("Ⅸ"), QStringLiteral("Ⅹ"),
        QStringLiteral("Ⅺ"), QStringLiteral("Ⅻ"), QStringLiteral("μ"), QStringLiteral("α"), QStringLiteral("β"),
        QStringLiteral("γ"), QStringLiteral("δ"), QStringLiteral("ε"), QStringLiteral("θ"), QStringLiteral("λ"),
        QStringLiteral("π"), QStringLiteral("σ"), QStringLiteral("Ω"), QStringLiteral("°"), QStringLiteral("′"),
        QStringLiteral("″"), QStringLiteral("‰"), QStringLiteral("%"), QStringLiteral("²"), QStringLiteral("³"),
        QStringLiteral("½"), QStringLiteral("√"), QStringLiteral("∞"), QStringLiteral("♂"), QStringLiteral("♀"),
        QStringLiteral("√"), QStringLiteral("×"), QStringLiteral("○"), QStringLiteral("●"), QStringLiteral("△"),
        QStringLiteral("▲"), QStringLiteral("□"), QStringLiteral("■"), QStringLiteral("☆"), QStringLiteral("★"),
        QStringLiteral("mmHg"), QStringLiteral("kPa"), QStringLiteral("mmol/L"), QStringLiteral("g/L"),
        QStringLiteral("mg"), QStringLiteral("ml"), QStringLiteral("次/分"), QStringLiteral("cm"),
    };
}

SymbolDialog::SymbolDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("插入符号"));
    setObjectName(QStringLiteral("symbolDialog"));
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    QStringList list = symbols();
    // Keeps the first occurrence of a repeated sign and closes the gap, so the grid positions
    // computed below have no holes.
    list.removeDuplicates();
    const int columns = 10;
    for (int i = 0; i < list.size(); ++i) {
        auto *b = new QToolButton(this);
        b->setText(list[i]);
        b->setMinimumSize(36, 32);
        QFont f = b->font();
        f.setPointSize(12);
        b->setFont(f);
        // The handler captures its own copy of the text, since the list is gone by the time a
        // button is clicked.
        const QString s = list[i];
        connect(b, &QToolButton::clicked, this, [this, s] { choose(s); });
        // Fills row by row: index 23 lands in row 2, column 3, both counted from 0.
        grid->addWidget(b, i / columns, i % columns);
    }
    auto *box = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(box);
}

// The choice is stored before accept(), because accept() ends the dialog and notifies listeners,
// who may read it at once. Cancelling leaves the choice untouched.
void SymbolDialog::choose(const QString &symbol)
{
    choice = symbol;
    accept();
}

// ---- table ----

TableDialog::TableDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("插入表格"));
    setObjectName(QStringLiteral("tableDialog"));
    rowBox = new QSpinBox(this);
    // The ranges ensure that rows() and columns() return at least 1, so a table of no size cannot
    // be requested.
    rowBox->setRange(1, 500);
    rowBox->setValue(3);
    columnBox = new QSpinBox(this);
    columnBox->setRange(1, 50);
    columnBox->setValue(3);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("行数："), rowBox);
    form->addRow(QStringLiteral("列数："), columnBox);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(box);
}

int TableDialog::rows() const { return rowBox->value(); }
int TableDialog::columns() const { return columnBox->value(); }
// Out-of-range sizes are limited by the boxes: 0 rows and 80 columns become 1 and 50.
void TableDialog::setSize(int r, int c)
{
    rowBox->setValue(r);
    columnBox->setValue(c);
}

// ---- header and footer ----

HeaderFooterDialog::HeaderFooterDialog(const QString &title, const QString &text, int alignment, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setObjectName(QStringLiteral("headerFooterDialog"));
    edit = new QLineEdit(text, this);
    edit->setMinimumWidth(420);
    alignBox = new QComboBox(this);
    alignBox->addItems({QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")});
    // Header and footer lines know three positions: 0 left, 1 centre, 2 right. Larger numbers are
    // limited to 2 and negative ones to 0, so the combo box always has a valid selection.
    alignBox->setCurrentIndex(std::clamp(alignment, 0, 2));
    auto *pageButton = new QPushButton(QStringLiteral("插入页码"), this);
    connect(pageButton, &QPushButton::clicked, this, &HeaderFooterDialog::insertPageNumber);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("内容："), edit);
    form->addRow(QStringLiteral("对齐："), alignBox);
    form->addRow(QString(), pageButton);
    form->addRow(QString(), new QLabel(QStringLiteral("{页码} 印出本页页码，{总页数} 印出总页数。"), this));
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(box);
}

QString HeaderFooterDialog::text() const { return edit->text(); }
void HeaderFooterDialog::setText(const QString &t) { edit->setText(t); }
int HeaderFooterDialog::alignment() const { return alignBox->currentIndex(); }
void HeaderFooterDialog::setAlignment(int a) { alignBox->setCurrentIndex(std::clamp(a, 0, 2)); }

// Inserts at the caret of the line edit, replacing any selected text there. The tokens stay in the
// text as they are, and text() returns them unresolved.
void HeaderFooterDialog::insertPageNumber()
{
    edit->insert(QStringLiteral("第 %1 页 共 %2 页").arg(kPageNumberToken, kPageCountToken));
}

// ---- page setup ----

namespace {
// One entry of the paper list; the name is UTF-8 text for display and takes no part in matching
// sizes.
struct Paper {
    const char *name;
    QPageSize size;
};
// A position in this list is also the index in the paper box, on which the constructor,
// setPageLayout and pageLayout all rely. The list is built at the first call and then shared, so
// the references returned stay valid.
const QList<Paper> &papers()
{
    static const QList<Paper> list = {
        {"A4 (210×297 毫米)", QPageSize(QPageSize::A4)},
        {"A5 (148×210 毫米)", QPageSize(QPageSize::A5)},
        {"A3 (297×420 毫米)", QPageSize(QPageSize::A3)},
        {"B5 (176×250 毫米)", QPageSize(QPageSize::B5)},
        {"16 开 (184×260 毫米)", QPageSize(QSizeF(184, 260), QPageSize::Millimeter, QStringLiteral("16K"))},
        {"Letter (216×279 毫米)", QPageSize(QPageSize::Letter)},
    };
    return list;
}
} // namespace

PageSetupDialog::PageSetupDialog(const QPageLayout &current, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("页面设置"));
    setObjectName(QStringLiteral("pageSetupDialog"));
    paperBox = new QComboBox(this);
    for (const Paper &p : papers())
        paperBox->addItem(QString::fromUtf8(p.name));
    orientationBox = new QComboBox(this);
    orientationBox->addItems({QStringLiteral("纵向"), QStringLiteral("横向")});
    auto mm = [this] {
        auto *b = new QDoubleSpinBox(this);
        b->setRange(0, 100);
        b->setDecimals(1);
        b->setSuffix(QStringLiteral(" 毫米"));
        return b;
    };
    left = mm();
    top = mm();
    right = mm();
    bottom = mm();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("纸张："), paperBox);
    form->addRow(QStringLiteral("方向："), orientationBox);
    form->addRow(QStringLiteral("上边距："), top);
    form->addRow(QStringLiteral("下边距："), bottom);
    form->addRow(QStringLiteral("左边距："), left);
    form->addRow(QStringLiteral("右边距："), right);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(box);
    // Has to come last: it selects among the paper items and writes to the orientation and margin
    // boxes, which must exist by then.
    setPageLayout(current);
}

void PageSetupDialog::setPageLayout(const QPageLayout &layout)
{
    int index = -1;
    for (int i = 0; i < papers().size(); ++i) {
        // Compares the dimensions and not the name, so a size from another source is still
        // recognised as, say, A4.
        if (papers()[i].size.isEquivalentTo(layout.pageSize()))
            index = i;
    }
    // An unlisted size gets an extra item behind the built-in ones and is kept in custom, so that
    // opening and accepting the dialog does not switch the paper to a listed size.
    if (index < 0) {
        paperBox->addItem(layout.pageSize().name());
        index = paperBox->count() - 1;
        custom = layout.pageSize();
    }
    paperBox->setCurrentIndex(index);
    orientationBox->setCurrentIndex(layout.orientation() == QPageLayout::Landscape ? 1 : 0);
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    left->setValue(m.left());
    top->setValue(m.top());
    right->setValue(m.right());
    bottom->setValue(m.bottom());
}

QPageLayout PageSetupDialog::pageLayout() const
{
    const int i = paperBox->currentIndex();
    // Indexes past the built-in list stand for the size kept by setPageLayout.
    const QPageSize size = i < papers().size() ? papers()[i].size : custom;
    // The layout starts with zero margins and zero minimum margins, so no printer limit restricts
    // the values set below. Its unit is millimetres, which is also how setMargins reads its
    // numbers.
    QPageLayout layout(size, orientationBox->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
    // The full rectangle already follows the orientation: A4 landscape is 297 wide and 210 high.
    // Limiting each margin to a third of its direction leaves at least a third for the text. On
    // that page a top margin of 100 becomes 70 and a left margin of 100 becomes 99.
    const QSizeF full = layout.fullRect(QPageLayout::Millimeter).size();
    const double l = std::min(left->value(), full.width() / 3);
    const double r = std::min(right->value(), full.width() / 3);
    const double t = std::min(top->value(), full.height() / 3);
    const double b = std::min(bottom->value(), full.height() / 3);
    layout.setMargins(QMarginsF(l, t, r, b));
    return layout;
}

} // namespace platform
