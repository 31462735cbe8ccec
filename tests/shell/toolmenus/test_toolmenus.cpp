// The items of 工具, 资料, 维护 and 帮助 on the started main window: each opens its package
// window (a maintenance window reaches the program's database), or the about box; the
// program's lists follow what the windows changed.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

#include "package/packagetest.h"
#include "platform/settings.h"
#include "platform/ui/combobox.h"
#include "platform/ui/statusbarparts.h"
#include "platform/ui/treeview.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/userandtitle.h"
#include "support/fixture.h"
#include "support/forms.h"
#include "support/itemtexts.h"
#include "support/startedwindow.h"

using namespace testsupport;

namespace {

void typeAndAdd(QDialog &form, const char *edit, const QString &text)
{
    child<QLineEdit>(form, edit)->setText(text);
    click(form, "按钮_添加");
}

} // namespace

class TestToolMenus : public QObject {
    Q_OBJECT

    StartedWindow started;
    MainWindow &w() { return started.window(); }

    // Triggers the menu item and closes the one window it opens; its caption, or why none.
    QString captionOfWindowOpenedBy(QMenu *menu, const QString &item)
    {
        QString caption;
        started.dialogs().answerForm([&](QDialog &form) {
            caption = form.windowTitle();
            return int(QDialog::Rejected);
        });
        w().menuItem(menu, item)->trigger();
        if (started.dialogs().shown().size() != 1)
            return QStringLiteral("%1 dialogs shown").arg(started.dialogs().shown().size());
        return caption;
    }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }

    void init()
    {
        QVERIFY(started.start());
    }
    void cleanup()
    {
        QCOMPARE(started.dialogs().pending(), 0);
        started.stop();
    }

    void maintenanceWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("reference");
        QTest::newRow("操作规范") << "操作规范" << "操作规范" << true;
        QTest::newRow("中西医疾病对照") << "中西医疾病对照" << "中西疾病对照表" << true;
        QTest::newRow("疾病名称") << "疾病名称" << "疾病名称管理" << false;
        QTest::newRow("常用药物维护") << "常用药物维护" << "常用药物维护" << false;
        QTest::newRow("药品维护") << "药品维护" << "药品维护" << false;
        QTest::newRow("中草药批量管理") << "中草药批量管理" << "批量管理药品" << false;
        QTest::newRow("服用方法维护") << "服用方法维护" << "服用方法维护" << false;
    }
    // The window opens with the program's password: no message says the database failed.
    void maintenanceWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(bool, reference);
        QCOMPARE(captionOfWindowOpenedBy(reference ? w().资料 : w().维护, item), window);
    }

    void toolWindows_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("节气") << "工具" << "节气" << "节气";
        QTest::newRow("农历") << "工具" << "农历" << "农历";
        QTest::newRow("简易文本转换") << "工具" << "简易文本转换" << "简易文本转换";
        QTest::newRow("JOA评分") << "资料" << "JOA评分" << "JOA评分表";
        QTest::newRow("颈椎病分析") << "资料" << "颈椎病分析" << "颈椎病分析";
        QTest::newRow("乙肝两对半") << "资料" << "乙肝两对半" << "乙肝两对半结果";
    }
    void toolWindows()
    {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, window);
        QCOMPARE(captionOfWindowOpenedBy(menu == QStringLiteral("工具") ? w().工具 : w().资料, item), window);
    }

    void theUsageComboFollowsTheUsageWindow()
    {
        const QString usage = QStringLiteral("水煎服，饭前温服");
        QVERIFY(!comboItems(w().组合框7).contains(usage));
        started.dialogs().answerForm([&](QDialog &form) {
            typeAndAdd(form, "编辑框_药品用法", usage);
            return int(QDialog::Accepted);
        });
        w().menuItem(w().维护, QStringLiteral("服用方法维护"))->trigger();
        QCOMPARE(started.dialogs().shown().size(), 1);
        QCOMPARE(comboItems(w().组合框7).last(), usage);
        QCOMPARE(w().组合框7->currentIndex(), -1);
    }

    // The usage written for the prescription in hand is still there after a look at the usage
    // list, and after a usage is added there.
    void theUsageTypedStaysWhenTheListIsRefilled()
    {
        const QString typed = QStringLiteral("自拟用法，日三次");
        w().组合框7->setEditText(typed);
        started.dialogs().answerForm([&](QDialog &form) {
            typeAndAdd(form, "编辑框_药品用法", QStringLiteral("研末冲服"));
            return int(QDialog::Accepted);
        });
        w().menuItem(w().维护, QStringLiteral("服用方法维护"))->trigger();
        QCOMPARE(comboItems(w().组合框7).last(), QStringLiteral("研末冲服"));
        QCOMPARE(w().组合框7->currentText(), typed);
        w().组合框7->setEditText(QString());
    }

    void theDiseaseCombosKeepTheirNamesUntilTheNextStart()
    {
        const QStringList first = comboItems(w().组合框5), second = comboItems(w().组合框6);
        started.dialogs().answerForm([&](QDialog &form) {
            typeAndAdd(form, "编辑框_疾病名称", QStringLiteral("新发疾病甲"));
            return int(QDialog::Accepted);
        });
        w().menuItem(w().维护, QStringLiteral("疾病名称"))->trigger();
        QCOMPARE(started.dialogs().shown().size(), 1);
        QCOMPARE(comboItems(w().组合框5), first);
        QCOMPARE(comboItems(w().组合框6), second);
    }

    // Hidden from the menu, the item still runs its handler: the doctor's name is read again
    // from the settings (here changed while the window was open) and shows in the status bar
    // and at the root of the rebuilt tree, under the in-patient system's title also when the
    // outpatient system was shown.
    void userManagementShowsTheDoctorAgain()
    {
        QAction *item = w().menuItem(w().维护, QStringLiteral("用户信息管理"));
        QVERIFY(!item->isVisible());
        w().setWindowTitle(shell::windowTitleOf(currentUser.prescriptionSystemTitle));
        started.dialogs().answerForm([&](QDialog &form) {
            child<QLineEdit>(form, "编辑框_医师名称")->setText(QStringLiteral("王明"));
            child<QLineEdit>(form, "编辑框_设备编号")->setText(QStringLiteral("07"));
            click(form, "按钮_添加");
            platform::writeSetting(started.folder().settingsPath(), QStringLiteral("医生姓名"), QStringLiteral("value"),
                                   QStringLiteral("王明"));
            return int(QDialog::Accepted);
        });
        item->trigger();
        QCOMPARE(started.dialogs().pending(), 0);
        QCOMPARE(w().状态条1->partText(shell::DoctorPart), QStringLiteral("医师姓名：王明"));
        QCOMPARE(w().windowTitle(), shell::windowTitleOf(QStringLiteral("Quorvel电子病历管理系统")));
        QCOMPARE(w().树型框_住院患者->itemText(0), QStringLiteral("王明"));
    }

    // 用户信息管理 and 模板远程替换 are never offered; the separator that ends 维护 is shown.
    void theMaintenanceMenu()
    {
        QStringList visible;
        const QList<QAction *> actions = w().维护->actions();
        for (QAction *a : actions) {
            if (a->isVisible())
                visible << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        QCOMPARE(visible, (QStringList{"疾病名称", "常用药物维护", "药品维护", "中草药批量管理", "服用方法维护", "-"}));
        w().维护->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(w().维护));
        QVERIFY(w().维护->actionGeometry(actions.last()).height() > 0);
        w().维护->hide();
    }

    void developerInfo()
    {
        started.dialogs().answer(platform::AnswerOk);
        w().menuItem(w().帮助, QStringLiteral("开发者信息"))->trigger();
        const platform::DialogRequest box = started.dialogs().shown().first();
        QCOMPARE(box.kind, platform::DialogRequest::Message);
        QCOMPARE(box.text, QStringLiteral("Quorvel电子病历管理系统"));
        QCOMPARE(box.caption, QStringLiteral("Quorvel电子病历管理系统"));
        QCOMPARE(box.style, 64);
    }
};

QTEST_MAIN(TestToolMenus)
#include "test_toolmenus.moc"
