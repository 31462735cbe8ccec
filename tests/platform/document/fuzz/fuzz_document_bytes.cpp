// libFuzzer target of the document writer and reader. An input that begins with the format's
// magic is read twice: as it is (the checksum makes nearly all of them fail early) and sealed
// with a fresh checksum so that the reader's structure checks are reached. Any other input is
// taken as HTML, the route converted Word files take into the model. Either way:
// - every document the reader accepts, written again, is accepted and equal (the same bytes
//   and the same text), and every document the model holds writes bytes the reader accepts;
// - every accepted document is laid out and painted, as the view and the printer would, so a
//   layout crash is found as a reader fault.
#include <QApplication>
#include <QImageReader>

#include <cstdlib>

#include "../paintpages.h"
#include "platform/document/documentbytes.h"
#include "platform/document/documentmodel.h"

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_document_bytes";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QImageReader::setAllocationLimit(64);
    return 0;
}

namespace {

// The model's document written, read back and written again: the reader accepts what the
// writer wrote, and the second document equals the first. A document the reader built holds
// nothing the writer leaves out, so its text comes back whole too.
void checkWriteReadInvariant(const DocumentModel &m, const char *origin, bool readerBuilt)
{
    const QByteArray written = m.save();
    DocumentModel again;
    QString error;
    if (!again.load(written, &error)) {
        qWarning("%s: the writer wrote bytes its reader refuses: %s", origin, qPrintable(error));
        std::abort();
    }
    if (again.save() != written || (readerBuilt && again.plainText() != m.plainText())) {
        qWarning("%s: the document read back differs from the one written", origin);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!DocumentReader::looksLikeDocumentBytes(raw)) {
        // HTML cannot be refused: whatever the model makes of it must be written soundly.
        DocumentModel m;
        m.setHtml(QString::fromUtf8(raw));
        doctest::paintEveryPage(m, 2);
        checkWriteReadInvariant(m, "html", false);
        return 0;
    }
    {
        DocumentModel m;
        if (m.load(raw)) {
            doctest::paintEveryPage(m, 2);
            checkWriteReadInvariant(m, "bytes", true);
        }
    }
    DocumentModel m;
    if (!m.load(DocumentWriter::seal(raw)))
        return 0;
    doctest::paintEveryPage(m, 2);
    checkWriteReadInvariant(m, "sealed bytes", true);
    return 0;
}
