// libFuzzer target of the DocumentBytes reader. Every input is read twice: as it is (the
// checksum makes nearly all of them fail early) and sealed with a fresh checksum so that the
// reader's structure checks are reached. What is accepted must write bytes that read back to
// the same bytes, and its layout is made, as the view would make it.
#include <QGuiApplication>
#include <QImageReader>

#include <cstdlib>

#include "platform/document/documentbytes.h"
#include "platform/document/documentmodel.h"

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_document_bytes";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    QImageReader::setAllocationLimit(64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        DocumentModel m;
        m.load(raw);
    }
    DocumentModel m;
    if (!m.load(DocumentWriter::seal(raw)))
        return 0;
    const QByteArray again = m.save();
    DocumentModel m2;
    QString error;
    if (!m2.load(again, &error)) {
        qWarning("accepted bytes wrote bytes that do not read: %s", qPrintable(error));
        std::abort();
    }
    if (m2.save() != again) {
        qWarning("accepted bytes do not round-trip");
        std::abort();
    }
    (void)m.pageCount();
    return 0;
}
