// The paged view and the interactive tools: typing and input methods, the table commands,
// the dialogs, text boxes, the pen, floating pictures, the context menu and the zoom.
#include "documenttesthelpers.h"

#include "platform/document/documentdialogs.h"
#include "platform/document/pagedview.h"
#include "platform/document/pagepainter.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using namespace platform;

namespace {

// For handlers that fill in a form and then confirm it. Handlers that do all their work through
// the form's own methods return a plain DialogAnswer instead.
DialogAnswer accepted()
{
    DialogAnswer a;
    a.button = QDialog::Accepted;
    return a;
}

// A component in a real, exposed window with the focus in its view, so that key and mouse events
// take the same way as a user's. Each test makes its own, so document, caret and selection start
// afresh.
struct Shown {
    DocumentComponent c;
    Shown()
    {
        c.resize(1000, 800);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        // The focus is set only once the window is exposed, and the pending events are then
        // handled, so the view is ready before the first key arrives.
        c.view()->setFocus();
        QApplication::processEvents();
    }
    PagedView *v() { return c.view(); }
    // Mouse events go to the viewport, since at() gives points in its coordinates; key events go
    // to the view itself.
    QWidget *vp() { return c.view()->viewport(); }
    // The viewport point of a page point.
    QPoint at(int page, QPointF p) { return v()->pageToViewport(page, p).toPoint(); }
};

} // namespace

// The tests act as a user would, through events and through dialog handlers queued in a
// DialogRecorder, and then check the model behind the view. Several save with getBytes() and load
// into a second component, to show that the result is stored and not just displayed.
class TestDocumentView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void typingEditingAndUndo()
    {
        Shown s;
        // One chain of steps: each key works on the text and caret left by the one before, so a
        // step cannot be moved or dropped without changing the expected texts after it.
        QTest::keyClicks(s.v(), "abc");
        QTest::keyClick(s.v(), Qt::Key_Return);
        QTest::keyClicks(s.v(), "def");
        QCOMPARE(s.c.plainText(), QStringLiteral("abc\ndef"));
        QTest::keyClick(s.v(), Qt::Key_Backspace);
        QCOMPARE(s.c.plainText(), QStringLiteral("abc\nde"));
        // The caret stands after "de"; Home takes it to the start of the second line, so Delete
        // removes the "d" and leaves "e".
        QTest::keyClick(s.v(), Qt::Key_Home);
        QTest::keyClick(s.v(), Qt::Key_Delete);
        QCOMPARE(s.c.plainText(), QStringLiteral("abc\ne"));
        QTest::keyClick(s.v(), Qt::Key_Up);
        QTest::keyClick(s.v(), Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(s.v()->textCursor().selectedText(), QStringLiteral("abc"));
        QTest::keyClick(s.v(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
        // Ctrl+End also drops the selection of "abc". Without it the paste would replace the
        // selected text instead of adding to the end.
        QTest::keyClick(s.v(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(s.v(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s.c.plainText(), QStringLiteral("abc\neabc"));
        // A single undo must take back the whole paste, not one character of it.
        QTest::keyClick(s.v(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.c.plainText(), QStringLiteral("abc\ne"));
        QTest::keyClick(s.v(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(s.v(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(s.c.plainText(), QString());
    }

    void chineseInputMethod()
    {
        Shown s;
        QInputMethodEvent preedit(QStringLiteral("zhang"), {});
        QApplication::sendEvent(s.v(), &preedit);
        QCOMPARE(s.c.plainText(), QString());   // the preedit text is not in the document
        QInputMethodEvent commit;
        // The commit event carries no preedit text, so it ends the composition, and only the
        // committed characters enter the document.
        commit.setCommitString(QStringLiteral("张三"));
        QApplication::sendEvent(s.v(), &commit);
        QCOMPARE(s.c.plainText(), QStringLiteral("张三"));
        QVERIFY(s.v()->inputMethodQuery(Qt::ImEnabled).toBool());
        // An input method places its candidate window by this rectangle, so it has to be valid and
        // inside the view.
        const QRect r = s.v()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY(r.isValid() && s.v()->rect().contains(r.center()));
        QCOMPARE(s.v()->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("张三"));
        s.c.setDocumentMode(true);
        QVERIFY(!s.v()->inputMethodQuery(Qt::ImEnabled).toBool());
        // The commit is sent although input methods are reported as disabled, to show that the
        // view refuses the text itself and does not rely on the platform holding it back.
        QInputMethodEvent refused;
        refused.setCommitString(QStringLiteral("李四"));
        QApplication::sendEvent(s.v(), &refused);
        QCOMPARE(s.c.plainText(), QStringLiteral("张三"));
    }

    void clickPlacesTheCaret()
    {
        Shown s;
        s.c.insertTextAtCaret("第一行");
        QTest::keyClick(s.v(), Qt::Key_Return);
        s.c.insertTextAtCaret("第二行");
        const QMarginsF m = s.c.model().pageMargins();
        // One unit right of and four below the corner of the margins is inside the first line and
        // left of the middle of its first character, so the caret must go to position 0 and not
        // after 第.
        QTest::mouseClick(s.vp(), Qt::LeftButton, {}, s.at(0, QPointF(m.left() + 1, m.top() + 4)));
        QCOMPARE(s.v()->textCursor().position(), 0);
        s.c.insertTextAtCaret("X");
        QVERIFY(s.c.plainText().startsWith("X第一行"));
    }

    void insertTableAndToggleLinesAndMerge()
    {
        Shown s;
        doctest::DialogRecorder dialogs;
        dialogs.answers.append([](const DialogRequest &r) {
            qobject_cast<TableDialog *>(r.form)->setSize(2, 3);
            return accepted();
        });
        s.c.getDocumentObject()->insertTable();
        QList<QTextTable *> tables = s.c.model().tables();
        QCOMPARE(tables.size(), 1);
        QTextTable *t = tables[0];
        QCOMPARE(t->rows(), 2);
        QCOMPARE(t->columns(), 3);
        // The name is how the table is found again after loading, when the pointer t still belongs
        // to the first document.
        DocumentModel::setTableName(t, "Tab9");
        // Erase the lines of the first row, then draw the first cell again.
        QTextCursor sel = t->cellAt(0, 0).firstCursorPosition();
        // Moving with KeepAnchor from the first to the third cell selects the whole row, so the
        // middle cell checked below must lose its lines too.
        sel.setPosition(t->cellAt(0, 2).firstCursorPosition().position(), QTextCursor::KeepAnchor);
        s.v()->setTextCursor(sel);
        s.c.getEditObject()->eraseTableLines();
        QCOMPARE(t->cellAt(0, 1).format().toTableCellFormat().topBorderStyle(), QTextFrameFormat::BorderStyle_None);
        // A caret without a selection limits the command to its own cell: only (0, 0) gets its
        // lines back, and the rest of the row stays without.
        s.v()->setTextCursor(t->cellAt(0, 0).firstCursorPosition());
        s.c.getEditObject()->drawTableLines();
        QCOMPARE(t->cellAt(0, 0).format().toTableCellFormat().topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
        // Merge the second row.
        sel = t->cellAt(1, 0).firstCursorPosition();
        sel.setPosition(t->cellAt(1, 2).firstCursorPosition().position(), QTextCursor::KeepAnchor);
        s.v()->setTextCursor(sel);
        s.c.getEditObject()->mergeCells();
        QCOMPARE(t->cellAt(1, 0).columnSpan(), 3);
        // setTableCell counts from 1, cellAt from 0: row 2, column 1 here is the merged cell,
        // cellAt(1, 0).
        s.c.setTableCell("Tab9", 2, 1, "合并后");
        // All of it survives a save and a load.
        DocumentComponent d;
        QVERIFY(d.loadBytes(s.c.getBytes()));
        QTextTable *u = d.model().table("Tab9");
        QVERIFY(u);
        QCOMPARE(u->cellAt(1, 0).columnSpan(), 3);
        QCOMPARE(u->cellAt(0, 1).format().toTableCellFormat().topBorderStyle(), QTextFrameFormat::BorderStyle_None);
        QCOMPARE(u->cellAt(0, 2).format().toTableCellFormat().bottomBorderStyle(), QTextFrameFormat::BorderStyle_None);
        QCOMPARE(u->cellAt(0, 0).format().toTableCellFormat().topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
        // Column 3 of this row is covered by the merged cell, so asking for it gives the merged
        // cell's text.
        QCOMPARE(d.getTableCell("Tab9", 2, 3), QStringLiteral("合并后"));
        // Saving the loaded document must give the same bytes again, which catches differences the
        // single checks above do not look at.
        QCOMPARE(d.getBytes(), s.c.getBytes());
    }

    void findAndReplaceInsideTables()
    {
        Shown s;
        QTextCursor cur(s.c.model().textDocument());
        cur.insertText(QStringLiteral("正文 {诊断}"));
        QTextTable *t = cur.insertTable(2, 2);
        t->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("表内 {诊断} 与 {诊断}"));
        doctest::DialogRecorder dialogs;
        // Starts at -1 so that a handler that never ran is not mistaken for a search that replaced
        // nothing.
        int replaced = -1;
        dialogs.answers.append([&](const DialogRequest &r) {
            auto *d = qobject_cast<FindReplaceDialog *>(r.form);
            d->setFindText(QStringLiteral("表内"));
            // This moves the selection into the table, past the match in the body text. replaceAll
            // must still reach that one: one in the body and two in the cell make 3.
            d->findNext();
            d->setFindText(QStringLiteral("{诊断}"));
            d->setReplaceText(QStringLiteral("肺炎"));
            replaced = d->replaceAll();
            return DialogAnswer();
        });
        s.c.showReplaceDialog();
        QCOMPARE(replaced, 3);
        QCOMPARE(s.c.model().tables()[0]->cellAt(1, 1).firstCursorPosition().block().text(),
                 QStringLiteral("表内 肺炎 与 肺炎"));
        QVERIFY(s.c.plainText().startsWith(QStringLiteral("正文 肺炎")));
        QVERIFY(dialogs.texts().contains(QStringLiteral("已替换 3 处。")));

        // Find selects a match inside a table cell; replacing one goes on to the next.
        dialogs.answers.append([&](const DialogRequest &r) {
            auto *d = qobject_cast<FindReplaceDialog *>(r.form);
            d->setFindText(QStringLiteral("肺炎"));
            d->setReplaceText(QStringLiteral("支气管炎"));
            // The search starts in the empty first cell, behind the body text, so the first match
            // is the first one in the last cell. replaceOne changes it and selects the second,
            // which therefore keeps its old text.
            s.v()->setTextCursor(t->cellAt(0, 0).firstCursorPosition());
            d->findNext();
            d->replaceOne();
            return DialogAnswer();
        });
        s.c.showReplaceDialog();
        QVERIFY(s.v()->textCursor().currentTable());
        QCOMPARE(s.c.model().tables()[0]->cellAt(1, 1).firstCursorPosition().block().text(),
                 QStringLiteral("表内 支气管炎 与 肺炎"));
        // Not found says so.
        bool found = true;
        dialogs.answers.append([&](const DialogRequest &r) {
            auto *d = qobject_cast<FindReplaceDialog *>(r.form);
            d->setFindText(QStringLiteral("没有的词"));
            // The flag starts as true, so only a search that ran and found nothing can turn it to
            // false.
            found = d->findNext();
            return DialogAnswer();
        });
        s.c.showFindDialog();
        QVERIFY(!found);
        QVERIFY(dialogs.texts().contains(QStringLiteral("找不到“没有的词”。")));
    }

    void fontParagraphAndSymbolDialogs()
    {
        Shown s;
        s.c.insertTextAtCaret("文字");
        // The font and paragraph commands work on the selection, so both characters are selected
        // first.
        s.c.selectAll();
        doctest::DialogRecorder dialogs;
        dialogs.answers.append([](const DialogRequest &r) {
            auto *d = qobject_cast<QFontDialog *>(r.form);
            QFont f;
            f.setFamilies({QStringLiteral("黑体")});
            f.setPointSize(14);
            f.setItalic(true);
            d->setCurrentFont(f);
            return accepted();
        });
        s.c.showFontDialog();
        QTextCharFormat f = DocumentModel::charFormatAt(s.c.model().textDocument(), 0);
        QCOMPARE(f.fontPointSize(), 14.0);
        QVERIFY(f.fontItalic());

        dialogs.answers.append([](const DialogRequest &r) {
            auto *d = qobject_cast<ParagraphDialog *>(r.form);
            d->setAlignment(ParagraphAlignment::Distributed);
            // Indents are in millimetres: the first value becomes the left margin and the third
            // the first-line indent, as the checks below show after conversion with kUnitsPerMm.
            d->setIndents(5, 0, 7.4);
            d->setLineSpacing(4, 20);
            d->setSpacing(6, 3);
            return accepted();
        });
        s.c.showParagraphDialog();
        const QTextBlockFormat b = s.c.model().textDocument()->begin().blockFormat();
        QVERIFY(b.boolProperty(docprop::Distributed));
        QCOMPARE(b.lineHeightType(), int(QTextBlockFormat::FixedHeight));
        // The dialog takes points and the document holds 96ths of an inch: 20 points are 20 * 96 /
        // 72 = 26.67 units. The spacing of 6 points before the paragraph becomes 8 in the same
        // way.
        QVERIFY(std::abs(b.lineHeight() - 20 * 96.0 / 72) < 0.01);
        QVERIFY(std::abs(b.leftMargin() - 5 * kUnitsPerMm) < 0.01);
        QVERIFY(std::abs(b.textIndent() - 7.4 * kUnitsPerMm) < 0.01);
        QVERIFY(std::abs(b.topMargin() - 8) < 0.01);
        // Distributed: even a one-line paragraph of two characters spreads over its line
        // (left as it is, they take a few dozen pixels of a line several hundred wide).
        const QTextBlock block = s.c.model().textDocument()->begin();
        // Called for its side effect: asking for the size makes the layout run to the end, without
        // which the block might have no lines to measure yet.
        s.c.model().textLayout()->documentSize();
        QCOMPARE(block.layout()->lineCount(), 1);
        QTextLine line = block.layout()->lineAt(0);
        // length() counts the paragraph separator as well, so length() - 1 is the position after
        // the last character: 2 for 文字. The difference is the width from the start of the first
        // character to the end of the last.
        const qreal spread = line.cursorToX(block.length() - 1) - line.cursorToX(0);
        QVERIFY2(spread > line.width() * 0.8, qPrintable(QStringLiteral("%1 of %2").arg(spread).arg(line.width())));

        QTextCursor end(s.c.model().textDocument());
        end.movePosition(QTextCursor::End);
        // The text is still selected from above; moving to the end drops the selection, so the
        // symbol is added after 文字 and does not replace it.
        s.v()->setTextCursor(end);
        QVERIFY(SymbolDialog::symbols().contains(QStringLiteral("℃")));
        QVERIFY(SymbolDialog::symbols().contains(QStringLiteral("⑩")));
        QVERIFY(SymbolDialog::symbols().contains(QStringLiteral("Ⅻ")));
        dialogs.answers.append([](const DialogRequest &r) {
            auto *d = qobject_cast<SymbolDialog *>(r.form);
            d->choose(QStringLiteral("℃"));
            DialogAnswer a;
            // choose() is expected to close the form itself, so the dialog's own result is passed
            // on rather than a fixed acceptance.
            a.button = d->result();
            return a;
        });
        s.c.insertSymbol();
        QCOMPARE(s.c.plainText(), QStringLiteral("文字℃"));
    }

    void headerFooterAndPageNumber()
    {
        Shown s;
        doctest::DialogRecorder dialogs;
        dialogs.answers.append([](const DialogRequest &r) {
            auto *d = qobject_cast<HeaderFooterDialog *>(r.form);
            d->setText(QStringLiteral("某某医院"));
            d->setAlignment(1);
            return accepted();
        });
        s.c.getPageObject()->insertHeader();
        QCOMPARE(s.c.pageHeaderText(), QStringLiteral("某某医院"));
        QCOMPARE(s.c.model().headerAlignment(), 1);
        dialogs.answers.append([](const DialogRequest &r) {
            auto *d = qobject_cast<HeaderFooterDialog *>(r.form);
            // The text is emptied first, so the footer checked below holds only what the form's
            // page number button puts in.
            d->setText(QString());
            d->insertPageNumber();
            return accepted();
        });
        s.c.getPageObject()->insertFooter();
        QCOMPARE(s.c.pageFooterText(), QStringLiteral("第 {页码} 页 共 {总页数} 页"));
        s.c.setPageFooterText(QString());
        s.c.insertPageNumber();
        QCOMPARE(s.c.pageFooterText(), QStringLiteral("第 {页码} 页 共 {总页数} 页"));
        // A second command must leave the footer as it is and not add the number again.
        s.c.insertPageNumber();
        QCOMPARE(s.c.pageFooterText(), QStringLiteral("第 {页码} 页 共 {总页数} 页"));
        // The placeholders stay in the stored text and are filled in per page; here page 2 of 5.
        QCOMPARE(DocumentModel::pageText(s.c.pageFooterText(), 2, 5), QStringLiteral("第 2 页 共 5 页"));
    }

    void textBoxTypingMovingAndSaving()
    {
        Shown s;
        s.c.getDocumentObject()->insertTextBox();
        QPlainTextEdit *editor = s.v()->textBoxEditor();
        QVERIFY(editor && editor->isVisible());
        QTest::keyClicks(editor, "box text");
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("中文"));
        // The box is edited in a widget of its own, so the composed text is sent to that editor
        // and not to the view.
        QApplication::sendEvent(editor, &commit);
        // Ending the edit is what puts the typed text into the model, so it must come before the
        // model is read.
        s.v()->finishTextBoxEditing();
        QCOMPARE(s.c.model().floatingObjects().size(), 1);
        FloatingObject box = s.c.model().floatingObjects()[0];
        QCOMPARE(box.kind, FloatingObject::TextBox);
        QCOMPARE(box.text, QStringLiteral("box text中文"));
        // Move it with the mouse.
        const QPointF inside = box.rect.center();
        // The press selects the box, reported as its index in floatingObjects(), and the same
        // press starts the drag.
        QTest::mousePress(s.vp(), Qt::LeftButton, {}, s.at(0, inside));
        QCOMPARE(s.v()->selectedObject(), 0);
        QTest::mouseMove(s.vp(), s.at(0, inside + QPointF(40, 30)));
        QTest::mouseRelease(s.vp(), Qt::LeftButton, {}, s.at(0, inside + QPointF(40, 30)));
        const QRectF moved = s.c.model().floatingObjects()[0].rect;
        // box is a copy made before the drag, so it still holds the old place. Event points are
        // rounded to whole pixels, hence the allowance of two units.
        QVERIFY(std::abs(moved.left() - (box.rect.left() + 40)) < 2);
        QVERIFY(std::abs(moved.top() - (box.rect.top() + 30)) < 2);
        DocumentComponent d;
        d.loadBytes(s.c.getBytes());
        QCOMPARE(d.model().floatingObjects(), s.c.model().floatingObjects());
    }

    void penStrokes()
    {
        Shown s;
        s.c.getDocumentObject()->startPenTool();
        QVERIFY(s.v()->penToolActive());
        QTest::mousePress(s.vp(), Qt::LeftButton, {}, s.at(0, QPointF(200, 300)));
        // The pen is moved in ten steps from (200, 300) to (300, 350), because the stroke is made
        // from the positions reported; one jump would not give the ten points expected below.
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(s.vp(), s.at(0, QPointF(200 + 10 * i, 300 + 5 * i)));
        QTest::mouseRelease(s.vp(), Qt::LeftButton, {}, s.at(0, QPointF(300, 350)));
        QCOMPARE(s.c.model().floatingObjects().size(), 1);
        const FloatingObject stroke = s.c.model().floatingObjects()[0];
        QCOMPARE(stroke.kind, FloatingObject::Stroke);
        QVERIFY(stroke.points.size() >= 10);
        QVERIFY(std::abs(stroke.points.first().x() - 200) < 2);
        // Esc ends the tool; a second start command ends it too.
        QTest::keyClick(s.v(), Qt::Key_Escape);
        QVERIFY(!s.v()->penToolActive());
        // The start command works as a switch, so two calls in a row leave the tool off.
        s.c.startPenTool();
        s.c.startPenTool();
        QVERIFY(!s.v()->penToolActive());
        DocumentComponent d;
        d.loadBytes(s.c.getBytes());
        QCOMPARE(d.model().floatingObjects()[0].points, stroke.points);
    }

    void picturesMoveResizeAndDelete()
    {
        Shown s;
        const QString path = doctest::writePicture(dir.path(), "p.png", QSize(100, 50), Qt::darkRed);
        QVERIFY(s.c.getDocumentObject()->insertPicture(200, 200, 300, 250, path));
        // The picture has to be selected by this click on its middle first; the drag that follows
        // takes hold of a handle, not of the picture as a whole.
        QTest::mouseClick(s.vp(), Qt::LeftButton, {}, s.at(0, QPointF(250, 225)));
        QCOMPARE(s.v()->selectedObject(), 0);
        // Drag the bottom-right handle.
        QTest::mousePress(s.vp(), Qt::LeftButton, {}, s.at(0, QPointF(300, 250)));
        // The corner goes from (300, 250) to (340, 290). Right and bottom must follow while the
        // left edge stays at 200; if the drag moved the picture instead, left would become 240.
        QTest::mouseMove(s.vp(), s.at(0, QPointF(340, 290)));
        QTest::mouseRelease(s.vp(), Qt::LeftButton, {}, s.at(0, QPointF(340, 290)));
        const QRectF r = s.c.model().floatingObjects()[0].rect;
        QVERIFY2(std::abs(r.right() - 340) < 2 && std::abs(r.bottom() - 290) < 2, qPrintable(QString("%1 %2").arg(r.right()).arg(r.bottom())));
        QVERIFY(std::abs(r.left() - 200) < 1);
        QTest::keyClick(s.v(), Qt::Key_Delete);
        QVERIFY(s.c.model().floatingObjects().isEmpty());
        // Protected: the picture stays.
        s.c.insertPicture(200, 200, 300, 250, path);
        s.c.setDocumentMode(true);
        QVERIFY(!s.c.insertPicture(10, 10, 20, 20, path));
        // The same click and key that deleted the picture before must now leave it in place; the
        // insertion refused above must not have added a second one either.
        QTest::mouseClick(s.vp(), Qt::LeftButton, {}, s.at(0, QPointF(250, 225)));
        QTest::keyClick(s.v(), Qt::Key_Delete);
        QCOMPARE(s.c.model().floatingObjects().size(), 1);
    }

    void contextMenu()
    {
        Shown s;
        s.c.showMenuForText();
        // The call returns while the menu is still open, so the test can find it by its object
        // name and read its entries.
        auto *menu = s.c.findChild<QMenu *>("textMenu");
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QStringList items;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                items << a->text();
        QVERIFY(items.contains(QStringLiteral("复制")));
        QVERIFY(items.contains(QStringLiteral("粘贴")));
        // An open popup keeps taking the input, so it is closed before the test ends.
        menu->hide();
    }

    void zoomScalesThePages()
    {
        Shown s;
        s.c.setZoom(100);
        const double w100 = s.v()->pageRectOnViewport(0).width();
        s.c.setZoom(150);
        const double w150 = s.v()->pageRectOnViewport(0).width();
        QVERIFY(std::abs(w150 / w100 - 1.5) < 0.01);
        // Page sizes are in 96ths of an inch and the screen has its own resolution: at zoom 100 a
        // page 800 wide takes 800 pixels at 96 dpi and 1000 at 120 dpi.
        QVERIFY(std::abs(w100 - s.c.model().pageSize().width() * s.v()->logicalDpiX() / 96.0) < 1);
    }

    void screenshotsOfTheView()
    {
        // Pictures of the view to look at: build/.../tests-bin/document-view-*.png
        Shown s;
        doctest::buildEveryElement(s.c, dir.path());
        s.c.setPageLayout(DocumentModel::defaultPageLayout());
        s.c.setZoom(120);
        QApplication::processEvents();
        const QImage image = s.c.grab().toImage();
        QVERIFY(!image.isNull());
        image.save(QCoreApplication::applicationDirPath() + "/document-view-every-element.png");
        // The desk is grey and the page white.
        const QRectF page = s.v()->pageRectOnViewport(0);
        QCOMPARE(QColor(image.pixel(5, 5)), QColor(0x80, 0x80, 0x80));
        // Five pixels inside the page corner lies in the margin, where no text can darken the
        // white.
        QCOMPARE(QColor(image.pixel(int(page.left()) + 5, int(page.top()) + 5)), QColor(Qt::white));
        // The watermark colour appears on the page.
        int red = 0;
        const QImage p0 = s.v()->renderPage(0);
        // Every second pixel in both directions is looked at, a quarter of them all, so 500 hits
        // stand for about 2000 pixels of the page.
        for (int y = 0; y < p0.height(); y += 2)
            for (int x = 0; x < p0.width(); x += 2) {
                const QColor c = p0.pixelColor(x, y);
                // Black and grey have three equal channels and fail this test, as does white. The
                // limit of 160 for green and blue leaves room for a red that is blended with the
                // paper.
                if (c.red() > 200 && c.green() < 160 && c.blue() < 160)
                    ++red;
            }
        QVERIFY(red > 500);
        p0.save(QCoreApplication::applicationDirPath() + "/document-view-page1.png");
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(TestDocumentView)
#include "test_document_view.moc"
