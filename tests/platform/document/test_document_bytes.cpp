// DocumentBytes: exact round trips of every element, across instances, and safe refusal of
// malformed, truncated and foreign byte blocks.
#include "documenttesthelpers.h"
#include "paintpages.h"

#include "platform/document/documentbytes.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

using namespace platform;

namespace {

// Qt returns the properties as a map sorted by key, so equal formats give equal text whatever
// order they were set in.
QString describeFormat(const QTextFormat &f)
{
    QString out;
    QDebug d(&out);
    d.nospace();
    const auto props = f.properties();
    for (auto it = props.cbegin(); it != props.cend(); ++it) {
        // The object index numbers a list, frame or table inside its own document, so two equal
        // documents may differ in it; compared, it would fail a correct round trip.
        if (it.key() == QTextFormat::ObjectIndex)
            continue;
        // The key is in hex, as in Qt's property enum, and the variant is printed with its type,
        // so an int that came back as a double shows up too.
        d << Qt::hex << it.key() << Qt::dec << '=' << it.value() << ';';
    }
    return out;
}

// Walks one frame in document order and appends a line per block, fragment, table and cell. Plain
// child frames are entered by recursion; tables are written out here cell by cell.
void describeFrame(QTextFrame *frame, QString &out)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child)) {
                out += QStringLiteral("[table %1x%2 %3]\n").arg(table->rows()).arg(table->columns()).arg(describeFormat(table->format()));
                for (int r = 0; r < table->rows(); ++r) {
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        // For a merged cell, cellAt gives the same cell at each position it
                        // covers. With a 2x2 cell at (1,0), the positions (1,1), (2,0) and (2,1)
                        // still answer row 1, column 0, so it is described once, at its top left
                        // corner.
                        if (cell.row() != r || cell.column() != c)
                            continue;
                        out += QStringLiteral("[cell %1,%2 span %3,%4 %5]\n").arg(r).arg(c).arg(cell.rowSpan())
                                   .arg(cell.columnSpan()).arg(describeFormat(cell.format()));
                        for (auto ci = cell.begin(); !ci.atEnd(); ++ci) {
                            // A frame inside a cell leaves just this mark; its contents are not
                            // described, so a difference within a nested table has to show in the
                            // bytes or the plain text instead.
                            if (ci.currentFrame())
                                out += QStringLiteral("[nested]\n");
                            else {
                                const QTextBlock b = ci.currentBlock();
                                out += QStringLiteral("  block %1\n").arg(describeFormat(b.blockFormat()));
                                for (auto fi = b.begin(); !fi.atEnd(); ++fi)
                                    out += QStringLiteral("    '%1' %2\n").arg(fi.fragment().text(), describeFormat(fi.fragment().charFormat()));
                            }
                        }
                    }
                }
            } else {
                out += QStringLiteral("[frame]\n");
                describeFrame(child, out);
            }
        } else {
            const QTextBlock b = it.currentBlock();
            out += QStringLiteral("block %1 list=%2\n").arg(describeFormat(b.blockFormat())).arg(b.textList() ? describeFormat(b.textList()->format()) : QString());
            for (auto fi = b.begin(); !fi.atEnd(); ++fi)
                out += QStringLiteral("  '%1' %2\n").arg(fi.fragment().text(), describeFormat(fi.fragment().charFormat()));
        }
    }
}

// A description of everything a document holds, made without our writer.
QString describe(const DocumentModel &m)
{
    QString out;
    describeFrame(m.textDocument()->rootFrame(), out);
    QDebug d(&out);
    d << m.pageLayout() << m.headerText() << m.headerAlignment() << m.footerText() << m.footerAlignment()
      << m.watermarkText() << m.watermarkColour() << m.sheetName();
    // Pictures enter by name and byte count; roundTripOfEveryElement compares the bytes of the
    // first one itself.
    for (const FloatingObject &o : m.floatingObjects())
        d << o.kind << o.page << o.rect << o.imageName << m.imageBytes(o.imageName).size() << o.text << o.fontFamily
          << o.fontPointSize << o.textColour << o.border << o.points << o.penColour << o.penWidth;
    return out;
}

// Numbers in the format are little-endian whatever machine the test runs on: u32(2) is 02 00 00
// 00.
QByteArray u32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// Strings carry their length in bytes, not characters: "宋体" is written as 6 followed by six bytes.
QByteArray text(const QByteArray &utf8)
{
    return u32(quint32(utf8.size())) + utf8;
}

// The tag must have four characters, since exactly four are copied; that is why the end tag is
// spelled "END " with a space.
QByteArray chunk(const char *tag, const QByteArray &payload)
{
    return QByteArray(tag, 4) + u32(quint32(payload.size())) + payload;
}

// The bit pattern of the double is copied, not its value converted, so infinity can be written as
// well; the "infinite real" row relies on that.
QByteArray f64(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian(bits, b);
    return QByteArray(b, 8);
}

// Eight bytes of magic, then the format version 1 as a little-endian number: 12 bytes before the
// first chunk.
const QByteArray kHeader = QByteArray("QVDOC\r\n\x1a", 8) + QByteArray("\x01\x00\x00\x00", 4);

// A minimal valid document: one block, one format of each kind used.
QByteArray infoChunk(quint32 chars) { return chunk("INFO", u32(chars) + text("宋体") + f64(10.5)); }
// Two formats without properties: number 0 of kind 1, for paragraphs, and number 1 of kind 2, for
// characters. The builders below refer to them by these numbers.
QByteArray formatsOk() { return chunk("FMTS", u32(2) + QByteArray("\x01", 1) + u32(0) + QByteArray("\x02", 1) + u32(0)); }
// A body of one element of kind 1, a paragraph. After its two format numbers comes the list
// number, where 0xFFFFFFFF stands for no list, then the fragment count and the fragments. The
// default format numbers fit formatsOk; the tests pass others to break exactly that link.
QByteArray oneBlock(const QByteArray &fragmentText, quint32 blockFormat = 0, quint32 charFormat = 1)
{
    QByteArray b = u32(1) + QByteArray("\x01", 1) + u32(blockFormat) + u32(charFormat) + u32(0xFFFFFFFF);
    // An empty text gives a paragraph with no fragments, not one empty fragment, which the reader
    // refuses. The "empty fragment" row therefore spells out its own body.
    if (fragmentText.isEmpty())
        return chunk("BODY", b + u32(0));
    return chunk("BODY", b + u32(1) + u32(charFormat) + text(fragmentText));
}

} // namespace

// Two kinds of input are used: documents built through DocumentComponent, for the round trips, and
// blocks put together by hand with the helpers above, for the refusals. The hand-made ones fix the
// format byte by byte, so a change of layout in the writer and reader together still fails here.
class TestDocumentBytes : public QObject {
    Q_OBJECT
private slots:
    // Pictures for the built documents go into this directory. When this check fails, Qt Test runs
    // none of the tests that would need it.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void roundTripOfEveryElement()
    {
        DocumentComponent a;
        doctest::buildEveryElement(a, dir.path());
        const QByteArray bytes = a.getBytes();
        QVERIFY(DocumentReader::looksLikeDocumentBytes(bytes));

        DocumentComponent b;
        QVERIFY2(b.loadBytes(bytes), qPrintable(b.lastError()));
        // Equal bytes alone would not notice an element that the writer leaves out both times; the
        // description compared next is made without the writer and does notice it.
        QCOMPARE(b.getBytes(), bytes);
        QCOMPARE(describe(b.model()), describe(a.model()));
        // (toHtml is not compared: Qt 6.4 writes an uninitialised width for merged cells.)
        QCOMPARE(b.model().textDocument()->toPlainText(), a.model().textDocument()->toPlainText());
        QCOMPARE(b.plainText(), a.plainText());
        QCOMPARE(b.fieldNames(), (QStringList{"xm", "zyh", "ys"}));
        QCOMPARE(b.fieldText("xm"), QStringLiteral("张三"));
        // A field with no text must keep its name in the list above and come back empty.
        QCOMPARE(b.fieldText("zyh"), QString());
        QCOMPARE(b.tableNames(), (QStringList{"Tab2", "Tab4"}));
        QCOMPARE(b.getTableCell("Tab2", 1, 2), QStringLiteral("锁定"));
        QVERIFY(DocumentModel::isCellLocked(b.model().table("Tab2")->cellAt(0, 1)));
        // The neighbouring cell shows that the lock belongs to one cell and has not spread over
        // the row or the table.
        QVERIFY(!DocumentModel::isCellLocked(b.model().table("Tab2")->cellAt(0, 0)));
        QCOMPARE(b.model().table("Tab2")->cellAt(1, 0).rowSpan(), 2);
        QCOMPARE(b.model().table("Tab2")->cellAt(1, 0).columnSpan(), 2);
        QCOMPARE(b.pageHeaderText(), a.pageHeaderText());
        QCOMPARE(b.pageFooterText(), a.pageFooterText());
        QCOMPARE(b.watermarkText(), QStringLiteral("生效"));
        QCOMPARE(b.watermarkColour(), 0x0000FF);
        QCOMPARE(b.sheetName(), QStringLiteral("  病程记录  "));
        QCOMPARE(b.pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(b.pageLayout().pageSize().id(), QPageSize::A5);
        QCOMPARE(b.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(15, 20, 15, 18));
        QCOMPARE(b.model().floatingObjects(), a.model().floatingObjects());
        QCOMPARE(b.model().floatingObjects().size(), 3);
        const QString picture = b.model().floatingObjects()[0].imageName;
        QCOMPARE(b.model().imageBytes(picture), a.model().imageBytes(picture));
        QVERIFY(!b.model().image(picture).isNull());
        // Loading puts in a great deal of content, yet the result must count as unchanged.
        QVERIFY(!b.isModified());
    }

    void roundTripAcrossInstancesAfterFills()
    {
        // 办公组件 and 办公组件_处方: bytes from either load into either.
        DocumentComponent record, prescription;
        // Only this one is built; the other gets its fields and tables purely from the bytes, and
        // must then accept fills like a document built in place.
        doctest::buildEveryElement(record, dir.path());
        record.setFieldText("zyh", "20240001");
        record.setTableCell("Tab4", 12, 4, "甘草 6g");
        const QByteArray bytes = record.getBytes();
        QVERIFY(prescription.loadBytes(bytes));
        QCOMPARE(prescription.fieldText("zyh"), QStringLiteral("20240001"));
        QCOMPARE(prescription.getTableCell("Tab4", 12, 4), QStringLiteral("甘草 6g"));
        prescription.setFieldText("xm", "王五");
        QVERIFY(record.loadBytes(prescription.getBytes()));
        QCOMPARE(record.fieldText("xm"), QStringLiteral("王五"));
        // The fill made in the second document has travelled back, so both now hold the same
        // content and must write the same bytes.
        QCOMPARE(record.getBytes(), prescription.getBytes());
        QCOMPARE(describe(record.model()), describe(prescription.model()));
    }

    // Two documents built separately from the same steps give the same bytes, so nothing that
    // differs from one instance to another may reach them.
    void bytesAreDeterministic()
    {
        DocumentComponent a, b;
        doctest::buildEveryElement(a, dir.path());
        doctest::buildEveryElement(b, dir.path());
        QCOMPARE(a.getBytes(), b.getBytes());
        // Read back and written again, the same bytes.
        DocumentComponent c;
        QVERIFY(c.loadBytes(a.getBytes()));
        QCOMPARE(c.getBytes(), a.getBytes());
    }

    void emptyBytesGiveAnEmptyDocument()
    {
        DocumentComponent c;
        // Filled first, so that the checks below show the old content, watermark, page setup and
        // floating objects being dropped, not merely absent.
        doctest::buildEveryElement(c, dir.path());
        QVERIFY(!c.isEmpty());
        // No bytes at all is a valid input that means an empty document. It is the one length for
        // which everyTruncationIsRefused expects no refusal.
        QVERIFY(c.loadBytes(QByteArray()));
        QVERIFY(c.isEmpty());
        QCOMPARE(c.plainText(), QString());
        QVERIFY(c.fieldNames().isEmpty());
        QCOMPARE(c.watermarkText(), QString());
        QCOMPARE(c.sheetName(), QStringLiteral("工作表1"));
        QCOMPARE(c.pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(c.pageLayout().orientation(), QPageLayout::Portrait);
        QVERIFY(c.model().floatingObjects().isEmpty());
        // An empty document's bytes load back into an empty document.
        DocumentComponent d;
        QVERIFY(d.loadBytes(c.getBytes()));
        QVERIFY(d.isEmpty());
    }

    // The writer never writes what its reader refuses: a picture the store has no data for (as a
    // converted Word file's pictures arrive) and characters a fragment may not hold are left out,
    // and the rest of the page reopens.
    void writtenBytesAlwaysReadBack()
    {
        DocumentModel m;
        QTextCursor cursor(m.textDocument());
        cursor.insertText(QStringLiteral("图片前"));
        QTextImageFormat missing;
        // Only the name is put into the document; the picture store gets no data for it.
        missing.setName(QStringLiteral("src_html_m1a2b3c4.png"));
        cursor.insertImage(missing);
        QTextImageFormat stored;
        stored.setName(m.addImage(QImage(doctest::writePicture(dir.path(), "kept.png", QSize(8, 6), Qt::blue))));
        cursor.insertImage(stored);
        // An object replacement character as ordinary text has no picture behind it. The reader
        // refuses that combination, so the writer has to drop the character and keep the text
        // after it.
        cursor.insertText(QString(QChar(QChar::ObjectReplacementCharacter)) + QStringLiteral("图片后"));
        DocumentModel back;
        QString error;
        QVERIFY2(back.load(m.save(), &error), qPrintable(error));
        QCOMPARE(back.plainText(), QStringLiteral("图片前图片后"));
        // Three such characters went in: the picture without data, the stored one and the loose
        // one. Only the stored one may come back.
        QCOMPARE(back.textDocument()->toRawText().count(QChar::ObjectReplacementCharacter), 1);
        QCOMPARE(back.imageStore().keys(), QStringList{stored.name()});
    }

    void malformedBytesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // a part of the error: the row is refused for that
        // The count 3 is "ab" plus the end of its paragraph. Most rows below change one thing in
        // this document, so that the reader gets as far as that fault.
        const QByteArray good = kHeader + infoChunk(3) + formatsOk() + oneBlock("ab");
        // seal adds the end chunk with a checksum that fits. Without it the rows below would be
        // refused for the missing end chunk and never reach the check they name.
        QTest::newRow("the minimal document itself") << DocumentWriter::seal(good) << QString();
        QTest::newRow("plain text") << QByteArray("姓名：张三\r\n性别：男") << QStringLiteral("不是Quorvel文档数据");
        QTest::newRow("a PNG file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QStringLiteral("不是Quorvel文档数据");
        QTest::newRow("HTML") << QByteArray("<html><body>text</body></html>") << QStringLiteral("不是Quorvel文档数据");
        QTest::newRow("magic only") << QByteArray("QVDOC\r\n\x1a", 8) << QStringLiteral("数据在header处提前结束");
        // A beginning of the magic counts as a cut-off document, not as foreign data, hence the
        // same reason as for the magic alone.
        QTest::newRow("one byte") << QByteArray("Q") << QStringLiteral("数据在header处提前结束");
        QTest::newRow("zeros") << QByteArray(4096, '\0') << QStringLiteral("不是Quorvel文档数据");
        QTest::newRow("version 2") << DocumentWriter::seal(QByteArray("QVDOC\r\n\x1a\x02\x00\x00\x00", 12) + infoChunk(3) + formatsOk() + oneBlock("ab")) << QStringLiteral("较新版本的程序保存（格式版本2）");
        QTest::newRow("no END chunk") << good << QStringLiteral("缺少结束块");
        QTest::newRow("wrong checksum") << good + chunk("END ", u32(12345)) << QStringLiteral("校验和不符");
        QTest::newRow("data after END") << DocumentWriter::seal(good) + QByteArray("x") << QStringLiteral("结束块无效");
        // The length claims nearly 4 GB while just the 12 bytes of the end chunk follow.
        QTest::newRow("chunk longer than the data") << DocumentWriter::seal(kHeader + QByteArray("INFO", 4) + u32(0xFFFFFF00)) << QStringLiteral("数据在chunk处提前结束");
        QTest::newRow("missing BODY") << DocumentWriter::seal(kHeader + infoChunk(3) + formatsOk()) << QStringLiteral("缺少必需的数据块");
        QTest::newRow("missing FMTS") << DocumentWriter::seal(kHeader + infoChunk(3) + oneBlock("ab")) << QStringLiteral("缺少必需的数据块");
        QTest::newRow("duplicate chunk") << DocumentWriter::seal(kHeader + infoChunk(3) + infoChunk(3) + formatsOk() + oneBlock("ab")) << QStringLiteral("数据块重复");
        QTest::newRow("character count differs") << DocumentWriter::seal(kHeader + infoChunk(99) + formatsOk() + oneBlock("ab")) << QStringLiteral("正文长度不符");
        QTest::newRow("format index out of range") << DocumentWriter::seal(kHeader + infoChunk(3) + formatsOk() + oneBlock("ab", 0, 7)) << QStringLiteral("格式编号超出范围");
        // Both numbers exist, but the paragraph points at format 1, which is a character format.
        QTest::newRow("format of the wrong kind") << DocumentWriter::seal(kHeader + infoChunk(3) + formatsOk() + oneBlock("ab", 1, 1)) << QStringLiteral("格式种类与用途不符");
        // The count is refused by comparison with the bytes left, of which there are none.
        QTest::newRow("huge format count") << DocumentWriter::seal(kHeader + infoChunk(3) + chunk("FMTS", u32(0xFFFFFFFF)) + oneBlock("ab")) << QStringLiteral("formats的个数超出数据长度");
        QTest::newRow("invalid UTF-8") << DocumentWriter::seal(kHeader + infoChunk(3) + formatsOk() + oneBlock("\xff\xfe")) << QStringLiteral("fragment不是有效的UTF-8");
        QTest::newRow("paragraph separator inside a fragment") << DocumentWriter::seal(kHeader + infoChunk(4) + formatsOk() + oneBlock("a\nb")) << QStringLiteral("文字段含有不允许的字符");
        QTest::newRow("empty fragment") << DocumentWriter::seal(kHeader + infoChunk(1) + formatsOk()
                                                                + chunk("BODY", u32(1) + QByteArray("\x01", 1) + u32(0) + u32(1) + u32(0xFFFFFFFF) + u32(1) + u32(1) + text(""))) << QStringLiteral("空的文字段");
        // The three bytes are U+FFFC in UTF-8, and format 1 describes no picture.
        QTest::newRow("object character without picture") << DocumentWriter::seal(kHeader + infoChunk(2) + formatsOk() + oneBlock("\xef\xbf\xbc")) << QStringLiteral("图片字符与格式不符");
        QTest::newRow("list index out of range") << DocumentWriter::seal(kHeader + infoChunk(3) + formatsOk()
                                                                         + chunk("BODY", u32(1) + QByteArray("\x01", 1) + u32(0) + u32(1) + u32(5) + u32(0))) << QStringLiteral("列表编号超出范围");
        QTest::newRow("content that starts with a table") << DocumentWriter::seal(kHeader + infoChunk(3) + formatsOk()
                                                                                  + chunk("BODY", u32(1) + QByteArray("\x02", 1) + u32(0))) << QStringLiteral("内容须以段落开始");
        // A table whose two cells overlap.
        const QByteArray tableFormats = chunk("FMTS", u32(3) + QByteArray("\x01", 1) + u32(0) + QByteArray("\x02", 1) + u32(0) + QByteArray("\x05", 1) + u32(0));
        // The parts of a table body, spelled out: a paragraph with format 0, characters 1, no list
        // and no fragments. A cell's content is in turn a count of elements followed by the
        // elements.
        const QByteArray emptyBlock = QByteArray("\x01", 1) + u32(0) + u32(1) + u32(0xFFFFFFFF) + u32(0);
        const QByteArray cellContent = u32(1) + emptyBlock;
        // After the table's format number come rows, columns and cell count, then row, column, row
        // span and column span of each cell, and only then the contents. Here the first cell at
        // (0,0) spans two columns and so covers (0,1), where the second one starts.
        QTest::newRow("overlapping cells") << DocumentWriter::seal(kHeader + infoChunk(6) + tableFormats
            + chunk("BODY", u32(3) + emptyBlock + QByteArray("\x02", 1) + u32(2) + u32(1) + u32(2) + u32(2)
                                + u32(0) + u32(0) + u32(1) + u32(2) + u32(0) + u32(1) + u32(1) + u32(1)
                                + cellContent + cellContent + emptyBlock)) << QStringLiteral("单元格互相重叠");
        // A thousand million positions with a single cell listed: the size has to be refused
        // before a table is made from it.
        QTest::newRow("table of a million rows") << DocumentWriter::seal(kHeader + infoChunk(6) + tableFormats
            + chunk("BODY", u32(3) + emptyBlock + QByteArray("\x02", 1) + u32(2) + u32(1000000) + u32(1000) + u32(1) + u32(0) + u32(0) + u32(1) + u32(1) + cellContent + emptyBlock)) << QStringLiteral("表格大小无效");
        // Tables whose format promises more than their rows: the layout of such a table reads
        // cells that are not there.
        const auto tableWithFormat = [&](const QByteArray &tableProperties, quint32 propertyCount) {
            // The table format is number 2 and takes the given properties. propertyCount must
            // match how many there are, or the bytes after them would be misread.
            const QByteArray formats = chunk("FMTS", u32(3) + QByteArray("\x01", 1) + u32(0) + QByteArray("\x02", 1) + u32(0)
                                                         + QByteArray("\x05", 1) + u32(propertyCount) + tableProperties);
            // Two rows of one column with an empty cell each, between two empty paragraphs. Qt
            // counts one character per cell, one for the table's end and one for the last
            // paragraph, which makes the 4 in the info chunk.
            return DocumentWriter::seal(kHeader + infoChunk(4) + formats
                + chunk("BODY", u32(3) + emptyBlock + QByteArray("\x02", 1) + u32(2) + u32(2) + u32(1) + u32(2)
                                    + u32(0) + u32(0) + u32(1) + u32(1) + u32(1) + u32(0) + u32(1) + u32(1)
                                    + cellContent + cellContent + emptyBlock));
        };
        // Two properties, each a name, a type byte and a value: type 1 is a truth value of one
        // byte, type 3 a real. With a header row count the total is the 3 passed below.
        const QByteArray collapsed = text("TableBorderCollapse") + QByteArray("\x01\x01", 2)
                                     + text("FrameBorder") + QByteArray("\x03", 1) + f64(1);
        const auto headerRows = [&](qint64 n) {
            QByteArray v(8, '\0');
            qToLittleEndian<quint64>(quint64(n), v.data());
            return text("TableHeaderRowCount") + QByteArray("\x02", 1) + v;
        };
        QTest::newRow("header rows beyond the table, collapsed borders") << tableWithFormat(headerRows(3) + collapsed, 3) << QStringLiteral("表头行数超出表格行数");
        QTest::newRow("header rows beyond the table") << tableWithFormat(headerRows(5), 1) << QStringLiteral("表头行数超出表格行数");
        // One header row in a table of two is within range, so collapsed borders by themselves are
        // no reason to refuse. The ending of the row's name tells the test to expect success.
        QTest::newRow("a table with collapsed borders (accepted)") << tableWithFormat(headerRows(1) + collapsed, 3) << QString();
        // Built from the inside out: each turn wraps the content so far in a 1x1 table between two
        // empty paragraphs, which gives the count of 3 elements.
        QTest::newRow("nesting too deep") << [&] {
            // 20 tables, each inside the first cell of the one before.
            QByteArray content = cellContent;
            for (int i = 0; i < 20; ++i)
                content = u32(3) + emptyBlock + QByteArray("\x02", 1) + u32(2) + u32(1) + u32(1) + u32(1) + u32(0) + u32(0) + u32(1) + u32(1) + content + emptyBlock;
            return DocumentWriter::seal(kHeader + infoChunk(100) + tableFormats + chunk("BODY", content));
        }() << QStringLiteral("嵌套太深");
        QTest::newRow("font size out of range") << DocumentWriter::seal(kHeader + infoChunk(3)
            + chunk("FMTS", u32(2) + QByteArray("\x01", 1) + u32(0) + QByteArray("\x02", 1) + u32(1) + text("FontPointSize") + QByteArray("\x03", 1) + f64(1e9))
            + oneBlock("ab")) << QStringLiteral("格式属性FontPointSize超出范围");
        // Refused while the value is read, before any range applies, so the reason differs from
        // that of the finite but far too large size above.
        QTest::newRow("infinite real") << DocumentWriter::seal(kHeader + infoChunk(3)
            + chunk("FMTS", u32(2) + QByteArray("\x01", 1) + u32(0) + QByteArray("\x02", 1) + u32(1) + text("FontPointSize") + QByteArray("\x03", 1) + f64(qInf()))
            + oneBlock("ab")) << QStringLiteral("real不是有限数");
        QTest::newRow("property of the wrong type") << DocumentWriter::seal(kHeader + infoChunk(3)
            + chunk("FMTS", u32(2) + QByteArray("\x01", 1) + u32(0) + QByteArray("\x02", 1) + u32(1) + text("FontPointSize") + QByteArray("\x04", 1) + text("big"))
            + oneBlock("ab")) << QStringLiteral("格式属性FontPointSize的类型不对");
        // One object of kind 1 on page 0 with a rectangle of four reals; there is no picture chunk
        // that could hold the name it refers to.
        QTest::newRow("floating picture without its picture") << DocumentWriter::seal(kHeader + infoChunk(3) + formatsOk() + oneBlock("ab")
            + chunk("FLOB", u32(1) + QByteArray("\x01", 1) + u32(0) + f64(0) + f64(0) + f64(10) + f64(10) + text("nothing.png"))) << QStringLiteral("浮动图片缺少图片数据");
        QTest::newRow("picture that is no picture") << DocumentWriter::seal(kHeader + infoChunk(3) + formatsOk()
            + chunk("IMGS", u32(1) + text("a.png") + text("not a picture")) + oneBlock("ab")) << QStringLiteral("图片数据不是PNG或JPEG");
    }

    void malformedBytesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        DocumentComponent c;
        // The old text and watermark must be gone after a refusal; a document left half old and
        // half new would fail the last two checks.
        c.insertTextAtCaret("旧内容");
        c.setWatermarkText("旧水印");
        const bool ok = c.loadBytes(bytes);
        // Painted before the verdict, so a block that is wrongly accepted is also tried against
        // the layout.
        if (ok)
            doctest::paintEveryPage(c.model());
        // The row's name selects what is expected, so renaming a row can change its test.
        if (QByteArray(QTest::currentDataTag()).endsWith("(accepted)")) {
            QVERIFY2(ok, qPrintable(c.lastError()));
            return;
        }
        if (QByteArray(QTest::currentDataTag()) == "the minimal document itself") {
            QVERIFY2(ok, qPrintable(c.lastError()));
            QCOMPARE(c.plainText(), QStringLiteral("ab"));
            return;
        }
        QVERIFY(!ok);
        QVERIFY2(c.lastError().contains(reason), qPrintable(c.lastError()));
        QVERIFY2(c.isEmpty(), "a refused block leaves an empty document");
        QCOMPARE(c.watermarkText(), QString());
    }

    void everyTruncationIsRefused()
    {
        DocumentComponent a;
        doctest::buildEveryElement(a, dir.path());
        const QByteArray bytes = a.getBytes();
        // One model takes all the prefixes in turn, so each load also starts from what the refused
        // one before it left behind.
        DocumentModel m;
        // Starts at 1 because zero bytes are a valid empty document, and stops one byte short of
        // the whole block.
        for (int n = 1; n < bytes.size(); ++n) {
            QString error;
            QVERIFY2(!m.load(bytes.left(n), &error), qPrintable(QStringLiteral("prefix of %1 bytes accepted").arg(n)));
            QVERIFY(!error.isEmpty());
        }
    }

    void changedBytesNeverCrash()
    {
        // Random changes, sealed again so that the reader's deeper checks are reached.
        DocumentComponent a;
        doctest::buildEveryElement(a, dir.path());
        const QByteArray bytes = a.getBytes();
        // The fixed seed gives the same changes on each run, so a failure can be repeated.
        QRandomGenerator random(20240521);
        int accepted = 0;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 3000; ++i) {
            // Takes off the end chunk: 4 bytes of tag, 4 of length and 4 of checksum. seal puts a
            // new one on after the changes.
            QByteArray b = bytes.left(bytes.size() - 12);
            // One to four changes, as bounded(4) gives 0 to 3. Each replaces a byte, flips one bit
            // or removes up to seven bytes, which shifts all that follows.
            const int changes = 1 + int(random.bounded(4));
            for (int k = 0; k < changes; ++k) {
                const int at = int(random.bounded(quint32(b.size())));
                switch (random.bounded(3)) {
                case 0: b[at] = char(random.bounded(256)); break;
                case 1: b[at] = char(b[at] ^ (1 << random.bounded(8))); break;
                case 2: b.remove(at, int(random.bounded(8))); break;
                }
            }
            DocumentModel m;
            if (m.load(DocumentWriter::seal(b))) {
                ++accepted;
                // What is accepted writes bytes that load again to the same bytes.
                const QByteArray again = m.save();
                // The comparison starts from the model's own bytes, not from the changed ones,
                // since the reader may accept a form that the writer would not produce.
                DocumentModel m2;
                QVERIFY(m2.load(again));
                QCOMPARE(m2.save(), again);
                doctest::paintEveryPage(m);
            }
        }
        // For information: the number accepted is reported but not checked.
        qInfo("changed blocks accepted: %d of 3000 (%lld ms)", accepted, timer.elapsed());
    }

private:
    // Lives as long as the test object, so the pictures written there stay available to all the
    // tests and are removed at the end.
    QTemporaryDir dir;
};

// Laying out text and painting pages need Qt's GUI application object, which this main creates
// before the tests run.
QTEST_MAIN(TestDocumentBytes)
#include "test_document_bytes.moc"
