#pragma once
// Word files made by LibreOffice itself at test time, from flat OpenDocument text written
// here, so that the .doc route is tried with the files a clinic really gets. On CI a missing
// LibreOffice fails the test; elsewhere it is skipped.
#include "platform/document/documentfiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace doctest {

#define REQUIRE_LIBREOFFICE()                                                                       \
    do {                                                                                            \
        if (platform::libreOfficeProgram().isEmpty()) {                                             \
            if (qEnvironmentVariableIsSet("CI"))                                                    \
                QFAIL("LibreOffice is missing on CI (scripts/deps installs libreoffice-writer-nogui)"); \
            QSKIP("LibreOffice is not installed (scripts/deps installs it)");                      \
        }                                                                                           \
    } while (false)

// A small PNG, as base64 for flat OpenDocument.
inline QByteArray pngBase64(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

// Flat OpenDocument text around a body (office:text content).
inline QByteArray flatOdt(const QString &body)
{
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
                " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
                " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
                " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
                " xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.2\""
                " office:mimetype=\"application/vnd.oasis.opendocument.text\">"
                "<office:body><office:text>")
            + body + QStringLiteral("</office:text></office:body></office:document>"))
        .toUtf8();
}

// The clinic's test page: Chinese text with a full-width first-line indent and a character
// beyond the Basic Multilingual Plane, a 2x2 table whose first row is one merged cell, and an
// inline picture.
inline QByteArray clinicPageOdt()
{
    return flatOdt(QStringLiteral(
        "<text:p>\u3000\u3000患者主诉：头痛三天，住𠀀村。</text:p>"
        "<table:table table:name=\"T1\"><table:table-column table:number-columns-repeated=\"2\"/>"
        "<table:table-row><table:table-cell table:number-columns-spanned=\"2\"><text:p>检查结果</text:p></table:table-cell>"
        "<table:covered-table-cell/></table:table-row>"
        "<table:table-row><table:table-cell><text:p>体温</text:p></table:table-cell>"
        "<table:table-cell><text:p>37.5℃</text:p></table:table-cell></table:table-row></table:table>"
        "<text:p>舌象：<draw:frame draw:name=\"p1\" text:anchor-type=\"as-char\" svg:width=\"1.2cm\" svg:height=\"0.8cm\">"
        "<draw:image><office:binary-data>%1</office:binary-data></draw:image></draw:frame></text:p>")
                       .arg(QString::fromLatin1(pngBase64(QSize(24, 16), Qt::darkRed))));
}

// LibreOffice converts the flat OpenDocument to target (its ending picks the format unless
// filter names one, e.g. "doc:MS Word 97" or "docx").
inline bool makeWithLibreOffice(const QByteArray &fodt, const QString &target, const QString &filter, QString *error)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("source.fodt"));
    QFile f(input);
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly) || f.write(fodt) != fodt.size()) {
        *error = QStringLiteral("cannot write the source");
        return false;
    }
    f.close();
    QProcess lo;
    lo.start(platform::libreOfficeProgram(),
             {QStringLiteral("--headless"), QStringLiteral("--norestore"),
              QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
              QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), dir.path(), input});
    if (!lo.waitForFinished(180000) || lo.exitCode() != 0) {
        *error = QString::fromLocal8Bit(lo.readAllStandardError());
        return false;
    }
    const QString ending = filter.section(QLatin1Char(':'), 0, 0);
    const QString made = dir.filePath(QStringLiteral("source.") + ending);
    QFile::remove(target);
    if (!QFile::copy(made, target)) {
        *error = QStringLiteral("LibreOffice wrote no ") + made;
        return false;
    }
    return true;
}

} // namespace doctest
