// The document component on a 20-page record (text, three tables, 30 fields, two pictures):
// part 1, the model and DocumentBytes against Qt's HTML round trip of the same document;
// part 2, laying out and painting all pages, printing to PDF and scrolling, against the bare
// QTextDocument doing the same work.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/document/documentbytes.h"
#include "platform/document/documentcomponent.h"
#include "platform/document/documentmodel.h"
#include "platform/document/documentprinter.h"
#include "platform/document/pagedview.h"
#include "support/ratioreport.h"

using namespace platform;

namespace {

// buildRecord writes these into the text and BM_ReplaceText6 looks for them again, so both must
// use the same list.
const QStringList kPlaceholders = {"{姓名}", "{性别}", "{年龄}", "{入院日期}", "{诊断}", "{日期}"};

// Draws 20 white lines over the colour so that the PNG has some content to compress, then encodes
// it through a buffer that writes straight into the returned array.
QByteArray pictureBytes(QColor colour)
{
    QImage image(240, 120, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(Qt::white);
    for (int i = 0; i < 240; i += 12)
        p.drawLine(i, 0, 240 - i, 120);
    // The painter is ended before the image is saved, so that nothing is still drawing on it.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The record: about 20 A4 pages.
void buildRecord(DocumentModel &m)
{
    QTextDocument *doc = m.textDocument();
    QTextCursor c(doc);
    // Groups all insertions into one edit, so that Qt handles the change once at endEditBlock and
    // not after each of the many inserts.
    c.beginEditBlock();
    QTextCharFormat title;
    title.setFontPointSize(16);
    title.setFontWeight(QFont::Bold);
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centre);
    c.insertText(QStringLiteral("住院病历"), title);
    QTextBlockFormat body;
    body.setTextIndent(28);
    body.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    const QString sentence = QStringLiteral(
        "患者于入院前三天无明显诱因出现发热，体温最高 38.5℃，伴咳嗽、咳少量白色黏痰，无胸痛、咯血，"
        "自服感冒药后症状无明显缓解，遂来我院就诊。查体：神志清，精神可，双肺呼吸音粗，可闻及少许湿啰音。");
    int field = 0;
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setBorderCollapse(true);
    tf.setCellPadding(3);
    tf.setCellSpacing(0);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // addImage returns the name under which the model holds the picture. The image formats further
    // down refer to the pictures by that name.
    const QString picture1 = m.addImage(pictureBytes(Qt::darkBlue));
    const QString picture2 = m.addImage(pictureBytes(Qt::darkGreen));
    for (int p = 0; p < 200; ++p) {
        // The empty character format matters: without it the first paragraph would carry on in the
        // bold 16-point type of the title.
        c.insertBlock(body, QTextCharFormat());
        // Multiples of 6 below 200 would give 34 fields, so the second test stops at 30. They are
        // f0 at paragraph 0 up to f29 at paragraph 174, the names BM_SetFieldText30 fills.
        if (p % 6 == 0 && field < 30) {
            c.insertText(QStringLiteral("项目%1：").arg(field));
            m.insertField(c, QStringLiteral("f%1").arg(field), QStringLiteral("原值%1").arg(field));
            ++field;
        }
        // True for p = 3, 36, 69, 102, 135 and 168, where p / 33 runs from 0 to 5, so each of the
        // six placeholders appears exactly once.
        if (p % 33 == 3)
            c.insertText(kPlaceholders[(p / 33) % kPlaceholders.size()] + QStringLiteral(" "));
        c.insertText(sentence);
        // Paragraphs 40 and 100 get tables of 8 rows, named Tab2 and Tab3; paragraph 170 gets one
        // of 12 rows, named Tab4.
        if (p == 40 || p == 100 || p == 170) {
            QTextTable *t = c.insertTable(p == 170 ? 12 : 8, 4, tf);
            DocumentModel::setTableName(t, QStringLiteral("Tab%1").arg(p == 40 ? 2 : p == 100 ? 3 : 4));
            for (int r = 0; r < t->rows(); ++r)
                for (int col = 0; col < t->columns(); ++col)
                    t->cellAt(r, col).firstCursorPosition().insertText(QStringLiteral("单元格 %1-%2").arg(r).arg(col));
            // insertTable leaves the cursor in the first cell. Without this move the following
            // paragraphs would be inserted inside the table.
            c.movePosition(QTextCursor::End);
        }
        if (p == 60 || p == 140) {
            QTextImageFormat f;
            f.setName(p == 60 ? picture1 : picture2);
            f.setWidth(240);
            f.setHeight(120);
            c.insertImage(f);
        }
    }
    c.endEditBlock();
    m.setHeaderText(QStringLiteral("Quorvel 医院  住院病历"));
    m.setFooterText(QStringLiteral("第 {页码} 页 共 {总页数} 页"));
    m.setWatermarkText(QStringLiteral("生效"));
}

// Builds the record once and keeps it as both bytes and HTML, so that the two sides of each
// comparison start from the same content. Page size and font are kept for the bare documents.
struct Fixture {
    QTemporaryDir dir;
    QByteArray bytes;
    QString html;
    QSizeF pageSize;
    QFont font;
    int pages = 0;
    Fixture()
    {
        DocumentModel m;
        buildRecord(m);
        bytes = m.save();
        html = m.textDocument()->toHtml();
        pageSize = m.pageSize();
        font = m.textDocument()->defaultFont();
        pages = m.pageCount();
    }
};

Fixture &fixture()
{
    // Built on first use, which has to come after the application object exists because fonts and
    // text layout need it. main triggers it with its first printf.
    static Fixture f;
    return f;
}

// The bare QTextDocument that the ratios compare with: same page size and default font.
void prepareBare(QTextDocument &d)
{
    d.setDefaultFont(fixture().font);
    d.setPageSize(fixture().pageSize);
}

// Qt lays a document out lazily; asking for its full size makes it finish the layout. The size
// itself is not used.
void forceLayout(QTextDocument *d)
{
    benchmark::DoNotOptimize(d->documentLayout()->documentSize());
}

// ---- part 1 ----

void BM_LoadBytes(benchmark::State &state)
{
    // One model is loaded again in each pass, and no layout is asked for here;
    // BM_LoadBytesAndLayout adds that part.
    DocumentModel m;
    for (auto _ : state) {
        m.load(fixture().bytes);
        benchmark::DoNotOptimize(m.textDocument());
    }
}

void BM_SetHtml(benchmark::State &state)
{
    for (auto _ : state) {
        QTextDocument d;
        prepareBare(d);
        d.setHtml(fixture().html);
        benchmark::DoNotOptimize(d.characterCount());
    }
}

void BM_LoadBytesAndLayout(benchmark::State &state)
{
    DocumentModel m;
    for (auto _ : state) {
        m.load(fixture().bytes);
        // Asking the model's layout for the document size puts the layout work inside the timing,
        // as forceLayout does for the bare document.
        benchmark::DoNotOptimize(m.textLayout()->documentSize());
    }
}

void BM_SetHtmlAndLayout(benchmark::State &state)
{
    for (auto _ : state) {
        QTextDocument d;
        prepareBare(d);
        d.setHtml(fixture().html);
        forceLayout(&d);
    }
}

void BM_GetBytes(benchmark::State &state)
{
    DocumentModel m;
    // Loaded once off the clock, so only save() is timed.
    m.load(fixture().bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.save());
}

void BM_ToHtml(benchmark::State &state)
{
    QTextDocument d;
    prepareBare(d);
    // Parsed once before the loop, so that only writing the HTML is timed.
    d.setHtml(fixture().html);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.toHtml());
}

void BM_RoundTripBytes(benchmark::State &state)
{
    DocumentModel m;
    for (auto _ : state) {
        m.load(fixture().bytes);
        benchmark::DoNotOptimize(m.save());
    }
}

void BM_RoundTripHtml(benchmark::State &state)
{
    for (auto _ : state) {
        QTextDocument d;
        prepareBare(d);
        d.setHtml(fixture().html);
        benchmark::DoNotOptimize(d.toHtml());
    }
}

void BM_SetFieldText30(benchmark::State &state)
{
    DocumentModel m;
    for (auto _ : state) {
        state.PauseTiming();
        // Reloaded with the clock stopped, so that each pass replaces the original field texts and
        // not those set by the pass before.
        m.load(fixture().bytes);
        state.ResumeTiming();
        for (int i = 0; i < 30; ++i)
            m.setFieldText(QStringLiteral("f%1").arg(i), QStringLiteral("患者张三的第%1项").arg(i));
    }
}

void BM_ReplaceText6(benchmark::State &state)
{
    DocumentModel m;
    for (auto _ : state) {
        state.PauseTiming();
        // The reload is essential here: the first pass uses up the placeholders, and later ones
        // would search a text that no longer has them.
        m.load(fixture().bytes);
        state.ResumeTiming();
        for (const QString &p : kPlaceholders)
            m.replaceText(p, QStringLiteral("替换后的文字"));
    }
}

// ---- part 2 ----

double scaleAt120()
{
    // Must agree with the setZoom(120) calls, since it sizes the images for both sides and scales
    // the bare painting.
    return 1.2;
}

// Paints each page in turn into the same image, so the image is wiped first. Asking for the page
// count comes before any drawing and makes Qt finish the layout.
void paintBarePages(QTextDocument *d, QImage &image)
{
    const QSizeF page = fixture().pageSize;
    const double s = scaleAt120();
    const int n = d->pageCount();
    for (int i = 0; i < n; ++i) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(s, s);
        // Pages lie below one another in the document, so page i is brought to the top by moving
        // up i page heights. This follows scale(), so the distance is in document units: page 2 of
        // height 1000 moves by 2000, whatever the zoom.
        p.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        // The clip in the context lets the layout skip blocks outside the page, and the painter's
        // clip cuts off those that straddle its edge.
        ctx.clip = QRectF(0, i * page.height(), page.width(), page.height());
        p.setClipRect(ctx.clip);
        d->documentLayout()->draw(&p, ctx);
    }
}

void BM_LayoutAndPaintPages(benchmark::State &state)
{
    DocumentComponent c;
    c.resize(1000, 800);
    c.loadBytes(fixture().bytes);
    c.setZoom(120);
    QTextDocument *d = c.model().textDocument();
    const QSize size = (fixture().pageSize * scaleAt120()).toSize();
    for (auto _ : state) {
        // Marks the whole text as changed, so that it is laid out anew in each pass; otherwise
        // only the first pass would include layout.
        d->markContentsDirty(0, d->characterCount());
        QImage image(size, QImage::Format_RGB32);
        const int n = c.pageCount();
        for (int i = 0; i < n; ++i) {
            image.fill(Qt::white);
            QPainter p(&image);
            c.view()->paintPage(&p, i);
        }
        benchmark::DoNotOptimize(image);
    }
}

void BM_BareLayoutAndPaintPages(benchmark::State &state)
{
    DocumentModel m;
    m.load(fixture().bytes);
    // clone() returns a document without a parent, so the unique_ptr owns it. It carries the same
    // content as the model but none of the component's painting.
    std::unique_ptr<QTextDocument> d(m.textDocument()->clone());
    d->setPageSize(fixture().pageSize);
    // Using the model's own layout device gives both sides the same font metrics, and so
    // comparable line breaks and pages.
    d->documentLayout()->setPaintDevice(DocumentModel::layoutDevice());
    const QSize size = (fixture().pageSize * scaleAt120()).toSize();
    for (auto _ : state) {
        d->markContentsDirty(0, d->characterCount());
        QImage image(size, QImage::Format_RGB32);
        paintBarePages(d.get(), image);
        benchmark::DoNotOptimize(image);
    }
}

void BM_PrintPdf(benchmark::State &state)
{
    DocumentModel m;
    m.load(fixture().bytes);
    const QString path = fixture().dir.filePath("ours.pdf");
    // Every pass writes to the same path; loading the model is not part of the timing.
    for (auto _ : state)
        DocumentPrinter::printToPdf(m, path);
}

void BM_BarePrintPdf(benchmark::State &state)
{
    DocumentModel m;
    m.load(fixture().bytes);
    std::unique_ptr<QTextDocument> d(m.textDocument()->clone());
    d->setPageSize(fixture().pageSize);
    d->documentLayout()->setPaintDevice(DocumentModel::layoutDevice());
    const QString path = fixture().dir.filePath("bare.pdf");
    for (auto _ : state) {
        // The printer is set up anew inside the clock, since a print to PDF includes that work.
        // Full-page mode measures from the paper's edge and not from the printer's margins.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setFullPage(true);
        d->print(&printer);
    }
}

// Kept outside the benchmark because main prints it after the run. It stays 0 when the scrolling
// benchmark is filtered out.
double scrollFps = 0;

void BM_ScrollFramesPerSecond(benchmark::State &state)
{
    DocumentComponent c;
    c.resize(1000, 800);
    c.show();
    c.loadBytes(fixture().bytes);
    c.setZoom(120);
    // Lets the events queued by showing, loading and zooming be handled before scrolling starts,
    // so that they do not fall into the first frames.
    QApplication::processEvents();
    PagedView *v = c.view();
    QScrollBar *bar = v->verticalScrollBar();
    qint64 frames = 0;
    QElapsedTimer timer;
    qint64 elapsed = 0;
    for (auto _ : state) {
        timer.start();
        // First page to last in steps of a third of the view.
        for (int y = 0; y <= bar->maximum(); y += v->viewport()->height() / 3) {
            // With a viewport 780 high the bar moves 260 at a time, so neighbouring frames share
            // two thirds of their content.
            bar->setValue(y);
            // repaint() draws at once, whereas update() would let several steps merge into one
            // paint and the frame count would be wrong.
            v->viewport()->repaint();
            ++frames;
        }
        elapsed += timer.nsecsElapsed();
    }
    // Nanoseconds to frames per second: 120 frames in 1,500,000,000 ns give 80. The library may
    // call the function several times to settle the iteration count, and the last call's value
    // remains.
    scrollFps = elapsed > 0 ? frames * 1e9 / elapsed : 0;
    state.counters["fps"] = scrollFps;
    state.SetItemsProcessed(frames);
}

} // namespace

BENCHMARK(BM_LoadBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBytesAndLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetHtmlAndLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundTripBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundTripHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetFieldText30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceText6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutAndPaintPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLayoutAndPaintPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePrintPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFramesPerSecond)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Also builds the fixture before any benchmark runs. The sizes are cast to 64 bits to match
    // %lld.
    std::printf("record: %d pages, %lld bytes as DocumentBytes, %lld characters of HTML\n", fixture().pages,
                qint64(fixture().bytes.size()), qint64(fixture().html.size()));
    // Each entry names a benchmark, the one it is set against and a factor. The two editing
    // benchmarks have 0 there and are set beside a whole HTML round trip.
    const int rc = benchsupport::runWithRatios(argc, argv,
        {{"BM_LoadBytes", "BM_SetHtml", 1.0},
         {"BM_LoadBytesAndLayout", "BM_SetHtmlAndLayout", 1.0},
         {"BM_GetBytes", "BM_ToHtml", 1.0},
         {"BM_RoundTripBytes", "BM_RoundTripHtml", 1.0},
         {"BM_SetFieldText30", "BM_RoundTripHtml", 0},
         {"BM_ReplaceText6", "BM_RoundTripHtml", 0},
         {"BM_LayoutAndPaintPages", "BM_BareLayoutAndPaintPages", 1.5},
         {"BM_PrintPdf", "BM_BarePrintPdf", 1.5}});
    // The frame rate is only printed: falling below 60 does not change the exit code, which comes
    // from runWithRatios alone.
    if (scrollFps > 0)
        std::printf("scrolling: %.0f frames per second%s\n", scrollFps, scrollFps >= 60 ? "  (within goal: 60)" : "  (BELOW GOAL: 60)");
    return rc;
}
