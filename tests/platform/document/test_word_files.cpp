// Word files through the real LibreOffice, with .doc and .docx files LibreOffice itself wrote:
// what they hold survives opening and every way of saving, foreign files are refused, and the
// converter never freezes the window nor outlives a cancel or its time limit.
#include "documenttesthelpers.h"
#include "wordfiles.h"

#include "platform/document/converterprocess.h"
#include "platform/document/documentfiles.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextTable>
#include <QTimer>

using namespace platform;

namespace {

// What a page holds, as a reader of it sees it: text, each table's shape with its cells'
// texts, and the pictures' sizes.
QString describe(const DocumentModel &m)
{
    QString out = QStringLiteral("text: ") + m.plainText() + u'\n';
    for (QTextTable *t : m.tables()) {
        out += QStringLiteral("table %1x%2\n").arg(t->rows()).arg(t->columns());
        for (int r = 0; r < t->rows(); ++r) {
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                out += QStringLiteral("  (%1,%2 span %3x%4) %5\n").arg(r).arg(c).arg(cell.rowSpan()).arg(cell.columnSpan())
                           .arg(cursor.selectedText());
            }
        }
    }
    // A background that shows (a transparent one once came back as solid black).
    const auto shows = [](const QTextFormat &f) {
        return f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush
            && f.background().color().alpha() > 0;
    };
    for (QTextBlock b = m.textDocument()->begin(); b.isValid(); b = b.next()) {
        if (shows(b.blockFormat()))
            out += QStringLiteral("paragraph background %1\n").arg(b.blockFormat().background().color().name());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const int vertical = it.fragment().charFormat().verticalAlignment();
            if (vertical == QTextCharFormat::AlignSuperScript || vertical == QTextCharFormat::AlignSubScript)
                out += QStringLiteral("raised or lowered: %1\n").arg(it.fragment().text());
            if (shows(it.fragment().charFormat()))
                out += QStringLiteral("text background %1\n").arg(it.fragment().charFormat().background().color().name());
            if (it.fragment().charFormat().isImageFormat()) {
                const QString name = it.fragment().charFormat().toImageFormat().name();
                const QImage image = m.image(name);
                out += QStringLiteral("picture %1 %2x%3\n").arg(m.hasImage(name) ? "stored" : "missing").arg(image.width()).arg(image.height());
            }
        }
    }
    return out;
}

// Processes whose command line names the folder (the converter's files are all inside it).
int processesNaming(const QString &folder)
{
    int n = 0;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        QFile cmdline(it.next() + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(folder.toLocal8Bit()))
            ++n;
    }
    return n;
}

bool noProcessNamingWithin(const QString &folder, int ms)
{
    QElapsedTimer t;
    t.start();
    while (processesNaming(folder) > 0) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(100);
    }
    return true;
}

} // namespace

class TestWordFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // A .doc with Chinese text, a table with a merged cell and a picture, made by LibreOffice,
    // opens, and saved as .ewd and as .doc (twice) reopens each time with the same content.
    void aClinicPageKeepsItsContentThroughEveryFormat()
    {
        REQUIRE_LIBREOFFICE();
        const QString doc = dir.filePath("clinic.doc");
        QString error;
        QVERIFY2(doctest::makeWithLibreOffice(doctest::clinicPageOdt(), doc, "doc:MS Word 97", &error), qPrintable(error));

        DocumentComponent c;
        QVERIFY2(c.openFile(doc), qPrintable(c.lastError()));
        const QString opened = describe(c.model());
        QVERIFY2(opened.contains(QStringLiteral("text: \u3000\u3000患者主诉：头痛三天，住𠀀村。\n")), qPrintable(opened));
        QVERIFY2(opened.contains(QStringLiteral("table 2x2\n  (0,0 span 1x2) 检查结果\n  (1,0 span 1x1) 体温\n  (1,1 span 1x1) 37.5℃\n")),
                 qPrintable(opened));
        QVERIFY2(opened.contains(QStringLiteral("picture stored 24x16")), qPrintable(opened));
        QCOMPARE(c.model().tables().size(), 1);
        QVERIFY(!c.plainText().contains(u'\t'));

        const QString ewd = dir.filePath("clinic.ewd");
        QCOMPARE(c.saveFile(ewd), 1);
        DocumentComponent fromEwd;
        QVERIFY2(fromEwd.openFile(ewd), qPrintable(fromEwd.lastError()));
        QCOMPARE(describe(fromEwd.model()), opened);

        DocumentComponent current;
        QVERIFY(current.loadBytes(fromEwd.getBytes()));
        for (int round = 1; round <= 2; ++round) {
            const QString again = dir.filePath(QStringLiteral("clinic-%1.doc").arg(round));
            QVERIFY2(current.saveFile(again) == 1, qPrintable(current.lastError()));
            QVERIFY2(current.openFile(again), qPrintable(current.lastError()));
            QCOMPARE(describe(current.model()), opened);
        }
    }

    // A .doc the program writes holds the paragraphs and tables it was given: no tab characters
    // before or inside lines and no table wrapped around the text, however often it goes round.
    void writtenWordFilesHoldWhatTheyWereGiven()
    {
        REQUIRE_LIBREOFFICE();
        DocumentComponent c;
        doctest::buildEveryElement(c, dir.path());
        DocumentComponent expected;
        QVERIFY(expected.loadBytes(c.getBytes()));
        const QString path = dir.filePath("every-element.doc");
        QVERIFY2(c.saveFile(path) == 1, qPrintable(c.lastError()));
        QVERIFY2(c.openFile(path), qPrintable(c.lastError()));
        QVERIFY(!c.plainText().contains(u'\t'));
        QCOMPARE(c.model().tables().size(), expected.model().tables().size());
        for (int i = 0; i < expected.model().tables().size(); ++i) {
            QCOMPARE(c.model().tables()[i]->rows(), expected.model().tables()[i]->rows());
            QCOMPARE(c.model().tables()[i]->columns(), expected.model().tables()[i]->columns());
        }
        // Runs of spaces come back as one: LibreOffice's HTML writes them as one space (the
        // others as its line breaks), as a browser would show them.
        static const QRegularExpression spaces(QStringLiteral(" {2,}"));
        const QStringList lines = c.plainText().split(u'\n');
        for (QString line : expected.plainText().split(u'\n'))
            QVERIFY2(lines.contains(line.replace(spaces, QStringLiteral(" "))), qPrintable(line + QStringLiteral("\nin\n") + c.plainText()));
    }

    // A .docx renamed .doc opens as what it is; its table keeps three columns even where the
    // file keeps its cell widths as a finer grid of six.
    void aDocxNamedDocKeepsItsTableShape()
    {
        REQUIRE_LIBREOFFICE();
        QString rows;
        for (int r = 0; r < 4; ++r) {
            rows += QStringLiteral("<table:table-row>");
            for (int c = 0; c < 3; ++c)
                rows += QStringLiteral("<table:table-cell table:number-columns-spanned=\"2\"><text:p>r%1c%2</text:p>"
                                       "</table:table-cell><table:covered-table-cell/>").arg(r).arg(c);
            rows += QStringLiteral("</table:table-row>");
        }
        const QByteArray odt = doctest::flatOdt(QStringLiteral("<text:p>表格</text:p><table:table table:name=\"T1\">"
                                                               "<table:table-column table:number-columns-repeated=\"6\"/>%1</table:table><text:p/>").arg(rows));
        const QString path = dir.filePath("renamed.doc");
        QString error;
        QVERIFY2(doctest::makeWithLibreOffice(odt, path, "docx", &error), qPrintable(error));
        DocumentComponent c;
        QVERIFY2(c.openFile(path), qPrintable(c.lastError()));
        QCOMPARE(c.model().tables().size(), 1);
        QTextTable *t = c.model().tables().first();
        QCOMPARE(t->columns(), 3);
        QCOMPARE(t->rows(), 4);
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 3; ++col) {
                QCOMPARE(t->cellAt(r, col).columnSpan(), 1);
                QTextCursor cursor = t->cellAt(r, col).firstCursorPosition();
                cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                QCOMPARE(cursor.selectedText(), QStringLiteral("r%1c%2").arg(r).arg(col));
            }
        }
    }

    // Without LibreOffice, antiword cannot read the small files LibreOffice writes: the
    // message says that such a file needs LibreOffice.
    void withoutLibreOfficeTheMessageNamesIt()
    {
        REQUIRE_LIBREOFFICE();
        const QString path = dir.filePath("small.doc");
        QString error;
        QVERIFY2(doctest::makeWithLibreOffice(doctest::flatOdt(QStringLiteral("<text:p>小</text:p>")), path, "doc:MS Word 97", &error),
                 qPrintable(error));
        qputenv("QUORVEL_SOFFICE", "");
        DocumentComponent c;
        c.insertTextAtCaret(QStringLiteral("原有内容"));
        doctest::DialogRecorder dialogs;
        QVERIFY(!c.openFile(path));
        qunsetenv("QUORVEL_SOFFICE");
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].text.contains(QStringLiteral("需要安装 LibreOffice")), qPrintable(dialogs.shown[0].text));
        QCOMPARE(c.plainText(), QStringLiteral("原有内容"));
    }

    // The window keeps working while LibreOffice converts, a progress window offers a cancel,
    // and a cancelled or timed-out converter is ended with everything it started.
    void aLongConversionCanBeCancelledOrTimesOut_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("timed out") << false;
    }
    void aLongConversionCanBeCancelledOrTimesOut()
    {
        QFETCH(bool, cancel);
        REQUIRE_LIBREOFFICE();
        const QString big = dir.filePath("long.doc");
        if (!QFile::exists(big)) {
            QString paragraphs;
            // About a thousand pages: longer to convert than the progress window takes to show.
            for (int i = 0; i < 30000; ++i)
                paragraphs += QStringLiteral("<text:p>第%1段：患者主诉头痛三天，伴恶心呕吐，无发热。查体：神清，精神可。</text:p>").arg(i);
            QString error;
            QVERIFY2(doctest::makeWithLibreOffice(doctest::flatOdt(paragraphs), big, "doc:MS Word 97", &error), qPrintable(error));
        }
        // The converter's files live in a folder of this test's own, so its processes can be told apart.
        QTemporaryDir scratch(dir.filePath("scratch-XXXXXX"));
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", scratch.path().toLocal8Bit());
        const int oldTimeout = converterTimeoutMs();
        if (!cancel)
            setConverterTimeoutMs(1500);

        DocumentComponent c;
        c.insertTextAtCaret(QStringLiteral("原有内容"));
        int ticks = 0;
        bool progressShown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ++ticks;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<QProgressDialog *>(w);
                if (progress && progress->objectName() == QLatin1String("converterProgress") && progress->isVisible()) {
                    progressShown = true;
                    if (cancel) {
                        for (QPushButton *button : progress->findChildren<QPushButton *>()) {
                            if (button->text() == QStringLiteral("取消"))
                                button->click();
                        }
                    }
                }
            }
        });
        poll.start(50);
        doctest::DialogRecorder dialogs;
        QElapsedTimer took;
        took.start();
        const bool opened = c.openFile(big);
        qInfo("conversion ended after %lld ms, %d ticks", took.elapsed(), ticks);
        poll.stop();
        setConverterTimeoutMs(oldTimeout);
        QVERIFY(!opened);
        QVERIFY2(ticks > 10, "the event loop ran while the converter worked");
        QVERIFY(progressShown);
        QVERIFY2(c.lastError().contains(cancel ? QStringLiteral("已取消") : QStringLiteral("超时")), qPrintable(c.lastError()));
        QCOMPARE(c.plainText(), QStringLiteral("原有内容"));
        QVERIFY2(noProcessNamingWithin(scratch.path(), 3000), "a converter process is still running");
        qputenv("TMPDIR", oldTemp);
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(TestWordFiles)
#include "test_word_files.moc"
