#pragma once
// The document model behind DocumentComponent: a QTextDocument for the rich text and, beside it,
// everything a page carries that a QTextDocument has no place for (page setup, header, footer,
// watermark, floating objects, sheet name, the pictures' bytes).
//
// Inside the text:
// - A named field is a marker character (U+200B, zero width) whose format carries the field's
//   name and the marker flag, followed by the field's text, whose format carries the name. An
//   empty field is the marker alone, so it can be written again. Formats travel with the text,
//   so fields survive undo, redo and saving.
// - A named table carries its name in its table format; a locked cell the flag in its cell format.
// - Distributed alignment is justified alignment with a flag in the block format.
// Layout units are pixels of 1/96 inch; the layout never depends on the screen.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QTextDocument>
#include <QTextFormat>
#include <QVector>

class QAbstractTextDocumentLayout;
class QTextTable;
class QTextTableCell;
class QTextCursor;

namespace platform {

namespace docprop {
enum : int {
    FieldName = QTextFormat::UserProperty + 1,   // char: the field's name
    FieldMarker = QTextFormat::UserProperty + 2, // char: true on the field's marker character
    TableName = QTextFormat::UserProperty + 3,   // table: "Tab2", "Tab3", "Tab4", ...
    CellLocked = QTextFormat::UserProperty + 4,  // table cell: true when locked
    Distributed = QTextFormat::UserProperty + 5, // block: distributed alignment
    FontAngle = QTextFormat::UserProperty + 6,   // char: FontDescriptor::angle, stored only
};
}

inline constexpr char16_t kFieldMarker = 0x200B;
// Tokens of the header and footer texts, replaced on every page.
inline const QString kPageNumberToken = QStringLiteral("{页码}");
inline const QString kPageCountToken = QStringLiteral("{总页数}");

// Pixels of 1/96 inch per millimetre.
inline constexpr double kUnitsPerMm = 96.0 / 25.4;

struct FloatingObject {
    enum Kind { Picture = 1, TextBox = 2, Stroke = 3 };
    Kind kind = Picture;
    int page = 0;       // from 0
    QRectF rect;        // page coordinates, 1/96 inch, from the page's top-left corner
    // Picture
    QString imageName;
    // TextBox
    QString text;
    QString fontFamily = QStringLiteral("宋体");
    double fontPointSize = 10.5;
    QColor textColour = Qt::black;
    bool border = true;
    // Stroke: points in page coordinates
    QVector<QPointF> points;
    QColor penColour = Qt::black;
    double penWidth = 1.5;

    bool operator==(const FloatingObject &o) const = default;
};

// Everything a document holds, as the reader builds it before the model adopts it.
struct DocumentContents {
    QTextDocument *document = nullptr;   // made by DocumentModel::createTextDocument
    QPageLayout layout;
    QString header, footer;
    int headerAlign = 0, footerAlign = 1;
    QString watermark;
    int watermarkBgr = 0xC0C0C0;
    QString sheet = QStringLiteral("工作表1");
    QHash<QString, QByteArray> images;
    QVector<FloatingObject> floats;
};

class DocumentModel : public QObject {
    Q_OBJECT
public:
    explicit DocumentModel(QObject *parent = nullptr);
    ~DocumentModel() override;

    // The text document. It is replaced by every load and reset: listen to documentReplaced.
    QTextDocument *textDocument() const { return doc; }

    // An empty document with the default page setup and no decorations.
    void reset();
    // Bytes to document. An empty block gives an empty document; malformed bytes give an empty
    // document, false and the reason in *error.
    bool load(const QByteArray &bytes, QString *error = nullptr);
    QByteArray save() const;
    // The body replaced by plain text (for .txt files); decorations stay.
    void setPlainText(const QString &text);
    // The body replaced by HTML (for converted .doc files and template sources).
    void setHtml(const QString &html);

    // ---- layout ----
    // The text's layout, brought up to date first when the program's fills have suspended it.
    // Everything that draws, hit-tests or measures goes through here.
    QAbstractTextDocumentLayout *textLayout() const;
    // The program's fills (setFieldText, setTableCell, replaceText) and loads suspend the layout
    // until the event loop runs again or textLayout() is asked, so that a load and a series of fills
    // cost one layout instead of one per fill.
    void suspendLayout();
    bool isLayoutSuspended() const { return suspended; }

    // ---- page setup ----
    QPageLayout pageLayout() const { return layout; }
    void setPageLayout(const QPageLayout &pageLayout);
    static QPageLayout defaultPageLayout();
    QSizeF pageSize() const;          // layout units
    QMarginsF pageMargins() const;    // layout units
    int pageCount() const;

    // ---- header, footer, watermark, sheet ----
    QString headerText() const { return header; }
    QString footerText() const { return footer; }
    int headerAlignment() const { return headerAlign; }  // 0 left, 1 centre, 2 right
    int footerAlignment() const { return footerAlign; }
    void setHeaderText(const QString &text);
    void setFooterText(const QString &text);
    void setHeaderAlignment(int alignment);
    void setFooterAlignment(int alignment);
    QString watermarkText() const { return watermark; }
    int watermarkColour() const { return watermarkBgr; }   // 0xBBGGRR
    void setWatermarkText(const QString &text);
    void setWatermarkColour(int bgr);
    QString sheetName() const { return sheet; }
    void setSheetName(const QString &name);
    // Header or footer text with the page tokens replaced.
    static QString pageText(const QString &text, int pageNumber, int pageCount);

    // ---- pictures: PNG or JPEG bytes by name ----
    // Stores the bytes (PNG and JPEG as given, other formats as PNG); returns the name, or an
    // empty text when the bytes are no picture.
    QString addImage(const QByteArray &encoded);
    QString addImage(const QImage &image);
    bool hasImage(const QString &name) const { return images.contains(name); }
    QByteArray imageBytes(const QString &name) const { return images.value(name); }
    QImage image(const QString &name) const;   // decoded, cached
    const QHash<QString, QByteArray> &imageStore() const { return images; }
    void insertImageBytes(const QString &name, const QByteArray &encoded);  // reader and paste

    // ---- floating objects ----
    const QVector<FloatingObject> &floatingObjects() const { return floats; }
    int addFloatingObject(const FloatingObject &object);
    void setFloatingObject(int index, const FloatingObject &object);
    void removeFloatingObject(int index);
    void setFloatingObjects(const QVector<FloatingObject> &objects);

    // ---- named fields ----
    QStringList fieldNames() const;
    bool hasField(const QString &name) const;
    QString fieldText(const QString &name) const;
    // Writes every occurrence of the field; false when the document lacks it.
    bool setFieldText(const QString &name, const QString &text);
    // Inserts a field at the cursor with the cursor's format.
    void insertField(QTextCursor &cursor, const QString &name, const QString &text);

    // ---- tables ----
    QList<QTextTable *> tables() const;          // document order
    QTextTable *table(const QString &name) const; // the first of that name
    QStringList tableNames() const;
    static QString tableName(const QTextTable *table);
    static void setTableName(QTextTable *table, const QString &name);
    bool setTableCell(const QString &name, int row, int column, const QString &text);
    QString tableCell(const QString &name, int row, int column) const;
    static bool isCellLocked(const QTextTableCell &cell);
    static void setCellLocked(QTextTableCell cell, bool locked);
    // True when a position in [start, end] lies in a locked cell.
    bool touchesLockedCell(int start, int end) const;

    // ---- text ----
    // Every occurrence in the body, the tables, header, footer and text boxes; returns the count.
    int replaceText(const QString &sought, const QString &replacement);
    QString plainText() const;
    // Text as the program gives it (lines by \r\n) to the document's form (line separators).
    static QString toDocumentText(const QString &text);
    // Text of a document range to the program's form (lines by \r\n, markers left out).
    static QString toProgramText(const QString &text);
    // A format fit for inserting text: no object index or type, no field, no marker.
    static QTextCharFormat insertionFormat(QTextCharFormat format, bool keepField = false);
    static QTextCharFormat charFormatAt(const QTextDocument *document, int position);
    bool isEmpty() const;

    // ---- modified state (text and everything beside it) ----
    bool isModified() const;
    void setModified(bool modified);
    void markDecorationsModified();

    static QFont defaultDocumentFont();
    // The paint device every layout of the component uses: 96 dots per inch, whatever the screen.
    static QPaintDevice *layoutDevice();
    // Maps Chinese face names the machine lacks ("宋体" and the like) to an installed CJK face
    // whose printed text extracts exactly. Runs once.
    static void installFontSubstitutions();

signals:
    void documentReplaced();      // a new text document after load, reset, setPlainText
    void decorationChanged();     // header, footer, watermark, floating objects
    void pageLayoutChanged();
    void modificationChanged(bool modified);

public:
    // A new empty text document with this model's defaults, for the reader; not yet installed.
    QTextDocument *createTextDocument();
    // Takes over what the reader built (the model owns the text document from now on).
    void adopt(DocumentContents &&contents);

private:
    void installTextDocument(QTextDocument *document);
    void applyPageLayout();
    void clearDecorations();

    struct FieldRange { int marker; int start; int end; };
    QVector<FieldRange> fieldRanges(const QString &name) const;

    QTextDocument *doc = nullptr;
    QPageLayout layout;
    QString header, footer;
    int headerAlign = 0, footerAlign = 1;
    QString watermark;
    int watermarkBgr = 0xC0C0C0;
    QString sheet;
    QHash<QString, QByteArray> images;
    mutable QHash<QString, QImage> imageCache;
    QVector<FloatingObject> floats;
    bool decorationsModified = false;
    bool lastModified = false;
    mutable bool suspended = false;
};

} // namespace platform
