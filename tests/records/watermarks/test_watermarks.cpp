// The menu 水印 on the started main window: each command on main pages 0, 1 and 2, and the
// one colour carried from command to command and from document to document.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "package/packagetest.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/tabcontrol.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;
using platform::DocumentComponent;

namespace {

// Drives the watermark menu of the started window and checks the two documents and the global
// colour it leaves behind. A test is written as short step strings: step selects the main page,
// queues the answer for a dialog, triggers the menu item and makes sure that the answer was used.
// The table in sequences_data gives the steps with the expected text and colour of both documents
// and the colour carried on. init and cleanup start and stop the window around every data row, so
// each sequence begins with the grey start colour.
constexpr int kGrey = 0xC0C0C0;
// The lowest byte is red, so blue would be 0xFF0000. colourFromBgr turns such a number into a
// QColor for the dialog.
constexpr int kRed = 0x0000FF;   // 0xBBGGRR
constexpr int kGreen = 0x008000;
// Differs from the start grey and from both chooser answers, so a colour that a command wrote can
// be told from one it left alone.
constexpr int kOld = 0x123456;

struct Watermark {
    QString text;
    int colour;
};

Watermark watermarkOf(const DocumentComponent *doc)
{
    return {doc->watermarkText(), doc->watermarkColour()};
}

} // namespace

class TestWatermarks : public QObject {
    Q_OBJECT

    StartedWindow started;
    // Meant for use between init and cleanup, while the window is running.
    MainWindow &w() { return started.window(); }
    ScriptedDialogs &dialogs() { return started.dialogs(); }

    // One step "page:item", "page:水印颜色=green" (the chooser answers), "page:水印颜色=closed"
    // (closed without a choice), "page:自定义水印内容=text", "...=" (empty) or "...=cancel".
    void step(const QString &text)
    {
        // "1:水印颜色=red" splits into page 1, the item 水印颜色 and the answer red. Without "=" the
        // answer is empty, which for 自定义水印内容 means an empty input, so a step for that item should
        // spell its answer out.
        const int page = text.section(u':', 0, 0).toInt();
        const QString item = text.section(u':', 1).section(u'=', 0, 0);
        const QString answer = text.section(u'=', 1);
        // Has to come before the trigger: the commands choose the document by the current main
        // page.
        w().高级选择夹_主->setCurrentPage(page);
        // The answer is queued first because the dialog opens and is answered while trigger()
        // runs. Any word except closed and green gives red.
        if (item == QStringLiteral("水印颜色")) {
            if (answer == QStringLiteral("closed"))
                dialogs().answerColour(QColor()); // an invalid colour: nothing chosen
            else
                dialogs().answerColour(platform::colourFromBgr(answer == QStringLiteral("green") ? kGreen : kRed));
        } else if (item == QStringLiteral("自定义水印内容")) {
            // The word cancel is reserved and cannot be used as a watermark text. An empty answer
            // is something else: the input is confirmed with nothing in it.
            if (answer == QStringLiteral("cancel"))
                dialogs().cancelInput();
            else
                dialogs().answerInput(answer);
        }
        QAction *action = w().menuItem(w().水印, item);
        // A failed check returns from step alone; the test is marked as failed, but the caller
        // goes on with its next line.
        QVERIFY2(action, qPrintable(item));
        action->trigger();
        // An answer still waiting would mean that the command never opened its dialog.
        QCOMPARE(dialogs().pending(), 0);
    }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }

    void init()
    {
        // Qt Test calls this before every data row, not just once for each test function.
        QVERIFY(started.start());
    }
    void cleanup()
    {
        // Asked before the stop, since the dialogs are reached through the running window.
        QCOMPARE(dialogs().pending(), 0);
        started.stop();
    }

    void menuOrder()
    {
        // Separators become "-". No caption contains a blank, so joining with blanks keeps the
        // items apart.
        QStringList captions;
        for (QAction *a : w().水印->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions.join(u' '), QStringLiteral("病历取消 无效 生效 标注 - 自定义水印内容 - 取消水印 - 水印颜色"));
        // The rows of sequences_data that choose no colour rely on this start value.
        QCOMPARE(watermarkColour, kGrey);
    }

    void sequences_data()
    {
        // The record columns belong to 办公组件 on page 1, the prescription columns to 办公组件_处方 on page
        // 2; colourAfter is the global watermarkColour.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("recordText");
        QTest::addColumn<int>("recordColour");
        QTest::addColumn<QString>("prescriptionText");
        QTest::addColumn<int>("prescriptionColour");
        QTest::addColumn<int>("colourAfter");
        // Both documents start with the watermark "旧" in kOld.
        for (const char *item : {"病历取消", "无效", "生效", "标注"}) {
            const QString i = QString::fromUtf8(item);
            // Page 0 belongs to neither document, so nothing changes there. On page 1 or 2 a
            // command writes its text and the carried colour together: "1:无效" turns 旧 in kOld into
            // 无效 in kGrey and leaves the prescription alone.
            QTest::addRow("%s page 0", item) << "0:" + i << "旧" << kOld << "旧" << kOld << kGrey;
            QTest::addRow("%s page 1", item) << "1:" + i << i << kGrey << "旧" << kOld << kGrey;
            QTest::addRow("%s page 2", item) << "2:" + i << "旧" << kOld << i << kGrey << kGrey;
        }
        QTest::newRow("custom page 1") << "1:自定义水印内容=作废" << "作废" << kGrey << "旧" << kOld << kGrey;
        QTest::newRow("custom page 2") << "2:自定义水印内容=作废" << "旧" << kOld << "作废" << kGrey << kGrey;
        // The input does appear on page 0, as step insists that the queued answer is used up; its
        // text is then dropped.
        QTest::newRow("custom page 0: asked, nothing applied")
            << "0:自定义水印内容=作废" << "旧" << kOld << "旧" << kOld << kGrey;
        QTest::newRow("custom empty: not even the colour")
            << "1:自定义水印内容=" << "旧" << kOld << "旧" << kOld << kGrey;
        QTest::newRow("custom cancelled") << "2:自定义水印内容=cancel" << "旧" << kOld << "旧" << kOld << kGrey;
        // Removing empties the text and leaves the document's own colour at kOld; it does not
        // write the carried grey.
        QTest::newRow("remove page 1 keeps the colour") << "1:取消水印" << "" << kOld << "旧" << kOld << kGrey;
        QTest::newRow("remove page 2") << "2:取消水印" << "旧" << kOld << "" << kOld << kGrey;
        QTest::newRow("remove page 0") << "0:取消水印" << "旧" << kOld << "旧" << kOld << kGrey;
        QTest::newRow("colour page 1: the text stays")
            << "1:水印颜色=red" << "旧" << kRed << "旧" << kOld << kRed;
        QTest::newRow("colour page 2") << "2:水印颜色=red" << "旧" << kOld << "旧" << kRed << kRed;
        QTest::newRow("colour page 0: kept for later") << "0:水印颜色=red" << "旧" << kOld << "旧" << kOld << kRed;
        // Closing the chooser counts as taking the colour it opened with, so the document goes
        // from kOld to kGrey although nothing was picked.
        QTest::newRow("chooser closed: the colour it was given")
            << "1:水印颜色=closed" << "旧" << kGrey << "旧" << kOld << kGrey;
        QTest::newRow("red, then 生效") << "1:水印颜色=red;1:生效" << "生效" << kRed << "旧" << kOld << kRed;
        QTest::newRow("chosen on page 0, used on page 1")
            << "0:水印颜色=green;1:标注" << "标注" << kGreen << "旧" << kOld << kGreen;
        // The first step paints the prescription's 旧 red and carries red on; the second writes 无效
        // into the record in that red. Both documents end up red, each with its own text.
        QTest::newRow("chosen on page 2, used on page 1")
            << "2:水印颜色=red;1:无效" << "无效" << kRed << "旧" << kRed << kRed;
        QTest::newRow("removed, then 标注 in the chosen colour")
            << "1:水印颜色=green;1:取消水印;1:标注" << "标注" << kGreen << "旧" << kOld << kGreen;
        QTest::newRow("custom in the chosen colour")
            << "2:水印颜色=green;2:自定义水印内容=会诊" << "旧" << kOld << "会诊" << kGreen << kGreen;
        // Red reaches the record, then green the prescription and the carried colour. Both 生效
        // steps write green, so the last one replaces the record's red as well.
        QTest::newRow("a second colour replaces the first")
            << "1:水印颜色=red;2:水印颜色=green;2:生效;1:生效" << "生效" << kGreen << "生效" << kGreen << kGreen;
    }
    void sequences()
    {
        QFETCH(QString, steps);
        QFETCH(QString, recordText);
        QFETCH(int, recordColour);
        QFETCH(QString, prescriptionText);
        QFETCH(int, prescriptionColour);
        QFETCH(int, colourAfter);
        // Set directly on the components, past the menu, so the carried colour is still grey when
        // the first step runs.
        for (DocumentComponent *doc : {w().办公组件, w().办公组件_处方}) {
            doc->setWatermarkText(QStringLiteral("旧"));
            doc->setWatermarkColour(kOld);
        }
        // The semicolon parts the steps, so a custom text in a row cannot contain one.
        for (const QString &s : steps.split(u';'))
            step(s);
        // Both documents are read after the last step, so a command that also touched the other
        // page's document would show.
        const Watermark record = watermarkOf(w().办公组件), prescription = watermarkOf(w().办公组件_处方);
        QCOMPARE(record.text, recordText);
        QCOMPARE(record.colour, recordColour);
        QCOMPARE(prescription.text, prescriptionText);
        QCOMPARE(prescription.colour, prescriptionColour);
        QCOMPARE(watermarkColour, colourAfter);
    }

    void theAskingDialogs()
    {
        step(QStringLiteral("1:自定义水印内容=作废"));
        step(QStringLiteral("1:水印颜色=red"));
        QCOMPARE(dialogs().shown().size(), 2);
        const platform::DialogRequest input = dialogs().shown().at(0);
        QCOMPARE(input.kind, platform::DialogRequest::Input);
        // The two leading blanks are part of the expected text.
        QCOMPARE(input.text, QStringLiteral("  请输入欲插入的水印内容！"));
        QCOMPARE(input.caption, QString());
        QCOMPARE(input.startText, QString());
        const platform::DialogRequest colour = dialogs().shown().at(1);
        QCOMPARE(colour.kind, platform::DialogRequest::Colour);
        // The custom text of the first step does not alter the carried colour, so the chooser
        // still opens with grey.
        QCOMPARE(colour.colour, platform::colourFromBgr(kGrey)); // the colour so far
        QCOMPARE(chosenWatermarkColour, kRed);
    }

    // The watermark is part of the document: it goes with its bytes into the other instance.
    void theWatermarkTravelsWithTheDocument()
    {
        step(QStringLiteral("1:水印颜色=red"));
        step(QStringLiteral("1:生效"));
        // No menu command was given on page 2, so 生效 in red can come only from the loaded bytes.
        w().办公组件_处方->loadBytes(w().办公组件->getBytes());
        QCOMPARE(w().办公组件_处方->watermarkText(), QStringLiteral("生效"));
        QCOMPARE(w().办公组件_处方->watermarkColour(), kRed);
    }
};

QTEST_MAIN(TestWatermarks)
#include "test_watermarks.moc"
