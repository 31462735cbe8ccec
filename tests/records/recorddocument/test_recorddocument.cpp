// The record document as the user meets it: the protection of each thing loaded and the sign
// of a refused keystroke, a stored page that cannot be read, and the question before typed
// text would be thrown away. Driven through the tree, the combo, the menus and the tabs.
#include <QAction>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "patients/inpatienttree.h"
#include "patients/patienttest.h"
#include "platform/document/documentcomponent.h"
#include "platform/document/pagedview.h"
#include "platform/ui/combobox.h"
#include "platform/ui/statusbarparts.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;
using namespace patienttest;

namespace {

const QString kQuestion = QStringLiteral("当前病历尚未保存，是否保存？");

QString textOf(const QByteArray &bytes)
{
    platform::DocumentComponent document;
    document.loadBytes(bytes);
    return document.plainText();
}

} // namespace

class TestRecordDocument : public QObject {
    Q_OBJECT

    StartedWindow started;
    MainWindow &w() { return started.window(); }
    ScriptedDialogs &dialogs() { return started.dialogs(); }
    platform::TreeView *tree() { return w().树型框_住院患者; }

    void addPage(const QString &table, const QString &key, const QString &type, const QByteArray &bytes)
    {
        QVERIFY(w().外部数据库1.execute(
            QStringLiteral("INSERT INTO \"%1\" (\"编号\", \"检索\", \"病历\", \"标题\", \"数据\") VALUES (1, ?, ?, ?, ?)").arg(table),
            {key, type, key + type, bytes}));
    }
    QString storedText(const QString &title, const QString &table = QStringLiteral("在院病历"))
    {
        platform::RecordSet rs;
        rs.bind(w().数据库连接1);
        rs.open(QStringLiteral("SELECT \"数据\" FROM \"%1\" WHERE \"标题\" = ?").arg(table), {title});
        return textOf(rs.bytes(QStringLiteral("数据")));
    }
    // The user picking the patient in the tree.
    void pick(qint64 id)
    {
        tree()->setCurrentItem(itemWithValue(tree(), id));
    }
    void showAllPatients()
    {
        w().单选框_全部患者1->setChecked(true);
        patients::reloadInpatientTree();
    }
    QAction *item(QMenu *menu, const char *caption) { return w().menuItem(menu, QString::fromUtf8(caption)); }
    void typeIntoRecordDocument(const QString &text)
    {
        QWidget *view = w().办公组件->view();
        view->setFocus();
        QTest::keyClicks(view, text);
    }

private slots:
    void init()
    {
        QVERIFY(started.start());
    }
    void cleanup()
    {
        QCOMPARE(dialogs().pending(), 0);
        started.stop();
    }

    // After a 待结 patient's pages were shown, each load gets its own protection: a new page,
    // a template, the reference document and an opened file are written; a refused key shows
    // a sign in the status bar.
    void eachLoadSetsItsProtection_data()
    {
        QTest::addColumn<int>("load");
        QTest::newRow("a new page for a 待结 patient without pages") << 0;
        QTest::newRow("a format template") << 1;
        QTest::newRow("the reference document") << 2;
        QTest::newRow("a file opened") << 3;
    }
    void eachLoadSetsItsProtection()
    {
        QFETCH(int, load);
        QVERIFY(addPatient(w().数据库连接1, {.id = 1, .name = QStringLiteral("张三"), .inpatientNumber = 12}, QStringLiteral("待结病人")));
        QVERIFY(addPatient(w().数据库连接1, {.id = 2, .name = QStringLiteral("李四"), .inpatientNumber = 13}, QStringLiteral("待结病人")));
        addPage(QStringLiteral("待结病历"), QStringLiteral("张三12"), QStringLiteral("首次病程录"), documentWithText(QStringLiteral("结算前")));
        chooseState(w(), 2);
        showAllPatients();
        pick(1);
        QVERIFY(w().办公组件->documentMode());
        typeIntoRecordDocument(QStringLiteral("x"));
        QVERIFY(!w().状态条1->currentMessage().isEmpty()); // the refused key is not silent
        QVERIFY(!w().办公组件->plainText().contains(u'x'));

        const QString file = started.folder().path() + QStringLiteral("/外来.txt");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("外来文本");
        }
        switch (load) {
        case 0:
            pick(2);
            item(w().添加病程, "首次病程")->trigger();
            break;
        case 1:
            item(w().格式模版, "首次病程")->trigger();
            break;
        case 2:
            item(w().资料, "资料")->trigger();
            break;
        case 3:
            dialogs().answerFile(file);
            item(w().文件, "打开")->trigger();
            break;
        }
        QVERIFY(!w().办公组件->documentMode());
        w().办公组件->setZoom(100);
        typeIntoRecordDocument(QStringLiteral("y"));
        QVERIFY(w().办公组件->plainText().contains(u'y'));
    }

    // A stored page the reader refuses is said so, and its blank stand-in is never saved
    // over it; another page loaded afterwards saves as usual.
    void anUnreadablePageIsSaidSoAndNotSavedOver_data()
    {
        QTest::addColumn<bool>("throughTheMenu");
        QTest::newRow("listed when the patient is picked") << false;
        QTest::newRow("opened by its menu item") << true;
    }
    void anUnreadablePageIsSaidSoAndNotSavedOver()
    {
        QFETCH(bool, throughTheMenu);
        QVERIFY(addPatient(w().数据库连接1, {.id = 1, .name = QStringLiteral("张三"), .inpatientNumber = 12}));
        QByteArray damaged = documentWithText(QStringLiteral("原有病历"));
        damaged.chop(damaged.size() / 2);
        addPage(QStringLiteral("在院病历"), QStringLiteral("张三12"), QStringLiteral("首次病程录"), damaged);
        addPage(QStringLiteral("在院病历"), QStringLiteral("张三12"), QStringLiteral("手术记录"), documentWithText(QStringLiteral("手术")));
        showAllPatients();
        const QString unreadable = QStringLiteral("  该病历无法读取（已损坏，或由更新版本的程序保存），为保护原有病历，此页不能保存！");
        dialogs().answer(platform::AnswerOk);
        pick(1);
        QCOMPARE(dialogs().shownTexts().last(), unreadable);
        if (throughTheMenu) {
            w().组合框_病历类型->selectItem(1);
            emit w().组合框_病历类型->activated(1); // 手术记录, readable
            dialogs().answer(platform::AnswerOk);
            item(w().添加病程, "首次病程")->trigger();
            QCOMPARE(dialogs().shownTexts().last(), unreadable);
        }
        w().办公组件->insertTextAtCaret(QStringLiteral("空白页上写的"));
        dialogs().answer(platform::AnswerOk);
        w().图形按钮8->click();
        QCOMPARE(dialogs().shownTexts().last(), QStringLiteral("  当前病历未能读取，不能保存，以免覆盖原有病历！"));
        {
            platform::RecordSet rs;
            rs.bind(w().数据库连接1);
            QVERIFY(rs.open(QStringLiteral("SELECT \"数据\" FROM \"在院病历\" WHERE \"标题\" = '张三12首次病程录'")));
            QCOMPARE(rs.bytes(QStringLiteral("数据")), damaged);
        }

        // Another page loaded: its save is the usual one. The typed text is asked about first.
        dialogs().answer(platform::AnswerNo);
        const int surgery = w().组合框_病历类型->findItem(QStringLiteral("手术记录"));
        w().组合框_病历类型->selectItem(surgery);
        emit w().组合框_病历类型->activated(surgery);
        w().办公组件->insertTextAtCaret(QStringLiteral("术后补记"));
        dialogs().answer(platform::AnswerOk);
        w().图形按钮8->click();
        QCOMPARE(dialogs().shownTexts().last(), QStringLiteral("[ 张三12手术记录 ] 已保存!"));
        QVERIFY(storedText(QStringLiteral("张三12手术记录")).contains(QStringLiteral("术后补记")));
    }

    // A discharged patient gets no new page: the page shown stays the page a save writes,
    // not the type asked for.
    void aPageRefusedToADischargedPatientLeavesTheShownPageTheOneSaved()
    {
        QVERIFY(addPatient(w().数据库连接1, {.id = 1, .name = QStringLiteral("张三"), .inpatientNumber = 12}, QStringLiteral("出院病人")));
        addPage(QStringLiteral("出院病历"), QStringLiteral("张三12"), QStringLiteral("首次病程录"), documentWithText(QStringLiteral("出院前")));
        chooseState(w(), 1);
        showAllPatients();
        pick(1);
        item(w().添加病程, "手术记录")->trigger();
        QCOMPARE(dialogs().shown().size(), 0);
        QVERIFY(w().办公组件->plainText().contains(QStringLiteral("出院前")));
        w().办公组件->insertTextAtCaret(QStringLiteral("补记"));
        dialogs().answer(platform::AnswerOk);
        w().图形按钮8->click();
        QCOMPARE(dialogs().shownTexts().last(), QStringLiteral("[ 张三12首次病程录 ] 已保存!"));
        QVERIFY(storedText(QStringLiteral("张三12首次病程录"), QStringLiteral("出院病历")).contains(QStringLiteral("补记")));
        platform::RecordSet rs;
        rs.bind(w().数据库连接1);
        QVERIFY(rs.open(QStringLiteral("SELECT \"标题\" FROM \"出院病历\"")));
        QCOMPARE(rs.recordCount(), 1);
    }

    // Typed into 张三's 首次病程录, then the user goes elsewhere: 取消 stays with the text, 否
    // goes on without saving, 是 saves as the record bar's save does and goes on.
    void typedTextIsAskedAboutBeforeItIsReplaced_data()
    {
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("answer");
        const char *moves[] = {"another patient", "another record type", "another left page", "a format template",
                               "打开", "a new page", "资料", "another patient category"};
        for (int m = 0; m < 8; ++m) {
            for (int answer : {int(platform::AnswerCancel), int(platform::AnswerNo), int(platform::AnswerYes)}) {
                const char *name = answer == platform::AnswerCancel ? "取消" : answer == platform::AnswerNo ? "否" : "是";
                QTest::addRow("%s, %s", moves[m], name) << m << answer;
            }
        }
    }
    void typedTextIsAskedAboutBeforeItIsReplaced()
    {
        QFETCH(int, move);
        QFETCH(int, answer);
        QVERIFY(addPatient(w().数据库连接1, {.id = 1, .name = QStringLiteral("张三"), .inpatientNumber = 12}));
        QVERIFY(addPatient(w().数据库连接1, {.id = 2, .name = QStringLiteral("李四"), .inpatientNumber = 13}));
        addPage(QStringLiteral("在院病历"), QStringLiteral("张三12"), QStringLiteral("首次病程录"), documentWithText(QStringLiteral("旧文")));
        addPage(QStringLiteral("在院病历"), QStringLiteral("张三12"), QStringLiteral("手术记录"), documentWithText(QStringLiteral("手术")));
        addPage(QStringLiteral("在院病历"), QStringLiteral("李四13"), QStringLiteral("首次病程录"), documentWithText(QStringLiteral("李四的")));
        showAllPatients();
        pick(1);
        QCOMPARE(currentRecordType, QStringLiteral("首次病程录"));
        w().办公组件->insertTextAtCaret(QStringLiteral("新写的"));

        dialogs().answer(answer);
        if (answer == platform::AnswerYes)
            dialogs().answer(platform::AnswerOk); // "[ 张三12首次病程录 ] 已保存!"
        const QString file = started.folder().path() + QStringLiteral("/外来.txt");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("外来文本");
        }
        if (move == 4 && answer != platform::AnswerCancel)
            dialogs().answerFile(file);
        switch (move) {
        case 0:
            pick(2);
            break;
        case 1: {
            const int surgery = w().组合框_病历类型->findItem(QStringLiteral("手术记录"));
            w().组合框_病历类型->selectItem(surgery);
            emit w().组合框_病历类型->activated(surgery);
            break;
        }
        case 2:
            w().高级选择夹_左->setCurrentPage(2);
            break;
        case 3:
            item(w().格式模版, "首次病程")->trigger();
            break;
        case 4:
            item(w().文件, "打开")->trigger();
            break;
        case 5:
            item(w().添加病程, "手术记录")->trigger();
            break;
        case 6:
            item(w().资料, "资料")->trigger();
            break;
        case 7:
            chooseState(w(), 1); // 出院
            break;
        }
        QCOMPARE(dialogs().shownTexts().first(), kQuestion);
        QCOMPARE(dialogs().shown().first().style & 0x0F, 3); // 是 / 否 / 取消
        const bool stayed = answer == platform::AnswerCancel;
        if (stayed) {
            QVERIFY(w().办公组件->plainText().contains(QStringLiteral("新写的")));
            QCOMPARE(currentRecordType, QStringLiteral("首次病程录"));
            QCOMPARE(w().组合框_病历类型->selectedText(), QStringLiteral("首次病程录"));
            QCOMPARE(currentPatient.name, QStringLiteral("张三"));
            QCOMPARE(tree()->itemValue(tree()->currentItem()), 1);
            QCOMPARE(w().高级选择夹_左->currentPage(), 0);
            QCOMPARE(w().组合框_患者分类->selectedText(), QStringLiteral("在院"));
            QCOMPARE(patientState, 1);
        } else if (move == 2 || move == 7) {
            // The other side or list closes the record view; nothing more is asked about that text.
            QVERIFY(w().高级选择夹_主->isPageOff(1));
            QVERIFY(!w().办公组件->isModified());
        } else {
            QVERIFY(!w().办公组件->plainText().contains(QStringLiteral("新写的")));
        }
        QCOMPARE(storedText(QStringLiteral("张三12首次病程录")).contains(QStringLiteral("新写的")), answer == platform::AnswerYes);
    }

    // Nothing typed: a page just made from its template, or just listed, goes without a question.
    void untouchedPagesGoWithoutAQuestion()
    {
        QVERIFY(addPatient(w().数据库连接1, {.id = 1, .name = QStringLiteral("张三"), .inpatientNumber = 12}));
        QVERIFY(addPatient(w().数据库连接1, {.id = 2, .name = QStringLiteral("李四"), .inpatientNumber = 13}));
        addPage(QStringLiteral("在院病历"), QStringLiteral("李四13"), QStringLiteral("首次病程录"), documentWithText(QStringLiteral("李四的")));
        showAllPatients();
        pick(1);
        item(w().添加病程, "住院患者处方")->trigger();
        QVERIFY(w().办公组件->fieldText(QStringLiteral("RQ")).contains(u'年'));
        pick(2);
        item(w().添加病程, "首次病程")->trigger();
        pick(1);
        QCOMPARE(dialogs().shown().size(), 0);
        QCOMPARE(currentPatient.name, QStringLiteral("张三"));
    }

    // A click queued while the tree fills cannot start a second fill inside the first. (The
    // initials box stays enabled so that no typed key is lost; the tree test types into it.)
    void aReloadNeverNests()
    {
        for (qint64 id : {1, 2})
            QVERIFY(addPatient(w().数据库连接1, {.id = id, .name = QStringLiteral("病人%1").arg(id),
                                                 .admitted = todayAtMidnight(), .inpatientNumber = 10 + id}));
        QList<bool> enabledWhileFilling;
        QTimer::singleShot(0, &w(), [&] {
            for (QWidget *control : std::initializer_list<QWidget *>{w().单选框_今日患者1, w().单选框_全部患者1, w().组合框6,
                                                                     w().组合框_患者分类})
                enabledWhileFilling << control->isEnabled();
            w().单选框_全部患者1->click();
        });
        patients::reloadInpatientTree();
        QCOMPARE(enabledWhileFilling, QList<bool>(4, false));
        QCOMPARE(listedNames(tree()), (QStringList{QStringLiteral("病人2"), QStringLiteral("病人1")}));
        QVERIFY(w().单选框_全部患者1->isEnabled() && w().组合框6->isEnabled());
    }
};

QTEST_MAIN(TestRecordDocument)
#include "test_recorddocument.moc"
