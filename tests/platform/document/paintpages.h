#pragma once
// Lays out a document and paints every page, as the view and the printer would. Shared by the
// document tests and the fuzz target, so a document the reader accepts but the layout cannot
// draw is found as a reader fault.
#include "platform/document/documentmodel.h"
#include "platform/document/pagepainter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace doctest {

// Pages beyond maxPages are laid out but not painted (a fuzzed document may hold many).
inline int paintEveryPage(const platform::DocumentModel &model, int maxPages = 8)
{
    const int pages = model.pageCount();
    const QSizeF size = model.pageSize();
    QImage image(std::max(1, int(size.width() / 4)), std::max(1, int(size.height() / 4)), QImage::Format_RGB32);
    platform::PagePaintOptions options;
    for (int page = 0; page < std::min(pages, maxPages); ++page) {
        QPainter painter(&image);
        painter.scale(0.25, 0.25);
        platform::PagePainter::paintPage(&painter, model, page, pages, options);
    }
    return pages;
}

} // namespace doctest
