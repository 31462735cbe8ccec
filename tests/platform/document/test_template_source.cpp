// Template sources are imported into documents with fields, named tables, locked cells,
// pictures and page decorations.
#include "documenttesthelpers.h"

#include "platform/document/templatesource.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace platform;

// Checks the template importer end to end: a source becomes document bytes, the bytes are loaded
// into a DocumentComponent, and the component is asked what arrived. One test copies a sample into
// a temporary directory, compares names, cells, page settings and pictures, then fills the result
// in. The other runs a table of broken sources through the string-based entry point and expects a
// refusal with a message. Each test builds its own input, so they can run in any order.
class TestTemplateSource : public QObject {
    Q_OBJECT
private slots:
    void sampleTemplateImports()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_DOCUMENT_TEST_DATA "/sample-template.html"), dir.filePath("t.html")));
        // The picture has to exist before the import, because a source naming a picture that
        // cannot be found is refused, as the "missing picture" row below shows.
        doctest::writePicture(dir.path(), "logo.png", QSize(32, 16), Qt::darkBlue);
        QString error;
        const QByteArray bytes = importTemplateFile(dir.filePath("t.html"), &error);
        QVERIFY2(!bytes.isEmpty(), qPrintable(error));

        DocumentComponent c;
        QVERIFY(c.loadBytes(bytes));
        QCOMPARE(c.fieldNames(), (QStringList{"bt", "xm", "zyh", "tw", "ys"}));
        QCOMPARE(c.fieldText("bt"), QStringLiteral("首次病程录"));
        QCOMPARE(c.fieldText("xm"), QString());
        QCOMPARE(c.tableNames(), (QStringList{"Tab2", "Tab4"}));
        QCOMPARE(c.getTableCell("Tab2", 1, 1), QStringLiteral("项目"));
        // cellAt counts from 0 while getTableCell counts from 1, so this is the same cell that was
        // read as (1, 1) above. Its neighbour to the right must stay unlocked.
        QVERIFY(DocumentModel::isCellLocked(c.model().table("Tab2")->cellAt(0, 0)));
        QVERIFY(!DocumentModel::isCellLocked(c.model().table("Tab2")->cellAt(0, 1)));
        QCOMPARE(c.model().table("Tab4")->rows(), 2);
        QCOMPARE(c.model().table("Tab4")->columns(), 4);
        QCOMPARE(c.pageHeaderText(), QStringLiteral("Quorvel 医院 & 门诊"));
        QCOMPARE(c.model().headerAlignment(), 1);
        QCOMPARE(c.pageFooterText(), QStringLiteral("第 {页码} 页 共 {总页数} 页"));
        QCOMPARE(c.watermarkText(), QStringLiteral("样本"));
        QCOMPARE(c.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(20, 25, 20, 20));
        QCOMPARE(c.model().floatingObjects().size(), 2);
        QCOMPARE(c.model().floatingObjects()[0].kind, FloatingObject::TextBox);
        QCOMPARE(c.model().floatingObjects()[0].text, QStringLiteral("门诊号："));
        QCOMPARE(c.model().floatingObjects()[1].kind, FloatingObject::Picture);
        QCOMPARE(c.model().floatingObjects()[1].rect, QRectF(600, 950, 100, 50));
        QVERIFY(c.plainText().contains(QStringLiteral("{诊断}")));
        // The inline picture is stored in the document.
        bool inlinePicture = false;
        // An image fragment carries only a name, so finding one is not enough: the model must also
        // hold a picture under that name. A document without an image fragment leaves the flag
        // false and fails.
        for (QTextBlock b = c.model().textDocument()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    inlinePicture = c.model().hasImage(it.fragment().charFormat().toImageFormat().name());
        QVERIFY(inlinePicture);
        // Body text in 宋体.
        const QTextCharFormat f = DocumentModel::charFormatAt(c.model().textDocument(), 3);
        QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("宋体"));

        // The fills work on the imported template.
        c.setFieldText("xm", "张三");
        // Only the field's own content is replaced. The ℃ after it is ordinary cell text and
        // survives, which is why cell (2, 2) reads "37.5℃" below.
        c.setFieldText("tw", "37.5");
        c.replaceText("{诊断}", "肺炎");
        c.setTableCell("Tab4", 2, 4, "甘草 6g");
        QVERIFY(c.plainText().contains(QStringLiteral("姓名：张三")));
        QCOMPARE(c.getTableCell("Tab2", 2, 2), QStringLiteral("37.5℃"));
        QCOMPARE(c.getTableCell("Tab4", 2, 4), QStringLiteral("甘草 6g"));
    }

    void malformedSourcesAreRefused_data()
    {
        // The column name has to match the QFETCH name in the test function. Each row breaks one
        // rule, so a failing row names the rule that is no longer enforced.
        QTest::addColumn<QString>("source");
        QTest::newRow("unclosed field") << "<p><field name=\"a\">text</p>";
        QTest::newRow("field without name") << "<p><field>text</field></p>";
        QTest::newRow("nested field") << "<p><field name=\"a\"><field name=\"b\"/></field></p>";
        QTest::newRow("field over two paragraphs") << "<p><field name=\"a\">one</p><p>two</field></p>";
        QTest::newRow("missing picture") << "<p><img src=\"nowhere.png\"></p>";
        QTest::newRow("lock outside a table") << "<p><lock/>x</p>";
        QTest::newRow("bad paper") << "<meta name=\"quorvel-page\" content=\"Q9\"><p>x</p>";
        QTest::newRow("bad rect") << "<textbox rect=\"1,2\">x</textbox>";
    }

    void malformedSourcesAreRefused()
    {
        QFETCH(QString, source);
        QString error;
        // The directory is the base for picture names, so "nowhere.png" must not exist in the
        // temporary directory. Refusal means both empty bytes and a filled error text.
        const QByteArray bytes = importTemplateSource(source, QDir::tempPath(), &error);
        QVERIFY(bytes.isEmpty());
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestTemplateSource)
#include "test_template_source.moc"
