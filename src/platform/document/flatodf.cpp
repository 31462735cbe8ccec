/*
 * Turns a document model's text and pictures into one flat OpenDocument XML text. Data takes a
 * detour through Qt: a cleaned copy of the text document is written as a zip package in memory,
 * the package is unpacked into a table of entries by name, and its content.xml is rewritten with
 * the pictures embedded. The model is read and never changed, since the cleaning works on the copy
 * and has to come before the writing. Each failing step puts its reason in the error text, and the
 * caller gets an empty byte array.
 */
#include "platform/document/flatodf.h"

#include "platform/document/documentmodel.h"

#include <QBuffer>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QTextDocumentWriter>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtEndian>

#include <memory>

#include <zlib.h>

namespace platform {
namespace {

// The entries of a zip archive as Qt's writer makes them: sizes in the local headers, each
// entry stored or deflated.
bool readZip(const QByteArray &zip, QHash<QString, QByteArray> *entries, QString *error)
{
    // Walks the local headers from the front and never consults the central directory. An entry
    // name that occurs twice keeps its last content.
    qsizetype at = 0;
    // A local header has 30 fixed bytes; the last field read below, at offset 28, ends exactly
    // there.
    while (at + 30 <= zip.size()) {
        const char *h = zip.constData() + at;
        if (qFromLittleEndian<quint32>(h) != 0x04034b50)
            break; // the central directory
        const quint16 flags = qFromLittleEndian<quint16>(h + 6);
        const quint16 method = qFromLittleEndian<quint16>(h + 8);
        const quint32 packed = qFromLittleEndian<quint32>(h + 18);
        const quint32 size = qFromLittleEndian<quint32>(h + 22);
        const quint16 nameLength = qFromLittleEndian<quint16>(h + 26);
        const quint16 extraLength = qFromLittleEndian<quint16>(h + 28);
        // The data follows the fixed header, the name and the extra field. For a header at 0 with
        // the 11-byte name "content.xml" and no extra field, data is 41; with 100 packed bytes the
        // next header is looked for at 141.
        const qsizetype data = at + 30 + nameLength + extraLength;
        // Flag 0x8 says the sizes come after the data, so the header's sizes could not be used to
        // find the next entry. The bounds test also covers the name, which lies before data, and
        // so has to precede reading it. The limit of 512 MiB on the unpacked size holds before any
        // memory is reserved.
        if ((flags & 0x8) || data + qsizetype(packed) > zip.size() || size > 512u * 1024 * 1024) {
            *error = QStringLiteral("OpenDocument 包的格式不对");
            return false;
        }
        const QString name = QString::fromUtf8(zip.constData() + at + 30, nameLength);
        QByteArray content;
        if (method == 0) {
            content = zip.mid(data, packed);
        } else if (method == 8) {
            content.resize(qsizetype(size));
            z_stream z{};
            // Negative window bits select raw deflate: zip entries carry no zlib header or
            // checksum, and a positive value would make inflate expect them.
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
                *error = QStringLiteral("解压失败");
                return false;
            }
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef *>(content.data());
            z.avail_out = size;
            // One call is enough because input and output are both complete buffers. inflateEnd
            // comes before the result is tested, so the failing path releases the state too.
            const int rc = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            // Z_STREAM_END rules out a stream cut short or longer than the buffer; the total rules
            // out one that ends early and would leave the tail of content unwritten.
            if (rc != Z_STREAM_END || z.total_out != size) {
                *error = QStringLiteral("解压失败");
                return false;
            }
        } else {
            *error = QStringLiteral("OpenDocument 包的压缩方式不受支持");
            return false;
        }
        entries->insert(name, content);
        at = data + packed;
    }
    // Bytes that hold no local header also end here, with no entries; the caller notices by the
    // absence of content.xml.
    return true;
}

// content.xml as a flat document: the root element becomes office:document, every picture
// reference is replaced by its bytes, and whitespace-only text that holds a line break (Qt's
// indentation; a real line break is an element) is left out.
QByteArray flatten(const QByteArray &content, const QHash<QString, QByteArray> &entries, QString *error)
{
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    const QString draw = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
    const QString xlink = QStringLiteral("http://www.w3.org/1999/xlink");
    QXmlStreamReader in(content);
    QByteArray out;
    QXmlStreamWriter w(&out);
    // The reader's own start-of-document token falls to the default case below, so the XML
    // declaration is written once.
    w.writeStartDocument();
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement: {
            const bool root = in.namespaceUri() == office && in.name() == QLatin1String("document-content");
            QString qualified = in.qualifiedName().toString();
            if (root)
                qualified = QStringLiteral("office:document");
            w.writeStartElement(qualified);
            // The reader reports namespace declarations apart from the attributes. Without copying
            // them the prefixes in the qualified names would be undeclared in the result.
            for (const QXmlStreamNamespaceDeclaration &ns : in.namespaceDeclarations())
                w.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
            const bool picture = in.namespaceUri() == draw && in.name() == QLatin1String("image");
            QString href;
            for (const QXmlStreamAttribute &a : in.attributes()) {
                // All xlink attributes of a picture are dropped, as the link points into the
                // package; the href is kept aside as the key into entries.
                if (picture && a.namespaceUri() == xlink) {
                    if (a.name() == QLatin1String("href"))
                        href = a.value().toString();
                    continue;
                }
                w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            }
            // Attributes have to be written before any child or text, while the start tag is still
            // open.
            if (root)
                w.writeAttribute(QStringLiteral("office:mimetype"), QStringLiteral("application/vnd.oasis.opendocument.text"));
            if (picture && entries.contains(href))
                w.writeTextElement(QStringLiteral("office:binary-data"), QString::fromLatin1(entries.value(href).toBase64()));
            break;
        }
        case QXmlStreamReader::EndElement:
            w.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (in.isWhitespace() && in.text().contains(QLatin1Char('\n')))
                break;
            w.writeCharacters(in.text().toString());
            break;
        default:
            break;
        }
    }
    // A parse error also ends the loop, so the partial output is discarded here.
    if (in.hasError()) {
        *error = QStringLiteral("OpenDocument 内容无法读取：") + in.errorString();
        return QByteArray();
    }
    w.writeEndDocument();
    return out;
}

} // namespace

// Qt writes a background as its colour's name, which drops the alpha: a transparent
// background (as HTML's "background: transparent" arrives) would become solid black.
bool invisible(const QBrush &brush)
{
    // Both tests are needed: a default brush has no style, yet its colour is opaque black.
    return brush.style() == Qt::NoBrush || brush.color().alpha() == 0;
}

// What Qt's OpenDocument writer would write wrongly is taken out of the copy written.
void clearMisreadFormats(QTextDocument *doc)
{
    QTextCursor cursor(doc);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat bf = block.blockFormat();
        if (bf.hasProperty(QTextFormat::BackgroundBrush) && invisible(bf.background())) {
            bf.clearBackground();
            cursor.setPosition(block.position());
            // The whole format is set, not merged: merging can add or overwrite properties but
            // cannot take one away.
            cursor.setBlockFormat(bf);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat cf = fragment.charFormat();
            // A table cell's vertical alignment (top, middle, bottom) travels in the character
            // format; Qt's writer would write it as superscript.
            const int vertical = cf.intProperty(QTextFormat::TextVerticalAlignment);
            // An absent property reads as 0, which is neither superscript nor subscript, so
            // hasProperty keeps ordinary text from counting as cell alignment. AlignMiddle is
            // cleared; a real superscript stays.
            const bool cellAlignment = cf.hasProperty(QTextFormat::TextVerticalAlignment)
                && vertical != QTextCharFormat::AlignSuperScript && vertical != QTextCharFormat::AlignSubScript;
            if (cellAlignment || (cf.hasProperty(QTextFormat::BackgroundBrush) && invisible(cf.background()))) {
                if (cellAlignment)
                    cf.clearProperty(QTextFormat::TextVerticalAlignment);
                if (cf.hasProperty(QTextFormat::BackgroundBrush) && invisible(cf.background()))
                    cf.clearBackground();
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                cursor.setCharFormat(cf);
            }
        }
    }
    const auto frames = doc->rootFrame()->childFrames();
    // Nested frames and tables are reached by appending each frame's children to the queue as it
    // is taken out.
    QList<QTextFrame *> pending(frames.cbegin(), frames.cend());
    while (!pending.isEmpty()) {
        QTextFrame *frame = pending.takeFirst();
        const auto children = frame->childFrames();
        pending.append(children.cbegin(), children.cend());
        QTextFrameFormat ff = frame->frameFormat();
        if (ff.hasProperty(QTextFormat::BackgroundBrush) && invisible(ff.background())) {
            ff.clearBackground();
            frame->setFrameFormat(ff);
        }
        auto *table = qobject_cast<QTextTable *>(frame);
        // For a frame that is no table the cast gives null and the loop does not run.
        for (int r = 0; table && r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                QTextCharFormat cf = cell.format();
                // A merged cell is returned for every grid position it covers, but is handled at
                // its top-left one only. With a cell at (0, 0) spanning two columns, cellAt(0, 1)
                // reports column 0, so it is skipped there.
                if (cell.row() == r && cell.column() == c && cf.hasProperty(QTextFormat::BackgroundBrush)
                    && invisible(cf.background())) {
                    cf.clearBackground();
                    cell.setFormat(cf);
                }
            }
        }
    }
}

// Header, footer, watermark, page setup and floating objects are not part of the result. error has
// to point to a string, as failures write to it directly.
QByteArray flatOpenDocument(const DocumentModel &model, QString *error)
{
    // A copy to write from: without the field markers and the formats Qt would misstate, with the
    // pictures as resources.
    std::unique_ptr<QTextDocument> copy(model.textDocument()->clone());
    // Each search resumes where the last marker was removed, and a null cursor ends the loop. The
    // field's text stays.
    QTextCursor marker(copy.get());
    while (!(marker = copy->find(QString(QChar(kFieldMarker)), marker)).isNull())
        marker.removeSelectedText();
    clearMisreadFormats(copy.get());
    // The model keeps picture bytes beside the text document, so the copy needs them registered
    // under their names for the writer to resolve them.
    for (auto it = model.imageStore().cbegin(); it != model.imageStore().cend(); ++it)
        copy->addResource(QTextDocument::ImageResource, QUrl(it.key()), model.image(it.key()));

    QByteArray package;
    QBuffer buffer(&package);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(copy.get())) {
        *error = QStringLiteral("文档无法转为 OpenDocument");
        return QByteArray();
    }
    QHash<QString, QByteArray> entries;
    if (!readZip(package, &entries, error))
        return QByteArray();
    if (!entries.contains(QStringLiteral("content.xml"))) {
        *error = QStringLiteral("OpenDocument 包缺少内容");
        return QByteArray();
    }
    // The entries go along because the pictures' links name other entries of the same package.
    return flatten(entries.value(QStringLiteral("content.xml")), entries, error);
}

} // namespace platform
