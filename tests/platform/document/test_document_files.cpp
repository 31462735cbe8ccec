// Document files: .ewd, .txt (UTF-8 and GB18030) and .doc through the converters found.
#include "documenttesthelpers.h"

#include "platform/document/documentfiles.h"
#include "support/environment.h"

#include <QStringEncoder>
#include <QTest>
#include <QtEndian>

using namespace platform;

namespace {

// A minimal Word for Windows 2.0 file (the format antiword reads without an OLE container):
// the 384-byte header with the text's place and length, then the text.
QByteArray winWord2File(const QByteArray &text)
{
    // The zero fill matters: header fields that are not set below read as 0 rather than as stray
    // memory.
    QByteArray header(0x180, '\0');
    // qToLittleEndian writes the bytes in file order whatever the host's order, so 0xA5DB lands as
    // DB A5.
    qToLittleEndian<quint16>(0xA5DB, header.data());
    qToLittleEndian<quint16>(45, header.data() + 2);
    qToLittleEndian<quint32>(0x180, header.data() + 0x18);
    // The end is an offset from the start of the file, not a length. For the five bytes of
    // "text\r" the text runs from 384 to 389, and the field at 0x34 holds 5. All three values have
    // to agree with the header size, so a longer header means changing them together.
    qToLittleEndian<quint32>(quint32(0x180 + text.size()), header.data() + 0x1C);
    qToLittleEndian<quint32>(quint32(text.size()), header.data() + 0x34);
    QByteArray file = header + text;
    // The padding lies past the end offset, so it is no part of the text.
    file.append(QByteArray(512, '\0'));
    return file;
}

// QVERIFY returns without a value on failure, so this has to stay a void function, and only the
// helper is left, not the test that called it. The file is closed when f goes out of scope, so a
// caller can open the path at once.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as an empty array, which then fails the caller's comparison
// with the expected bytes.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// All tests share one temporary directory, so each uses file names of its own.
// docWithoutConverters checks that out.doc does not exist, which holds only as long as no other
// test writes that name.
class TestDocumentFiles : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before the other tests and runs none of them if it fails, so they can
    // build paths in dir without checking it.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void ewdFileHoldsTheDocumentBytes()
    {
        DocumentComponent c;
        doctest::buildEveryElement(c, dir.path());
        const QString path = dir.filePath("资料.ewd");
        // saveFile reports by number: 1 for a written file, 0 for a failure.
        QCOMPARE(c.saveFile(path), 1);
        // An .ewd file is exactly what getBytes returns, with nothing added around it.
        QCOMPARE(readFile(path), c.getBytes());
        // Read back whole as a byte block into loadBytes, as the reference document is.
        DocumentComponent d;
        QVERIFY(d.loadBytes(readFile(path)));
        QCOMPARE(d.getBytes(), c.getBytes());
        DocumentComponent e;
        QVERIFY(e.openFile(path));
        QCOMPARE(e.getBytes(), c.getBytes());
    }

    // The encodings a clinic's text files come in: UTF-8 with and without a byte order mark,
    // GB18030 without one, and the "Unicode" (UTF-16) files Windows editors write, with one.
    void textFileEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The last character lies outside the Basic Multilingual Plane: a surrogate pair in UTF-16
        // and four bytes in both UTF-8 and GB18030. A decoder that handles only two-byte
        // characters fails on it.
        const QString text = QStringLiteral("姓名：张三\r\n诊断：上呼吸道感染\r\n体温 37.5℃ 𠀀");
        const auto encode = [&](const char *encoding) {
            // QStringEncoder writes no byte order mark by default, so the rows below that need one
            // put it in front by hand.
            QStringEncoder e(encoding);
            return QByteArray(e(text));
        };
        QTest::newRow("UTF-8") << text.toUtf8();
        QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QTest::newRow("GB18030") << encode("GB18030");
        QTest::newRow("UTF-16 LE with a mark") << QByteArray("\xFF\xFE") + encode("UTF-16LE");
        QTest::newRow("UTF-16 BE with a mark") << QByteArray("\xFE\xFF") + encode("UTF-16BE");
    }
    void textFileEncodings()
    {
        QFETCH(QByteArray, bytes);
        const QString path = dir.filePath("encoded.txt");
        // Every row writes the same path; opening with WriteOnly truncates, so nothing of a longer
        // earlier row remains.
        writeFile(path, bytes);
        DocumentComponent c;
        QVERIFY(c.openFile(path));
        QCOMPARE(c.plainText(), QStringLiteral("姓名：张三\n诊断：上呼吸道感染\n体温 37.5℃ 𠀀"));
        // Each \r\n is one paragraph break. Were \r and \n taken separately, the three lines would
        // give five blocks.
        QCOMPARE(c.model().textDocument()->blockCount(), 3);
    }

    // Saving a text file writes plain UTF-8.
    void textFilesAreWrittenInUtf8()
    {
        DocumentComponent c;
        c.insertTextAtCaret(QStringLiteral("主诉：咳嗽"));
        // The upper-case ending must still select the text format; otherwise the bytes read back
        // would not be the bare text.
        const QString out = dir.filePath("out.TXT");
        QCOMPARE(c.saveFile(out), 1);
        QCOMPARE(QString::fromUtf8(readFile(out)), QStringLiteral("主诉：咳嗽"));
    }

    void docThroughAntiword()
    {
        QUORVEL_REQUIRE_TOOL(!antiwordProgram().isEmpty(), "antiword");
        // An empty variable makes LibreOffice count as not found, so the conversion has to go
        // through antiword. The object is named so that it lives until the test ends; a temporary
        // would be gone before openFile.
        const testsupport::EnvironmentOverride noLibreOffice("QUORVEL_SOFFICE", "");
        const QString path = dir.filePath("old.doc");
        writeFile(path, winWord2File("Quorvel test document\rSecond paragraph: 37.5 C\r"));
        DocumentComponent c;
        QVERIFY2(c.openFile(path), qPrintable(c.lastError()));
        // Checking with contains leaves room for line breaks or spacing that the converter adds.
        QVERIFY(c.plainText().contains("Quorvel test document"));
        QVERIFY(c.plainText().contains("Second paragraph: 37.5 C"));
    }

    void docThroughLibreOffice()
    {
        if (libreOfficeProgram().isEmpty())
            QSKIP("LibreOffice is not installed here (optional); the antiword path is tested instead");
        const QString path = dir.filePath("lo.doc");
        DocumentComponent c;
        c.insertTextAtCaret("LibreOffice 往返");
        QCOMPARE(c.saveFile(path), 1);
        // A second component starts empty, so the text found in it can only have come from the
        // file.
        DocumentComponent d;
        QVERIFY2(d.openFile(path), qPrintable(d.lastError()));
        QVERIFY(d.plainText().contains(QStringLiteral("LibreOffice 往返")));
    }

    void docWithoutConverters()
    {
        const testsupport::EnvironmentOverride noLibreOffice("QUORVEL_SOFFICE", "");
        const testsupport::EnvironmentOverride noAntiword("QUORVEL_ANTIWORD", "");
        const QString path = dir.filePath("none.doc");
        writeFile(path, winWord2File("text\r"));
        DocumentComponent c;
        c.insertTextAtCaret("原有内容");
        {
            // The recorder has to exist before openFile, and the inner block ends its life before
            // saveFile, so the count covers the failed open alone.
            doctest::DialogRecorder dialogs;
            QVERIFY(!c.openFile(path));
            QCOMPARE(dialogs.shown.size(), 1);
            QVERIFY(dialogs.shown[0].text.contains("LibreOffice"));
            QVERIFY(dialogs.shown[0].text.contains("antiword"));
        }
        QCOMPARE(c.plainText(), QStringLiteral("原有内容"));
        QCOMPARE(c.saveFile(dir.filePath("out.doc")), 0);
        // A refused save leaves no empty or partial file behind.
        QVERIFY(!QFile::exists(dir.filePath("out.doc")));
    }

    // A file named .doc whose content is no Word document is refused before any converter
    // sees it (LibreOffice would open random bytes "successfully" as text).
    void foreignFilesNamedDocAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray random(4096, '\0');
        // The bytes look random but are the same on every run: 13, 151, 38 and so on, repeating
        // after 251.
        for (int i = 0; i < random.size(); ++i)
            random[i] = char((i * 7919 + 13) % 251);
        QTest::newRow("random bytes") << random;
        QTest::newRow("plain text") << QStringLiteral("主诉：头痛").toUtf8();
        QTest::newRow("empty") << QByteArray();
    }
    void foreignFilesNamedDocAreRefused()
    {
        QFETCH(QByteArray, bytes);
        const QString path = dir.filePath("foreign.doc");
        writeFile(path, bytes);
        DocumentComponent c;
        c.insertTextAtCaret("原有内容");
        doctest::DialogRecorder dialogs;
        QVERIFY(!c.openFile(path));
        QCOMPARE(dialogs.shown.size(), 1);
        // The text of the message tells this refusal apart from the one for missing converters, so
        // the test does not depend on which tools are installed.
        QVERIFY2(dialogs.shown[0].text.contains(QStringLiteral("不是 Word 文档")), qPrintable(dialogs.shown[0].text));
        QCOMPARE(c.plainText(), QStringLiteral("原有内容"));
    }

    void badFilesLeaveTheDocument()
    {
        DocumentComponent c;
        c.insertTextAtCaret("原有内容");
        const QString bad = dir.filePath("bad.ewd");
        writeFile(bad, "not a document");
        doctest::DialogRecorder dialogs;
        QVERIFY(!c.openFile(bad));
        QVERIFY(!c.openFile(dir.filePath("missing.ewd")));
        // One dialog for the unreadable content and one for the missing file.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(c.plainText(), QStringLiteral("原有内容"));
        // Saving does not create missing folders; it fails with 0.
        QCOMPARE(c.saveFile(dir.filePath("no/such/folder/x.ewd")), 0);
    }

    void fileKinds()
    {
        QCOMPARE(documentFileKind("a.ewd"), DocumentFileKind::Ewd);
        QCOMPARE(documentFileKind("a.EWD"), DocumentFileKind::Ewd);
        QCOMPARE(documentFileKind("a.Txt"), DocumentFileKind::Text);
        QCOMPARE(documentFileKind("a.DOC"), DocumentFileKind::Doc);
        // A name without an ending counts as .ewd.
        QCOMPARE(documentFileKind("a"), DocumentFileKind::Ewd);
    }

private:
    // As a member it outlives every test; its destructor removes the directory with the files in
    // it.
    QTemporaryDir dir;
};

QTEST_MAIN(TestDocumentFiles)
#include "test_document_files.moc"
