// Drug lookup on the prescription pane: the search as the user types, the entry of a
// picked drug with the stock test, the duplicate and kind refusals, the price refresh and
// the drug maintenance button.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "package/packagetest.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "prescriptions/druglookup.h"
#include "prescriptions/drugtables.h"
#include "prescriptions/prescriptionpane.h"

using platform::GridControl;
using namespace prescriptions;
using prescriptiontest::Pane;

namespace {

MainWindow &w()
{
    return mainWindow();
}

// Reads the suggestion list from top to bottom whether or not it is visible, so tests can also
// check what a hidden list still holds.
QStringList listed()
{
    QStringList items;
    for (int i = 0; i < w().列表框1->itemCount(); ++i)
        items << w().列表框1->itemText(i);
    return items;
}

// Types the initials and clicks the drug in the suggestion list, as the user does.
void pick(const QString &initials, const QString &item)
{
    w().编辑框1->setText(initials);
    const QList<QListWidgetItem *> found = w().列表框1->findItems(item, Qt::MatchExactly);
    // Checked before the click because first() must not be called on an empty list.
    QVERIFY2(!found.isEmpty(), qPrintable(item));
    QVERIFY(w().列表框1->isVisible());
    // Item views take mouse events on their viewport, and visualItemRect is given in the
    // viewport's coordinates, so the click is sent there and not to the list itself.
    QTest::mouseClick(w().列表框1->viewport(), Qt::LeftButton, {}, w().列表框1->visualItemRect(found.first()).center());
    QApplication::processEvents();
}

// Qt's combo box sends activated for a user's choice, not for a selection made from code, so the
// signal is emitted by hand after the item is selected.
void chooseKind(int kind)
{
    w().组合框1->selectItem(kind);
    emit w().组合框1->activated(kind);
}

} // namespace

// The package is loaded once for the class, while each test function and data row gets a Pane of
// its own, so rows, drugs and dialog answers do not carry over through it.
class TestDrugEntry : public QObject {
    Q_OBJECT

    std::unique_ptr<Pane> pane_;
    // Valid between init() and cleanup(); outside them pane_ is null.
    Pane &pane() { return *pane_; }

    // The herbal amounts sit on the edges of the stock test: against a stock of 2, 2000 g is
    // refused and 1999 g is accepted. 白术 is in both tables under similar initials (bz and bzp),
    // which shows which table a search has read.
    bool storeStarterDrugs()
    {
        const QList<testsupport::Drug> herbal = {{"黄芪 2000g", "hq", 0.01, 2, 0.5},
                                                 {"党参 1999g", "dsh", 0.01, 2, 0.5},
                                                 {"甘草 2000G", "gc", 0.01, 2, 0},
                                                 {"大枣 5枚", "dz", 0.2, 2, 0},
                                                 {"白术 12g", "bz", 0.1, 10, 1}};
        const QList<testsupport::Drug> western = {{"阿莫西林胶囊", "amxljn", 12.5, 50, 5, "盒", "0.25g×24粒", "胶囊剂", "口服"},
                                                  {"白术片", "bzp", 3, 50, 5, "瓶", "", "", ""}};
        return pane().store(QStringLiteral("中草药"), herbal) && pane().store(QStringLiteral("药品0"), western);
    }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }
    void init()
    {
        pane_ = std::make_unique<Pane>();
        QVERIFY(pane_->started);
    }
    // Assigning a new Pane in init() would build it before the old one is destroyed. Resetting
    // here keeps two panes from existing at the same time.
    void cleanup() { pane_.reset(); }

    void searchAsTheUserTypes()
    {
        QVERIFY(storeStarterDrugs());
        QVERIFY(w().列表框1->isHidden());
        w().编辑框1->setText(QStringLiteral("b"));
        QVERIFY(w().列表框1->isVisible());
        // Of the herbal initials hq, dsh, gc, dz and bz, one holds a b. 白术片 (bzp) stays out
        // because it belongs to the Western table.
        QCOMPARE(listed(), QStringList{QStringLiteral("白术 12g")});
        w().编辑框1->setText(QStringLiteral(" s "));
        // The blanks around the letter are dropped, and the s is found in the middle of dsh, so
        // the search is not limited to the start of the initials.
        QCOMPARE(listed(), (QStringList{QStringLiteral("党参 1999g")}));
        // Blanks only: "%%", every drug of the kind's table.
        w().编辑框1->setText(QStringLiteral("  "));
        QCOMPARE(listed().size(), 5);
        chooseKind(WesternDrugs); // empties the box
        QVERIFY(w().列表框1->isHidden());
        QCOMPARE(listed(), QStringList{});
        w().编辑框1->setText(QStringLiteral("bz"));
        // The same letters now find bzp in the Western table and no longer the herbal bz.
        QCOMPARE(listed(), QStringList{QStringLiteral("白术片")});
        w().编辑框1->clear();
        // An empty box is not the same as one with blanks: it closes and empties the list, where
        // blanks list the whole table.
        QVERIFY(w().列表框1->isHidden());
        QCOMPARE(w().列表框1->itemCount(), 0);
    }

    void aKindWhoseTableIsMissingOrStrangeListsNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("saying"); // empty: no message
        QTest::newRow("not set") << QString() << QString();
        // The quote has to stay part of the table name, so this setting ends in the same message
        // as a name that does not exist.
        QTest::newRow("a quote") << QStringLiteral("药品0\" WHERE 1=1 --") << QStringLiteral("没有名为");
        QTest::newRow("no such table") << QStringLiteral("西药表") << QStringLiteral("没有名为“西药表”的药品表");
        // Its columns are not 名称 and 检索: the engine would list the text "名称" for each row.
        QTest::newRow("the engine's own table") << QStringLiteral("sqlite_master") << QStringLiteral("sqlite_master");
        // This table exists but lacks the columns for name, initials and price, and the message
        // must list all three.
        QTest::newRow("a table of the program, not of drugs") << QStringLiteral("疾病名称")
                                                              << QStringLiteral("缺少列 名称、检索、零售价");
    }

    void aKindWhoseTableIsMissingOrStrangeListsNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, saying);
        QVERIFY(storeStarterDrugs());
        pane().setTableOfKind(QStringLiteral("西药"), table);
        chooseKind(WesternDrugs);
        // The answer is queued before the typing because the message appears during setText and
        // needs its reply ready.
        if (!saying.isEmpty())
            pane().dialogs().answer(platform::AnswerOk);
        w().编辑框1->setText(QStringLiteral(" "));
        // The list opens even though it has nothing to show.
        QVERIFY(w().列表框1->isVisible());
        QCOMPARE(listed(), QStringList{});
        // Said once, naming the setting; the next keys typed list nothing without a word.
        w().编辑框1->setText(QStringLiteral("  "));
        // Two blanks differ from one, so the line edit reports a change and the search runs again,
        // with the same meaning as before.
        QCOMPARE(listed(), QStringList{});
        if (saying.isEmpty()) {
            QVERIFY(pane().dialogs().shown().isEmpty());
        } else {
            QCOMPARE(pane().dialogs().shown().size(), 1);
            const QString text = pane().dialogs().shown()[0].text;
            QVERIFY2(text.contains(QStringLiteral("[西药] 对应表名")), qPrintable(text));
            QVERIFY2(text.contains(saying), qPrintable(text));
        }
        // Set right again, the kind lists its drugs.
        pane().setTableOfKind(QStringLiteral("西药"), QStringLiteral("药品0"));
        // The kind is not chosen again here, so the search has to pick up the corrected table name
        // by itself.
        w().编辑框1->setText(QStringLiteral("bz"));
        QCOMPARE(listed(), QStringList{QStringLiteral("白术片")});
    }

    void herbalPickWithTheStockTest_data()
    {
        QTest::addColumn<int>("leftPage");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("colour");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("total");
        // Refused rows leave the remaining columns empty, since the test returns before it
        // compares them. The amount only has to equal the stock to be refused.
        QTest::newRow("reaching the stock") << 2 << "hq" << "黄芪 2000g" << true << "" << "" << 0 << 0.0 << "";
        QTest::newRow("capital G") << 2 << "gc" << "甘草 2000G" << true << "" << "" << 0 << 0.0 << "";
        // 1999 × 0.01 = 19.99. The drug is accepted, but the row turns red because next to nothing
        // of the stock would be left.
        QTest::newRow("a gram less, low") << 2 << "dsh" << "党参 1999g" << false << "1999" << "g" << redRow << 19.99 << "19.99";
        QTest::newRow("enough") << 2 << "bz" << "白术 12g" << false << "12" << "g" << whiteRow << 1.2 << "1.2";
        // 5 × 0.2 = 1. The amount is counted in 枚 and not in grams, so it is accepted although 5
        // is more than the stored stock of 2.
        QTest::newRow("other unit, never refused") << 2 << "dz" << "大枣 5枚" << false << "5" << "枚" << redRow << 1.0 << "1";
        // The library and the in-patient side fill the row without the test.
        QTest::newRow("library") << 3 << "hq" << "黄芪 2000g" << false << "2000" << "g" << whiteRow << 20.0 << "20";
        QTest::newRow("in-patient side") << 0 << "hq" << "黄芪 2000g" << false << "2000" << "g" << whiteRow << 20.0 << "20";
        // The same drug as in the low case, but the row stays white: on this page the pick does
        // not mark low stock.
        QTest::newRow("outpatient prescriptions") << 4 << "dsh" << "党参 1999g" << false << "1999" << "g" << whiteRow << 19.99 << "19.99";
    }

    void herbalPickWithTheStockTest()
    {
        QFETCH(int, leftPage);
        QFETCH(QString, initials);
        QFETCH(QString, item);
        QFETCH(bool, refused);
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(int, colour);
        QFETCH(double, amount);
        QFETCH(QString, total);
        QVERIFY(storeStarterDrugs());
        // The left page decides whether the stock test applies, so both pages are set before the
        // pick.
        w().高级选择夹_左->setCurrentPage(leftPage);
        w().高级选择夹_主->setCurrentPage(2);
        if (refused)
            pane().dialogs().answer(platform::AnswerOk);
        pick(initials, item);
        // Nothing left pending means that the queued answer was used, so the refusal really was
        // shown.
        QCOMPARE(pane().dialogs().pending(), 0);
        QVERIFY(w().列表框1->isHidden());
        // The pick closes the list and empties the search box after a refusal as well as after an
        // entry.
        QCOMPARE(w().编辑框1->text(), QString());
        if (refused) {
            QCOMPARE(pane().dialogs().shown().at(0).text, QStringLiteral("  药品剂量已经超出库存数量，请及时补充库存！"));
            QCOMPARE(pane().dialogs().shown().at(0).style, 16);
            QCOMPARE(pane().dialogs().shown().at(0).caption, QString());
            // Just the header row is left: a refused drug must not leave a partly filled row
            // behind.
            QCOMPARE(pane().grid().rowCount(), 1);
            return;
        }
        GridControl &grid = pane().grid();
        QCOMPARE(grid.rowCount(), 2);
        // The suggestion is split at the blank: "党参 1999g" gives the name 党参, the quantity 1999
        // and the unit g.
        QCOMPARE(grid.cellText(1, column::name), item.section(u' ', 0, 0));
        QCOMPARE(grid.cellText(1, column::quantity), quantity);
        QCOMPARE(grid.cellText(1, column::unit), unit);
        // QCOMPARE allows a small tolerance for doubles, so 1999 × 0.01 need not be bit for bit
        // 19.99.
        QCOMPARE(grid.cellNumber(1, column::amount), amount);
        // The colour belongs to the whole row, so all columns are checked.
        for (int c = 0; c < column::count; ++c)
            QCOMPARE(grid.cellBackground(1, c), colour);
        QCOMPARE(w().标签17->text(), total);
        // This label counts the drugs without the header row.
        QCOMPARE(w().标签260->text(), QStringLiteral("1"));
        QCOMPARE(grid.currentRow(), 1);
        QCOMPARE(grid.currentColumn(), column::name);
    }

    void westernPick()
    {
        QVERIFY(storeStarterDrugs());
        w().高级选择夹_左->setCurrentPage(2);
        w().高级选择夹_主->setCurrentPage(2);
        // The kind comes before the typing, because changing it empties the search box and the
        // search reads the table of the kind selected.
        chooseKind(WesternDrugs);
        pick(QStringLiteral("amx"), QStringLiteral("阿莫西林胶囊"));
        GridControl &grid = pane().grid();
        QCOMPARE(grid.rowCount(), 2);
        QStringList cells;
        for (int c = 0; c < column::count; ++c)
            cells << grid.cellText(1, c);
        // A Western suggestion carries no amount, so the quantity starts at 1 and the amount
        // equals the price, 12.5. Usage comes before dosage form in the grid, the reverse of their
        // order in the stored drug.
        QCOMPARE(cells, (QStringList{"", "阿莫西林胶囊", "", "12.5", "1", "盒", "12.5", "0.25g×24粒", "口服", "胶囊剂"}));
        QCOMPARE(grid.cellBackground(1, column::name), whiteRow);
        QCOMPARE(w().标签17->text(), QStringLiteral("12.5"));
        QVERIFY(pane().dialogs().shown().isEmpty());
    }

    void aDrugAlreadyInTheGridIsRefused()
    {
        QVERIFY(storeStarterDrugs());
        // On this page the pick makes no stock test, so the one message expected is the refusal of
        // the duplicate.
        w().高级选择夹_左->setCurrentPage(3);
        w().高级选择夹_主->setCurrentPage(2);
        pane().addRow(QStringLiteral("当归"), 1, 1, QStringLiteral("g"), 1);
        pane().addRow(QStringLiteral("白术"), 1, 9, QStringLiteral("g"), 9);
        pane().dialogs().answer(platform::AnswerOk);
        pick(QStringLiteral("bz"), QStringLiteral("白术 12g"));
        QCOMPARE(pane().dialogs().pending(), 0);
        QCOMPARE(pane().dialogs().shown().at(0).text, QStringLiteral("  欲插入数据已存在，请仔细确认！"));
        QCOMPARE(pane().dialogs().shown().at(0).caption, QStringLiteral("Quorvel电子病历管理系统"));
        // The grid holds 白术 and the suggestion reads "白术 12g", so the comparison goes by the name
        // without the amount.
        QCOMPARE(pane().names(), (QStringList{QStringLiteral("当归"), QStringLiteral("白术")}));
        // The existing row keeps its 9 g; the 12 g of the refused pick is neither added nor
        // written over it.
        QCOMPARE(pane().grid().cellText(2, column::quantity), QStringLiteral("9"));
        // The cursor goes to the row that already holds the drug, so the user can change it there.
        QCOMPARE(pane().grid().currentRow(), 2);
        QCOMPARE(pane().grid().currentColumn(), column::unit);
        QVERIFY(w().列表框1->isHidden());
        QCOMPARE(w().编辑框1->text(), QString());
    }

    void aWesternPrescriptionRefusesHerbalDrugs()
    {
        currentPrescriptionCategory = QStringLiteral("西医处方");
        w().组合框1->selectItem(WesternDrugs);
        w().编辑框1->setText(QStringLiteral("am"));
        // Queued after the typing and before the change of kind, which is the step that brings up
        // the message.
        pane().dialogs().answer(platform::AnswerOk);
        chooseKind(HerbalDrugs);
        QCOMPARE(pane().dialogs().pending(), 0);
        QCOMPARE(pane().dialogs().shown().at(0).text, QStringLiteral("  当前开具西医处方，不能使用中草药。"));
        QCOMPARE(pane().dialogs().shown().at(0).style, 16);
        // The refusal also puts the selection back, so the box does not show a kind that is not in
        // use.
        QCOMPARE(w().组合框1->selectedIndex(), int(WesternDrugs));
        QCOMPARE(w().编辑框1->text(), QStringLiteral("am")); // a refused change keeps the search text
        // An allowed change under the same category empties the search text, unlike the refused
        // one above.
        chooseKind(PatentDrugs);
        QCOMPARE(w().编辑框1->text(), QString());

        currentPrescriptionCategory = QStringLiteral("中医处方");
        w().编辑框1->setText(QStringLiteral("hq"));
        chooseKind(HerbalDrugs);
        QCOMPARE(w().组合框1->selectedIndex(), int(HerbalDrugs));
        QCOMPARE(w().编辑框1->text(), QString());
        // The window's own focus widget is asked, which does not depend on the window being
        // active.
        QCOMPARE(w().focusWidget(), static_cast<QWidget *>(w().编辑框1));
        // Still the one message from the refusal: the two accepted changes said nothing.
        QCOMPARE(pane().dialogs().shown().size(), 1);
    }

    void priceRefreshFromTheKindSelectedNow()
    {
        QVERIFY(storeStarterDrugs());
        pane().addRow(QStringLiteral("白术"), 0.1, 12, QStringLiteral("g"), 1.2);
        pane().addRow(QStringLiteral("阿莫西林胶囊"), 10.0, 2, QStringLiteral("盒"), 20.0);
        pane().addRow(QStringLiteral("当归"), 0.7, 3, QStringLiteral("g"), 2.1);
        // A row without a name must be passed over, since an empty prefix would match any drug in
        // the table.
        pane().addRow(QString(), QString(), QString(), QString(), QString());
        // Row 1 starts red and the others white, so a refresh that coloured the rows anew would
        // show up below.
        for (int r = 1; r < pane().grid().rowCount(); ++r)
            colourDrugRow(pane().grid(), r, r == 1);
        // Western selected: the herbal 白术 is priced from the Western table by prefix (白术片).
        w().组合框1->selectItem(WesternDrugs);
        w().menuItem(w().处方计价, QStringLiteral("刷新药品价格"))->trigger();
        GridControl &grid = pane().grid();
        QCOMPARE(grid.cellText(1, column::retailPrice), QStringLiteral("3"));
        // The quantity stays and the amount follows the new price: 12 × 3 = 36, and for the next
        // row 2 × 12.5 = 25.
        QCOMPARE(grid.cellText(1, column::amount), QStringLiteral("36"));
        QCOMPARE(grid.cellText(2, column::retailPrice), QStringLiteral("12.5"));
        QCOMPARE(grid.cellText(2, column::amount), QStringLiteral("25"));
        // No drug of that name: price and amount stay.
        QCOMPARE(grid.cellText(3, column::retailPrice), QStringLiteral("0.7"));
        QCOMPARE(grid.cellText(3, column::amount), QStringLiteral("2.1"));
        QCOMPARE(grid.cellText(4, column::retailPrice), QString());
        // No stock test, no new colours.
        QCOMPARE(grid.cellBackground(1, column::name), redRow);
        QCOMPARE(grid.cellBackground(2, column::name), whiteRow);
        // 36 + 25 + 2.1 = 63.1: the row whose price was not found still counts with its old
        // amount.
        QCOMPARE(w().标签17->text(), QStringLiteral("63.1"));
        QVERIFY(pane().dialogs().shown().isEmpty());
    }

    void theKeyboardPathThroughTheSuggestions()
    {
        QVERIFY(storeStarterDrugs());
        w().高级选择夹_左->setCurrentPage(2);
        w().高级选择夹_主->setCurrentPage(2);
        w().编辑框1->setText(QStringLiteral("d")); // 党参 1999g, 大枣 5枚
        QCOMPARE(listed().size(), 2);
        // Down moves into the list, onto its first drug.
        QTest::keyClick(w().编辑框1, Qt::Key_Down);
        QCOMPARE(w().列表框1->selectedIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w().列表框1));
        QTest::keyClick(w().列表框1, Qt::Key_Down);
        QTest::keyClick(w().列表框1, Qt::Key_Down); // stays on the last
        QTest::keyClick(w().列表框1, Qt::Key_Up);
        QTest::keyClick(w().列表框1, Qt::Key_Down);
        // From 0 the keys lead to 1, 1, 0 and 1. A list that wrapped around at its ends would
        // finish on 0 instead.
        QCOMPARE(w().列表框1->selectedIndex(), 1);
        QVERIFY(pane().names().isEmpty()); // choosing is not picking
        // Enter picks as a click does.
        QTest::keyClick(w().列表框1, Qt::Key_Return);
        // Row 1 of the list is 大枣 5枚, so Enter takes the selected drug and not the first one.
        QCOMPARE(pane().names(), QStringList{QStringLiteral("大枣")});
        QCOMPARE(pane().grid().cellText(1, column::quantity), QStringLiteral("5"));
        QVERIFY(w().列表框1->isHidden());
        QCOMPARE(w().编辑框1->text(), QString());
        // Escape closes the list and gives the search box back its text and focus.
        w().编辑框1->setText(QStringLiteral("b"));
        QTest::keyClick(w().编辑框1, Qt::Key_Down);
        QTest::keyClick(w().列表框1, Qt::Key_Escape);
        QVERIFY(w().列表框1->isHidden());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w().编辑框1));
        QCOMPARE(w().编辑框1->text(), QStringLiteral("b"));
        // Escape closes the list without a pick, so the grid still holds the one drug from before.
        QCOMPARE(pane().names(), QStringList{QStringLiteral("大枣")});
        // Down with no list does nothing.
        w().编辑框1->clear();
        QTest::keyClick(w().编辑框1, Qt::Key_Down);
        QVERIFY(w().列表框1->isHidden());
        QVERIFY(pane().dialogs().shown().isEmpty());
    }

    void anEmptyPickOnlyCountsTheRows()
    {
        pane().addRow(QStringLiteral("当归"), 1, 1, QStringLiteral("g"), 1);
        w().列表框1->selectItem(-1);
        // Called directly, because a click on an item could not produce the case of no selection.
        onDrugSuggestionSelected();
        QCOMPARE(w().标签260->text(), QStringLiteral("1"));
        // The header and 当归: nothing was added, yet the count label has been brought up to date.
        QCOMPARE(pane().grid().rowCount(), 2);
    }

    void theMaintenanceButtonOpensTheDrugWindow()
    {
        QString title;
        // Registered before the click, since the form is answered while it is open. The title is
        // read at that moment, and the returned code becomes the form's result.
        pane().dialogs().answerForm([&](QDialog &form) {
            title = form.windowTitle();
            return int(QDialog::Accepted);
        });
        w().按钮1->click();
        // Shows that the form did open; otherwise the callback would still be waiting and the
        // title would be empty.
        QCOMPARE(pane().dialogs().pending(), 0);
        QCOMPARE(title, QStringLiteral("药品维护"));
    }
};

QTEST_MAIN(TestDrugEntry)
#include "test_drug_entry.moc"
