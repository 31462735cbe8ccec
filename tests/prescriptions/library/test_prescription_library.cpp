// The common-prescription library on left page 3: its folders and prescriptions in the tree
// and the folder combo, every item of the popup 常用处方 through its real menu action, opening
// a library prescription, and copying its drug lines back into a parked prescription.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "package/packagetest.h"
#include "platform/ui/treeview.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/outpatientpane.h"
#include "prescriptions/prescriptionlibrary.h"

using prescriptiontest::OutpatientPane;

namespace {

MainWindow &w()
{
    return mainWindow();
}

platform::TreeView &tree()
{
    return *w().树型框_常用处方库;
}

// The tree as text: a folder item as its name, a prescription as folder/name#id. Checks the
// pictures and values the two kinds carry.
QStringList outline()
{
    // An item whose picture, value or depth is not as expected becomes a marker text. Comparing
    // the whole list then fails and shows where in the tree it stands.
    QStringList lines;
    for (int i = 0; i < tree().itemCount(); ++i) {
        const int parent = tree().parentItem(i);
        if (parent < 0) {
            const bool folder = tree().itemPicture(i) == 0 && tree().itemValue(i) == 0;
            lines << (folder ? tree().itemText(i) : QStringLiteral("<not a folder item>"));
        } else {
            // The parent must itself be a top item, which limits the tree to two levels. Row 1 of
            // the library, for example, reads as 外科/桂枝汤#1, with the database id as the item's
            // value.
            const bool prescription = tree().itemPicture(i) == 2 && tree().parentItem(parent) < 0;
            lines << (prescription ? tree().itemText(parent) + u'/' + tree().itemText(i) + u'#' +
                                         QString::number(tree().itemValue(i))
                                   : QStringLiteral("<not a prescription item>"));
        }
    }
    return lines;
}

QStringList folderCombo()
{
    QStringList items;
    for (int i = 0; i < w().组合框10->itemCount(); ++i)
        items << w().组合框10->itemText(i);
    return items;
}

int itemOf(const QString &text)
{
    // Folders and prescriptions are searched together and the first match in tree order wins, so
    // this works as long as no prescription shares the name of a folder. Without a match the
    // result is -1, the value the tree itself gives for no selection.
    for (int i = 0; i < tree().itemCount(); ++i)
        if (tree().itemText(i) == text)
            return i;
    return -1;
}

void trigger(const char *popupItem)
{
    // Going through the popup's own action also tests its connection to the command. The dialogs
    // open while trigger() is still running, so their answers must be queued before this helper is
    // called.
    QAction *action = w().menuItem(w().常用处方, QString::fromUtf8(popupItem));
    QVERIFY(action);
    action->trigger();
}

void showLibrary()
{
    // Turning to page 3 is what fills the tree and the folder combo. A test that needs rows
    // therefore stores them first; rows changed later are seen after a command of the library or
    // reloadLibraryTree().
    w().高级选择夹_左->setCurrentPage(3);
    QCOMPARE(w().高级选择夹_左->currentPage(), 3);
}

const QString chooseFolderFirst = QStringLiteral("  请选择欲要修改的文件夹后，再使用本功能！");
const QString deleteFolderQuestion =
    QStringLiteral("  请确认是否确认删除该文件夹，删除后该菜单下的处方将合并至常用处方库文件夹内！");
const QString deleteQuestion = QStringLiteral("删除后将不能恢复，请确认要删除吗？");

// 外科 first, then 常用处方库 (a literal and an empty 父项目名称 merged), then 内科, which only
// its folder row names.
const char *const kLibrary = "INSERT INTO \"常用处方库\" (\"id\", \"父项目名称\", \"处方名称\", \"药品数据\", \"剂数\") VALUES "
                             "(1, '外科', '桂枝汤', '黄芪|0.5|10|g|5\r\n当归|0.8|6|g|4.8', 3), (2, '', '麻黄汤', NULL, NULL), "
                             "(3, NULL, '小柴胡汤', NULL, NULL), (4, '常用处方库', '四君子汤', NULL, NULL), "
                             "(5, '外科', '', NULL, NULL), (6, '内科', NULL, NULL, NULL)";
// The six rows make three folders and four prescriptions, as rows 5 and 6 have no prescription
// name and count for their folder alone. Some tests cut or extend this list by position, so a new
// entry shifts their indexes.
const QStringList kOutline{"外科", "外科/桂枝汤#1", "常用处方库", "常用处方库/麻黄汤#2", "常用处方库/小柴胡汤#3",
                           "常用处方库/四君子汤#4", "内科"};

// The three answers to "当前病历尚未保存，是否保存？", as rows of column "answer".
void answerRows(const char *cancelRow)
{
    QTest::addColumn<int>("answer");
    QTest::newRow("是 saves them") << int(platform::AnswerYes);
    QTest::newRow("否 drops them") << int(platform::AnswerNo);
    QTest::newRow(cancelRow) << int(platform::AnswerCancel);
}

} // namespace

// The package is loaded once for the class, while each test and data row gets its own pane. A test
// stores rows, turns to the library page, queues the dialog answers, triggers a popup item and
// then compares three things: the dialogs shown, the table and the tree. The tree is also read as
// text, so that a wrong order or a wrong parent shows up, not only a missing item.
class TestPrescriptionLibrary : public QObject {
    Q_OBJECT

    std::unique_ptr<OutpatientPane> pane_;
    OutpatientPane &pane() { return *pane_; }
    testsupport::ScriptedDialogs &dialogs() { return pane().dialogs(); }

    // The rows go in through the window's own connection, so the commands under test and the
    // checks work on the same database.
    void storeLibrary() { QVERIFY(w().数据库连接1.execute(QString::fromUtf8(kLibrary))); }
    // The text passed to count() follows FROM, so the table name stands in its quotes here and
    // other calls add a WHERE clause to it.
    qint64 rows() { return pane().count(QStringLiteral("\"常用处方库\"")); }
    QString folderOf(qint64 id)
    {
        // NULL and '' both come back as an empty text here. Both mean the default folder, so a
        // test that has to tell them apart needs its own query.
        return pane().stored(QStringLiteral("SELECT \"父项目名称\" AS v FROM \"常用处方库\" WHERE \"id\" = ?"), {id}).toString();
    }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }
    void init()
    {
        pane_ = std::make_unique<OutpatientPane>();
        // Without a started pane the test function is not run: QTest skips it when init() fails,
        // so no test works on a half-built window.
        QVERIFY(pane_->started);
    }
    void cleanup() { pane_.reset(); }

    void theTreeListsFoldersInTheOrderOfTheirFirstRow()
    {
        storeLibrary();
        showLibrary();
        // Folder order follows the first row that names each folder, not the alphabet: 外科 from row
        // 1, 常用处方库 from row 2, whose folder is empty, and 内科 from row 6.
        QCOMPARE(outline(), kOutline);
        QCOMPARE(folderCombo(), (QStringList{"外科", "常用处方库", "内科"}));
        QCOMPARE(libraryFolderNames, (QStringList{"外科", "常用处方库", "内科"}));
        QCOMPARE(w().组合框10->selectedIndex(), 0);
        // After a build nothing is selected, so the first click on a prescription is a change of
        // selection and opens it.
        QCOMPARE(tree().currentItem(), -1);
        QVERIFY(tree().isItemExpanded(0) && tree().isItemExpanded(itemOf("常用处方库")));
    }

    void anEmptyTableShowsTheDefaultFolderAlone()
    {
        showLibrary();
        QCOMPARE(outline(), QStringList{"常用处方库"});
        QCOMPARE(folderCombo(), QStringList{"常用处方库"});
        // The default folder is shown although no row names it, and it is missing from this list.
        // A check for existing folders that looked at the list alone would miss it, which
        // newFolder() tests with its own row.
        QVERIFY(libraryFolderNames.isEmpty());
    }

    void newFolder_data()
    {
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("cancel") << false << true << "" << "";
        QTest::newRow("empty") << false << false << "" << "不可输入空字符!";
        QTest::newRow("blanks") << false << false << "   " << "不可输入空字符!";
        QTest::newRow("listed folder") << false << false << "内科" << "当前文件夹已存在，请勿重复输入！";
        // The typed name is trimmed before it is compared, so blanks around 外科 do not make a
        // second folder that looks the same.
        QTest::newRow("listed with blanks") << false << false << " 外科 " << "当前文件夹已存在，请勿重复输入！";
        QTest::newRow("default folder of an empty table") << true << false << "常用处方库"
                                                         << "当前文件夹已存在，请勿重复输入！";
        QTest::newRow("new name") << false << false << "儿科" << "";
        QTest::newRow("new name, empty table") << true << false << "儿科" << "";
    }
    void newFolder()
    {
        QFETCH(bool, emptyTable);
        QFETCH(bool, cancel);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        if (!emptyTable)
            storeLibrary();
        showLibrary();
        const QStringList before = outline();
        // The row count is taken before the command, because the new row's id is derived from it
        // below: 7 after the six library rows, 1 in an empty table.
        const qint64 rowsBefore = rows();
        if (cancel)
            dialogs().cancelInput();
        else
            dialogs().answerInput(typed);
        // Answers are used in the order of the dialogs: first the input box, then the message that
        // refuses the name.
        if (!refusal.isEmpty())
            dialogs().answer(platform::AnswerOk);
        trigger("新建分类");

        // value(0) gives an empty entry if no dialog was shown, so the comparison fails normally,
        // where at(0) would stop the whole test program.
        QCOMPARE(dialogs().shown().value(0).text, QStringLiteral("请输入欲新建的处方库文件夹名称!"));
        QCOMPARE(dialogs().shown().value(0).startText, QString());
        const bool added = !cancel && refusal.isEmpty();
        QCOMPARE(dialogs().shown().size(), refusal.isEmpty() ? 1 : 2);
        if (!refusal.isEmpty()) {
            QCOMPARE(dialogs().shown().value(1).text, refusal);
            QCOMPARE(dialogs().shown().value(1).style, 16);
            QCOMPARE(dialogs().shown().value(1).caption, platform::productTitle());
        }
        QCOMPARE(rows(), rowsBefore + (added ? 1 : 0));
        if (!added) {
            QCOMPARE(outline(), before);
            return;
        }
        // A new folder exists only as a row with its name and a NULL 处方名称. This makes the folder
        // last beyond the session while adding no prescription to the tree.
        QCOMPARE(pane().count(QStringLiteral("\"常用处方库\" WHERE \"id\" = ? AND \"父项目名称\" = ? AND \"处方名称\" IS NULL"),
                              {rowsBefore + 1, typed}),
                 1);
        // A folder that only its folder row names: listed last, with no children.
        QCOMPARE(outline().constLast(), typed);
        QCOMPARE(folderCombo().constLast(), typed);
        QCOMPARE(libraryFolderNames.constLast(), typed);
    }

    void renameFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        // Only the literal 常用处方库 rows take the new name; empty ones stay in 常用处方库.
        QTest::newRow("default folder") << "常用处方库" << "经方"
                                        << QStringList{"外科",     "外科/桂枝汤#1", "常用处方库", "常用处方库/麻黄汤#2",
                                                       "常用处方库/小柴胡汤#3", "经方",         "经方/四君子汤#4", "内科"};
        // Rows 1 and 5 take the name 内科, which row 6 already has, so the two folders become one.
        // It now stands first because row 1 names it.
        QTest::newRow("onto another folder merges") << "外科" << "内科"
                                                    << QStringList{"内科", "内科/桂枝汤#1", "常用处方库", "常用处方库/麻黄汤#2",
                                                                   "常用处方库/小柴胡汤#3", "常用处方库/四君子汤#4"};
        QTest::newRow("cancelled") << "外科" << "<cancel>" << kOutline;
        QTest::newRow("empty name") << "外科" << "" << kOutline;
    }
    void renameFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        storeLibrary();
        showLibrary();
        // The command works on the tree's current item, so the folder is selected before the popup
        // item is triggered.
        tree().setCurrentItem(itemOf(folder));
        if (typed == QStringLiteral("<cancel>"))
            dialogs().cancelInput();
        else
            dialogs().answerInput(typed);
        trigger("修改分类名");
        QCOMPARE(dialogs().shown().size(), 1);
        QCOMPARE(dialogs().shown().value(0).text, QStringLiteral("请输入欲更改后的文件夹名称"));
        QCOMPARE(dialogs().shown().value(0).startText, folder);
        QCOMPARE(outline(), expected);
        // Renaming and merging only update rows: the count of six stays the same even when one
        // folder fewer is shown.
        QCOMPARE(rows(), 6);
    }

    void folderOperationsRefuseAPrescriptionOrNoItem_data()
    {
        QTest::addColumn<QString>("popupItem");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("rename, prescription") << "修改分类名" << "桂枝汤" << chooseFolderFirst;
        QTest::newRow("rename, nothing") << "修改分类名" << "" << chooseFolderFirst;
        QTest::newRow("delete folder, prescription") << "删除分类" << "麻黄汤" << chooseFolderFirst;
        QTest::newRow("move, folder") << "转移分类" << "外科" << "  请选择欲要转移的处方后，再使用本功能！";
        QTest::newRow("move, nothing") << "转移分类" << "" << "  请选择欲要转移的处方后，再使用本功能！";
    }
    void folderOperationsRefuseAPrescriptionOrNoItem()
    {
        QFETCH(QString, popupItem);
        QFETCH(QString, selected);
        QFETCH(QString, refusal);
        storeLibrary();
        showLibrary();
        if (!selected.isEmpty())
            tree().setCurrentItem(itemOf(selected));
        // Selecting a prescription opens it, which could itself record a dialog. Clearing here
        // leaves only what the command shows, so the list below can be compared as a whole.
        dialogs().clear();
        dialogs().answer(platform::AnswerOk);
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid while the command runs. Kept in a variable for later use, it would dangle.
        trigger(popupItem.toUtf8().constData());
        QCOMPARE(dialogs().shownTexts(), QStringList{refusal});
        QCOMPARE(dialogs().shown().value(0).style, 16);
        // Rows 1 and 5, the prescription 桂枝汤 and the folder row, still belong to 外科: a refused
        // command changes nothing.
        QCOMPARE(pane().count(QStringLiteral("\"常用处方库\" WHERE \"父项目名称\" = '外科'")), 2);
    }

    void deletingAFolderKeepsEveryPrescription()
    {
        storeLibrary();
        showLibrary();
        tree().setCurrentItem(itemOf("外科"));
        dialogs().answer(platform::AnswerNo);
        trigger("删除分类");
        QCOMPARE(dialogs().shownTexts(), QStringList{deleteFolderQuestion});
        QCOMPARE(dialogs().shown().value(0).style, 36);
        QCOMPARE(outline(), kOutline);

        dialogs().clear();
        tree().setCurrentItem(itemOf("外科"));
        dialogs().answer(platform::AnswerYes);
        trigger("删除分类");
        // Rows 1 and 5 now belong to 常用处方库, which moves to the top since row 1 is its first row.
        // Row 5 has no prescription name and adds no item.
        QCOMPARE(outline(), (QStringList{"常用处方库", "常用处方库/桂枝汤#1", "常用处方库/麻黄汤#2", "常用处方库/小柴胡汤#3",
                                         "常用处方库/四君子汤#4", "内科"}));
        QCOMPARE(rows(), 6);
        QCOMPARE(folderOf(1), QStringLiteral("常用处方库"));
    }

    void movingPutsThePrescriptionIntoTheChosenFolder()
    {
        storeLibrary();
        showLibrary();
        // The combo's choice is the target; a rebuild chooses its first folder again.
        w().组合框10->selectItem(2);
        // The combo is set before the item is selected and the move is triggered. Its index 2 is
        // 内科 in the order 外科, 常用处方库, 内科.
        tree().setCurrentItem(itemOf("麻黄汤"));
        trigger("转移分类");
        QCOMPARE(folderOf(2), QStringLiteral("内科"));
        // 内科 is now named by the second row.
        QCOMPARE(outline(), (QStringList{"外科", "外科/桂枝汤#1", "内科", "内科/麻黄汤#2", "常用处方库", "常用处方库/小柴胡汤#3",
                                         "常用处方库/四君子汤#4"}));
        QCOMPARE(folderCombo(), (QStringList{"外科", "内科", "常用处方库"}));
        // The rebuild put the choice back to the first folder, so the second move below goes to 外科
        // although no folder is chosen again.
        QCOMPARE(w().组合框10->selectedIndex(), 0);

        tree().setCurrentItem(itemOf("麻黄汤"));
        trigger("转移分类");
        QCOMPARE(folderOf(2), QStringLiteral("外科"));
        QCOMPARE(outline().mid(0, 3), (QStringList{"外科", "外科/桂枝汤#1", "外科/麻黄汤#2"}));
    }

    // A change that fails is said, and the tree keeps showing the table as it is.
    void aFailedChangeIsSaid_data()
    {
        QTest::addColumn<QString>("popupItem");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("message");
        QTest::newRow("rename") << "修改分类名" << "外科" << "  修改分类名失败：";
        QTest::newRow("delete folder") << "删除分类" << "外科" << "  删除分类失败：";
        QTest::newRow("move") << "转移分类" << "桂枝汤" << "  转移分类失败：";
        // An UPDATE that matches no row is no database error. The command has to notice that
        // nothing was changed, and here the full message is known, without a database text behind
        // it.
        QTest::newRow("move of a row gone") << "转移分类" << "<gone>" << "  转移分类失败：该项目已不在数据库中。";
        QTest::newRow("delete prescription") << "删除常用处方" << "桂枝汤" << "  常用处方删除失败：";
    }
    void aFailedChangeIsSaid()
    {
        QFETCH(QString, popupItem);
        QFETCH(QString, selected);
        QFETCH(QString, message);
        storeLibrary();
        showLibrary();
        if (selected == QStringLiteral("<gone>")) {
            tree().setCurrentItem(itemOf("麻黄汤"));
            // The row is deleted behind the tree's back, so its item can still be selected and the
            // move runs against an id that is gone.
            QVERIFY(w().数据库连接1.execute(QStringLiteral("DELETE FROM \"常用处方库\" WHERE \"id\" = 2")));
        } else {
            tree().setCurrentItem(itemOf(selected));
            // The operation made to fail has to be the one the command uses: deleting a
            // prescription runs a DELETE, while renaming, deleting a folder and moving run an
            // UPDATE on the rows.
            QVERIFY(pane().failOn(popupItem == QStringLiteral("删除常用处方") ? QStringLiteral("DELETE") : QStringLiteral("UPDATE"),
                                  QStringLiteral("常用处方库")));
        }
        const int item = tree().currentItem();
        dialogs().clear();
        // The commands ask differently before they touch the table: renaming wants a name, both
        // deletions a yes, and moving asks nothing. The OK queued after that closes the failure
        // message.
        if (popupItem == QStringLiteral("修改分类名"))
            dialogs().answerInput(QStringLiteral("骨科"));
        else if (popupItem != QStringLiteral("转移分类"))
            dialogs().answer(platform::AnswerYes);
        dialogs().answer(platform::AnswerOk);
        trigger(popupItem.toUtf8().constData());
        // The database's own reason follows the fixed beginning, so only the beginning is
        // compared. The dialogs are printed on failure to show what was said instead.
        QVERIFY2(dialogs().shownTexts().constLast().startsWith(message), qPrintable(dialogs().shownTexts().join(u'\n')));
        QCOMPARE(dialogs().shown().constLast().style, 16);
        // With row 2 deleted by the test itself, the six rows and the full outline expected below
        // no longer apply.
        if (selected == QStringLiteral("<gone>"))
            return;
        QCOMPARE(rows(), 6);
        QCOMPARE(folderOf(1), QStringLiteral("外科"));
        if (popupItem == QStringLiteral("删除常用处方"))
            QCOMPARE(tree().itemText(item), selected);
        else
            QCOMPARE(outline(), kOutline);
    }

    void addingAPrescription_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("cancel") << true << "" << "";
        // An empty name ends the command without a message, unlike a new folder, where the same
        // input is refused with one.
        QTest::newRow("empty") << false << "" << "";
        // 桂枝汤 is in 外科, while a new prescription goes into the default folder. It is refused all
        // the same, so names are unique across the whole library and not per folder.
        QTest::newRow("name in another folder") << false << "桂枝汤" << " 该处方名称已存在！";
        QTest::newRow("name with blanks") << false << " 麻黄汤 " << " 该处方名称已存在！";
        QTest::newRow("new name") << false << "银翘散" << "";
    }
    void addingAPrescription()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        storeLibrary();
        showLibrary();
        if (cancel)
            dialogs().cancelInput();
        else
            dialogs().answerInput(typed);
        if (!refusal.isEmpty())
            dialogs().answer(platform::AnswerOk);
        trigger("添加常用处方");
        QCOMPARE(dialogs().shown().value(0).text, QStringLiteral("  请输入欲新增的常用处方名称！"));
        QCOMPARE(dialogs().shownTexts().mid(1), refusal.isEmpty() ? QStringList{} : QStringList{refusal});
        if (cancel || typed.isEmpty() || !refusal.isEmpty()) {
            QCOMPARE(rows(), 6);
            QCOMPARE(outline(), kOutline);
            return;
        }
        // Stored with the next id and the blank template, in the default folder.
        QCOMPARE(rows(), 7);
        // The conditions carry part of the test: if the folder, the drug lines or the dose count
        // were anything but NULL, no row would match and the text would be empty.
        const QByteArray stored =
            pane().stored(QStringLiteral("SELECT \"处方数据\" AS v FROM \"常用处方库\" WHERE \"id\" = 7 AND \"处方名称\" = ? "
                                         "AND \"父项目名称\" IS NULL AND \"药品数据\" IS NULL AND \"剂数\" IS NULL"),
                          {typed})
                .toByteArray();
        QVERIFY(!stored.isEmpty());
        // The stored bytes equal those of the open document, so row and page start out the same
        // and there is nothing unsaved.
        QCOMPARE(stored, pane().document().getBytes());
        platform::DocumentComponent blank;
        // The template is loaded into a document and written out again before the comparison, so
        // both sides have passed through the same component and differ only if their content does.
        QVERIFY(blank.loadBytes(pane().stored(QStringLiteral("SELECT \"A4数据\" AS v FROM \"格式模板\" WHERE \"检索\" = '处方'"))
                                    .toByteArray()));
        QCOMPARE(pane().document().getBytes(), blank.getBytes());
        // Opened on page 2, named by 组合框_处方 with its id, listed under 常用处方库 (not the
        // first folder here), and there again after a rebuild.
        QCOMPARE(w().高级选择夹_主->currentPage(), 2);
        QCOMPARE(w().组合框_处方->itemCount(), 1);
        QCOMPARE(pane().selectedTitle(), typed);
        QCOMPARE(w().组合框_处方->selectedValue(), 7);
        QStringList expected = kOutline;
        // Position 6 lies after 四君子汤, the last prescription of 常用处方库, and before 内科. Row 7 comes
        // last in the table but still belongs under its own folder.
        expected.insert(6, QStringLiteral("常用处方库/银翘散#7"));
        QCOMPARE(outline(), expected);
        // The command's own change to the tree and a full rebuild from the table must give the
        // same result, or the item would jump at the next reload.
        prescriptions::reloadLibraryTree();
        QCOMPARE(outline(), expected);
    }

    // The item selected is the prescription the pane shows: after an added one, or one that
    // could not be stored, a click on the prescription opened before opens it again.
    void afterAnAddedPrescriptionTheOneOpenedBeforeOpensAgain_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << true;
        QTest::newRow("not stored") << false;
    }
    void afterAnAddedPrescriptionTheOneOpenedBeforeOpensAgain()
    {
        QFETCH(bool, stored);
        storeLibrary();
        showLibrary();
        tree().setCurrentItem(itemOf("桂枝汤"));
        QCOMPARE(pane().selectedTitle(), QStringLiteral("桂枝汤"));
        if (!stored)
            QVERIFY(pane().failOn(QStringLiteral("INSERT"), QStringLiteral("常用处方库")));
        dialogs().answerInput(QStringLiteral("银翘散"));
        if (!stored)
            dialogs().answer(platform::AnswerOk);
        trigger("添加常用处方");
        // A stored prescription becomes the current item. If the INSERT failed there is no item
        // for the page shown, so nothing stays selected.
        QCOMPARE(tree().currentItem(), stored ? itemOf("银翘散") : -1);

        // Selecting an item that is already current is no change and would open nothing. This
        // works only because the selection left 桂枝汤 when the other page opened.
        tree().setCurrentItem(itemOf("桂枝汤"));
        QCOMPARE(pane().selectedTitle(), QStringLiteral("桂枝汤"));
        QCOMPARE(pane().names(), (QStringList{"黄芪", "当归"}));
    }

    // The drug side of the pane: the grid's names, the total, the row count and the dose count.
    QStringList drugSide()
    {
        // For 桂枝汤 the line amounts are 5 and 4.8 and the dose count is 3, so the total reads (5 +
        // 4.8) * 3 = 29.4. Two rows give "2", and 3 doses are index 2 of the combo. Without a
        // stored dose count the index is -1.
        return pane().names() << w().标签17->text() << w().标签260->text() << QString::number(w().组合框4->selectedIndex());
    }

    // A new library prescription opens empty, as one stored without drug lines opens: the drugs
    // of the prescription shown before never reach its row.
    void anAddedPrescriptionOpensWithoutTheDrugsShownBefore()
    {
        storeLibrary();
        showLibrary();
        tree().setCurrentItem(itemOf("桂枝汤"));
        QCOMPARE(drugSide(), (QStringList{"黄芪", "当归", "29.4", "2", "2"}));
        tree().setCurrentItem(itemOf("麻黄汤"));
        // What an empty drug side looks like is read from a prescription stored without drug
        // lines, then used below as the measure for the new one.
        const QStringList empty = drugSide();
        QCOMPARE(empty, (QStringList{"0", "0", "-1"}));
        // The prescription with drugs is opened again, so the new one replaces a filled grid.
        // Added after the empty 麻黄汤, it could not show whether drugs are left over.
        tree().setCurrentItem(itemOf("桂枝汤"));

        dialogs().answerInput(QStringLiteral("银翘散"));
        trigger("添加常用处方");
        QCOMPARE(pane().selectedTitle(), QStringLiteral("银翘散"));
        QCOMPARE(drugSide(), empty);

        // Imported and saved as it stands, the new row holds no drug of 桂枝汤.
        dialogs().answer(platform::AnswerOk);
        // The import puts the drug grid into the document and the save writes the row. Drugs left
        // in the grid would thus reach both, and both are checked below.
        w().按钮_导入->click();
        w().图形按钮11->click();
        QCOMPARE(dialogs().shownTexts().mid(1), QStringList{"常用处方 [ 银翘散 ] 保存成功!"});
        QCOMPARE(pane().stored(QStringLiteral("SELECT coalesce(\"药品数据\", '') AS v FROM \"常用处方库\" WHERE \"id\" = 7")).toString(),
                 QString());
        // 3 is the dose count of 桂枝汤. Finding it in row 7 would mean that the combo was not reset
        // between the two prescriptions.
        QVERIFY(pane().stored(QStringLiteral("SELECT coalesce(\"剂数\", 0) AS v FROM \"常用处方库\" WHERE \"id\" = 7")).toInt() != 3);
        QVERIFY(!pane().document().plainText().contains(QStringLiteral("黄芪")));
        // The row of the prescription shown before must also stay as it was, so emptying the grid
        // was not saved into it.
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"药品数据\" AS v FROM \"常用处方库\" WHERE \"id\" = 1")).toString(),
                 QStringLiteral("黄芪|0.5|10|g|5\r\n当归|0.8|6|g|4.8"));
    }

    // Typed changes of the prescription shown are asked about before a new one replaces it.
    void typedChangesAreAskedAboutBeforeAPrescriptionIsAdded_data()
    {
        answerRows("取消 does nothing");
    }
    void typedChangesAreAskedAboutBeforeAPrescriptionIsAdded()
    {
        QFETCH(int, answer);
        storeLibrary();
        showLibrary();
        tree().setCurrentItem(itemOf("桂枝汤"));
        pane().document().insertTextAtCaret(QStringLiteral("温服"));
        const QByteArray typed = pane().document().getBytes();
        const QStringList drugs = drugSide();
        // The name is asked for first and the question about unsaved changes comes second. Only 是
        // leads to a third dialog, the message about the save, which needs its own OK.
        dialogs().answerInput(QStringLiteral("银翘散")).answer(answer);
        if (answer == platform::AnswerYes)
            dialogs().answer(platform::AnswerOk);
        trigger("添加常用处方");
        QCOMPARE(dialogs().shownTexts().value(1), QStringLiteral("当前病历尚未保存，是否保存？"));
        const QByteArray stored =
            pane().stored(QStringLiteral("SELECT \"处方数据\" AS v FROM \"常用处方库\" WHERE \"id\" = 1")).toByteArray();
        // One comparison covers all three answers: row 1 holds the typed text if the answer was 是,
        // and must not hold it after 否 or 取消.
        QCOMPARE(stored == typed, answer == platform::AnswerYes);
        // 取消 must leave everything as it was: no new row or item, the typed text still on the
        // page, the drugs in the grid and the same item selected.
        if (answer == platform::AnswerCancel) {
            QCOMPARE(rows(), 6);
            QCOMPARE(outline(), kOutline);
            QCOMPARE(pane().selectedTitle(), QStringLiteral("桂枝汤"));
            QCOMPARE(pane().document().getBytes(), typed);
            QCOMPARE(drugSide(), drugs);
            QCOMPARE(tree().currentItem(), itemOf("桂枝汤"));
            return;
        }
        QCOMPARE(rows(), 7);
        QCOMPARE(pane().selectedTitle(), QStringLiteral("银翘散"));
        QVERIFY(pane().names().isEmpty());
        // The new page must not count as changed, or the next click in the tree would ask about a
        // prescription nobody has edited.
        QVERIFY(!pane().document().isModified());
    }

    void anAddedPrescriptionThatCannotBeStoredIsSaid()
    {
        showLibrary();
        QVERIFY(pane().failOn(QStringLiteral("INSERT"), QStringLiteral("常用处方库")));
        dialogs().answerInput(QStringLiteral("银翘散")).answer(platform::AnswerOk);
        trigger("添加常用处方");
        QVERIFY(dialogs().shownTexts().value(1).startsWith(QStringLiteral("  新常用处方未能存入数据库：")));
        // The tree must not show an item for a row that was not stored; a click on it would look
        // for an id that does not exist.
        QCOMPARE(outline(), QStringList{"常用处方库"});
        // Nothing names the page shown, so the save button writes it nowhere.
        QCOMPARE(w().组合框_处方->itemCount(), 0);
    }

    void deletingAPrescription()
    {
        storeLibrary();
        showLibrary();
        // A folder item: the question first, then the refusal.
        tree().setCurrentItem(itemOf("外科"));
        // Both answers are needed, as the command asks for confirmation before it looks at what is
        // selected.
        dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk);
        trigger("删除常用处方");
        QCOMPARE(dialogs().shownTexts(), (QStringList{deleteQuestion, "  操作错误!"}));
        QCOMPARE(dialogs().shown().value(0).style, 36);
        QCOMPARE(rows(), 6);

        dialogs().clear();
        tree().setCurrentItem(itemOf("桂枝汤"));
        QCOMPARE(w().高级选择夹_主->currentPage(), 2);
        dialogs().answer(platform::AnswerNo);
        trigger("删除常用处方");
        QCOMPARE(rows(), 6);

        // Answering 否 left 桂枝汤 selected, so the command can be triggered again without selecting
        // it a second time.
        dialogs().answer(platform::AnswerYes);
        trigger("删除常用处方");
        QCOMPARE(rows(), 5);
        // The list without its entry at index 1 is the old tree minus 桂枝汤. The item is taken out
        // in place, so 外科 keeps its position for now.
        QCOMPARE(outline(), kOutline.mid(0, 1) + kOutline.mid(2));
        QCOMPARE(w().高级选择夹_主->currentPage(), 0);
        // The deleted prescription was open on page 2. That page and page 1 are turned off, so no
        // page remains for a row that is gone.
        QVERIFY(w().高级选择夹_主->isPageOff(1) && w().高级选择夹_主->isPageOff(2));
        // Rebuilt, 外科 comes where its folder row stands.
        prescriptions::reloadLibraryTree();
        // With row 1 gone, 外科 is first named by row 5, after rows 2 to 4 of 常用处方库. That moves it
        // to second place without any change of its own.
        QCOMPARE(outline(), (QStringList{"常用处方库", "常用处方库/麻黄汤#2", "常用处方库/小柴胡汤#3", "常用处方库/四君子汤#4",
                                         "外科", "内科"}));
    }

    void openingAPrescriptionShowsItsDocumentAndDrugs()
    {
        storeLibrary();
        platform::DocumentComponent stored;
        stored.insertTextAtCaret(QStringLiteral("桂枝汤的处方笺"));
        QVERIFY(w().数据库连接1.execute(QStringLiteral("UPDATE \"常用处方库\" SET \"处方数据\" = ? WHERE \"id\" = 1"),
                                        {stored.getBytes()}));
        showLibrary();
        // Page 1 is turned on first, so finding it off after the prescription opens shows that
        // opening turned it off and not that it was off from the start.
        w().高级选择夹_主->setPageOff(1, false);
        tree().setCurrentItem(itemOf("桂枝汤"));
        QCOMPARE(pane().document().getBytes(), stored.getBytes());
        QCOMPARE(pane().names(), (QStringList{"黄芪", "当归"}));
        QCOMPARE(w().组合框_处方->itemCount(), 1);
        QCOMPARE(pane().selectedTitle(), QStringLiteral("桂枝汤"));
        QCOMPARE(w().组合框_处方->selectedValue(), 1);
        QCOMPARE(w().高级选择夹_主->currentPage(), 2);
        QVERIFY(w().高级选择夹_主->isPageOff(1));

        // A folder item opens nothing; a row gone meanwhile opens as an empty page.
        tree().setCurrentItem(itemOf("外科"));
        QCOMPARE(pane().selectedTitle(), QStringLiteral("桂枝汤"));
        QVERIFY(w().数据库连接1.execute(QStringLiteral("DELETE FROM \"常用处方库\" WHERE \"id\" = 2")));
        tree().setCurrentItem(itemOf("麻黄汤"));
        QCOMPARE(pane().selectedTitle(), QStringLiteral("麻黄汤"));
        // A document component that has loaded nothing serves as the measure of an empty page. The
        // contents of the prescription shown before must not remain under the new title.
        QCOMPARE(pane().document().getBytes(), platform::DocumentComponent().getBytes());
        QVERIFY(pane().names().isEmpty());
        QVERIFY(dialogs().shown().isEmpty());
    }

    void typedChangesAreAskedAboutBeforeAnotherPrescriptionOpens()
    {
        storeLibrary();
        showLibrary();
        tree().setCurrentItem(itemOf("麻黄汤"));
        pane().document().insertTextAtCaret(QStringLiteral("改过"));
        dialogs().answer(platform::AnswerCancel);
        tree().setCurrentItem(itemOf("桂枝汤"));
        QCOMPARE(dialogs().shownTexts(), QStringList{"当前病历尚未保存，是否保存？"});
        QCOMPARE(pane().selectedTitle(), QStringLiteral("麻黄汤"));
        // The click had already moved the selection to 桂枝汤. After 取消 it has to return to 麻黄汤, or
        // tree and page would name different prescriptions.
        QCOMPARE(tree().currentItem(), itemOf("麻黄汤"));

        // 是 stores the changes into their own row, then the other one opens.
        dialogs().clear();
        dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk);
        // The bytes are taken before the next selection, since opening 桂枝汤 replaces the document
        // they come from.
        const QByteArray changed = pane().document().getBytes();
        tree().setCurrentItem(itemOf("桂枝汤"));
        // Row 2 is checked, not row 1: the save must use the id of the prescription being left,
        // although the tree already points at the other one.
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"处方数据\" AS v FROM \"常用处方库\" WHERE \"id\" = 2")).toByteArray(), changed);
        QCOMPARE(pane().selectedTitle(), QStringLiteral("桂枝汤"));
    }

    // The library button parks the outpatient's prescription; the copy button on the library
    // page goes back to it with the ticked lines on the clipboard, and the paste ends the parking.
    void drugLinesGoFromTheLibraryIntoAParkedPrescription()
    {
        storeLibrary();
        QVERIFY(pane().pickOutpatient());
        w().findChild<QToolButton *>(QStringLiteral("图形按钮7"))->click();
        const QString outpatientTitle = pane().selectedTitle();
        QVERIFY(!outpatientTitle.isEmpty());
        // Title and document are remembered here, because they are compared again after parking,
        // after the copy and after the save.
        const QByteArray outpatientDocument = pane().document().getBytes();

        // Parking keeps three things in globals: the left page to return to, the document's bytes
        // and the names in the prescription combo. Page 2 is where the outpatient's prescription
        // was open.
        w().图形按钮3->click();
        QCOMPARE(w().高级选择夹_左->currentPage(), 3);
        QCOMPARE(parkedLeftPage, 2);
        QCOMPARE(parkedPrescriptionDocument, outpatientDocument);
        QCOMPARE(parkedPrescriptionNames, QStringList{outpatientTitle});
        QCOMPARE(outline(), kOutline);
        QVERIFY(w().图形按钮3->isHidden());

        tree().setCurrentItem(itemOf("桂枝汤"));
        // A prescription is parked: the record page stays on.
        QVERIFY(!w().高级选择夹_主->isPageOff(1));
        platform::GridControl &grid = *w().高级表格1;
        // Row 0 is the heading, so row 2 is the second drug, 当归. Ticking this one alone shows that
        // the copy takes the ticked lines and not the first or all of them.
        grid.setCell(2, prescriptions::column::check, platform::GridControl::Check, true);
        dialogs().answer(platform::AnswerOk);
        w().按钮_复制->click();
        // The drug name is the part of the clipboard text before the first "|", so the remaining
        // fields of the line are not compared.
        QCOMPARE(QGuiApplication::clipboard()->text().section(u'|', 0, 0), QStringLiteral("当归"));
        QCOMPARE(w().高级选择夹_左->currentPage(), 2);
        QCOMPARE(pane().document().getBytes(), outpatientDocument);
        QCOMPARE(w().组合框_处方->itemCount(), 1);
        // Going back restores the document but leaves the drug grid empty. The library's drugs
        // must not appear in the outpatient's prescription until they are pasted.
        QVERIFY(pane().names().isEmpty());

        w().按钮_粘贴->click();
        QCOMPARE(pane().names(), QStringList{"当归"});
        // The paste clears the parked document. Were it kept, a later copy in the library would go
        // back to a prescription that is no longer waiting.
        QVERIFY(parkedPrescriptionDocument.isEmpty());

        // The outpatient's prescription is named again: the save stores it into its own row.
        QCOMPARE(pane().selectedTitle(), outpatientTitle);
        pane().document().insertTextAtCaret(QStringLiteral("加了当归"));
        dialogs().clear();
        dialogs().answer(platform::AnswerOk);
        w().图形按钮11->click();
        QCOMPARE(dialogs().shownTexts(), QStringList{"[ " + outpatientTitle + " ] 保存成功!"});
        // The row is looked up by the outpatient title, so a save that still aimed at the library
        // prescription opened in between would be noticed.
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"数据\" AS v FROM \"门诊处方\" WHERE \"标题\" = ?"), {outpatientTitle})
                     .toByteArray(),
                 pane().document().getBytes());

        // Back in the library no item is selected, so the one opened before opens again.
        w().图形按钮3->click();
        // Parking clears the selection in the tree. With 桂枝汤 still current, selecting it again
        // would be no change, and the page would keep the outpatient's prescription.
        QCOMPARE(tree().currentItem(), -1);
        tree().setCurrentItem(itemOf("桂枝汤"));
        QCOMPARE(pane().selectedTitle(), QStringLiteral("桂枝汤"));
        QCOMPARE(pane().names(), (QStringList{"黄芪", "当归"}));
    }

    // A parked prescription that could not be read comes back as the blank page it was, which
    // the save still does not write over the stored one.
    void aParkedPrescriptionThatCouldNotBeReadIsStillNotSavedOver()
    {
        storeLibrary();
        QVERIFY(pane().pickOutpatient());
        const QString title = QStringLiteral("张三7|2026-12-01 08:00:00.000");
        QVERIFY(w().数据库连接1.execute(
            QStringLiteral("INSERT INTO \"门诊处方\" (\"编号\", \"病历\", \"检索\", \"标题\", \"数据\") "
                           "VALUES (50, '门诊处方', '张三7', ?, x'51525354')"),
            {title}));
        w().组合框_处方->addItemWithValue(title, 0);
        w().组合框_处方->selectItem(0);
        dialogs().answer(platform::AnswerOk);
        // Choosing an entry in code does not send activated(), which Qt combo boxes send for a
        // choice by the user. It is therefore emitted here to open the prescription.
        emit w().组合框_处方->activated(0);
        QVERIFY(dialogs().shownTexts().value(0).contains(QStringLiteral("无法读取")));

        w().图形按钮3->click();
        tree().setCurrentItem(itemOf("桂枝汤"));
        w().高级表格1->setCell(1, prescriptions::column::check, platform::GridControl::Check, true);
        dialogs().answer(platform::AnswerOk);
        w().按钮_复制->click();
        QCOMPARE(w().高级选择夹_左->currentPage(), 2);
        // The title comes back with the blank page, so the save has a row it could write to. The
        // refusal below must therefore rest on the failed read, which has to outlast the parking.
        QCOMPARE(pane().selectedTitle(), title);

        dialogs().clear();
        // The page is edited first, so the save has a changed document before it and is still
        // refused.
        pane().document().insertTextAtCaret(QStringLiteral("新写"));
        dialogs().answer(platform::AnswerOk);
        w().图形按钮11->click();
        QCOMPARE(dialogs().shownTexts(),
                 QStringList{QStringLiteral("  当前处方的文档无法读取，为免覆盖数据库中的原处方，不能保存！")});
        // Read as hex, the stored bytes can be compared one by one with those inserted above,
        // which shows that the refused save did not touch them.
        QCOMPARE(pane().stored(QStringLiteral("SELECT hex(\"数据\") AS v FROM \"门诊处方\" WHERE \"编号\" = 50")).toString(),
                 QStringLiteral("51525354"));
    }

    // Text typed into the library prescription is asked about before the parked one comes back.
    void typedChangesAreAskedAboutBeforeTheCopyGoesBack_data()
    {
        answerRows("取消 stays in the library");
    }
    void typedChangesAreAskedAboutBeforeTheCopyGoesBack()
    {
        QFETCH(int, answer);
        storeLibrary();
        QVERIFY(pane().pickOutpatient());
        w().findChild<QToolButton *>(QStringLiteral("图形按钮7"))->click();
        const QByteArray outpatientDocument = pane().document().getBytes();
        w().图形按钮3->click();
        tree().setCurrentItem(itemOf("桂枝汤"));
        pane().document().insertTextAtCaret(QStringLiteral("温服"));
        const QByteArray typed = pane().document().getBytes();
        w().高级表格1->setCell(1, prescriptions::column::check, platform::GridControl::Check, true);
        // The answers close the message about the copy, the question about the typed changes and,
        // after 是, the message about the save. For the other two choices the third one is not
        // needed.
        dialogs().answer(platform::AnswerOk).answer(answer).answer(platform::AnswerOk);
        w().按钮_复制->click();
        QCOMPARE(dialogs().shownTexts().mid(0, 2), (QStringList{"  所选数据已复制！", "当前病历尚未保存，是否保存？"}));
        // The copy is made before the question is asked, so the clipboard holds 黄芪 for all three
        // answers, 取消 included.
        QCOMPARE(QGuiApplication::clipboard()->text().section(u'|', 0, 0), QStringLiteral("黄芪"));
        const QByteArray stored =
            pane().stored(QStringLiteral("SELECT \"处方数据\" AS v FROM \"常用处方库\" WHERE \"id\" = 1")).toByteArray();
        QCOMPARE(stored == typed, answer == platform::AnswerYes);
        // 取消 stops the return only: the library page stays open with its typed text, and nothing
        // was written to row 1.
        if (answer == platform::AnswerCancel) {
            QCOMPARE(w().高级选择夹_左->currentPage(), 3);
            QCOMPARE(pane().document().getBytes(), typed);
            QCOMPARE(pane().selectedTitle(), QStringLiteral("桂枝汤"));
            return;
        }
        QCOMPARE(w().高级选择夹_左->currentPage(), 2);
        // After 是 and after 否 the parked document comes back byte for byte; the text typed in the
        // library must not get into it.
        QCOMPARE(pane().document().getBytes(), outpatientDocument);
    }

    void withNothingParkedTheCopyStaysInTheLibrary()
    {
        storeLibrary();
        showLibrary();
        tree().setCurrentItem(itemOf("桂枝汤"));
        w().高级表格1->setCell(1, prescriptions::column::check, platform::GridControl::Check, true);
        dialogs().answer(platform::AnswerOk);
        w().按钮_复制->click();
        // One message is all that may appear. With nothing parked the copy leaves no prescription,
        // so there is no reason to ask about changes.
        QCOMPARE(dialogs().shownTexts(), QStringList{"  所选数据已复制！"});
        QCOMPARE(w().高级选择夹_左->currentPage(), 3);
        QCOMPARE(pane().selectedTitle(), QStringLiteral("桂枝汤"));
        // The grid keeps its drugs here, whereas going back to a parked prescription empties it.
        QCOMPARE(pane().names(), (QStringList{"黄芪", "当归"}));
    }
};

QTEST_MAIN(TestPrescriptionLibrary)
#include "test_prescription_library.moc"
