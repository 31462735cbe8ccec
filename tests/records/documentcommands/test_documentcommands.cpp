// The editing commands on the started main window: which document each command reaches on
// main pages 0, 1 and 2, the toolbar by index, the bold toggle, the inserts of pictures, the
// signature and formulas, and the record document's notification.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "package/packagetest.h"
#include "platform/dates.h"
#include "platform/document/documentcomponent.h"
#include "platform/document/documentmodel.h"
#include "platform/document/pagedview.h"
#include "platform/ui/combobox.h"
#include "platform/ui/indexedtoolbar.h"
#include "platform/ui/tabcontrol.h"
#include "records/toolbarcommands.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "support/fixedclock.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;
using platform::DocumentComponent;
using platform::DocumentModel;

namespace {

// Four characters in one paragraph, so the positions 1 and 2 that the format checks read lie
// inside the text.
const QString kText = QStringLiteral("甲乙丙丁");

// The document holds kText, undo history empty, all of it selected.
void prepare(DocumentComponent *doc)
{
    // The order matters. The reset comes after the insertion, so putting kText in is not itself an
    // undo step, and a test that inserts one more piece has just that step to take back. The
    // selection is made last, because most edit commands under test act on it.
    doc->loadBytes({});
    doc->insertTextAtCaret(kText);
    doc->resetAfterLoad(false);
    doc->selectAll();
}

// A 2 x 2 table with the two cells of its first row selected.
QTextTable *prepareTable(DocumentComponent *doc)
{
    // Emptying the document first puts the table into a blank text. The caller gets the table
    // pointer, which the document owns, and it must not be used after another load.
    doc->loadBytes({});
    QTextCursor c(doc->model().textDocument());
    QTextTableFormat format;
    format.setBorder(1);
    QTextTable *table = c.insertTable(2, 2, format);
    // The selection runs from the start of cell (0,0) to the end of cell (0,1) with the anchor
    // kept. A cursor that spans cells selects whole cells, so the merge, lock and line commands
    // see exactly these two and not the second row.
    QTextCursor selection = table->cellAt(0, 0).firstCursorPosition();
    selection.setPosition(table->cellAt(0, 1).lastPosition(), QTextCursor::KeepAnchor);
    doc->view()->setTextCursor(selection);
    return table;
}

// QTextCursor::charFormat() gives the format of the character before the position: with kText,
// position 1 reads 甲 and position 2 reads 乙.
QTextCharFormat formatAt(const DocumentComponent *doc, int position)
{
    QTextCursor c(doc->model().textDocument());
    c.setPosition(position);
    return c.charFormat();
}

// Enough for a paragraph check after prepare(), since kText has no line break and so makes a
// single block.
QTextBlockFormat firstBlockFormat(const DocumentComponent *doc)
{
    return doc->model().textDocument()->firstBlock().blockFormat();
}

// Walks up the parent chain, beginning with the object itself, so an object counts as under
// itself. A null object gives false.
bool isUnder(const QObject *object, const QObject *ancestor)
{
    for (const QObject *o = object; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

// The pixel size given here is the size the picture test expects the inserted object to have. The
// name is fixed, so a second call for the same folder overwrites the first picture.
QString writeBitmap(const QString &folder, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = folder + QStringLiteral("/picture.bmp");
    image.save(path, "BMP");
    return path;
}

// Returns a copy, so a list taken by a test does not change when the document does later.
QList<platform::FloatingObject> floatsOf(const DocumentComponent *doc)
{
    const auto &floats = doc->model().floatingObjects();
    return QList<platform::FloatingObject>(floats.begin(), floats.end());
}

} // namespace

// All tests share one started program. init() starts or resets it, a test prepares the documents,
// scripts the dialog answers and then sends the command through run(), and cleanup() checks that
// the answers were used up. Answers must be scripted before the command, because the dialogs are
// answered while it runs.
class TestDocumentCommands : public QObject {
    Q_OBJECT

    FixedClock clock; // 2026-12-21 14:30
    StartedWindow started;
    MainWindow &w() { return started.window(); }
    ScriptedDialogs &dialogs() { return started.dialogs(); }

    void showPage(int page) { w().高级选择夹_主->setCurrentPage(page); }
    // Page 2 has the prescription document; 0 and 1 both give the record document. Page 0 has no
    // active document, so tests must treat it separately before using this result.
    DocumentComponent *documentOfPage(int page) { return page == 2 ? w().办公组件_处方 : w().办公组件; }
    // For page 0 this is the prescription document. effectCommands() relies on that when it
    // compares both documents there: this one, and the record document on its own.
    DocumentComponent *otherDocument(int page) { return page == 2 ? w().办公组件 : w().办公组件_处方; }

    // For the rows that count from start-up or change the database.
    void restartInAFreshFolder()
    {
        // The running program is stopped before the new start, so two never run side by side.
        started.stop();
        QVERIFY(started.start());
    }

    // "编辑/撤消" triggers that menu item, "格式/段落格式/左对齐" a submenu's; "#7" clicks
    // toolbar button 7.
    void run(const QString &command)
    {
        // "#10" becomes index 10 and goes to the toolbar; such a command never reaches the menu
        // lookup below.
        if (command.startsWith(u'#')) {
            w().工具条1->click(command.mid(1).toInt());
            return;
        }
        // Only the first slash separates the menu from the item. For "格式/段落格式/左对齐" the menu title
        // is "格式", and "段落格式/左对齐" goes whole to menuItem(), which resolves the submenu.
        const qsizetype slash = command.indexOf(u'/');
        QMenu *menu = nullptr;
        // Goes through all seven menus and keeps the one whose title equals the part before the
        // slash; without a match the pointer stays null.
        for (QMenu *m : {w().文件, w().编辑, w().插入, w().表格, w().格式, w().工具, w().水印})
            menu = m->title() == command.left(slash) ? m : menu;
        QAction *action = menu ? w().menuItem(menu, command.mid(slash + 1)) : nullptr;
        // A command that names no menu item fails here with its own text and returns, so the null
        // action is not triggered.
        QVERIFY2(action, qPrintable(command));
        action->trigger();
    }

private slots:
    // Qt Test runs this once before the first init(), so the package is loaded by the time the
    // program starts.
    void initTestCase() { packagetest::load(); }

    // One started program serves every row: each finds it as start-up left it.
    void init()
    {
        QVERIFY(started.startOrReset());
    }
    // Runs after each row. An answer still pending means that a dialog the test expected did not
    // open, so tests script answers just for the dialogs that must appear.
    void cleanup()
    {
        QCOMPARE(dialogs().pending(), 0);
    }
    // The program is stopped before the package is released, the reverse of the order in which
    // they were set up.
    void cleanupTestCase()
    {
        started.stop();
        packagetest::release();
    }

    void startUpFillsTheFormulaComboAndHidesTheTextMenuButton()
    {
        // Other tests select entries in this combo and one deletes a formula from the table behind
        // it, so the start-up state is checked on a new start.
        restartInAFreshFolder();
        QCOMPARE(w().组合框_常用药物->itemCount(), shippedListRows(QStringLiteral("其他药物")));
        QCOMPARE(w().组合框_常用药物->itemText(0), QStringLiteral("麻黄汤"));
        // -1 means nothing is selected: the list is filled, but no formula is preset.
        QCOMPARE(w().组合框_常用药物->selectedIndex(), -1);
        QVERIFY(!w().工具条1->isButtonVisible(24));
    }

    // Commands that open a dialog of the component: the dialog belongs to the document of
    // the page shown; on the start page none opens.
    void dialogCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("page");
        // Each of the 16 commands is run on each of the 3 pages, which gives 48 rows.
        for (const char *c : {"文件/页面设置", "文件/打印设置", "文件/打印", "文件/打印预览", "编辑/替换", "插入/页眉",
                              "插入/页脚", "插入/符号", "表格/插入表", "格式/字体", "格式/段落设置", "#10", "#12",
                              "#19", "#20", "#22"}) {
            for (int page : {0, 1, 2})
                QTest::addRow("%s page %d", c, page) << QString::fromUtf8(c) << page;
        }
    }
    void dialogCommands()
    {
        QFETCH(QString, command);
        QFETCH(int, page);
        showPage(page);
        // Stays false if no dialog opens, so on pages 1 and 2 the final check fails both for a
        // missing dialog and for one that belongs to the wrong document.
        bool ownedByTheActiveDocument = false;
        if (page != 0) {
            // The owner is looked up inside the callback, while the dialog exists. Rejecting it
            // ends the command without applying anything. On page 0 no answer is scripted, because
            // an unused one would fail cleanup().
            dialogs().answerForm([&](QDialog &form) {
                ownedByTheActiveDocument = isUnder(&form, documentOfPage(page));
                return int(QDialog::Rejected);
            });
        }
        run(command);
        if (page == 0)
            QCOMPARE(dialogs().shown().size(), 0);
        else
            QVERIFY(ownedByTheActiveDocument);
    }

    // Commands that change the document: the document of the page shown changes as the
    // effect says, the other one stays; on the start page neither changes.
    void effectCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<int>("page");
        // The effect word selects both the preparation and the check in effectCommands(), so a
        // menu item and a toolbar button with the same word must do the same thing. A new word
        // needs a branch there. The 34 commands on 3 pages give 102 rows.
        const struct {
            const char *command, *effect;
        } rows[] = {
            {"编辑/撤消", "undo"}, {"#7", "undo"}, {"#8", "undo"},
            {"编辑/剪切", "cut"}, {"#3", "cut"}, {"编辑/复制", "copy"}, {"#4", "copy"},
            {"编辑/粘贴", "paste"}, {"#5", "paste"}, {"编辑/全选", "selectAll"}, {"编辑/清除", "clear"},
            {"插入/页码", "pageNumber"}, {"插入/日期", "date"}, {"格式/颜色", "red"},
            {"格式/段落格式/左对齐", "left"}, {"#14", "left"},
            {"格式/段落格式/居  中", "centre"}, {"#15", "centre"},
            {"格式/段落格式/右对齐", "right"}, {"#16", "right"},
            {"格式/段落格式/均  齐", "justified"},
            {"格式/段落格式/全均齐", "distributed"}, {"#17", "distributed"},
            {"#26", "superscript"}, {"#27", "subscript"}, {"#28", "normalScript"}, {"#29", "defaultFont"},
            {"工具/画笔", "pen"}, {"#23", "pen"}, {"工具/文本框", "textBox"},
            {"表格/合并", "merge"}, {"表格/锁定格", "lock"}, {"表格/擦线", "erase"}, {"表格/划线", "draw"},
        };
        for (const auto &r : rows) {
            for (int page : {0, 1, 2})
                QTest::addRow("%s page %d", r.command, page)
                    << QString::fromUtf8(r.command) << QString::fromLatin1(r.effect) << page;
        }
    }
    void effectCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, effect);
        QFETCH(int, page);
        // These four effects work on table cells and need prepareTable(); the others work on
        // selected text.
        const bool table = effect == "merge" || effect == "lock" || effect == "erase" || effect == "draw";
        showPage(page);
        // Index 0 is the record document of page 1 and index 1 the prescription document of page
        // 2, hence tables[page - 1] further down. Both are prepared alike, so a command that
        // reaches the wrong one finds something to change there as well.
        QTextTable *tables[2] = {};
        DocumentComponent *docs[2] = {w().办公组件, w().办公组件_处方};
        for (int i = 0; i < 2; ++i) {
            if (table)
                tables[i] = prepareTable(docs[i]);
            else
                prepare(docs[i]);
        }
        // prepare() leaves an empty undo history, so one step is added. Undoing it must bring back
        // kText exactly.
        if (effect == "undo") {
            for (DocumentComponent *doc : docs)
                doc->insertTextAtCaret(QStringLiteral("戊"));
        }
        // The text is raised first; otherwise it would have the normal position already and the
        // command could do nothing and still pass.
        if (effect == "normalScript") {
            for (DocumentComponent *doc : docs)
                doc->setScriptPosition(platform::ScriptPosition::Superscript);
        }
        // Differs from the expected 宋体, 9 points, normal weight in all three properties, so each
        // of them has to be set by the command.
        if (effect == "defaultFont") {
            platform::FontDescriptor big;
            big.faceName = QStringLiteral("黑体");
            big.size = 20;
            big.bold = true;
            for (DocumentComponent *doc : docs)
                doc->setFont(big);
        }
        if (effect == "paste")
            QApplication::clipboard()->setText(QStringLiteral("粘"));
        // The snapshots are taken after all preparation and directly before the command, so any
        // difference found later comes from the command.
        const QString clipboardBefore = QApplication::clipboard()->text();
        const QByteArray otherBefore = otherDocument(page)->getBytes();
        const QByteArray recordBefore = w().办公组件->getBytes();

        run(command);

        QCOMPARE(dialogs().shown().size(), 0);
        // On the start page both documents, the clipboard and the pen tools must be untouched. The
        // return also keeps page 0 away from tables[page - 1], which would be index -1.
        if (page == 0) {
            QCOMPARE(w().办公组件->getBytes(), recordBefore);
            QCOMPARE(w().办公组件_处方->getBytes(), otherBefore);
            QCOMPARE(QApplication::clipboard()->text(), clipboardBefore);
            QVERIFY(!w().办公组件->view()->penToolActive());
            QVERIFY(!w().办公组件_处方->view()->penToolActive());
            return;
        }
        QCOMPARE(otherDocument(page)->getBytes(), otherBefore);
        QVERIFY(!otherDocument(page)->view()->penToolActive());
        DocumentComponent *doc = documentOfPage(page);
        // Null unless the effect is one of the four table effects; only their branches use it.
        QTextTable *t = tables[page - 1];
        // textCursor() returns a copy, so it has to be fetched after the command to show the
        // selection the command left.
        const QTextCursor cursor = doc->view()->textCursor();
        if (effect == "undo") {
            QCOMPARE(doc->plainText(), kText);
        } else if (effect == "cut") {
            QCOMPARE(doc->plainText(), QString());
            QCOMPARE(QApplication::clipboard()->text(), kText);
        } else if (effect == "copy") {
            QCOMPARE(doc->plainText(), kText);
            QCOMPARE(QApplication::clipboard()->text(), kText);
        } else if (effect == "paste") {
            // The whole text was selected, so the pasted character replaces it and is not added to
            // it.
            QCOMPARE(doc->plainText(), QStringLiteral("粘"));
        } else if (effect == "selectAll") {
            QCOMPARE(cursor.selectedText(), kText);
        } else if (effect == "clear") {
            // This command drops the selection and keeps the text, unlike cut.
            QVERIFY(!cursor.hasSelection());
            QCOMPARE(doc->plainText(), kText);
        } else if (effect == "pageNumber") {
            // The number goes into the page footer as a token, not into the text as a digit.
            QVERIFY(doc->pageFooterText().contains(platform::kPageNumberToken));
        } else if (effect == "date") {
            // The day comes from the fixed clock, and the inserted date replaces the selected
            // text.
            QCOMPARE(doc->plainText(), QStringLiteral("2026年12月21日"));
        } else if (effect == "red") {
            QCOMPARE(formatAt(doc, 1).foreground().color(), QColor(255, 0, 0));
        } else if (effect == "left" || effect == "centre" || effect == "right" || effect == "justified"
                   || effect == "distributed") {
            // "justified" and "distributed" both expect AlignJustify; the Distributed property
            // checked below is what tells them apart, and it must be false for the other four
            // alignments.
            const Qt::Alignment expected = effect == "left"     ? Qt::AlignLeft
                                         : effect == "centre"   ? Qt::AlignHCenter
                                         : effect == "right"    ? Qt::AlignRight
                                                                : Qt::AlignJustify;
            const QTextBlockFormat f = firstBlockFormat(doc);
            // The mask removes the vertical bits, so just the horizontal alignment is compared.
            QCOMPARE(f.alignment() & Qt::AlignHorizontal_Mask, expected);
            QCOMPARE(f.property(platform::docprop::Distributed).toBool(), effect == "distributed");
        } else if (effect == "superscript" || effect == "subscript" || effect == "normalScript") {
            const auto expected = effect == "superscript" ? QTextCharFormat::AlignSuperScript
                                : effect == "subscript"   ? QTextCharFormat::AlignSubScript
                                                          : QTextCharFormat::AlignNormal;
            QCOMPARE(formatAt(doc, 2).verticalAlignment(), expected);
        } else if (effect == "defaultFont") {
            const QTextCharFormat f = formatAt(doc, 2);
            QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("宋体"));
            QCOMPARE(f.fontPointSize(), 9.0);
            QCOMPARE(f.fontWeight(), int(QFont::Normal));
        } else if (effect == "pen") {
            QVERIFY(doc->view()->penToolActive());
        } else if (effect == "textBox") {
            QCOMPARE(doc->model().floatingObjects().size(), 1);
            QCOMPARE(doc->model().floatingObjects().first().kind, platform::FloatingObject::TextBox);
        } else if (effect == "merge") {
            // The two selected cells of the first row have become one that spans both columns.
            QCOMPARE(t->cellAt(0, 0).columnSpan(), 2);
        } else if (effect == "lock") {
            QVERIFY(DocumentModel::isCellLocked(t->cellAt(0, 0)));
            QVERIFY(DocumentModel::isCellLocked(t->cellAt(0, 1)));
            // The cell below was not selected, so a lock that spreads over the whole table fails
            // here.
            QVERIFY(!DocumentModel::isCellLocked(t->cellAt(1, 0)));
        } else if (effect == "erase" || effect == "draw") {
            const auto style = t->cellAt(0, 1).format().toTableCellFormat().topBorderStyle();
            QCOMPARE(style, effect == "erase" ? QTextFrameFormat::BorderStyle_None : QTextFrameFormat::BorderStyle_Solid);
        } else {
            // An effect word without a branch fails here on pages 1 and 2, so a mistyped row
            // cannot pass unchecked.
            QFAIL(qPrintable(effect));
        }
    }

    void toolbarSeparatorsDoNothing()
    {
        showPage(1);
        prepare(w().办公组件);
        const QByteArray before = w().办公组件->getBytes();
        // The index is given straight to the toolbar handler, so the result does not depend on how
        // click() treats a separator.
        for (int index : {2, 6, 9, 13, 18, 21, 25, 30}) {
            QVERIFY(w().工具条1->isSeparator(index));
            records::onToolbarClicked(index);
        }
        QCOMPARE(w().办公组件->getBytes(), before);
        QCOMPARE(dialogs().shown().size(), 0);
    }

    // Odd clicks turn bold on and even ones off, counted over both documents; a click on
    // the start page counts for nothing.
    void boldClicksAcrossPages()
    {
        // The expected counts 1, 2 and 3 are absolute, so the counter has to begin at its start-up
        // value.
        restartInAFreshFolder();
        prepare(w().办公组件);
        prepare(w().办公组件_处方);
        // Besides the weight, the click must leave 宋体 at 11 points, whether it turns bold on or
        // off.
        auto check = [&](DocumentComponent *doc, bool bold) {
            const QTextCharFormat f = formatAt(doc, 2);
            QCOMPARE(f.fontWeight(), bold ? int(QFont::Bold) : int(QFont::Normal));
            QCOMPARE(f.fontPointSize(), 11.0);
            QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("宋体"));
        };

        showPage(1);
        w().工具条1->click(11);
        QCOMPARE(boldClickCount, 1);
        QVERIFY(w().工具条1->isButtonPressed(11));
        check(w().办公组件, true);

        // The first click on this document is the second overall. 2 is even, so the text is not
        // bold and the button is up, while the record document keeps the bold of click 1.
        showPage(2);
        w().工具条1->click(11);
        QCOMPARE(boldClickCount, 2);
        QVERIFY(!w().工具条1->isButtonPressed(11));
        check(w().办公组件_处方, false);
        check(w().办公组件, true);

        // The start page leaves the count at 2, so the next click on page 2 is number 3, which is
        // odd and turns bold on. Had this click counted, that one would be number 4 and turn it
        // off.
        showPage(0);
        const QByteArray record = w().办公组件->getBytes(), prescription = w().办公组件_处方->getBytes();
        w().工具条1->click(11);
        QCOMPARE(boldClickCount, 2);
        QVERIFY(!w().工具条1->isButtonPressed(11));
        QCOMPARE(w().办公组件->getBytes(), record);
        QCOMPARE(w().办公组件_处方->getBytes(), prescription);

        showPage(2);
        w().工具条1->click(11);
        QCOMPARE(boldClickCount, 3);
        QVERIFY(w().工具条1->isButtonPressed(11));
        check(w().办公组件_处方, true);
    }

    void picture_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("page 0") << 0;
        QTest::newRow("page 1") << 1;
        QTest::newRow("page 2") << 2;
    }
    // Only on page 1, into the record document at (200,200) in the picture's own size.
    void picture()
    {
        QFETCH(int, page);
        showPage(page);
        prepare(w().办公组件);
        const QString path = writeBitmap(started.folder().path(), 64, 48);
        // A file is offered on page 1 only, since on the other pages no file dialog may open and
        // the answer would stay pending.
        if (page == 1)
            dialogs().answerFile(path);
        run(QStringLiteral("插入/图片"));
        if (page != 1) {
            QCOMPARE(dialogs().shown().size(), 0);
            QVERIFY(floatsOf(w().办公组件).isEmpty());
            QVERIFY(floatsOf(w().办公组件_处方).isEmpty());
            return;
        }
        QCOMPARE(dialogs().shown().first().kind, platform::DialogRequest::OpenFile);
        QCOMPARE(dialogs().shown().first().filter, QStringLiteral("*.jpg (*.jpg);;*.bmp (*.bmp);;*.jpeg (*.jpeg)"));
        const auto floats = floatsOf(w().办公组件);
        QCOMPARE(floats.size(), 1);
        QCOMPARE(floats.first().kind, platform::FloatingObject::Picture);
        QCOMPARE(floats.first().rect, QRectF(200, 200, 64, 48));
    }

    void pictureCancelledOrUnreadable()
    {
        showPage(1);
        prepare(w().办公组件);
        // The name has one of the accepted endings but the content is no image, so the failure
        // comes from reading the file and not from choosing it.
        const QString notAPicture = started.folder().path() + QStringLiteral("/broken.jpg");
        QFile f(notAPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        dialogs().cancelFile();
        run(QStringLiteral("插入/图片"));
        dialogs().answerFile(notAPicture).answer(platform::AnswerOk);
        run(QStringLiteral("插入/图片"));
        // The three are the cancelled file dialog, the second file dialog and the message about
        // the unreadable file. The cancelled one brings no message, so the message stands at index
        // 2.
        QCOMPARE(dialogs().shown().size(), 3);
        QCOMPARE(dialogs().shown().at(2).text, QStringLiteral("  无法读取图片文件！"));
        QCOMPARE(dialogs().shown().at(2).style, 16);
        QVERIFY(floatsOf(w().办公组件).isEmpty());
    }

    // The doctor's own picture, else the common one; on any page into the record document.
    void signature_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<bool>("ownPicture");
        QTest::addColumn<bool>("commonPicture");
        QTest::addColumn<QString>("expected"); // below data/, empty for none
        QTest::newRow("own, page 2") << 2 << "李医生" << true << true << "签名/李医生.png";
        QTest::newRow("common, page 0") << 0 << "李医生" << false << true << "签名.png";
        // The own picture is stored for 李医生, so a different doctor name finds no match and gets
        // the common one.
        QTest::newRow("common, page 1") << 1 << "王医生" << true << true << "签名.png";
        // Joined to the folder, this name would lead back to the existing 签名/李医生.png. The common
        // picture is expected, so a name containing a path must not be followed.
        QTest::newRow("a path in the name") << 1 << "../签名/李医生" << true << true << "签名.png";
        QTest::newRow("none") << 2 << "李医生" << false << false << "";
    }
    void signature()
    {
        QFETCH(int, page);
        QFETCH(QString, doctor);
        QFETCH(bool, ownPicture);
        QFETCH(bool, commonPicture);
        QFETCH(QString, expected);
        const QString data = started.folder().dataFolder();
        // Pictures left by an earlier row would change which one is found, so both places are
        // emptied. The folder is then made again, because QImage::save() does not create folders.
        QDir(data + QStringLiteral("/签名")).removeRecursively();
        QFile::remove(data + QStringLiteral("/签名.png"));
        QDir(data).mkpath(QStringLiteral("签名"));
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::black);
        if (ownPicture)
            QVERIFY(picture.save(data + QStringLiteral("/签名/李医生.png")));
        if (commonPicture)
            QVERIFY(picture.save(data + QStringLiteral("/签名.png")));
        currentUser.doctorName = doctor;
        showPage(page);
        prepare(w().办公组件);
        prepare(w().办公组件_处方);
        // Only the row without any picture brings up a message; in the others an answer would
        // remain unused.
        if (expected.isEmpty())
            dialogs().answer(platform::AnswerOk);
        run(QStringLiteral("插入/医师签名"));
        QVERIFY(floatsOf(w().办公组件_处方).isEmpty());
        if (expected.isEmpty()) {
            QCOMPARE(dialogs().shownTexts(), QStringList{QStringLiteral("未发现医师签名图片文件!")});
            QCOMPARE(dialogs().shown().first().style, 16);
            QVERIFY(floatsOf(w().办公组件).isEmpty());
            // When neither picture exists, the path variable still ends on the common picture, the
            // last choice.
            QCOMPARE(signaturePicturePath, data + QStringLiteral("/签名.png"));
            return;
        }
        QCOMPARE(signaturePicturePath, data + u'/' + expected);
        const auto floats = floatsOf(w().办公组件);
        QCOMPARE(floats.size(), 1);
        // The two points are opposite corners, so the signature is 200 wide and 100 high whatever
        // the size of the picture, which is 20 x 10 here.
        QCOMPARE(floats.first().rect, QRectF(QPointF(100, 100), QPointF(300, 200)));
    }

    void commonFormula_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("answer");
        QTest::newRow("page 2, confirmed") << 2 << int(platform::AnswerOk);
        QTest::newRow("page 0, confirmed") << 0 << int(platform::AnswerOk);
        QTest::newRow("page 1, cancelled") << 1 << int(platform::AnswerCancel);
    }
    // Composition "/" usage at the caret of the record document, whatever page is shown.
    void commonFormula()
    {
        QFETCH(int, page);
        QFETCH(int, answer);
        showPage(page);
        // Both documents are emptied, so the inserted formula is the record document's entire text
        // and the prescription document must stay blank.
        w().办公组件->loadBytes({});
        w().办公组件_处方->loadBytes({});
        platform::ComboBox *combo = w().组合框_常用药物;
        const int index = combo->findItem(QStringLiteral("桂枝汤"));
        QVERIFY(index >= 0);
        combo->selectItem(index);
        dialogs().answer(answer);
        // The signal is emitted by hand to stand for the user's pick, after the selection and the
        // answer are in place, because the question is asked during this call.
        emit combo->activated(index);
        QCOMPARE(dialogs().shownTexts(), QStringList{QStringLiteral("  确认要在光标处插入 [ 桂枝汤 ] 药品吗？")});
        QCOMPARE(dialogs().shown().first().style, 1);
        QCOMPARE(w().办公组件_处方->plainText(), QString());
        if (answer == platform::AnswerCancel) {
            QCOMPARE(w().办公组件->plainText(), QString());
            return;
        }
        QCOMPARE(w().办公组件->plainText(),
                 QStringLiteral("桂枝 9g，白芍 9g，生姜 9g，大枣 3枚，炙甘草 6g/水煎服，服后啜热稀粥，温覆取微汗"));
        // The recordset is shared through the window, so the lookup has to leave it closed for the
        // next user.
        QVERIFY(!w().记录集1.isOpen());
    }

    // A formula deleted after start-up is still listed; choosing it inserts nothing.
    void commonFormulaNoLongerStored()
    {
        // The row deleted below would be missing for later tests that use the same database, so
        // this test works on a new folder.
        restartInAFreshFolder();
        showPage(1);
        w().办公组件->loadBytes({});
        QVERIFY(w().外部数据库1.execute(QStringLiteral("DELETE FROM \"其他药物\" WHERE \"方名\" = '麻黄汤'")));
        w().组合框_常用药物->selectItem(0);
        // The question is still asked, since the combo keeps the entry it was filled with at
        // start-up; the missing row shows up in the lookup after that.
        dialogs().answer(platform::AnswerOk);
        emit w().组合框_常用药物->activated(0);
        QCOMPARE(w().办公组件->plainText(), QString());
        // The recordset must be closed on the path without a match too.
        QVERIFY(!w().记录集1.isOpen());
    }

    void formulaWindowOnTheStartPage()
    {
        showPage(0);
        dialogs().answer(platform::AnswerOk);
        run(QStringLiteral("工具/方剂"));
        QCOMPARE(dialogs().shownTexts(), QStringList{QStringLiteral("  请将页面置于病历书写页后再使用本功能！")});
        QCOMPARE(dialogs().shown().first().style, 16);
        QCOMPARE(dialogs().shown().first().caption, QStringLiteral("Quorvel电子病历管理系统"));
    }

    void formulaWindow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("choose");
        QTest::newRow("page 1, chosen") << 1 << true;
        QTest::newRow("page 2, chosen") << 2 << true;
        QTest::newRow("page 1, closed") << 1 << false;
    }
    // The window's choice at the caret of the active document; the clipboard is empty after.
    void formulaWindow()
    {
        QFETCH(int, page);
        QFETCH(bool, choose);
        showPage(page);
        w().办公组件->loadBytes({});
        w().办公组件_处方->loadBytes({});
        databasePassword = started.folder().password();
        // A known text is put on the clipboard first, so finding it empty afterwards shows that
        // the command cleared it, also when the window was just closed.
        QApplication::clipboard()->setText(QStringLiteral("copied before"));
        // The callback works the open window as a user would. Typing the initials has to fill the
        // list before row 0 can be chosen, and the clicked button sets the result that is
        // returned.
        dialogs().answerForm([&](QDialog &form) {
            form.findChild<QLineEdit *>(QStringLiteral("编辑框_检索"))->setText(QStringLiteral("yqs"));
            auto *list = form.findChild<QListWidget *>(QStringLiteral("列表框_方剂"));
            list->setCurrentRow(0);
            form.findChild<QPushButton *>(choose ? QStringLiteral("按钮_确定") : QStringLiteral("按钮_关闭"))->click();
            return form.result();
        });
        run(QStringLiteral("工具/方剂"));
        const QString expected = choose ? QStringLiteral("银翘散：连翘 15g，金银花 15g，桔梗 6g，薄荷 6g，淡竹叶 4g，甘草 5g，"
                                                         "荆芥 4g，淡豆豉 5g，牛蒡子 6g，芦根 15g/水煎服，薄荷后下，日一剂，分两次温服")
                                        : QString();
        QCOMPARE(documentOfPage(page)->plainText(), expected);
        QCOMPARE(otherDocument(page)->plainText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QString());
    }

    void specialSymbols()
    {
        // Unlike 插入/符号, which opens nothing on the start page, this window opens with no document
        // page shown.
        showPage(0);
        QString caption;
        dialogs().answerForm([&](QDialog &form) {
            caption = form.windowTitle();
            return int(QDialog::Accepted);
        });
        run(QStringLiteral("插入/特殊符号"));
        QCOMPARE(caption, QStringLiteral("特殊符号"));
    }

    // The record document's notification: every load leaves it unmodified with an empty undo
    // history.
    void recordDocumentNotification()
    {
        DocumentComponent *doc = w().办公组件;
        prepare(doc);
        doc->insertTextAtCaret(QStringLiteral("改"));
        // The document's own bytes are loaded back, so the content stays the same and the test
        // looks only at the state a load leaves.
        const QByteArray bytes = doc->getBytes();
        // Shows that there is a history to lose; without this the check after the load could pass
        // for a document that never had one.
        QVERIFY(doc->model().textDocument()->isUndoAvailable());
        doc->loadBytes(bytes);
        QVERIFY(!doc->model().textDocument()->isUndoAvailable());
        QVERIFY(!doc->isModified());
        // The caret returns to the start, although it stood behind the inserted text before the
        // load.
        QCOMPARE(doc->view()->textCursor().position(), 0);
    }
};

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in a .cpp file, so its moc output is included after it.
QTEST_MAIN(TestDocumentCommands)
#include "test_documentcommands.moc"
