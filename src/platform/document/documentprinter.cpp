/*
 * Draws a document's pages onto a QPrinter, whether that is a real device or a PDF file. The PDF
 * route sets up its own printer and joins the common path, where the page layout is applied before
 * painting starts and one painter then works through the page range.
 */
#include "platform/document/documentprinter.h"

#include "platform/document/documentmodel.h"
#include "platform/document/pagepainter.h"

#include <QPainter>
#include <QPrinter>

namespace platform {

void DocumentPrinter::configure(const DocumentModel &model, QPrinter *printer)
{
    QPageLayout layout = model.pageLayout();
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    printer->setPageLayout(layout);
}

bool DocumentPrinter::print(const DocumentModel &model, QPrinter *printer)
{
    configure(model, printer);
    // Moves the origin to the paper's corner, so width() and height() cover the sheet the scale
    // factors map onto.
    printer->setFullPage(true);
    const int count = model.pageCount();
    int from = printer->fromPage();
    int to = printer->toPage();
    if (printer->printRange() != QPrinter::PageRange || from <= 0) {
        from = 1;
        to = count;
    }
    // On a 5-page document, 3 to 9 becomes 3 to 5, while 7 to 9 leaves nothing and returns false.
    to = std::min(to <= 0 ? count : to, count);
    if (from > to)
        return false;
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const QSizeF page = model.pageSize();
    const double sx = printer->width() / page.width();
    const double sy = printer->height() / page.height();
    PagePaintOptions options;
    options.screen = false;
    for (int p = from; p <= to; ++p) {
        if (p != from)
            printer->newPage();
        painter.save();
        painter.scale(sx, sy);
        PagePainter::paintPage(&painter, model, p - 1, count, options);
        painter.restore();
    }
    return painter.end();
}

bool DocumentPrinter::printToPdf(const DocumentModel &model, const QString &pdfPath)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setCreator(QStringLiteral("Quorvel"));
    return print(model, &printer);
}

} // namespace platform
