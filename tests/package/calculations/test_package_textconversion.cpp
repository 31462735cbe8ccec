// Simplified and traditional Chinese, full- and half-width forms, and amounts in capitals.
#include <QTest>

#include "package/calculations/capitalamount.h"
#include "package/calculations/textconversion.h"

using namespace calculations;

// These checks call the conversion functions directly, so they need neither a window nor a
// database. Qt Test runs each slot once per row of the table filled by the slot of the same name
// ending in _data. The rows must be literal pairs: where a test converts both ways, a pair that is
// right in one direction only would fail.
class TestPackageTextConversion : public QObject {
    Q_OBJECT

private slots:
    void chineseScripts_data()
    {
        QTest::addColumn<QString>("simplified");
        QTest::addColumn<QString>("traditional");
        QTest::newRow("头痛发热") << QStringLiteral("头痛发热，咳嗽三天") << QStringLiteral("頭痛發熱，咳嗽三天");
        QTest::newRow("颈椎病") << QStringLiteral("颈椎病") << QStringLiteral("頸椎病");
        QTest::newRow("冠状动脉粥样硬化性心脏病") << QStringLiteral("冠状动脉粥样硬化性心脏病")
                                           << QStringLiteral("冠狀動脈粥樣硬化性心臟病");
        // 干 has more than one traditional form, so mapping single characters is not enough. The
        // phrase 干姜 decides for 乾, and the way back must give 干 again.
        QTest::newRow("药方: 干姜 (phrase-aware)") << QStringLiteral("干姜、当归各10克") << QStringLiteral("乾薑、當歸各10克");
        QTest::newRow("ASCII and digits kept") << QStringLiteral("BP 120/80mmHg") << QStringLiteral("BP 120/80mmHg");
        // Null strings go in. QCOMPARE treats null and empty QStrings as equal, so either result
        // passes.
        QTest::newRow("empty") << QString() << QString();
    }
    void chineseScripts()
    {
        QFETCH(QString, simplified);
        QFETCH(QString, traditional);
        QString result, error;
        QVERIFY2(convertChineseScript(simplified, ChineseScript::Traditional, result, &error), qPrintable(error));
        QCOMPARE(result, traditional);
        // The way back starts from the expected text, not from the first result, so the two
        // directions are checked independently.
        QVERIFY2(convertChineseScript(traditional, ChineseScript::Simplified, result, &error), qPrintable(error));
        QCOMPARE(result, simplified);
    }

    void widths_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("half");
        QTest::newRow("digits and letters") << QStringLiteral("ＢＰ１２０／８０") << QStringLiteral("BP120/80");
        QTest::newRow("ideographic space") << QStringLiteral("体温　３７．５℃") << QStringLiteral("体温 37.5℃");
        // These are the two ends of the shifted block: U+FF01 minus 0xFEE0 is 0x21, and U+FF5E
        // minus 0xFEE0 is 0x7E. The ideographic space U+3000 lies outside it and needs a rule of
        // its own.
        QTest::newRow("ends of the range") << QStringLiteral("！～") << QStringLiteral("!~");
        QTest::newRow("Chinese punctuation kept") << QStringLiteral("咳嗽、发热。") << QStringLiteral("咳嗽、发热。");
        QTest::newRow("full-width comma") << QStringLiteral("咳嗽，发热") << QStringLiteral("咳嗽,发热");
    }
    void widths()
    {
        QFETCH(QString, full);
        QFETCH(QString, half);
        QCOMPARE(toHalfWidth(full), half);
        // Chinese punctuation has no ASCII twin and stays; everything ASCII goes back.
        QCOMPARE(toHalfWidth(toFullWidth(half)), half);
    }

    void fullWidthOfAscii()
    {
        QCOMPARE(toFullWidth(QStringLiteral("A1 !~")), QStringLiteral("Ａ１　！～"));
        // A tab lies below the printable ASCII range and 中 has no narrow form, so both pass
        // through unchanged.
        QCOMPARE(toFullWidth(QStringLiteral("\t中")), QStringLiteral("\t中"));
    }

    void capitalAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("capital");
        // The typed amount doubles as the row name, so a failure report shows which amount broke.
        const auto row = [](const char *typed, const char *capital) {
            QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(capital);
        };
        row("1234.50", "壹仟贰佰叁拾肆元伍角整");
        row("1234.56", "壹仟贰佰叁拾肆元伍角陆分");
        row("1234.05", "壹仟贰佰叁拾肆元零伍分");
        row("1234", "壹仟贰佰叁拾肆元整");
        // A run of zeros inside the number is read as one 零: 1001 has two zeros but gives 壹仟零壹.
        // Zeros at the end are silent, as in 1010.
        row("1001", "壹仟零壹元整");
        row("1010", "壹仟零壹拾元整");
        row("10", "壹拾元整");
        row("100000", "壹拾万元整");
        // The digits are read in groups of four: 1 | 0010 gives 壹万, then 零 for the leading zeros
        // of the lower group, then 壹拾.
        row("10010", "壹万零壹拾元整");
        row("1000100", "壹佰万零壹佰元整");
        row("1010000", "壹佰零壹万元整");
        row("100000000", "壹亿元整");
        row("100010000", "壹亿零壹万元整");
        row("100000001", "壹亿零壹元整");
        // This is the largest amount accepted; one more digit before the point is refused as too
        // large.
        row("999999999999.99", "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分");
        row("1000.00", "壹仟元整");
        row("0.5", "伍角整");
        // Below one yuan the 元 part is left out, and so is the 零 that 1234.05 has before its 伍分.
        row("0.05", "伍分");
        row("0.56", "伍角陆分");
        row("0", "零元整");
        row("0.00", "零元整");
        row("007", "柒元整");
        row("12.", "壹拾贰元整");
        row("1,234.50", "壹仟贰佰叁拾肆元伍角整");
        row("￥ 88", "捌拾捌元整");
        row("１２３．４", "壹佰贰拾叁元肆角整");
        row(" 66 ", "陆拾陆元整");
    }
    void capitalAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, capital);
        QString result, error;
        QVERIFY2(capitalAmount(typed, result, error), qPrintable(error));
        QCOMPARE(result, capital);
        QVERIFY(error.isEmpty());
    }

    void refusedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QString() << QStringLiteral("请输入金额");
        QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("请输入金额");
        QTest::newRow("letters") << QStringLiteral("12a") << QStringLiteral("格式不正确");
        QTest::newRow("two points") << QStringLiteral("1.2.3") << QStringLiteral("格式不正确");
        QTest::newRow("misplaced comma") << QStringLiteral("12,34") << QStringLiteral("格式不正确");
        QTest::newRow("no integer part") << QStringLiteral(".5") << QStringLiteral("格式不正确");
        QTest::newRow("Chinese numerals") << QStringLiteral("一百") << QStringLiteral("格式不正确");
        QTest::newRow("three decimals") << QStringLiteral("1.234") << QStringLiteral("两位小数");
        QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("负数");
        QTest::newRow("too large") << QStringLiteral("1000000000000") << QStringLiteral("过大");
    }
    void refusedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        // The output starts with a known text, so the last check can prove that a refused amount
        // leaves it untouched.
        QString result = QStringLiteral("kept"), error;
        QVERIFY(!capitalAmount(typed, result, error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(result, QStringLiteral("kept"));
    }
};

QTEST_APPLESS_MAIN(TestPackageTextConversion)
#include "test_package_textconversion.moc"
