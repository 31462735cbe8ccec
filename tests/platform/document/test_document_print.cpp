// Printing: to PDF without a printer, read back with pdftotext; the printed pages equal the
// pages shown; the print, preview, print setup and page setup dialogs.
#include "documenttesthelpers.h"

#include "platform/document/pagedview.h"
#include "support/environment.h"

#include "platform/document/documentdialogs.h"
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace platform;

namespace {

// The "-" makes pdftotext write to standard output instead of a file. Pages come back separated by
// form feeds, which printToPdfAndReadBack splits on. If the program does not start, the result is
// an empty string, so the caller's search for a text fails.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the count from pdfinfo's "Pages:" line: the label is six characters long, so "Pages:   3"
// leaves "   3", trimmed to 3. Without such a line the result is -1, which no document's page
// count equals, so the comparison in the caller fails.
int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &line : info.split('\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// A record of three pages with every decoration.
void buildPrintedRecord(DocumentComponent &c, const QString &folder)
{
    DocumentModel &m = c.model();
    QTextCursor cur(m.textDocument());
    cur.insertText(QStringLiteral("首次病程录"));
    for (int i = 0; i < 100; ++i) {
        cur.insertBlock();
        cur.insertText(QStringLiteral("第%1段：患者入院长无明显诱因出现发热咳嗽，体温 38.5℃，双肺呼吸音粗。").arg(i + 1));
        // The table comes after the sixth paragraph, early enough to land on page 1, where
        // printToPdfAndReadBack looks for its cells.
        if (i == 5) {
            QTextTableFormat tf;
            tf.setBorder(1);
            tf.setBorderCollapse(true);
            QTextTable *t = cur.insertTable(2, 2, tf);
            DocumentModel::setTableName(t, QStringLiteral("Tab2"));
            // insertTable leaves the cursor in the first cell. Without this move the remaining
            // paragraphs would be typed into the table.
            cur.movePosition(QTextCursor::End);
        }
    }
    // Rows and columns count from 1 here, so (1, 1) and (2, 2) are the opposite corners of the 2
    // by 2 table.
    c.setTableCell("Tab2", 1, 1, "表格甲");
    c.setTableCell("Tab2", 2, 2, "表格乙");
    c.setPageHeaderText("Quorvel 医院  住院病历");
    c.insertPageNumber();
    c.setWatermarkColour(0x0000FF);
    c.setWatermarkText("生效");
    c.resetAfterLoad(false);   // the caret on page 1: the picture goes there
    // The four numbers are left, top, right and bottom: 620 - 500 = 120 and 140 - 80 = 60, the
    // picture's own size, so it is not stretched.
    c.insertPicture(500, 80, 620, 140, doctest::writePicture(folder, "sign.png", QSize(120, 60), Qt::darkBlue));
    c.resetAfterLoad(false);
}

// Mean absolute difference of two page pictures, in grey levels (0..255), after both are
// reduced to a quarter of their size: what a reader sees, not how two rasterisers smooth
// glyph edges or where they put a baseline within a pixel.
double difference(const QImage &a, const QImage &b)
{
    // Both pictures are forced to the size taken from the first, whatever their proportions, so a
    // page one or two pixels larger still matches and the loop below can use one set of indexes
    // for both. A page of 800 by 1100 becomes 200 by 275.
    const QSize small = a.size() / 4;
    const QImage x = a.convertToFormat(QImage::Format_Grayscale8).scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage y = b.convertToFormat(QImage::Format_Grayscale8).scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 sum = 0;
    // Grayscale8 holds one byte per pixel, but rows may be padded, so each row is fetched by
    // itself and only width() bytes of it are read.
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row);
        const uchar *q = y.constScanLine(row);
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(int(p[col]) - int(q[col]));
    }
    // The result is 0 for equal pictures and 255 for black against white. Neither picture may be
    // empty, since the divisor is the pixel count.
    return double(sum) / (x.width() * x.height());
}

} // namespace

// Each test builds its own component, and the PDF names differ, so the tests share only the
// temporary folder and do not depend on each other's order.
class TestDocumentPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QUORVEL_REQUIRE_PROGRAM("pdftotext", "pdftotext (poppler-utils)");
    }

    void printToPdfAndReadBack()
    {
        DocumentComponent c;
        buildPrintedRecord(c, dir.path());
        // The count is taken from the component before printing; pdfinfo must then report the
        // same, which shows that paper and screen break the pages alike.
        const int pages = c.pageCount();
        QVERIFY(pages >= 3);
        const QString pdf = dir.filePath("record.pdf");
        QVERIFY(c.printToPdf(pdf));
        QCOMPARE(pdfPages(pdf), pages);
        const QString text = pdfText(pdf);
        const QStringList perPage = text.split('\f');
        // pdftotext ends each page with a form feed, so three pages split into four pieces, the
        // last one empty. Hence at least, not exactly, the page count.
        QVERIFY(perPage.size() >= pages);
        // pdftotext lays text out with its own spacing: compare with runs of blanks as one.
        for (int p = 0; p < pages; ++p) {
            const QString page = perPage[p].simplified();
            QVERIFY2(page.contains(QStringLiteral("Quorvel 医院 住院病历")), qPrintable(page.left(300)));
            // Blanks are removed altogether because the extracted spacing around the numbers may
            // vary. On page 2 of 3 the text looked for is 第2页共3页.
            QVERIFY2(QString(page).remove(' ').contains(QStringLiteral("第%1页共%2页").arg(p + 1).arg(pages)),
                     qPrintable(page.right(300)));
            QVERIFY(QString(page).remove(QLatin1Char(' ')).contains(QStringLiteral("生效")));  // rotated: letters apart
        }
        // 宋体 text extracts exactly (入, 长 and 无 included).
        QVERIFY(perPage[0].simplified().contains(QStringLiteral("第1段：患者入院长无明显诱因出现发热咳嗽，体温 38.5℃，双肺呼吸音粗。")));
        QVERIFY(perPage[0].contains(QStringLiteral("表格甲")));
        QVERIFY(perPage[0].contains(QStringLiteral("表格乙")));
        QVERIFY(text.contains(QStringLiteral("第100段")));
    }

    void printedPagesEqualShownPages()
    {
        QUORVEL_REQUIRE_PROGRAM("pdftoppm", "pdftoppm (poppler-utils)");
        DocumentComponent c;
        buildPrintedRecord(c, dir.path());
        // Zoom 100 belongs with the 96 dpi given to pdftoppm below: both pictures must have the
        // same scale for the size check and the comparison.
        c.setZoom(100);
        const QString pdf = dir.filePath("compare.pdf");
        QVERIFY(c.printToPdf(pdf));
        for (int p = 0; p < c.pageCount(); ++p) {
            const QImage shown = c.view()->renderPage(p);
            // Kept beside the test program to look at.
            shown.save(QCoreApplication::applicationDirPath() + QStringLiteral("/document-shown-%1.png").arg(p + 1));
            QProcess r;
            const QString prefix = dir.filePath(QStringLiteral("printed-%1").arg(p + 1));
            // Equal -f and -l values pick one page, and -singlefile keeps pdftoppm from adding a
            // page number to the name, so the result is exactly the prefix plus ".png".
            r.start("pdftoppm", {"-png", "-r", "96", "-f", QString::number(p + 1), "-l", QString::number(p + 1),
                                 "-singlefile", pdf, prefix});
            QVERIFY(r.waitForFinished(60000));
            const QImage printed(prefix + ".png");
            QVERIFY(!printed.isNull());
            printed.save(QCoreApplication::applicationDirPath() + QStringLiteral("/document-printed-%1.png").arg(p + 1));
            // Page sizes are seldom whole pixels: 210 mm at 96 dpi is 793.7. The two sides may
            // round differently, so two pixels are allowed.
            QVERIFY(std::abs(printed.width() - shown.width()) <= 2);
            QVERIFY(std::abs(printed.height() - shown.height()) <= 2);
            const double d = difference(shown, printed);
            qInfo("page %d: mean difference between shown and printed %.2f grey levels", p + 1, d);
            QVERIFY2(d < 3, qPrintable(QStringLiteral("page %1 differs by %2").arg(p + 1).arg(d)));
        }
        // A page of another document differs clearly, so the measure means something.
        DocumentComponent other;
        other.insertTextAtCaret("别的内容");
        other.setZoom(100);
        const double unlike = difference(other.view()->renderPage(0), c.view()->renderPage(0));
        qInfo("a page of another document: mean difference %.2f grey levels", unlike);
        QVERIFY(unlike > 10);
    }

    void protectedDocumentPrints()
    {
        DocumentComponent c;
        buildPrintedRecord(c, dir.path());
        // The mode is switched on only after the record is built, because a protected document
        // refuses edits. Printing must still work.
        c.setDocumentMode(true);
        const QString pdf = dir.filePath("protected.pdf");
        QVERIFY(c.printToPdf(pdf));
        QVERIFY(pdfText(pdf).contains(QStringLiteral("表格甲")));
    }

    void printDialogPrintsToTheChosenFile()
    {
        DocumentComponent c;
        buildPrintedRecord(c, dir.path());
        const QString pdf = dir.filePath("dialog.pdf");
        doctest::DialogRecorder dialogs;
        // The handler stands in for the user while the form is open. It turns the dialog's own
        // printer to a PDF file, so accepting needs no real printer. It must be queued before
        // printDocument() asks for it.
        dialogs.answers.append([&](const DialogRequest &r) {
            auto *d = qobject_cast<QPrintDialog *>(r.form);
            d->printer()->setOutputFormat(QPrinter::PdfFormat);
            d->printer()->setOutputFileName(pdf);
            DialogAnswer a;
            a.button = QDialog::Accepted;
            return a;
        });
        c.printDocument();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].kind, DialogRequest::Form);
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("打印"));
        QCOMPARE(pdfPages(pdf), c.pageCount());
        // Cancelled: nothing is printed.
        QFile::remove(pdf);
        // The first output has just been removed, so a file found after this call could only come
        // from the rejected dialog.
        dialogs.answers.append([](const DialogRequest &) { DialogAnswer a; a.button = QDialog::Rejected; return a; });
        c.printDocument();
        QVERIFY(!QFile::exists(pdf));
    }

    void previewAndPrintSetupUseTheirDialogs()
    {
        DocumentComponent c;
        buildPrintedRecord(c, dir.path());
        doctest::DialogRecorder dialogs;
        bool previewed = false;
        // The flag is set inside the handler, so it stays false both when another kind of form
        // appears and when none does.
        dialogs.answers.append([&](const DialogRequest &r) {
            previewed = qobject_cast<QPrintPreviewDialog *>(r.form) != nullptr;
            DialogAnswer a;
            a.button = QDialog::Rejected;
            return a;
        });
        c.printPreview();
        QVERIFY(previewed);
        bool setup = false;
        dialogs.answers.append([&](const DialogRequest &r) {
            // Print setup shows the same class of form as printing does; the caption tells the two
            // apart.
            setup = qobject_cast<QPrintDialog *>(r.form) != nullptr && r.caption == QStringLiteral("打印设置");
            DialogAnswer a;
            a.button = QDialog::Accepted;
            return a;
        });
        c.printSetup();
        QVERIFY(setup);
    }

    void pageSetupChangesThePages()
    {
        DocumentComponent c;
        buildPrintedRecord(c, dir.path());
        doctest::DialogRecorder dialogs;
        dialogs.answers.append([](const DialogRequest &r) {
            auto *d = qobject_cast<PageSetupDialog *>(r.form);
            // Margins are given as left, top, right, bottom. A5 landscape is 210 by 148 mm, which
            // leaves 190 by 124 mm for text, so the record needs more pages than before.
            d->setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                         QMarginsF(10, 12, 10, 12), QPageLayout::Millimeter));
            DialogAnswer a;
            a.button = QDialog::Accepted;
            return a;
        });
        c.getPageObject()->pageSetup();
        QCOMPARE(c.pageLayout().pageSize().id(), QPageSize::A5);
        QCOMPARE(c.pageLayout().orientation(), QPageLayout::Landscape);
        QVERIFY(c.pageCount() > 3);
        const QString pdf = dir.filePath("a5.pdf");
        QVERIFY(c.printToPdf(pdf));
        QCOMPARE(pdfPages(pdf), c.pageCount());
        // A fresh component gets the A5 layout only from the saved bytes; the equal page count
        // shows that it also breaks the text in the same way.
        DocumentComponent d;
        d.loadBytes(c.getBytes());
        QCOMPARE(d.pageLayout().pageSize().id(), QPageSize::A5);
        QCOMPARE(d.pageCount(), c.pageCount());
    }

private:
    // The folder is deleted with this object, which is why pictures meant to be looked at are
    // saved beside the program instead.
    QTemporaryDir dir;
};

QTEST_MAIN(TestDocumentPrint)
#include "test_document_print.moc"
