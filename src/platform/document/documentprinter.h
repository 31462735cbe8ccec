#pragma once
// Printing: every page drawn by PagePainter onto a QPrinter (a printer or a PDF file).
class QPrinter;
class QString;

namespace platform {

class DocumentModel;

class DocumentPrinter {
public:
    // Gives the printer the document's paper, orientation and margins.
    static void configure(const DocumentModel &model, QPrinter *printer);
    // Prints the pages of the printer's range (all when none is set). False when the printer
    // cannot be painted on.
    static bool print(const DocumentModel &model, QPrinter *printer);
    static bool printToPdf(const DocumentModel &model, const QString &pdfPath);
};

} // namespace platform
