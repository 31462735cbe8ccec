#include "platform/document/documentfiles.h"

#include "platform/document/documentbytes.h"
#include "platform/document/converterprocess.h"
#include "platform/document/documentmodel.h"
#include "platform/document/flatodf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

namespace platform {
namespace {

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error);

constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;

// A variable that is set settles the search, even when it names nothing that can be run: the
// default names are then not tried. Its value may be a path to an executable, returned as it is,
// or a bare name looked up in PATH.
QString programFromEnvironment(const char *variable, const QStringList &names)
{
    if (qEnvironmentVariableIsSet(variable)) {
        const QString v = qEnvironmentVariable(variable);
        if (v.isEmpty())
            return QString();
        return QFileInfo(v).isExecutable() ? v : QStandardPaths::findExecutable(v);
    }
    for (const QString &n : names) {
        const QString found = QStandardPaths::findExecutable(n);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

bool readWhole(const QString &path, QByteArray *bytes, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("文件打不开：") + path;
        return false;
    }
    if (f.size() > kMaxFileSize) {
        *error = QStringLiteral("文件太大：") + path;
        return false;
    }
    *bytes = f.readAll();
    return true;
}

// What a file named .doc really holds, by its first bytes.
enum class WordContent { Binary, WinWord2, Rtf, OfficeOpenXml, Other };

WordContent wordContent(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return WordContent::Other;
    const QByteArray head = f.read(8);
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return WordContent::Binary;          // Word 97 to 2003 (an OLE compound file)
    if (head.size() >= 2 && uchar(head[0]) == 0xDB && (uchar(head[1]) == 0xA5 || uchar(head[1]) == 0xA5 + 1))
        return WordContent::WinWord2;        // Word for Windows 2
    if (head.startsWith("{\\rtf"))
        return WordContent::Rtf;             // Word saves RTF under .doc too
    if (head.startsWith("PK\x03\x04"))
        return WordContent::OfficeOpenXml;   // a .docx renamed
    return WordContent::Other;
}

// A LibreOffice run with a profile of its own for this program (a running LibreOffice of the
// user's would otherwise take the conversion over, or refuse it), kept for the session so that
// only the first conversion pays for making it.
QStringList libreOfficeArguments(const QStringList &conversion)
{
    static QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/quorvel-lo-XXXXXX"));
    return QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                       QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString()}
        + conversion;
}

// Pictures of converted HTML arrive as references (data: URLs, files beside the HTML); their
// bytes go into the model's store so that they are saved with the page.
void embedPictures(DocumentModel &model, const QString &folder)
{
    QTextDocument *doc = model.textDocument();
    QHash<QString, QString> stored;   // reference -> name in the store
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString reference = format.name();
            if (model.hasImage(reference))
                continue;
            if (!stored.contains(reference)) {
                QByteArray bytes;
                const QUrl url(reference);
                if (url.scheme() == QLatin1String("data")) {
                    const qsizetype comma = reference.indexOf(QLatin1Char(','));
                    if (comma > 0 && reference.left(comma).endsWith(QLatin1String(";base64")))
                        bytes = QByteArray::fromBase64(reference.mid(comma + 1).toLatin1());
                } else {
                    const QString file = url.isLocalFile() ? url.toLocalFile() : QDir(folder).filePath(QUrl::fromPercentEncoding(reference.toUtf8()));
                    // Only files the converter wrote beside the HTML.
                    if (QFileInfo(file).canonicalFilePath().startsWith(QFileInfo(folder).canonicalFilePath() + QLatin1Char('/'))) {
                        QString ignored;
                        readWhole(file, &bytes, &ignored);
                    }
                }
                stored.insert(reference, bytes.isEmpty() ? QString() : model.addImage(bytes));
            }
            const QString name = stored.value(reference);
            if (name.isEmpty())
                continue; // left out when the page is saved
            format.setName(name);
            QTextCursor cursor(doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

// Grid columns and rows in which no cell starts (an importer's way of keeping cell widths: a
// 3-column table as 6 columns of cells spanning two) are taken out, so that a cell's row and
// column are those a reader of the table counts.
void removeEmptyGridLines(QTextTable *table)
{
    for (int c = table->columns() - 1; c >= 1; --c) {
        bool starts = false;
        for (int r = 0; r < table->rows() && !starts; ++r)
            starts = table->cellAt(r, c).column() == c;
        if (!starts)
            table->removeColumns(c, 1);
    }
    for (int r = table->rows() - 1; r >= 1; --r) {
        bool starts = false;
        for (int c = 0; c < table->columns() && !starts; ++c)
            starts = table->cellAt(r, c).row() == r;
        if (!starts)
            table->removeRows(r, 1);
    }
}

// Qt's HTML import puts an empty paragraph after every table that another paragraph follows;
// it is taken out again (its neighbour keeps its own format), so that a page does not gain an
// empty line after each table every time it goes through a Word file.
void removeImportedBlankAfter(QTextTable *table)
{
    QTextCursor cursor(table->document());
    cursor.setPosition(table->lastPosition() + 1);
    const QTextBlock blank = cursor.block();
    const QTextBlock next = blank.next();
    if (blank.length() != 1 || !next.isValid() || QTextCursor(next).currentFrame() != cursor.currentFrame())
        return;
    cursor.setBlockFormat(next.blockFormat());
    cursor.setBlockCharFormat(next.charFormat());
    cursor.setPosition(blank.position() + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void normaliseTables(DocumentModel &model)
{
    for (QTextTable *table : model.tables()) {
        removeEmptyGridLines(table);
        removeImportedBlankAfter(table);
    }
}

// LibreOffice lays its HTML out in indented lines. The line breaks and indents around block
// tags, and those that end a paragraph, are layout, but Qt's parser reads them as spaces (a
// space after every table cell and picture); they are taken out.
QString withoutLayoutWhitespace(QString html)
{
    static const QString block = QStringLiteral("p|td|th|tr|table|col|colgroup|thead|tbody|h[1-6]|li|ul|ol|div|body|br");
    static const QRegularExpression beforeBlockTag(QStringLiteral("\\s*\\n\\s*(?=</?(?:%1)\\b)").arg(block));
    static const QRegularExpression afterBlockTag(QStringLiteral("(<(?:/?(?:%1)\\b[^>]*)>)\\s*\\n\\s*").arg(block));
    static const QRegularExpression endOfParagraph(
        QStringLiteral("[ \\t]*\\n\\s*((?:</(?:span|font|b|i|u|a|sup|sub|strong|em|strike|s)>)*)(?=</(?:p|h[1-6]|li|td|th)>)"));
    html.replace(endOfParagraph, QStringLiteral("\\1"));
    html.replace(afterBlockTag, QStringLiteral("\\1"));
    html.replace(beforeBlockTag, QString());
    return html;
}

bool readDocWithLibreOffice(DocumentModel &model, const QString &soffice, const QString &path, QString *error)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = QStringLiteral("临时文件夹无法建立");
        return false;
    }
    // A copy under a plain name: the converter names its output after its input.
    const QString input = dir.filePath(QStringLiteral("document.doc"));
    if (!QFile::copy(path, input)) {
        *error = QStringLiteral("文件打不开：") + path;
        return false;
    }
    const ConverterRun run{soffice,
                           libreOfficeArguments({QStringLiteral("--convert-to"), QStringLiteral("html:HTML (StarWriter):EmbedImages"),
                                                 QStringLiteral("--outdir"), dir.path(), input}),
                           QStringLiteral("正在用 LibreOffice 读取 Word 文件…")};
    if (!runConverter(run, nullptr, error))
        return false;
    QByteArray html;
    if (!readWhole(dir.filePath(QStringLiteral("document.html")), &html, error)) {
        *error = QStringLiteral("LibreOffice 没有读出这个文件的内容");
        return false;
    }
    model.setHtml(withoutLayoutWhitespace(QString::fromUtf8(html)));
    embedPictures(model, dir.path());
    normaliseTables(model);
    return true;
}

bool readDocWithAntiword(DocumentModel &model, const QString &antiword, const QString &path, QString *error)
{
    QByteArray text;
    const ConverterRun run{antiword,
                           {QStringLiteral("-m"), QStringLiteral("UTF-8.txt"), QStringLiteral("-w"), QStringLiteral("0"),
                            QFileInfo(path).absoluteFilePath()},
                           QStringLiteral("正在读取 Word 文件…")};
    if (!runConverter(run, &text, error)) {
        // antiword cannot read the small files LibreOffice and newer Word versions write.
        *error += QStringLiteral("\n这类 Word 文件需要安装 LibreOffice 才能打开。");
        return false;
    }
    QString t = QString::fromUtf8(text);
    // antiword ends paragraphs with blank lines; keep its lines as paragraphs.
    while (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    model.setPlainText(t);
    return true;
}

bool readDoc(DocumentModel &model, const QString &path, QString *error)
{
    const WordContent content = wordContent(path);
    if (content == WordContent::Other) {
        *error = QStringLiteral("这个文件不是 Word 文档，无法打开。");
        return false;
    }
    const QString soffice = libreOfficeProgram();
    if (!soffice.isEmpty())
        return readDocWithLibreOffice(model, soffice, path, error);
    const QString antiword = antiwordProgram();
    if (antiword.isEmpty()) {
        *error = QStringLiteral("无法打开 .doc 文件：本机未安装 LibreOffice 或 antiword。");
        return false;
    }
    if (content != WordContent::Binary && content != WordContent::WinWord2) {
        *error = QStringLiteral("这个文件实为 RTF 或 .docx 格式，需要安装 LibreOffice 才能打开。");
        return false;
    }
    return readDocWithAntiword(model, antiword, path, error);
}

bool writeDoc(const DocumentModel &model, const QString &path, QString *error)
{
    const QString soffice = libreOfficeProgram();
    if (soffice.isEmpty()) {
        *error = QStringLiteral("无法保存为 .doc：本机未安装 LibreOffice。");
        return false;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = QStringLiteral("临时文件夹无法建立");
        return false;
    }
    const QByteArray flat = flatOpenDocument(model, error);
    if (flat.isEmpty())
        return false;
    const QString input = dir.filePath(QStringLiteral("document.fodt"));
    {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly) || f.write(flat) != flat.size()) {
            *error = QStringLiteral("临时文件写不进");
            return false;
        }
    }
    const ConverterRun run{soffice,
                           libreOfficeArguments({QStringLiteral("--convert-to"), QStringLiteral("doc:MS Word 97"),
                                                 QStringLiteral("--outdir"), dir.path(), input}),
                           QStringLiteral("正在用 LibreOffice 保存 Word 文件…")};
    if (!runConverter(run, nullptr, error))
        return false;
    QByteArray bytes;
    if (!readWhole(dir.filePath(QStringLiteral("document.doc")), &bytes, error)) {
        *error = QStringLiteral("LibreOffice 没有写出 Word 文件");
        return false;
    }
    return writeBytes(path, bytes, error);
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed or short
    // write leaves the earlier file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        *error = QStringLiteral("文件写不进：") + path;
        return false;
    }
    return true;
}

} // namespace

DocumentFileKind documentFileKind(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("txt"))
        return DocumentFileKind::Text;
    if (suffix == QLatin1String("doc"))
        return DocumentFileKind::Doc;
    return DocumentFileKind::Ewd;
}

QString libreOfficeProgram()
{
    return programFromEnvironment("QUORVEL_SOFFICE", {QStringLiteral("soffice"), QStringLiteral("libreoffice")});
}

QString antiwordProgram()
{
    return programFromEnvironment("QUORVEL_ANTIWORD", {QStringLiteral("antiword")});
}

QString decodeTextFile(const QByteArray &bytes)
{
    // A byte order mark says the encoding outright (Windows editors write UTF-16 "Unicode"
    // files with one); without it, UTF-8 when the bytes are valid UTF-8, else GB18030.
    QByteArrayView view(bytes);
    const auto utf16 = [&view](QStringConverter::Encoding encoding) {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        return QString(decoder(view.sliced(2)));
    };
    if (view.startsWith("\xFF\xFE"))
        return utf16(QStringConverter::Utf16LE);
    if (view.startsWith("\xFE\xFF"))
        return utf16(QStringConverter::Utf16BE);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(view);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb(QStringLiteral("GB18030").toLatin1().constData());
    if (gb.isValid())
        return gb(bytes);
    return QString::fromLocal8Bit(bytes);
}

bool readDocumentFile(DocumentModel &model, const QString &path, QString *error)
{
    QString why;
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("文件不存在：") + path;
        return false;
    }
    bool ok = false;
    switch (documentFileKind(path)) {
    case DocumentFileKind::Ewd: {
        QByteArray bytes;
        // An empty file is a blank document, which load makes by resetting the model. Other bytes
        // go straight to the reader, because load would also reset the model when they are
        // refused.
        if (readWhole(path, &bytes, &why)) {
            // The reader leaves the model unchanged when it refuses the bytes.
            ok = bytes.isEmpty() ? model.load(bytes, &why) : DocumentReader::read(bytes, model, &why);
        }
        break;
    }
    case DocumentFileKind::Text: {
        QByteArray bytes;
        if (readWhole(path, &bytes, &why)) {
            QString text = decodeTextFile(bytes);
            // The pair goes first: "a\r\nb" must give two paragraphs, while replacing the single
            // '\r' first would give three.
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            model.setPlainText(text);
            ok = true;
        }
        break;
    }
    case DocumentFileKind::Doc:
        ok = readDoc(model, path, &why);
        break;
    }
    if (error)
        *error = ok ? QString() : why;
    return ok;
}

bool writeDocumentFile(const DocumentModel &model, const QString &path, QString *error)
{
    QString why;
    bool ok = false;
    switch (documentFileKind(path)) {
    case DocumentFileKind::Ewd:
        ok = writeBytes(path, model.save(), &why);
        break;
    case DocumentFileKind::Text:
        ok = writeBytes(path, model.plainText().toUtf8(), &why);
        break;
    case DocumentFileKind::Doc:
        ok = writeDoc(model, path, &why);
        break;
    }
    if (error)
        *error = ok ? QString() : why;
    return ok;
}

} // namespace platform
