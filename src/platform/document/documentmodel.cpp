/*
 * Holds one page document in memory: a QTextDocument for the text, and beside it the page layout,
 * header, footer, watermark, sheet name, picture store and floating objects. New contents (a
 * reset, plain text, HTML or adopted contents) are built in a fresh text document and go through
 * installTextDocument, which swaps it in, wires its signals and deletes the old one. Fields and
 * named tables are found by walking the text and reading custom format properties, so positions
 * are worked out anew for each call. Layout is costly and is put off: edits null the page size
 * through suspendLayout, and textLayout restores it when a result is needed or the event loop
 * runs. The modified state joins the text document's own flag with one for everything kept outside
 * it, and listeners hear only of changes in the joined value.
 */
#include "platform/document/documentmodel.h"

#include "platform/document/documentbytes.h"

#include <QAbstractTextDocumentLayout>
#include <QTimer>
#include <QBuffer>
#include <QCryptographicHash>
#include <QFontDatabase>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace platform {
namespace {

// Serves pictures from the model's store and never from files.
class ModelTextDocument : public QTextDocument {
public:
    ModelTextDocument(const DocumentModel *model, QObject *parent) : QTextDocument(parent), m(model) {}

protected:
    // The base class is not called for a name the store lacks, since QTextDocument would then try
    // to load the resource itself. An invalid QVariant leaves the picture unresolved.
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type == QTextDocument::ImageResource) {
            const QImage image = m->image(name.toString());
            if (!image.isNull())
                return image;
        }
        return QVariant();
    }

private:
    const DocumentModel *m;
};

// Lists tables in reading order, an outer table before those nested in its cells. The children are
// sorted by position so that the order does not rest on the one childFrames() happens to give;
// table() relies on this when a name occurs twice.
void collectTables(QTextFrame *frame, QList<QTextTable *> &out)
{
    QList<QTextFrame *> children = frame->childFrames();
    std::sort(children.begin(), children.end(),
              [](QTextFrame *a, QTextFrame *b) { return a->firstPosition() < b->firstPosition(); });
    for (QTextFrame *child : children) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            out.append(table);
        collectTables(child, out);
    }
}

// The length 8 is passed explicitly so that the whole signature is compared, control bytes
// included.
bool isPng(const QByteArray &b)
{
    return b.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8));
}
bool isJpeg(const QByteArray &b)
{
    return b.size() > 3 && uchar(b[0]) == 0xFF && uchar(b[1]) == 0xD8 && uchar(b[2]) == 0xFF;
}

} // namespace

// The layout must be set before the document is installed, because installTextDocument reads it
// for the page margins.
DocumentModel::DocumentModel(QObject *parent) : QObject(parent)
{
    installFontSubstitutions();
    layout = defaultPageLayout();
    sheet = QStringLiteral("工作表1");
    installTextDocument(createTextDocument());
}

DocumentModel::~DocumentModel() = default;

QFont DocumentModel::defaultDocumentFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体")});
    font.setPointSizeF(10.5);
    return font;
}

// Maps common Chinese typefaces to the first installed font of the target list, for the whole
// application. It runs once per process: the flag is set before the search, so a machine with none
// of the targets is not searched again.
void DocumentModel::installFontSubstitutions()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QStringList targets = {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei"),
                                 QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                                 QStringLiteral("AR PL UMing CN")};
    QString target;
    for (const QString &t : targets) {
        if (QFontDatabase::hasFamily(t)) {
            target = t;
            break;
        }
    }
    if (target.isEmpty())
        return;
    const QStringList faces = {
        QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("新宋体"), QStringLiteral("NSimSun"),
        QStringLiteral("仿宋"), QStringLiteral("仿宋_GB2312"), QStringLiteral("FangSong"),
        QStringLiteral("楷体"), QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"),
        QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("微软雅黑"),
        QStringLiteral("Microsoft YaHei"), QStringLiteral("隶书"), QStringLiteral("幼圆")};
    // A face that is really installed keeps its own glyphs; only absent ones are redirected.
    for (const QString &face : faces) {
        if (!QFontDatabase::hasFamily(face))
            QFont::insertSubstitution(face, target);
    }
}

// A fixed paint device gives every document the same resolution, so line and page breaks do not
// depend on the screen in use. 3780 dots per metre times 0.0254 is about 96 dots per inch.
QPaintDevice *DocumentModel::layoutDevice()
{
    static QImage device = [] {
        QImage image(4, 4, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);   // 96.01 dots per inch
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

// Margins are left 20, top 25, right 20 and bottom 20 mm. The last argument sets the minimum
// margins to zero, so that later layouts are not held to a printer's limits.
QPageLayout DocumentModel::defaultPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 25, 20, 20),
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

// The result is owned by the model as its QObject parent, but is not yet its current document; it
// becomes so through installTextDocument.
QTextDocument *DocumentModel::createTextDocument()
{
    auto *document = new ModelTextDocument(this, this);
    document->setDefaultFont(defaultDocumentFont());
    document->setUseDesignMetrics(true);
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    document->documentLayout()->setPaintDevice(layoutDevice());
    // No page size while it is being built: Qt lays out a document without a null page size
    // on every edit. installTextDocument gives it its size when it is first needed.
    document->setPageSize(QSizeF(0, 0));
    return document;
}

// Everything that needs layout results should come through here, because the document has a null
// page size while suspended. The flag is cleared before setPageSize, so a call that comes back
// here during the layout does not start it again.
QAbstractTextDocumentLayout *DocumentModel::textLayout() const
{
    if (suspended) {
        suspended = false;
        doc->setPageSize(pageSize());
    }
    return doc->documentLayout();
}

// Call before a batch of edits. The zero timer fires once control is back in the event loop, so
// several edits made in one go share a single layout. If textLayout was needed earlier, the timer
// finds nothing left to do.
void DocumentModel::suspendLayout()
{
    if (suspended)
        return;
    suspended = true;
    doc->setPageSize(QSizeF(0, 0));   // a null size: Qt lays nothing out
    QTimer::singleShot(0, this, [this] { textLayout(); });
}

// Qt justifies every line but the last; distributed alignment justifies the last line too,
// which QTextLayout does when told to force justification. The flag is set on the blocks'
// layouts before Qt lays them out (contentsChange comes before the layout update).
static void markDistributedBlocks(QTextDocument *doc, int from, int length)
{
    QTextBlock b = doc->findBlock(from);
    // At the end of the document findBlock may return an invalid block; the loop then runs to the
    // last block. Otherwise the block holding the end position is included.
    const QTextBlock end = doc->findBlock(from + length);
    while (b.isValid()) {
        if (b.blockFormat().boolProperty(docprop::Distributed))
            b.layout()->setFlags(Qt::TextJustificationForced);
        if (b == end)
            break;
        b = b.next();
    }
}

// Takes ownership of the document and makes it current. The layout, pictures and other decorations
// must already be in place, since they are used from here on. Existing blocks are marked by hand
// because contentsChange reports only edits made after the connection.
void DocumentModel::installTextDocument(QTextDocument *document)
{
    QTextDocument *old = doc;
    doc = document;
    markDistributedBlocks(doc, 0, doc->characterCount());
    connect(doc, &QTextDocument::contentsChange, this,
            [this](int from, int, int added) { markDistributedBlocks(doc, from, added); });
    imageCache.clear();
    // A new text document has no page size yet: it is laid out when first needed.
    suspended = false;
    // The flag may still be set from the previous document, and suspendLayout returns early when
    // it is. It is cleared first so that the new document gets its null page size and its timer.
    suspendLayout();
    applyPageLayout();
    doc->setModified(false);
    // Connected after the flag was cleared, so building the document is not reported as a change.
    // The handler compares the joined state with the last one announced: the text becoming clean
    // says nothing while decorations are still modified.
    connect(doc, &QTextDocument::modificationChanged, this, [this](bool) {
        const bool now = isModified();
        if (now != lastModified) {
            lastModified = now;
            emit modificationChanged(now);
        }
    });
    // Listeners are told while the old document still exists, so they can let go of cursors and
    // pointers into it before it is deleted.
    emit documentReplaced();
    delete old;
    setModified(false);
}

// Emits nothing; callers announce the change once the new text is installed. The picture store is
// emptied too, so pictures for new contents have to be added after setPlainText or setHtml, as
// embedPictures does.
void DocumentModel::clearDecorations()
{
    layout = defaultPageLayout();
    header.clear();
    footer.clear();
    headerAlign = 0;
    footerAlign = 1;
    watermark.clear();
    watermarkBgr = 0xC0C0C0;
    sheet = QStringLiteral("工作表1");
    images.clear();
    imageCache.clear();
    floats.clear();
}

// Takes over contents that were read elsewhere. An invalid layout is replaced by the default one.
// Pictures and layout move in before the document is installed, because the document looks its
// pictures up in this model and the margins come from the layout.
void DocumentModel::adopt(DocumentContents &&c)
{
    layout = c.layout.isValid() ? c.layout : defaultPageLayout();
    header = c.header;
    footer = c.footer;
    headerAlign = c.headerAlign;
    footerAlign = c.footerAlign;
    watermark = c.watermark;
    watermarkBgr = c.watermarkBgr;
    sheet = c.sheet;
    images = std::move(c.images);
    imageCache.clear();
    floats = std::move(c.floats);
    installTextDocument(c.document);
    // The model owns the document now, so the contents must no longer point to it.
    c.document = nullptr;
    emit pageLayoutChanged();
    emit decorationChanged();
}

void DocumentModel::reset()
{
    clearDecorations();
    installTextDocument(createTextDocument());
    emit pageLayoutChanged();
    emit decorationChanged();
}

// Empty bytes are a new blank document and count as success. When the reader refuses the bytes the
// model ends up blank; readDocumentFile calls the reader directly for non-empty bytes, so that a
// failed open keeps what was there.
bool DocumentModel::load(const QByteArray &bytes, QString *error)
{
    if (error)
        error->clear();
    if (bytes.isEmpty()) {
        reset();
        return true;
    }
    QString why;
    if (!DocumentReader::read(bytes, *this, &why)) {
        reset();
        if (error)
            *error = why;
        return false;
    }
    return true;
}

QByteArray DocumentModel::save() const
{
    return DocumentWriter::write(*this);
}

void DocumentModel::setPlainText(const QString &text)
{
    clearDecorations();
    QTextDocument *document = createTextDocument();
    // Undo is off while the text goes in, so that the first undo cannot take away the loaded
    // contents.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    QString t = text;
    // The marker character is reserved for field starts, so it may not come in with ordinary text.
    t.remove(QChar(kFieldMarker));
    cursor.insertText(t);
    document->setUndoRedoEnabled(true);
    installTextDocument(document);
    emit pageLayoutChanged();
    emit decorationChanged();
}

void DocumentModel::setHtml(const QString &html)
{
    clearDecorations();
    QTextDocument *document = createTextDocument();
    document->setUndoRedoEnabled(false);
    // Qt's HTML parser collapses every kind of space, the full-width space too (U+3000, the
    // usual two-character first-line indent of Chinese text). It goes through the parser as a
    // character the parser keeps and is put back afterwards.
    constexpr char16_t fullWidthSpace = 0x3000;
    constexpr char16_t standIn = 0xFDD5;   // a noncharacter: no text holds it
    // Matches the written-out forms as well, such as &#12288; and &#x3000;, which the parser would
    // otherwise turn into a full-width space and then collapse.
    static const QRegularExpression spaceEntity(QStringLiteral("&#(12288|[xX]0*3000);"));
    QString source = html;
    const bool swapped = !html.contains(QChar(standIn));
    if (swapped) {
        source.replace(QChar(fullWidthSpace), QChar(standIn));
        source.replace(spaceEntity, QString(QChar(standIn)));
    }
    document->setHtml(source);
    if (swapped) {
        QTextCursor found(document);
        // Each hit is replaced in its own format, and the cursor then stands after the inserted
        // space, so the next search goes on from there.
        while (!(found = document->find(QString(QChar(standIn)), found)).isNull())
            found.insertText(QString(QChar(fullWidthSpace)), found.charFormat());
    }
    document->setUndoRedoEnabled(true);
    installTextDocument(document);
    emit pageLayoutChanged();
    emit decorationChanged();
}

// ---- page setup ----

void DocumentModel::setPageLayout(const QPageLayout &pageLayout)
{
    // An invalid layout is ignored and the current one stays. Units are turned to millimetres so
    // that the stored margins are always in the unit the rest of the class reads.
    if (!pageLayout.isValid())
        return;
    layout = pageLayout;
    layout.setUnits(QPageLayout::Millimeter);
    applyPageLayout();
    markDecorationsModified();
    emit pageLayoutChanged();
}

// The size is that of the whole sheet, without taking margins off: A4 upright gives 210 and 297
// times kUnitsPerMm. Margins are applied separately, on the root frame.
QSizeF DocumentModel::pageSize() const
{
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    return QSizeF(full.width() * kUnitsPerMm, full.height() * kUnitsPerMm);
}

QMarginsF DocumentModel::pageMargins() const
{
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    return QMarginsF(m.left() * kUnitsPerMm, m.top() * kUnitsPerMm, m.right() * kUnitsPerMm,
                     m.bottom() * kUnitsPerMm);
}

void DocumentModel::applyPageLayout()
{
    // Setting the root frame's format marks the text as modified. The earlier flag is put back at
    // the end, so that installing a document leaves it clean; setPageLayout records its change
    // through markDecorationsModified instead.
    const bool wasModified = doc->isModified();
    // While layout is suspended the page size must stay null. textLayout later reads pageSize()
    // afresh, so a layout changed in the meantime is not lost.
    if (!suspended)
        doc->setPageSize(pageSize());
    const QMarginsF m = pageMargins();
    QTextFrameFormat f = doc->rootFrame()->frameFormat();
    f.setLeftMargin(m.left());
    f.setTopMargin(m.top());
    f.setRightMargin(m.right());
    f.setBottomMargin(m.bottom());
    f.setPadding(0);
    f.setBorder(0);
    doc->rootFrame()->setFrameFormat(f);
    doc->setModified(wasModified);
}

// Forces any postponed layout to run, so calling this between edits costs a full layout each time.
int DocumentModel::pageCount() const
{
    return std::max(1, textLayout()->pageCount());
}

// ---- header, footer, watermark, sheet ----

void DocumentModel::setHeaderText(const QString &text)
{
    if (header == text)
        return;
    header = text;
    markDecorationsModified();
    emit decorationChanged();
}

void DocumentModel::setFooterText(const QString &text)
{
    if (footer == text)
        return;
    footer = text;
    markDecorationsModified();
    emit decorationChanged();
}

void DocumentModel::setHeaderAlignment(int alignment)
{
    // Out-of-range values are pulled to the nearest end: 5 becomes 2 and -1 becomes 0.
    headerAlign = std::clamp(alignment, 0, 2);
    markDecorationsModified();
    emit decorationChanged();
}

void DocumentModel::setFooterAlignment(int alignment)
{
    footerAlign = std::clamp(alignment, 0, 2);
    markDecorationsModified();
    emit decorationChanged();
}

void DocumentModel::setWatermarkText(const QString &text)
{
    if (watermark == text)
        return;
    watermark = text;
    markDecorationsModified();
    emit decorationChanged();
}

void DocumentModel::setWatermarkColour(int bgr)
{
    // Only the low 24 bits are kept, before the comparison, so 0xFF112233 and 0x112233 count as
    // the same colour.
    bgr &= 0xFFFFFF;
    if (watermarkBgr == bgr)
        return;
    watermarkBgr = bgr;
    markDecorationsModified();
    emit decorationChanged();
}

// The modified state changes, but decorationChanged is not emitted here, unlike in the header,
// footer and watermark setters.
void DocumentModel::setSheetName(const QString &name)
{
    if (sheet == name)
        return;
    sheet = name;
    markDecorationsModified();
}

QString DocumentModel::pageText(const QString &text, int pageNumber, int pages)
{
    QString t = text;
    t.replace(kPageNumberToken, QString::number(pageNumber));
    t.replace(kPageCountToken, QString::number(pages));
    return t;
}

// ---- pictures ----

QString DocumentModel::addImage(const QByteArray &encoded)
{
    // Stores the picture and returns the name by which the text refers to it. PNG and JPEG data
    // are recognised by their signature and kept byte for byte; other formats are decoded and
    // stored as PNG. An empty name means the data could not be decoded, which callers have to
    // check. The modified state is left alone.
    QByteArray bytes = encoded;
    QString suffix;
    if (isPng(bytes)) {
        suffix = QStringLiteral(".png");
    } else if (isJpeg(bytes)) {
        suffix = QStringLiteral(".jpg");
    } else {
        QImage decoded;
        if (!decoded.loadFromData(bytes) || decoded.isNull())
            return QString();
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        decoded.save(&buffer, "PNG");
        suffix = QStringLiteral(".png");
    }
    // The name comes from the first 20 hex digits of the stored bytes' hash, so adding the same
    // picture twice gives the same name and one entry.
    const QString name = QStringLiteral("image-")
        + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(20))
        + suffix;
    images.insert(name, bytes);
    return name;
}

QString DocumentModel::addImage(const QImage &image)
{
    if (image.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return addImage(bytes);
}

// Here the caller chooses the name, so it may already stand for other bytes; the decoded copy is
// dropped for that reason. The bytes are not checked until image() decodes them.
void DocumentModel::insertImageBytes(const QString &name, const QByteArray &encoded)
{
    images.insert(name, encoded);
    imageCache.remove(name);
}

// Decodes on first use and keeps the result. A null image is cached as well, so a missing or
// refused picture is not tried again at each repaint.
QImage DocumentModel::image(const QString &name) const
{
    auto cached = imageCache.constFind(name);
    if (cached != imageCache.constEnd())
        return *cached;
    QImage result;
    auto it = images.constFind(name);
    if (it != images.constEnd()) {
        QByteArray bytes = *it;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The size is asked for before decoding, so a huge picture costs no pixel memory. Both
        // limits apply: 20000 by 5000 is exactly 100 million pixels and passes, 20000 by 20000
        // does not. A picture whose size the reader cannot tell in advance is refused too.
        const QSize size = reader.size();
        // A picture larger than 20000 pixels a side is refused rather than decoded.
        if (size.isValid() && size.width() <= 20000 && size.height() <= 20000
            && qint64(size.width()) * size.height() <= 100'000'000)
            result = reader.read();
    }
    imageCache.insert(name, result);
    return result;
}

// ---- floating objects ----

int DocumentModel::addFloatingObject(const FloatingObject &object)
{
    // The returned index is a place in the list, not a lasting identity: removing an earlier
    // object moves it down by one.
    floats.append(object);
    markDecorationsModified();
    emit decorationChanged();
    return int(floats.size()) - 1;
}

void DocumentModel::setFloatingObject(int index, const FloatingObject &object)
{
    if (index < 0 || index >= floats.size())
        return;
    // Writing back an equal object does not mark the document modified.
    if (floats[index] == object)
        return;
    floats[index] = object;
    markDecorationsModified();
    emit decorationChanged();
}

void DocumentModel::removeFloatingObject(int index)
{
    if (index < 0 || index >= floats.size())
        return;
    floats.removeAt(index);
    markDecorationsModified();
    emit decorationChanged();
}

void DocumentModel::setFloatingObjects(const QVector<FloatingObject> &objects)
{
    floats = objects;
    markDecorationsModified();
    emit decorationChanged();
}

// ---- fields ----

QTextCharFormat DocumentModel::charFormatAt(const QTextDocument *document, int position)
{
    // Gives the format of the character that starts at the position, whereas
    // QTextCursor::charFormat gives that of the one before it. In an empty block, or at a block's
    // end, no fragment matches and the block's own character format is used.
    const QTextBlock block = document->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (position >= f.position() && position < f.position() + f.length())
            return f.charFormat();
    }
    return block.charFormat();
}

// Makes a format taken from existing content fit for plain text. Left in, the object and picture
// properties would make the new text pass for a picture, the marker property would start a new
// field at every character, and cell properties would carry spans and locks into text. The field
// name goes too unless keepField is set.
QTextCharFormat DocumentModel::insertionFormat(QTextCharFormat format, bool keepField)
{
    format.clearProperty(QTextFormat::ObjectIndex);
    format.clearProperty(QTextFormat::ObjectType);
    format.clearProperty(QTextFormat::ImageName);
    format.clearProperty(QTextFormat::ImageWidth);
    format.clearProperty(QTextFormat::ImageHeight);
    format.clearProperty(QTextFormat::ImageTitle);
    format.clearProperty(QTextFormat::ImageAltText);
    format.clearProperty(QTextFormat::ImageQuality);
    format.clearProperty(docprop::FieldMarker);
    format.clearProperty(docprop::CellLocked);
    // Relies on Qt numbering the table cell properties in one run, from the row span to the last
    // border brush.
    for (int p = QTextFormat::TableCellRowSpan; p <= QTextFormat::TableCellRightBorderBrush; ++p)
        format.clearProperty(p);
    if (!keepField)
        format.clearProperty(docprop::FieldName);
    return format;
}

QVector<DocumentModel::FieldRange> DocumentModel::fieldRanges(const QString &name) const
{
    QVector<FieldRange> result;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        int open = -1;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            const bool marker = cf.boolProperty(docprop::FieldMarker);
            const bool named = cf.stringProperty(docprop::FieldName) == name;
            if (marker && named) {
                // Neighbouring markers of the same format form one fragment, and each is a field
                // of its own. Markers at 10 and 11 give two ranges, 10-11-11 and 11-12-12, and
                // text that follows belongs to the second.
                for (int i = 0; i < f.length(); ++i) {
                    const int p = f.position() + i;
                    result.append({p, p + 1, p + 1});
                }
                // Field text with mixed formatting, such as one bold word, comes as several
                // fragments; they extend the open range as long as they follow on without a gap.
                open = int(result.size()) - 1;
            } else if (open >= 0 && !marker && named && f.position() == result[open].end) {
                result[open].end += f.length();
            } else {
                open = -1;
            }
        }
    }
    return result;
}

// Names come in the order of their first marker, each once, though several fields may share one.
QStringList DocumentModel::fieldNames() const
{
    QStringList names;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            if (cf.boolProperty(docprop::FieldMarker)) {
                const QString n = cf.stringProperty(docprop::FieldName);
                if (!names.contains(n))
                    names.append(n);
            }
        }
    }
    return names;
}

bool DocumentModel::hasField(const QString &name) const
{
    return !fieldRanges(name).isEmpty();
}

QString DocumentModel::fieldText(const QString &name) const
{
    // When several fields share the name, the first one's text stands for all; setFieldText writes
    // the same text to every one.
    const QVector<FieldRange> ranges = fieldRanges(name);
    if (ranges.isEmpty())
        return QString();
    const FieldRange &r = ranges.first();
    QTextCursor c(doc);
    c.setPosition(r.start);
    c.setPosition(r.end, QTextCursor::KeepAnchor);
    return toProgramText(c.selectedText());
}

// Fills every field of this name as one undo step and returns false when there is none. Markers
// are left in place, so a field set to empty text can be filled again.
bool DocumentModel::setFieldText(const QString &name, const QString &text)
{
    const QVector<FieldRange> ranges = fieldRanges(name);
    if (ranges.isEmpty())
        return false;
    const QString t = toDocumentText(text);
    suspendLayout();
    QTextCursor c(doc);
    c.beginEditBlock();
    // Goes from the last field to the first, because an edit shifts all positions behind it. With
    // fields at 5 and 20, writing at 20 first leaves the range at 5 valid.
    for (auto it = ranges.crbegin(); it != ranges.crend(); ++it) {
        // The new text looks like the first character of the old, or like the marker if the field
        // was empty. insertionFormat then takes the marker property out.
        const QTextCharFormat source = charFormatAt(doc, it->end > it->start ? it->start : it->marker);
        QTextCharFormat format = insertionFormat(source, true);
        format.setProperty(docprop::FieldName, name);
        c.setPosition(it->start);
        c.setPosition(it->end, QTextCursor::KeepAnchor);
        if (t.isEmpty())
            c.removeSelectedText();
        else
            c.insertText(t, format);
    }
    c.endEditBlock();
    return true;
}

// Inserts the marker and the text as one undo step. Both carry the field name, and only the marker
// character carries the marker property, which is what fieldRanges looks for.
void DocumentModel::insertField(QTextCursor &cursor, const QString &name, const QString &text)
{
    QTextCharFormat format = insertionFormat(cursor.charFormat());
    format.setProperty(docprop::FieldName, name);
    QTextCharFormat marker = format;
    marker.setProperty(docprop::FieldMarker, true);
    cursor.beginEditBlock();
    cursor.insertText(QString(QChar(kFieldMarker)), marker);
    if (!text.isEmpty())
        cursor.insertText(toDocumentText(text), format);
    cursor.endEditBlock();
    // What is typed next is no longer the field's.
    cursor.setCharFormat(insertionFormat(format));
}

// ---- tables ----

QList<QTextTable *> DocumentModel::tables() const
{
    QList<QTextTable *> out;
    collectTables(doc->rootFrame(), out);
    return out;
}

QString DocumentModel::tableName(const QTextTable *table)
{
    return table->format().stringProperty(docprop::TableName);
}

void DocumentModel::setTableName(QTextTable *table, const QString &name)
{
    // An empty name removes the property, so the table counts as unnamed and is left out of
    // tableNames().
    QTextTableFormat f = table->format();
    if (name.isEmpty())
        f.clearProperty(docprop::TableName);
    else
        f.setProperty(docprop::TableName, name);
    table->setFormat(f);
}

QTextTable *DocumentModel::table(const QString &name) const
{
    // Unnamed tables read back as an empty name, so without this test an empty name would find the
    // first of them.
    if (name.isEmpty())
        return nullptr;
    for (QTextTable *t : tables()) {
        if (tableName(t) == name)
            return t;
    }
    return nullptr;
}

QStringList DocumentModel::tableNames() const
{
    QStringList names;
    for (QTextTable *t : tables()) {
        const QString n = tableName(t);
        if (!n.isEmpty())
            names.append(n);
    }
    return names;
}

// Rows and columns count from 1, and false means no such table or cell. In a merged area cellAt
// gives the covering cell, so with a cell spanning columns 1 and 2, writing to either column
// changes that same cell.
bool DocumentModel::setTableCell(const QString &name, int row, int column, const QString &text)
{
    QTextTable *t = table(name);
    if (!t || row < 1 || column < 1 || row > t->rows() || column > t->columns())
        return false;
    const QTextTableCell cell = t->cellAt(row - 1, column - 1);
    if (!cell.isValid())
        return false;
    QTextCursor c = cell.firstCursorPosition();
    const int start = c.position();
    const int end = cell.lastCursorPosition().position();
    // An empty cell has no character to copy from, so the format of its first paragraph is used.
    QTextCharFormat source = end > start ? charFormatAt(doc, start) : cell.firstCursorPosition().block().charFormat();
    const QTextCharFormat format = insertionFormat(source);
    suspendLayout();
    c.beginEditBlock();
    // The selection covers the whole cell, so several paragraphs are replaced by one; line breaks
    // in the new text become line separators inside it.
    c.setPosition(end, QTextCursor::KeepAnchor);
    const QString t2 = toDocumentText(text);
    if (t2.isEmpty())
        c.removeSelectedText();
    else
        c.insertText(t2, format);
    c.endEditBlock();
    return true;
}

QString DocumentModel::tableCell(const QString &name, int row, int column) const
{
    // A missing table or cell gives an empty string, the same as an empty cell; callers that must
    // tell them apart need another check.
    QTextTable *t = table(name);
    if (!t || row < 1 || column < 1 || row > t->rows() || column > t->columns())
        return QString();
    const QTextTableCell cell = t->cellAt(row - 1, column - 1);
    if (!cell.isValid())
        return QString();
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return toProgramText(c.selectedText());
}

bool DocumentModel::isCellLocked(const QTextTableCell &cell)
{
    return cell.isValid() && cell.format().boolProperty(docprop::CellLocked);
}

void DocumentModel::setCellLocked(QTextTableCell cell, bool locked)
{
    if (!cell.isValid())
        return;
    QTextTableCellFormat f = cell.format().toTableCellFormat();
    // Unlocking removes the property instead of storing false, so an unlocked cell has the same
    // format as one never locked.
    if (locked)
        f.setProperty(docprop::CellLocked, true);
    else
        f.clearProperty(docprop::CellLocked);
    cell.setFormat(f);
}

bool DocumentModel::touchesLockedCell(int start, int end) const
{
    // The ends may come in either order, as a selection made backwards gives them.
    if (end < start)
        std::swap(start, end);
    for (QTextTable *t : tables()) {
        if (t->lastPosition() < start || t->firstPosition() > end)
            continue;
        for (int r = 0; r < t->rows(); ++r) {
            for (int col = 0; col < t->columns(); ++col) {
                const QTextTableCell cell = t->cellAt(r, col);
                // A merged cell is returned for each grid place it covers; it is tested only at
                // its own top left place.
                if (cell.row() != r || cell.column() != col)
                    continue; // covered by a merged cell
                if (!isCellLocked(cell))
                    continue;
                // Both ends count, so a bare caret (start equal to end) inside a locked cell, or a
                // selection that just reaches its edge, is a touch.
                if (cell.lastPosition() >= start && cell.firstPosition() <= end)
                    return true;
            }
        }
    }
    return false;
}

// ---- text ----

QString DocumentModel::toDocumentText(const QString &text)
{
    // Prepares outside text for insertion within one paragraph. CR LF is replaced first; otherwise
    // "a\r\nb" would get two line separators instead of one.
    QString t = text;
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    t.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
    // Qt uses U+FDD0 and U+FDD1 inside a document to mark where frames and cells begin and end,
    // and the object replacement character to hold a picture's place. In plain text they would
    // pass for structure.
    t.remove(QChar(0xFDD0));
    t.remove(QChar(0xFDD1));
    t.remove(QChar::ObjectReplacementCharacter);
    t.remove(QChar(kFieldMarker));
    return t;
}

QString DocumentModel::toProgramText(const QString &text)
{
    QString t = text;
    t.remove(QChar(kFieldMarker));
    t.remove(QChar(0xFDD0));
    t.remove(QChar(0xFDD1));
    t.remove(QChar::ObjectReplacementCharacter);
    t.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    t.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    t.replace(QChar::Nbsp, QLatin1Char(' '));
    return t;
}

// Returns the matches replaced in the text, plus one if the header, footer or any text box
// changed, however many of them did. Two matches in the text with one each in header and footer
// give 3.
int DocumentModel::replaceText(const QString &sought, const QString &replacement)
{
    if (sought.isEmpty())
        return 0;
    int count = 0;
    const QString r = toDocumentText(replacement);
    QTextCursor edit(doc);
    QTextCursor found = doc->find(sought, 0, QTextDocument::FindCaseSensitively);
    if (!found.isNull())
        suspendLayout();
    edit.beginEditBlock();
    while (!found.isNull()) {
        // Keeps the format and the field name at the match's first character, so a replacement
        // inside a field stays part of it.
        const QTextCharFormat format = insertionFormat(charFormatAt(doc, found.selectionStart()), true);
        if (r.isEmpty())
            found.removeSelectedText();
        else
            found.insertText(r, format);
        ++count;
        // Searching goes on behind the inserted text, so a replacement that contains the sought
        // text, such as "a" by "aa", does not loop forever.
        found = doc->find(sought, found.position(), QTextDocument::FindCaseSensitively);
    }
    edit.endEditBlock();

    bool decorations = false;
    if (header.contains(sought)) {
        // The header, footer and text boxes are plain strings outside the text document, so they
        // take the replacement as given, and undoing the text edit does not bring their old
        // wording back.
        header.replace(sought, replacement);
        decorations = true;
    }
    if (footer.contains(sought)) {
        footer.replace(sought, replacement);
        decorations = true;
    }
    for (FloatingObject &o : floats) {
        if (o.kind == FloatingObject::TextBox && o.text.contains(sought)) {
            o.text.replace(sought, replacement);
            decorations = true;
        }
    }
    if (decorations) {
        ++count;
        markDecorationsModified();
        emit decorationChanged();
    }
    return count;
}

QString DocumentModel::plainText() const
{
    // toPlainText gives paragraph ends and line separators both as "\n"; field markers and picture
    // placeholders are then dropped, as they mean nothing outside the document.
    QString t = doc->toPlainText();
    t.remove(QChar(kFieldMarker));
    t.remove(QChar::ObjectReplacementCharacter);
    return t;
}

bool DocumentModel::isEmpty() const
{
    // An empty text document still counts one character, its final paragraph end. The child frame
    // test catches tables. Page layout and sheet name do not count as content.
    return doc->characterCount() <= 1 && header.isEmpty() && footer.isEmpty() && watermark.isEmpty()
        && floats.isEmpty() && doc->rootFrame()->childFrames().isEmpty();
}

// ---- modified state ----

bool DocumentModel::isModified() const
{
    // Undoing the text back to its saved state clears only the document's own flag. The
    // decorations flag stays until setModified(false).
    return decorationsModified || doc->isModified();
}

void DocumentModel::setModified(bool modified)
{
    // Set before the document's flag, because changing that one can run the modificationChanged
    // handler at once, and it reads both. If the handler has already announced the new state,
    // lastModified matches and the test below does not emit a second time.
    decorationsModified = modified;
    doc->setModified(modified);
    if (lastModified != modified) {
        lastModified = modified;
        emit modificationChanged(modified);
    }
}

// Emits only on the step from unmodified to modified, so setters can call it on every change.
void DocumentModel::markDecorationsModified()
{
    decorationsModified = true;
    if (!lastModified) {
        lastModified = true;
        emit modificationChanged(true);
    }
}

} // namespace platform
