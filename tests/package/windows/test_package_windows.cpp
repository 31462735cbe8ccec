// The companion library's windows, driven through scripted forms: the cashier, the
// disease-name maintenance and the multi-select diagnosis window.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/dialogs.h"
#include "package/packagetest.h"
#include "platform/modulepackage.h"
#include "support/fixture.h"
#include "support/forms.h"

using namespace platform;
using testsupport::ScriptedDialogs;
using testsupport::child;
using testsupport::click;

namespace {

// Gives the names a user would see, in list order: a search hides rows, and hidden rows are left
// out. Both disease windows name their list alike, so this serves either.
QStringList listed(QDialog &form)
{
    QStringList names;
    auto *list = child<QListWidget>(form, "列表框_疾病名称");
    for (int i = 0; i < list->count(); ++i) {
        if (!list->item(i)->isHidden())
            names << list->item(i)->text();
    }
    return names;
}

// Makes the row current, which in the maintenance window also copies its name into the edit box. A
// failed QVERIFY leaves only this helper; the script that called it goes on.
void select(QDialog &form, const QString &name)
{
    auto *list = child<QListWidget>(form, "列表框_疾病名称");
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
}

// Changes the check mark and leaves the current row alone, so it suits the diagnosis window, where
// the order of ticks decides the result.
void tick(QDialog &form, const QString &name, bool on = true)
{
    auto *list = child<QListWidget>(form, "列表框_疾病名称");
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    found.first()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// Drives each window from a script queued before the window is opened. A test stores its names,
// queues the script and the answers to message boxes, then calls the package function; the script
// works the form during that call. What it sees goes into local variables that are compared
// afterwards, because QCOMPARE and QVERIFY leave with a bare return, which a lambda returning int
// cannot do. The database is then read over a separate connection, so the stored rows are checked
// apart from what the window shows.
class TestPackageWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ProgramFolder> folder_;

    // Reads the table in rowid order, so a renamed row is expected at its old place. QVERIFY
    // cannot be used in a function that returns a value; a failed connection gives a text that
    // matches no expected list, so the caller's comparison fails.
    QStringList storedNames()
    {
        DatabaseConnection connection;
        if (!connection.connect(folder_->databasePath(), folder_->password()))
            return {QStringLiteral("cannot connect")};
        RecordSet records;
        records.bind(connection);
        QStringList names;
        if (records.open(QStringLiteral("SELECT \"疾病名称\" FROM \"疾病名称\" ORDER BY rowid"))) {
            for (; !records.isAtEnd(); records.moveNext())
                names << records.text(QStringLiteral("疾病名称"));
        }
        records.close();
        return names;
    }

    // Replaces the whole table, so a test knows every row in it. The order of the names given is
    // the order in which the tests expect to see them. Call it before the window opens.
    void storeNames(const QStringList &names)
    {
        DatabaseConnection connection;
        QVERIFY(connection.connect(folder_->databasePath(), folder_->password()));
        QVERIFY(connection.execute(QStringLiteral("DELETE FROM \"疾病名称\"")));
        for (const QString &n : names)
            QVERIFY(connection.execute(QStringLiteral("INSERT INTO \"疾病名称\" VALUES (?)"), {n}));
    }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }

    // Runs before each test and each data row, so names changed by one run are not there for the
    // next.
    void init()
    {
        folder_ = std::make_unique<testsupport::ProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
    }
    void cleanup() { folder_.reset(); }

    void cashier_data()
    {
        QTest::addColumn<double>("due");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("dueText");
        QTest::addColumn<QString>("change");
        // 100 less 88.50 leaves 11.50; amounts are shown with two decimals.
        QTest::newRow("change") << 88.5 << QStringLiteral("100") << QStringLiteral("88.50") << QStringLiteral("11.50");
        QTest::newRow("exact") << 88.5 << QStringLiteral("88.5") << QStringLiteral("88.50") << QStringLiteral("0.00");
        // 10.1 has no exact binary form, so the difference has to be rounded to give 9.90.
        QTest::newRow("cents") << 10.1 << QStringLiteral("20") << QStringLiteral("10.10") << QStringLiteral("9.90");
        // A payment below the amount due shows a message in place of a negative change.
        QTest::newRow("too little") << 88.5 << QStringLiteral("50") << QStringLiteral("88.50")
                                    << QStringLiteral("实收金额不足");
        // An empty box is not a payment of zero: the change stays blank and the message for too
        // little money does not appear.
        QTest::newRow("nothing typed") << 12.0 << QString() << QStringLiteral("12.00") << QString();
    }

    void cashier()
    {
        QFETCH(double, due);
        QFETCH(QString, paid);
        QFETCH(QString, dueText);
        QFETCH(QString, change);
        ScriptedDialogs dialogs;
        QString shownDue, shownChange, caption;
        dialogs.answerForm([&](QDialog &form) {
            caption = form.windowTitle();
            shownDue = child<QLabel>(form, "标签_应收金额")->text();
            child<QLineEdit>(form, "编辑框_实收金额")->setText(paid);
            // Read straight after the text is set, with no button pressed, so the change has to
            // follow the typing.
            shownChange = child<QLabel>(form, "标签_找零")->text();
            click(form, "按钮_关闭");
            return int(form.result());
        });
        package::前台收银(due);
        // Nothing pending means that the script was used and the window really opened. Without
        // this the captured texts could be empty for the wrong reason.
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(caption, QStringLiteral("前台收银"));
        QCOMPARE(shownDue, dueText);
        QCOMPARE(shownChange, change);
    }

    void diseaseNamesAddRenameDelete()
    {
        storeNames({QStringLiteral("高血压"), QStringLiteral("糖尿病")});
        ScriptedDialogs dialogs;
        QStringList shownAtFirst, shownAfterAdd, shownAfterRename;
        QString selectedName;
        dialogs.answerForm([&](QDialog &form) {
            shownAtFirst = listed(form);
            // The blanks around the name are to be trimmed before it is listed and stored.
            child<QLineEdit>(form, "编辑框_疾病名称")->setText(QStringLiteral("  冠心病 "));
            click(form, "按钮_添加");
            shownAfterAdd = listed(form);
            // The selection comes before the new text because selecting a row overwrites the edit
            // box.
            select(form, QStringLiteral("糖尿病"));
            selectedName = child<QLineEdit>(form, "编辑框_疾病名称")->text();
            child<QLineEdit>(form, "编辑框_疾病名称")->setText(QStringLiteral("2型糖尿病"));
            click(form, "按钮_修改");
            shownAfterRename = listed(form);
            select(form, QStringLiteral("高血压"));
            click(form, "按钮_删除"); // answered No: kept
            click(form, "按钮_删除"); // answered Yes: gone
            click(form, "按钮_关闭");
            return int(form.result());
        });
        // The answers are used in the order the questions come: the first delete is refused, the
        // second confirmed.
        dialogs.answer(AnswerNo).answer(AnswerYes);
        package::疾病名称管理(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(shownAtFirst, (QStringList{QStringLiteral("高血压"), QStringLiteral("糖尿病")}));
        QCOMPARE(selectedName, QStringLiteral("糖尿病"));
        QCOMPARE(shownAfterAdd, (QStringList{QStringLiteral("高血压"), QStringLiteral("糖尿病"), QStringLiteral("冠心病")}));
        QCOMPARE(shownAfterRename,
                 (QStringList{QStringLiteral("高血压"), QStringLiteral("2型糖尿病"), QStringLiteral("冠心病")}));
        // Entry 0 is the window itself, so entry 1 is the first message box, the delete question
        // answered No.
        QCOMPARE(dialogs.shown().at(1).text, QStringLiteral("  确认删除疾病名称 [ 高血压 ] 吗？"));
        QCOMPARE(dialogs.shown().at(1).style, 36);
        QCOMPARE(storedNames(), (QStringList{QStringLiteral("2型糖尿病"), QStringLiteral("冠心病")}));
    }

    // Clicks six times: the first five are refused with one message each, in the order of the
    // expected texts, and the sixth passes silently. The table must end as it began.
    void diseaseNamesRefusals()
    {
        storeNames({QStringLiteral("高血压"), QStringLiteral("糖尿病")});
        ScriptedDialogs dialogs;
        dialogs.answerForm([&](QDialog &form) {
            auto *name = child<QLineEdit>(form, "编辑框_疾病名称");
            name->setText(QStringLiteral("   "));
            click(form, "按钮_添加");       // empty
            name->setText(QStringLiteral("高血压"));
            click(form, "按钮_添加");       // exists
            click(form, "按钮_修改");       // nothing selected
            click(form, "按钮_删除");       // nothing selected
            select(form, QStringLiteral("糖尿病"));
            // Set after the selection, which has just put the selected row's own name into the
            // box.
            name->setText(QStringLiteral("高血压"));
            click(form, "按钮_修改");       // would make a second 高血压
            name->setText(QStringLiteral("糖尿病"));
            click(form, "按钮_修改");       // keeping its own name is no clash
            return int(QDialog::Accepted);
        });
        // One answer for each refusal. With none left pending and five texts shown, the last
        // rename is known to have raised no message.
        for (int i = 0; i < 5; ++i)
            dialogs.answer(AnswerOk);
        package::疾病名称管理(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        // Drops the entry of the window itself and leaves the message texts.
        const QStringList texts = dialogs.shownTexts().mid(1);
        QCOMPARE(texts, (QStringList{QStringLiteral("  请输入疾病名称！"),
                                     QStringLiteral("  疾病名称 [ 高血压 ] 已存在，请勿重复录入！"),
                                     QStringLiteral("  请先选择需要修改的疾病名称！"),
                                     QStringLiteral("  请先选择需要删除的疾病名称！"),
                                     QStringLiteral("  疾病名称 [ 高血压 ] 已存在，请勿重复录入！")}));
        QCOMPARE(storedNames(), (QStringList{QStringLiteral("高血压"), QStringLiteral("糖尿病")}));
    }

    // A name deleted meanwhile (at another workstation) is not renamed: said so, and the name
    // typed stays in its box.
    void renamingADiseaseNameDeletedMeanwhileIsTold()
    {
        storeNames({QStringLiteral("高血压"), QStringLiteral("糖尿病")});
        ScriptedDialogs dialogs;
        QString typedAfter;
        QStringList listedAfter;
        dialogs.answerForm([&](QDialog &form) {
            select(form, QStringLiteral("糖尿病"));
            child<QLineEdit>(form, "编辑框_疾病名称")->setText(QStringLiteral("2型糖尿病"));
            // The second connection plays the other workstation. It deletes the row after the
            // window has listed and selected it, so the window is working with a name the table no
            // longer holds.
            DatabaseConnection other;
            other.connect(folder_->databasePath(), folder_->password());
            other.execute(QStringLiteral("DELETE FROM \"疾病名称\" WHERE \"疾病名称\" = '糖尿病'"));
            click(form, "按钮_修改");
            typedAfter = child<QLineEdit>(form, "编辑框_疾病名称")->text();
            listedAfter = listed(form);
            return int(QDialog::Accepted);
        });
        dialogs.answer(AnswerOk);
        package::疾病名称管理(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shownTexts().mid(1), QStringList{QStringLiteral("  疾病名称修改失败！")});
        QCOMPARE(typedAfter, QStringLiteral("2型糖尿病"));
        // The list is read again after the failed rename, so the deleted name is gone from it too.
        QCOMPARE(listedAfter, QStringList{QStringLiteral("高血压")});
        QCOMPARE(storedNames(), QStringList{QStringLiteral("高血压")});
    }

    // The search text is matched literally: its own % and _ are no wildcards.
    void diseaseNamesSearch()
    {
        // The last two names tell a literal search from a wildcard one: as a pattern, "5%" would
        // also find the name with 50 in it.
        storeNames({QStringLiteral("高血压"), QStringLiteral("低血压"), QStringLiteral("糖尿病"),
                    QStringLiteral("烧伤5%"), QStringLiteral("烧伤50度")});
        ScriptedDialogs dialogs;
        QStringList byText, byPercent, cleared;
        dialogs.answerForm([&](QDialog &form) {
            auto *search = child<QLineEdit>(form, "编辑框_检索");
            search->setText(QStringLiteral("血压"));
            byText = listed(form);
            search->setText(QStringLiteral("5%"));
            byPercent = listed(form);
            search->clear();
            cleared = listed(form);
            return int(QDialog::Accepted);
        });
        package::疾病名称管理(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(byText, (QStringList{QStringLiteral("高血压"), QStringLiteral("低血压")}));
        QCOMPARE(byPercent, QStringList{QStringLiteral("烧伤5%")});
        QCOMPARE(cleared.size(), 5);
    }

    void windowsRefuseAnotherDatabaseKind()
    {
        ScriptedDialogs dialogs;
        // One answer for each of the two calls. No form script is queued, because neither window
        // is to open.
        dialogs.answer(AnswerOk).answer(AnswerOk);
        package::疾病名称管理(QString(), folder_->password(), QStringLiteral("sqlserver"));
        // The diagnosis passed in comes back unchanged, so a refusal does not cost the caller its
        // text.
        QCOMPARE(package::西医诊断管理(QString(), folder_->password(), QStringLiteral("高血压"), QStringLiteral("sqlserver")),
                 QStringLiteral("高血压"));
        QCOMPARE(dialogs.shownTexts(), (QStringList{QStringLiteral("  不支持的数据库类型：sqlserver"),
                                                    QStringLiteral("  不支持的数据库类型：sqlserver")}));
        QCOMPARE(dialogs.shown().first().style, 16);
    }

    void windowsReportAWrongPassword()
    {
        ScriptedDialogs dialogs;
        dialogs.answer(AnswerOk);
        package::疾病名称管理(QString(), QStringLiteral("wrong"), QStringLiteral("access"));
        // The message is the only entry, so no window was shown after the failed connection.
        QCOMPARE(dialogs.shownTexts(), QStringList{QStringLiteral("  数据库连接失败！")});
    }

    void diagnosesInTickOrder_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("result");
        QTest::newRow("from a diagnosis") << QStringLiteral("发热") << QStringLiteral("发热，糖尿病，高血压");
        QTest::newRow("from nothing") << QString() << QStringLiteral("糖尿病，高血压");
        // A name already in the text is not added twice: ticking it changes nothing, and the
        // separator the text came with is kept. Only the other ticked name is appended.
        QTest::newRow("already held") << QStringLiteral("高血压、发热") << QStringLiteral("高血压、发热，糖尿病");
    }

    void diagnosesInTickOrder()
    {
        QFETCH(QString, start);
        QFETCH(QString, result);
        storeNames({QStringLiteral("高血压"), QStringLiteral("糖尿病"), QStringLiteral("冠心病")});
        ScriptedDialogs dialogs;
        QString shown;
        dialogs.answerForm([&](QDialog &form) {
            // The ticks run against the stored order, so a result built in list order would fail.
            // From the first row the text grows to 发热，糖尿病，冠心病，高血压, and removing the third tick's
            // neighbour 冠心病 leaves 发热，糖尿病，高血压.
            tick(form, QStringLiteral("糖尿病"));
            tick(form, QStringLiteral("冠心病"));
            tick(form, QStringLiteral("高血压"));
            tick(form, QStringLiteral("冠心病"), false);
            // Read before the window is confirmed: the box already shows the text that the call
            // will return.
            shown = child<QLineEdit>(form, "编辑框_诊断")->text();
            click(form, "按钮_确定");
            return int(form.result());
        });
        QCOMPARE(package::西医诊断管理(QString(), folder_->password(), start, QStringLiteral("access")), result);
        QCOMPARE(shown, result);
    }

    void diagnosesCancelled()
    {
        storeNames({QStringLiteral("高血压")});
        ScriptedDialogs dialogs;
        dialogs.answerForm([&](QDialog &form) {
            tick(form, QStringLiteral("高血压"));
            click(form, "按钮_取消");
            return int(form.result());
        });
        // Cancelling drops the tick and gives back the starting text.
        QCOMPARE(package::西医诊断管理(QString(), folder_->password(), QStringLiteral("发热"), QStringLiteral("access")),
                 QStringLiteral("发热"));
    }

    // Ticks survive a search that hides the ticked names.
    void diagnosesSearchKeepsTicks()
    {
        storeNames({QStringLiteral("高血压"), QStringLiteral("糖尿病")});
        ScriptedDialogs dialogs;
        QStringList shownBySearch;
        dialogs.answerForm([&](QDialog &form) {
            tick(form, QStringLiteral("高血压"));
            child<QLineEdit>(form, "编辑框_检索")->setText(QStringLiteral("糖"));
            shownBySearch = listed(form);
            // Ticked while the first name is hidden. The search is cleared before confirming, and
            // the result must hold both names in tick order.
            tick(form, QStringLiteral("糖尿病"));
            child<QLineEdit>(form, "编辑框_检索")->clear();
            click(form, "按钮_确定");
            return int(form.result());
        });
        // Starting from an empty text, the first name gets no separator in front of it.
        QCOMPARE(package::西医诊断管理(QString(), folder_->password(), QString(), QStringLiteral("access")),
                 QStringLiteral("高血压，糖尿病"));
        QCOMPARE(shownBySearch, QStringList{QStringLiteral("糖尿病")});
    }
};

// Supplies main with an application object, which the widgets need before any of them can be
// created.
QTEST_MAIN(TestPackageWindows)
#include "test_package_windows.moc"
