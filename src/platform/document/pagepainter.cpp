/*
 * Draws a single page in layers, each over the last: white paper on screen, watermark, body text,
 * header and footer, floating objects, a stroke in progress, and selection marks. paintPage sets
 * this order and the clip; the other painting methods add their part in the same page coordinates
 * and restore the painter's state afterwards. Header, footer and text box text goes through
 * drawText, while the body is drawn by the model's own text layout. The watermark picture kept for
 * the screen is the one piece of state that lasts between calls.
 */
#include "platform/document/pagepainter.h"

#include "platform/document/documentcomponent.h"
#include "platform/document/documentmodel.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace platform {

QFont PagePainter::decorationFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体")});
    // headerRect and footerRect use the same 9 points for their line height, so a new size must be
    // changed in all three places.
    font.setPointSizeF(9);
    return font;
}

// The horizontal bits of the alignment go to the text layout; the vertical bits move the finished
// block, once its height is known. Nothing is clipped to the rectangle, so text that is too tall
// runs past it.
void PagePainter::drawText(QPainter *painter, const QString &text, const QFont &font, const QRectF &rect,
                           int alignment, const QColor &colour, bool wrap)
{
    if (text.isEmpty())
        return;
    QString t = text;
    // QTextLayout breaks lines at the line separator character, not at newlines. The pair must be
    // replaced first, or it would become two separators and leave an empty line between.
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    QTextLayout layout(t, font, DocumentModel::layoutDevice());
    QTextOption option;
    option.setAlignment(Qt::Alignment(alignment & Qt::AlignHorizontal_Mask));
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double y = 0;
    for (;;) {
        // createLine gives an invalid line once all the text is placed. By then y holds the height
        // of the whole block.
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    // A block 40 high in a rectangle 100 high starts 30 below its top when centred and 60 below
    // when aligned to the bottom.
    double top = rect.top();
    if (alignment & Qt::AlignBottom)
        top = rect.bottom() - y;
    else if (alignment & Qt::AlignVCenter)
        top = rect.top() + (rect.height() - y) / 2;
    painter->save();
    painter->setPen(colour);
    layout.draw(painter, QPointF(rect.left(), top));
    painter->restore();
}

QRectF PagePainter::headerRect(const DocumentModel &model)
{
    const QSizeF size = model.pageSize();
    const QMarginsF m = model.pageMargins();
    // 9 points are 12 page units, and 1.4 times that gives a line of 16.8.
    const double lineHeight = 9 * 96.0 / 72.0 * 1.4;
    // The box ends 3 mm above the edge of the top margin. With a very small margin it is held at
    // 16.8, so that its top never leaves the page.
    const double bottom = std::max(lineHeight, m.top() - 3 * kUnitsPerMm);
    return QRectF(m.left(), bottom - lineHeight, size.width() - m.left() - m.right(), lineHeight);
}

QRectF PagePainter::footerRect(const DocumentModel &model)
{
    const QSizeF size = model.pageSize();
    const QMarginsF m = model.pageMargins();
    const double lineHeight = 9 * 96.0 / 72.0 * 1.4;
    // Mirrors the header: 3 mm below the edge of the bottom margin, but never so low that the line
    // would pass the end of the page.
    const double top = std::min(size.height() - lineHeight, size.height() - m.bottom() + 3 * kUnitsPerMm);
    return QRectF(m.left(), top, size.width() - m.left() - m.right(), lineHeight);
}

static int horizontalAlignment(int a)
{
    switch (a) {
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

void PagePainter::paintHeaderFooter(QPainter *painter, const DocumentModel &model, int page, int pageCount)
{
    const QFont font = decorationFont();
    if (!model.headerText().isEmpty()) {
        const QRectF r = headerRect(model);
        // Pages count from 0 in the code and from 1 in the text. Bottom alignment makes extra
        // header lines grow upwards, away from the rule below; the footer grows downwards.
        drawText(painter, DocumentModel::pageText(model.headerText(), page + 1, pageCount), font, r,
                 horizontalAlignment(model.headerAlignment()) | Qt::AlignBottom, Qt::black, false);
        painter->save();
        painter->setPen(QPen(Qt::black, 0.75));
        painter->drawLine(QPointF(r.left(), r.bottom() + 2), QPointF(r.right(), r.bottom() + 2));
        painter->restore();
    }
    if (!model.footerText().isEmpty()) {
        drawText(painter, DocumentModel::pageText(model.footerText(), page + 1, pageCount), font, footerRect(model),
                 horizontalAlignment(model.footerAlignment()) | Qt::AlignTop, Qt::black, false);
    }
}

void PagePainter::paintWatermark(QPainter *painter, const DocumentModel &model, bool screen)
{
    const QString text = model.watermarkText();
    if (text.isEmpty())
        return;
    const QSizeF size = model.pageSize();
    const QTransform t = painter->worldTransform();
    // The picture can stand in only for a plain scale or shift, not a rotation. The limit of 8
    // bounds memory: an 800 by 1000 page at that scale would need 6400 by 8000 pixels, about 205
    // MB.
    if (screen && t.type() <= QTransform::TxScale && t.m11() > 0 && t.m11() < 8) {
        // On screen the rotated text is drawn once into a picture of the page's size and
        // then reused, so scrolling does not draw large rotated glyphs again and again.
        struct Cache { QString text; int colour = -1; QSizeF size; double scale = 0; QImage image; QRect box; };
        // One entry is shared by all callers. A change of text, colour, page size or scale
        // rebuilds it, so anything new that alters the look must join this test.
        static Cache cache;
        const double s = t.m11();
        if (cache.text != text || cache.colour != model.watermarkColour() || cache.size != size || cache.scale != s) {
            QImage image((size * s).toSize(), QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels; the search for ink below relies on untouched
            // ones having alpha 0.
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(s, s);
            // Passing false skips the cached branch, so this call goes straight to the text
            // drawing and does not recurse again.
            paintWatermark(&p, model, false);
            p.end();
            // Only the part with ink is kept and drawn.
            QRect box;
            // The first inked pixel from each end of a row is enough, because the union spans all
            // between them: ink at x 10 and 50 widens the box to cover 10 to 50.
            for (int y = 0; y < image.height(); ++y) {
                const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    if (qAlpha(line[x])) {
                        box |= QRect(x, y, 1, 1);
                        break;
                    }
                }
                for (int x = image.width() - 1; x >= 0; --x) {
                    if (qAlpha(line[x])) {
                        box |= QRect(x, y, 1, 1);
                        break;
                    }
                }
            }
            cache = {text, model.watermarkColour(), size, s, image.copy(box), box};
        }
        // The box is in picture pixels and the painter is still scaled, hence the division: pixel
        // 240 at scale 1.2 lands at 200 page units. With no ink the box is empty, and copying a
        // null rectangle keeps the whole picture, so this test is what skips the drawing.
        if (!cache.box.isEmpty())
            painter->drawImage(QRectF(QPointF(cache.box.topLeft()) / s, QSizeF(cache.box.size()) / s), cache.image);
        return;
    }
    QFont font;
    // Not bold: the Chinese faces have no bold, and Qt thickens made-up bold differently on
    // screen and in PDF.
    font.setFamilies({QStringLiteral("宋体")});
    font.setPointSizeF(100);
    QTextLayout probe(text, font, DocumentModel::layoutDevice());
    probe.beginLayout();
    QTextLine line = probe.createLine();
    // A width this large keeps the text on one line, so its natural width can be measured.
    line.setLineWidth(1e6);
    probe.endLayout();
    const double natural = std::max(1.0, line.naturalTextWidth());
    const double diagonal = std::hypot(size.width(), size.height());
    // Text width grows about in step with font size, so the 100 point measurement is scaled to
    // fill 60 % of the diagonal. On a 600 by 800 page the diagonal is 1000; text 400 wide at 100
    // points gets 150 points. Long text stops shrinking at 24 points and may then exceed that
    // share.
    const double points = std::clamp(100.0 * diagonal * 0.6 / natural, 24.0, 300.0);
    font.setPointSizeF(points);

    QTextLayout layout(text, font, DocumentModel::layoutDevice());
    layout.beginLayout();
    QTextLine l = layout.createLine();
    l.setLineWidth(1e6);
    layout.endLayout();
    const double w = l.naturalTextWidth();
    const double h = l.height();

    painter->save();
    painter->translate(size.width() / 2, size.height() / 2);
    // The y axis points down, so the negative angle makes the text rise from bottom left to top
    // right: about 53 degrees on a 600 by 800 page.
    painter->rotate(-std::atan2(size.height(), size.width()) * 180.0 / M_PI);
    // Light: the colour mixed with the white paper (45 % colour), drawn opaque behind the text,
    // which looks the same on screen and in every PDF viewer.
    const QColor c = colourFromBgr(model.watermarkColour());
    // Black, 0, becomes 140, and 255 stays 255.
    auto light = [](int v) { return 255 - int(std::lround(0.45 * (255 - v))); };
    painter->setPen(QColor(light(c.red()), light(c.green()), light(c.blue())));
    layout.draw(painter, QPointF(-w / 2, -h / 2));
    painter->restore();
}

void PagePainter::paintFloatingObject(QPainter *painter, const DocumentModel &model, const FloatingObject &o)
{
    painter->save();
    switch (o.kind) {
    case FloatingObject::Picture: {
        const QImage image = model.image(o.imageName);
        // A picture that cannot be had from the model still shows its place as a dashed frame.
        if (image.isNull()) {
            painter->setPen(QPen(Qt::gray, 1, Qt::DashLine));
            painter->drawRect(o.rect);
        } else {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(o.rect, image);
        }
        break;
    }
    case FloatingObject::TextBox: {
        if (o.border) {
            painter->setPen(QPen(Qt::black, 0.75));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(o.rect);
        }
        QFont font;
        font.setFamilies({o.fontFamily});
        font.setPointSizeF(o.fontPointSize);
        drawText(painter, o.text, font, o.rect.adjusted(3, 3, -3, -3), Qt::AlignLeft | Qt::AlignTop, o.textColour);
        break;
    }
    case FloatingObject::Stroke: {
        if (o.points.isEmpty())
            break;
        painter->setRenderHint(QPainter::Antialiasing);
        QPen pen(o.penColour, o.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(pen);
        // A path with a single point has no segment to draw. The round cap turns the point into a
        // dot as wide as the pen.
        if (o.points.size() == 1) {
            painter->drawPoint(o.points.first());
        } else {
            QPainterPath path(o.points.first());
            for (int i = 1; i < o.points.size(); ++i)
                path.lineTo(o.points[i]);
            painter->drawPath(path);
        }
        break;
    }
    }
    painter->restore();
}

// Each square is centred on its point; even indexes are corners and odd ones side middles.
// Painting and hit testing share this order.
static QRectF handleRect(const QRectF &r, int index, double s)
{
    const QPointF points[8] = {r.topLeft(), QPointF(r.center().x(), r.top()), r.topRight(),
                               QPointF(r.right(), r.center().y()), r.bottomRight(),
                               QPointF(r.center().x(), r.bottom()), r.bottomLeft(),
                               QPointF(r.left(), r.center().y())};
    return QRectF(points[index] - QPointF(s / 2, s / 2), QSizeF(s, s));
}

void PagePainter::paintSelectionMarks(QPainter *painter, const QRectF &rect, double s)
{
    painter->save();
    painter->setPen(QPen(QColor(0, 90, 200), s / 6, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);
    painter->setPen(QPen(QColor(0, 90, 200), s / 6));
    painter->setBrush(Qt::white);
    for (int i = 0; i < 8; ++i)
        painter->drawRect(handleRect(rect, i, s));
    painter->restore();
}

int PagePainter::handleAt(const QRectF &rect, const QPointF &point, double s)
{
    // The target is half as large again as the drawn handle: 9 units for a size of 6. Where
    // targets overlap on a small rectangle, the lowest index wins.
    for (int i = 0; i < 8; ++i) {
        if (handleRect(rect, i, s * 1.5).contains(point))
            return i;
    }
    return -1;
}

void PagePainter::paintPage(QPainter *painter, const DocumentModel &model, int page, int pageCount,
                            const PagePaintOptions &options)
{
    const QSizeF size = model.pageSize();
    const QRectF pageRect(QPointF(0, 0), size);
    painter->save();
    // Intersecting keeps any clip the caller has already set.
    painter->setClipRect(pageRect, Qt::IntersectClip);
    if (options.screen)
        painter->fillRect(pageRect, Qt::white);

    paintWatermark(painter, model, options.screen);

    QTextDocument *doc = model.textDocument();
    painter->save();
    // The body is one tall document with its pages stacked without gaps. For page 2 at height
    // 1000, the shift of -2000 brings the stretch from 2000 to 3000 onto the paper.
    painter->translate(0, -page * size.height());
    const QRectF clip(0, page * size.height(), size.width(), size.height());
    painter->setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    ctx.cursorPosition = options.cursorPosition;
    ctx.selections = options.selections;
    ctx.palette = options.palette;
    // Text without a colour of its own takes the palette's, which in a dark theme could be too
    // light for white paper.
    ctx.palette.setColor(QPalette::Text, Qt::black);
    model.textLayout()->draw(painter, ctx);
    painter->restore();

    paintHeaderFooter(painter, model, page, pageCount);

    const auto &objects = model.floatingObjects();
    // List order is stacking order: later objects cover earlier ones.
    for (int i = 0; i < objects.size(); ++i) {
        const FloatingObject &o = objects[i];
        if (o.page != page || i == options.hiddenObject)
            continue;
        paintFloatingObject(painter, model, o);
    }
    if (options.extraStroke && options.extraStrokePage == page)
        paintFloatingObject(painter, model, *options.extraStroke);
    if (options.screen && options.selectedObject >= 0 && options.selectedObject < objects.size()
        && objects[options.selectedObject].page == page) {
        const FloatingObject &o = objects[options.selectedObject];
        QRectF r = o.rect;
        // A stroke is drawn from its points, so the marks follow their bounds and not the stored
        // rectangle.
        if (o.kind == FloatingObject::Stroke && !o.points.isEmpty()) {
            QPolygonF poly(o.points);
            r = poly.boundingRect();
        }
        paintSelectionMarks(painter, r, options.handleSize);
    }
    painter->restore();
}

} // namespace platform
