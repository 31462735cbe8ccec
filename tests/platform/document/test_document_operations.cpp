// The component operations the program calls, as their callers rely on them.
#include "documenttesthelpers.h"
#include "support/fixedclock.h"

#include "platform/dates.h"
#include "platform/document/pagedview.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace platform;

namespace {

// A record template: fields, Tab2, Tab4 and placeholders, as a template would carry them.
void buildTemplate(DocumentComponent &c)
{
    // The text goes in through a cursor of its own, not the view's caret. Tests rely on the exact
    // wording and order here, for example on the text starting with "姓名：" and on " 性别：" following
    // the first field.
    DocumentModel &m = c.model();
    QTextCursor cur(m.textDocument());
    cur.insertText(QStringLiteral("姓名："));
    m.insertField(cur, QStringLiteral("XM"), QStringLiteral("某某"));
    cur.insertText(QStringLiteral(" 性别："));
    // A field may be empty and still exist: XB has no text here but can be filled by name later.
    m.insertField(cur, QStringLiteral("XB"), QString());
    cur.insertText(QStringLiteral(" {日期} {姓名}"));
    cur.insertBlock();
    cur.insertText(QStringLiteral("诊断：{诊断}"));
    QTextTableFormat tf;
    tf.setBorder(1);
    QTextTable *t2 = cur.insertTable(2, 2, tf);
    DocumentModel::setTableName(t2, QStringLiteral("Tab2"));
    // cellAt counts from 0 while getTableCell counts from 1, so this cell (1, 0) is read in the
    // tests as row 2, column 1.
    t2->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("{姓名}在表格里，{诊断}也在"));
    // insertTable leaves the cursor in the new table's first cell. Without this move Tab4 would be
    // nested inside Tab2; the same move after Tab4 keeps the closing line out of that table.
    cur.movePosition(QTextCursor::End);
    QTextTable *t4 = cur.insertTable(12, 4, tf);
    DocumentModel::setTableName(t4, QStringLiteral("Tab4"));
    cur.movePosition(QTextCursor::End);
    cur.insertText(QStringLiteral("医师："));
    m.insertField(cur, QStringLiteral("rra"), QString());
    // Building the template marks the document modified and fills the undo history. The reset
    // drops both and puts the caret at position 0, so tests start as if the template had just been
    // loaded.
    c.resetAfterLoad(false);
}

QString charFamily(const QTextCharFormat &f)
{
    // fontFamilies returns a QVariant holding a list; value(0) gives an empty string when no
    // family is set, where indexing would be out of range.
    return f.fontFamilies().toStringList().value(0);
}

} // namespace

// Each test builds its own components, so they share no document. The system clipboard is common
// to them all, and every test that reads it fills it first, which keeps them independent of their
// order.
class TestDocumentOperations : public QObject {
    Q_OBJECT
private slots:
    void defaults()
    {
        DocumentComponent c;
        QCOMPARE(c.getZoom(), 120);
        QCOMPARE(c.sheetName(), QStringLiteral("工作表1"));
        QCOMPARE(c.pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(c.pageLayout().orientation(), QPageLayout::Portrait);
        // Three equal bytes, so this value reads the same in either colour order; the two
        // conversions at the end of the test are what pin the order down.
        QCOMPARE(c.watermarkColour(), 0xC0C0C0);
        QVERIFY(!c.documentMode());
        const FontDescriptor f = defaultFont();
        QCOMPARE(f.faceName, QStringLiteral("宋体"));
        QCOMPARE(f.size, 9);
        QVERIFY(!f.bold && !f.italic && !f.underline && !f.strikeOut);
        QCOMPARE(f.angle, 0);
        // Colours are numbers with red in the lowest byte: 255 is pure red and 0xFF0000 is pure
        // blue, the reverse of the usual RRGGBB.
        QCOMPARE(colourFromBgr(255), QColor(255, 0, 0));
        QCOMPARE(bgrFromColour(QColor(0, 0, 255)), 0xFF0000);
    }

    void setFieldTextReplacesAndKeepsTheField()
    {
        DocumentComponent c;
        buildTemplate(c);
        c.setFieldText("XM", "张三");
        QCOMPARE(c.fieldText("XM"), QStringLiteral("张三"));
        QVERIFY(c.plainText().startsWith(QStringLiteral("姓名：张三 性别：")));
        // Emptying a field must not delete it. It keeps its place between the two labels, which
        // the next fill proves by landing there again.
        c.setFieldText("XM", "");
        QCOMPARE(c.fieldText("XM"), QString());
        QVERIFY(c.hasField("XM"));
        QVERIFY(c.plainText().startsWith(QStringLiteral("姓名： 性别：")));
        c.setFieldText("XM", "李四");
        QCOMPARE(c.fieldText("XM"), QStringLiteral("李四"));
        QVERIFY(c.plainText().startsWith(QStringLiteral("姓名：李四 性别：")));
        // Also after a save and a load.
        c.setFieldText("XB", "");
        // An empty field has no characters to carry its name through the file, so this checks that
        // its place is saved as well.
        DocumentComponent d;
        d.loadBytes(c.getBytes());
        d.setFieldText("XB", "女");
        QVERIFY(d.plainText().startsWith(QStringLiteral("姓名：李四 性别：女")));
    }

    void setFieldTextOnAMissingFieldChangesNothing()
    {
        DocumentComponent c;
        buildTemplate(c);
        // Comparing the saved bytes catches changes that plain text would not show, such as a new
        // empty field or a changed format.
        const QByteArray before = c.getBytes();
        c.setFieldText("没有的字段", "x");
        c.getEditObject()->setFieldText("ZYH", "123");
        QCOMPARE(c.getBytes(), before);
    }

    void setFieldTextKeepsTheFieldsFormatAndTakesLines()
    {
        DocumentComponent c;
        DocumentModel &m = c.model();
        QTextCursor cur(m.textDocument());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // The format has to be on the cursor before insertField, so that the field's first text is
        // bold and there is something to keep.
        cur.setCharFormat(bold);
        m.insertField(cur, "rra", "旧");
        c.setFieldText("rra", "(胶囊)阿莫西林  0.25g*2盒/口服\r\n(片剂)布洛芬  0.3g*1盒/口服");
        // The \r\n comes back unchanged from fieldText, although the document holds the break
        // inside a single paragraph, as the block count below shows. A new paragraph would have
        // made it 2.
        QCOMPARE(c.fieldText("rra"), QStringLiteral("(胶囊)阿莫西林  0.25g*2盒/口服\r\n(片剂)布洛芬  0.3g*1盒/口服"));
        QCOMPARE(DocumentModel::charFormatAt(m.textDocument(), 3).fontWeight(), int(QFont::Bold));
        QCOMPARE(m.textDocument()->blockCount(), 1);
    }

    void typingBesideAFieldStaysOutsideIt()
    {
        DocumentComponent c;
        buildTemplate(c);
        c.setFieldText("XM", "张三");
        // The caret right after the field's text.
        const QString text = c.model().textDocument()->toPlainText();
        // toPlainText gives one character for each document position, so an index found in it can
        // be used directly as a cursor position.
        QTextCursor cur(c.model().textDocument());
        // Two characters on from the start of "张三" is just behind the field's last character, the
        // border where typed text could fall on either side.
        cur.setPosition(int(text.indexOf(QStringLiteral("张三"))) + 2);
        c.view()->setTextCursor(cur);
        c.insertTextAtCaret("（患者）");
        QCOMPARE(c.fieldText("XM"), QStringLiteral("张三"));
        // Refilling is the real proof: had the typed "（患者）" joined the field, it would vanish
        // together with the old name.
        c.setFieldText("XM", "王五");
        QVERIFY(c.plainText().startsWith(QStringLiteral("姓名：王五（患者） 性别：")));
        // Inside the field's text, typing belongs to the field.
        cur = c.view()->textCursor();
        // One character into "王五" is between its two characters, so the insertion gives "王小五".
        cur.setPosition(int(c.model().textDocument()->toPlainText().indexOf(QStringLiteral("王五"))) + 1);
        c.view()->setTextCursor(cur);
        c.insertTextAtCaret("小");
        QCOMPARE(c.fieldText("XM"), QStringLiteral("王小五"));
    }

    void replaceTextEverywhereIncludingTableCells()
    {
        DocumentComponent c;
        buildTemplate(c);
        // The page header is separate from the body text, so it gets a placeholder of its own to
        // show that replaceText reaches it too.
        c.setPageHeaderText("页眉 {姓名}");
        c.replaceText("{姓名}", "姓名：张三");
        c.replaceText("{诊断}", "肺炎");
        c.replaceText("{日期}", "日期：2024-05-21 08:00:00");
        const QString text = c.plainText();
        QVERIFY(!text.contains(QStringLiteral("{姓名}")));
        QVERIFY(!text.contains(QStringLiteral("{诊断}")));
        QCOMPARE(c.getTableCell("Tab2", 2, 1), QStringLiteral("姓名：张三在表格里，肺炎也在"));
        QVERIFY(text.contains(QStringLiteral("诊断：肺炎")));
        QCOMPARE(c.pageHeaderText(), QStringLiteral("页眉 姓名：张三"));
        // A replacement that contains what is sought does not loop.
        c.replaceText("肺炎", "肺炎肺炎");
        QCOMPARE(c.getTableCell("Tab2", 2, 1), QStringLiteral("姓名：张三在表格里，肺炎肺炎也在"));
        // Nothing sought: nothing replaced (an empty match would insert "x" everywhere).
        const DocumentBytes before = c.getBytes();
        c.replaceText("", "x");
        QCOMPARE(c.getBytes(), before);
    }

    void namedTableCells()
    {
        DocumentComponent c;
        buildTemplate(c);
        EditObject *e = c.getEditObject();
        e->setTableCell("Tab2", 1, 1, "张三手术记录");
        QCOMPARE(e->getTableCell("Tab2", 1, 1), QStringLiteral("张三手术记录"));
        // All 48 cells get different text made from their row and column, so a swapped or shifted
        // index shows up in the reads below.
        for (int r = 1; r <= 12; ++r)
            for (int col = 1; col <= 4; ++col)
                e->setTableCell("Tab4", r, col, QStringLiteral("药%1-%2 6g").arg(r).arg(col));
        QCOMPARE(e->getTableCell("Tab4", 12, 4), QStringLiteral("药12-4 6g"));
        QCOMPARE(e->getTableCell("Tab4", 5, 3), QStringLiteral("药5-3 6g"));
        // Writing an empty string clears the cell instead of being ignored.
        e->setTableCell("Tab4", 5, 3, "");
        QCOMPARE(e->getTableCell("Tab4", 5, 3), QString());
        QCOMPARE(e->getTableCell("Tab4", 5, 3).trimmed(), QString());
        // Missing tables and cells read "" and change nothing.
        const QByteArray before = c.getBytes();
        // Tab3 does not exist, row 13 and column 5 are one past the 12 by 4 table, and row 0 is
        // invalid because numbering starts at 1.
        e->setTableCell("Tab3", 1, 1, "x");
        e->setTableCell("Tab4", 13, 1, "x");
        e->setTableCell("Tab4", 1, 5, "x");
        e->setTableCell("Tab4", 0, 1, "x");
        QCOMPARE(c.getBytes(), before);
        QCOMPARE(e->getTableCell("Tab3", 1, 1), QString());
        QCOMPARE(e->getTableCell("Tab4", 13, 1), QString());
        QCOMPARE(e->getTableCell("Tab4", 0, 0), QString());
    }

    void pageHeaderText()
    {
        DocumentComponent c;
        // The header is laid out with long runs of spaces, which must survive both the setter and
        // a save and load. Collapsing them, as HTML does, would break the comparison.
        const QString header = QString(33, ' ') + "张三死亡记录" + QString(44, ' ') + "姓名：张三" + QString(46, ' ') + "住院号：12";
        c.getPageObject()->setPageHeaderText(header);
        QCOMPARE(c.pageHeaderText(), header);
        DocumentComponent d;
        d.loadBytes(c.getBytes());
        QCOMPARE(d.pageHeaderText(), header);
    }

    void insertTextAtCaretAfterReset()
    {
        DocumentComponent c;
        buildTemplate(c);
        c.resetAfterLoad(false);
        // The reset put the caret at position 0, so the text lands in front of the template, not
        // behind it.
        c.insertTextAtCaret("甘草/水煎服");
        QVERIFY(c.plainText().startsWith(QStringLiteral("甘草/水煎服姓名：")));
        const QString before = c.plainText();
        const bool modifiedBefore = c.isModified();
        // Inserting nothing must not touch the modified flag either, or a document could count as
        // changed without any edit.
        c.insertTextAtCaret("");
        QCOMPARE(c.plainText(), before);
        QCOMPARE(c.isModified(), modifiedBefore);
    }

    void insertPictureIsFloatingInItsRectangle()
    {
        QTemporaryDir dir;
        const QString path = doctest::writePicture(dir.path(), "sign.jpg", QSize(120, 60), Qt::red, "JPEG");
        DocumentComponent c;
        // The four numbers are left, top, right and bottom, not a width and height: 300 - 100
        // gives the width 200 and 200 - 100 the height 100. The 120 by 60 picture is fitted to
        // that rectangle.
        QVERIFY(c.getDocumentObject()->insertPicture(100, 100, 300, 200, path));
        QCOMPARE(c.model().floatingObjects().size(), 1);
        const FloatingObject o = c.model().floatingObjects().first();
        QCOMPARE(o.kind, FloatingObject::Picture);
        QCOMPARE(o.rect, QRectF(100, 100, 200, 100));
        QCOMPARE(o.page, 0);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        // The JPEG is kept byte for byte, not decoded and compressed again.
        QCOMPARE(c.model().imageBytes(o.imageName), f.readAll());
        // A missing file is reported by the return value.
        QVERIFY(!c.getDocumentObject()->insertPicture(1, 1, 2, 2, dir.filePath("missing.png")));
        // A .bmp is kept as PNG.
        const QString bmp = doctest::writePicture(dir.path(), "pic.bmp", QSize(10, 10), Qt::green, "BMP");
        QVERIFY(c.insertPicture(200, 200, 210, 210, bmp));
        QVERIFY(c.model().floatingObjects()[1].imageName.endsWith(".png"));
    }

    void watermark()
    {
        DocumentComponent c;
        DocumentObject *o = c.getDocumentObject();
        o->setWatermarkColour(255);
        o->setWatermarkText("生效");
        QCOMPARE(c.watermarkText(), QStringLiteral("生效"));
        QCOMPARE(c.watermarkColour(), 255);
        // An empty text removes the watermark but leaves the colour, so a text set later appears
        // in the colour chosen before.
        o->setWatermarkText("");
        QCOMPARE(c.watermarkText(), QString());
        QCOMPARE(c.watermarkColour(), 255);
    }

    void zoom()
    {
        DocumentComponent c;
        c.setZoom(100);
        QCOMPARE(c.getZoom(), 100);
        // Even a load of empty bytes leaves the zoom alone: it belongs to the component, not to
        // the document it shows.
        c.loadBytes(QByteArray());
        QCOMPARE(c.getZoom(), 100);
        c.setZoom(120);
        QCOMPARE(c.getZoom(), 120);
    }

    void setFontOnTheSelection()
    {
        DocumentComponent c;
        c.insertTextAtCaret("粗体测试");
        // The selection stays through the setFont calls that follow, so each of them formats the
        // same four characters.
        c.selectAll();
        FontDescriptor a = defaultFont();
        c.setFont(a);
        FontDescriptor b = a;
        // 9 + 2 gives the 11 points expected below.
        b.size = a.size + 2;
        b.bold = true;
        c.setFont(b);
        const QTextCharFormat f = DocumentModel::charFormatAt(c.model().textDocument(), 1);
        QCOMPARE(charFamily(f), QStringLiteral("宋体"));
        QCOMPARE(f.fontPointSize(), 11.0);
        QCOMPARE(f.fontWeight(), int(QFont::Bold));
        // Turning bold off has to write a normal weight into the text; merging only the attributes
        // that are on would leave it bold.
        b.bold = false;
        c.setFont(b);
        QCOMPARE(DocumentModel::charFormatAt(c.model().textDocument(), 1).fontWeight(), int(QFont::Normal));
        FontDescriptor other;
        other.faceName = "黑体";
        other.size = 14;
        other.italic = other.underline = other.strikeOut = true;
        c.setFont(other);
        const QTextCharFormat g = DocumentModel::charFormatAt(c.model().textDocument(), 2);
        QVERIFY(g.fontItalic() && g.fontUnderline() && g.fontStrikeOut());
        QCOMPARE(charFamily(g), QStringLiteral("黑体"));
    }

    void fontColourAlignmentAndScript()
    {
        DocumentComponent c;
        c.insertTextAtCaret("颜色与对齐");
        c.selectAll();
        // 255 is red here, as the lowest byte is the red one.
        c.setFontColour(255);
        QTextDocument *doc = c.model().textDocument();
        QCOMPARE(DocumentModel::charFormatAt(doc, 0).foreground().color(), QColor(255, 0, 0));
        c.setAlignment(ParagraphAlignment::Centre);
        // The mask drops any vertical flags, so only the horizontal part is compared.
        QCOMPARE(doc->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        c.setAlignment(ParagraphAlignment::Right);
        QCOMPARE(doc->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        c.setAlignment(ParagraphAlignment::Justified);
        QCOMPARE(doc->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
        // Qt has no distributed alignment, so a separate block property marks it. Justified must
        // leave that mark off, and it is what tells the two apart.
        QVERIFY(!doc->begin().blockFormat().boolProperty(docprop::Distributed));
        c.setAlignment(ParagraphAlignment::Distributed);
        QVERIFY(doc->begin().blockFormat().boolProperty(docprop::Distributed));
        // Leaving Distributed has to remove the mark as well as change the alignment, or the
        // paragraph would still count as distributed.
        c.setAlignment(ParagraphAlignment::Left);
        QVERIFY(!doc->begin().blockFormat().boolProperty(docprop::Distributed));
        QCOMPARE(doc->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        c.setScriptPosition(ScriptPosition::Superscript);
        QCOMPARE(DocumentModel::charFormatAt(doc, 1).verticalAlignment(), QTextCharFormat::AlignSuperScript);
        c.setScriptPosition(ScriptPosition::Subscript);
        QCOMPARE(DocumentModel::charFormatAt(doc, 1).verticalAlignment(), QTextCharFormat::AlignSubScript);
        // Normal has to undo the subscript explicitly, since the selection still carries it.
        c.setScriptPosition(ScriptPosition::Normal);
        QCOMPARE(DocumentModel::charFormatAt(doc, 1).verticalAlignment(), QTextCharFormat::AlignNormal);
    }

    void clipboardAndUndo()
    {
        DocumentComponent c;
        c.insertTextAtCaret("甲乙丙");
        c.selectAll();
        c.copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("甲乙丙"));
        c.cut();
        QCOMPARE(c.plainText(), QString());
        c.paste();
        c.paste();
        QCOMPARE(c.plainText(), QStringLiteral("甲乙丙甲乙丙"));
        // Each paste is one undo step, so a single undo takes back the second paste whole and
        // leaves the first.
        c.undo();
        QCOMPARE(c.plainText(), QStringLiteral("甲乙丙"));
        // Text from elsewhere.
        QApplication::clipboard()->setText("外来文字");
        c.paste();
        QCOMPARE(c.plainText(), QStringLiteral("甲乙丙外来文字"));
    }

    void pastedFieldsAreNoFields()
    {
        DocumentComponent c;
        buildTemplate(c);
        c.setFieldText("XM", "张三");
        c.selectAll();
        c.copy();
        DocumentComponent d;
        d.paste();
        // Only the content comes across, without the names. Pasting into a record therefore cannot
        // give it a second XM or Tab2, which filling by name could not tell apart.
        QVERIFY(d.fieldNames().isEmpty());
        QVERIFY(d.tableNames().isEmpty());
        QVERIFY(d.plainText().startsWith(QStringLiteral("姓名：张三")));
    }

    void protectedModeRefusesEditsButNotFills()
    {
        DocumentComponent c;
        buildTemplate(c);
        // Protection applies to what the user does through the caret, keyboard and clipboard;
        // calls that address a field, cell or placeholder still work.
        c.setDocumentMode(true);
        QVERIFY(c.documentMode());
        const QString before = c.plainText();
        c.insertTextAtCaret("不许");
        // The clipboard needs content first, or the paste would change nothing even in an editable
        // document.
        QApplication::clipboard()->setText("粘贴");
        c.paste();
        c.view()->setFocus();
        QTest::keyClicks(c.view(), "abc");
        QTest::keyClick(c.view(), Qt::Key_Backspace);
        QTest::keyClick(c.view(), Qt::Key_Delete);
        // Without a selection cut has nothing to remove, and the check would pass for the wrong
        // reason.
        c.selectAll();
        c.cut();
        c.undo();
        c.setFont(defaultFont());
        QCOMPARE(c.plainText(), before);
        // Copy works.
        c.selectAll();
        c.copy();
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("姓名：")));
        // The program still fills.
        c.setFieldText("XM", "张三");
        c.setTableCell("Tab2", 1, 1, "表");
        c.replaceText("{诊断}", "肺炎");
        QCOMPARE(c.fieldText("XM"), QStringLiteral("张三"));
        QCOMPARE(c.getTableCell("Tab2", 1, 1), QStringLiteral("表"));
        // It stays protected across loads; false makes it editable again.
        c.loadBytes(c.getBytes());
        // The load has replaced the text but not the mode, so this insertion is still refused.
        c.insertTextAtCaret("不许");
        QVERIFY(!c.plainText().contains(QStringLiteral("不许")));
        c.setDocumentMode(false);
        c.insertTextAtCaret("可以");
        // The text comes first because the load left the caret at the start.
        QVERIFY(c.plainText().startsWith(QStringLiteral("可以")));
    }

    void lockedCellRefusesTyping()
    {
        DocumentComponent c;
        buildTemplate(c);
        QTextTable *t = c.model().table("Tab2");
        // lockCells works on the cell that holds the caret, so the caret has to be placed there
        // first.
        c.view()->setTextCursor(t->cellAt(0, 0).firstCursorPosition());
        c.lockCells(true);
        QVERIFY(DocumentModel::isCellLocked(t->cellAt(0, 0)));
        c.view()->setFocus();
        QTest::keyClicks(c.view(), "xyz");
        // Typed keys and insertTextAtCaret are both tried, as both write at the caret and both
        // must respect the lock.
        c.insertTextAtCaret("不许");
        QCOMPARE(c.getTableCell("Tab2", 1, 1), QString());
        // The program may still write it.
        c.setTableCell("Tab2", 1, 1, "程序写入");
        QCOMPARE(c.getTableCell("Tab2", 1, 1), QStringLiteral("程序写入"));
        // An unlocked cell takes typing.
        c.view()->setTextCursor(t->cellAt(0, 1).firstCursorPosition());
        QTest::keyClicks(c.view(), "ok");
        QCOMPARE(c.getTableCell("Tab2", 1, 2), QStringLiteral("ok"));
        // The lock survives saving.
        DocumentComponent d;
        d.loadBytes(c.getBytes());
        // The table is looked up again in d: the pointer t belongs to the document of c.
        d.view()->setTextCursor(d.model().table("Tab2")->cellAt(0, 0).firstCursorPosition());
        d.insertTextAtCaret("不许");
        QCOMPARE(d.getTableCell("Tab2", 1, 1), QStringLiteral("程序写入"));
    }

    void resetAfterLoadAndClear()
    {
        DocumentComponent c;
        buildTemplate(c);
        // An edit is needed first so that there is a modified flag and an undo step for the reset
        // to drop.
        c.insertTextAtCaret("改动");
        QVERIFY(c.isModified());
        QVERIFY(c.model().textDocument()->isUndoAvailable());
        c.resetAfterLoad(false);
        QVERIFY(!c.isModified());
        QVERIFY(!c.model().textDocument()->isUndoAvailable());
        QCOMPARE(c.view()->textCursor().position(), 0);

        c.insertTextAtCaret("再改");
        c.selectAll();
        const QByteArray content = c.getBytes();
        // clear does not empty the document. It drops the selection and the undo history, and the
        // saved bytes stay the same.
        c.clear();
        QVERIFY(!c.view()->textCursor().hasSelection());
        QVERIFY(!c.model().textDocument()->isUndoAvailable());
        QCOMPARE(c.getBytes(), content);
    }

    void renameSheet()
    {
        DocumentComponent c;
        // The first argument has to be the sheet's current name. The new name is kept with its
        // spaces, not trimmed.
        c.getSheetObject()->renameSheet("工作表1", "  病程记录  ");
        QCOMPARE(c.sheetName(), QStringLiteral("  病程记录  "));
        // The sheet no longer has the name "工作表1", so this call finds nothing to rename.
        c.renameSheet("工作表1", "别的");
        QCOMPARE(c.sheetName(), QStringLiteral("  病程记录  "));
    }

    void subObjectsActOnTheirOwnInstance()
    {
        DocumentComponent record, prescription;
        buildTemplate(record);
        buildTemplate(prescription);
        // Each sub-object acts on the component that handed it out. A shared one would let a fill
        // meant for the prescription change the record.
        QVERIFY(record.getEditObject() != prescription.getEditObject());
        // One object per instance, handed out again after it was used.
        EditObject *recordEdit = record.getEditObject();
        recordEdit->setFieldText("XM", "某某");
        // The same pointer comes back on later calls, so a caller may keep it while the component
        // lives.
        QCOMPARE(record.getEditObject(), recordEdit);
        prescription.getEditObject()->setFieldText("XM", "处方患者");
        prescription.getDocumentObject()->setWatermarkText("无效");
        prescription.getPageObject()->setPageHeaderText("处方笺");
        QCOMPARE(record.fieldText("XM"), QStringLiteral("某某"));
        QCOMPARE(record.watermarkText(), QString());
        QCOMPARE(record.pageHeaderText(), QString());
        QCOMPARE(prescription.fieldText("XM"), QStringLiteral("处方患者"));
    }

    void documentLoadedIsEmittedOnEveryLoad()
    {
        DocumentComponent c;
        QSignalSpy spy(&c, &DocumentComponent::documentLoaded);
        c.loadBytes(QByteArray());
        // The signal comes for these bytes just as for the empty ones, so a receiver must not take
        // it as proof that the document has content.
        c.loadBytes(QByteArray("bad"));
        QCOMPARE(spy.count(), 2);
    }

    void insertDate()
    {
        // The clock is fixed at the last second of the day and must stay alive until insertDate
        // has run. Month 3 and day 5 show that both are padded to two digits.
        const testsupport::FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)));
        DocumentComponent c;
        c.insertDate();
        QCOMPARE(c.plainText(), QStringLiteral("2026年03月05日"));
    }
};

QTEST_MAIN(TestDocumentOperations)
#include "test_document_operations.moc"
