// The companion library's windows over the lists of the database (common formulas, usage
// texts, doctors, procedure texts) and the TCM-Western disease table, driven through
// scripted forms.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "package/packagetest.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/database/sqlvalue.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "platform/settings.h"
#include "support/fixture.h"
#include "support/forms.h"

using namespace platform;
using testsupport::ScriptedDialogs;
using testsupport::child;
using testsupport::click;

namespace {

// Opens the companion library's maintenance windows, works them as a user would, and compares the
// rows left in the database with those that were there before. A window test queues its form
// script and message box answers in ScriptedDialogs first, then calls open(), which returns once
// the window is done. Values read inside the script are judged afterwards, together with
// messages() and stored(), which reads the table over a connection of its own. init() gives each
// test and each data row a new program folder, so added rows, triggers and dropped tables never
// reach the next one.
enum Window { CommonDrugs, UsageMethods, Doctors, Procedures };

// The password and the kind are parameters so that a test can pass wrong ones. The doctors' window
// takes no kind, so the argument is ignored there, and its refusal can only be provoked with a
// wrong password.
void open(Window window, const QString &password, const QString &kind = QStringLiteral("access"))
{
    switch (window) {
    case CommonDrugs:
        return package::常用药物维护(QString(), password, kind);
    case UsageMethods:
        return package::服用方法维护(QString(), password, kind);
    case Doctors:
        return package::管理员权限管理(QString(), password);
    case Procedures:
        return package::操作规范(QString(), password, kind);
    }
}

// The edit box of a column, a line or a text box.
void typeInto(QDialog &form, const QString &column, const QString &text)
{
    // The windows name an edit box 编辑框_ plus the column's name, so a test needs only the
    // database's column names. The lookup is for QWidget because the box may be of either class.
    QWidget *edit = form.findChild<QWidget *>(QStringLiteral("编辑框_") + column);
    QVERIFY2(edit, qPrintable(column));
    // A box that is not a QLineEdit is taken to be a QPlainTextEdit, which keeps the line breaks
    // of the procedure texts.
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        line->setText(text);
    else
        qobject_cast<QPlainTextEdit *>(edit)->setPlainText(text);
}

// QVERIFY2 leaves a function with a plain return and so cannot be used where a value is returned.
// The column must therefore name a box the window has.
QString typedIn(QDialog &form, const QString &column)
{
    QWidget *edit = form.findChild<QWidget *>(QStringLiteral("编辑框_") + column);
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        return line->text();
    return qobject_cast<QPlainTextEdit *>(edit)->toPlainText();
}

// The two lists run in parallel: values needs at least one entry for each column. Boxes of columns
// not listed keep their text.
void typeAll(QDialog &form, const QStringList &columns, const QStringList &values)
{
    for (int c = 0; c < columns.size(); ++c)
        typeInto(form, columns[c], values[c]);
}

// The first column's text of every row the list shows.
QStringList listed(QDialog &form, const char *table = "表格_列表")
{
    // The texts keep the order of the rows on screen, so two results can be compared as whole
    // lists, as the search test does.
    QStringList texts;
    auto *list = child<QTableWidget>(form, table);
    for (int r = 0; r < list->rowCount(); ++r)
        texts << list->item(r, 0)->text();
    return texts;
}

// Picks the first row whose first cell equals the text exactly. If the window asks about unsaved
// text, it does so inside this call, so the answer has to be queued beforehand.
void selectListed(QDialog &form, const QString &text)
{
    auto *list = child<QTableWidget>(form, "表格_列表");
    for (int r = 0; r < list->rowCount(); ++r) {
        if (list->item(r, 0)->text() == text) {
            list->selectRow(r);
            return;
        }
    }
    // A failure here ends only this helper. The script that called it goes on, and the test is
    // still marked as failed.
    QFAIL(qPrintable(QStringLiteral("not listed: ") + text));
}

// The texts of the message boxes shown, without the forms.
QStringList messages(const ScriptedDialogs &dialogs)
{
    // The order is the order of showing, so a test can tell a question from the failure message
    // that follows it.
    QStringList texts;
    for (const DialogRequest &r : dialogs.shown()) {
        if (r.kind == DialogRequest::Message)
            texts << r.text;
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots: the library is loaded once for all of them, while init() and
// cleanup() surround each test and each row of a _data table. The helpers above the slots are not
// tests and work on the current folder_, so they can be used only between init() and cleanup().
class TestPackageMaintenanceWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ProgramFolder> folder_;

    // Reads the table directly, so a test sees what really reached the database and not what the
    // window displays. A failed connection gives one marker row, because a function returning a
    // value cannot use QVERIFY; a table that cannot be read gives an empty list.
    QList<QStringList> stored(const QString &table, const QStringList &columns)
    {
        DatabaseConnection connection;
        if (!connection.connect(folder_->databasePath(), folder_->password()))
            return {{QStringLiteral("cannot connect")}};
        // Identifiers cannot be bound as parameters, so the names go into the statement text and
        // are quoted first.
        QStringList quoted;
        for (const QString &c : columns)
            quoted << quoteIdentifier(c);
        RecordSet records;
        records.bind(connection);
        QList<QStringList> rows;
        // Ordering by rowid puts a newly added row last and leaves an updated row in its place.
        // The comparisons with "before" rely on this.
        if (records.open(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted.join(u','), quoteIdentifier(table)))) {
            for (; !records.isAtEnd(); records.moveNext()) {
                QStringList row;
                for (const QString &c : columns)
                    row << records.text(c);
                rows << row;
            }
        }
        records.close();
        return rows;
    }

    // Changes the database behind the windows' back: it sets up a trigger, deletes a row or drops
    // a table. The connection ends with the call, so nothing of it stays open while a window
    // works.
    void execute(const QString &statement)
    {
        DatabaseConnection connection;
        QVERIFY(connection.connect(folder_->databasePath(), folder_->password()));
        QVERIFY2(connection.execute(statement), qPrintable(connection.lastError()));
    }

private slots:
    // The window functions live in the companion library, so it must be loaded before the first
    // test opens one.
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }

    void init()
    {
        folder_ = std::make_unique<testsupport::ProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
    }
    // Runs after a failed test too, so the folder object is gone before the next one is made.
    void cleanup() { folder_.reset(); }

    // Each row names a window, the start of its title, its table and columns, a row to add and the
    // row it is changed into. The first column is the one the list shows, and the changed row is
    // found again by it, so that text must not belong to a row already there. The window travels
    // as an int because the enum is not registered as a metatype.
    void addChangeAndDelete_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("常用药物维护") << int(CommonDrugs) << "常用药物维护" << "其他药物"
                                << QStringList{"方名", "组成", "用法"}
                                << QStringList{"牡蛎散", "黄芪 30g，麻黄根 9g，煅牡蛎 30g", "为粗散，每服9g，加小麦30g，水煎温服"}
                                << QStringList{"牡蛎散加味", "黄芪 30g，麻黄根 9g，煅牡蛎 30g，浮小麦 30g", "水煎服，日一剂"};
        QTest::newRow("服用方法维护") << int(UsageMethods) << "服用方法维护" << "中药用法" << QStringList{"药品用法"}
                                << QStringList{"水煎服，饭后温服"} << QStringList{"水煎服，睡前温服"};
        QTest::newRow("管理员权限管理") << int(Doctors) << "管理员权限管理" << "权限管理"
                                  << QStringList{"医师名称", "设备编号"} << QStringList{"王明", "07"}
                                  << QStringList{"王明远", "08"};
        // The texts hold line breaks and a degree sign, which have to come back from the database
        // unchanged.
        QTest::newRow("操作规范") << int(Procedures) << "操作规范" << "操作规范" << QStringList{"名称", "内容"}
                              << QStringList{"皮内注射", "【操作步骤】\n1. 核对。\n2. 进针5°。"}
                              << QStringList{"皮内注射（皮试）", "【操作步骤】\n1. 核对患者及过敏史。\n2. 针头斜面向上与皮肤成5°刺入。"};
    }
    // One window adds a row and changes it, the next deletes it: the table holds exactly what
    // each step left, and the other rows stay as they were.
    void addChangeAndDelete()
    {
        QFETCH(int, window);
        QFETCH(QString, title);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, added);
        QFETCH(QStringList, changed);
        const QList<QStringList> before = stored(table, columns);
        // A row that was already there would be refused as a duplicate, and the test would then
        // say nothing about adding.
        QVERIFY(!before.contains(added));

        ScriptedDialogs dialogs;
        QString shownTitle;
        QStringList listedAfterAdd;
        // The script runs while the window is open. A lambda returning int cannot use the QVERIFY
        // macros, so it only collects values by reference; they are judged after open() has
        // returned.
        dialogs.answerForm([&](QDialog &form) {
            shownTitle = form.windowTitle();
            typeAll(form, columns, added);
            click(form, "按钮_添加");
            listedAfterAdd = listed(form);
            // No row is selected in between: the window has to keep the row just added as the
            // current one, or the change would fail or hit another row.
            typeAll(form, columns, changed);
            click(form, "按钮_修改");
            return int(QDialog::Accepted);
        });
        open(Window(window), folder_->password());
        QCOMPARE(messages(dialogs), QStringList());
        QVERIFY2(shownTitle.startsWith(title), qPrintable(shownTitle));
        QVERIFY(listedAfterAdd.contains(added.first()));
        // With n rows before, there must now be n + 1, the last being the changed one. A change
        // stored as a second new row would make n + 2.
        QCOMPARE(stored(table, columns), before + QList<QStringList>{changed});

        // Forgets the messages of the first window, so the count below covers the deletion alone.
        dialogs.clear();
        dialogs.answerForm([&](QDialog &form) {
            // The window is opened anew, so the row it deletes is one read from the database and
            // not one left over from typing.
            selectListed(form, changed.first());
            click(form, "按钮_删除");
            return int(QDialog::Accepted);
        });
        // Deleting asks for confirmation, and this is the answer to it.
        dialogs.answer(AnswerYes);
        open(Window(window), folder_->password());
        QCOMPARE(messages(dialogs).size(), 1);
        QCOMPARE(stored(table, columns), before);
    }

    // Closing with a changed text that was never stored asks first: 否 keeps the window and the
    // text, 是 closes it and stores nothing. Unchanged boxes close without a question.
    void closingAsksAboutTextNotStored()
    {
        const QList<QStringList> before = stored(QStringLiteral("操作规范"), {QStringLiteral("名称"), QStringLiteral("内容")});
        ScriptedDialogs dialogs;
        int closings = 0;
        QString keptText;
        dialogs.answerForm([&](QDialog &form) {
            // The script keeps running after the form has closed, so one form can be closed more
            // than once. The count goes to 1 at the first click, stays at 1 after 否 and reaches 2
            // after 是.
            QObject::connect(&form, &QDialog::finished, &form, [&] { ++closings; });
            selectListed(form, QStringLiteral("导尿术"));
            click(form, "按钮_关闭"); // nothing changed: closes at once
            // Appending to the text shown makes the box differ from the stored row, which is what
            // brings up the question.
            typeInto(form, QStringLiteral("内容"), typedIn(form, QStringLiteral("内容")) + QStringLiteral("\n补充一条"));
            click(form, "按钮_关闭"); // 否
            keptText = typedIn(form, QStringLiteral("内容"));
            click(form, "按钮_关闭"); // 是
            return int(QDialog::Accepted);
        });
        // Answers are used in the order they are queued: 否 for the second click on close, 是 for
        // the third.
        dialogs.answer(AnswerNo).answer(AnswerYes);
        open(Procedures, folder_->password());
        QCOMPARE(closings, 2);
        QCOMPARE(messages(dialogs).size(), 2);
        QCOMPARE(messages(dialogs).first(), QStringLiteral("  所填内容尚未保存，是否放弃并关闭？"));
        QVERIFY(keptText.endsWith(QStringLiteral("补充一条")));
        QCOMPARE(stored(QStringLiteral("操作规范"), {QStringLiteral("名称"), QStringLiteral("内容")}), before);
    }

    // Text typed into a shown row and not stored stays when another row is picked (否; 是
    // gives it up for the other row) and when a search hides the row or lists it again.
    void typedTextSurvivesAnotherRowAndASearch()
    {
        const QList<QStringList> before = stored(QStringLiteral("操作规范"), {QStringLiteral("名称"), QStringLiteral("内容")});
        ScriptedDialogs dialogs;
        QString afterNo, afterHiddenBySearch, afterListedAgain, shownAfterYes;
        dialogs.answerForm([&](QDialog &form) {
            auto *search = child<QLineEdit>(form, "编辑框_检索");
            selectListed(form, QStringLiteral("导尿术"));
            typeInto(form, QStringLiteral("内容"), QStringLiteral("改过的导尿术"));
            // The 否 must leave the boxes with the edited row; loading 静脉输液 here would lose the
            // typed text.
            selectListed(form, QStringLiteral("静脉输液")); // 否
            afterNo = typedIn(form, QStringLiteral("内容"));
            // 导尿术 does not match this search, so its row leaves the list while its text is still
            // being edited. No question may come up, as only two answers are queued and both
            // belong to row picks.
            search->setText(QStringLiteral("静脉"));
            afterHiddenBySearch = typedIn(form, QStringLiteral("内容"));
            // Lists the row again. Filling the boxes from the database at this point would
            // overwrite the unsaved text.
            search->clear();
            afterListedAgain = typedIn(form, QStringLiteral("内容"));
            // Picking a row that is already selected signals no change, so the second question
            // also shows that the selection did not stay here after the 否.
            selectListed(form, QStringLiteral("静脉输液")); // 是
            shownAfterYes = typedIn(form, QStringLiteral("名称"));
            return int(QDialog::Accepted);
        });
        dialogs.answer(AnswerNo).answer(AnswerYes);
        open(Procedures, folder_->password());
        // Exactly two questions, one for each pick of the other row and none for the searches.
        QCOMPARE(messages(dialogs), QStringList(2, QStringLiteral("  所填内容尚未保存，是否放弃？")));
        QCOMPARE(afterNo, QStringLiteral("改过的导尿术"));
        QCOMPARE(afterHiddenBySearch, QStringLiteral("改过的导尿术"));
        QCOMPARE(afterListedAgain, QStringLiteral("改过的导尿术"));
        QCOMPARE(shownAfterYes, QStringLiteral("静脉输液"));
        QCOMPARE(stored(QStringLiteral("操作规范"), {QStringLiteral("名称"), QStringLiteral("内容")}), before);
    }

    // Each row holds texts that must not be stored and the exact message that refuses them. The
    // other boxes are filled so that the message can be traced to one cause.
    void refusedTexts_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        const QStringList formula{"方名", "组成", "用法"};
        // A name of blanks alone counts as empty. The empty 用法 draws no complaint here or in the
        // next two rows.
        QTest::newRow("no formula name") << int(CommonDrugs) << "其他药物" << formula << QStringList{"  ", "麻黄 9g", ""}
                                         << "  请输入方名！";
        QTest::newRow("no composition") << int(CommonDrugs) << "其他药物" << formula << QStringList{"新方", "", ""}
                                        << "  请输入组成！";
        // The typed name has blanks around it, yet the message quotes 麻黄汤 without them, so it is
        // trimmed before it is compared with the stored names.
        QTest::newRow("a formula twice") << int(CommonDrugs) << "其他药物" << formula
                                         << QStringList{" 麻黄汤 ", "麻黄 9g", ""}
                                         << "  方名 [ 麻黄汤 ] 已存在，请勿重复录入！";
        QTest::newRow("no usage") << int(UsageMethods) << "中药用法" << QStringList{"药品用法"} << QStringList{""}
                                  << "  请输入服用方法！";
        QTest::newRow("a usage twice") << int(UsageMethods) << "中药用法" << QStringList{"药品用法"}
                                       << QStringList{"水煎服，日一剂，分两次温服"}
                                       << "  服用方法 [ 水煎服，日一剂，分两次温服 ] 已存在，请勿重复录入！";
        // A bracket in the name alone is enough, although the message names both columns.
        QTest::newRow("brackets in a name") << int(Doctors) << "权限管理" << QStringList{"医师名称", "设备编号"}
                                            << QStringList{"王明 ( 07 )", ""} << "  医师名称和设备编号中不能含有括号！";
        QTest::newRow("a blank in a number") << int(Doctors) << "权限管理" << QStringList{"医师名称", "设备编号"}
                                             << QStringList{"王明", "0 7"} << "  设备编号中不能含有空格！";
        QTest::newRow("a doctor twice") << int(Doctors) << "权限管理" << QStringList{"医师名称", "设备编号"}
                                        << QStringList{"xx医生", "09"} << "  医师名称 [ xx医生 ] 已存在，请勿重复录入！";
        // Line breaks and blanks without any other character count as no text.
        QTest::newRow("no procedure text") << int(Procedures) << "操作规范" << QStringList{"名称", "内容"}
                                           << QStringList{"皮内注射", "\n  \n"} << "  请输入内容！";
    }
    // The typed texts are read back after the refusal and must match exactly, outer blanks
    // included: " 麻黄汤 " may be trimmed for the check but not in the box.
    void refusedTexts()
    {
        QFETCH(int, window);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        const QList<QStringList> before = stored(table, columns);
        ScriptedDialogs dialogs;
        QStringList kept;
        dialogs.answerForm([&](QDialog &form) {
            typeAll(form, columns, typed);
            click(form, "按钮_添加");
            for (const QString &c : columns)
                kept << typedIn(form, c);
            return int(QDialog::Accepted);
        });
        dialogs.answer(AnswerOk);
        open(Window(window), folder_->password());
        QCOMPARE(messages(dialogs), QStringList{message});
        // The form was shown first, so the last dialog recorded is the refusal.
        QCOMPARE(dialogs.shown().last().style, 16);
        QCOMPARE(kept, typed); // the user corrects what was typed, nothing is thrown away
        QCOMPARE(stored(table, columns), before);
    }

    // The statement is the kind of write that will be made to fail; the button is the one that
    // causes it.
    void aFailedWriteIsToldAndChangesNothing_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << "INSERT" << "按钮_添加" << "  常用药物添加失败！";
        QTest::newRow("change") << "UPDATE" << "按钮_修改" << "  常用药物修改失败！";
        QTest::newRow("delete") << "DELETE" << "按钮_删除" << "  常用药物删除失败！";
    }
    void aFailedWriteIsToldAndChangesNothing()
    {
        QFETCH(QString, statement);
        QFETCH(QString, button);
        QFETCH(QString, message);
        const QStringList columns{"方名", "组成", "用法"};
        const QList<QStringList> before = stored(QStringLiteral("其他药物"), columns);
        // The trigger makes SQLite abort this one kind of statement on the table. Reading still
        // works, so the window opens and lists its rows as usual and fails only at the write.
        execute(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON \"其他药物\" BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(statement));
        // The name must be new: a name already in the table would be refused as a duplicate before
        // any statement reached the trigger.
        const QStringList typed{"桂枝汤加葛根", "桂枝 9g，葛根 12g", "水煎服"};
        ScriptedDialogs dialogs;
        QStringList kept;
        dialogs.answerForm([&](QDialog &form) {
            // Adding starts from empty boxes, while changing and deleting need a current row.
            if (statement != QStringLiteral("INSERT"))
                selectListed(form, QStringLiteral("桂枝汤"));
            if (statement != QStringLiteral("DELETE"))
                typeAll(form, columns, typed);
            // The button's name varies by row, so it is converted here; the temporary bytes last
            // until the whole statement is done, click included.
            child<QPushButton>(form, button.toUtf8().constData())->click();
            for (const QString &c : columns)
                kept << typedIn(form, c);
            return int(QDialog::Accepted);
        });
        // Deleting shows two boxes, the question and then the failure, so 是 has to be queued ahead
        // of the final OK.
        if (statement == QStringLiteral("DELETE"))
            dialogs.answer(AnswerYes);
        dialogs.answer(AnswerOk);
        open(CommonDrugs, folder_->password());
        QCOMPARE(messages(dialogs).last(), message);
        QCOMPARE(stored(QStringLiteral("其他药物"), columns), before);
        // Nothing is typed for a deletion, so there is no typed text to compare.
        if (statement != QStringLiteral("DELETE"))
            QCOMPARE(kept, typed);
    }

    // Another workstation deleted the row while it was shown here: the change is not
    // reported as done, the text typed stays, and it can be added as a new row.
    void aRowGoneMeanwhileIsNotChanged()
    {
        const QStringList columns{"药品用法"};
        ScriptedDialogs dialogs;
        QStringList listedAfter;
        QString kept;
        dialogs.answerForm([&](QDialog &form) {
            selectListed(form, QStringLiteral("水煎服，日一剂，分两次温服"));
            // Runs on another connection while the form is open, so the window still lists and
            // shows a row the database no longer has.
            execute(QStringLiteral("DELETE FROM \"中药用法\" WHERE \"药品用法\" = '水煎服，日一剂，分两次温服'"));
            typeInto(form, QStringLiteral("药品用法"), QStringLiteral("水煎服，日一剂，分三次温服，小儿减半"));
            // An UPDATE that matches no row is no error in SQL. The window has to notice that
            // nothing was changed in order to report the failure.
            click(form, "按钮_修改");
            listedAfter = listed(form);
            kept = typedIn(form, QStringLiteral("药品用法"));
            // The same text is now added without being typed again, which works only if the failed
            // change left the box alone.
            click(form, "按钮_添加");
            return int(QDialog::Accepted);
        });
        // One answer is enough: the failed change shows a message, the addition after it shows
        // none.
        dialogs.answer(AnswerOk);
        open(UsageMethods, folder_->password());
        QCOMPARE(messages(dialogs), QStringList{QStringLiteral("  服用方法修改失败！")});
        QVERIFY(!listedAfter.contains(QStringLiteral("水煎服，日一剂，分两次温服")));
        QCOMPARE(kept, QStringLiteral("水煎服，日一剂，分三次温服，小儿减半"));
        const QList<QStringList> rows = stored(QStringLiteral("中药用法"), columns);
        // Exactly one row: neither lost by the addition nor stored a second time by the failed
        // change.
        QCOMPARE(rows.count(QStringList{QStringLiteral("水煎服，日一剂，分三次温服，小儿减半")}), 1);
    }

    // An empty "found" means that the search must list nothing.
    void searchAsTyped_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        // The initials of 腰椎穿刺术 are YZCCS, so the four letters typed match a part of them.
        QTest::newRow("procedure by initials") << int(Procedures) << "YZCC" << "腰椎穿刺术";
        QTest::newRow("procedure by a word of its text") << int(Procedures) << "胸膜反应" << "胸腔穿刺术";
        // Small letters find the formula as well, so case does not matter.
        QTest::newRow("formula by initials") << int(CommonDrugs) << "mht" << "麻黄汤";
        QTest::newRow("formula by a drug it holds") << int(CommonDrugs) << "苦杏仁" << "麻黄汤";
        // In an SQL LIKE pattern a bare % would match every row; here it must match none, as no
        // usage contains that character.
        QTest::newRow("a wildcard is a character") << int(UsageMethods) << "%" << "";
    }
    void searchAsTyped()
    {
        QFETCH(int, window);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        ScriptedDialogs dialogs;
        QStringList all, shown, cleared;
        QString text;
        dialogs.answerForm([&](QDialog &form) {
            all = listed(form);
            child<QLineEdit>(form, "编辑框_检索")->setText(typed);
            shown = listed(form);
            if (!shown.isEmpty()) {
                selectListed(form, shown.first());
                // Only the procedure and formula searches get here, since the usage search is
                // expected to find nothing. Reading the column checks that a row picked from the
                // shortened list fills the boxes with its own text.
                text = typedIn(form, window == Procedures ? QStringLiteral("内容") : QStringLiteral("组成"));
            }
            child<QLineEdit>(form, "编辑框_检索")->clear();
            cleared = listed(form);
            return int(QDialog::Accepted);
        });
        open(Window(window), folder_->password());
        if (found.isEmpty()) {
            QCOMPARE(shown, QStringList());
        } else {
            QVERIFY2(shown.contains(found), qPrintable(shown.join(u' ')));
            // Finding the name is not enough, as an unfiltered list would contain it too; the list
            // must also have become shorter.
            QVERIFY(shown.size() < all.size());
            QVERIFY(!text.isEmpty());
        }
        QCOMPARE(cleared, all);
    }

    // No form script is queued: the windows have to refuse with a message before they show a form.
    void anotherDatabaseKindIsRefused()
    {
        ScriptedDialogs dialogs;
        for (Window w : {CommonDrugs, UsageMethods, Procedures}) {
            dialogs.answer(AnswerOk);
            open(w, folder_->password(), QStringLiteral("sqlserver"));
        }
        dialogs.answer(AnswerOk);
        open(Doctors, QStringLiteral("wrong"));
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(messages(dialogs), (QStringList{QStringLiteral("  不支持的数据库类型：sqlserver"),
                                                    QStringLiteral("  不支持的数据库类型：sqlserver"),
                                                    QStringLiteral("  不支持的数据库类型：sqlserver"),
                                                    QStringLiteral("  数据库连接失败！")}));
    }

    // The connection itself succeeds here, so the message must name the table and not blame the
    // connection.
    void aMissingTableIsTold()
    {
        execute(QStringLiteral("DROP TABLE \"操作规范\""));
        ScriptedDialogs dialogs;
        dialogs.answer(AnswerOk);
        open(Procedures, folder_->password());
        QCOMPARE(messages(dialogs), QStringList{QStringLiteral("  无法读取数据表 [ 操作规范 ]！")});
    }

    // The texts a new database starts with are whole procedures.
    void theShippedProcedures()
    {
        const QList<QStringList> rows = stored(QStringLiteral("操作规范"), {QStringLiteral("名称"), QStringLiteral("内容")});
        QStringList names;
        for (const QStringList &r : rows) {
            names << r[0];
            QVERIFY2(r[1].contains(QStringLiteral("【操作步骤】")) && r[1].contains(QStringLiteral("【注意事项】")),
                     qPrintable(r[0]));
        }
        for (const char *name : {"静脉输液", "导尿术", "胸腔穿刺术", "腰椎穿刺术"})
            QVERIFY2(names.contains(QString::fromUtf8(name)), name);
        // Filtering by a part of the name allows for a longer title, but there must be just one
        // such procedure.
        QVERIFY(names.filter(QStringLiteral("心肺复苏")).size() == 1);
        // A set drops repeats, so equal sizes mean that no name occurs twice.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    }

    void diseaseMappingTable()
    {
        ScriptedDialogs dialogs;
        QString title, count;
        QStringList byWestern, byInitials, byDepartment;
        int all = 0;
        dialogs.answerForm([&](QDialog &form) {
            title = form.windowTitle();
            auto *table = child<QTableWidget>(form, "表格_对照");
            all = table->rowCount();
            auto *search = child<QLineEdit>(form, "编辑框_检索");
            // The TCM name is in the second column. The table is read anew at each call because
            // every search refills it.
            const auto tcmNames = [&] {
                QStringList names;
                for (int r = 0; r < table->rowCount(); ++r)
                    names << table->item(r, 1)->text();
                return names;
            };
            search->setText(QStringLiteral("颈椎病"));
            byWestern = tcmNames();
            // XB are the initials of 项痹; 消渴 has XK and must drop out.
            search->setText(QStringLiteral("XB"));
            byInitials = tcmNames();
            search->setText(QStringLiteral("眼科"));
            byDepartment = tcmNames();
            // Read while the 眼科 search is still active, so the label has to count the rows listed
            // and not the whole table.
            count = child<QLabel>(form, "标签_条数")->text();
            return int(QDialog::Accepted);
        });
        package::中西疾病对照表();
        QCOMPARE(title, QStringLiteral("中西疾病对照表"));
        QVERIFY(all >= 100);
        QCOMPARE(byWestern, QStringList{QStringLiteral("项痹")});
        QVERIFY2(byInitials.contains(QStringLiteral("项痹")) && !byInitials.contains(QStringLiteral("消渴")),
             qPrintable(byInitials.join(u' ')));
        QVERIFY(byDepartment.contains(QStringLiteral("绿风内障")) && !byDepartment.contains(QStringLiteral("项痹")));
        QCOMPARE(count, QStringLiteral("共 %1 条").arg(byDepartment.size()));
    }

    // The shipped table: every line a pair, no TCM name twice.
    void theShippedDiseaseMappings()
    {
        // Without the variable the path would start at the root folder, and opening the file would
        // fail the test.
        QFile file(qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/data/中西疾病对照.tsv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QStringList names;
        // Starts at 1 because the first line is not checked as a pair.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList fields = lines[i].split(u'\t');
            // A missing or extra tab changes the number of fields. Checking it first also makes
            // fields[1] valid below.
            QCOMPARE(fields.size(), 3);
            QVERIFY2(!names.contains(fields[1]), qPrintable(fields[1]));
            names << fields[1];
        }
    }
};

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPackageMaintenanceWindows)
#include "test_package_maintenance_windows.moc"
