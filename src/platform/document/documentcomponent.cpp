/*
 * Puts a paged document editor behind one widget: the model holds the document, the view shows it
 * and holds the caret, and the methods here join the two with the dialogs, the printer and the
 * file code. Calls made on the four sub-objects come back to the same methods. Formatting commands
 * take a copy of the view's cursor, change it and hand it back, while headers, footers, watermark
 * and floating objects are changed in the model directly. Loading, saving and printing first end
 * any text box editing. Changes to text and decorations both leave as contentsChanged.
 */
#include "platform/document/documentcomponent.h"

#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/document/documentdialogs.h"
#include "platform/document/documentfiles.h"
#include "platform/document/documentmodel.h"
#include "platform/document/documentprinter.h"
#include "platform/document/pagedview.h"

#include <QFileInfo>
#include <QFontDialog>
#include <QImageReader>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextTable>
#include <QVBoxLayout>

namespace platform {

// ---- sub-objects: each forwards to the instance it came from ----

void DocumentObject::setWatermarkText(const QString &text) { c->setWatermarkText(text); }
// The colour is an integer laid out as 0xBBGGRR, with red in the low byte, so 0x0000FF is red and
// 0xFF0000 is blue.
void DocumentObject::setWatermarkColour(int bgr) { c->setWatermarkColour(bgr); }
bool DocumentObject::insertPicture(int l, int t, int r, int b, const QString &path) { return c->insertPicture(l, t, r, b, path); }
void DocumentObject::startPenTool() { c->startPenTool(); }
void DocumentObject::insertTable() { c->insertTable(); }
void DocumentObject::insertTextBox() { c->insertTextBox(); }

void EditObject::setFieldText(const QString &name, const QString &text) { c->setFieldText(name, text); }
void EditObject::setTableCell(const QString &name, int row, int column, const QString &text) { c->setTableCell(name, row, column, text); }
QString EditObject::getTableCell(const QString &name, int row, int column) const { return c->getTableCell(name, row, column); }
void EditObject::drawTableLines() { c->drawTableLines(); }
void EditObject::eraseTableLines() { c->eraseTableLines(); }
void EditObject::mergeCells() { c->mergeCells(); }
void EditObject::lockCells(bool locked) { c->lockCells(locked); }

void PageObject::setPageHeaderText(const QString &text) { c->setPageHeaderText(text); }
void PageObject::insertHeader() { c->insertHeader(); }
void PageObject::insertFooter() { c->insertFooter(); }
void PageObject::pageSetup() { c->pageSetup(); }

void SheetObject::renameSheet(const QString &oldName, const QString &newName) { c->renameSheet(oldName, newName); }

// ---- the component ----

struct DocumentComponent::Private {
    // Held by value, so it exists before the constructor passes its address to the view.
    DocumentModel model;
    // Created with the component as its Qt parent, which owns it; the same holds for the menu
    // below.
    PagedView *view = nullptr;
    // The four sub-objects are owned here and keep a pointer back to the component. The getters
    // hand out raw pointers to them, so a caller must neither delete one nor use it after the
    // component is gone.
    std::unique_ptr<DocumentObject> documentObject;
    std::unique_ptr<EditObject> editObject;
    std::unique_ptr<PageObject> pageObject;
    std::unique_ptr<SheetObject> sheetObject;
    std::unique_ptr<QPrinter> printer;
    QMenu *menu = nullptr;
    // Filled by the load, open and save calls through their error argument, and read by
    // lastError().
    QString lastError;
    // Kept here as well as in the view's read-only state, because commands that change headers,
    // floating objects or cell borders test this flag instead of asking the view.
    bool protectedMode = false;

    QPrinter *ensurePrinter()
    {
        // Made on first use and then kept, so a printer chosen in one dialog is still the chosen
        // one when the next print command runs.
        if (!printer)
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Runs on every call, not just the first, so that a page setup changed since the last
        // print reaches the kept printer.
        DocumentPrinter::configure(model, printer.get());
        return printer.get();
    }
};

DocumentComponent::DocumentComponent(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->view = new PagedView(&d->model, this);
    d->view->setObjectName(QStringLiteral("pagedView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);
    // Focus given to the component goes to the view, so a host window can call setFocus() on the
    // component and typing still lands in the text.
    setFocusProxy(d->view);
    d->documentObject = std::make_unique<DocumentObject>(this);
    d->editObject = std::make_unique<EditObject>(this);
    d->pageObject = std::make_unique<PageObject>(this);
    d->sheetObject = std::make_unique<SheetObject>(this);

    // The signal belongs to the QTextDocument and not to the model, so a connection made once
    // would stay with the old document. The constructor runs this for the first document, and
    // documentReplaced runs it again for each later one.
    auto connectDocument = [this] {
        connect(d->model.textDocument(), &QTextDocument::contentsChanged, this, &DocumentComponent::contentsChanged);
    };
    connectDocument();
    connect(&d->model, &DocumentModel::documentReplaced, this, connectDocument);
    // Decoration changes do not pass through the text document's own signal, so they are forwarded
    // separately; a listener needs only contentsChanged for both.
    connect(&d->model, &DocumentModel::decorationChanged, this, &DocumentComponent::contentsChanged);
    connect(&d->model, &DocumentModel::modificationChanged, this, &DocumentComponent::modificationChanged);
    connect(d->view, &PagedView::refusedEdit, this, &DocumentComponent::editRefused);
    // The menu first opens at the caret, as it does when called from code, and is then moved to
    // the requested point. This works because popup() returns at once instead of waiting for the
    // menu to close.
    connect(d->view, &PagedView::contextMenuRequested, this, [this](const QPoint &pos) {
        showMenuForText();
        if (d->menu)
            d->menu->move(pos);
    });
}

DocumentComponent::~DocumentComponent() = default;

DocumentModel &DocumentComponent::model() { return d->model; }
const DocumentModel &DocumentComponent::model() const { return d->model; }
PagedView *DocumentComponent::view() const { return d->view; }

// ---- bytes and files ----

bool DocumentComponent::loadBytes(const DocumentBytes &bytes)
{
    // The false argument sets this call apart from the open, save and print paths, which use the
    // default. It must come before the load, while the document that the text box belongs to is
    // still there.
    d->view->finishTextBoxEditing(false);
    const bool ok = d->model.load(bytes, &d->lastError);
    // What the reader set up (sheet name, watermark, page setup) is the document as stored.
    d->model.setModified(false);
    // The protected mode belongs to the component and not to the document, so it is applied to the
    // view again after each load.
    d->view->setReadOnly(d->protectedMode);
    // Emitted on failure too, because a failed load also replaces the content: the model is then
    // empty. Listeners that need the outcome must use the return value or lastError().
    emit documentLoaded();
    return ok;
}

DocumentBytes DocumentComponent::getBytes() const
{
    // Text still being typed in a text box has to reach the model first, or the bytes would lack
    // it. The method is const, yet it can end an editing session in the view.
    d->view->finishTextBoxEditing();
    return d->model.save();
}

bool DocumentComponent::openFile(const QString &path)
{
    d->view->finishTextBoxEditing();
    // A failure is shown to the user here, so the caller need not show it again. In that case
    // neither the modified flag is reset nor documentLoaded emitted, unlike in loadBytes().
    if (!readDocumentFile(d->model, path, &d->lastError)) {
        messageBox(QStringLiteral("无法打开文件“%1”：\n%2").arg(QFileInfo(path).fileName(), d->lastError), 16);
        return false;
    }
    d->lastError.clear();
    d->model.setModified(false);
    emit documentLoaded();
    return true;
}

// Returns 1 on success and 0 on failure, with the reason in lastError(). Unlike openFile(), it
// shows no message, so telling the user is up to the caller.
int DocumentComponent::saveFile(const QString &path)
{
    d->view->finishTextBoxEditing();
    return writeDocumentFile(d->model, path, &d->lastError) ? 1 : 0;
}

QString DocumentComponent::lastError() const
{
    return d->lastError;
}

// ---- fills ----

void DocumentComponent::setFieldText(const QString &fieldName, const QString &text)
{
    // Fills by name go straight to the model without testing the protected mode, so a program can
    // fill in a form that the user is not allowed to edit.
    d->model.setFieldText(fieldName, text);
}

void DocumentComponent::replaceText(const QString &sought, const QString &replacement)
{
    d->model.replaceText(sought, replacement);
}

void DocumentComponent::setTableCell(const QString &tableName, int row, int column, const QString &text)
{
    d->model.setTableCell(tableName, row, column, text);
}

QString DocumentComponent::getTableCell(const QString &tableName, int row, int column) const
{
    return d->model.tableCell(tableName, row, column);
}

void DocumentComponent::setPageHeaderText(const QString &text)
{
    d->model.setHeaderText(text);
}

void DocumentComponent::setPageFooterText(const QString &text)
{
    d->model.setFooterText(text);
}

void DocumentComponent::insertTextAtCaret(const QString &text)
{
    // Goes through the view and not the model, because the caret is the view's.
    d->view->insertText(text);
}

bool DocumentComponent::insertPicture(int left, int top, int right, int bottom, const QString &picturePath)
{
    if (d->protectedMode)
        return false;
    QFile f(picturePath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The model is given the file's bytes, not its path, and returns the name under which the
    // picture is kept. An empty name means it was not accepted, and nothing is placed on the page.
    const QString name = d->model.addImage(f.readAll());
    if (name.isEmpty())
        return false;
    FloatingObject o;
    o.kind = FloatingObject::Picture;
    o.imageName = name;
    o.page = d->view->caretPage();
    // The corners may come in any order: left 110, top 80, right 10, bottom 30 gives a rectangle
    // at (10, 30), 100 wide and 50 high.
    o.rect = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    // A rectangle without area, such as four zeros, asks for the natural size: the corner stays
    // and the picture's pixel size becomes both width and height. One zero side is enough to
    // replace both.
    if (o.rect.isEmpty()) {
        const QImage image = d->model.image(name);
        o.rect.setSize(image.size());
    }
    d->model.addFloatingObject(o);
    return true;
}

void DocumentComponent::setWatermarkText(const QString &text)
{
    d->model.setWatermarkText(text);
}

void DocumentComponent::setWatermarkColour(int bgr)
{
    d->model.setWatermarkColour(bgr);
}

void DocumentComponent::renameSheet(const QString &oldName, const QString &newName)
{
    // The document has a single sheet name, so the old name serves as a check: when it does not
    // match exactly, nothing is changed and no error is reported.
    if (d->model.sheetName() == oldName)
        d->model.setSheetName(newName);
}

// ---- view state ----

int DocumentComponent::getZoom() const { return d->view->zoom(); }
void DocumentComponent::setZoom(int percent) { d->view->setZoom(percent); }

void DocumentComponent::setDocumentMode(bool protectedMode)
{
    // Both copies must change together: the view's read-only state governs typing, and the flag
    // governs the commands that bypass the view.
    d->protectedMode = protectedMode;
    d->view->setReadOnly(protectedMode);
}

bool DocumentComponent::documentMode() const { return d->protectedMode; }

// Brings a freshly loaded and filled document to its starting state: unmodified, caret at the
// start, no floating object selected and scrolled to the top. With keepUndoHistory the user can
// still undo the fills.
void DocumentComponent::resetAfterLoad(bool keepUndoHistory)
{
    if (!keepUndoHistory)
        d->model.textDocument()->clearUndoRedoStacks();
    d->model.setModified(false);
    QTextCursor c(d->model.textDocument());
    c.movePosition(QTextCursor::Start);
    d->view->selectObject(-1);
    d->view->setTextCursor(c);
    d->view->verticalScrollBar()->setValue(0);
}

// The document's content stays. Only the text selection, the floating object selection and the
// undo history are dropped, and the caret keeps its position.
void DocumentComponent::clear()
{
    QTextCursor c = d->view->textCursor();
    c.clearSelection();
    d->view->setTextCursor(c);
    d->view->selectObject(-1);
    d->model.textDocument()->clearUndoRedoStacks();
}

DocumentObject *DocumentComponent::getDocumentObject() { return d->documentObject.get(); }
EditObject *DocumentComponent::getEditObject() { return d->editObject.get(); }
PageObject *DocumentComponent::getPageObject() { return d->pageObject.get(); }
SheetObject *DocumentComponent::getSheetObject() { return d->sheetObject.get(); }

// ---- formatting ----

void DocumentComponent::setFont(const FontDescriptor &font)
{
    if (!d->view->canEdit())
        return;
    QTextCharFormat f;
    // Only properties set on this format are merged into the text. A size of zero or less is
    // therefore left unset, and the text keeps the sizes it has, even when they differ within the
    // selection.
    f.setFontFamilies({font.faceName});
    if (font.size > 0)
        f.setFontPointSize(font.size);
    f.setFontWeight(font.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(font.italic);
    f.setFontUnderline(font.underline);
    f.setFontStrikeOut(font.strikeOut);
    f.setProperty(docprop::FontAngle, font.angle);
    QTextCursor c = d->view->textCursor();
    c.mergeCharFormat(f);
    // The cursor is a copy. With no selection the merged format lives only in that copy, as the
    // format for the next typed text, so without handing it back the command would have no effect.
    d->view->setTextCursor(c);
}

void DocumentComponent::setFontColour(int bgr)
{
    if (!d->view->canEdit())
        return;
    QTextCharFormat f;
    // Takes the same 0xBBGGRR layout as the watermark colour, so it must pass through the
    // conversion: read as RGB, red and blue would change places.
    f.setForeground(colourFromBgr(bgr));
    QTextCursor c = d->view->textCursor();
    c.mergeCharFormat(f);
    d->view->setTextCursor(c);
}

void DocumentComponent::setAlignment(ParagraphAlignment alignment)
{
    if (!d->view->canEdit())
        return;
    QTextBlockFormat f;
    switch (alignment) {
    case ParagraphAlignment::Left: f.setAlignment(Qt::AlignLeft); break;
    case ParagraphAlignment::Centre: f.setAlignment(Qt::AlignHCenter); break;
    case ParagraphAlignment::Right: f.setAlignment(Qt::AlignRight); break;
    case ParagraphAlignment::Justified: f.setAlignment(Qt::AlignJustify); break;
    // Qt has no distributed alignment, so the paragraph is stored as justified and the property
    // set below tells the two apart.
    case ParagraphAlignment::Distributed: f.setAlignment(Qt::AlignJustify); break;
    }
    // Written for every alignment, false included. A merge leaves unset properties alone, so a
    // paragraph going from distributed to justified would otherwise keep its old mark and remain
    // distributed.
    f.setProperty(docprop::Distributed, alignment == ParagraphAlignment::Distributed);
    QTextCursor c = d->view->textCursor();
    c.mergeBlockFormat(f);
    d->view->setTextCursor(c);
}

void DocumentComponent::setScriptPosition(ScriptPosition position)
{
    if (!d->view->canEdit())
        return;
    QTextCharFormat f;
    switch (position) {
    // Normal is set explicitly, because a merge with an empty format would leave existing
    // superscript or subscript in place.
    case ScriptPosition::Normal: f.setVerticalAlignment(QTextCharFormat::AlignNormal); break;
    case ScriptPosition::Superscript: f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); break;
    case ScriptPosition::Subscript: f.setVerticalAlignment(QTextCharFormat::AlignSubScript); break;
    }
    QTextCursor c = d->view->textCursor();
    c.mergeCharFormat(f);
    d->view->setTextCursor(c);
}

// ---- commands ----

void DocumentComponent::cut() { d->view->cut(); }
void DocumentComponent::copy() { d->view->copy(); }
void DocumentComponent::paste() { d->view->paste(); }
void DocumentComponent::undo() { d->view->undo(); }
void DocumentComponent::redo() { d->view->redo(); }
void DocumentComponent::selectAll() { d->view->selectAll(); }

void DocumentComponent::showReplaceDialog()
{
    // The second argument is the only difference from showFindDialog(): true opens the dialog with
    // replacing, false for finding alone.
    FindReplaceDialog dialog(d->view, true, this);
    runModalForm(dialog);
}

void DocumentComponent::showFindDialog()
{
    FindReplaceDialog dialog(d->view, false, this);
    runModalForm(dialog);
}

void DocumentComponent::showFontDialog()
{
    if (!d->view->canEdit())
        return;
    QFontDialog dialog(d->view->textCursor().charFormat().font(), this);
    dialog.setWindowTitle(QStringLiteral("字体"));
    if (runModalForm(dialog) != QDialog::Accepted)
        return;
    const QFont font = dialog.currentFont();
    QTextCharFormat f;
    f.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    // The line above copies only the properties the font marks as specified. The family is set
    // outright, in the same one-entry list form that setFont() uses.
    f.setFontFamilies({font.family()});
    QTextCursor c = d->view->textCursor();
    c.mergeCharFormat(f);
    d->view->setTextCursor(c);
}

void DocumentComponent::showParagraphDialog()
{
    if (!d->view->canEdit())
        return;
    ParagraphDialog dialog(d->view->textCursor().blockFormat(), this);
    if (runModalForm(dialog) != QDialog::Accepted)
        return;
    // Alignment goes through setAlignment() so that the distributed mark is kept in step. The
    // cursor is fetched again afterwards, because that call has given the view a new one.
    setAlignment(dialog.alignment());
    QTextCursor c = d->view->textCursor();
    c.mergeBlockFormat(dialog.spacingFormat());
    d->view->setTextCursor(c);
}

void DocumentComponent::insertDate()
{
    d->view->insertText(DateFormatter::format(DateFormatter::today(), QStringLiteral("%y年%m月%d日")));
}

// The page number field: "第 {页码} 页 共 {总页数} 页" in the footer, centred.
void DocumentComponent::insertPageNumber()
{
    if (d->protectedMode)
        return;
    QString footer = d->model.footerText();
    // A footer that already has the page number token is left alone, so repeating the command does
    // not add a second field.
    if (footer.contains(kPageNumberToken))
        return;
    const QString field = QStringLiteral("第 %1 页 共 %2 页").arg(kPageNumberToken, kPageCountToken);
    // Only an empty footer is centred. Existing text keeps its alignment and gets the field after
    // four spaces: "内部" becomes "内部    第 … 页 共 … 页", with the tokens stored as they are and not as
    // numbers.
    if (footer.isEmpty()) {
        d->model.setFooterAlignment(1);
        footer = field;
    } else {
        footer += QStringLiteral("    ") + field;
    }
    d->model.setFooterText(footer);
}

void DocumentComponent::insertSymbol()
{
    if (!d->view->canEdit())
        return;
    SymbolDialog dialog(this);
    if (runModalForm(dialog) == QDialog::Accepted && !dialog.chosen().isEmpty())
        d->view->insertText(dialog.chosen());
}

void DocumentComponent::printDocument()
{
    d->view->finishTextBoxEditing();
    QPrinter *printer = d->ensurePrinter();
    QPrintDialog dialog(printer, this);
    dialog.setWindowTitle(QStringLiteral("打印"));
    // Limits the page range the user can enter to the pages of the document as it is now, after
    // the text box text has been taken in.
    dialog.setMinMax(1, d->model.pageCount());
    if (runModalForm(dialog) != QDialog::Accepted)
        return;
    if (!DocumentPrinter::print(d->model, printer))
        messageBox(QStringLiteral("打印失败。"), 16);
}

void DocumentComponent::printPreview()
{
    d->view->finishTextBoxEditing();
    QPrinter *printer = d->ensurePrinter();
    QPrintPreviewDialog dialog(printer, this);
    dialog.setWindowTitle(QStringLiteral("打印预览"));
    dialog.resize(900, 700);
    // The preview emits this signal whenever it needs the pages drawn, so it must be connected
    // before the dialog runs. It draws through the same code as real printing, on the printer
    // object it passes in.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *p) { DocumentPrinter::print(d->model, p); });
    runModalForm(dialog);
}

void DocumentComponent::printSetup()
{
    // The dialog works on the kept printer, so the choice made here carries over to
    // printDocument() and printPreview().
    QPrinter *printer = d->ensurePrinter();
    QPrintDialog dialog(printer, this);
    dialog.setWindowTitle(QStringLiteral("打印设置"));
    // Choosing the printer only; the print itself is the print command's.
    runModalForm(dialog);
}

bool DocumentComponent::printToPdf(const QString &pdfPath)
{
    d->view->finishTextBoxEditing();
    return DocumentPrinter::printToPdf(d->model, pdfPath);
}

void DocumentComponent::showMenuForText()
{
    // Built once and reused. Its actions call the same public commands as the rest of the program,
    // so each command's own editing checks apply here too.
    if (!d->menu) {
        d->menu = new QMenu(this);
        d->menu->setObjectName(QStringLiteral("textMenu"));
        d->menu->addAction(QStringLiteral("撤消"), this, &DocumentComponent::undo);
        d->menu->addSeparator();
        d->menu->addAction(QStringLiteral("剪切"), this, &DocumentComponent::cut);
        d->menu->addAction(QStringLiteral("复制"), this, &DocumentComponent::copy);
        d->menu->addAction(QStringLiteral("粘贴"), this, &DocumentComponent::paste);
        d->menu->addAction(QStringLiteral("全选"), this, &DocumentComponent::selectAll);
        d->menu->addSeparator();
        d->menu->addAction(QStringLiteral("字体..."), this, &DocumentComponent::showFontDialog);
        d->menu->addAction(QStringLiteral("段落..."), this, &DocumentComponent::showParagraphDialog);
        d->menu->addAction(QStringLiteral("符号..."), this, &DocumentComponent::insertSymbol);
        d->menu->addSeparator();
        d->menu->addAction(QStringLiteral("查找..."), this, &DocumentComponent::showFindDialog);
        d->menu->addAction(QStringLiteral("替换..."), this, &DocumentComponent::showReplaceDialog);
    }
    // The caret rectangle is in page coordinates. It goes through the view's page-to-viewport
    // mapping and then to the screen, so the menu opens under the caret whatever the scroll
    // position or zoom.
    const QRectF r = d->view->caretRect();
    const QPointF at = d->view->pageToViewport(d->view->caretPage(), r.bottomLeft());
    d->menu->popup(d->view->viewport()->mapToGlobal(at.toPoint()));
}

void DocumentComponent::insertHeader()
{
    if (d->protectedMode)
        return;
    // The dialog starts from the current text and alignment, and the model is not touched until it
    // is accepted, so cancelling needs no undo.
    HeaderFooterDialog dialog(QStringLiteral("页眉"), d->model.headerText(), d->model.headerAlignment(), this);
    if (runModalForm(dialog) != QDialog::Accepted)
        return;
    d->model.setHeaderText(dialog.text());
    d->model.setHeaderAlignment(dialog.alignment());
}

void DocumentComponent::insertFooter()
{
    if (d->protectedMode)
        return;
    HeaderFooterDialog dialog(QStringLiteral("页脚"), d->model.footerText(), d->model.footerAlignment(), this);
    if (runModalForm(dialog) != QDialog::Accepted)
        return;
    d->model.setFooterText(dialog.text());
    d->model.setFooterAlignment(dialog.alignment());
}

void DocumentComponent::pageSetup()
{
    if (d->protectedMode)
        return;
    PageSetupDialog dialog(d->model.pageLayout(), this);
    if (runModalForm(dialog) != QDialog::Accepted)
        return;
    d->model.setPageLayout(dialog.pageLayout());
}

void DocumentComponent::startPenTool()
{
    d->view->startPenTool();
}

void DocumentComponent::insertTable()
{
    if (!d->view->canEdit())
        return;
    TableDialog dialog(this);
    if (runModalForm(dialog) != QDialog::Accepted)
        return;
    QTextTableFormat f;
    f.setBorder(1);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderBrush(Qt::black);
    f.setBorderCollapse(true);
    f.setCellSpacing(0);
    f.setCellPadding(3);
    // A percentage width makes the table fill the text width and follow it when the page setup
    // changes.
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor c = d->view->textCursor();
    // Removing the selection and inserting the table form one undo step, so a single undo brings
    // the replaced text back.
    c.beginEditBlock();
    if (c.hasSelection())
        c.removeSelectedText();
    QTextTable *table = c.insertTable(dialog.rows(), dialog.columns(), f);
    c.endEditBlock();
    d->view->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
}

void DocumentComponent::insertTextBox()
{
    if (d->protectedMode)
        return;
    const int page = d->view->caretPage();
    const QRectF caret = d->view->caretRect();
    const QSizeF size = d->model.pageSize();
    FloatingObject box;
    box.kind = FloatingObject::TextBox;
    box.page = page;
    const double w = 200, h = 60;
    // The box opens 4 units below the caret but is pushed back to stay on the page: with a page
    // 800 wide and the caret at 700, x becomes 600, since the box is 200 wide.
    const double x = std::clamp(caret.left(), 0.0, size.width() - w);
    const double y = std::clamp(caret.bottom() + 4, 0.0, size.height() - h);
    box.rect = QRectF(x, y, w, h);
    // The index returned by the model is what the view needs to open the new, still empty box for
    // typing at once.
    const int index = d->model.addFloatingObject(box);
    d->view->editTextBox(index);
}

namespace {

// The cells of the cursor's selection in its table (the caret's cell without a selection).
QList<QTextTableCell> selectedCells(const QTextCursor &c, QTextTable **tableOut)
{
    QList<QTextTableCell> cells;
    QTextTable *table = c.currentTable();
    if (tableOut)
        *tableOut = table;
    if (!table)
        return cells;
    int firstRow = 0, rows = 0, firstColumn = 0, columns = 0;
    c.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
    // Without a selection of whole cells, for instance with a bare caret or text marked inside one
    // cell, the counts are not positive, and the range is worked out from the cells at the two
    // ends.
    if (rows <= 0 || columns <= 0) {
        const QTextTableCell a = table->cellAt(c.selectionStart());
        const QTextTableCell b = table->cellAt(c.selectionEnd());
        if (a.isValid() && b.isValid()) {
            firstRow = std::min(a.row(), b.row());
            firstColumn = std::min(a.column(), b.column());
            // Spans are added before taking the maximum, so merged cells count in full. Ends at
            // (0, 2) and (1, 0) without spans give first row 0, first column 0, 2 rows and 3
            // columns: the whole rectangle between them.
            rows = std::max(a.row() + a.rowSpan(), b.row() + b.rowSpan()) - firstRow;
            columns = std::max(a.column() + a.columnSpan(), b.column() + b.columnSpan()) - firstColumn;
        } else if (a.isValid()) {
            firstRow = a.row();
            firstColumn = a.column();
            rows = a.rowSpan();
            columns = a.columnSpan();
        }
    }
    for (int r = firstRow; r < firstRow + rows; ++r) {
        for (int col = firstColumn; col < firstColumn + columns; ++col) {
            const QTextTableCell cell = table->cellAt(r, col);
            // cellAt() returns the same merged cell for every grid position it covers, and row()
            // and column() give its top left one. This test lets it in once: a 2 by 2 merged cell
            // is met four times and added at the first.
            if (cell.isValid() && cell.row() == r && cell.column() == col)
                cells.append(cell);
        }
    }
    return cells;
}

void setCellBorders(QTextTableCell cell, bool visible)
{
    // Starts from the cell's present format, so that its other properties survive. The cell is a
    // handle passed by value, and setFormat() still changes the document's table.
    QTextTableCellFormat f = cell.format().toTableCellFormat();
    const QTextFrameFormat::BorderStyle style =
        visible ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None;
    f.setBorder(visible ? 1 : 0);
    f.setBorderStyle(style);
    f.setBorderBrush(visible ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    cell.setFormat(f);
}

} // namespace

void DocumentComponent::drawTableLines()
{
    if (d->protectedMode)
        return;
    QTextCursor c = d->view->textCursor();
    // All cells change in one undo step. Outside a table the list is empty and nothing happens.
    c.beginEditBlock();
    for (const QTextTableCell &cell : selectedCells(c, nullptr))
        setCellBorders(cell, true);
    c.endEditBlock();
}

void DocumentComponent::eraseTableLines()
{
    if (d->protectedMode)
        return;
    QTextCursor c = d->view->textCursor();
    c.beginEditBlock();
    for (const QTextTableCell &cell : selectedCells(c, nullptr))
        setCellBorders(cell, false);
    c.endEditBlock();
}

void DocumentComponent::mergeCells()
{
    if (!d->view->canEdit())
        return;
    QTextTable *table = nullptr;
    const QList<QTextTableCell> cells = selectedCells(d->view->textCursor(), &table);
    // A single cell, even one that is already merged, leaves nothing to join.
    if (!table || cells.size() < 2)
        return;
    // The loop finds the smallest rectangle holding all the cells, with r1 and c1 one past its
    // end. Cells (0, 0) and (1, 0), the second two columns wide, give 0, 0, 2, 2 and so a merge of
    // 2 rows by 2 columns.
    int r0 = INT_MAX, c0 = INT_MAX, r1 = 0, c1 = 0;
    for (const QTextTableCell &cell : cells) {
        r0 = std::min(r0, cell.row());
        c0 = std::min(c0, cell.column());
        r1 = std::max(r1, cell.row() + cell.rowSpan());
        c1 = std::max(c1, cell.column() + cell.columnSpan());
    }
    table->mergeCells(r0, c0, r1 - r0, c1 - c0);
    // The caret may have been in a cell that no longer exists on its own, so it is put at the
    // start of the merged one.
    d->view->setTextCursor(table->cellAt(r0, c0).firstCursorPosition());
}

void DocumentComponent::lockCells(bool locked)
{
    if (d->protectedMode)
        return;
    QTextCursor c = d->view->textCursor();
    c.beginEditBlock();
    // The lock is set cell by cell through the model's static function, and the edit block makes
    // the whole selection one undo step.
    for (const QTextTableCell &cell : selectedCells(c, nullptr))
        DocumentModel::setCellLocked(cell, locked);
    c.endEditBlock();
}

// ---- reading ----

QString DocumentComponent::plainText() const { return d->model.plainText(); }
QStringList DocumentComponent::fieldNames() const { return d->model.fieldNames(); }
bool DocumentComponent::hasField(const QString &name) const { return d->model.hasField(name); }
QString DocumentComponent::fieldText(const QString &name) const { return d->model.fieldText(name); }
QStringList DocumentComponent::tableNames() const { return d->model.tableNames(); }
QString DocumentComponent::pageHeaderText() const { return d->model.headerText(); }
QString DocumentComponent::pageFooterText() const { return d->model.footerText(); }
QString DocumentComponent::watermarkText() const { return d->model.watermarkText(); }
int DocumentComponent::watermarkColour() const { return d->model.watermarkColour(); }
QString DocumentComponent::sheetName() const { return d->model.sheetName(); }
QPageLayout DocumentComponent::pageLayout() const { return d->model.pageLayout(); }
// Applies the layout without a dialog and also in protected mode; only the interactive pageSetup()
// tests for that.
void DocumentComponent::setPageLayout(const QPageLayout &layout) { d->model.setPageLayout(layout); }
int DocumentComponent::pageCount() const { return d->model.pageCount(); }
bool DocumentComponent::isModified() const { return d->model.isModified(); }
// Lets the host set or clear the model's flag itself, for example after it has stored the result
// of getBytes(), which does not reset it here.
void DocumentComponent::setModified(bool modified) { d->model.setModified(modified); }
bool DocumentComponent::isEmpty() const { return d->model.isEmpty(); }

} // namespace platform
