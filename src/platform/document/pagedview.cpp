/*
 * Shows a document as sheets on a grey desk and turns keyboard, mouse, clipboard and input method
 * events into changes of its text and floating objects. Handlers map a viewport point to a page
 * and a point on it, then move the text cursor or change the model, whose signals bring repaints
 * and new scroll ranges. Text layout uses one tall space in which the pages are stacked without
 * gaps, so conversions add or remove the gaps. The drag state decides what a mouse move means; the
 * pen, the selected object and the open box editor decide who gets the input.
 */
#include "platform/document/pagedview.h"

#include "platform/document/pagepainter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>

namespace platform {
namespace {

// Clipboard format that holds a complete saved model. createMimeData writes it, and
// insertFromMimeData tries it before images and plain text.
const char *const kMimeType = "application/x-quorvel-document";

// Removes fields (markers and names) and table names from a pasted document.
void stripForPaste(QTextDocument *doc)
{
    // Span of one text fragment, end excluded. A marker span is deleted, while a name span keeps
    // its text and loses the field property.
    struct Range { int start, end; bool marker; };
    QVector<Range> ranges;
    // The spans are collected before anything is edited, because changing the document would
    // invalidate the fragment iterators.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            if (cf.hasProperty(docprop::FieldName) || cf.hasProperty(docprop::FieldMarker))
                ranges.append({f.position(), f.position() + f.length(), cf.boolProperty(docprop::FieldMarker)});
        }
    }
    QTextCursor c(doc);
    c.beginEditBlock();
    // Works from the back so that a removal does not shift spans still waiting. With markers at 2
    // and 10, removing 2 first would leave the other one at 9.
    for (auto it = ranges.crbegin(); it != ranges.crend(); ++it) {
        c.setPosition(it->start);
        c.setPosition(it->end, QTextCursor::KeepAnchor);
        if (it->marker) {
            c.removeSelectedText();
        } else {
            // setCharFormat replaces the format where a merge would keep the old property, so it
            // needs the fragment's full format with just the name cleared.
            QTextCharFormat f = DocumentModel::charFormatAt(doc, it->start);
            f.clearProperty(docprop::FieldName);
            c.setCharFormat(f);
        }
    }
    c.endEditBlock();
}

} // namespace

PagedView::PagedView(DocumentModel *model, QWidget *parent) : QAbstractScrollArea(parent), m(model)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    viewport()->setCursor(Qt::IBeamCursor);
    // paintEvent fills the desk itself, so a background fill before it would be wasted.
    viewport()->setAutoFillBackground(false);
    // Moves must arrive without a pressed button too, since the hover branch of mouseMoveEvent
    // picks the cursor shape.
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    verticalScrollBar()->setSingleStep(30);
    horizontalScrollBar()->setSingleStep(30);
    connect(m, &DocumentModel::documentReplaced, this, &PagedView::attachDocument);
    connect(m, &DocumentModel::decorationChanged, this, &PagedView::repaintAll);
    // New paper or margins can change the page size and the page count, so the scroll ranges have
    // to follow as well as the picture.
    connect(m, &DocumentModel::pageLayoutChanged, this, [this] {
        scheduleScrollBars();
        repaintAll();
    });
    // The first document goes through the same steps as a replacement, which gives the cursor a
    // document before it is used.
    attachDocument();
}

PagedView::~PagedView() = default;

void PagedView::attachDocument()
{
    // The box being typed into belonged to the document that is gone.
    finishTextBoxEditing(false);
    // The selection index, a drag in progress and the composed text all refer to the previous
    // content.
    selected = -1;
    drag = Drag::None;
    preedit.clear();
    QTextDocument *doc = m->textDocument();
    cursor = QTextCursor(doc);
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    // Unique connections keep the slots from running twice per signal if this method meets the
    // same document or layout again.
    connect(layout, &QAbstractTextDocumentLayout::update, this, &PagedView::repaintAll, Qt::UniqueConnection);
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, &PagedView::scheduleScrollBars,
            Qt::UniqueConnection);
    connect(layout, &QAbstractTextDocumentLayout::pageCountChanged, this, &PagedView::scheduleScrollBars,
            Qt::UniqueConnection);
    connect(doc, &QTextDocument::contentsChanged, this, &PagedView::repaintAll, Qt::UniqueConnection);
    // The layout is made when the view next needs it, not here: a load followed by the
    // program's fills is laid out once.
    scheduleScrollBars();
    verticalScrollBar()->setValue(0);
    repaintAll();
    emit caretMoved();
}

void PagedView::repaintAll()
{
    viewport()->update();
}

void PagedView::setTextCursor(const QTextCursor &c)
{
    // A cursor made for an earlier document holds positions that mean nothing here, so it is
    // ignored without a signal.
    if (c.document() != m->textDocument())
        return;
    cursor = c;
    restartBlink();
    repaintAll();
    emit caretMoved();
}

// ---- geometry ----

double PagedView::scale() const
{
    // Viewport pixels per page unit, with 96 units to the inch. At 150 percent on a 120 dpi screen
    // this is 1.5 * 120 / 96 = 1.875.
    return zoomPercent / 100.0 * logicalDpiX() / 96.0;
}

void PagedView::setZoom(int percent)
{
    percent = std::clamp(percent, 10, 500);
    if (percent == zoomPercent)
        return;
    // Taken before zoomPercent is overwritten. Going from 100 to 150 gives 1.5, so a scroll value
    // of 400 becomes 600.
    const double ratio = double(percent) / zoomPercent;
    const int v = verticalScrollBar()->value();
    zoomPercent = percent;
    // The box editor is a widget whose font and geometry were computed for the old scale.
    finishTextBoxEditing();
    // The new range must be in place before the value is set, because a scroll bar clamps its
    // value to the current range.
    updateScrollBars();
    verticalScrollBar()->setValue(int(v * ratio));
    repaintAll();
}

double PagedView::pageLeft() const
{
    const double w = m->pageSize().width() * scale();
    // A sheet narrower than the viewport is centred; a wider one starts at the desk margin. An 800
    // pixel page in a 1000 pixel viewport starts at 100, less the horizontal scroll.
    return std::max(deskMargin(), (viewport()->width() - w) / 2) - horizontalScrollBar()->value();
}

double PagedView::contentHeight() const
{
    const int n = m->pageCount();
    // Desk margin above and below the stack, and one gap fewer than there are pages.
    return 2 * deskMargin() + n * m->pageSize().height() * scale() + (n - 1) * pageGap();
}

void PagedView::scheduleScrollBars()
{
    // A burst of layout signals collapses into one queued update.
    if (scrollBarsPending)
        return;
    scrollBarsPending = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the update runs, so that a request raised by the update itself is queued
        // again and not lost.
        scrollBarsPending = false;
        updateScrollBars();
    }, Qt::QueuedConnection);
}

void PagedView::updateScrollBars()
{
    const double s = scale();
    // Rounded up so that the last fraction of a pixel can still be scrolled into view.
    const int totalH = int(std::ceil(contentHeight()));
    const int totalW = int(std::ceil(m->pageSize().width() * s + 2 * deskMargin()));
    verticalScrollBar()->setPageStep(viewport()->height());
    // The largest value puts the end of the content at the viewport's lower edge; content that
    // fits leaves a range of zero.
    verticalScrollBar()->setRange(0, std::max(0, totalH - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, totalW - viewport()->width()));
}

QRectF PagedView::pageRectOnViewport(int page) const
{
    const double s = scale();
    const QSizeF size = m->pageSize() * s;
    // Desk margin plus the pages and gaps above, less the scroll value. The result can be negative
    // or lie below the viewport.
    const double top = deskMargin() + page * (size.height() + pageGap()) - verticalScrollBar()->value();
    return QRectF(QPointF(pageLeft(), top), size);
}

// Gives the nearest page and a point relative to it even for a click on the desk; that point may
// then lie outside the sheet. The return value tells whether the sheet was really hit, and either
// output may be null.
bool PagedView::viewportToPage(const QPointF &point, int *page, QPointF *pagePoint) const
{
    const double s = scale();
    const double step = m->pageSize().height() * s + pageGap();
    const int n = m->pageCount();
    // Half a gap is added so that the space between two sheets is shared. With a page height of
    // 1000 and a gap of 20, y = 1009 gives 1019 / 1020, page 0, and y = 1010 gives page 1.
    int p = int(std::floor((point.y() + verticalScrollBar()->value() - deskMargin() + pageGap() / 2) / step));
    // Points above the first sheet or below the last one go to that sheet.
    p = std::clamp(p, 0, n - 1);
    const QRectF r = pageRectOnViewport(p);
    if (page)
        *page = p;
    if (pagePoint)
        *pagePoint = (point - r.topLeft()) / s;
    return r.contains(point);
}

// Inverse of viewportToPage for a known page, also valid for points off the sheet.
QPointF PagedView::pageToViewport(int page, const QPointF &pagePoint) const
{
    return pageRectOnViewport(page).topLeft() + pagePoint * scale();
}

// Finds the page from the height of the line that holds the position: the layout stacks pages
// without gaps, so dividing by the page height gives the index.
int PagedView::pageOfPosition(int position) const
{
    QTextCursor c(m->textDocument());
    // characterCount includes the final paragraph separator, so the last place a cursor can stand
    // is one less.
    c.setPosition(std::clamp(position, 0, m->textDocument()->characterCount() - 1));
    const QTextBlock block = c.block();
    const QRectF r = m->textLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    double y = r.top();
    // Uses the middle of the line, so one that touches a page boundary counts for the page with
    // the larger part of it. A block without lines falls back on its top edge.
    if (layout && layout->lineCount() > 0) {
        QTextLine line = layout->lineForTextPosition(position - block.position());
        if (line.isValid())
            y += line.y() + line.height() / 2;
    }
    return std::clamp(int(y / m->pageSize().height()), 0, m->pageCount() - 1);
}

// Returns the caret in units of its own page. The line is found in layout coordinates, then the
// height of the pages above is taken off.
QRectF PagedView::caretRect() const
{
    const QTextBlock block = cursor.block();
    const QRectF br = m->textLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    QRectF r(br.topLeft(), QSizeF(1, 16));
    if (layout && layout->lineCount() > 0) {
        // Composed text sits in the layout at the cursor without being part of the document, so
        // the caret offset has to be moved into it.
        const int rel = cursor.position() - block.position() + (preedit.isEmpty() ? 0 : preeditCursor);
        QTextLine line = layout->lineForTextPosition(rel);
        if (!line.isValid())
            line = layout->lineAt(layout->lineCount() - 1);
        r = QRectF(br.left() + line.cursorToX(rel), br.top() + line.y(), 1, line.height());
    }
    const double h = m->pageSize().height();
    // With pages 1000 high, a caret 20 high at y = 2300 has its middle at 2310. That is page 2,
    // and the returned y is 300.
    const int page = std::clamp(int((r.top() + r.height() / 2) / h), 0, m->pageCount() - 1);
    return r.translated(0, -page * h);
}

int PagedView::caretPage() const
{
    return pageOfPosition(cursor.position());
}

void PagedView::ensureCaretVisible()
{
    const int page = caretPage();
    const QRectF r = caretRect();
    const QPointF top = pageToViewport(page, r.topLeft());
    const double bottom = top.y() + r.height() * scale();
    // Scrolls by no more than the missing part plus 10 pixels. In a viewport 600 high, a caret
    // ending at 640 adds 50; one already in view leaves the bar alone.
    QScrollBar *v = verticalScrollBar();
    if (top.y() < 0)
        v->setValue(v->value() + int(std::floor(top.y())) - 10);
    else if (bottom > viewport()->height())
        v->setValue(v->value() + int(std::ceil(bottom - viewport()->height())) + 10);
    QScrollBar *hs = horizontalScrollBar();
    if (top.x() < 0)
        hs->setValue(hs->value() + int(top.x()) - 10);
    else if (top.x() > viewport()->width())
        hs->setValue(hs->value() + int(top.x() - viewport()->width()) + 10);
}

void PagedView::scrollToPage(int page)
{
    const QRectF r = pageRectOnViewport(page);
    // The rectangle is relative to the viewport, so its top is an offset from the current scroll
    // value. Taking off the desk margin leaves a strip of desk above the sheet.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + int(r.top() - deskMargin()));
}

int PagedView::hitPosition(const QPointF &viewportPoint) const
{
    int page = 0;
    QPointF pp;
    viewportToPage(viewportPoint, &page, &pp);
    const QSizeF size = m->pageSize();
    // Pulls a point off the sheet to its edge, so a drag over the desk still finds text. The
    // height stops one unit short, as y equal to the page height would already be the next page.
    pp.setY(std::clamp(pp.y(), 0.0, size.height() - 1));
    pp.setX(std::clamp(pp.x(), 0.0, size.width()));
    const QPointF docPoint(pp.x(), pp.y() + page * size.height());
    // A fuzzy hit accepts the nearest text. If the layout still finds nothing, the end of the
    // document is used.
    int pos = m->textLayout()->hitTest(docPoint, Qt::FuzzyHit);
    if (pos < 0)
        pos = m->textDocument()->characterCount() - 1;
    return pos;
}

// ---- painting ----

void PagedView::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    p.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    const int n = m->pageCount();
    const double s = scale();
    PagePaintOptions options;
    options.palette = palette();
    // The painter is scaled by s, so dividing by it keeps the handles at 7 pixels on screen. At
    // scale 2 this is 3.5 page units.
    options.handleSize = 7 / s;
    // The text caret gives way while an object is selected, the pen is active or a box is being
    // edited, since typing does not go to the text then.
    const bool showCaret = hasFocus() && blinkOn && selected < 0 && !penActive && editedBox < 0;
    options.cursorPosition = showCaret ? cursor.position() + (preedit.isEmpty() ? 0 : preeditCursor) : -1;
    if (cursor.hasSelection()) {
        QAbstractTextDocumentLayout::Selection sel;
        sel.cursor = cursor;
        sel.format.setBackground(palette().brush(QPalette::Highlight));
        sel.format.setForeground(palette().brush(QPalette::HighlightedText));
        options.selections.append(sel);
    }
    options.selectedObject = selected;
    // The edited box is passed as hidden because the editor widget covers its place.
    options.hiddenObject = editedBox;
    // A stroke in progress is not in the model until the button is released, so it is handed to
    // the painter separately.
    if (drag == Drag::Pen) {
        options.extraStroke = &stroke;
        options.extraStrokePage = stroke.page;
    }
    const double step = m->pageSize().height() * s + pageGap();
    // Jumps to the first page that can touch the exposed area without walking through those above.
    // The clamp covers the desk margin before page 0.
    const int first = std::clamp(int((verticalScrollBar()->value() + event->rect().top() - deskMargin()) / step), 0, n - 1);
    for (int i = first; i < n; ++i) {
        const QRectF r = pageRectOnViewport(i);
        // Pages run downwards, so no later one can reach the exposed area either.
        if (r.top() > event->rect().bottom())
            break;
        if (!r.intersects(event->rect()))
            continue;
        // The shadow is drawn first, so the sheet covers it except for 3 pixels at the right and
        // bottom.
        p.fillRect(r.translated(3, 3), QColor(0x50, 0x50, 0x50));
        // Keeps the page transform away from the frame below, which is drawn in viewport pixels
        // and stays one pixel wide at other zooms.
        p.save();
        p.translate(r.topLeft());
        p.scale(s, s);
        PagePainter::paintPage(&p, *m, i, n, options);
        p.restore();
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.drawRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
}

void PagedView::paintPage(QPainter *painter, int page) const
{
    const double s = scale();
    painter->save();
    painter->scale(s, s);
    // Just the palette is filled in, so this view's caret, text selection and selected object are
    // not passed on to the picture.
    PagePaintOptions options;
    options.palette = palette();
    PagePainter::paintPage(painter, *m, page, m->pageCount(), options);
    painter->restore();
}

QImage PagedView::renderPage(int page) const
{
    const QSize size = (m->pageSize() * scale()).toSize();
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined content, so it is filled before painting.
    image.fill(Qt::white);
    QPainter p(&image);
    paintPage(&p, page);
    return image;
}

void PagedView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PagedView::scrollContentsBy(int dx, int dy)
{
    // The editor sits at a fixed place in the viewport and would no longer match its box once the
    // page moves.
    finishTextBoxEditing();
    QAbstractScrollArea::scrollContentsBy(dx, dy);
}

// ---- editing ----

void PagedView::setReadOnly(bool r)
{
    readOnly = r;
    setAttribute(Qt::WA_InputMethodEnabled, !r);
    // A stroke would add an object to the document, so the pen cannot stay active in a read-only
    // view.
    if (r)
        stopPenTool();
    repaintAll();
}

bool PagedView::canEdit(const QTextCursor &c) const
{
    if (readOnly)
        return false;
    // Without a selection both ends are the caret, so this also tests a plain insertion point.
    return !m->touchesLockedCell(c.selectionStart(), c.selectionEnd());
}

void PagedView::refuse()
{
    emit refusedEdit();
}

bool PagedView::isMarker(int position) const
{
    const QTextDocument *doc = m->textDocument();
    // The last position holds the closing paragraph separator and cannot be a marker.
    if (position < 0 || position >= doc->characterCount() - 1)
        return false;
    // Character and format property must both match; the same character in ordinary text is not a
    // marker.
    if (doc->characterAt(position) != QChar(kFieldMarker))
        return false;
    return DocumentModel::charFormatAt(doc, position).boolProperty(docprop::FieldMarker);
}

// The caret never rests between a field's marker and the field's text: the two places look the
// same, and only the place before the marker is outside the field.
void PagedView::normalizeCaret(int direction, QTextCursor::MoveMode mode)
{
    int pos = cursor.position();
    const int last = m->textDocument()->characterCount() - 1;
    int guard = 0;
    // A caret right behind a marker moves on when going right and otherwise steps back before it.
    // With a marker at 5, moving right from 5 lands on 6 and goes on to 7, while moving left from
    // 7 lands on 6 and goes to 5. The guard bounds the loop, as forward and backward steps can
    // alternate when two markers end the document.
    while (pos > 0 && isMarker(pos - 1) && guard++ < 1000) {
        if (direction > 0 && pos < last)
            ++pos;
        else
            --pos;
    }
    // The mode is passed on so that an extended selection keeps its anchor.
    if (pos != cursor.position())
        cursor.setPosition(pos, mode);
}

QTextCharFormat PagedView::typingFormat() const
{
    const QTextDocument *doc = m->textDocument();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    bool inside = false;
    if (start > 0) {
        const QTextCharFormat before = DocumentModel::charFormatAt(doc, start - 1);
        const QTextCharFormat after = DocumentModel::charFormatAt(doc, end);
        const QString name = before.stringProperty(docprop::FieldName);
        // Typed text belongs to a field just when the characters on both sides carry the same
        // field name and neither is a marker. With field text at 6 to 9, a caret at 8 is inside,
        // but one at 10 is not, because the next character lacks the name.
        inside = !name.isEmpty() && !before.boolProperty(docprop::FieldMarker)
            && !after.boolProperty(docprop::FieldMarker) && after.stringProperty(docprop::FieldName) == name
            && end < doc->characterCount() - 1;
    }
    return DocumentModel::insertionFormat(cursor.charFormat(), inside);
}

bool PagedView::insertText(const QString &text)
{
    if (!canEdit()) {
        refuse();
        return false;
    }
    // Counts as success and leaves a selection in place; nothing is replaced by empty text.
    if (text.isEmpty())
        return true;
    // Read before the insertion, which replaces the selection whose edges decide the format.
    const QTextCharFormat format = typingFormat();
    // Removing the selection and inserting the text become one undo step.
    cursor.beginEditBlock();
    cursor.insertText(text, format);
    cursor.endEditBlock();
    ensureCaretVisible();
    restartBlink();
    emit caretMoved();
    return true;
}

bool PagedView::insertParagraph()
{
    if (!canEdit()) {
        refuse();
        return false;
    }
    // The format depends on the text around the selection, so it is fetched before the selection
    // is removed.
    const QTextCharFormat format = typingFormat();
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    // The new paragraph takes over the block format of the one it is split from.
    cursor.insertBlock(cursor.blockFormat(), format);
    cursor.endEditBlock();
    ensureCaretVisible();
    restartBlink();
    emit caretMoved();
    return true;
}

void PagedView::deleteBackward(bool word)
{
    if (cursor.hasSelection()) {
        if (!canEdit()) {
            refuse();
            return;
        }
        cursor.removeSelectedText();
        return;
    }
    int pos = cursor.position();
    // Steps over markers so that the character before the field is deleted and the marker stays.
    // With a marker at 5 and the caret at 6, pos becomes 5 and the character at 4 is the one to
    // go.
    while (pos > 0 && isMarker(pos - 1))
        --pos;
    if (pos == 0)
        return;
    // A separate cursor marks what is to go, so a refused deletion leaves the view's own caret
    // where it was.
    QTextCursor c(m->textDocument());
    c.setPosition(pos);
    if (word)
        c.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
    else
        c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    // If the move found no target, the single character before the position is selected by number.
    if (!c.hasSelection()) {
        c.setPosition(pos - 1, QTextCursor::KeepAnchor);
    }
    if (!canEdit(c) || (m->touchesLockedCell(pos, pos))) {
        refuse();
        return;
    }
    // Deleting across a table edge would do nothing sensible: Qt refuses it itself.
    c.removeSelectedText();
    cursor.setPosition(c.position());
}

void PagedView::deleteForward(bool word)
{
    if (cursor.hasSelection()) {
        if (!canEdit()) {
            refuse();
            return;
        }
        cursor.removeSelectedText();
        return;
    }
    const int last = m->textDocument()->characterCount() - 1;
    int pos = cursor.position();
    // Markers ahead are passed over, so the first character of the field's text is deleted and the
    // field keeps its start.
    while (pos < last && isMarker(pos))
        ++pos;
    // The separator that closes the document cannot be deleted.
    if (pos >= last)
        return;
    QTextCursor c(m->textDocument());
    c.setPosition(pos);
    if (word)
        c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    else
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    if (!c.hasSelection())
        return;
    if (!canEdit(c)) {
        refuse();
        return;
    }
    // The text goes from behind the caret, so its position number stays valid.
    const int keep = cursor.position();
    c.removeSelectedText();
    cursor.setPosition(keep);
}

void PagedView::moveCaret(QTextCursor::MoveOperation op, QTextCursor::MoveMode mode, int direction)
{
    // The raw move may stop behind a field marker; direction then tells the correction which way
    // to leave. Vertical moves pass 0 and end up before the marker.
    cursor.movePosition(op, mode);
    normalizeCaret(direction, mode);
}

void PagedView::movePage(bool down, QTextCursor::MoveMode mode)
{
    const int page = caretPage();
    const QRectF r = caretRect();
    // The caret's place on screen is noted before scrolling, so that it can be looked up again in
    // the text that scrolls under it.
    QPointF vp = pageToViewport(page, r.center());
    const double delta = viewport()->height() * (down ? 1 : -1);
    QScrollBar *v = verticalScrollBar();
    const int before = v->value();
    v->setValue(before + int(delta));
    // Adds the part of the distance the scroll bar could not cover. With a viewport of 600 and
    // just 200 left to scroll, the point moves 400 down; after a full scroll it stays where it
    // was.
    vp.ry() += delta - (v->value() - before);
    cursor.setPosition(hitPosition(vp), mode);
    normalizeCaret(0, mode);
}

void PagedView::cut()
{
    if (!cursor.hasSelection())
        return;
    if (!canEdit()) {
        refuse();
        return;
    }
    // Done after the permission check, so a refused cut leaves the clipboard as it was.
    copy();
    cursor.removeSelectedText();
    emit caretMoved();
}

void PagedView::copy() const
{
    if (!cursor.hasSelection())
        return;
    // The clipboard takes ownership of the new data object.
    QApplication::clipboard()->setMimeData(createMimeData(cursor));
}

void PagedView::paste()
{
    if (!canEdit()) {
        refuse();
        return;
    }
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (data)
        insertFromMimeData(data);
}

// Offers the selection as plain text, HTML and a complete saved model. The caller owns the
// returned object.
QMimeData *PagedView::createMimeData(const QTextCursor &selection) const
{
    auto *data = new QMimeData;
    const QTextDocumentFragment fragment = selection.selection();
    data->setText(DocumentModel::toProgramText(selection.selectedText()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    data->setHtml(fragment.toHtml());
    DocumentModel scratch;
    // The whole image store is copied, whether or not the selection uses an image, so picture
    // names in the fragment can be resolved in the saved copy.
    for (auto it = m->imageStore().cbegin(); it != m->imageStore().cend(); ++it)
        scratch.insertImageBytes(it.key(), it.value());
    QTextCursor c(scratch.textDocument());
    c.insertFragment(fragment);
    data->setData(QString::fromLatin1(kMimeType), scratch.save());
    return data;
}

// Tries the richest format first and moves on to the next when one is absent or cannot be used.
// False means that nothing was inserted.
bool PagedView::insertFromMimeData(const QMimeData *data)
{
    if (!canEdit()) {
        refuse();
        return false;
    }
    if (data->hasFormat(QString::fromLatin1(kMimeType))) {
        DocumentModel scratch;
        // Data that does not load is passed over, and the image and text forms still get their
        // turn.
        if (scratch.load(data->data(QString::fromLatin1(kMimeType)))) {
            // The copy is stripped before insertion; pasting back into the same document would
            // otherwise repeat its field and table names.
            stripForPaste(scratch.textDocument());
            for (QTextTable *t : scratch.tables())
                DocumentModel::setTableName(t, QString());
            // Images go into the target first, so the names in the inserted text already have
            // their data.
            for (auto it = scratch.imageStore().cbegin(); it != scratch.imageStore().cend(); ++it)
                m->insertImageBytes(it.key(), it.value());
            cursor.beginEditBlock();
            cursor.insertFragment(QTextDocumentFragment(scratch.textDocument()));
            cursor.endEditBlock();
            ensureCaretVisible();
            emit caretMoved();
            return true;
        }
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        const QString name = m->addImage(image);
        // An empty name means the model did not take the image, so the text form is tried next.
        if (!name.isEmpty()) {
            QTextImageFormat f;
            f.setName(name);
            // The width between the page margins. An image of 1200 by 600 on a page with 600
            // available is set to 600 by 300; smaller ones keep their size.
            const double maxWidth = m->pageSize().width() - m->pageMargins().left() - m->pageMargins().right();
            if (image.width() > maxWidth) {
                f.setWidth(maxWidth);
                f.setHeight(image.height() * maxWidth / image.width());
            }
            cursor.insertImage(f);
            emit caretMoved();
            return true;
        }
    }
    if (data->hasText()) {
        QString text = data->text();
        // Plain text carries no field properties, so a marker character in it would be a stray
        // one.
        text.remove(QChar(kFieldMarker));
        const QTextCharFormat format = typingFormat();
        cursor.beginEditBlock();
        cursor.insertText(text, format);
        cursor.endEditBlock();
        ensureCaretVisible();
        emit caretMoved();
        return true;
    }
    return false;
}

void PagedView::undo()
{
    if (readOnly) {
        refuse();
        return;
    }
    // Qt moves the passed cursor to the place of the change, which may be right behind a marker;
    // the next line corrects that.
    m->textDocument()->undo(&cursor);
    normalizeCaret(0, QTextCursor::MoveAnchor);
    ensureCaretVisible();
    emit caretMoved();
}

void PagedView::redo()
{
    if (readOnly) {
        refuse();
        return;
    }
    m->textDocument()->redo(&cursor);
    ensureCaretVisible();
    emit caretMoved();
}

void PagedView::selectAll()
{
    cursor.select(QTextCursor::Document);
    repaintAll();
    emit caretMoved();
}

void PagedView::restartBlink()
{
    // Shows the caret at once and starts a fresh interval, so it does not vanish while the user
    // types or moves.
    blinkOn = true;
    const int flash = QApplication::cursorFlashTime();
    // The platform time covers a full on and off cycle, so the toggle runs at half of it: 1000 ms
    // gives 500. With zero or a negative time the caret stays on without blinking.
    if (flash > 0 && hasFocus())
        blinkTimer.start(flash / 2, this);
    else
        blinkTimer.stop();
    repaintAll();
}

void PagedView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == blinkTimer.timerId()) {
        blinkOn = !blinkOn;
        repaintAll();
        return;
    }
    if (event->timerId() == autoScrollTimer.timerId()) {
        // No move events come while the mouse rests outside the viewport, so its position is asked
        // for on each tick. At 20 pixels per 50 ms this scrolls 400 pixels a second.
        const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
        QScrollBar *v = verticalScrollBar();
        if (pos.y() < 0)
            v->setValue(v->value() - 20);
        else if (pos.y() > viewport()->height())
            v->setValue(v->value() + 20);
        else
            return;
        // The pointer has not moved but the text below it has, so the selection is extended again.
        if (drag == Drag::Select) {
            cursor.setPosition(hitPosition(pos), QTextCursor::KeepAnchor);
            repaintAll();
        }
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

bool PagedView::focusNextPrevChild(bool)
{
    return false;   // Tab is typed, not used to leave the view
}

bool PagedView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke == QKeySequence::Copy || ke == QKeySequence::Cut || ke == QKeySequence::Paste
            || ke == QKeySequence::Undo || ke == QKeySequence::Redo || ke == QKeySequence::SelectAll
            || ke->key() == Qt::Key_Escape) {
            // Accepting the override makes Qt send the key here as a normal press and not trigger
            // a window shortcut with the same keys.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void PagedView::keyPressEvent(QKeyEvent *e)
{
    if (penActive && e->key() == Qt::Key_Escape) {
        stopPenTool();
        return;
    }
    // While an object is selected it takes the keys, and those without a meaning here are dropped,
    // so typing cannot change the text.
    if (selected >= 0) {
        if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) {
            deleteSelectedObject();
        } else if (e->key() == Qt::Key_Escape) {
            selectObject(-1);
        } else if (!readOnly && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up
                                 || e->key() == Qt::Key_Down)) {
            // Works on a copy and writes it back, so the change passes through the model. The
            // rectangle and the points move together, by 1 unit or by 10 with Shift.
            FloatingObject o = m->floatingObjects().value(selected);
            const double d = (e->modifiers() & Qt::ShiftModifier) ? 10 : 1;
            const QPointF delta(e->key() == Qt::Key_Left ? -d : e->key() == Qt::Key_Right ? d : 0,
                                e->key() == Qt::Key_Up ? -d : e->key() == Qt::Key_Down ? d : 0);
            o.rect.translate(delta);
            for (QPointF &p : o.points)
                p += delta;
            m->setFloatingObject(selected, o);
        } else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
                   && m->floatingObjects().value(selected).kind == FloatingObject::TextBox) {
            editTextBox(selected);
        }
        return;
    }

    using K = QKeySequence;
    const QTextCursor::MoveMode keep = QTextCursor::KeepAnchor;
    const QTextCursor::MoveMode move = QTextCursor::MoveAnchor;
    // Tells the shared tail whether the caret may have moved. The standard sequences are tested
    // before the raw keys, so the platform's own bindings come first.
    bool moved = true;
    if (e == K::Copy) { copy(); moved = false; }
    else if (e == K::Cut) cut();
    else if (e == K::Paste) paste();
    else if (e == K::Undo) undo();
    else if (e == K::Redo) redo();
    else if (e == K::SelectAll) selectAll();
    else if (e == K::MoveToNextChar) moveCaret(QTextCursor::Right, move, 1);
    else if (e == K::MoveToPreviousChar) moveCaret(QTextCursor::Left, move, -1);
    else if (e == K::SelectNextChar) moveCaret(QTextCursor::Right, keep, 1);
    else if (e == K::SelectPreviousChar) moveCaret(QTextCursor::Left, keep, -1);
    else if (e == K::MoveToNextWord) moveCaret(QTextCursor::WordRight, move, 1);
    else if (e == K::MoveToPreviousWord) moveCaret(QTextCursor::WordLeft, move, -1);
    else if (e == K::SelectNextWord) moveCaret(QTextCursor::WordRight, keep, 1);
    else if (e == K::SelectPreviousWord) moveCaret(QTextCursor::WordLeft, keep, -1);
    else if (e == K::MoveToNextLine) moveCaret(QTextCursor::Down, move, 0);
    else if (e == K::MoveToPreviousLine) moveCaret(QTextCursor::Up, move, 0);
    else if (e == K::SelectNextLine) moveCaret(QTextCursor::Down, keep, 0);
    else if (e == K::SelectPreviousLine) moveCaret(QTextCursor::Up, keep, 0);
    else if (e == K::MoveToStartOfLine) moveCaret(QTextCursor::StartOfLine, move, -1);
    else if (e == K::MoveToEndOfLine) moveCaret(QTextCursor::EndOfLine, move, 1);
    else if (e == K::SelectStartOfLine) moveCaret(QTextCursor::StartOfLine, keep, -1);
    else if (e == K::SelectEndOfLine) moveCaret(QTextCursor::EndOfLine, keep, 1);
    else if (e == K::MoveToStartOfBlock) moveCaret(QTextCursor::StartOfBlock, move, -1);
    else if (e == K::MoveToEndOfBlock) moveCaret(QTextCursor::EndOfBlock, move, 1);
    else if (e == K::SelectStartOfBlock) moveCaret(QTextCursor::StartOfBlock, keep, -1);
    else if (e == K::SelectEndOfBlock) moveCaret(QTextCursor::EndOfBlock, keep, 1);
    else if (e == K::MoveToStartOfDocument) moveCaret(QTextCursor::Start, move, -1);
    else if (e == K::MoveToEndOfDocument) moveCaret(QTextCursor::End, move, 1);
    else if (e == K::SelectStartOfDocument) moveCaret(QTextCursor::Start, keep, -1);
    else if (e == K::SelectEndOfDocument) moveCaret(QTextCursor::End, keep, 1);
    else if (e == K::MoveToNextPage) movePage(true, move);
    else if (e == K::MoveToPreviousPage) movePage(false, move);
    else if (e == K::SelectNextPage) movePage(true, keep);
    else if (e == K::SelectPreviousPage) movePage(false, keep);
    else if (e == K::DeleteStartOfWord) deleteBackward(true);
    else if (e == K::DeleteEndOfWord) deleteForward(true);
    else if (e == K::Delete) deleteForward(false);
    else if (e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier)) deleteBackward(false);
    else if (e == K::InsertParagraphSeparator) insertParagraph();
    else if (e == K::InsertLineSeparator) insertText(QString(QChar::LineSeparator));
    else if (e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ControlModifier)) {
        // In a table, Tab goes to the next cell and wraps at the row's end. With 3 columns, a cell
        // in column 1 spanning 2 gives 1 + 2 = 3, so it continues in column 0 of the next row.
        // From the last cell the caret stays put.
        if (QTextTable *table = cursor.currentTable()) {
            const QTextTableCell cell = table->cellAt(cursor);
            int r = cell.row(), c = cell.column() + cell.columnSpan();
            if (c >= table->columns()) {
                c = 0;
                ++r;
            }
            if (r < table->rows())
                cursor = table->cellAt(r, c).firstCursorPosition();
        } else {
            insertText(QStringLiteral("\t"));
        }
    } else if (e->key() == Qt::Key_Backtab) {
        // The reverse of Tab, wrapping to the last column of the row above. In the first cell and
        // outside a table nothing moves.
        if (QTextTable *table = cursor.currentTable()) {
            const QTextTableCell cell = table->cellAt(cursor);
            int r = cell.row(), c = cell.column() - 1;
            if (c < 0) {
                c = table->columns() - 1;
                --r;
            }
            if (r >= 0)
                cursor = table->cellAt(r, c).firstCursorPosition();
        }
    } else if (e->key() == Qt::Key_Escape) {
        moved = false;
    } else {
        const QString text = e->text();
        // Control and Meta combinations are left out, so that they can serve as shortcuts
        // elsewhere.
        if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t'))
            && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            insertText(text);
        } else {
            // Left unaccepted so that a parent widget can handle the key.
            e->ignore();
            return;
        }
    }
    // The deletion and movement methods do not scroll or signal themselves; this does it for them.
    if (moved) {
        ensureCaretVisible();
        restartBlink();
        emit caretMoved();
    }
    e->accept();
}

void PagedView::inputMethodEvent(QInputMethodEvent *e)
{
    if (readOnly) {
        e->ignore();
        return;
    }
    // Finished text is handled first and enters the document. The composed text further down is
    // set relative to the caret that results.
    if (!e->commitString().isEmpty() || e->replacementLength() > 0) {
        if (!canEdit()) {
            refuse();
        } else {
            cursor.beginEditBlock();
            if (e->replacementLength() > 0) {
                QTextCursor c = cursor;
                // The start is relative to the cursor and may be negative. With the cursor at 10,
                // a start of -3 and a length of 3, the characters from 7 up to 10 are replaced.
                c.setPosition(cursor.position() + e->replacementStart());
                c.setPosition(c.position() + e->replacementLength(), QTextCursor::KeepAnchor);
                c.removeSelectedText();
            }
            if (!e->commitString().isEmpty())
                cursor.insertText(e->commitString(), typingFormat());
            cursor.endEditBlock();
        }
    }
    // Fetched after the commit, which may have moved the cursor into another block.
    QTextBlock block = cursor.block();
    QTextLayout *layout = block.layout();
    // Composed text is kept in the block's layout and not in the document, so it does not enter
    // the undo history or a saved file.
    preedit = canEdit() ? e->preeditString() : QString();
    // The caret stands at the end of the composed text unless a Cursor attribute below gives
    // another place.
    preeditCursor = int(preedit.size());
    QList<QTextLayout::FormatRange> overrides;
    const int rel = cursor.position() - block.position();
    for (const QInputMethodEvent::Attribute &a : e->attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            preeditCursor = a.start;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat f = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            if (f.isValid()) {
                QTextLayout::FormatRange r;
                // Attributes count from the start of the composed text and the layout from the
                // start of the block, hence the offset.
                r.start = rel + a.start;
                r.length = a.length;
                r.format = f;
                overrides.append(r);
            }
        }
    }
    if (layout) {
        // Position -1 with empty text removes an earlier preedit area.
        layout->setPreeditArea(preedit.isEmpty() ? -1 : rel, preedit);
        layout->setFormats(overrides);
    }
    // The document itself has not changed, so the layout must be told to break the block's lines
    // again with the composed text.
    m->textDocument()->markContentsDirty(block.position(), block.length());
    ensureCaretVisible();
    restartBlink();
    emit caretMoved();
    e->accept();
}

QVariant PagedView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const QTextBlock block = cursor.block();
    switch (query) {
    case Qt::ImEnabled:
        return !readOnly;
    case Qt::ImCursorRectangle: {
        const QRectF r = caretRect();
        const QPointF topLeft = pageToViewport(caretPage(), r.topLeft());
        QRectF vr(topLeft, QSizeF(std::max(1.0, r.width() * scale()), r.height() * scale()));
        // The answer is expected in this widget's coordinates, while the computed rectangle is
        // relative to the viewport inside it.
        return vr.translated(viewport()->pos());
    }
    case Qt::ImFont: {
        QFont f = cursor.charFormat().font();
        // Scaled with the zoom, so the input method can match the text size on screen.
        f.setPointSizeF(f.pointSizeF() * zoomPercent / 100.0);
        return f;
    }
    case Qt::ImCursorPosition:
        return cursor.position() - block.position();
    case Qt::ImAnchorPosition:
        // The anchor may lie in another paragraph, but the surrounding text covers just this
        // block, so it is clamped to it.
        return std::clamp(cursor.anchor() - block.position(), 0, block.length());
    case Qt::ImSurroundingText:
        return block.text();
    case Qt::ImCurrentSelection:
        return cursor.selectedText();
    case Qt::ImAbsolutePosition:
        return cursor.position();
    case Qt::ImTextBeforeCursor:
        return block.text().left(cursor.position() - block.position());
    case Qt::ImTextAfterCursor:
        return block.text().mid(cursor.position() - block.position());
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    case Qt::ImMaximumTextLength:
        return QVariant();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ---- mouse ----

int PagedView::objectAt(int page, const QPointF &pagePoint) const
{
    const auto &objects = m->floatingObjects();
    // Searched from the end, so where objects overlap the one later in the list wins.
    for (int i = int(objects.size()) - 1; i >= 0; --i) {
        const FloatingObject &o = objects[i];
        if (o.page != page)
            continue;
        if (o.kind == FloatingObject::Stroke) {
            // The allowed distance shrinks in page units as the view grows, which keeps thin lines
            // easy to hit. A pen of 1.5 at scale 2 gives 4 / 2 + 0.75 = 2.75 units.
            const double tolerance = std::max(4.0, o.penWidth) / scale() + o.penWidth / 2;
            for (int k = 0; k + 1 < o.points.size(); ++k) {
                const QPointF a = o.points[k], b = o.points[k + 1];
                const QPointF ab = b - a;
                const double len2 = QPointF::dotProduct(ab, ab);
                // Nearest point of the segment as a fraction of its length, clamped to the two
                // ends. For a segment from (0,0) to (10,0) and the point (4,3) it is 0.4, at
                // distance 3. Equal end points would divide by zero and take 0.
                const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(pagePoint - a, ab) / len2, 0.0, 1.0) : 0;
                const QPointF d = a + t * ab - pagePoint;
                if (std::hypot(d.x(), d.y()) <= tolerance)
                    return i;
            }
            // A single point forms no segment, so the loop above has not tested it.
            if (o.points.size() == 1) {
                const QPointF d = o.points[0] - pagePoint;
                if (std::hypot(d.x(), d.y()) <= tolerance)
                    return i;
            }
        } else if (o.rect.adjusted(-2, -2, 2, 2).contains(pagePoint)) {
            return i;
        }
    }
    return -1;
}

void PagedView::selectObject(int index)
{
    if (index >= m->floatingObjects().size())
        index = -1;
    // Selecting the same object again has no effect and leaves an open box editor alone.
    if (selected == index)
        return;
    finishTextBoxEditing();
    selected = index;
    repaintAll();
}

void PagedView::deleteSelectedObject()
{
    if (selected < 0)
        return;
    if (readOnly) {
        refuse();
        return;
    }
    const int index = selected;
    // Cleared before the removal, so code that runs because of it does not meet an index whose
    // object is gone.
    selected = -1;
    m->removeFloatingObject(index);
}

void PagedView::mousePressEvent(QMouseEvent *e)
{
    setFocus(Qt::MouseFocusReason);
    const QPointF pos = e->position();
    lastMouse = pos;
    int page = 0;
    QPointF pp;
    viewportToPage(pos, &page, &pp);
    if (e->button() != Qt::LeftButton) {
        if (e->button() == Qt::RightButton && selected < 0) {
            const int hit = hitPosition(pos);
            // A right click inside the selection keeps it for the context menu; outside, the caret
            // moves to the click.
            if (hit < cursor.selectionStart() || hit > cursor.selectionEnd()) {
                cursor.setPosition(hit);
                normalizeCaret(0, QTextCursor::MoveAnchor);
            }
        }
        return;
    }
    // The active pen comes before objects and text, so a stroke can begin on top of either.
    if (penActive) {
        if (readOnly) {
            refuse();
            return;
        }
        stroke = FloatingObject();
        stroke.kind = FloatingObject::Stroke;
        stroke.page = page;
        stroke.penColour = Qt::black;
        stroke.penWidth = 1.5;
        stroke.points = {pp};
        drag = Drag::Pen;
        repaintAll();
        return;
    }
    if (selected >= 0 && !readOnly) {
        const FloatingObject &o = m->floatingObjects()[selected];
        if (o.page == page && o.kind != FloatingObject::Stroke) {
            // Handles are tested before the general object search, so the selected object can be
            // resized even where another one overlaps it.
            const int handle = PagePainter::handleAt(o.rect, pp, 7 / scale());
            if (handle >= 0) {
                drag = Drag::Resize;
                dragHandle = handle;
                dragStart = pp;
                // Keeps the object as it was at the press; the moves apply their whole offset to
                // this copy.
                dragOriginal = o;
                dragPage = page;
                return;
            }
        }
    }
    const int hitObject = objectAt(page, pp);
    if (hitObject >= 0) {
        selectObject(hitObject);
        if (!readOnly) {
            drag = Drag::Move;
            dragStart = pp;
            dragOriginal = m->floatingObjects()[hitObject];
            dragPage = page;
        }
        return;
    }
    selectObject(-1);
    const int hit = hitPosition(pos);
    // Shift keeps the anchor, so the click extends the selection.
    cursor.setPosition(hit, (e->modifiers() & Qt::ShiftModifier) ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    normalizeCaret(0, (e->modifiers() & Qt::ShiftModifier) ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    drag = Drag::Select;
    // Runs while the button is held, so the view can scroll during a selection; mouseReleaseEvent
    // stops it.
    autoScrollTimer.start(50, this);
    restartBlink();
    emit caretMoved();
}

void PagedView::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF pos = e->position();
    int page = 0;
    QPointF pp;
    viewportToPage(pos, &page, &pp);
    switch (drag) {
    case Drag::None: {
        if (penActive) {
            viewport()->setCursor(Qt::CrossCursor);
        } else {
            const int o = objectAt(page, pp);
            viewport()->setCursor(o >= 0 ? Qt::SizeAllCursor : Qt::IBeamCursor);
        }
        return;
    }
    case Drag::Select:
        cursor.setPosition(hitPosition(pos), QTextCursor::KeepAnchor);
        normalizeCaret(0, QTextCursor::KeepAnchor);
        repaintAll();
        emit caretMoved();
        return;
    case Drag::Pen: {
        // Points stay on the page where the stroke began.
        const QPointF local = (pos - pageRectOnViewport(stroke.page).topLeft()) / scale();
        const QPointF d = local - stroke.points.last();
        // Points closer than 0.75 units to the last one are left out, which keeps the stroke from
        // filling up with tiny steps.
        if (std::hypot(d.x(), d.y()) >= 0.75) {
            stroke.points.append(local);
            repaintAll();
        }
        return;
    }
    case Drag::Move: {
        // Measured from the page where the drag began, even when the pointer is over another
        // sheet, so the offset has no jump at the gap.
        const QPointF local = (pos - pageRectOnViewport(dragPage).topLeft()) / scale();
        const QPointF delta = local - dragStart;
        // Starts from the stored original, so offsets of earlier moves do not add up.
        FloatingObject o = dragOriginal;
        o.rect.translate(delta);
        for (QPointF &p : o.points)
            p += delta;
        m->setFloatingObject(selected, o);
        return;
    }
    case Drag::Resize: {
        const QPointF local = (pos - pageRectOnViewport(dragPage).topLeft()) / scale();
        QRectF r = dragOriginal.rect;
        // Handles are numbered clockwise from the top left corner; even numbers are corners and
        // odd ones are edges.
        switch (dragHandle) {
        case 0: r.setTopLeft(local); break;
        case 1: r.setTop(local.y()); break;
        case 2: r.setTopRight(local); break;
        case 3: r.setRight(local.x()); break;
        case 4: r.setBottomRight(local); break;
        case 5: r.setBottom(local.y()); break;
        case 6: r.setBottomLeft(local); break;
        case 7: r.setLeft(local.x()); break;
        }
        // Dragging past the opposite side gives a negative size, which this turns round. A left
        // edge pulled to 250 past a right edge at 200 becomes a rectangle from 200 to 250.
        r = r.normalized();
        // Keeps at least 4 units each way, so the object can still be grabbed.
        if (r.width() < 4)
            r.setWidth(4);
        if (r.height() < 4)
            r.setHeight(4);
        FloatingObject o = dragOriginal;
        o.rect = r;
        m->setFloatingObject(selected, o);
        return;
    }
    }
}

void PagedView::mouseReleaseEvent(QMouseEvent *e)
{
    autoScrollTimer.stop();
    if (drag == Drag::Pen) {
        drag = Drag::None;
        // A click without movement gets a second point 0.5 away, so the dot has a segment to draw.
        if (stroke.points.size() == 1)
            stroke.points.append(stroke.points.first() + QPointF(0.5, 0.5));
        QPolygonF poly(stroke.points);
        // The bounds are computed once, when the points are complete.
        stroke.rect = poly.boundingRect();
        m->addFloatingObject(stroke);
        stroke = FloatingObject();
        repaintAll();
        return;
    }
    drag = Drag::None;
    QAbstractScrollArea::mouseReleaseEvent(e);
}

void PagedView::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || penActive)
        return;
    int page = 0;
    QPointF pp;
    viewportToPage(e->position(), &page, &pp);
    const int hitObject = objectAt(page, pp);
    if (hitObject >= 0) {
        // Double-clicking a text box opens it for typing; on another object it does nothing, and
        // the word below is not selected.
        if (m->floatingObjects()[hitObject].kind == FloatingObject::TextBox)
            editTextBox(hitObject);
        return;
    }
    cursor.setPosition(hitPosition(e->position()));
    cursor.select(QTextCursor::WordUnderCursor);
    repaintAll();
    emit caretMoved();
}

void PagedView::contextMenuEvent(QContextMenuEvent *e)
{
    emit contextMenuRequested(e->globalPos());
}

void PagedView::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        // Each event changes the zoom by 10 percentage points, and setZoom holds the result
        // between 10 and 500.
        setZoom(zoomPercent + (e->angleDelta().y() > 0 ? 10 : -10));
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

void PagedView::focusInEvent(QFocusEvent *e)
{
    restartBlink();
    QAbstractScrollArea::focusInEvent(e);
}

void PagedView::focusOutEvent(QFocusEvent *e)
{
    blinkTimer.stop();
    blinkOn = false;
    repaintAll();
    QAbstractScrollArea::focusOutEvent(e);
}

// ---- pen ----

void PagedView::startPenTool()
{
    // A second call switches the pen off again, so one command can serve as a toggle.
    if (penActive) {
        stopPenTool();
        return;
    }
    if (readOnly) {
        refuse();
        return;
    }
    selectObject(-1);
    penActive = true;
    viewport()->setCursor(Qt::CrossCursor);
    repaintAll();
}

void PagedView::stopPenTool()
{
    penActive = false;
    // An unfinished stroke is dropped, because mouseReleaseEvent adds it just while the drag is
    // still a pen drag.
    if (drag == Drag::Pen)
        drag = Drag::None;
    viewport()->setCursor(Qt::IBeamCursor);
    repaintAll();
}

// ---- text boxes ----

void PagedView::editTextBox(int index)
{
    if (index < 0 || index >= m->floatingObjects().size())
        return;
    const FloatingObject &o = m->floatingObjects()[index];
    if (o.kind != FloatingObject::TextBox)
        return;
    if (readOnly) {
        refuse();
        return;
    }
    // One editor at a time: an open one is closed before its members are reused.
    finishTextBoxEditing();
    // A selected object would claim the keys in keyPressEvent, so the box is marked as edited and
    // no longer as selected.
    selected = -1;
    editedBox = index;
    auto *editor = new QPlainTextEdit(viewport());
    editor->setObjectName(QStringLiteral("textBoxEditor"));
    editor->setFrameShape(QFrame::Box);
    editor->setPlainText(o.text);
    QFont font;
    font.setFamilies({o.fontFamily});
    // Points are converted to page units and then to pixels. A 12 point font is 16 pixels at scale
    // 1 and 24 at 1.5; the lower limit of 1 is there because Qt needs a positive size.
    font.setPixelSize(std::max(1, int(std::lround(o.fontPointSize * 96.0 / 72.0 * scale()))));
    editor->setFont(font);
    editor->document()->setDocumentMargin(2 * scale());
    const QPointF topLeft = pageToViewport(o.page, o.rect.topLeft());
    editor->setGeometry(QRectF(topLeft, o.rect.size() * scale()).toRect());
    // Lets eventFilter notice when the editor loses focus or gets Escape.
    editor->installEventFilter(this);
    editor->show();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    boxEditor = editor;
    repaintAll();
}

void PagedView::finishTextBoxEditing(bool commit)
{
    if (!boxEditor) {
        editedBox = -1;
        return;
    }
    QPlainTextEdit *editor = boxEditor;
    // The members are reset first, so a nested call, set off by the model change or by hiding the
    // editor, finds nothing open and returns.
    boxEditor = nullptr;
    const int index = editedBox;
    editedBox = -1;
    // Hiding a focused widget makes it lose focus, which the filter would take as another request
    // to finish.
    editor->removeEventFilter(this);
    // The box may have been removed in the meantime, so the index is checked again before the text
    // is written back.
    if (commit && index >= 0 && index < m->floatingObjects().size()) {
        FloatingObject o = m->floatingObjects()[index];
        o.text = editor->toPlainText();
        m->setFloatingObject(index, o);
    }
    editor->hide();
    // This can run inside the editor's own event handling, for example on Escape, so the widget
    // must outlive the current call.
    editor->deleteLater();
    repaintAll();
}

bool PagedView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == boxEditor) {
        if (event->type() == QEvent::FocusOut) {
            // Queued so that the focus change is complete before the editor is hidden and given
            // up.
            QMetaObject::invokeMethod(this, [this] { finishTextBoxEditing(); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            finishTextBoxEditing();
            setFocus();
            // Stops the key here, as the editor is already closed and focus is back on the view.
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace platform
