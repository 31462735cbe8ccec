#pragma once
// DocumentComponent: the embedded word processor of Quorvel.
//
// What the component offers
// - A widget that shows one document as pages on a grey desk (A4 portrait by default) at a zoom
//   (120 by default), with page header, footer, page numbers, watermark and floating objects, and
//   lets the user type, select, format, find and replace, draw and print.
// - The document: rich text (fonts, colours, alignment including distributed, super/subscript,
//   tables, inline pictures), named fields (bookmarks), named tables ("Tab2", "Tab3", "Tab4"),
//   locked table cells, page setup, page header and footer texts, watermark text and colour,
//   floating pictures, text boxes and pen strokes placed in page coordinates, and a sheet name.
// - DocumentBytes: the whole document as one byte block in our own versioned format (the same
//   bytes are the content of a `.ewd` file). getBytes then loadBytes, into this or another
//   instance, gives back exactly the same document. Malformed bytes are refused with an error.
// - Every operation the program calls, under its name, on the
//   component and through the four sub-objects (DocumentObject, EditObject, PageObject,
//   SheetObject) that act on the instance they came from.
// - Template sources (a readable HTML form with field and table markers) are imported by
//   platform::importTemplateSource (templatesource.h) into DocumentBytes.
//
// Units: floating objects and insertPicture use page coordinates in pixels of 1/96 inch, measured
// from the top-left corner of the page (the page that holds the caret). Colours given as int are
// 0xBBGGRR. Table rows and columns count from 1.
//
// Protected mode (setDocumentMode(true)): the user can read, select, copy and print, but not
// change the document (typing, paste, cut, undo, formatting, inserts, tables, text boxes, pen,
// pictures are refused); the program's fills (setFieldText, setTableCell, replaceText,
// setPageHeaderText, loadBytes) and the watermark still work. Locked table cells refuse the
// user's typing the same way; the program may still write them.
//
// The notification for the window to bind (onMainDocumentEvent): documentLoaded(), emitted after
// every loadBytes and openFile. editRefused() tells that a user's edit was refused.
#include <QByteArray>
#include <QColor>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace platform {

// A stored document in the component's own format; an empty block means no document.
using DocumentBytes = QByteArray;

// The font record given to setFont: angle, the four flags, size, face name.
struct FontDescriptor {
    int angle = 0;          // the record's angle: stored with the text, not drawn
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int size = 9;           // points
    QString faceName = QStringLiteral("宋体");
};

// Face name "宋体", size 9, every flag false, angle 0.
inline FontDescriptor defaultFont() { return FontDescriptor(); }

enum class ParagraphAlignment { Left = 0, Centre = 1, Right = 2, Justified = 3, Distributed = 4 };
enum class ScriptPosition { Normal = 0, Superscript = 1, Subscript = 2 };

// Colours given as int: 0xBBGGRR (red in the low byte).
inline QColor colourFromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
inline int bgrFromColour(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

class DocumentComponent;
class DocumentModel;
class PagedView;

// Watermark, pictures and drawing tools of one instance.
class DocumentObject {
public:
    explicit DocumentObject(DocumentComponent *owner) : c(owner) {}
    void setWatermarkText(const QString &text);
    void setWatermarkColour(int bgr);
    bool insertPicture(int left, int top, int right, int bottom, const QString &picturePath);
    void startPenTool();
    void insertTable();
    void insertTextBox();
private:
    DocumentComponent *c;
};

// Named fields, table cells, table lines, merging and locking cells of one instance.
class EditObject {
public:
    explicit EditObject(DocumentComponent *owner) : c(owner) {}
    void setFieldText(const QString &fieldName, const QString &text);
    void setTableCell(const QString &tableName, int row, int column, const QString &text);
    QString getTableCell(const QString &tableName, int row, int column) const;
    void drawTableLines();
    void eraseTableLines();
    void mergeCells();
    void lockCells(bool locked = true);
private:
    DocumentComponent *c;
};

// Header, footer, page setup and page-header text of one instance.
class PageObject {
public:
    explicit PageObject(DocumentComponent *owner) : c(owner) {}
    void setPageHeaderText(const QString &text);
    void insertHeader();
    void insertFooter();
    void pageSetup();
private:
    DocumentComponent *c;
};

// Sheet names of one instance (one sheet, "工作表1" by default).
class SheetObject {
public:
    explicit SheetObject(DocumentComponent *owner) : c(owner) {}
    void renameSheet(const QString &oldName, const QString &newName);
private:
    DocumentComponent *c;
};

class DocumentComponent : public QWidget {
    Q_OBJECT
public:
    explicit DocumentComponent(QWidget *parent = nullptr);
    ~DocumentComponent() override;

    // ---- the document as bytes and files ----
    // The document becomes exactly the stored one; an empty block gives an empty document.
    // Malformed bytes give an empty document and false (lastError() says why).
    bool loadBytes(const DocumentBytes &bytes);
    DocumentBytes getBytes() const;
    // .ewd (DocumentBytes), .txt (UTF-8, else GB18030), .doc (LibreOffice when installed, else
    // antiword's text). On failure the document is unchanged and a message box says why.
    bool openFile(const QString &path);
    // .ewd writes DocumentBytes, .txt plain UTF-8 text, .doc through LibreOffice when installed.
    // Returns 1 on success, 0 otherwise.
    int saveFile(const QString &path);
    QString lastError() const;

    // ---- the program's fills ----
    void setFieldText(const QString &fieldName, const QString &text);
    void replaceText(const QString &sought, const QString &replacement);
    void setTableCell(const QString &tableName, int row, int column, const QString &text);
    QString getTableCell(const QString &tableName, int row, int column) const;
    void setPageHeaderText(const QString &text);
    void setPageFooterText(const QString &text);
    void insertTextAtCaret(const QString &text);
    bool insertPicture(int left, int top, int right, int bottom, const QString &picturePath);
    void setWatermarkText(const QString &text);
    void setWatermarkColour(int bgr);
    void renameSheet(const QString &oldName, const QString &newName);

    // ---- view state ----
    int getZoom() const;
    void setZoom(int percent);
    void setDocumentMode(bool protectedMode);
    bool documentMode() const;
    // Empties the undo history (false: always, as every caller passes; true keeps it), clears
    // the modified state and puts the caret at the start.
    void resetAfterLoad(bool keepUndoHistory = false);
    // Clears the selection and the undo history; the content stays.
    void clear();

    DocumentObject *getDocumentObject();
    EditObject *getEditObject();
    PageObject *getPageObject();
    SheetObject *getSheetObject();

    // ---- formatting of the selection or the current paragraphs ----
    void setFont(const FontDescriptor &font);
    void setFontColour(int bgr);
    void setAlignment(ParagraphAlignment alignment);
    void setScriptPosition(ScriptPosition position);

    // ---- the component's own commands, with their dialogs ----
    void cut();
    void copy();
    void paste();
    void undo();
    void redo();
    void selectAll();
    void showReplaceDialog();
    void showFindDialog();
    void showFontDialog();
    void showParagraphDialog();
    void insertDate();         // today as "%y年%m月%d日"
    void insertPageNumber();   // puts "第 {页码} 页 共 {总页数} 页" into the footer
    void insertSymbol();
    void printDocument();
    void printPreview();
    void printSetup();
    void showMenuForText();
    void insertHeader();
    void insertFooter();
    void pageSetup();
    void startPenTool();
    void insertTable();
    void insertTextBox();
    void drawTableLines();
    void eraseTableLines();
    void mergeCells();
    void lockCells(bool locked = true);

    // ---- reading the document (callers and tests) ----
    QString plainText() const;              // body text, fields included, markers left out
    QStringList fieldNames() const;
    bool hasField(const QString &fieldName) const;
    QString fieldText(const QString &fieldName) const;
    QStringList tableNames() const;
    QString pageHeaderText() const;
    QString pageFooterText() const;
    QString watermarkText() const;
    int watermarkColour() const;            // 0xBBGGRR
    QString sheetName() const;
    QPageLayout pageLayout() const;
    void setPageLayout(const QPageLayout &layout);
    int pageCount() const;
    bool isModified() const;
    // The caller stored the document (or means it as unchanged); the undo history stays.
    void setModified(bool modified);
    bool isEmpty() const;

    // Printing without a dialog: to a PDF file (true on success) or to a configured printer.
    bool printToPdf(const QString &pdfPath);

    // The inner parts, for the component's own code and tests only.
    DocumentModel &model();
    const DocumentModel &model() const;
    PagedView *view() const;

signals:
    void documentLoaded();
    // The user's edit was refused: the document is protected, or the cells are locked.
    void editRefused();
    void contentsChanged();
    void modificationChanged(bool modified);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
