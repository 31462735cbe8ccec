// The companion library's two drug windows, driven through scripted forms: the maintenance
// of the drug tables of the three kinds, and the bulk stock and price window of herbal drugs.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "package/packagetest.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "platform/settings.h"
#include "support/fixture.h"
#include "support/forms.h"
#include "support/rows.h"

using namespace platform;
using testsupport::Drug;
using testsupport::ScriptedDialogs;
using testsupport::child;
using testsupport::click;

namespace {

// Replaces the whole text of the named edit. setText raises textChanged but not textEdited, so a
// search still runs, while the handling of hand-typed names and initials does not. Use typeByHand
// where that handling is what is tested.
void type(QDialog &form, const char *edit, const QString &text)
{
    auto *e = child<QLineEdit>(form, edit);
    e->setText(text);
}

// Text typed by the user (which raises textEdited, as a change from code does not).
void typeByHand(QDialog &form, const char *edit, const QString &text)
{
    auto *e = child<QLineEdit>(form, edit);
    e->setText(text);
    emit e->textEdited(text);
}

// Reads one column of the drug table from top to bottom, leaving out hidden rows. It therefore
// gives what the user sees both when a search rebuilds the list and when it merely hides rows.
// Each visible row must hold an item in the column asked for.
QStringList column(QDialog &form, int c)
{
    QStringList texts;
    auto *table = child<QTableWidget>(form, "表格_药品");
    for (int r = 0; r < table->rowCount(); ++r) {
        if (!table->isRowHidden(r))
            texts << table->item(r, c)->text();
    }
    return texts;
}

// Finds the row by the name in column 0, not by its position, because a search changes positions.
// Selecting the row makes the maintenance window copy that drug into its fields. If the name is
// not listed, QFAIL records the failure and leaves only this helper; the calling script goes on.
void selectDrug(QDialog &form, const QString &name)
{
    auto *table = child<QTableWidget>(form, "表格_药品");
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0)->text() == name) {
            table->selectRow(r);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no drug ") + name));
}

// Keys as a Chinese input method in full-width mode sends them: each with its text.
void typeKeys(QLineEdit *box, const QString &text)
{
    for (const QChar c : text) {
        // The key code is unknown, so the box can go only by the text carried by the event.
        // sendEvent delivers it at once, and the box is up to date when the loop ends.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

} // namespace

// Each test queues a script for the form and answers for the messages before it opens the window,
// because the window call returns only once the window is done. Scripts merely collect values in
// captured variables, and the checks follow the call: QCOMPARE and QVERIFY return without a value
// from the function they stand in, which a script returning int can't do. pending() at 0 proves
// that the expected dialogs came up. The opened form is itself the first entry of shown(), so
// messages start at index 1.
class TestPackageDrugWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ProgramFolder> folder_;

    // Opens a connection of its own for each call, so it sees what the window really stored and
    // not what it merely displays. A failed connection gives an empty list, which the size checks
    // of the callers turn into a failure.
    QList<Drug> stored(const QString &table)
    {
        DatabaseConnection connection;
        if (!connection.connect(folder_->databasePath(), folder_->password()))
            return {};
        return testsupport::storedDrugs(connection, table);
    }

    // Replaces the content of the table: theFieldsFollowTheDrugShown stores four drugs over the
    // three from init() and later finds exactly those four. The QVERIFYs end only this helper, not
    // the test that called it.
    void store(const QString &table, const QList<Drug> &drugs)
    {
        DatabaseConnection connection;
        QVERIFY(connection.connect(folder_->databasePath(), folder_->password()));
        QVERIFY(testsupport::storeDrugs(connection, table, drugs));
    }

private slots:
    // The library is loaded once for the whole class and released after the last test; the folder
    // and its database are renewed for each test.
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }

    void init()
    {
        // A new program folder per test keeps deletions, price changes and altered settings from
        // reaching the next test.
        folder_ = std::make_unique<testsupport::ProgramFolder>();
        QVERIFY2(folder_->ok(), qPrintable(folder_->error()));
        const QString settings = folder_->settingsPath();
        // Each drug kind has a settings section whose key 对应表名 names its table. For 中药 and 西药 the
        // table is not named like the kind, so the windows have to look it up.
        writeSetting(settings, QStringLiteral("中草药"), QStringLiteral("对应表名"), QStringLiteral("中草药"));
        writeSetting(settings, QStringLiteral("中药"), QStringLiteral("对应表名"), QStringLiteral("药品"));
        writeSetting(settings, QStringLiteral("西药"), QStringLiteral("对应表名"), QStringLiteral("药品0"));
        // The three numbers are price, stock and warning level. Later sums start from them: 黄芪 has
        // a price of 0.5 and a stock of 2, so receiving 1.5 must give 3.5.
        store(QStringLiteral("中草药"), {{"黄芪 15g", "hq", 0.5, 2, 0.5, "g", "饮片", "饮片", ""},
                                        {"甘草 6g", "gc", 0.3, 3, 0.5, "g", "饮片", "饮片", ""},
                                        {"大枣 3枚", "dz", 0.2, 100, 10, "枚", "", "", ""}});
        store(QStringLiteral("药品0"), {{"阿莫西林胶囊", "amxljn", 12, 50, 5, "盒", "0.25g×24粒", "胶囊剂", "口服"}});
    }
    // Qt Test calls this after a failed test as well, so no folder outlives its test.
    void cleanup() { folder_.reset(); }

    // Adds a drug of another kind than the one shown at first and changes the proposed initials
    // before saving. The name 布洛芬片 proposes blfp, one letter per character; the test shortens it
    // to blf, and blf is what must be stored.
    void addAWesternDrugWithItsOwnInitials()
    {
        ScriptedDialogs dialogs;
        QString title, suggested;
        QStringList listedFirst, listedAfter;
        bool packageEnabled = false;
        dialogs.answerForm([&](QDialog &form) {
            title = form.windowTitle();
            // Index 2 is 西药, whose table is 药品0. The list must be reloaded from that table before
            // the script reads it.
            child<QComboBox>(form, "组合框_药品类别")->setCurrentIndex(2);
            listedFirst = column(form, 0);
            // The package field is open for this kind, while the herbal test expects it to be
            // disabled.
            packageEnabled = child<QLineEdit>(form, "编辑框_包装")->isEnabled();
            // The name has to raise textEdited, otherwise no initials would be proposed.
            typeByHand(form, "编辑框_名称", QStringLiteral("布洛芬片"));
            suggested = child<QLineEdit>(form, "编辑框_首拼")->text();
            type(form, "编辑框_首拼", QStringLiteral("blf"));
            type(form, "编辑框_零售价", QStringLiteral("8.5"));
            type(form, "编辑框_库存", QStringLiteral("20"));
            type(form, "编辑框_预警", QStringLiteral("2"));
            type(form, "编辑框_包装", QStringLiteral("盒"));
            type(form, "编辑框_规格", QStringLiteral("0.1g×24片"));
            type(form, "编辑框_剂型2", QStringLiteral("片剂"));
            type(form, "编辑框_用法", QStringLiteral("口服，一次2片"));
            click(form, "按钮_添加");
            listedAfter = column(form, 0);
            click(form, "按钮_关闭");
            // The close button has already ended the dialog, so the script hands back the result
            // the form set itself.
            return int(form.result());
        });
        package::药品维护(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(title, QStringLiteral("药品维护"));
        QCOMPARE(listedFirst, QStringList{QStringLiteral("阿莫西林胶囊")});
        QVERIFY(packageEnabled);
        QCOMPARE(suggested, QStringLiteral("blfp"));
        QCOMPARE(listedAfter, (QStringList{QStringLiteral("阿莫西林胶囊"), QStringLiteral("布洛芬片")}));
        const QList<Drug> drugs = stored(QStringLiteral("药品0"));
        QCOMPARE(drugs.size(), 2);
        // The new drug comes after the one already stored, hence index 1.
        const Drug &d = drugs.at(1);
        QCOMPARE(d.name, QStringLiteral("布洛芬片"));
        QCOMPARE(d.initials, QStringLiteral("blf"));
        QCOMPARE(d.price, 8.5);
        QCOMPARE(d.stock, 20.0);
        QCOMPARE(d.warning, 2.0);
        QCOMPARE(d.package, QStringLiteral("盒"));
        QCOMPARE(d.specification, QStringLiteral("0.1g×24片"));
        QCOMPARE(d.dosageForm, QStringLiteral("片剂"));
        QCOMPARE(d.usage, QStringLiteral("口服，一次2片"));
    }

    // Takes one herbal drug through adding, searching, changing and deleting. The form opens on
    // the herbal kind, so no kind is chosen. From 当归 10g the initials are dg: the dose after the
    // blank adds no letter.
    void herbalDrugsTakeTheirInitialsFromTheNameWithoutTheDose()
    {
        ScriptedDialogs dialogs;
        QString suggested, unit, selectedName, selectedPrice;
        bool packageEnabled = true;
        QStringList found;
        dialogs.answerForm([&](QDialog &form) {
            packageEnabled = child<QLineEdit>(form, "编辑框_包装")->isEnabled();
            typeByHand(form, "编辑框_名称", QStringLiteral("当归 10g"));
            suggested = child<QLineEdit>(form, "编辑框_首拼")->text();
            // For a drug dosed in g the stock is labelled in 千克. The 1.5 entered below is stored
            // as 1.5, without conversion.
            unit = child<QLabel>(form, "标签_库存单位")->text();
            type(form, "编辑框_零售价", QStringLiteral("0.9"));
            type(form, "编辑框_库存", QStringLiteral("1.5"));
            click(form, "按钮_添加");
            // Search by initials or by name.
            type(form, "编辑框_检索", QStringLiteral("dg"));
            found = column(form, 0);
            type(form, "编辑框_检索", QStringLiteral("黄"));
            // Both results go into one list, so the expected value is the hit for dg followed by
            // the hit for 黄.
            found += column(form, 0);
            selectDrug(form, QStringLiteral("黄芪 15g"));
            selectedName = child<QLineEdit>(form, "编辑框_名称")->text();
            selectedPrice = child<QLineEdit>(form, "编辑框_零售价")->text();
            type(form, "编辑框_零售价", QStringLiteral("0.55"));
            type(form, "编辑框_库存", QStringLiteral("2.5"));
            click(form, "按钮_修改");
            // The search for 黄 leaves out 甘草, so it has to be emptied before that drug can be
            // selected.
            type(form, "编辑框_检索", QString());
            selectDrug(form, QStringLiteral("甘草 6g"));
            click(form, "按钮_删除"); // answered No: kept
            click(form, "按钮_删除"); // answered Yes: gone
            return int(QDialog::Accepted);
        });
        // Answers are used in the order they are queued, so the first click on delete gets No and
        // the second gets Yes. They may be queued after the script, but must be there before the
        // window opens.
        dialogs.answer(AnswerNo).answer(AnswerYes);
        package::药品维护(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!packageEnabled);
        QCOMPARE(suggested, QStringLiteral("dg"));
        QCOMPARE(unit, QStringLiteral("千克"));
        QCOMPARE(found, (QStringList{QStringLiteral("当归 10g"), QStringLiteral("黄芪 15g")}));
        QCOMPARE(selectedName, QStringLiteral("黄芪 15g"));
        QCOMPARE(selectedPrice, QStringLiteral("0.5"));
        QCOMPARE(dialogs.shown().at(1).text, QStringLiteral("  确认删除药品 [ 甘草 6g ] 吗？"));
        const QList<Drug> drugs = stored(QStringLiteral("中草药"));
        // Three drugs at the start, one added and one deleted leave three.
        QCOMPARE(drugs.size(), 3);
        QCOMPARE(drugs.at(0).name, QStringLiteral("黄芪 15g"));
        QCOMPARE(drugs.at(0).price, 0.55);
        QCOMPARE(drugs.at(0).stock, 2.5);
        // A herbal row keeps its package columns when it is changed.
        QCOMPARE(drugs.at(0).package, QStringLiteral("g"));
        QCOMPARE(drugs.at(0).specification, QStringLiteral("饮片"));
        // A changed row keeps its place and a new one goes to the end: 黄芪 stays first, 大枣 moves up
        // into the gap left by 甘草, and 当归 is last.
        QCOMPARE(drugs.at(1).name, QStringLiteral("大枣 3枚"));
        QCOMPARE(drugs.at(2).name, QStringLiteral("当归 10g"));
        QCOMPARE(drugs.at(2).initials, QStringLiteral("dg"));
        QCOMPARE(drugs.at(2).stock, 1.5);
    }

    // The window must tie its fields to a drug and not to a row number. When a search drops that
    // drug from the list, the fields and the selection are emptied; when it stays listed, the
    // fields keep it and any unsaved text.
    void theFieldsFollowTheDrugShown()
    {
        // Three of the four names contain 黄 and only 甘草 does not. The search therefore removes row
        // 1 and moves another drug into its place, which a window that remembered row numbers
        // would then change or delete.
        store(QStringLiteral("中草药"), {{"黄芪 15g", "hq", 0.5, 2, 0.5, "g", "饮片", "饮片", ""},
                                        {"甘草 6g", "gc", 0.3, 3, 0.5, "g", "饮片", "饮片", ""},
                                        {"黄连 6g", "hl", 0.8, 3, 0.5, "g", "饮片", "饮片", ""},
                                        {"黄柏 9g", "hb", 0.4, 3, 0.5, "g", "饮片", "饮片", ""}});
        ScriptedDialogs dialogs;
        QString nameAfterSearch, nameWhileListed;
        QList<QTableWidgetItem *> selectedAfterSearch;
        dialogs.answerForm([&](QDialog &form) {
            auto *table = child<QTableWidget>(form, "表格_药品");
            // 甘草 is the second row; after the search the second row is 黄连.
            selectDrug(form, QStringLiteral("甘草 6g"));
            type(form, "编辑框_名称", QStringLiteral("甘草片 6g"));
            type(form, "编辑框_检索", QStringLiteral("黄"));
            nameAfterSearch = child<QLineEdit>(form, "编辑框_名称")->text();
            selectedAfterSearch = table->selectedItems();
            click(form, "按钮_修改"); // acts on no drug
            click(form, "按钮_删除");
            // A drug still listed after the search stays in the fields, with what was typed.
            selectDrug(form, QStringLiteral("黄柏 9g"));
            type(form, "编辑框_零售价", QStringLiteral("0.45"));
            // The initials hq, hl and hb all match h, so 黄柏 remains in the list while the search
            // text changes.
            type(form, "编辑框_检索", QStringLiteral("h"));
            nameWhileListed = child<QLineEdit>(form, "编辑框_名称")->text();
            table->clearSelection(); // 修改 acts on the drug the fields hold
            click(form, "按钮_修改");
            return int(QDialog::Accepted);
        });
        // The two answers are for the refused change and the refused deletion. The later change of
        // 黄柏 succeeds and brings up no message, otherwise the dialogs would not add up.
        dialogs.answer(AnswerOk).answer(AnswerOk);
        package::药品维护(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(nameAfterSearch, QString());
        QVERIFY(selectedAfterSearch.isEmpty());
        // mid(1) skips the entry of the form itself and leaves only the messages.
        QCOMPARE(dialogs.shownTexts().mid(1),
                 (QStringList{QStringLiteral("  请先选择需要修改的药品！"), QStringLiteral("  请先选择需要删除的药品！")}));
        QCOMPARE(nameWhileListed, QStringLiteral("黄柏 9g"));
        const QList<Drug> drugs = stored(QStringLiteral("中草药"));
        QStringList names;
        for (const Drug &d : drugs)
            names << d.name;
        QCOMPARE(names, (QStringList{"黄芪 15g", "甘草 6g", "黄连 6g", "黄柏 9g"}));
        // 黄连 took over the row of 甘草 after the search. Its price still being 0.8 shows that the
        // refused click did not reach it.
        QCOMPARE(drugs.at(2).price, 0.8);
        QCOMPARE(drugs.at(3).price, 0.45);
    }

    // A drug deleted meanwhile (at another workstation) is not changed: said so, and what was
    // typed stays in the fields, so it can be added anew.
    void aChangeOfADrugDeletedMeanwhileIsToldAndKeepsWhatWasTyped()
    {
        ScriptedDialogs dialogs;
        QString priceAfter;
        dialogs.answerForm([&](QDialog &form) {
            selectDrug(form, QStringLiteral("甘草 6g"));
            type(form, "编辑框_零售价", QStringLiteral("0.35"));
            // A second connection, opened while the window is up, plays the other workstation. The
            // window still lists 甘草, but its row in the table is gone when the change is sent.
            DatabaseConnection other;
            other.connect(folder_->databasePath(), folder_->password());
            other.execute(QStringLiteral("DELETE FROM \"中草药\" WHERE \"名称\" = '甘草 6g'"));
            click(form, "按钮_修改");
            priceAfter = child<QLineEdit>(form, "编辑框_零售价")->text();
            return int(QDialog::Accepted);
        });
        dialogs.answer(AnswerOk);
        package::药品维护(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shownTexts().mid(1), QStringList{QStringLiteral("  药品修改失败！")});
        QCOMPARE(priceAfter, QStringLiteral("0.35"));
        QStringList names;
        for (const Drug &d : stored(QStringLiteral("中草药")))
            names << d.name;
        // The failed change must not bring the drug back: only the two others remain.
        QCOMPARE(names, (QStringList{"黄芪 15g", "大枣 3枚"}));
    }

    // The initials box is filled from the name as long as it holds a proposal or is empty. Once
    // the user has typed in it, a new name leaves it alone, until the user empties it again.
    void initialsFollowTheNameUntilTheUserTypesThem()
    {
        ScriptedDialogs dialogs;
        QString filled, typedFirst, appended, followsAgain;
        dialogs.answerForm([&](QDialog &form) {
            auto *initials = child<QLineEdit>(form, "编辑框_首拼");
            typeByHand(form, "编辑框_名称", QStringLiteral("红枣 5枚"));
            filled = initials->text();
            // Entering the filled box and typing replaces the proposal.
            QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
            // The focus event is sent straight to the box, so the test does not depend on the
            // window being active on the desktop.
            QApplication::sendEvent(initials, &focusIn);
            // Lets work posted on entering the box run before the first key arrives.
            QApplication::processEvents();
            QTest::keyClicks(initials, QStringLiteral("hz"));
            appended = initials->text();
            // Typed initials stay when the name changes.
            typeByHand(form, "编辑框_首拼", QStringLiteral("dz"));
            // This name would propose dhz, so finding dz shows that the typed initials were kept.
            typeByHand(form, "编辑框_名称", QStringLiteral("大红枣 5枚"));
            typedFirst = initials->text();
            // Emptied by the user, the box follows the name again.
            typeByHand(form, "编辑框_首拼", QString());
            typeByHand(form, "编辑框_名称", QStringLiteral("红枣 5枚"));
            followsAgain = initials->text();
            return int(QDialog::Accepted);
        });
        package::药品维护(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(filled, QStringLiteral("hz"));
        // Had the keys been added to the proposal instead of replacing it, the box would read
        // hzhz.
        QCOMPARE(appended, QStringLiteral("hz"));
        QCOMPARE(typedFirst, QStringLiteral("dz"));
        QCOMPARE(followsAgain, QStringLiteral("hz"));
    }

    // Amounts reach the form in two ways. Keys are turned into half-width digits as they arrive,
    // so the box itself shows 0.95. Text set from code passes no key handling and must be
    // understood when the drug is added: １２．５ is stored as 12.5.
    void amountsTakeFullWidthDigits()
    {
        ScriptedDialogs dialogs;
        QString shownPrice;
        dialogs.answerForm([&](QDialog &form) {
            typeByHand(form, "编辑框_名称", QStringLiteral("当归 10g"));
            // Keys as a Chinese input method sends them, and text put there without keys.
            typeKeys(child<QLineEdit>(form, "编辑框_零售价"), QStringLiteral("０．９５"));
            shownPrice = child<QLineEdit>(form, "编辑框_零售价")->text();
            type(form, "编辑框_库存", QStringLiteral("１２．５"));
            click(form, "按钮_添加");
            return int(QDialog::Accepted);
        });
        package::药品维护(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(shownPrice, QStringLiteral("0.95"));
        const QList<Drug> drugs = stored(QStringLiteral("中草药"));
        QCOMPARE(drugs.size(), 4);
        QCOMPARE(drugs.at(3).price, 0.95);
        QCOMPARE(drugs.at(3).stock, 12.5);
    }

    // Each row has one fault only, so the message can come from no other check. The fields not
    // listed here stay as the form opened them.
    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        // Blanks alone count as no name.
        QTest::newRow("no name") << "  " << "1" << "  请输入药品名称！";
        QTest::newRow("a separator of drug lines") << "黄|芪 5g" << "1" << "  药品信息中不能含有字符“|”！";
        QTest::newRow("price not a number") << "当归 10g" << "abc" << "  零售价、库存和预警请输入不小于0的数字！";
        QTest::newRow("negative price") << "当归 10g" << "-1" << "  零售价、库存和预警请输入不小于0的数字！";
        // This is the first drug stored by init(), repeated exactly, dose included.
        QTest::newRow("the name exists") << "黄芪 15g" << "1" << "  药品 [ 黄芪 15g ] 已存在，请勿重复录入！";
    }

    // Clicks add and then change. The refused add must not leave the form with a drug in hand, so
    // the change is refused too, for want of a selection.
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        dialogs.answerForm([&](QDialog &form) {
            type(form, "编辑框_名称", name);
            type(form, "编辑框_零售价", price);
            click(form, "按钮_添加");
            click(form, "按钮_修改"); // nothing selected
            return int(QDialog::Accepted);
        });
        dialogs.answer(AnswerOk).answer(AnswerOk);
        package::药品维护(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shownTexts().mid(1), (QStringList{message, QStringLiteral("  请先选择需要修改的药品！")}));
        QCOMPARE(dialogs.shown().at(1).style, 16);
        // Three drugs are what init() stored, so neither click wrote anything.
        QCOMPARE(stored(QStringLiteral("中草药")).size(), 3);
    }

    // With an empty table name the kind can be chosen without any message and lists nothing. The
    // missing setting is reported only when a drug is to be added, hence the single answer queued.
    void aKindWithoutATable()
    {
        writeSetting(folder_->settingsPath(), QStringLiteral("中药"), QStringLiteral("对应表名"), QString());
        ScriptedDialogs dialogs;
        // Starts at -1, so a 0 afterwards was read from the table widget and is not just the
        // initial value.
        int listed = -1;
        dialogs.answerForm([&](QDialog &form) {
            child<QComboBox>(form, "组合框_药品类别")->setCurrentIndex(1);
            listed = child<QTableWidget>(form, "表格_药品")->rowCount();
            type(form, "编辑框_名称", QStringLiteral("六味地黄丸"));
            click(form, "按钮_添加");
            return int(QDialog::Accepted);
        });
        dialogs.answer(AnswerOk);
        package::药品维护(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(listed, 0);
        QCOMPARE(dialogs.shownTexts().mid(1), QStringList{QStringLiteral("  配置文件中未设置该类药品的对应表名！")});
    }

    // A quoted name that matches no column is a text to the engine: a foreign table would
    // list the column's name as its drugs.
    void aKindWhoseTableIsMissingOrStrangeListsNothingAndSaysWhy_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("saying");
        // The text expected in the message differs by cause: the missing table is named, and a
        // table of another kind has its missing columns listed.
        QTest::newRow("no such table") << QStringLiteral("西药表") << QStringLiteral("没有名为“西药表”的药品表");
        // This table exists in any SQLite database, so checking that the name exists is not enough
        // to refuse it.
        QTest::newRow("the engine's own table") << QStringLiteral("sqlite_master") << QStringLiteral("“sqlite_master”");
        QTest::newRow("a table of the program, not of drugs") << QStringLiteral("疾病名称")
                                                              << QStringLiteral("缺少列 名称、检索、零售价");
    }
    void aKindWhoseTableIsMissingOrStrangeListsNothingAndSaysWhy()
    {
        QFETCH(QString, table);
        QFETCH(QString, saying);
        writeSetting(folder_->settingsPath(), QStringLiteral("西药"), QStringLiteral("对应表名"), table);
        // Counts the rows of 疾病名称, the table the third row of data offers as a drug table, to
        // compare at the end. The connection lives only inside this lambda and is closed before a
        // window opens. A failure gives -1, which the final count can't equal.
        const int rowsBefore = [&] {
            DatabaseConnection connection;
            RecordSet rs;
            if (!connection.connect(folder_->databasePath(), folder_->password()))
                return -1;
            rs.bind(connection);
            return rs.open(QStringLiteral("SELECT count(*) AS n FROM \"疾病名称\"")) ? int(rs.integer(QStringLiteral("n"))) : -1;
        }();
        ScriptedDialogs dialogs;
        QList<int> listed;
        dialogs.answerForm([&](QDialog &form) {
            child<QComboBox>(form, "组合框_药品类别")->setCurrentIndex(2);
            listed << child<QTableWidget>(form, "表格_药品")->rowCount();
            // Searches for a part of the column name 名称. If the engine took the quoted name for a
            // text, this search would match it and list rows, so the count must still be 0.
            type(form, "编辑框_检索", QStringLiteral("名"));
            listed << child<QTableWidget>(form, "表格_药品")->rowCount();
            type(form, "编辑框_名称", QStringLiteral("阿司匹林肠溶片"));
            click(form, "按钮_添加");
            return int(QDialog::Accepted);
        });
        // Two answers for three actions: choosing the kind and adding a drug each bring a message,
        // the search between them must not.
        dialogs.answer(AnswerOk).answer(AnswerOk);
        package::药品维护(QString(), folder_->password(), QStringLiteral("access"));
        // The bulk window of herbal drugs reads the same kind of setting, and says so as it opens.
        writeSetting(folder_->settingsPath(), QStringLiteral("中草药"), QStringLiteral("对应表名"), table);
        // Here the answer comes before the form script, because the bulk window reports the bad
        // table before its form appears.
        dialogs.answer(AnswerOk);
        dialogs.answerForm([&](QDialog &form) {
            listed << child<QTableWidget>(form, "表格_药品")->rowCount();
            return int(QDialog::Accepted);
        });
        package::批量管理药品(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(listed, (QList<int>{0, 0, 0}));
        // Said on choosing the kind (not at each key typed), again when a drug is added, and
        // by the bulk window.
        const QStringList texts = dialogs.shownTexts();
        // The five entries in order: the maintenance form, its message on choosing the kind, its
        // message on adding, the message of the bulk window, and the bulk form. The messages are
        // therefore at 1, 2 and 3.
        QCOMPARE(texts.size(), 5);
        for (const int i : {1, 2, 3}) {
            QVERIFY2(texts[i].contains(saying), qPrintable(texts[i]));
            QVERIFY2(texts[i].contains(QStringLiteral("对应表名=") + table), qPrintable(texts[i]));
        }
        // The message names the settings section to correct: 西药 in the maintenance window, 中草药 in
        // the bulk window.
        QVERIFY(texts[1].contains(QStringLiteral("[西药]")));
        QVERIFY(texts[3].contains(QStringLiteral("[中草药]")));
        QCOMPARE(dialogs.shown().at(2).style, 16);
        // Nothing was written anywhere.
        DatabaseConnection connection;
        QVERIFY(connection.connect(folder_->databasePath(), folder_->password()));
        RecordSet rs;
        rs.bind(connection);
        QVERIFY(rs.open(QStringLiteral("SELECT count(*) AS n FROM \"疾病名称\"")));
        // An added drug would have raised this count in the case where the setting points at 疾病名称.
        QCOMPARE(int(rs.integer(QStringLiteral("n"))), rowsBefore);
    }

    void theDatabaseIsOpenedWithWhatTheWindowIsGiven_data()
    {
        QTest::addColumn<bool>("bulk");
        QTest::newRow("药品维护") << false;
        QTest::newRow("批量管理药品") << true;
    }

    // Both windows must use the password and database kind handed to them. An unknown kind and a
    // wrong password each end in one message.
    void theDatabaseIsOpenedWithWhatTheWindowIsGiven()
    {
        QFETCH(bool, bulk);
        const auto open = [&](const QString &password, const QString &kind) {
            if (bulk)
                package::批量管理药品(QString(), password, kind);
            else
                package::药品维护(QString(), password, kind);
        };
        ScriptedDialogs dialogs;
        // No form script is queued, only two answers: each call has to stop at its message without
        // showing a form.
        dialogs.answer(AnswerOk).answer(AnswerOk);
        open(folder_->password(), QStringLiteral("sqlserver"));
        open(QStringLiteral("wrong"), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shownTexts(), (QStringList{QStringLiteral("  不支持的数据库类型：sqlserver"),
                                                    QStringLiteral("  数据库连接失败！")}));
    }

    // Column 5 takes the quantity received, which is added to the stock, and column 6 a new price,
    // which replaces the old one. A cell left empty changes nothing. One save covers the whole
    // table, rows hidden by the search included.
    void bulkStockAndPrices()
    {
        ScriptedDialogs dialogs;
        QString title;
        QStringList shownFirst, filtered;
        dialogs.answerForm([&](QDialog &form) {
            title = form.windowTitle();
            auto *table = child<QTableWidget>(form, "表格_药品");
            shownFirst = column(form, 0);
            table->item(0, 5)->setText(QStringLiteral("1.5"));  // 黄芪: 1.5 received
            table->item(2, 6)->setText(QStringLiteral("0.25")); // 大枣: new price
            // A filter hides rows but keeps what was typed in them.
            type(form, "编辑框_检索", QStringLiteral("gc"));
            filtered = column(form, 0);
            // Hidden rows keep their numbers, so 甘草 is still row 1 although it is the only one
            // visible.
            table->item(1, 5)->setText(QStringLiteral("2"));
            table->item(1, 6)->setText(QStringLiteral("0.35"));
            click(form, "按钮_保存");
            // Joins the quantities still visible into one string, which becomes the fourth entry
            // of the list; it is empty if the save cleared them.
            shownFirst << column(form, 5).join(QString()); // emptied after the save
            click(form, "按钮_关闭");
            return int(form.result());
        });
        dialogs.answer(AnswerOk);
        package::批量管理药品(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(title, QStringLiteral("批量管理药品"));
        QCOMPARE(shownFirst, (QStringList{QStringLiteral("黄芪 15g"), QStringLiteral("甘草 6g"), QStringLiteral("大枣 3枚"),
                                          QString()}));
        QCOMPARE(filtered, QStringList{QStringLiteral("甘草 6g")});
        // Drugs are counted, not cells: 黄芪 with a quantity, 大枣 with a price and 甘草 with both make
        // 3.
        QCOMPARE(dialogs.shown().at(1).text, QStringLiteral("  已保存 3 种药品的修改！"));
        const QList<Drug> drugs = stored(QStringLiteral("中草药"));
        // 2 in stock plus 1.5 received. The price of this row was left blank and stays 0.5.
        QCOMPARE(drugs.at(0).stock, 3.5);
        QCOMPARE(drugs.at(0).price, 0.5);
        // 3 in stock plus 2 received.
        QCOMPARE(drugs.at(1).stock, 5.0);
        QCOMPARE(drugs.at(1).price, 0.35);
        QCOMPARE(drugs.at(2).stock, 100.0);
        QCOMPARE(drugs.at(2).price, 0.25);
    }

    // One faulty cell stops the whole save. The valid quantity in row 0 must not be stored even
    // though it comes before the fault in row 2.
    void bulkSavesAllOrNothing()
    {
        ScriptedDialogs dialogs;
        int currentRow = -1;
        dialogs.answerForm([&](QDialog &form) {
            auto *table = child<QTableWidget>(form, "表格_药品");
            click(form, "按钮_保存"); // nothing typed
            table->item(0, 5)->setText(QStringLiteral("1"));
            // A Chinese numeral is not accepted as a number.
            table->item(2, 5)->setText(QStringLiteral("十"));
            type(form, "编辑框_检索", QStringLiteral("hq")); // the faulty row is hidden
            click(form, "按钮_保存");
            currentRow = table->currentRow();
            return int(QDialog::Accepted);
        });
        dialogs.answer(AnswerOk).answer(AnswerOk);
        package::批量管理药品(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shownTexts().mid(1),
                 (QStringList{QStringLiteral("  请先填写入库数量或新零售价！"),
                              QStringLiteral("  药品 [ 大枣 3枚 ] 的入库数量或新零售价不是不小于0的数字，未作任何修改！")}));
        // The fault is found although the search for hq hides its row, and the current row moves
        // there so the user can find it.
        QCOMPARE(currentRow, 2);
        // Still the 2 from init(), not 3.
        QCOMPARE(stored(QStringLiteral("中草药")).at(0).stock, 2.0);
    }

    // A drug deleted meanwhile (at another workstation) takes no stock: the save stores
    // nothing, names the drug and keeps what was typed, never reporting it saved.
    void bulkSaveOfADrugDeletedMeanwhile()
    {
        ScriptedDialogs dialogs;
        int currentRow = -1;
        QString typedAfter;
        dialogs.answerForm([&](QDialog &form) {
            auto *table = child<QTableWidget>(form, "表格_药品");
            // Row 0 is valid and comes before the deleted drug in row 1, so this test also shows
            // that nothing is kept of a save that fails partway.
            table->item(0, 5)->setText(QStringLiteral("1"));
            table->item(1, 5)->setText(QStringLiteral("2"));
            DatabaseConnection other;
            other.connect(folder_->databasePath(), folder_->password());
            // Runs while the window still lists 甘草, so only the save itself can notice that the
            // drug is gone.
            other.execute(QStringLiteral("DELETE FROM \"中草药\" WHERE \"名称\" = '甘草 6g'"));
            click(form, "按钮_保存");
            currentRow = table->currentRow();
            // What was typed for the other drug must survive the refusal, so the user can save
            // again without typing it anew.
            typedAfter = table->item(0, 5)->text();
            return int(QDialog::Accepted);
        });
        dialogs.answer(AnswerOk);
        package::批量管理药品(QString(), folder_->password(), QStringLiteral("access"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shownTexts().mid(1),
                 QStringList{QStringLiteral("  药品 [ 甘草 6g ] 已不在药品表中，未作任何修改！")});
        QCOMPARE(currentRow, 1);
        QCOMPARE(typedAfter, QStringLiteral("1"));
        QCOMPARE(stored(QStringLiteral("中草药")).at(0).stock, 2.0);
    }
};

// Creates the QApplication that the widgets need before the test slots run.
QTEST_MAIN(TestPackageDrugWindows)
#include "test_package_drug_windows.moc"
