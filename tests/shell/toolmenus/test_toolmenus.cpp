// The items of 维护 and 帮助 on the started main window: each opens its package window,
// which reaches the program's database, or the about box.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "package/packagetest.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;

class TestToolMenus : public QObject {
    Q_OBJECT

    StartedWindow started;
    MainWindow &w() { return started.window(); }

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
        QTest::newRow("疾病名称") << "疾病名称" << "疾病名称管理";
        QTest::newRow("药品维护") << "药品维护" << "药品维护";
        QTest::newRow("中草药批量管理") << "中草药批量管理" << "批量管理药品";
    }
    // The window opens with the program's password: no message says the database failed.
    void maintenanceWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QString caption;
        started.dialogs().answerForm([&](QDialog &form) {
            caption = form.windowTitle();
            return int(QDialog::Rejected);
        });
        w().menuItem(w().维护, item)->trigger();
        QCOMPARE(started.dialogs().shown().size(), 1);
        QCOMPARE(caption, window);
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
