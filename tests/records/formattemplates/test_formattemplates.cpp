// The 格式模版 menu, the template bar's save and the reference document, driven through the
// real menu items of the main window.
#include <QAction>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/ui/tabcontrol.h"
#include "records/formattemplates.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;

// Each test and data row runs in a window of its own. The tests compare three things: what the
// component shows, what the template table or the reference file holds, and which dialogs were
// recorded on the way.
class TestFormatTemplates : public QObject {
    Q_OBJECT

    StartedWindow started;
    MainWindow &w() { return started.window(); }

    // Reads the bytes directly from the table, so a test sees what was really stored and not what
    // the component shows. When no row has the key the result is empty, which the last test uses
    // to show that a template is gone.
    QByteArray storedTemplate(const QString &key)
    {
        platform::RecordSet rs;
        rs.bind(w().数据库连接1);
        rs.open(QStringLiteral("SELECT \"A4数据\" FROM \"格式模板\" WHERE \"检索\" = ?"), {key});
        return rs.bytes(QStringLiteral("A4数据"));
    }
    // A path with a slash reaches into a submenu. A failed QVERIFY2 leaves only this helper: the
    // test is marked as failed, but the function that called it goes on.
    void trigger(const QString &path)
    {
        QAction *action = w().menuItem(w().格式模版, path);
        QVERIFY2(action, qPrintable(path));
        action->trigger();
    }

private slots:
    void init()
    {
        QVERIFY(started.start());
    }
    void cleanup()
    {
        QCOMPARE(started.dialogs().pending(), 0);
        started.stop();
    }

    void menuItemsOpenTheirKeys_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");
        // The caption and the key may differ: 手术记录 opens the template stored as 术后病程, and the two
        // rows after it share one key. The label and the table go by the key.
        QTest::newRow("手术记录 opens 术后病程") << "手术记录" << "术后病程" << "brh";
        QTest::newRow("长期医瞩") << "长期医瞩" << "急危重病例讨论" << "sj";
        QTest::newRow("急危重症病例讨论") << "急危重症病例讨论" << "急危重病例讨论" << "sj";
        // An empty field name means that no field is looked for in this template.
        QTest::newRow("百瘫评分表") << "百瘫评分表" << "面瘫评分表" << "";
        QTest::newRow("submenu") << "住院病历/女住院病历[中医]" << "女中医住院病历" << "ZYH";
        QTest::newRow("诊断证明单") << "诊断证明单" << "诊断证明" << "mzh";
    }
    void menuItemsOpenTheirKeys()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QFETCH(QString, field);
        // The bar is shown first, so finding it hidden afterwards proves that the command hid it.
        w().外形框7->show();
        trigger(item);
        QCOMPARE(w().透明标签7->text(), QStringLiteral("格式模板：") + key);
        // isHidden looks at the widget's own state, so the check does not depend on whether its
        // parents are on the screen.
        QVERIFY(!w().外形框3->isHidden());
        QVERIFY(w().外形框7->isHidden()); // a template hides the outpatient bar
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
        QCOMPARE(w().高级选择夹_主->pageCaption(1), QStringLiteral("格式模板"));
        QCOMPARE(w().办公组件->getBytes().isEmpty(), false);
        if (!field.isEmpty())
            QVERIFY(w().办公组件->hasField(field));
    }

    void anEditedTemplateReplacesTheStoredOneOnlyAfterYes()
    {
        trigger(QStringLiteral("机动模版"));
        // The menu caption is 机动模版 but the row is stored under 机动1, so the table has to be read
        // with the latter.
        const QByteArray before = storedTemplate(QStringLiteral("机动1"));
        w().办公组件->insertTextAtCaret(QStringLiteral("本院修改"));

        // The first save is answered with 否 and must leave the row as it was. The edit stays in
        // the component, so the second save can store it without typing it again.
        started.dialogs().answer(platform::AnswerNo);
        records::onTemplateSaveClicked();
        QCOMPARE(storedTemplate(QStringLiteral("机动1")), before);

        started.dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk);
        w().图形按钮1->click();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("模板 [ 机动1 ] 替换成功!"));
        // Three dialogs are recorded: the question answered 否, the question answered 是, and the
        // success message. Index 1 is therefore the second question.
        QCOMPARE(started.dialogs().shown()[1].style, 36);
        platform::DocumentComponent reread;
        // The stored bytes are loaded into a new component, which shows that the row holds a
        // readable document with the edit in it.
        QVERIFY(reread.loadBytes(storedTemplate(QStringLiteral("机动1"))));
        QVERIFY(reread.plainText().contains(QStringLiteral("本院修改")));
    }

    void theReferenceDocumentRoundTripsThroughItsFile()
    {
        w().外形框7->show();
        // The file must not exist yet, because the test expects the reference document to open
        // empty.
        QVERIFY(!QFile::exists(materialsFilePath));
        w().menuItem(w().资料, QStringLiteral("资料"))->trigger();
        QVERIFY(w().办公组件->isEmpty());
        QVERIFY(!w().外形框7->isHidden()); // the reference document keeps the outpatient bar
        QCOMPARE(w().透明标签7->text(), QStringLiteral("资料："));
        w().办公组件->insertTextAtCaret(QStringLiteral("常用检验参考值"));
        // One answer is enough, for the success message. A question before the save would use it
        // up, and the comparison of the whole list of texts would fail.
        started.dialogs().answer(platform::AnswerOk);
        records::onTemplateSaveClicked(); // no question
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("保存成功！")});
        QVERIFY(QFile::exists(materialsFilePath));

        // The component is emptied before the document is opened again, so the text found
        // afterwards must have come from the file.
        w().办公组件->loadBytes({});
        records::onMenuMaterials();
        QVERIFY(w().办公组件->plainText().contains(QStringLiteral("常用检验参考值")));
    }

    // A reference file the program cannot read (damaged, or written by a newer version) is
    // reported, and no save replaces it until it can be read again.
    void anUnreadableReferenceFileIsNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("reason");
        platform::DocumentComponent good;
        good.insertTextAtCaret(QStringLiteral("常用检验参考值"));
        QByteArray damaged = good.getBytes();
        // One byte in the middle is changed and the size kept, so the expected reason is the
        // checksum. The other row changes the byte at offset 8 to get the message about a newer
        // version.
        damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
        QByteArray newer = good.getBytes();
        newer[8] = 2;
        QTest::newRow("damaged") << damaged << QStringLiteral("校验和不符");
        QTest::newRow("newer format") << newer << QStringLiteral("较新版本");
    }
    void anUnreadableReferenceFileIsNeverOverwritten()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, reason);
        QFile file(materialsFilePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(stored);
        // The file is closed so that the bytes are on disk before the menu command reads them.
        file.close();

        started.dialogs().answer(platform::AnswerOk);
        w().menuItem(w().资料, QStringLiteral("资料"))->trigger();
        QCOMPARE(started.dialogs().shown().size(), 1);
        QVERIFY(started.dialogs().shownTexts().last().startsWith(QStringLiteral("资料文件无法读取")));
        QVERIFY2(started.dialogs().shownTexts().last().contains(reason), qPrintable(started.dialogs().shownTexts().last()));
        QCOMPARE(started.dialogs().shown().last().style, 16);

        // Text is typed after the failed read, so there is something to save and the button would
        // have new content to write over the file.
        w().办公组件->insertTextAtCaret(QStringLiteral("新写的"));
        started.dialogs().answer(platform::AnswerOk);
        QTest::mouseClick(w().图形按钮1, Qt::LeftButton);
        // The second request is the answer to the save. It may not be the success message, and the
        // file must still hold exactly the bytes written above.
        QCOMPARE(started.dialogs().shown().size(), 2);
        QVERIFY(!started.dialogs().shownTexts().contains(QStringLiteral("保存成功！")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stored);
        // The reading handle is closed before the restored document is written to the same path.
        file.close();

        // Once the file is readable again (restored from a copy), it opens and saves as before.
        platform::DocumentComponent restored;
        restored.insertTextAtCaret(QStringLiteral("恢复的资料"));
        QCOMPARE(restored.saveFile(materialsFilePath), 1);
        // The text typed after the failed read is still unsaved, so opening the document again
        // asks first; 否 lets the restored file be loaded over it.
        started.dialogs().answer(platform::AnswerNo); // the unsaved edits are given up
        records::onMenuMaterials();
        QCOMPARE(w().办公组件->plainText(), QStringLiteral("恢复的资料"));
        started.dialogs().answer(platform::AnswerOk);
        // Saving works again after the successful read, so the earlier refusal lasted only as long
        // as the file could not be read.
        QTest::mouseClick(w().图形按钮1, Qt::LeftButton);
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("保存成功！"));
    }

    // A stored template the program cannot read is said so, and the bar's save never
    // replaces it with what was shown in its place.
    void anUnreadableStoredTemplateIsNeverReplaced()
    {
        QByteArray damaged = storedTemplate(QStringLiteral("机动1"));
        damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
        // The row is changed through 外部数据库1, while storedTemplate reads through 数据库连接1; both work
        // on the same table. The bytes are passed as a parameter and not written into the
        // statement.
        QVERIFY(w().外部数据库1.execute(QStringLiteral("UPDATE \"格式模板\" SET \"A4数据\" = ? WHERE \"检索\" = '机动1'"),
                                       {damaged}));

        started.dialogs().answer(platform::AnswerOk);
        trigger(QStringLiteral("机动模版"));
        QCOMPARE(started.dialogs().shown().size(), 1);
        QVERIFY2(started.dialogs().shownTexts().last().contains(QStringLiteral("模板无法读取")),
                 qPrintable(started.dialogs().shownTexts().last()));
        QCOMPARE(started.dialogs().shown().last().style, 16);

        w().办公组件->insertTextAtCaret(QStringLiteral("新写的"));
        // A single answer is queued for the save: it is refused with one message, with no question
        // whether to replace the template.
        started.dialogs().answer(platform::AnswerOk);
        QTest::mouseClick(w().图形按钮1, Qt::LeftButton);
        QCOMPARE(started.dialogs().shown().size(), 2);
        QVERIFY(!started.dialogs().shownTexts().last().contains(QStringLiteral("替换成功")));
        // The damaged bytes must still be in the row unchanged, since they may be all that is left
        // of the template.
        QCOMPARE(storedTemplate(QStringLiteral("机动1")), damaged);

        // Another template, readable, opens and is replaced as before.
        started.dialogs().answer(platform::AnswerNo); // the text typed is given up
        trigger(QStringLiteral("死亡记录"));
        w().办公组件->insertTextAtCaret(QStringLiteral("本院修改"));
        started.dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk);
        QTest::mouseClick(w().图形按钮1, Qt::LeftButton);
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("模板 [ 死亡记录 ] 替换成功!"));
    }

    void theReplacementWindowTakesOnlyReadableDocuments()
    {
        QString error;
        // This test loads the package itself, because the class has no set-up that does so, and
        // releases it in its last line.
        QVERIFY2(platform::loadPackage(platform::packageFileName(), &error), qPrintable(error));
        platform::DocumentComponent document;
        document.insertTextAtCaret(QStringLiteral("外来模板"));
        const QString good = started.folder().path() + QStringLiteral("/good.ewd");
        QCOMPARE(document.saveFile(good), 1);
        const QString bad = started.folder().path() + QStringLiteral("/bad.ewd");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a document");
        file.close();
        const QByteArray before = storedTemplate(QStringLiteral("处方"));

        // Chooses the key and the file in the window and presses 替换.
        auto replaceWith = [](const QString &path) {
            // The path is captured by value because the returned function runs later, when the
            // call that made it is long over.
            return [path](QDialog &form) {
                auto *list = form.findChild<QListWidget *>();
                // The match must be exact, so that another key which merely contains 处方 is not
                // chosen.
                const auto matches = list->findItems(QStringLiteral("处方"), Qt::MatchExactly);
                list->setCurrentItem(matches.value(0));
                // The buttons are gone through twice, so that the file is chosen before 替换 is
                // pressed, whatever order findChildren lists them in.
                for (QPushButton *button : form.findChildren<QPushButton *>()) {
                    if (button->text() == QStringLiteral("选择文件…"))
                        button->click();
                }
                for (QPushButton *button : form.findChildren<QPushButton *>()) {
                    if (button->text() == QStringLiteral("替换"))
                        button->click();
                }
                // The replacement has already happened during the clicks; this value only closes
                // the window.
                return int(QDialog::Rejected);
            };
        };
        // The form's answer comes first because the file dialog and the messages appear while its
        // function is running. The bad file needs no 是, as it is refused before any question is
        // asked.
        started.dialogs().answerForm(replaceWith(bad)).answerFile(bad).answer(platform::AnswerOk);
        records::onMenuRemoteTemplateReplace();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("  所选文件不是有效的病历文档！"));
        QCOMPARE(storedTemplate(QStringLiteral("处方")), before);

        started.dialogs().answerForm(replaceWith(good)).answerFile(good).answer(platform::AnswerYes).answer(platform::AnswerOk);
        records::onMenuRemoteTemplateReplace();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("模板 [ 处方 ] 替换成功!"));
        // The replaced bytes are kept so that the row can be put back after it has been deleted
        // below.
        const QByteArray replaced = storedTemplate(QStringLiteral("处方"));

        // The template listed when the window opened is gone when 替换 is pressed: nothing is
        // replaced, and the message says so.
        auto afterTheRowIsGone = [this, replaceWith, good](QDialog &form) {
            // The row is deleted when the window is already open and has listed the key, but
            // before the file is chosen and 替换 is pressed.
            w().数据库连接1.execute(QStringLiteral("DELETE FROM \"格式模板\" WHERE \"检索\" = '处方'"));
            return replaceWith(good)(form);
        };
        started.dialogs().answerForm(afterTheRowIsGone).answerFile(good).answer(platform::AnswerYes).answer(platform::AnswerOk);
        records::onMenuRemoteTemplateReplace();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("  格式模板中没有 [ 处方 ] 这个模板，未替换任何模板！"));
        QCOMPARE(started.dialogs().shown().last().style, 16);
        // The row must still be missing: the replacement may change an existing template but not
        // create one.
        QVERIFY(storedTemplate(QStringLiteral("处方")).isEmpty());
        // With the row put back, the check below reads the bytes that the successful replacement
        // had stored.
        QVERIFY(w().数据库连接1.execute(QStringLiteral("INSERT INTO \"格式模板\" VALUES ('处方', ?)"), {replaced}));
        platform::DocumentComponent reread;
        QVERIFY(reread.loadBytes(storedTemplate(QStringLiteral("处方"))));
        QVERIFY(reread.plainText().contains(QStringLiteral("外来模板")));
        platform::releasePackage(platform::packageFileName());
    }
};

QTEST_MAIN(TestFormatTemplates)
#include "test_formattemplates.moc"
