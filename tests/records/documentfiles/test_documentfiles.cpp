// The file commands of 文件 on the started main window: open, save, save as with its ".ewd"
// rule, exit; and a document made with the menus and the toolbar kept whole through an
// .ewd file.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "../../platform/document/wordfiles.h"
#include "package/packagetest.h"
#include "platform/document/documentcomponent.h"
#include "platform/document/documentmodel.h"
#include "platform/document/pagedview.h"
#include "platform/ui/combobox.h"
#include "platform/ui/indexedtoolbar.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "records/documentfiles.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;
using platform::DocumentComponent;

namespace {

// WriteOnly empties a file that is already there, so a test can write the same path again. The
// result is true only when the file opens and write takes the whole byte count; the file is closed
// as f goes out of scope, before the caller goes on.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened and an empty file both give an empty array, so a comparison tells
// something only when the expected bytes are not empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of an .ewd file as the component reads it back.
QString ewdText(const QString &path)
{
    DocumentComponent reader;
    // A component of its own reads the bytes, so nothing held by the window's documents can slip
    // into the result. Unreadable bytes give a marker instead of an empty string, so a failed load
    // cannot pass for an empty document.
    return reader.loadBytes(readFile(path)) ? reader.plainText() : QStringLiteral("<not a document>");
}

// Works out the folder the file dialogs are expected to start in: the documents location when it
// exists as a folder, else the home folder. The tests compare it with the startText of the
// recorded dialog.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

// Every test function, and every data row of one, gets a window started by init and stopped by
// cleanup. Dialogs are answered from a queue: a test puts its answers in before the command that
// shows the dialogs, then looks at the recorded requests.
class TestDocumentFiles : public QObject {
    Q_OBJECT

    StartedWindow started;
    MainWindow &w() { return started.window(); }
    ScriptedDialogs &dialogs() { return started.dialogs(); }
    // The item is looked up again at each call, in the window then running. Callers use the result
    // at once, so the caption has to be that of an existing entry.
    QAction *fileItem(const char *caption) { return w().menuItem(w().文件, QString::fromUtf8(caption)); }
    // The name may hold a subfolder, since it is simply joined on with a slash; the failed save
    // below uses that to reach a folder that does not exist.
    QString file(const QString &name) { return started.folder().path() + u'/' + name; }

    // The path is queued before the trigger because the dialog is answered while the command runs.
    // Only the file choice is queued, so tests that also expect a message box queue both answers
    // themselves.
    void open(const QString &path)
    {
        dialogs().answerFile(path);
        fileItem("打开")->trigger();
    }
    void saveAs(const QString &path)
    {
        dialogs().answerFile(path);
        fileItem("另存为")->trigger();
    }

private slots:
    // The package is loaded once, before the first window is started, and released after the last
    // test.
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }

    void init()
    {
        // When init fails, Qt Test skips the test function, so no test runs against a window that
        // did not start.
        QVERIFY(started.start());
    }
    void cleanup()
    {
        // An answer still in the queue means that a dialog the test counted on did not appear.
        // This catches a missing dialog even where the test itself does not look for it.
        QCOMPARE(dialogs().pending(), 0);
        started.stop();
    }

    void openATextFile()
    {
        // Both items are checked as disabled here and as enabled at the end, which shows that
        // opening the file is what enables them.
        QVERIFY(!fileItem("保存")->isEnabled());
        QVERIFY(!fileItem("另存为")->isEnabled());
        const QString path = file(QStringLiteral("病情.txt"));
        QVERIFY(writeFile(path, QStringLiteral("主诉：咳嗽三天。").toUtf8()));
        // Starting from page 2 makes the later check for page 1 meaningful: the command has to
        // change the page itself.
        w().高级选择夹_主->setCurrentPage(2);
        open(path);
        const platform::DialogRequest dialog = dialogs().shown().first();
        QCOMPARE(dialog.kind, platform::DialogRequest::OpenFile);
        QCOMPARE(dialog.filter, QStringLiteral("病历(*.ewd);;病历(*.doc);;文件(*.txt)"));
        QCOMPARE(dialog.startText, documentsFolder());
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
        QCOMPARE(openedFilePath, path);
        QCOMPARE(w().办公组件->plainText(), QStringLiteral("主诉：咳嗽三天。"));
        // The text goes into the record document alone; the prescription document on the other
        // component stays empty.
        QCOMPARE(w().办公组件_处方->plainText(), QString());
        QVERIFY(fileItem("保存")->isEnabled());
        QVERIFY(fileItem("另存为")->isEnabled());
    }

    void saveWritesTheOpenedFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu") << "menu";
        QTest::newRow("toolbar") << "toolbar";
    }
    void saveWritesTheOpenedFile()
    {
        QFETCH(QString, how);
        const QString path = file(QStringLiteral("a.ewd"));
        // The input file is made by a separate component, so this test does not depend on an
        // earlier save by the window.
        DocumentComponent source;
        source.insertTextAtCaret(QStringLiteral("旧的"));
        QVERIFY(writeFile(path, source.getBytes()));
        w().高级选择夹_主->setCurrentPage(1);
        dialogs().answerFile(path);
        w().工具条1->click(0);
        QCOMPARE(w().办公组件->plainText(), QStringLiteral("旧的"));
        // Selecting everything first makes the insertion replace the old text, so the file must
        // end up with 新的 alone and not with both words.
        w().办公组件->selectAll();
        w().办公组件->insertTextAtCaret(QStringLiteral("新的"));
        w().高级选择夹_主->setCurrentPage(2); // the record document is saved on any page
        // This answers the success message, which both ways of saving are expected to show.
        dialogs().answer(platform::AnswerOk);
        if (how == "menu")
            fileItem("保存")->trigger();
        else
            w().工具条1->click(1);
        QCOMPARE(dialogs().shownTexts().last(), QStringLiteral("文件保存成功！"));
        QCOMPARE(dialogs().shown().last().style, 64);
        QCOMPARE(ewdText(path), QStringLiteral("新的"));
    }

    void saveBeforeAnyOpenDoesNothing()
    {
        w().高级选择夹_主->setCurrentPage(1);
        w().办公组件->insertTextAtCaret(QStringLiteral("文字"));
        w().工具条1->click(1);
        // The handler is called directly, so the result does not depend on whether the menu item
        // is enabled.
        records::onMenuSave();
        QCOMPARE(dialogs().shown().size(), 0);
    }

    // A cancelled 打开 forgets the file: a later 保存 writes nothing.
    void cancelledOpenForgetsThePath()
    {
        const QString path = file(QStringLiteral("b.ewd"));
        DocumentComponent source;
        source.insertTextAtCaret(QStringLiteral("原文"));
        QVERIFY(writeFile(path, source.getBytes()));
        open(path);
        // The path is checked as set first; otherwise finding it empty after the cancelled dialog
        // would prove nothing.
        QCOMPARE(openedFilePath, path);
        dialogs().cancelFile();
        fileItem("打开")->trigger();
        QCOMPARE(openedFilePath, QString());
        QCOMPARE(w().办公组件->plainText(), QStringLiteral("原文")); // the document stays
        w().办公组件->insertTextAtCaret(QStringLiteral("改"));
        w().工具条1->click(1);
        fileItem("保存")->trigger();
        // The two requests are the two open dialogs, the answered one and the cancelled one.
        // Neither the toolbar nor the menu save added a message.
        QCOMPARE(dialogs().shown().size(), 2);
        QCOMPARE(ewdText(path), QStringLiteral("原文"));
    }

    // A file 打开 refused (a newer format version, a damaged file) does not become the opened
    // file: the message says why, and 保存 writes the file that was read, never the refused one.
    void aRefusedFileIsNeverTheOneSaved_data()
    {
        QTest::addColumn<QByteArray>("refused");
        QTest::addColumn<QString>("reason");
        // The refused files carry a text of their own, so it would show at once if one of them had
        // replaced the document in the window.
        DocumentComponent other;
        other.insertTextAtCaret(QStringLiteral("别的病历"));
        QByteArray newer = other.getBytes();
        // Only the byte at offset 8 is changed; the load is expected to refuse the file as one of
        // a newer version.
        newer[8] = 2;
        QByteArray damaged = other.getBytes();
        // Exclusive or with a value other than zero changes the byte whatever it held (0x00 would
        // become 0x55, 0x55 would become 0x00). The size stays the same, so the file is refused
        // for its checksum and not for its length.
        damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
        QTest::newRow("newer format") << newer << QStringLiteral("较新版本");
        QTest::newRow("damaged") << damaged << QStringLiteral("校验和不符");
    }
    void aRefusedFileIsNeverTheOneSaved()
    {
        QFETCH(QByteArray, refused);
        QFETCH(QString, reason);
        const QString refusedPath = file(QStringLiteral("refused.ewd"));
        QVERIFY(writeFile(refusedPath, refused));

        // Before anything was opened: nothing to save, 保存 stays disabled.
        dialogs().answerFile(refusedPath).answer(platform::AnswerOk);
        fileItem("打开")->trigger();
        QVERIFY2(dialogs().shownTexts().last().contains(reason), qPrintable(dialogs().shownTexts().last()));
        // The message has to name the refused file as well as give the reason.
        QVERIFY(dialogs().shownTexts().last().contains(QStringLiteral("refused.ewd")));
        QCOMPARE(openedFilePath, QString());
        QVERIFY(!fileItem("保存")->isEnabled());

        // After a file was read: the document and the opened file stay as they were.
        const QString readPath = file(QStringLiteral("read.ewd"));
        DocumentComponent source;
        source.insertTextAtCaret(QStringLiteral("读入的"));
        QVERIFY(writeFile(readPath, source.getBytes()));
        open(readPath);
        // Two answers are queued in the order the dialogs come: the file choice, then the message
        // that refuses it. The open helper would leave the second one unanswered.
        dialogs().answerFile(refusedPath).answer(platform::AnswerOk);
        fileItem("打开")->trigger();
        QCOMPARE(openedFilePath, readPath);
        QCOMPARE(w().办公组件->plainText(), QStringLiteral("读入的"));
        // The caret of the freshly read document is at its start, so the typed text comes before
        // the old: 改过 and 读入的 make 改过读入的 in the saved file.
        w().办公组件->insertTextAtCaret(QStringLiteral("改过"));
        dialogs().answer(platform::AnswerOk);
        fileItem("保存")->trigger();
        QCOMPARE(dialogs().shownTexts().last(), QStringLiteral("文件保存成功！"));
        // The refused file is compared byte for byte with what the test wrote, so even a rewrite
        // with the same text would be noticed.
        QCOMPARE(readFile(refusedPath), refused);
        QCOMPARE(ewdText(readPath), QStringLiteral("改过读入的"));
    }

    // Without LibreOffice a .doc cannot be written: 保存 says so and offers an .ewd file, which
    // then is the file 保存 writes; no success is shown for a file not written.
    void savingADocWithoutLibreOfficeOffersAnEwd()
    {
        // LibreOffice is needed to make the .doc that is opened; the saves further down then run
        // as if it were not there.
        REQUIRE_LIBREOFFICE();
        const QString doc = file(QStringLiteral("门诊.doc"));
        QString error;
        QVERIFY2(doctest::makeWithLibreOffice(doctest::flatOdt(QStringLiteral("<text:p>门诊记录</text:p>")), doc, "doc:MS Word 97", &error),
                 qPrintable(error));
        open(doc);
        QCOMPARE(w().办公组件->plainText(), QStringLiteral("门诊记录"));
        // These bytes are compared again at the end, to show that neither the declined save nor
        // the one sent to an .ewd file touched the .doc.
        const QByteArray before = readFile(doc);
        w().办公组件->insertTextAtCaret(QStringLiteral("新增"));
        // The variable is changed only after the .doc has been made and opened. It is unset again
        // once both saves are done, because the environment belongs to the whole process and later
        // tests would see the change.
        qputenv("QUORVEL_SOFFICE", "");
        const QString ewd = file(QStringLiteral("门诊.ewd"));
        // 否 declines the offer, so one answer is enough: no file dialog follows, and no success
        // message may appear.
        dialogs().answer(platform::AnswerNo);
        fileItem("保存")->trigger();
        QVERIFY(dialogs().shownTexts().last().contains(QStringLiteral("不能保存为 .doc")));
        QCOMPARE(dialogs().shown().last().style, 36);
        QVERIFY(!dialogs().shownTexts().contains(QStringLiteral("文件保存成功！")));

        // Accepting takes three answers in this order: 是 to the offer, the path for the save
        // dialog, and the success message.
        dialogs().answer(platform::AnswerYes).answerFile(ewd).answer(platform::AnswerOk);
        fileItem("保存")->trigger();
        qunsetenv("QUORVEL_SOFFICE");
        // The success message is last, so the save dialog is the one before it. Its proposed path
        // is that of the .doc with the ending exchanged: 门诊.doc gives 门诊.ewd in the same folder.
        QCOMPARE(dialogs().shown()[dialogs().shown().size() - 2].startText, ewd);
        QCOMPARE(dialogs().shownTexts().last(), QStringLiteral("文件保存成功！"));
        QCOMPARE(ewdText(ewd), QStringLiteral("新增门诊记录"));
        QCOMPARE(readFile(doc), before);
        // The new file has taken the place of the .doc as the opened one, unlike after 另存为, which
        // leaves the path alone.
        QCOMPARE(openedFilePath, ewd);
    }

    void saveAsNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no ending") << "出院小结" << "出院小结.ewd";
        QTest::newRow(".ewd") << "出院小结.ewd" << "出院小结.ewd";
        // The ending is compared with regard to case, so .EWD does not count as .ewd and a second
        // ending is added. Another ending, as in the next row, is kept and added to, not replaced.
        QTest::newRow(".EWD") << "出院小结.EWD" << "出院小结.EWD.ewd";
        QTest::newRow("another ending") << "出院小结.txt" << "出院小结.txt.ewd";
    }
    // On page 2 too, 另存为 writes the record document; then the start page is shown.
    void saveAsNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QVERIFY(writeFile(file(QStringLiteral("病历.txt")), QStringLiteral("病历正文").toUtf8()));
        open(file(QStringLiteral("病历.txt")));
        // The open dialog is dropped from the record, so the first request below is the save
        // dialog and the final count covers 另存为 alone.
        dialogs().clear();
        // A patient is selected beforehand so that the selection of -1 after the save can be seen
        // as a change.
        const int item = w().树型框_住院患者->addItem(-1, QStringLiteral("张三"), 5, 1);
        w().树型框_住院患者->setCurrentItem(item);
        // The two documents hold different texts, so the text of the written file tells which of
        // them was saved.
        w().办公组件_处方->insertTextAtCaret(QStringLiteral("处方正文"));
        w().高级选择夹_主->setCurrentPage(2);
        saveAs(file(chosen));
        const platform::DialogRequest dialog = dialogs().shown().first();
        QCOMPARE(dialog.kind, platform::DialogRequest::SaveFile);
        QCOMPARE(dialog.filter, QStringLiteral("病历(*.ewd)"));
        QCOMPARE(dialog.startText, documentsFolder());
        QCOMPARE(ewdText(file(written)), QStringLiteral("病历正文"));
        // Where an ending was added, no second file may be left under the name as it was chosen.
        if (written != chosen)
            QVERIFY(!QFile::exists(file(chosen)));
        QCOMPARE(w().高级选择夹_主->currentPage(), 0);
        QCOMPARE(w().树型框_住院患者->currentItem(), -1);
        // The save dialog is the only request: a successful 另存为 shows no message, unlike 保存.
        QCOMPARE(dialogs().shown().size(), 1);
    }

    void saveAsOnTheStartPageDoesNothing()
    {
        w().高级选择夹_主->setCurrentPage(0);
        // No answer is queued and no request may be recorded, so the handler has to return before
        // it asks for a file.
        records::onMenuSaveAs();
        QCOMPARE(dialogs().shown().size(), 0);
    }

    void saveAsCancelledStays()
    {
        w().高级选择夹_主->setCurrentPage(1);
        dialogs().cancelFile();
        records::onMenuSaveAs();
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
    }

    // A file that cannot be written (its folder is not there) is said, and the page stays
    // shown with its patient, as before the command.
    void aFailedSaveAsIsSaidAndThePageStays()
    {
        // The selected patient must still be selected after the failure, whereas a successful save
        // clears the selection.
        const int item = w().树型框_住院患者->addItem(-1, QStringLiteral("张三"), 5, 1);
        w().树型框_住院患者->setCurrentItem(item);
        w().高级选择夹_主->setPageOff(1, false);
        w().高级选择夹_主->setCurrentPage(1);
        w().办公组件->insertTextAtCaret(QStringLiteral("病历正文"));
        dialogs().answerFile(file(QStringLiteral("无此文件夹/出院小结")));
        dialogs().answer(platform::AnswerOk);
        records::onMenuSaveAs();
        // One request is the file dialog, the other the message about the failure.
        QCOMPARE(dialogs().shown().size(), 2);
        const platform::DialogRequest said = dialogs().shown().last();
        // Only the fixed beginning is compared, since the reason after the colon may differ from
        // system to system.
        QVERIFY2(said.text.startsWith(QStringLiteral("文件保存失败：")), qPrintable(said.text));
        QCOMPARE(said.style, 16);
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
        QCOMPARE(w().树型框_住院患者->currentItem(), item);
        QVERIFY(w().办公组件->plainText().contains(QStringLiteral("病历正文")));
    }

    // 另存为 leaves the opened file as the one 保存 writes.
    void saveAfterSaveAsOverwritesTheOpenedFile()
    {
        const QString first = file(QStringLiteral("first.ewd")), second = file(QStringLiteral("second.ewd"));
        DocumentComponent source;
        source.insertTextAtCaret(QStringLiteral("一"));
        QVERIFY(writeFile(first, source.getBytes()));
        open(first);
        saveAs(second);
        QCOMPARE(openedFilePath, first);
        // 另存为 has switched to the start page, so the record page is shown again before the text is
        // changed.
        w().高级选择夹_主->setCurrentPage(1);
        w().办公组件->selectAll();
        w().办公组件->insertTextAtCaret(QStringLiteral("二"));
        dialogs().answer(platform::AnswerOk);
        fileItem("保存")->trigger();
        // The change reaches the first file, while the second keeps the text it had when 另存为 wrote
        // it.
        QCOMPARE(ewdText(first), QStringLiteral("二"));
        QCOMPARE(ewdText(second), QStringLiteral("一"));
    }

    void exit_data()
    {
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<int>("answer");
        // The column holds int, and Qt Test checks the type of each value put into a row, so the
        // enum value has to be converted.
        QTest::newRow("menu, 否") << false << int(platform::AnswerNo);
        QTest::newRow("toolbar, 否") << true << int(platform::AnswerNo);
        QTest::newRow("menu, 取消") << false << int(platform::AnswerCancel);
        QTest::newRow("toolbar, 取消") << true << int(platform::AnswerCancel);
    }
    // Through the shut-down that closes the database channels; typed text is asked about
    // first, and 取消 keeps the program running.
    void exit()
    {
        QFETCH(bool, toolbar);
        QFETCH(int, answer);
        w().高级选择夹_主->setCurrentPage(1);
        w().办公组件->insertTextAtCaret(QStringLiteral("未保存"));
        QVERIFY(w().isVisible());
        dialogs().answer(answer);
        if (toolbar)
            w().工具条1->click(31);
        else
            fileItem("退出")->trigger();
        // The whole list is compared, so the question must come exactly once and nothing may be
        // shown after it.
        QCOMPARE(dialogs().shownTexts(), QStringList{QStringLiteral("当前病历尚未保存，是否保存？")});
        // 否 ends the program without saving and 取消 keeps it running. The window, the database
        // connection and the external database must all agree with that one result.
        const bool ended = answer == platform::AnswerNo;
        QCOMPARE(!w().isVisible(), ended);
        QCOMPARE(!w().数据库连接1.isConnected(), ended);
        QCOMPARE(!w().外部数据库1.isOpen(), ended);
        QVERIFY(w().办公组件->plainText().contains(QStringLiteral("未保存")));
    }

    // Nothing typed: the program ends at once, asking nothing.
    void exitWithNothingTyped()
    {
        fileItem("退出")->trigger();
        QCOMPARE(dialogs().shown().size(), 0);
        QVERIFY(!w().isVisible());
        QVERIFY(!w().数据库连接1.isConnected());
    }

    // As a doctor would: a text file formatted with the menus and the toolbar, a watermark, a
    // formula from the combo and a picture, saved as .ewd and opened again.
    void aFormattedDocumentThroughAnEwdFile()
    {
        const QString text = file(QStringLiteral("记录.txt"));
        QVERIFY(writeFile(text, QStringLiteral("主诉：发热恶寒。\n诊断：风寒表实证。").toUtf8()));
        open(text);
        DocumentComponent *doc = w().办公组件;
        // The first line centred and bold; the caret to the end of the document.
        QTextCursor line(doc->model().textDocument());
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        doc->view()->setTextCursor(line);
        w().menuItem(w().格式, QStringLiteral("段落格式/居  中"))->trigger();
        w().工具条1->click(11);
        QTextCursor end(doc->model().textDocument());
        // Moving to the end also drops the selection, so the formula is added after the text
        // instead of replacing the first line.
        end.movePosition(QTextCursor::End);
        doc->view()->setTextCursor(end);
        // A red 生效.
        dialogs().answerColour(QColor(255, 0, 0));
        w().menuItem(w().水印, QStringLiteral("水印颜色"))->trigger();
        w().menuItem(w().水印, QStringLiteral("生效"))->trigger();
        // The formula at the caret.
        const int formula = w().组合框_常用药物->findItem(QStringLiteral("麻黄汤"));
        w().组合框_常用药物->selectItem(formula);
        dialogs().answer(platform::AnswerOk);
        // The signal is emitted by hand in place of a user's pick, after the answer for the dialog
        // it leads to has been queued.
        emit w().组合框_常用药物->activated(formula);
        // A picture.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString picturePath = file(QStringLiteral("舌象.bmp"));
        QVERIFY(picture.save(picturePath));
        dialogs().answerFile(picturePath);
        w().menuItem(w().插入, QStringLiteral("图片"))->trigger();

        w().高级选择夹_主->setCurrentPage(1);
        saveAs(file(QStringLiteral("记录")));
        // The document is emptied before the file is opened, so everything checked below must have
        // come from the file.
        doc->loadBytes({});
        open(file(QStringLiteral("记录.ewd")));

        QCOMPARE(doc->plainText(), QStringLiteral("主诉：发热恶寒。\n诊断：风寒表实证。麻黄 9g，桂枝 6g，苦杏仁 6g，"
                                                  "炙甘草 3g/水煎服，温覆取微汗"));
        QTextCursor first(doc->model().textDocument());
        // charFormat describes the character before the cursor, so position 2 looks at the second
        // character, well inside the bold first line.
        first.setPosition(2);
        QCOMPARE(first.charFormat().fontWeight(), int(QFont::Bold));
        // The mask leaves only the horizontal bits, so a vertical flag cannot upset the
        // comparison.
        QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(doc->watermarkText(), QStringLiteral("生效"));
        // Red is in the lowest byte of this number: QColor(255, 0, 0) comes back as 0x0000FF, not
        // as 0xFF0000.
        QCOMPARE(doc->watermarkColour(), 0x0000FF);
        QCOMPARE(doc->model().floatingObjects().size(), 1);
        // The size is that of the picture in pixels, 40 by 30, and the corner at 200, 200 is where
        // the insertion put it.
        QCOMPARE(doc->model().floatingObjects().first().rect, QRectF(200, 200, 40, 30));

        // The flag is set inside the form's answer, which runs during the click, so it shows that
        // the preview window really opened.
        bool previewed = false;
        dialogs().answerForm([&](QDialog &form) {
            previewed = form.windowTitle() == QStringLiteral("打印预览");
            return int(QDialog::Accepted);
        });
        w().工具条1->click(20);
        QVERIFY(previewed);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the .moc file included below has to
// supply its meta-object code; without it the program does not link.
QTEST_MAIN(TestDocumentFiles)
#include "test_documentfiles.moc"
