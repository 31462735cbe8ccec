#include "platform/document/documentfiles.h"

#include "platform/document/documentbytes.h"
#include "platform/document/documentmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace platform {
namespace {

constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;
constexpr int kConverterTimeoutMs = 120000;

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

bool runConverter(const QString &program, const QStringList &arguments, QByteArray *output, QString *error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted(30000)) {
        *error = QStringLiteral("转换程序无法启动：") + program;
        return false;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(kConverterTimeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        *error = QStringLiteral("转换程序超时：") + program;
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("转换失败：") + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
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

bool readDoc(DocumentModel &model, const QString &path, QString *error)
{
    const QString soffice = libreOfficeProgram();
    if (!soffice.isEmpty()) {
        QTemporaryDir dir;
        QString why;
        if (dir.isValid()
            && runConverter(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                      QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                                      QStringLiteral("--convert-to"), QStringLiteral("html"),
                                      QStringLiteral("--outdir"), dir.path(), QFileInfo(path).absoluteFilePath()},
                            nullptr, &why)) {
            const QString html = dir.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".html"));
            QByteArray bytes;
            if (readWhole(html, &bytes, &why)) {
                model.setHtml(QString::fromUtf8(bytes));
                return true;
            }
        }
        if (antiwordProgram().isEmpty()) {
            *error = why;
            return false;
        }
    }
    const QString antiword = antiwordProgram();
    if (antiword.isEmpty()) {
        *error = QStringLiteral("无法打开 .doc 文件：本机未安装 LibreOffice 或 antiword。");
        return false;
    }
    QByteArray text;
    if (!runConverter(antiword, {QStringLiteral("-m"), QStringLiteral("UTF-8.txt"), QStringLiteral("-w"),
                                 QStringLiteral("0"), QFileInfo(path).absoluteFilePath()},
                      &text, error))
        return false;
    QString t = QString::fromUtf8(text);
    // antiword ends paragraphs with blank lines; keep its lines as paragraphs.
    while (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    model.setPlainText(t);
    return true;
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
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
    case DocumentFileKind::Doc: {
        const QString soffice = libreOfficeProgram();
        if (soffice.isEmpty()) {
            why = QStringLiteral("无法保存为 .doc：本机未安装 LibreOffice。");
            break;
        }
        QTemporaryDir dir;
        const QString base = QFileInfo(path).completeBaseName();
        const QString html = dir.filePath(base + QStringLiteral(".html"));
        if (!dir.isValid() || !writeBytes(html, model.textDocument()->toHtml().toUtf8(), &why))
            break;
        if (!runConverter(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                    QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                                    QStringLiteral("--convert-to"), QStringLiteral("doc:MS Word 97"),
                                    QStringLiteral("--outdir"), dir.path(), html},
                          nullptr, &why))
            break;
        QByteArray bytes;
        if (readWhole(dir.filePath(base + QStringLiteral(".doc")), &bytes, &why))
            ok = writeBytes(path, bytes, &why);
        break;
    }
    }
    if (error)
        *error = ok ? QString() : why;
    return ok;
}

} // namespace platform
