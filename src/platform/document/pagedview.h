#pragma once
// The paged editing view: the document's pages on a grey desk at a zoom, with the caret,
// selection, typing (Chinese input methods included), clipboard, undo, and the interactive
// floating objects (moving, resizing and deleting pictures and text boxes, typing into text
// boxes, drawing pen strokes). The page picture comes from PagePainter, as in print.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/document/documentmodel.h"

class QMimeData;

namespace platform {

class PagedView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PagedView(DocumentModel *model, QWidget *parent = nullptr);
    ~PagedView() override;

    DocumentModel *model() const { return m; }

    QTextCursor textCursor() const { return cursor; }
    void setTextCursor(const QTextCursor &c);

    int zoom() const { return zoomPercent; }
    void setZoom(int percent);
    // Screen pixels per page unit (zoom and the screen's dots per inch).
    double scale() const;

    // Protected mode: read, select, copy, print; no change.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly; }
    // The user may change the text of the cursor's selection (or at its caret).
    bool canEdit(const QTextCursor &c) const;
    bool canEdit() const { return canEdit(cursor); }

    // Editing at the caret, as the user's typing: refused in protected mode and in locked cells.
    bool insertText(const QString &text);
    bool insertParagraph();
    void cut();
    void copy() const;
    void paste();
    void undo();
    void redo();
    void selectAll();
    QMimeData *createMimeData(const QTextCursor &selection) const;
    bool insertFromMimeData(const QMimeData *data);

    // Geometry: pages on the desk, in viewport coordinates.
    QRectF pageRectOnViewport(int page) const;
    bool viewportToPage(const QPointF &point, int *page, QPointF *pagePoint) const;
    QPointF pageToViewport(int page, const QPointF &pagePoint) const;
    int pageOfPosition(int position) const;
    int caretPage() const;
    QRectF caretRect() const;  // page units, in the caret's page
    void ensureCaretVisible();
    void scrollToPage(int page);

    // Floating objects.
    int selectedObject() const { return selected; }
    void selectObject(int index);
    void deleteSelectedObject();
    void editTextBox(int index);
    // Ends the typing in a text box; its text goes into the box unless commit is false.
    void finishTextBoxEditing(bool commit = true);
    QPlainTextEdit *textBoxEditor() const { return boxEditor; }
    int objectAt(int page, const QPointF &pagePoint) const;

    // Pen tool: strokes drawn with the mouse; Esc or a second start ends it.
    void startPenTool();
    void stopPenTool();
    bool penToolActive() const { return penActive; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // One page drawn as on screen (white paper, no desk) at the current zoom, with the painter's
    // origin at the page's top-left corner; or into a new picture.
    void paintPage(QPainter *painter, int page) const;
    QImage renderPage(int page) const;

signals:
    void contextMenuRequested(const QPoint &globalPosition);
    void caretMoved();
    void refusedEdit();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;

private:
    void attachDocument();
    void updateScrollBars();
    void scheduleScrollBars();
    double pageGap() const { return 16; }
    double deskMargin() const { return 20; }
    double pageLeft() const;
    double contentHeight() const;
    int hitPosition(const QPointF &viewportPoint) const;
    bool isMarker(int position) const;
    void normalizeCaret(int direction, QTextCursor::MoveMode mode);
    void moveCaret(QTextCursor::MoveOperation op, QTextCursor::MoveMode mode, int direction);
    void movePage(bool down, QTextCursor::MoveMode mode);
    QTextCharFormat typingFormat() const;
    void deleteBackward(bool word);
    void deleteForward(bool word);
    void restartBlink();
    void refuse();
    void repaintAll();

    DocumentModel *m;
    QTextCursor cursor;
    int zoomPercent = 120;
    bool readOnly = false;
    bool blinkOn = true;
    QBasicTimer blinkTimer;
    QBasicTimer autoScrollTimer;
    QString preedit;
    int preeditCursor = 0;

    // mouse
    enum class Drag { None, Select, Move, Resize, Pen };
    Drag drag = Drag::None;
    int selected = -1;
    int dragHandle = -1;
    int dragPage = -1;
    QPointF dragStart;
    FloatingObject dragOriginal;
    FloatingObject stroke;
    bool penActive = false;
    QPointF lastMouse;

    bool scrollBarsPending = false;
    QPointer<QPlainTextEdit> boxEditor;
    int editedBox = -1;
};

} // namespace platform
