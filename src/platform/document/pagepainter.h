#pragma once
// Draws one page of a document: watermark, body text, header, footer and floating objects.
// The view and the printer both draw through here, so what prints is what is shown.
#include <QAbstractTextDocumentLayout>
#include <QPalette>
#include <QRectF>
#include <QVector>

class QPainter;

namespace platform {

class DocumentModel;
struct FloatingObject;

struct PagePaintOptions {
    bool screen = true;            // white paper and selection marks; false when printing
    int cursorPosition = -1;       // caret position to draw, -1 none
    QVector<QAbstractTextDocumentLayout::Selection> selections;
    QPalette palette;
    int selectedObject = -1;       // floating object drawn with its handles
    int hiddenObject = -1;         // floating object not drawn (being edited on screen)
    double handleSize = 6;         // in page units
    const FloatingObject *extraStroke = nullptr;  // a stroke being drawn, not yet in the model
    int extraStrokePage = -1;
};

class PagePainter {
public:
    // The painter is in page units (1/96 inch) with the origin at the page's top-left corner.
    static void paintPage(QPainter *painter, const DocumentModel &model, int page, int pageCount,
                          const PagePaintOptions &options);

    // screen: drawn from a cached picture at the painter's scale; print: drawn as text.
    static void paintWatermark(QPainter *painter, const DocumentModel &model, bool screen = false);
    static void paintHeaderFooter(QPainter *painter, const DocumentModel &model, int page, int pageCount);
    static void paintFloatingObject(QPainter *painter, const DocumentModel &model, const FloatingObject &object);
    static void paintSelectionMarks(QPainter *painter, const QRectF &rect, double handleSize);

    // Header and footer boxes of a page, in page units.
    static QRectF headerRect(const DocumentModel &model);
    static QRectF footerRect(const DocumentModel &model);
    // The handle (0..7 clockwise from top-left) of a rectangle under the point, or -1.
    static int handleAt(const QRectF &rect, const QPointF &point, double handleSize);
    static QFont decorationFont();

    // Text laid out for the component's fixed paint device and drawn into the rectangle.
    static void drawText(QPainter *painter, const QString &text, const QFont &font, const QRectF &rect,
                         int alignment, const QColor &colour, bool wrap = true);
};

} // namespace platform
