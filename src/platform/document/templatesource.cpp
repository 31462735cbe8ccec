/*
 * Turns HTML with extra tags into the contents of a document model. The text is scanned twice by
 * regular expression: the first pass cuts out the text boxes, the second handles page settings,
 * pictures, fields, locks and tables, leaving single private-use characters where a position must
 * survive. Qt then parses the remaining HTML, and the marks are searched for in the resulting
 * document and replaced by character formats, cell locks and table names. Problems are thrown as
 * Failure and become a false result with a message at the public entry. The model adopts the
 * contents as the last step, so a failed import never gets that far.
 */
#include "platform/document/templatesource.h"

#include "platform/document/documentmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QUrl>

#include <functional>

namespace platform {
namespace {

// Private-use characters pass through Qt's HTML parser as ordinary text, so they still stand at
// the right place in the parsed document. The source itself must not contain them.
constexpr char16_t kFieldOpen = 0xE000;   // then the name, then kFieldNameEnd
constexpr char16_t kFieldNameEnd = 0xE001;
constexpr char16_t kFieldClose = 0xE002;
// A lock needs no name or end, so one character is enough.
constexpr char16_t kLock = 0xE003;

// Thrown by the helpers below and caught in importTemplateSource, which puts a common prefix
// before the text.
struct Failure {
    QString why;
};

// Decodes entities by letting Qt parse the text, so "A &amp; B" gives "A & B". The <pre> wrapper
// keeps runs of spaces that HTML would collapse.
QString unescape(const QString &s)
{
    // Without an ampersand there is nothing to decode, and the costly parse is skipped.
    if (!s.contains(QLatin1Char('&')))
        return s;
    return QTextDocumentFragment::fromHtml(QStringLiteral("<pre>") + s + QStringLiteral("</pre>")).toPlainText();
}

// Reads the inside of a tag into a map with lower-case names. A name without a value is stored
// with an empty one, and a repeated name keeps its last value.
QHash<QString, QString> attributes(const QString &text)
{
    // Groups 2, 3 and 4 are the double-quoted, single-quoted and bare value. A bare value ends at
    // a slash, so a path with folders needs quotes.
    static const QRegularExpression re(QStringLiteral(
        R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*(?:=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>/=`]+)))?)re"));
    QHash<QString, QString> out;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // A group that took no part is null, while a quoted empty value is empty but not null, so
        // an explicit "" ends the search here.
        QString v = m.captured(2);
        if (v.isNull())
            v = m.captured(3);
        if (v.isNull())
            v = m.captured(4);
        out.insert(m.captured(1).toLower(), unescape(v));
    }
    return out;
}

// Gives 0 for left, 1 for centre and 2 for right; an empty or unknown word counts as left.
int alignmentOf(const QString &a)
{
    const QString v = a.trimmed().toLower();
    if (v == QLatin1String("center") || v == QLatin1String("centre"))
        return 1;
    if (v == QLatin1String("right"))
        return 2;
    return 0;
}

// Needs four numbers; a missing attribute arrives as empty text, has no parts and fails here,
// which makes rect mandatory.
QRectF rectOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        throw Failure{QStringLiteral("rect 须为 左,上,右,下：") + text};
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok)
            throw Failure{QStringLiteral("rect 含有非数字：") + text};
    }
    // Corners given the wrong way round are swapped: "300,200,100,100" becomes left 100, top 100,
    // right 300, bottom 200.
    return QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3])).normalized();
}

// Turns the page number of the source, counted from 1, into an index from 0: "3" gives 2. A
// missing page means the first one, while "0" is an error.
int pageOf(const QString &text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int p = text.toInt(&ok);
    if (!ok || p < 1)
        throw Failure{QStringLiteral("page 须为从 1 起的页号：") + text};
    return p - 1;
}

// Reads paper, orientation and margins by position. What is left out keeps the value of the
// default layout.
QPageLayout pageLayoutOf(const QString &content)
{
    QPageLayout layout = DocumentModel::defaultPageLayout();
    const QStringList parts = content.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return layout;
    QPageSize size;
    // Names are compared in upper case, so "a4" and "Letter" both match.
    const QString paper = parts[0].toUpper();
    if (paper == QLatin1String("A3")) size = QPageSize(QPageSize::A3);
    else if (paper == QLatin1String("A4")) size = QPageSize(QPageSize::A4);
    else if (paper == QLatin1String("A5")) size = QPageSize(QPageSize::A5);
    else if (paper == QLatin1String("B5")) size = QPageSize(QPageSize::B5);
    else if (paper == QLatin1String("JIS-B5")) size = QPageSize(QPageSize::JisB5);
    else if (paper == QLatin1String("LETTER")) size = QPageSize(QPageSize::Letter);
    else if (paper == QLatin1String("LEGAL")) size = QPageSize(QPageSize::Legal);
    else if (paper == QLatin1String("16K")) size = QPageSize(QSizeF(184, 260), QPageSize::Millimeter, QStringLiteral("16K"));
    else {
        // The text is already in upper case, so "210x297" splits at X into 210 and 297.
        // QStringList::value gives an empty string past the end, so a single unknown word fails
        // the number check instead of reading out of range.
        const QStringList wh = paper.split(QLatin1Char('X'));
        bool ok1 = false, ok2 = false;
        const double w = wh.value(0).toDouble(&ok1);
        const double h = wh.value(1).toDouble(&ok2);
        if (wh.size() != 2 || !ok1 || !ok2 || w < 10 || h < 10 || w > 5000 || h > 5000)
            throw Failure{QStringLiteral("未知的纸张：") + parts[0]};
        size = QPageSize(QSizeF(w, h), QPageSize::Millimeter);
    }
    layout.setPageSize(size);
    if (parts.size() > 1) {
        const QString o = parts[1].toLower();
        if (o == QLatin1String("landscape"))
            layout.setOrientation(QPageLayout::Landscape);
        else if (o != QLatin1String("portrait"))
            throw Failure{QStringLiteral("纸张方向须为 portrait 或 landscape：") + parts[1]};
    }
    // Starts from the present margins so that a short list changes just the first ones: "A4
    // portrait 20 25" sets left and top and keeps right and bottom.
    const QMarginsF m = layout.margins();
    double values[4] = {m.left(), m.top(), m.right(), m.bottom()};
    for (int i = 0; i < 4 && 2 + i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts[2 + i].toDouble(&ok);
        if (!ok || values[i] < 0 || values[i] > 1000)
            throw Failure{QStringLiteral("页边距无效：") + parts[2 + i]};
    }
    // setMargins refuses values below the minimum. With the minimum at zero, a refusal means the
    // margins are too large for the paper.
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    if (!layout.setMargins(QMarginsF(values[0], values[1], values[2], values[3])))
        throw Failure{QStringLiteral("页边距超出纸张")};
    return layout;
}

// Does the whole import and throws Failure at the first problem. Results gather in local variables
// until the end.
void importSource(DocumentModel &model, const QString &source, const QString &baseFolder)
{
    DocumentContents contents;
    contents.layout = DocumentModel::defaultPageLayout();
    // One entry for each opening <table>, empty when it has no name, so that the index matches the
    // table's place in the document.
    QStringList tableNames;
    // Decoded pictures for the text document, under the same names as their bytes in
    // contents.images.
    QHash<QString, QImage> pictures;

    // Loads one file and returns the name under which tags and floating pictures refer to it. A
    // scratch model checks the bytes and chooses the name; an empty name means they are no
    // picture.
    auto loadPicture = [&](const QString &src) {
        if (src.isEmpty())
            throw Failure{QStringLiteral("图片缺少 src")};
        // A relative src is joined to baseFolder; QDir leaves an absolute one as it is.
        const QString path = QDir(baseFolder).filePath(src);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw Failure{QStringLiteral("图片文件打不开：") + path};
        const QByteArray bytes = f.readAll();
        DocumentModel scratch;
        const QString name = scratch.addImage(bytes);
        if (name.isEmpty())
            throw Failure{QStringLiteral("不是图片：") + path};
        contents.images.insert(name, scratch.imageBytes(name));
        pictures.insert(name, scratch.image(name));
        return name;
    };

    // Text boxes first: they have content of their own.
    QString html = source;
    {
        // The lazy match ends a box at the first closing tag, so boxes cannot be nested, and the
        // dot also matches line breaks, so the text may run over several lines.
        static const QRegularExpression boxRe(QStringLiteral(R"(<\s*textbox\b([^>]*)>(.*?)<\s*/\s*textbox\s*>)"),
                                              QRegularExpression::CaseInsensitiveOption
                                                  | QRegularExpression::DotMatchesEverythingOption);
        QString out;
        qsizetype last = 0;
        auto it = boxRe.globalMatch(html);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // Keeps the text between boxes and drops the boxes, so the tag pass below never sees
            // what was inside them.
            out += html.mid(last, m.capturedStart() - last);
            last = m.capturedEnd();
            const auto a = attributes(m.captured(1));
            FloatingObject box;
            box.kind = FloatingObject::TextBox;
            box.page = pageOf(a.value(QStringLiteral("page")));
            box.rect = rectOf(a.value(QStringLiteral("rect")));
            // Only plain text is kept. Markup inside the box has no effect on its look; font and
            // size come from the attributes.
            box.text = QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText();
            // A missing border attribute means a border; just "0" turns it off.
            box.border = a.value(QStringLiteral("border"), QStringLiteral("1")) != QLatin1String("0");
            if (a.contains(QStringLiteral("font")))
                box.fontFamily = a.value(QStringLiteral("font"));
            // The size is kept within 1 to 200 points: "500" gives 200, and text that is no number
            // reads as 0 and gives 1.
            if (a.contains(QStringLiteral("size")))
                box.fontPointSize = std::clamp(a.value(QStringLiteral("size")).toDouble(), 1.0, 200.0);
            contents.floats.append(box);
        }
        out += html.mid(last);
        html = out;
    }

    // The attribute part is lazy so that a final slash lands in group 4 and marks a self-closing
    // tag. A tag ends at the first >, so that character must be written as an entity inside a
    // value.
    static const QRegularExpression tagRe(
        QStringLiteral(R"(<\s*(/?)\s*(meta|field|table|lock|img|picture)\b([^>]*?)(/?)\s*>)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    // Is 0 or 1, since a second opening tag is refused while a field is open.
    int openFields = 0;
    auto it = tagRe.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const bool closing = !m.captured(1).isEmpty();
        const QString tagName = m.captured(2).toLower();
        const bool selfClosing = !m.captured(4).isEmpty();
        const auto a = attributes(m.captured(3));
        // The metas with a known name are taken out of the HTML; when one is repeated, the later
        // one wins.
        if (tagName == QLatin1String("meta") && !closing) {
            const QString name = a.value(QStringLiteral("name")).toLower();
            const QString content = a.value(QStringLiteral("content"));
            if (name == QLatin1String("quorvel-page")) {
                contents.layout = pageLayoutOf(content);
            } else if (name == QLatin1String("quorvel-header")) {
                contents.header = content;
                contents.headerAlign = alignmentOf(a.value(QStringLiteral("align"), QStringLiteral("left")));
            } else if (name == QLatin1String("quorvel-footer")) {
                contents.footer = content;
                contents.footerAlign = alignmentOf(a.value(QStringLiteral("align"), QStringLiteral("center")));
            } else if (name == QLatin1String("quorvel-watermark")) {
                contents.watermark = content;
                if (a.contains(QStringLiteral("colour"))) {
                    bool ok = false;
                    // Base 0 lets the prefix choose the number system, so both "0xC0C0C0" and
                    // 12632256 are read as the same colour.
                    const int bgr = a.value(QStringLiteral("colour")).toInt(&ok, 0);
                    if (!ok)
                        throw Failure{QStringLiteral("水印颜色无效")};
                    contents.watermarkBgr = bgr & 0xFFFFFF;
                }
            } else if (name == QLatin1String("quorvel-sheet")) {
                contents.sheet = content;
            } else {
                // Other metas are left for Qt.
                out += m.captured(0);
            }
        } else if (tagName == QLatin1String("field")) {
            if (closing) {
                if (openFields == 0)
                    throw Failure{QStringLiteral("</field> 没有对应的 <field>")};
                --openFields;
                out += QChar(kFieldClose);
            } else {
                const QString name = a.value(QStringLiteral("name"));
                if (name.isEmpty())
                    throw Failure{QStringLiteral("<field> 缺少 name")};
                if (openFields > 0)
                    throw Failure{QStringLiteral("字段不能套在字段里：") + name};
                // <field name="xm">text</field> becomes open mark, xm, name end, text, close mark.
                // The document pass below relies on exactly this order.
                out += QChar(kFieldOpen) + name + QChar(kFieldNameEnd);
                // A self-closing field is closed at once and does not count as open.
                if (selfClosing)
                    out += QChar(kFieldClose);
                else
                    ++openFields;
            }
        } else if (tagName == QLatin1String("table")) {
            if (!closing)
                tableNames.append(a.value(QStringLiteral("name")));
            // The tag itself stays, since Qt builds the table from it.
            out += m.captured(0);
        } else if (tagName == QLatin1String("lock")) {
            // A closing tag is dropped, so <lock></lock> leaves one mark, the same as <lock/>.
            if (!closing)
                out += QChar(kLock);
        } else if (tagName == QLatin1String("img")) {
            const QString name = loadPicture(a.value(QStringLiteral("src")));
            // The tag is rebuilt with the resource name as its src; of the other attributes,
            // width, height and align are carried over.
            QString tag = QStringLiteral("<img src=\"%1\"").arg(name.toHtmlEscaped());
            for (const QString &k : {QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("align")}) {
                if (a.contains(k))
                    tag += QStringLiteral(" %1=\"%2\"").arg(k, a.value(k).toHtmlEscaped());
            }
            out += tag + QStringLiteral(" />");
        } else if (tagName == QLatin1String("picture")) {
            // A floating picture leaves nothing in the text, as its place comes from page and
            // rect.
            FloatingObject pic;
            pic.kind = FloatingObject::Picture;
            pic.imageName = loadPicture(a.value(QStringLiteral("src")));
            pic.page = pageOf(a.value(QStringLiteral("page")));
            pic.rect = rectOf(a.value(QStringLiteral("rect")));
            contents.floats.append(pic);
        } else {
            out += m.captured(0);
        }
    }
    out += html.mid(last);
    if (openFields)
        throw Failure{QStringLiteral("<field> 没有结束")};

    // Held by a unique_ptr so that a Failure thrown below frees the document.
    std::unique_ptr<QTextDocument> doc(model.createTextDocument());
    // The keys are the names written into the <img> tags, so Qt finds the pictures in the document
    // itself.
    for (auto p = pictures.cbegin(); p != pictures.cend(); ++p)
        doc->addResource(QTextDocument::ImageResource, QUrl(p.key()), p.value());
    doc->setHtml(out);
    // Replacing the marks must not become undo steps; undo is switched on again once they are
    // gone.
    doc->setUndoRedoEnabled(false);

    // Fields: the opening marks, the name, the closing mark, all in one paragraph.
    static const QRegularExpression openRe(QStringLiteral("\uE000([^\uE000\uE001\uE002]*)\uE001"));
    QTextCursor found = doc->find(openRe, 0);
    while (!found.isNull()) {
        QString name = found.selectedText();
        // Drops the mark at each end: four characters around xm leave the middle two.
        name = name.mid(1, name.size() - 2);
        const int pos = found.selectionStart();
        // Taken before the marks are removed, because those characters carry the format of this
        // place.
        QTextCharFormat format = DocumentModel::insertionFormat(DocumentModel::charFormatAt(doc.get(), pos));
        found.removeSelectedText();
        format.setProperty(docprop::FieldName, name);
        QTextCharFormat marker = format;
        marker.setProperty(docprop::FieldMarker, true);
        QTextCursor ins(doc.get());
        ins.setPosition(pos);
        // The marker stays in the text in front of the content, so an empty field still has a
        // position and a name.
        ins.insertText(QString(QChar(kFieldMarker)), marker);
        // Looked up after the insertion, as the index arithmetic below needs the present text.
        // With a block at 10 and the marker at 11, from is 2; "text" fills 2 to 5, the close mark
        // is at 6 and end is 16.
        const QTextBlock block = doc->findBlock(pos);
        const QString text = block.text();
        const int from = pos + 1 - block.position();
        // The search covers this block only, so a field running into the next paragraph fails.
        const int close = int(text.indexOf(QChar(kFieldClose), from));
        if (close < 0)
            throw Failure{QStringLiteral("字段须在一个段落之内：") + name};
        if (text.indexOf(QChar(kFieldOpen), from) >= 0 && text.indexOf(QChar(kFieldOpen), from) < close)
            throw Failure{QStringLiteral("字段不能套在字段里：") + name};
        const int end = block.position() + close;
        QTextCursor range(doc.get());
        range.setPosition(pos + 1);
        range.setPosition(end, QTextCursor::KeepAnchor);
        // Merging a format that holds just the name leaves fonts and other formatting inside the
        // field as they were.
        QTextCharFormat named;
        named.setProperty(docprop::FieldName, name);
        range.mergeCharFormat(named);
        // The close mark goes last, as removing it moves the positions behind it.
        range.setPosition(end);
        range.setPosition(end + 1, QTextCursor::KeepAnchor);
        range.removeSelectedText();
        found = doc->find(openRe, pos + 1);
    }
    // Each complete field has lost its three marks by now, so one still present belongs to no
    // complete field.
    if (!doc->find(QRegularExpression(QStringLiteral("[\uE000\uE001\uE002]"))).isNull())
        throw Failure{QStringLiteral("字段标记不完整")};

    // Locked cells.
    QTextCursor lock = doc->find(QString(QChar(kLock)), 0);
    while (!lock.isNull()) {
        QTextTable *table = lock.currentTable();
        if (!table)
            throw Failure{QStringLiteral("<lock/> 须在表格单元格里")};
        // The cell is found from the mark's position, so this comes before the mark is removed.
        DocumentModel::setCellLocked(table->cellAt(lock.selectionStart()), true);
        const int pos = lock.selectionStart();
        lock.removeSelectedText();
        // The text after the mark has moved to pos, so the search resumes there and not one
        // further; an adjacent mark would be missed otherwise.
        lock = doc->find(QString(QChar(kLock)), pos);
    }

    // Named tables, in the order of their <table> tags.
    QList<QTextTable *> tables;
    // Visits frames depth first, an outer table before those inside it and neighbours by position,
    // which is the order of the opening tags.
    std::function<void(QTextFrame *)> collect = [&](QTextFrame *frame) {
        QList<QTextFrame *> children = frame->childFrames();
        std::sort(children.begin(), children.end(),
                  [](QTextFrame *x, QTextFrame *y) { return x->firstPosition() < y->firstPosition(); });
        for (QTextFrame *child : children) {
            if (auto *t = qobject_cast<QTextTable *>(child))
                tables.append(t);
            collect(child);
        }
    };
    collect(doc->rootFrame());
    // Names are matched by index. If Qt built a different number of tables than there were tags,
    // names would land on the wrong tables, so the import stops.
    if (tables.size() != tableNames.size())
        throw Failure{QStringLiteral("表格个数与 <table> 标记不符（空表格？）")};
    for (int i = 0; i < tables.size(); ++i) {
        if (!tableNames[i].isEmpty())
            DocumentModel::setTableName(tables[i], tableNames[i]);
    }
    doc->setUndoRedoEnabled(true);

    for (const FloatingObject &f : contents.floats) {
        if (f.kind == FloatingObject::Picture && !contents.images.contains(f.imageName))
            throw Failure{QStringLiteral("浮动图片缺少数据")};
    }
    // From here the contents hold the document, so nothing that can fail may come between release
    // and adopt.
    contents.document = doc.release();
    model.adopt(std::move(contents));
}

} // namespace

// Catches Failure and no other exception. On success an old message in *error is cleared; error
// may be null.
bool importTemplateSource(DocumentModel &model, const QString &source, const QString &baseFolder, QString *error)
{
    try {
        importSource(model, source, baseFolder);
        if (error)
            error->clear();
        return true;
    } catch (const Failure &f) {
        if (error)
            *error = QStringLiteral("模板源有误：") + f.why;
        return false;
    }
}

// Imports into a temporary model and returns its saved form. On failure the message has already
// been set by the call inside.
QByteArray importTemplateSource(const QString &source, const QString &baseFolder, QString *error)
{
    DocumentModel model;
    if (!importTemplateSource(model, source, baseFolder, error))
        return QByteArray();
    return model.save();
}

// The folder of the file serves as baseFolder, so relative picture paths do not depend on the
// working directory.
QByteArray importTemplateFile(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("模板源文件打不开：") + path;
        return QByteArray();
    }
    const QString source = QString::fromUtf8(f.readAll());
    return importTemplateSource(source, QFileInfo(path).absolutePath(), error);
}

} // namespace platform
