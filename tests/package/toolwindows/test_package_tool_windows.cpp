// The tool windows of the companion library, opened through its exported functions and
// used as a clinic would: solar terms, lunar dates, text conversion, the hepatitis B
// markers, the JOA score and the cervical spondylosis analysis.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "package/packagetest.h"
#include "platform/modulepackage.h"
#include "support/forms.h"

using namespace platform;
using testsupport::ScriptedDialogs;
using testsupport::child;
using testsupport::click;

namespace {

// The cells of the row whose first cell is `first`.
QStringList tableRow(QTableWidget *table, const QString &first)
{
    // Cells are compared as the text shown, so the result can be held against what a user would
    // read in that row.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == first) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->item(row, column)->text();
            return cells;
        }
    }
    // No such row gives an empty list, which then fails the caller's comparison with the expected
    // cells.
    return {};
}

// Chooses the entry worth `points` in a JOA combo, as a user picks it from the list.
void score(QDialog &form, const QString &name, int points)
{
    // The name is put together at run time, so the box is looked up directly and a missing one is
    // reported by its name.
    auto *combo = form.findChild<QComboBox *>(name);
    QVERIFY2(combo, qPrintable(name));
    // The entry is found by the points stored with it and not by its position, so reordering the
    // list does no harm. The result is -1 when no entry is worth that many points.
    const int index = combo->findData(points);
    QVERIFY2(index >= 0, qPrintable(name));
    combo->setCurrentIndex(index);
}

// The combos are numbered from 1 while the list starts at 0: points[0] goes to 组合框_治疗前_1 when the
// column is 治疗前.
void scoreColumn(QDialog &form, const QString &column, const QList<int> &points)
{
    for (int i = 0; i < int(points.size()); ++i)
        score(form, QStringLiteral("组合框_%1_%2").arg(column).arg(i + 1), points[i]);
}

// Boxes ticked earlier stay ticked, so the tests build up a pattern step by step and pass false to
// take one marker out again.
void tick(QDialog &form, const QString &name, bool on = true)
{
    auto *box = form.findChild<QCheckBox *>(name);
    QVERIFY2(box, qPrintable(name));
    box->setChecked(on);
}

} // namespace

// These windows take no arguments and need no database, so there is no program folder here. Each
// test queues one form script, calls the exported function and checks that pending() is 0: without
// that check, a window that never opened would show up only as empty captured values.
class TestPackageToolWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }

    void solarTerms()
    {
        ScriptedDialogs dialogs;
        QString caption;
        int startYear = 0, rows = 0;
        QStringList lichun2024, dongzhi2024, dongzhi2021;
        dialogs.answerForm([&](QDialog &form) {
            caption = form.windowTitle();
            auto *year = child<QSpinBox>(form, "数值框_年份");
            auto *table = child<QTableWidget>(form, "表格_节气");
            // Read before the year is changed, since the window is expected to start at the
            // current year.
            startYear = year->value();
            year->setValue(2024);
            rows = table->rowCount();
            lichun2024 = tableRow(table, QStringLiteral("立春"));
            dongzhi2024 = tableRow(table, QStringLiteral("冬至"));
            // Changing the year refills the same table, so its pointer stays usable, but the row
            // has to be read again.
            year->setValue(2021);
            dongzhi2021 = tableRow(table, QStringLiteral("冬至"));
            click(form, "按钮_关闭");
            // The close button has already ended the form, so the script passes on the result that
            // button set.
            return int(form.result());
        });
        package::节气();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(caption, QStringLiteral("节气"));
        QCOMPARE(startYear, QDate::currentDate().year());
        QCOMPARE(rows, 24);
        QCOMPARE(lichun2024, QStringList({"立春", "2月4日", "16:27", "周日"}));
        QCOMPARE(dongzhi2024, QStringList({"冬至", "12月21日", "17:20", "周六"}));
        // The term falls one minute before midnight. Rounding the time up would move it to the
        // next day, so this row guards the date as well as the time.
        QCOMPARE(dongzhi2021.mid(0, 3), QStringList({"冬至", "12月21日", "23:59"}));
    }

    // The three dates are edge cases of the lunar calendar: the first day of a leap month, a New
    // Year's Day, and a solar term that falls before the New Year.
    void lunarCalendar()
    {
        ScriptedDialogs dialogs;
        QString caption, startLunar, leapDay, leapDetails, termDetails, newYearDay;
        QDate today;
        dialogs.answerForm([&](QDialog &form) {
            caption = form.windowTitle();
            auto *calendar = child<QCalendarWidget>(form, "日历_公历");
            auto *lunar = child<QLabel>(form, "标签_农历");
            auto *details = child<QLabel>(form, "标签_详情");
            startLunar = lunar->text();
            // The first day of the leap sixth month, which must be named 闰六月 and not be taken for
            // the start of the seventh.
            calendar->setSelectedDate(QDate(2025, 7, 25));
            leapDay = lunar->text();
            leapDetails = details->text();
            calendar->setSelectedDate(QDate(2026, 2, 17));
            newYearDay = details->text();
            // 立春 of 2024 comes before the lunar New Year, so the day still belongs to 癸卯; changing
            // the year's name at the solar term would be wrong here.
            calendar->setSelectedDate(QDate(2024, 2, 4));
            termDetails = details->text();
            click(form, "按钮_今天");
            today = calendar->selectedDate();
            click(form, "按钮_关闭");
            return int(form.result());
        });
        package::农历();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(caption, QStringLiteral("农历"));
        QVERIFY(!startLunar.isEmpty());
        QCOMPARE(leapDay, QStringLiteral("闰六月初一"));
        // Each part is looked for on its own, so the order and layout of the details may change
        // without breaking the test.
        for (const char *part : {"公历：2025年7月25日 星期五", "农历：乙巳年（蛇年）闰六月初一", "本月：闰六月，小月（29天）",
                                 "本年：闰六月，13个月，共384天", "本年正月初一：2025年1月29日"})
            QVERIFY2(leapDetails.contains(QString::fromUtf8(part)), qPrintable(leapDetails));
        QVERIFY2(newYearDay.contains(QStringLiteral("丙午年（马年）正月初一")), qPrintable(newYearDay));
        QVERIFY2(newYearDay.contains(QStringLiteral("本年：无闰月")), qPrintable(newYearDay));
        QVERIFY2(termDetails.contains(QStringLiteral("节气：立春 16:27")), qPrintable(termDetails));
        QVERIFY2(termDetails.contains(QStringLiteral("癸卯年（兔年）腊月廿五")), qPrintable(termDetails));
        QCOMPARE(today, QDate::currentDate());
    }

    void textConversion()
    {
        ScriptedDialogs dialogs;
        QString caption, traditional, simplified, halfWidth;
        QStringList capitals, hints;
        dialogs.answerForm([&](QDialog &form) {
            caption = form.windowTitle();
            auto *source = child<QPlainTextEdit>(form, "编辑框_原文");
            auto *result = child<QPlainTextEdit>(form, "编辑框_结果");
            source->setPlainText(QStringLiteral("颈椎病，头痛发热"));
            click(form, "按钮_简转繁");
            traditional = result->toPlainText();
            // The result is fed back as the source, so the second conversion has to restore the
            // text the first one started from.
            source->setPlainText(traditional);
            click(form, "按钮_繁转简");
            simplified = result->toPlainText();
            // The full-width space between the words has to become an ordinary one, along with the
            // letters, digits and slash.
            source->setPlainText(QStringLiteral("ＢＰ　１２０／８０ｍｍＨｇ"));
            click(form, "按钮_全角转半角");
            halfWidth = result->toPlainText();
            auto *amount = child<QLineEdit>(form, "编辑框_金额");
            for (const char *typed : {"1234.50", "1001", "12a", "100000", ""}) {
                amount->clear();
                // The amount is typed key by key, so the conversion runs on every partial input,
                // as it does for a user.
                QTest::keyClicks(amount, QString::fromUtf8(typed));
                capitals << child<QLineEdit>(form, "编辑框_大写金额")->text();
                hints << child<QLabel>(form, "标签_金额提示")->text();
            }
            click(form, "按钮_关闭");
            return int(form.result());
        });
        package::简易文本转换();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(caption, QStringLiteral("简易文本转换"));
        QCOMPARE(traditional, QStringLiteral("頸椎病，頭痛發熱"));
        QCOMPARE(simplified, QStringLiteral("颈椎病，头痛发热"));
        QCOMPARE(halfWidth, QStringLiteral("BP 120/80mmHg"));
        // 1234.50 ends in 伍角整 because its last digit is zero. In 1001 the two zeros are written as
        // a single 零, and 100000 begins with 壹拾 and not with a bare 拾. The third and fifth inputs
        // give no capitals.
        QCOMPARE(capitals, QStringList({"壹仟贰佰叁拾肆元伍角整", "壹仟零壹元整", "", "壹拾万元整", ""}));
        QCOMPARE(hints.mid(0, 2), QStringList({"", ""}));
        QVERIFY2(hints[2].contains(QStringLiteral("格式不正确")), qPrintable(hints[2]));
        // An empty box is no error: it gives neither capitals nor a hint, unlike 12a.
        QCOMPARE(hints.mid(3), QStringList({"", ""}));
    }

    void hepatitisBPanel()
    {
        ScriptedDialogs dialogs;
        QString caption;
        QStringList patterns, readings;
        dialogs.answerForm([&](QDialog &form) {
            caption = form.windowTitle();
            auto *pattern = child<QLabel>(form, "标签_模式");
            auto *meaning = child<QPlainTextEdit>(form, "编辑框_解释");
            // Takes the pattern and its explanation together, so the same index in both lists
            // belongs to the same set of ticks.
            const auto read = [&] {
                patterns << pattern->text();
                readings << meaning->toPlainText();
            };
            read();
            tick(form, "复选框_HBsAg");
            tick(form, "复选框_HBeAg");
            tick(form, "复选框_抗HBc");
            read();
            // Starts from markers 1, 3 and 5. Taking out 3 and ticking 4 gives 1, 4 and 5, and
            // ticking 2 later gives 1, 2, 4 and 5.
            tick(form, "复选框_HBeAg", false);
            tick(form, "复选框_抗HBe");
            read();
            tick(form, "复选框_抗HBs");
            read();
            click(form, "按钮_关闭");
            return int(form.result());
        });
        package::乙肝两对半结果();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(caption, QStringLiteral("乙肝两对半结果"));
        QCOMPARE(patterns, QStringList({"五项均阴性（全阴）", "第1、3、5项阳性（大三阳）", "第1、4、5项阳性（小三阳）",
                                        "第1、2、4、5项阳性"}));
        QVERIFY(readings[0].contains(QStringLiteral("接种乙肝疫苗")));
        QVERIFY(readings[1].contains(QStringLiteral("传染性强")));
        QVERIFY(readings[2].contains(QStringLiteral("传染性相对较弱")));
        // This combination has no name of its own, so the explanation must open with the advice to
        // test again.
        QVERIFY(readings[3].startsWith(QStringLiteral("少见模式，建议复查")));
    }

    void joaScore()
    {
        ScriptedDialogs dialogs;
        QString caption, atFirst, beforeOnly, rate, fullBefore, afterClear;
        QString beforeTotal, afterTotal;
        dialogs.answerForm([&](QDialog &form) {
            caption = form.windowTitle();
            auto *recovery = child<QLabel>(form, "标签_改善率");
            atFirst = child<QLabel>(form, "标签_治疗前总分")->text();
            scoreColumn(form, QStringLiteral("治疗前"), {2, 2, 1, 1, 1, 2});
            // Only the first column is scored at this point, so the label must ask for the rest
            // instead of giving a rate.
            beforeOnly = recovery->text();
            // The scores before add up to 2+2+1+1+1+2 = 9 and those after to 3+3+2+2+1+3 = 14. The
            // rate is the gain over the gain still possible: (14 - 9) / (17 - 9) = 62.5%.
            scoreColumn(form, QStringLiteral("治疗后"), {3, 3, 2, 2, 1, 3});
            beforeTotal = child<QLabel>(form, "标签_治疗前总分")->text();
            afterTotal = child<QLabel>(form, "标签_治疗后总分")->text();
            rate = recovery->text();
            // 4+4+2+2+2+3 = 17 is the full score, which leaves nothing to gain: the divisor would
            // be 17 - 17 = 0, so a sentence takes the place of the rate.
            scoreColumn(form, QStringLiteral("治疗前"), {4, 4, 2, 2, 2, 3});
            fullBefore = recovery->text();
            // The second column was fully scored, so its total going back to the unscored text
            // shows that clearing reached it.
            click(form, "按钮_清除");
            afterClear = child<QLabel>(form, "标签_治疗后总分")->text();
            click(form, "按钮_关闭");
            return int(form.result());
        });
        package::JOA评分表();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(caption, QStringLiteral("JOA评分表"));
        QCOMPARE(atFirst, QStringLiteral("尚有项目未评分"));
        QVERIFY2(beforeOnly.contains(QStringLiteral("评完")), qPrintable(beforeOnly));
        QCOMPARE(beforeTotal, QStringLiteral("9 / 17 分"));
        QCOMPARE(afterTotal, QStringLiteral("14 / 17 分"));
        QCOMPARE(rate, QStringLiteral("改善率：62.5%"));
        QCOMPARE(fullBefore, QStringLiteral("治疗前已为满分17分，无法计算改善率。"));
        QCOMPARE(afterClear, QStringLiteral("尚有项目未评分"));
    }

    void cervicalSpondylosis()
    {
        ScriptedDialogs dialogs;
        QString caption;
        QStringList results;
        QString reasoning;
        dialogs.answerForm([&](QDialog &form) {
            caption = form.windowTitle();
            auto *result = child<QLabel>(form, "标签_分型");
            results << result->text();
            tick(form, "复选框_armRadiating");
            // Radiating pain in the arm alone is not enough for a type; only the positive
            // compression test ticked next makes it 神经根型.
            results << result->text();
            tick(form, "复选框_spurling");
            results << result->text();
            // The earlier ticks stay, so these two signs add 脊髓型 to the type already found and the
            // result becomes a mixed one.
            tick(form, "复选框_limbWeakness");
            tick(form, "复选框_pathological");
            results << result->text();
            // Read before clearing, while the signs that led to the result are still ticked.
            reasoning = child<QPlainTextEdit>(form, "编辑框_分析")->toPlainText();
            click(form, "按钮_清除");
            results << result->text();
            click(form, "按钮_关闭");
            return int(form.result());
        });
        package::颈椎病分析();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(caption, QStringLiteral("颈椎病分析"));
        QCOMPARE(results, QStringList({"分型：未能分型", "分型：未能分型", "分型：神经根型",
                                       "分型：混合型（神经根型＋脊髓型）", "分型：未能分型"}));
        QVERIFY2(reasoning.contains(QStringLiteral("椎间孔挤压试验（压头试验）阳性 → 符合")), qPrintable(reasoning));
        QVERIFY2(reasoning.contains(QStringLiteral("Hoffmann征或Babinski征阳性 → 符合")), qPrintable(reasoning));
    }
};

QTEST_MAIN(TestPackageToolWindows)
#include "test_package_tool_windows.moc"
