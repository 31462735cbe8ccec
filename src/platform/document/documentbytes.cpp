/*
 * Turns a DocumentModel into a checksummed row of tagged chunks and builds a model back from such
 * bytes. Writer walks the body first, because that walk fills the tables of formats, lists and
 * pictures that the other chunks hold; Reader goes the other way and loads those tables before the
 * body that refers to them by number. Both sides share kProperties, structural and
 * forbiddenInFragment, so what one leaves out or limits matches what the other expects. Reader
 * throws Failure at the first broken rule, and the model receives the result only in its last
 * step.
 */
#include "platform/document/documentbytes.h"

#include "platform/document/documentmodel.h"

#include <QHash>
#include <QMap>
#include <QPen>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>

namespace platform {
namespace {

// Exactly eight bytes with no terminating zero, so it has to be compared by length with memcmp. A
// transfer that rewrites line ends alters the \r\n and the check then fails.
constexpr char kMagic[8] = {'Q', 'V', 'D', 'O', 'C', '\r', '\n', '\x1a'};
// Reader accepts this major number only. The minor number is read and ignored, so raising it alone
// does not stop older readers.
constexpr quint16 kMajor = 1;
constexpr quint16 kMinor = 0;
// 536,870,912 bytes. Reader::run refuses more before it parses anything.
constexpr qsizetype kMaxBytes = 512LL * 1024 * 1024;
// Bounds the recursion of readContent. The body is depth 0 and each table cell or frame adds one,
// so depth 16 is still read and depth 17 is refused.
constexpr int kMaxDepth = 16;

// Packs four characters so that writing the number in little-endian order puts them in the bytes
// in reading order: "INFO" becomes 0x4F464E49 and is stored as I, N, F, O.
constexpr quint32 tag(const char (&t)[5])
{
    return quint32(uchar(t[0])) | (quint32(uchar(t[1])) << 8) | (quint32(uchar(t[2])) << 16)
        | (quint32(uchar(t[3])) << 24);
}
constexpr quint32 kInfo = tag("INFO"), kPage = tag("PAGE"), kHead = tag("HEAD"), kFoot = tag("FOOT"),
                  kWmrk = tag("WMRK"), kShee = tag("SHEE"), kFmts = tag("FMTS"), kList = tag("LIST"),
                  kImgs = tag("IMGS"), kBody = tag("BODY"), kFlob = tag("FLOB");

constexpr quint32 kEnd = tag("END ");

// The usual reflected CRC-32, as zlib and PNG use it: start value and final XOR are all ones.
// Empty input gives 0, and the text 123456789 gives 0xCBF43926. The table is built once, at the
// first call.
quint32 crc32(const char *data, qsizetype size)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ uchar(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// These numbers, like those of ValueType and ItemKind, are stored in the bytes. Renumbering one
// would make existing documents unreadable; a new kind needs a new number.
enum FormatKind : quint8 { KindBlock = 1, KindChar = 2, KindList = 3, KindFrame = 4, KindTable = 5 };
enum ValueType : quint8 {
    TBool = 1, TInt = 2, TReal = 3, TText = 4, TTextList = 5, TColour = 6, TBrush = 7, TPen = 8,
    TLength = 9, TLengthList = 10, TTabList = 11
};
enum ItemKind : quint8 { ItemBlock = 1, ItemTable = 2, ItemFrame = 3 };

// ---- the property names ----

struct PropertySpec {
    // The id is used in memory only. In the bytes a property is known by its name, so renaming an
    // entry makes the reader drop that property from documents saved before, since unknown names
    // are skipped.
    int id;
    const char *name;
    quint8 type;     // the type written
    quint8 alt;      // a second type accepted (0 none)
    double minimum;  // for integers and reals
    double maximum;
};

// The largest magnitude allowed for lengths, tab positions and reals of unknown properties.
// Integers may reach a thousand times this, 1e9, which still fits an int.
constexpr double kBig = 1e6;

#define P(id, type, lo, hi) {QTextFormat::id, #id, type, 0, lo, hi}
// Writer leaves out a value outside its range and Reader refuses the whole document for one, so
// narrowing a range makes documents with the wider values unreadable. FontPointSize, for instance,
// starts at 0.1: a size of 0 is not written. ObjectType may only be 1, Qt's number for an image,
// because the other object kinds follow from the structure.
const PropertySpec kProperties[] = {
    P(ObjectType, TInt, 1, 1),
    P(CssFloat, TInt, 0, 2),
    P(LayoutDirection, TInt, 0, 2),
    P(OutlinePen, TPen, 0, 0),
    P(BackgroundBrush, TBrush, 0, 0),
    P(ForegroundBrush, TBrush, 0, 0),
    P(BackgroundImageUrl, TText, 0, 0),
    P(BlockAlignment, TInt, 0, 0x1ff),
    P(BlockTopMargin, TReal, -1e4, 1e4),
    P(BlockBottomMargin, TReal, -1e4, 1e4),
    P(BlockLeftMargin, TReal, -1e4, 1e4),
    P(BlockRightMargin, TReal, -1e4, 1e4),
    P(TextIndent, TReal, -1e4, 1e4),
    P(TabPositions, TTabList, 0, 0),
    P(BlockIndent, TInt, 0, 100),
    P(LineHeight, TReal, 0, 1e4),
    P(LineHeightType, TInt, 0, 4),
    P(BlockNonBreakableLines, TBool, 0, 0),
    P(BlockTrailingHorizontalRulerWidth, TLength, 0, 0),
    P(HeadingLevel, TInt, 0, 6),
    P(BlockQuoteLevel, TInt, 0, 100),
    P(BlockCodeLanguage, TText, 0, 0),
    P(BlockCodeFence, TInt, 0, 0xffff),
    P(BlockMarker, TInt, 0, 2),
    P(FontCapitalization, TInt, 0, 4),
    P(FontLetterSpacing, TReal, -1e3, 1e3),
    P(FontWordSpacing, TReal, -1e3, 1e3),
    P(FontStyleHint, TInt, 0, 16),
    P(FontStyleStrategy, TInt, 0, 0xffff),
    P(FontKerning, TBool, 0, 0),
    P(FontHintingPreference, TInt, 0, 3),
    P(FontFamilies, TTextList, 0, 0),
    P(FontStyleName, TText, 0, 0),
    P(FontLetterSpacingType, TInt, 0, 1),
    P(FontStretch, TInt, 0, 4000),
    {0x2000, "FontFamily", TText, 0, 0, 0},
    P(FontPointSize, TReal, 0.1, 1638),
    P(FontSizeAdjustment, TInt, -10, 10),
    P(FontWeight, TInt, 1, 1000),
    P(FontItalic, TBool, 0, 0),
    P(FontUnderline, TBool, 0, 0),
    P(FontOverline, TBool, 0, 0),
    P(FontStrikeOut, TBool, 0, 0),
    P(FontFixedPitch, TBool, 0, 0),
    P(FontPixelSize, TInt, 1, 2000),
    P(TextUnderlineColor, TColour, 0, 0),
    P(TextVerticalAlignment, TInt, 0, 7),
    P(TextOutline, TPen, 0, 0),
    P(TextUnderlineStyle, TInt, 0, 7),
    P(TextToolTip, TText, 0, 0),
    P(TextSuperScriptBaseline, TReal, -1e3, 1e3),
    P(TextSubScriptBaseline, TReal, -1e3, 1e3),
    P(TextBaselineOffset, TReal, -1e3, 1e3),
    P(IsAnchor, TBool, 0, 0),
    P(AnchorHref, TText, 0, 0),
    {QTextFormat::AnchorName, "AnchorName", TTextList, TText, 0, 0},
    P(ListStyle, TInt, -8, 0),
    P(ListIndent, TInt, 0, 100),
    P(ListNumberPrefix, TText, 0, 0),
    P(ListNumberSuffix, TText, 0, 0),
    P(FrameBorder, TReal, 0, 1e3),
    P(FrameMargin, TReal, -1e4, 1e4),
    P(FramePadding, TReal, 0, 1e4),
    P(FrameWidth, TLength, 0, 0),
    P(FrameHeight, TLength, 0, 0),
    P(FrameTopMargin, TReal, -1e4, 1e4),
    P(FrameBottomMargin, TReal, -1e4, 1e4),
    P(FrameLeftMargin, TReal, -1e4, 1e4),
    P(FrameRightMargin, TReal, -1e4, 1e4),
    P(FrameBorderBrush, TBrush, 0, 0),
    P(FrameBorderStyle, TInt, 0, 10),
    P(TableColumnWidthConstraints, TLengthList, 0, 0),
    P(TableCellSpacing, TReal, 0, 1e3),
    P(TableCellPadding, TReal, 0, 1e3),
    P(TableHeaderRowCount, TInt, 0, 1000),
    P(TableBorderCollapse, TBool, 0, 0),
    P(TableCellTopPadding, TReal, 0, 1e3),
    P(TableCellBottomPadding, TReal, 0, 1e3),
    P(TableCellLeftPadding, TReal, 0, 1e3),
    P(TableCellRightPadding, TReal, 0, 1e3),
    P(TableCellTopBorder, TReal, 0, 1e3),
    P(TableCellBottomBorder, TReal, 0, 1e3),
    P(TableCellLeftBorder, TReal, 0, 1e3),
    P(TableCellRightBorder, TReal, 0, 1e3),
    P(TableCellTopBorderStyle, TInt, 0, 10),
    P(TableCellBottomBorderStyle, TInt, 0, 10),
    P(TableCellLeftBorderStyle, TInt, 0, 10),
    P(TableCellRightBorderStyle, TInt, 0, 10),
    P(TableCellTopBorderBrush, TBrush, 0, 0),
    P(TableCellBottomBorderBrush, TBrush, 0, 0),
    P(TableCellLeftBorderBrush, TBrush, 0, 0),
    P(TableCellRightBorderBrush, TBrush, 0, 0),
    P(ImageName, TText, 0, 0),
    P(ImageTitle, TText, 0, 0),
    P(ImageAltText, TText, 0, 0),
    P(ImageWidth, TReal, 0, 1e5),
    P(ImageHeight, TReal, 0, 1e5),
    P(ImageQuality, TInt, 0, 100),
    P(FullWidthSelection, TBool, 0, 0),
    P(PageBreakPolicy, TInt, 0, 3),
    {docprop::FieldName, "quorvel.FieldName", TText, 0, 0, 0},
    {docprop::FieldMarker, "quorvel.FieldMarker", TBool, 0, 0, 0},
    {docprop::TableName, "quorvel.TableName", TText, 0, 0, 0},
    {docprop::CellLocked, "quorvel.CellLocked", TBool, 0, 0, 0},
    {docprop::Distributed, "quorvel.Distributed", TBool, 0, 0, 0},
    {docprop::FontAngle, "quorvel.FontAngle", TInt, 0, -3600, 3600},
};
#undef P

const QHash<int, const PropertySpec *> &specsById()
{
    // The map points into kProperties, which lives as long as the program, so the pointers stay
    // valid. An id that is not listed gives a null pointer, and formatIndex then passes over that
    // property.
    static const QHash<int, const PropertySpec *> map = [] {
        QHash<int, const PropertySpec *> m;
        for (const PropertySpec &s : kProperties)
            m.insert(s.id, &s);
        return m;
    }();
    return map;
}

const QHash<QByteArray, const PropertySpec *> &specsByName()
{
    static const QHash<QByteArray, const PropertySpec *> map = [] {
        QHash<QByteArray, const PropertySpec *> m;
        for (const PropertySpec &s : kProperties)
            m.insert(QByteArray(s.name), &s);
        return m;
    }();
    return map;
}

// Properties that the structure gives and the bytes never carry.
bool structural(int id, FormatKind kind, bool blockChar)
{
    // ObjectIndex ties a format to an object inside one particular QTextDocument, so its number
    // would mean nothing in another one.
    if (id == QTextFormat::ObjectIndex)
        return true;
    // On a text fragment ObjectType marks a picture and must be kept. On a paragraph's character
    // format, or on another kind of format, it only repeats what the item kinds already say.
    if (id == QTextFormat::ObjectType)
        return kind != KindChar || blockChar;
    if (blockChar && (id == QTextFormat::TableCellRowSpan || id == QTextFormat::TableCellColumnSpan))
        return true;
    if (kind == KindTable && id == QTextFormat::TableColumns)
        return true;
    return false;
}

// Characters a fragment's text may not hold: the document's own paragraph and frame marks.
bool forbiddenInFragment(QChar c)
{
    // Writer removes these characters and Reader refuses them. Both ask this function, so a
    // character added here is handled on both sides at once.
    const char16_t u = c.unicode();
    return u == QChar::ParagraphSeparator || u == u'\n' || u == u'\r' || u == 0xFDD0 || u == 0xFDD1
        || u == 0xFDEF || u == 0;
}

// ---- writing ----

class Out {
public:
    // The bytes written so far. Where a count or length has to stand before its data, the data
    // goes into an Out of its own first and its b is appended afterwards.
    QByteArray b;
    void u8(quint8 v) { b.append(char(v)); }
    void u16(quint16 v) { char t[2]; qToLittleEndian(v, t); b.append(t, 2); }
    void u32(quint32 v) { char t[4]; qToLittleEndian(v, t); b.append(t, 4); }
    void i32(qint32 v) { u32(quint32(v)); }
    void i64(qint64 v) { char t[8]; qToLittleEndian(quint64(v), t); b.append(t, 8); }
    // Stores the bit pattern, so a value returns exactly as it was: 1.0 is 0x3FF0000000000000 and
    // is written as six zero bytes, then F0 and 3F.
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char t[8];
        qToLittleEndian(bits, t);
        b.append(t, 8);
    }
    // The length counts UTF-8 bytes, not characters: a text of two Chinese characters gives the
    // number 6 and then six bytes.
    void text(const QString &s)
    {
        const QByteArray u = s.toUtf8();
        u32(quint32(u.size()));
        b.append(u);
    }
    void bytes(const QByteArray &d)
    {
        u32(quint32(d.size()));
        b.append(d);
    }
    // Takes five bytes even for an invalid colour, which is a zero flag and a zero value.
    // In::colour thereby tells no colour from transparent black.
    void colour(const QColor &c)
    {
        u8(c.isValid() ? 1 : 0);
        u32(c.isValid() ? c.rgba() : 0);
    }
    // Tag, payload length, payload: eight bytes more than the payload. The end chunk with its
    // four-byte checksum is therefore 12 bytes long, which seal relies on.
    void chunk(quint32 t, const QByteArray &payload)
    {
        u32(t);
        u32(quint32(payload.size()));
        b.append(payload);
    }
};

// Serves one run: the tables below grow while the body is written and are never reset. It keeps a
// reference to the model and a pointer to its text document, so the model must outlive it and stay
// unchanged meanwhile.
class Writer {
public:
    explicit Writer(const DocumentModel &m) : model(m), doc(m.textDocument()) {}
    QByteArray run();

private:
    quint32 formatIndex(const QTextFormat &format, FormatKind kind, bool blockChar = false);
    void writeContent(Out &o, QTextFrame::iterator begin, QTextFrame::iterator end);
    void writeBlock(Out &o, const QTextBlock &block);
    void writeTable(Out &o, QTextTable *table);
    void writeProperty(Out &o, const PropertySpec &spec, const QTextFormat &f);

    const DocumentModel &model;
    const QTextDocument *doc;
    // Maps a format's serialised bytes to its position in formats, so equal formats are stored
    // once.
    QHash<QByteArray, quint32> formatIds;
    QList<QByteArray> formats;
    QHash<QTextList *, qint32> listIds;
    QList<quint32> listFormats;
    // A sorted set, so the pictures come out ordered by name and each one is stored once, however
    // often the document shows it.
    std::set<QString> usedImages;
    // UTF-16 units of the text that writeBlock left out. They are taken off the character count in
    // INFO, which Reader compares with the document it has built.
    qsizetype droppedCharacters = 0;
};

// Builds the value apart and appends name, type and value only at the end. An early return thus
// leaves o untouched, and formatIndex sees from the unchanged size that nothing was written. A
// FontWeight of 1200, above the limit of 1000, ends that way.
void Writer::writeProperty(Out &o, const PropertySpec &spec, const QTextFormat &f)
{
    const QVariant v = f.property(spec.id);
    const int mt = v.userType();
    Out value;
    quint8 type = spec.type;
    switch (spec.type) {
    case TBool:
        if (mt != QMetaType::Bool)
            return;
        value.u8(v.toBool() ? 1 : 0);
        break;
    // A value outside the range the reader accepts (imported HTML can carry any) is left out.
    case TInt:
        if (mt != QMetaType::Int || v.toInt() < spec.minimum || v.toInt() > spec.maximum)
            return;
        value.i64(v.toInt());
        break;
    case TReal:
        // The finite test has to be there besides the range: comparisons with NaN are false, so
        // NaN would slip through both of them, and In::f64 refuses it.
        if ((mt != QMetaType::Double && mt != QMetaType::Float) || !std::isfinite(v.toDouble())
            || v.toDouble() < spec.minimum || v.toDouble() > spec.maximum)
            return;
        value.f64(v.toDouble());
        break;
    case TText:
        if (mt != QMetaType::QString)
            return;
        value.text(v.toString());
        break;
    case TTextList:
        if (mt == QMetaType::QStringList) {
            const QStringList l = v.toStringList();
            value.u32(quint32(l.size()));
            for (const QString &s : l)
                value.text(s);
        } else if (spec.alt == TText && mt == QMetaType::QString) {
            // The alternative form, which the table allows for AnchorName only: a single string is
            // written as plain text, with the type byte saying so.
            type = TText;
            value.text(v.toString());
        } else {
            return;
        }
        break;
    case TColour:
        if (mt != QMetaType::QColor)
            return;
        value.colour(v.value<QColor>());
        break;
    case TBrush: {
        if (mt != QMetaType::QBrush)
            return;
        const QBrush br = v.value<QBrush>();
        int style = br.style();
        // Gradients and textures have style numbers above DiagCrossPattern and need data this
        // record has no place for. They become a solid brush of the brush's colour, since Reader
        // refuses the higher numbers.
        if (style > Qt::DiagCrossPattern)
            style = Qt::SolidPattern;
        value.u8(quint8(style));
        value.colour(br.color());
        break;
    }
    case TPen: {
        if (mt != QMetaType::QPen)
            return;
        const QPen pen = v.value<QPen>();
        if (!std::isfinite(pen.widthF()) || pen.widthF() < 0 || pen.widthF() > 1000)
            return;
        int style = pen.style();
        // A custom dash pattern is not stored, so such a pen turns into a solid line.
        if (style > Qt::DashDotDotLine)
            style = Qt::SolidLine;
        value.u8(quint8(style));
        value.f64(pen.widthF());
        value.colour(pen.color());
        // Qt spaces these values as bit flags. Shifting gives small numbers: the caps 0x00, 0x10
        // and 0x20 become 0, 1 and 2, and a round join, 0x80, becomes 2. readValue shifts them
        // back.
        value.u8(quint8(pen.capStyle() >> 4));
        value.u8(quint8(pen.joinStyle() >> 6));
        break;
    }
    case TLength: {
        if (mt != QMetaType::QTextLength)
            return;
        const QTextLength l = v.value<QTextLength>();
        if (!std::isfinite(l.rawValue()) || std::fabs(l.rawValue()) > kBig)
            return;
        value.u8(quint8(l.type()));
        value.f64(l.rawValue());
        break;
    }
    case TLengthList: {
        // One length that is not finite or too large leaves out the whole list, not just that
        // entry; dropping a single entry would move the widths after it to other columns.
        const QList<QTextLength> l = f.lengthVectorProperty(spec.id);
        if (l.size() > 1000 || std::any_of(l.cbegin(), l.cend(), [](const QTextLength &x) {
                return !std::isfinite(x.rawValue()) || std::fabs(x.rawValue()) > kBig;
            }))
            return;
        value.u32(quint32(l.size()));
        for (const QTextLength &x : l) {
            value.u8(quint8(x.type()));
            value.f64(x.rawValue());
        }
        break;
    }
    case TTabList: {
        // Read through the block format because the tabs have a typed accessor there. Each tab
        // takes 8 + 1 + 4 = 13 bytes, the size readValue uses to check the count.
        const QList<QTextOption::Tab> tabs = f.toBlockFormat().tabPositions();
        if (tabs.size() > 1000 || std::any_of(tabs.cbegin(), tabs.cend(), [](const QTextOption::Tab &t) {
                return !std::isfinite(t.position) || std::fabs(t.position) > kBig || t.type > QTextOption::DelimiterTab;
            }))
            return;
        value.u32(quint32(tabs.size()));
        for (const QTextOption::Tab &t : tabs) {
            value.f64(t.position);
            value.u8(quint8(t.type));
            value.u32(t.delimiter.unicode());
        }
        break;
    }
    default:
        return;
    }
    o.text(QString::fromLatin1(spec.name));
    o.u8(type);
    o.b.append(value.b);
}

// Returns the number under which the format stands in the FMTS chunk, adding it if it is new. Two
// formats that differ only in properties not stored get the same number, which is what lets
// writeBlock join neighbouring fragments.
quint32 Writer::formatIndex(const QTextFormat &format, FormatKind kind, bool blockChar)
{
    Out props;
    quint32 count = 0;
    // The map is ordered by property id, so formats with equal properties give equal bytes
    // whatever order they were set in.
    const QMap<int, QVariant> all = format.properties();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (structural(it.key(), kind, blockChar))
            continue;
        const PropertySpec *spec = specsById().value(it.key());
        if (!spec)
            continue;
        const qsizetype before = props.b.size();
        writeProperty(props, *spec, format);
        if (props.b.size() != before)
            ++count;
    }
    // The kind is part of the key as well: an empty block format and an empty character format
    // stay two entries, as formatRef checks the kind.
    Out f;
    f.u8(kind);
    f.u32(count);
    f.b.append(props.b);
    auto found = formatIds.constFind(f.b);
    if (found != formatIds.constEnd())
        return *found;
    const quint32 id = quint32(formats.size());
    formats.append(f.b);
    formatIds.insert(f.b, id);
    return id;
}

void Writer::writeBlock(Out &o, const QTextBlock &block)
{
    o.u8(ItemBlock);
    o.u32(formatIndex(block.blockFormat(), KindBlock));
    o.u32(formatIndex(block.charFormat(), KindChar, true));
    // -1 stands for a paragraph outside any list. Lists are numbered from 0 in the order their
    // first paragraphs are met, and that number is the position in the LIST chunk.
    qint32 list = -1;
    if (QTextList *l = block.textList()) {
        auto it = listIds.constFind(l);
        if (it == listIds.constEnd()) {
            list = qint32(listFormats.size());
            listIds.insert(l, list);
            listFormats.append(formatIndex(l->format(), KindList));
        } else {
            list = *it;
        }
    }
    o.i32(list);
    // Fragments with the same stored format are written as one. What the reader would refuse
    // is left out: a picture whose picture data the store lacks (a converted file's picture
    // that was never loaded) and characters a fragment may not hold.
    QList<QPair<quint32, QString>> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const QTextCharFormat cf = frag.charFormat();
        QString text = frag.text();
        const bool picture = cf.isImageFormat();
        if (picture && !model.hasImage(cf.toImageFormat().name())) {
            droppedCharacters += text.size();
            continue;
        }
        const qsizetype before = text.size();
        // A picture is one object replacement character carrying an image format. The test keeps
        // only that character in a picture fragment and removes it from ordinary text: a, U+FFFC,
        // b without an image format becomes ab and adds 1 to droppedCharacters.
        text.removeIf([picture](QChar c) {
            return forbiddenInFragment(c) || ((c == QChar::ObjectReplacementCharacter) != picture);
        });
        droppedCharacters += before - text.size();
        if (text.isEmpty())
            continue;
        const quint32 id = formatIndex(cf, KindChar);
        if (picture)
            usedImages.insert(cf.toImageFormat().name());
        // The comparison uses the stored number, not Qt's format, so fragments split only by
        // properties that are not stored are joined again.
        if (!runs.isEmpty() && runs.last().first == id)
            runs.last().second += text;
        else
            runs.append({id, text});
    }
    o.u32(quint32(runs.size()));
    for (const auto &r : runs) {
        o.u32(r.first);
        o.text(r.second);
    }
}

void Writer::writeTable(Out &o, QTextTable *table)
{
    o.u8(ItemTable);
    o.u32(formatIndex(table->format(), KindTable));
    o.u32(quint32(table->rows()));
    o.u32(quint32(table->columns()));
    QList<QTextTableCell> cells;
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // For a position covered by a merged cell cellAt returns the merged cell, so only its
            // top left position passes. A 2 by 2 table with its top row merged gives the cells
            // (0,0), (1,0) and (1,1).
            if (cell.row() == r && cell.column() == c)
                cells.append(cell);
        }
    }
    o.u32(quint32(cells.size()));
    for (const QTextTableCell &cell : cells) {
        o.u32(quint32(cell.row()));
        o.u32(quint32(cell.column()));
        o.u32(quint32(cell.rowSpan()));
        o.u32(quint32(cell.columnSpan()));
    }
    // The contents follow after all positions, in the same order, because Reader must create and
    // merge the whole table before it can fill a cell.
    for (const QTextTableCell &cell : cells)
        writeContent(o, cell.begin(), cell.end());
}

// Writes the item count and then the items, calling itself for frames and, through writeTable, for
// cells. The items are collected apart because the count is known only after the walk.
void Writer::writeContent(Out &o, QTextFrame::iterator begin, QTextFrame::iterator end)
{
    Out items;
    quint32 count = 0;
    for (QTextFrame::iterator it = begin; it != end; ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            // A QTextTable is also a QTextFrame, so the table has to be tried before the plain
            // frame.
            if (auto *table = qobject_cast<QTextTable *>(child)) {
                writeTable(items, table);
            } else {
                items.u8(ItemFrame);
                items.u32(formatIndex(child->frameFormat(), KindFrame));
                writeContent(items, child->begin(), child->end());
            }
        } else {
            writeBlock(items, it.currentBlock());
        }
        ++count;
    }
    o.u32(count);
    o.b.append(items.b);
}

QByteArray Writer::run()
{
    // Has to come before the chunks are put together: this walk fills formats, listFormats,
    // usedImages and droppedCharacters. FMTS, LIST, IMGS and INFO would be wrong if written
    // earlier.
    Out body;
    writeContent(body, doc->rootFrame()->begin(), doc->rootFrame()->end());

    // Pictures that float over the page do not occur in the body, so their names are added
    // separately.
    for (const FloatingObject &f : model.floatingObjects()) {
        if (f.kind == FloatingObject::Picture)
            usedImages.insert(f.imageName);
    }

    Out out;
    out.b.append(kMagic, 8);
    out.u16(kMajor);
    out.u16(kMinor);

    Out info;
    // Qt's count includes the closing paragraph mark, so an empty document counts 1. The dropped
    // characters are taken off because Reader counts the text it really receives.
    info.u32(quint32(doc->characterCount() - droppedCharacters));
    const QFont df = doc->defaultFont();
    info.text(df.families().value(0, df.family()));
    info.f64(df.pointSizeF());
    out.chunk(kInfo, info.b);

    Out page;
    const QPageLayout pl = model.pageLayout();
    const QPageSize ps = pl.pageSize();
    // A custom size has no key worth storing and gets an empty one. The millimetres are written in
    // either case, so Reader can rebuild the size without the key.
    page.text(ps.id() == QPageSize::Custom ? QString() : ps.key());
    const QSizeF mm = ps.size(QPageSize::Millimeter);
    page.f64(mm.width());
    page.f64(mm.height());
    page.u8(pl.orientation() == QPageLayout::Landscape ? 1 : 0);
    const QMarginsF m = pl.margins(QPageLayout::Millimeter);
    page.f64(m.left());
    page.f64(m.top());
    page.f64(m.right());
    page.f64(m.bottom());
    out.chunk(kPage, page.b);

    Out head;
    head.text(model.headerText());
    head.u8(quint8(model.headerAlignment()));
    out.chunk(kHead, head.b);
    Out foot;
    foot.text(model.footerText());
    foot.u8(quint8(model.footerAlignment()));
    out.chunk(kFoot, foot.b);
    Out wm;
    wm.text(model.watermarkText());
    wm.u32(quint32(model.watermarkColour()));
    out.chunk(kWmrk, wm.b);
    Out sheet;
    sheet.text(model.sheetName());
    out.chunk(kShee, sheet.b);

    Out fmts;
    fmts.u32(quint32(formats.size()));
    for (const QByteArray &f : formats)
        fmts.b.append(f);
    out.chunk(kFmts, fmts.b);

    Out lists;
    lists.u32(quint32(listFormats.size()));
    for (quint32 id : listFormats)
        lists.u32(id);
    out.chunk(kList, lists.b);

    Out imgs;
    quint32 n = 0;
    Out imgItems;
    for (const QString &name : usedImages) {
        // Body pictures were checked before they came into the set; the names from floating
        // objects were not.
        if (!model.hasImage(name))
            continue;
        imgItems.text(name);
        imgItems.bytes(model.imageBytes(name));
        ++n;
    }
    imgs.u32(n);
    imgs.b.append(imgItems.b);
    out.chunk(kImgs, imgs.b);

    out.chunk(kBody, body.b);

    Out flob;
    const auto &objects = model.floatingObjects();
    quint32 written = 0;
    Out objs;
    for (const FloatingObject &f : objects) {
        // Skipped because Reader refuses a floating picture whose data is not in the IMGS chunk.
        // The count is therefore taken from written, not from the number of objects.
        if (f.kind == FloatingObject::Picture && !model.hasImage(f.imageName))
            continue;
        objs.u8(quint8(f.kind));
        // The page is read back unsigned: -1 would return as 4294967295 and fail the limit of
        // 100000.
        objs.u32(quint32(std::max(0, f.page)));
        objs.f64(f.rect.x());
        objs.f64(f.rect.y());
        objs.f64(f.rect.width());
        objs.f64(f.rect.height());
        switch (f.kind) {
        case FloatingObject::Picture:
            objs.text(f.imageName);
            break;
        case FloatingObject::TextBox:
            objs.text(f.text);
            objs.text(f.fontFamily);
            objs.f64(f.fontPointSize);
            objs.u32(f.textColour.rgba());
            objs.u8(f.border ? 1 : 0);
            break;
        case FloatingObject::Stroke:
            objs.u32(f.penColour.rgba());
            objs.f64(f.penWidth);
            objs.u32(quint32(f.points.size()));
            for (const QPointF &p : f.points) {
                objs.f64(p.x());
                objs.f64(p.y());
            }
            break;
        }
        ++written;
    }
    flob.u32(written);
    flob.b.append(objs.b);
    out.chunk(kFlob, flob.b);

    // The last chunk: CRC-32 of everything before it.
    Out end;
    // Taken before the end chunk is appended, so neither that chunk's tag nor its length is
    // covered. Reader::run and seal use the same boundary.
    end.u32(crc32(out.b.constData(), out.b.size()));
    out.chunk(kEnd, end.b);
    return out.b;
}

// ---- reading ----

struct Failure {
    // Thrown by In and Reader from any depth and caught in DocumentReader::read, which puts its
    // own words in front of this reason.
    QString why;
};

// A cursor over bytes it does not own. Copying it copies only the two pointers, so each copy reads
// on independently, and the underlying array must outlive them all. A default one is empty, so
// reading from it throws.
class In {
public:
    In() = default;
    In(const char *data, qsizetype size) : p(data), end(data + size) {}
    qsizetype left() const { return end - p; }
    bool atEnd() const { return p == end; }
    // Called before each access. It compares sizes instead of moving the pointer first, so a huge
    // length cannot carry p past the end.
    void need(qsizetype n, const char *what) const
    {
        if (n < 0 || left() < n)
            throw Failure{QStringLiteral("数据在%1处提前结束").arg(QString::fromLatin1(what))};
    }
    quint8 u8(const char *what = "u8")
    {
        need(1, what);
        return quint8(*p++);
    }
    quint16 u16(const char *what = "u16")
    {
        need(2, what);
        const quint16 v = qFromLittleEndian<quint16>(p);
        p += 2;
        return v;
    }
    quint32 u32(const char *what = "u32")
    {
        need(4, what);
        const quint32 v = qFromLittleEndian<quint32>(p);
        p += 4;
        return v;
    }
    qint32 i32(const char *what = "i32") { return qint32(u32(what)); }
    qint64 i64(const char *what = "i64")
    {
        need(8, what);
        const quint64 v = qFromLittleEndian<quint64>(p);
        p += 8;
        return qint64(v);
    }
    double f64(const char *what = "f64")
    {
        need(8, what);
        const quint64 bits = qFromLittleEndian<quint64>(p);
        p += 8;
        double v;
        std::memcpy(&v, &bits, 8);
        // Refused here because NaN would pass the two comparisons in real, both being false for
        // it.
        if (!std::isfinite(v))
            throw Failure{QStringLiteral("%1不是有限数").arg(QString::fromLatin1(what))};
        return v;
    }
    double real(double lo, double hi, const char *what)
    {
        const double v = f64(what);
        if (v < lo || v > hi)
            throw Failure{QStringLiteral("%1超出范围").arg(QString::fromLatin1(what))};
        return v;
    }
    // A count of items of at least minSize bytes each that must fit in what is left.
    quint32 count(qsizetype minSize, const char *what)
    {
        // Checks a count before anyone reserves memory or loops by it. With 20 bytes left and
        // items of at least 4 bytes, a count of 6 needs 24 and is refused. The product is formed
        // in qsizetype so that it does not wrap at 32 bits.
        const quint32 n = u32(what);
        if (qsizetype(n) * minSize > left())
            throw Failure{QStringLiteral("%1的个数超出数据长度").arg(QString::fromLatin1(what))};
        return n;
    }
    QByteArray raw(const char *what)
    {
        const quint32 n = u32(what);
        need(qsizetype(n), what);
        // Makes a copy of the bytes, so the picture data does not depend on the input array after
        // reading.
        QByteArray r(p, qsizetype(n));
        p += n;
        return r;
    }
    QString text(const char *what = "text")
    {
        const quint32 n = u32(what);
        need(qsizetype(n), what);
        // Stateless makes the decoder report a character cut off at the end as an error, instead
        // of keeping it for a next call that never comes.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString s = decoder(QByteArrayView(p, qsizetype(n)));
        if (decoder.hasError())
            throw Failure{QStringLiteral("%1不是有效的UTF-8").arg(QString::fromLatin1(what))};
        p += n;
        return s;
    }
    QColor colour()
    {
        const quint8 valid = u8("colour");
        const quint32 argb = u32("colour");
        if (valid > 1)
            throw Failure{QStringLiteral("颜色标志无效")};
        return valid ? QColor::fromRgba(argb) : QColor();
    }
    // Cuts off the next n bytes as a cursor of their own and steps over them. A reader given the
    // part cannot run into what follows it.
    In sub(qsizetype n, const char *what)
    {
        need(n, what);
        In r(p, n);
        p += n;
        return r;
    }

private:
    const char *p = nullptr;
    const char *end = nullptr;
};

struct StoredFormat {
    FormatKind kind = KindChar;
    QTextFormat format;
};

// Builds everything in contents and in a document of its own. The model is asked for an empty text
// document and gets the finished contents in the last statement of run, so a Failure thrown on the
// way leaves its document in place.
class Reader {
public:
    Reader(const QByteArray &b, DocumentModel &m) : bytes(b), model(m) {}
    void run();

private:
    void readFormats(In in);
    QVariant readValue(In &in, quint8 type, const PropertySpec *spec);
    const StoredFormat &formatRef(quint32 index, FormatKind kind);
    void readContent(In &in, QTextCursor &cursor, int depth, bool firstBlockExists);
    void readBlock(In &in, QTextCursor &cursor, bool exists);
    void readTable(In &in, QTextCursor &cursor, int depth);
    void readFloats(In in);

    const QByteArray &bytes;
    DocumentModel &model;
    QVector<StoredFormat> formats;
    QVector<quint32> listFormatIds;
    // One entry for each list number, null until the first paragraph of that list creates it.
    QVector<QTextList *> lists;
    QTextDocument *doc = nullptr;
    DocumentContents contents;
};

// Reads one value by the type byte in the data. spec is null for an unknown name; the value is
// still parsed, with general limits, because the reader has to get past it. An unknown type ends
// the reading, since its length cannot be known.
QVariant Reader::readValue(In &in, quint8 type, const PropertySpec *spec)
{
    auto checkInt = [&](qint64 v) {
        if (spec && (double(v) < spec->minimum || double(v) > spec->maximum))
            throw Failure{QStringLiteral("格式属性%1超出范围").arg(QString::fromLatin1(spec->name))};
    };
    switch (type) {
    case TBool: {
        const quint8 v = in.u8("bool");
        if (v > 1)
            throw Failure{QStringLiteral("布尔值无效")};
        return bool(v);
    }
    case TInt: {
        const qint64 v = in.i64("int");
        // Tested on the 64-bit value before the narrowing to int below, which would otherwise cut
        // off high bits and could bring a wrong number back into range.
        if (v < -kBig * 1000 || v > kBig * 1000)
            throw Failure{QStringLiteral("整数超出范围")};
        checkInt(v);
        return int(v);
    }
    case TReal: {
        const double v = in.f64("real");
        if (spec && (v < spec->minimum || v > spec->maximum))
            throw Failure{QStringLiteral("格式属性%1超出范围").arg(QString::fromLatin1(spec->name))};
        if (!spec && std::fabs(v) > kBig)
            throw Failure{QStringLiteral("实数超出范围")};
        return v;
    }
    case TText:
        return in.text("property text");
    case TTextList: {
        const quint32 n = in.count(4, "text list");
        QStringList l;
        for (quint32 i = 0; i < n; ++i)
            l.append(in.text("text list"));
        return l;
    }
    case TColour:
        return in.colour();
    case TBrush: {
        const quint8 style = in.u8("brush");
        if (style > Qt::DiagCrossPattern)
            throw Failure{QStringLiteral("画刷样式无效")};
        const QColor c = in.colour();
        return QBrush(c, Qt::BrushStyle(style));
    }
    case TPen: {
        const quint8 style = in.u8("pen");
        const double width = in.real(0, 1000, "pen width");
        const QColor c = in.colour();
        const quint8 cap = in.u8("pen cap");
        const quint8 join = in.u8("pen join");
        if (style > Qt::DashDotDotLine || cap > 2 || join > 4)
            throw Failure{QStringLiteral("画笔无效")};
        QPen pen(QBrush(c), width, Qt::PenStyle(style), Qt::PenCapStyle(cap << 4), Qt::PenJoinStyle(join << 6));
        return pen;
    }
    case TLength: {
        const quint8 t = in.u8("length");
        const double v = in.real(-kBig, kBig, "length");
        if (t > QTextLength::PercentageLength)
            throw Failure{QStringLiteral("长度类型无效")};
        return QVariant::fromValue(QTextLength(QTextLength::Type(t), v));
    }
    case TLengthList: {
        const quint32 n = in.count(9, "length list");
        if (n > 1000)
            throw Failure{QStringLiteral("列宽太多")};
        QList<QTextLength> l;
        for (quint32 i = 0; i < n; ++i) {
            const quint8 t = in.u8("length");
            const double v = in.real(-kBig, kBig, "length");
            if (t > QTextLength::PercentageLength)
                throw Failure{QStringLiteral("长度类型无效")};
            l.append(QTextLength(QTextLength::Type(t), v));
        }
        return QVariant::fromValue(l);
    }
    case TTabList: {
        const quint32 n = in.count(13, "tab list");
        if (n > 1000)
            throw Failure{QStringLiteral("制表位太多")};
        QList<QTextOption::Tab> l;
        for (quint32 i = 0; i < n; ++i) {
            const double pos = in.real(-kBig, kBig, "tab");
            const quint8 t = in.u8("tab");
            const quint32 d = in.u32("tab");
            if (t > QTextOption::DelimiterTab || d > 0xFFFF)
                throw Failure{QStringLiteral("制表位无效")};
            l.append(QTextOption::Tab(pos, QTextOption::TabType(t), QChar(char16_t(d))));
        }
        return QVariant::fromValue(l);
    }
    default:
        throw Failure{QStringLiteral("未知的属性类型 %1").arg(type)};
    }
}

void Reader::readFormats(In in)
{
    // The smallest format is 5 bytes: the kind and a property count of zero. The smallest property
    // is 6: an empty name's length, a type byte and one byte of value.
    const quint32 n = in.count(5, "formats");
    formats.reserve(n);
    for (quint32 i = 0; i < n; ++i) {
        StoredFormat sf;
        const quint8 kind = in.u8("format kind");
        if (kind < KindBlock || kind > KindTable)
            throw Failure{QStringLiteral("格式种类无效")};
        sf.kind = FormatKind(kind);
        switch (sf.kind) {
        case KindBlock: sf.format = QTextBlockFormat(); break;
        case KindChar: sf.format = QTextCharFormat(); break;
        case KindList: sf.format = QTextListFormat(); break;
        case KindFrame: sf.format = QTextFrameFormat(); break;
        case KindTable: sf.format = QTextTableFormat(); break;
        }
        const quint32 props = in.count(6, "properties");
        for (quint32 k = 0; k < props; ++k) {
            const QString name = in.text("property name");
            const quint8 type = in.u8("property type");
            const PropertySpec *spec = specsByName().value(name.toLatin1());
            // A type of 0 passes here where alt is 0, but readValue has no such type and refuses
            // it.
            if (spec && type != spec->type && type != spec->alt)
                throw Failure{QStringLiteral("格式属性%1的类型不对").arg(name)};
            // Read before deciding whether to keep it, so that the cursor stands at the next
            // property even when this one is skipped.
            const QVariant v = readValue(in, type, spec);
            if (!spec || structural(spec->id, sf.kind, false))
                continue; // unknown names are skipped
            // Calls the overload for a list of lengths, which stores them in the form
            // lengthVectorProperty reads back. Passing the variant itself would store another
            // type.
            if (type == TLengthList)
                sf.format.setProperty(spec->id, v.value<QList<QTextLength>>());
            else if (type == TTabList) {
                // Tabs have to be set through QTextBlockFormat. On other kinds of format they are
                // read and dropped.
                QTextBlockFormat bf = sf.format.toBlockFormat();
                if (sf.kind == KindBlock) {
                    bf.setTabPositions(v.value<QList<QTextOption::Tab>>());
                    sf.format = bf;
                }
            } else {
                sf.format.setProperty(spec->id, v);
            }
        }
        // A character format with an ObjectType counts as a picture from here on, in readBlock and
        // in the final check of run, and both need its name.
        if (sf.kind == KindChar && sf.format.hasProperty(QTextFormat::ObjectType)
            && !sf.format.hasProperty(QTextFormat::ImageName))
            throw Failure{QStringLiteral("图片格式缺少图片名")};
        if (sf.kind == KindTable) {
            QTextTableFormat tf = sf.format.toTableFormat();
            if (tf.headerRowCount() < 0)
                tf.setHeaderRowCount(0);
            sf.format = tf;
        }
        formats.append(sf);
    }
}

// Resolves a format number and makes sure it is used for its own kind, so that a list's format
// cannot end up on a paragraph, say. The reference points into formats, which does not grow any
// more once readFormats is done.
const StoredFormat &Reader::formatRef(quint32 index, FormatKind kind)
{
    if (index >= quint32(formats.size()))
        throw Failure{QStringLiteral("格式编号超出范围")};
    const StoredFormat &f = formats[int(index)];
    if (f.kind != kind)
        throw Failure{QStringLiteral("格式种类与用途不符")};
    return f;
}

// Fills the paragraph at the cursor when exists is true; otherwise it adds one after it. Qt itself
// puts a paragraph into a new document, frame or cell and after a table, and adding another there
// would leave an empty one too many.
void Reader::readBlock(In &in, QTextCursor &cursor, bool exists)
{
    const QTextBlockFormat bf = formatRef(in.u32("block format"), KindBlock).format.toBlockFormat();
    QTextCharFormat cf = formatRef(in.u32("block char format"), KindChar).format.toCharFormat();
    // readFormats keeps ObjectType on character formats, where it marks a picture. A paragraph's
    // own character format must not carry it.
    cf.clearProperty(QTextFormat::ObjectType);
    cf.clearProperty(QTextFormat::TableCellRowSpan);
    cf.clearProperty(QTextFormat::TableCellColumnSpan);
    const qint32 list = in.i32("list");
    if (list < -1 || list >= qint32(listFormatIds.size()))
        throw Failure{QStringLiteral("列表编号超出范围")};

    if (exists) {
        cursor.setBlockFormat(bf);
        // The first paragraph of a table cell holds the tie to its table in this property. Setting
        // the format would replace everything, the tie included; merging only adds to it.
        if (cursor.block().charFormat().hasProperty(QTextFormat::ObjectIndex))
            cursor.mergeBlockCharFormat(cf);
        else
            cursor.setBlockCharFormat(cf);
    } else {
        cursor.insertBlock(bf, cf);
    }
    // Comes after the block format, because Qt keeps the list membership in that format and
    // setBlockFormat would wipe it out. The first paragraph creates the list and later ones join
    // it.
    if (list >= 0) {
        if (!lists[list]) {
            lists[list] = cursor.createList(formatRef(listFormatIds[list], KindList).format.toListFormat());
        } else {
            lists[list]->add(cursor.block());
        }
    }

    const quint32 n = in.count(8, "fragments");
    for (quint32 i = 0; i < n; ++i) {
        const QTextCharFormat f = formatRef(in.u32("fragment format"), KindChar).format.toCharFormat();
        const QString t = in.text("fragment");
        if (t.isEmpty())
            throw Failure{QStringLiteral("空的文字段")};
        const bool image = f.hasProperty(QTextFormat::ObjectType);
        // insertText would turn a line break or paragraph separator into a new paragraph, which
        // would upset the structure the items describe. The second test demands that pictures
        // consist of U+FFFC alone and that text has none.
        for (QChar c : t) {
            if (forbiddenInFragment(c))
                throw Failure{QStringLiteral("文字段含有不允许的字符")};
            if ((c == QChar::ObjectReplacementCharacter) != image)
                throw Failure{QStringLiteral("图片字符与格式不符")};
        }
        cursor.insertText(t, f);
    }
}

void Reader::readTable(In &in, QTextCursor &cursor, int depth)
{
    const QTextTableFormat tf = formatRef(in.u32("table format"), KindTable).format.toTableFormat();
    const quint32 rows = in.u32("rows");
    const quint32 cols = in.u32("columns");
    // Besides the two sides the product is limited, which keeps the occupied map at 100000 bytes
    // or less: 1000 rows by 100 columns pass, 1000 by 101 do not.
    if (rows < 1 || cols < 1 || rows > 10000 || cols > 1000 || quint64(rows) * cols > 100000)
        throw Failure{QStringLiteral("表格大小无效")};
    // Header rows are repeated from the table's own rows: more of them than rows would make
    // the layout read cells that are not there.
    if (tf.headerRowCount() > 0 && quint32(tf.headerRowCount()) > rows)
        throw Failure{QStringLiteral("表头行数超出表格行数")};
    // Each cell needs 16 bytes for position and spans plus at least 4 for the item count of its
    // content.
    const quint32 cellCount = in.count(16 + 4, "cells");
    if (cellCount < 1 || cellCount > rows * cols)
        throw Failure{QStringLiteral("单元格个数无效")};
    struct CellEntry { quint32 r, c, rs, cs; };
    std::vector<CellEntry> cells;
    cells.reserve(cellCount);
    std::vector<quint8> occupied(size_t(rows) * cols, 0);
    for (quint32 i = 0; i < cellCount; ++i) {
        const quint32 r = in.u32("cell row");
        const quint32 c = in.u32("cell column");
        const quint32 rs = in.u32("row span");
        const quint32 cs = in.u32("column span");
        // The order of the tests matters: once r < rows is known, rows - r cannot wrap around, and
        // comparing the span with that difference avoids the overflow that r + rs could have.
        if (r >= rows || c >= cols || rs < 1 || cs < 1 || rs > rows - r || cs > cols - c)
            throw Failure{QStringLiteral("单元格位置无效")};
        // Cells have to come strictly row by row, left to right, as writeTable lists them. This
        // also rules out the same position twice.
        if (!cells.empty() && (r < cells.back().r || (r == cells.back().r && c <= cells.back().c)))
            throw Failure{QStringLiteral("单元格次序不对")};
        // Marks each position the cell covers. In a 2 by 2 table a first cell spanning both
        // columns marks (0,0) and (0,1), so a cell at (0,1) would be refused as overlapping.
        for (quint32 y = r; y < r + rs; ++y) {
            for (quint32 x = c; x < c + cs; ++x) {
                quint8 &o = occupied[size_t(y) * cols + x];
                if (o)
                    throw Failure{QStringLiteral("单元格互相重叠")};
                o = 1;
            }
        }
        cells.push_back({r, c, rs, cs});
    }
    // Together with the overlap test this proves that the cells tile the table exactly, so no
    // merge below can meet another one.
    for (quint8 o : occupied) {
        if (!o)
            throw Failure{QStringLiteral("表格有未覆盖的位置")};
    }
    QTextTable *table = cursor.insertTable(int(rows), int(cols), tf);
    if (!table)
        throw Failure{QStringLiteral("表格无法建立")};
    // Merging comes before the filling, while the cells are still empty, because mergeCells would
    // move text that is already there.
    for (const CellEntry &e : cells) {
        if (e.rs > 1 || e.cs > 1)
            table->mergeCells(int(e.r), int(e.c), int(e.rs), int(e.cs));
    }
    for (const CellEntry &e : cells) {
        // Fetched again for each cell, as filling the cells before it has shifted the text
        // positions. The comparison makes sure that Qt's merge gave the spans the data asks for.
        const QTextTableCell cell = table->cellAt(int(e.r), int(e.c));
        if (!cell.isValid() || cell.row() != int(e.r) || cell.column() != int(e.c)
            || cell.rowSpan() != int(e.rs) || cell.columnSpan() != int(e.cs))
            throw Failure{QStringLiteral("单元格合并不一致")};
        QTextCursor cc = cell.firstCursorPosition();
        readContent(in, cc, depth + 1, true);
    }
    // One past the table's last position lies the paragraph that Qt keeps behind the table.
    // Without this step the cursor would still not be there when the next item is read.
    cursor.setPosition(table->lastPosition() + 1);
}

// Reads the items of the body, a frame or a cell and calls itself for nested ones. The callers
// here pass true for firstBlockExists, since Qt has already put a paragraph into each of these.
void Reader::readContent(In &in, QTextCursor &cursor, int depth, bool firstBlockExists)
{
    if (depth > kMaxDepth)
        throw Failure{QStringLiteral("嵌套太深")};
    const quint32 n = in.count(1, "items");
    if (n < 1)
        throw Failure{QStringLiteral("内容为空")};
    bool blockExists = firstBlockExists;
    quint8 previous = 0;
    for (quint32 i = 0; i < n; ++i) {
        const quint8 kind = in.u8("item kind");
        if (i == 0 && kind != ItemBlock)
            throw Failure{QStringLiteral("内容须以段落开始")};
        // Between two tables or frames a paragraph must stand: paragraph, table, paragraph is
        // accepted, while paragraph, table, table is refused. A new table always leaves a
        // paragraph behind it, which the next item has to fill.
        if (kind != ItemBlock && previous != ItemBlock)
            throw Failure{QStringLiteral("两个框架相邻")};
        switch (kind) {
        case ItemBlock:
            readBlock(in, cursor, blockExists);
            // After a paragraph the next one has to be inserted; after a table or frame the one
            // behind it is waiting already, and the flag turns true again.
            blockExists = false;
            break;
        case ItemTable:
            readTable(in, cursor, depth);
            blockExists = true;
            break;
        case ItemFrame: {
            const QTextFrameFormat ff = formatRef(in.u32("frame format"), KindFrame).format.toFrameFormat();
            QTextFrame *frame = cursor.insertFrame(ff);
            if (!frame)
                throw Failure{QStringLiteral("框架无法建立")};
            QTextCursor inner = frame->firstCursorPosition();
            readContent(in, inner, depth + 1, true);
            cursor.setPosition(frame->lastPosition() + 1);
            blockExists = true;
            break;
        }
        default:
            throw Failure{QStringLiteral("未知的内容种类")};
        }
        previous = kind;
    }
    // The paragraph behind a closing table or frame would otherwise stay unfilled and not be
    // accounted for by any item.
    if (previous != ItemBlock)
        throw Failure{QStringLiteral("内容须以段落结束")};
}

void Reader::readFloats(In in)
{
    // 37 bytes is the part common to all kinds: the kind, the page and four reals, 1 + 4 + 32.
    const quint32 n = in.count(37, "floating objects");
    QVector<FloatingObject> objects;
    objects.reserve(n);
    for (quint32 i = 0; i < n; ++i) {
        FloatingObject f;
        const quint8 kind = in.u8("object kind");
        // Relies on Picture being the lowest and Stroke the highest number of the enumeration.
        if (kind < FloatingObject::Picture || kind > FloatingObject::Stroke)
            throw Failure{QStringLiteral("浮动对象种类无效")};
        f.kind = FloatingObject::Kind(kind);
        const quint32 page = in.u32("object page");
        if (page > 100000)
            throw Failure{QStringLiteral("浮动对象页号无效")};
        f.page = int(page);
        const double x = in.real(-1e5, 1e5, "object x");
        const double y = in.real(-1e5, 1e5, "object y");
        const double w = in.real(0, 1e5, "object width");
        const double h = in.real(0, 1e5, "object height");
        f.rect = QRectF(x, y, w, h);
        switch (f.kind) {
        case FloatingObject::Picture:
            f.imageName = in.text("picture name");
            // Needs contents.images, so run has to load the pictures before it calls this.
            if (!contents.images.contains(f.imageName))
                throw Failure{QStringLiteral("浮动图片缺少图片数据")};
            break;
        case FloatingObject::TextBox:
            f.text = in.text("text box");
            f.fontFamily = in.text("text box font");
            f.fontPointSize = in.real(0.1, 1638, "text box font size");
            // Four bytes without a validity flag, unlike the five that In::colour reads. The same
            // holds for the stroke colour.
            f.textColour = QColor::fromRgba(in.u32("text box colour"));
            {
                const quint8 border = in.u8("text box border");
                if (border > 1)
                    throw Failure{QStringLiteral("文本框边框标志无效")};
                f.border = border;
            }
            break;
        case FloatingObject::Stroke: {
            f.penColour = QColor::fromRgba(in.u32("stroke colour"));
            f.penWidth = in.real(0, 1000, "stroke width");
            const quint32 points = in.count(16, "stroke points");
            f.points.reserve(points);
            for (quint32 k = 0; k < points; ++k) {
                const double px = in.real(-1e5, 1e5, "point");
                const double py = in.real(-1e5, 1e5, "point");
                f.points.append(QPointF(px, py));
            }
            break;
        }
        }
        objects.append(f);
    }
    // Bytes left over mean that the count and the data disagree, so the objects just read cannot
    // be relied on either.
    if (!in.atEnd())
        throw Failure{QStringLiteral("浮动对象后有多余数据")};
    contents.floats = objects;
}

// Checks the frame of the data first, then loads in order of dependence: page and texts, formats,
// lists, pictures, body, floating objects. Moving a step forward breaks it, as lists look up
// formats and the body looks up both.
void Reader::run()
{
    if (bytes.size() > kMaxBytes)
        throw Failure{QStringLiteral("数据太大")};
    In in(bytes.constData(), bytes.size());
    // 8 bytes of magic and two version numbers of 2 bytes. The check must precede the memcmp,
    // which would read beyond shorter data.
    in.need(12, "header");
    if (std::memcmp(bytes.constData(), kMagic, 8) != 0)
        throw Failure{QStringLiteral("不是Quorvel文档数据")};
    in.sub(8, "magic");
    const quint16 major = in.u16("version");
    in.u16("version");
    if (major != kMajor)
        throw Failure{major > kMajor
                          ? QStringLiteral("文档由较新版本的程序保存（格式版本%1），本程序不能读取").arg(major)
                          : QStringLiteral("文档格式版本%1不受支持").arg(major)};

    // Chunks are collected first and interpreted later, so their order in the bytes does not
    // matter, apart from the end chunk. The entries are views into bytes, not copies. A chunk with
    // an unknown tag is kept here and never looked at.
    QHash<quint32, In> chunks;
    bool ended = false;
    while (!in.atEnd()) {
        // Where this chunk's tag begins. For the end chunk this is also the number of bytes the
        // checksum covers.
        const qsizetype offset = bytes.size() - in.left();
        const quint32 t = in.u32("chunk tag");
        const quint32 len = in.u32("chunk length");
        In payload = in.sub(qsizetype(len), "chunk");
        if (t == kEnd) {
            // The end chunk must be the last thing in the data, so anything appended after it
            // makes the document invalid.
            if (len != 4 || !in.atEnd())
                throw Failure{QStringLiteral("结束块无效")};
            if (payload.u32("checksum") != crc32(bytes.constData(), offset))
                throw Failure{QStringLiteral("校验和不符，数据已损坏")};
            ended = true;
            break;
        }
        if (chunks.contains(t))
            throw Failure{QStringLiteral("数据块重复")};
        chunks.insert(t, payload);
    }
    if (!ended)
        throw Failure{QStringLiteral("数据不完整（缺少结束块）")};
    // Only these three must be there. For a missing chunk of another kind contents keeps its
    // initial values.
    for (quint32 required : {kInfo, kFmts, kBody}) {
        if (!chunks.contains(required))
            throw Failure{QStringLiteral("缺少必需的数据块")};
    }

    In info = chunks.value(kInfo);
    const quint32 characters = info.u32("character count");
    const QString fontFamily = info.text("font family");
    const double fontSize = info.real(0.1, 1638, "font size");

    if (chunks.contains(kPage)) {
        In page = chunks.value(kPage);
        const QString key = page.text("page key");
        const double w = page.real(10, 5000, "page width");
        const double h = page.real(10, 5000, "page height");
        const quint8 orientation = page.u8("orientation");
        const double l = page.real(0, 1000, "margin");
        const double t = page.real(0, 1000, "margin");
        const double r = page.real(0, 1000, "margin");
        const double b = page.real(0, 1000, "margin");
        if (orientation > 1)
            throw Failure{QStringLiteral("纸张方向无效")};
        QPageSize size;
        // The key is not trusted alone: the standard size is looked up from the millimetres and
        // taken only if its key agrees. Otherwise the page becomes a custom size with the stored
        // measures.
        const QPageSize byKey = key.isEmpty() ? QPageSize() : QPageSize(QPageSize::id(QSizeF(w, h), QPageSize::Millimeter, QPageSize::ExactMatch));
        if (byKey.isValid() && byKey.key() == key)
            size = byKey;
        else
            size = QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        // Created with zero margins, because the stored ones can be judged only against the full
        // sheet, which depends on the orientation.
        QPageLayout layout(size, orientation ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
        const QSizeF full = layout.fullRect(QPageLayout::Millimeter).size();
        // At least 5 mm must remain in each direction. On a sheet 210 mm wide, margins of 100 and
        // 105 just pass, while 110 and 100 are refused.
        if (l + r > full.width() - 5 || t + b > full.height() - 5)
            throw Failure{QStringLiteral("页边距太大")};
        layout.setMargins(QMarginsF(l, t, r, b));
        contents.layout = layout;
    }
    // Serves header and footer alike. Without the chunk it returns before touching text or align,
    // which keep their initial values.
    auto readDecoration = [&](quint32 t, QString &text, int &align) {
        if (!chunks.contains(t))
            return;
        In c = chunks.value(t);
        text = c.text("header text");
        const quint8 a = c.u8("alignment");
        if (a > 2)
            throw Failure{QStringLiteral("对齐方式无效")};
        align = a;
    };
    readDecoration(kHead, contents.header, contents.headerAlign);
    readDecoration(kFoot, contents.footer, contents.footerAlign);
    if (chunks.contains(kWmrk)) {
        In c = chunks.value(kWmrk);
        contents.watermark = c.text("watermark");
        contents.watermarkBgr = int(c.u32("watermark colour") & 0xFFFFFF);
    }
    if (chunks.contains(kShee)) {
        In c = chunks.value(kShee);
        contents.sheet = c.text("sheet");
    }

    readFormats(chunks.value(kFmts));

    if (chunks.contains(kList)) {
        In c = chunks.value(kList);
        const quint32 n = c.count(4, "lists");
        for (quint32 i = 0; i < n; ++i) {
            const quint32 id = c.u32("list format");
            // Called only for its checks, so a wrong format number is refused even if no paragraph
            // uses the list.
            formatRef(id, KindList);
            listFormatIds.append(id);
        }
    }
    lists = QVector<QTextList *>(listFormatIds.size(), nullptr);

    if (chunks.contains(kImgs)) {
        In c = chunks.value(kImgs);
        const quint32 n = c.count(8, "pictures");
        for (quint32 i = 0; i < n; ++i) {
            const QString name = c.text("picture name");
            const QByteArray data = c.raw("picture");
            // The length is given because the signature is compared as eight raw bytes. The size
            // test in the next line comes first so that data[2] is not read from shorter data.
            const bool png = data.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8));
            const bool jpeg = data.size() > 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
            if (name.isEmpty() || (!png && !jpeg))
                throw Failure{QStringLiteral("图片数据不是PNG或JPEG")};
            if (contents.images.contains(name))
                throw Failure{QStringLiteral("图片重名")};
            contents.images.insert(name, data);
        }
    }

    // Owned here while it is being built, so a Failure from any later step destroys the unfinished
    // document.
    std::unique_ptr<QTextDocument> built(model.createTextDocument());
    doc = built.get();
    QFont font = doc->defaultFont();
    font.setFamilies({fontFamily});
    font.setPointSizeF(fontSize);
    doc->setDefaultFont(font);
    // Off while the body is built, so the loading does not become something the user can undo; it
    // is turned on again when the text is complete.
    doc->setUndoRedoEnabled(false);
    {
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        In body = chunks.value(kBody);
        readContent(body, cursor, 0, true);
        // An item count that is too small would otherwise cut the text short without any sign.
        if (!body.atEnd())
            throw Failure{QStringLiteral("正文后有多余数据")};
        cursor.endEditBlock();
    }
    doc->setUndoRedoEnabled(true);
    // Character formats name pictures that must be in the store.
    for (const StoredFormat &f : formats) {
        if (f.kind == KindChar && f.format.hasProperty(QTextFormat::ObjectType)
            && !contents.images.contains(f.format.stringProperty(QTextFormat::ImageName)))
            throw Failure{QStringLiteral("图片缺少图片数据")};
    }
    // Compares the result with the count Writer noted. It catches text that Qt added or dropped
    // while the document was built, which no check on the bytes could see.
    if (quint32(doc->characterCount()) != characters)
        throw Failure{QStringLiteral("正文长度不符")};

    if (chunks.contains(kFlob))
        readFloats(chunks.value(kFlob));

    // From here on the text document is no longer owned by this function; the pointer goes to the
    // model within contents. Nothing may throw Failure between these two statements.
    contents.document = built.release();
    model.adopt(std::move(contents));
}

} // namespace

QByteArray DocumentWriter::write(const DocumentModel &model)
{
    return Writer(model).run();
}

// Gives bytes a matching end chunk. An end chunk already there is recognised by its tag, 12 bytes
// before the end, and its length of 4, and is replaced rather than followed by a second one. The
// smallest size considered is 24: the 12-byte header and the end chunk.
QByteArray DocumentWriter::seal(const QByteArray &bytes)
{
    QByteArray b = bytes;
    if (b.size() >= 12 + 12 && qFromLittleEndian<quint32>(b.constData() + b.size() - 12) == kEnd
        && qFromLittleEndian<quint32>(b.constData() + b.size() - 8) == 4)
        b.chop(12);
    Out o;
    o.b = b;
    Out end;
    end.u32(crc32(b.constData(), b.size()));
    o.chunk(kEnd, end.b);
    return o.b;
}

// Looks at the first eight bytes only. Version, chunks and checksum are left to read, which can
// still fail when this returns true.
bool DocumentReader::looksLikeDocumentBytes(const QByteArray &bytes)
{
    return bytes.size() >= 8 && std::memcmp(bytes.constData(), kMagic, 8) == 0;
}

// The place where Failure turns into a return value. error may be null, and it is left as it was
// on success. Exceptions of other types are not caught here and reach the caller.
bool DocumentReader::read(const QByteArray &bytes, DocumentModel &model, QString *error)
{
    try {
        Reader(bytes, model).run();
        return true;
    } catch (const Failure &f) {
        if (error)
            *error = QStringLiteral("文档数据无效：") + f.why;
        return false;
    }
}

} // namespace platform
