// The companion library's formula window 方剂 over the seeded table 其他药物, and the
// special-symbols window; both hand their choice over on the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "package/packagetest.h"
#include "platform/database/databaseconnection.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "support/fixture.h"
#include "support/forms.h"

using namespace platform;
using testsupport::ScriptedDialogs;
using testsupport::child;

namespace {

// Returns every item of the formula list, hidden or not. The search test compares this with the
// hits alone, so the window has to rebuild the list on a search and not just hide items.
QStringList listed(QDialog &form)
{
    QStringList names;
    auto *list = child<QListWidget>(form, "列表框_方剂");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

// The formula window is opened on a fresh program folder for each test, and the clipboard is the
// only way its choice comes back. The tests therefore look at the clipboard after the window call
// has returned. A script acts as the user while the window is open and stores what it sees in
// variables of the test.
class TestPackageFormulaWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ProgramFolder> folder_;

    // Opens the formula window with one script and checks that it was used. It suits tests where
    // no message is expected; those that expect one queue the script and the answer themselves.
    void openFormulas(ScriptedDialogs &dialogs, std::function<int(QDialog &)> act)
    {
        dialogs.answerForm(std::move(act));
        package::方剂(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
    }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }

    void init()
    {
        folder_ = std::make_unique<testsupport::ProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
        // The clipboard outlives a single test, so it is set to a known text each time. An empty
        // clipboard afterwards then proves that the window cleared it, not that nothing had been
        // there.
        QApplication::clipboard()->setText(QStringLiteral("copied before"));
    }
    void cleanup() { folder_.reset(); }

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // The initials are one letter per character: 银翘散 gives yqs.
        QTest::newRow("initials") << "yqs" << QStringList{"银翘散"};
        QTest::newRow("initials in capitals") << "YQS" << QStringList{"银翘散"};
        QTest::newRow("initials begin the name") << "mh" << QStringList{"麻黄汤"};
        // A part from the middle of a name is enough, and both hits are listed.
        QTest::newRow("a part of the name") << "承气" << QStringList{"大承气汤", "桃核承气汤"};
        // Blanks around the typed text are dropped before searching.
        QTest::newRow("blanks around") << "  银翘 " << QStringList{"银翘散"};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        ScriptedDialogs dialogs;
        QStringList all, shown;
        QString caption;
        // The script reads the list twice, before and after the search, so one opening checks both
        // the full list and the hits.
        openFormulas(dialogs, [&](QDialog &form) {
            caption = form.windowTitle();
            all = listed(form);
            child<QLineEdit>(form, "编辑框_检索")->setText(typed);
            shown = listed(form);
            return int(QDialog::Rejected);
        });
        QCOMPARE(caption, QStringLiteral("方剂"));
        // The expected number comes from the shipped data and not from a literal, so formulas
        // added there do not break the test.
        QCOMPARE(all.size(), testsupport::shippedListRows(QStringLiteral("其他药物")));
        QCOMPARE(all.first(), QStringLiteral("麻黄汤"));
        QCOMPARE(shown, found);
    }

    void chooseAFormula_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "button";
        QTest::newRow("double click") << "double click";
        QTest::newRow("enter") << "enter";
    }
    // The three ways of choosing must put the same text on the clipboard. gzt finds 桂枝汤.
    void chooseAFormula()
    {
        QFETCH(QString, how);
        ScriptedDialogs dialogs;
        QString composition, usage;
        openFormulas(dialogs, [&](QDialog &form) {
            child<QLineEdit>(form, "编辑框_检索")->setText(QStringLiteral("gzt"));
            auto *list = child<QListWidget>(form, "列表框_方剂");
            if (how != "enter") // the first formula found is shown without a click
                list->setCurrentRow(0);
            // Both texts are read before the choice is made, because choosing closes the form.
            composition = child<QPlainTextEdit>(form, "编辑框_组成")->toPlainText();
            usage = child<QPlainTextEdit>(form, "编辑框_用法")->toPlainText();
            if (how == "button")
                child<QPushButton>(form, "按钮_确定")->click();
            else if (how == "double click")
                emit list->itemDoubleClicked(list->item(0));
            else
                emit child<QLineEdit>(form, "编辑框_检索")->returnPressed();
            // The script passes on the result set by the form, so the window sees the choice as
            // the user made it.
            return form.result();
        });
        QCOMPARE(composition, QStringLiteral("桂枝 9g，白芍 9g，生姜 9g，大枣 3枚，炙甘草 6g"));
        QCOMPARE(usage, QStringLiteral("水煎服，服后啜热稀粥，温覆取微汗"));
        // The format is the name, a full-width colon, the composition, a slash and the usage.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("桂枝汤：桂枝 9g，白芍 9g，生姜 9g，大枣 3枚，炙甘草 6g/水煎服，服后啜热稀粥，温覆取微汗"));
    }

    // Closed without a choice the window leaves nothing to insert, not what was copied before.
    void closedWithoutAChoice()
    {
        ScriptedDialogs dialogs;
        openFormulas(dialogs, [&](QDialog &form) {
            child<QPushButton>(form, "按钮_关闭")->click();
            return form.result();
        });
        QCOMPARE(QApplication::clipboard()->text(), QString());
    }

    // Confirming with an empty list brings a message and leaves the form open, so the user can
    // search again. Leaving it then counts as no choice, and the clipboard ends up empty.
    void confirmWithNothingSelected()
    {
        ScriptedDialogs dialogs;
        bool stillOpen = false;
        dialogs.answerForm([&](QDialog &form) {
            child<QLineEdit>(form, "编辑框_检索")->setText(QStringLiteral("zzz"));
            child<QPushButton>(form, "按钮_确定")->click();
            // An accepted dialog has the result 1. Still 0 after the click means that the button
            // did not accept the form.
            stillOpen = form.result() == 0;
            return int(QDialog::Rejected);
        });
        dialogs.answer(AnswerOk);
        package::方剂(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(stillOpen);
        // The form was recorded before the message, so the message is the last entry.
        QCOMPARE(dialogs.shownTexts().last(), QStringLiteral("  请先选择方剂！"));
        QCOMPARE(QApplication::clipboard()->text(), QString());
    }

    void aFormulaAddedLaterIsThere()
    {
        {
            // The inner braces close this connection before the window opens its own.
            DatabaseConnection connection;
            QVERIFY(connection.connect(folder_->databasePath(), folder_->password()));
            // The row holds only name, composition and usage, with no initials. Finding it by zn
            // shows that the window derives them from the name.
            QVERIFY(connection.execute(QStringLiteral("INSERT INTO \"其他药物\" VALUES (?, ?, ?)"),
                                       {QStringLiteral("自拟方"), QStringLiteral("黄芪 30g"), QStringLiteral("水煎服")}));
        }
        ScriptedDialogs dialogs;
        QStringList shown;
        openFormulas(dialogs, [&](QDialog &form) {
            child<QLineEdit>(form, "编辑框_检索")->setText(QStringLiteral("zn"));
            shown = listed(form);
            return int(QDialog::Rejected);
        });
        QCOMPARE(shown, QStringList{QStringLiteral("自拟方")});
    }

    // No form script is queued: an unsupported kind must end in one message. The clipboard is
    // cleared even then, so the caller does not insert what was copied earlier.
    void wrongDatabaseKind()
    {
        ScriptedDialogs dialogs;
        dialogs.answer(AnswerOk);
        package::方剂(QString(), folder_->password(), QStringLiteral("sqlserver"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(QApplication::clipboard()->text(), QString());
    }

    // Each click copies its symbol; the window stays open until closed.
    void symbols()
    {
        ScriptedDialogs dialogs;
        QString caption, afterFirst, afterSecond, label;
        int buttons = 0;
        dialogs.answerForm([&](QDialog &form) {
            caption = form.windowTitle();
            const auto all = form.findChildren<QToolButton *>();
            buttons = int(all.size());
            QToolButton *celsius = nullptr, *plusMinus = nullptr;
            for (QToolButton *b : all) {
                // Each variable keeps its button while the loop passes the others; it stays null
                // if no button carries the symbol.
                celsius = b->text() == QStringLiteral("℃") ? b : celsius;
                plusMinus = b->text() == QStringLiteral("±") ? b : plusMinus;
            }
            // Without both buttons the script gives up before using a null pointer. The texts then
            // stay empty and the comparisons below report the failure.
            if (!celsius || !plusMinus)
                return int(QDialog::Rejected);
            celsius->click();
            // Must be read before the second click, which replaces the clipboard text.
            afterFirst = QApplication::clipboard()->text();
            plusMinus->click();
            afterSecond = QApplication::clipboard()->text();
            label = child<QLabel>(form, "标签_已复制")->text();
            child<QPushButton>(form, "按钮_关闭")->click();
            return form.result();
        });
        package::特殊符号窗口();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(caption, QStringLiteral("特殊符号"));
        // Only a lower bound, so symbols can be added without changing the test.
        QVERIFY(buttons > 100);
        QCOMPARE(afterFirst, QStringLiteral("℃"));
        QCOMPARE(afterSecond, QStringLiteral("±"));
        // The label names the symbol copied last, not the first one.
        QCOMPARE(label, QStringLiteral("已复制：±"));
    }
};

QTEST_MAIN(TestPackageFormulaWindows)
#include "test_package_formula_windows.moc"
