// Pinyin initials of names through the loaded companion library.
#include <QSet>
#include <QTest>

#include "package/packagetest.h"
#include "platform/modulepackage.h"

using namespace platform;

// Checks the pinyin initials that the loaded library gives for names: one string from 取汉字首拼 and a
// list of alternatives from 取汉字首拼_支持多重发音. Qt Test runs initials, readings and
// readingsAreBoundedAndDistinct once for each row that the matching _data slot adds. The library
// must be loaded before the first call, so it is loaded once for the whole class and released
// after the last slot.
class TestPackageInitials : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // common surnames
        QTest::newRow("张三") << QStringLiteral("张三") << QStringLiteral("zs");
        QTest::newRow("王小明") << QStringLiteral("王小明") << QStringLiteral("wxm");
        QTest::newRow("李") << QStringLiteral("李") << QStringLiteral("l");
        QTest::newRow("黄芪") << QStringLiteral("黄芪") << QStringLiteral("hq");
        // surnames read their own way at the start of a name
        QTest::newRow("单田芳") << QStringLiteral("单田芳") << QStringLiteral("stf");
        QTest::newRow("曾国藩") << QStringLiteral("曾国藩") << QStringLiteral("zgf");
        QTest::newRow("解缙") << QStringLiteral("解缙") << QStringLiteral("xj");
        QTest::newRow("区伟") << QStringLiteral("区伟") << QStringLiteral("ow");
        QTest::newRow("仇英") << QStringLiteral("仇英") << QStringLiteral("qy");
        QTest::newRow("朴树") << QStringLiteral("朴树") << QStringLiteral("ps");
        QTest::newRow("乐嘉") << QStringLiteral("乐嘉") << QStringLiteral("yj");
        // Leading blanks do not end the start of the name: 单 after two blanks still takes its
        // surname reading s, not the d it gets in 李单.
        QTest::newRow("leading blank") << QStringLiteral("  单丽") << QStringLiteral("sl");
        // ... and by their most common reading elsewhere
        QTest::newRow("李单") << QStringLiteral("李单") << QStringLiteral("ld");
        QTest::newRow("何曾") << QStringLiteral("何曾") << QStringLiteral("hc");
        QTest::newRow("快乐") << QStringLiteral("快乐") << QStringLiteral("kl");
        QTest::newRow("长 (kMandarin zhǎng)") << QStringLiteral("长") << QStringLiteral("z");
        QTest::newRow("重 (kMandarin zhòng)") << QStringLiteral("重") << QStringLiteral("z");
        // two-character surnames
        QTest::newRow("欧阳娜娜") << QStringLiteral("欧阳娜娜") << QStringLiteral("oynn");
        QTest::newRow("司马光") << QStringLiteral("司马光") << QStringLiteral("smg");
        QTest::newRow("诸葛亮") << QStringLiteral("诸葛亮") << QStringLiteral("zgl");
        QTest::newRow("上官婉儿") << QStringLiteral("上官婉儿") << QStringLiteral("sgwe");
        QTest::newRow("长孙无忌") << QStringLiteral("长孙无忌") << QStringLiteral("zswj");
        QTest::newRow("尉迟恭") << QStringLiteral("尉迟恭") << QStringLiteral("ycg");
        QTest::newRow("万俟卨") << QStringLiteral("万俟卨") << QStringLiteral("mqx");
        // The two-character surname wins over the single one: 单 gives s in 单田芳, but c here because
        // 单于 is matched as a whole.
        QTest::newRow("单于") << QStringLiteral("单于") << QStringLiteral("cy");
        // empty and blank texts
        QTest::newRow("empty") << QString() << QString();
        // The expected value is a null QString. QCOMPARE treats null and empty strings as equal,
        // so the row asks for no characters, not for nullness.
        QTest::newRow("blanks") << QStringLiteral("   ") << QString();
        // Latin letters and digits are kept in lower case, other characters dropped
        QTest::newRow("Tom张") << QStringLiteral("Tom张") << QStringLiteral("tomz");
        // A kept digit stays in its place between the initials, giving z3c and not zc3.
        QTest::newRow("张3床") << QStringLiteral("张3床") << QStringLiteral("z3c");
        QTest::newRow("ABC") << QStringLiteral("ABC") << QStringLiteral("abc");
        QTest::newRow("punctuation") << QStringLiteral("张-三·（李）") << QStringLiteral("zsl");
        // Full-width letters count as other characters: they are dropped, not folded to ab.
        QTest::newRow("full-width letters") << QStringLiteral("ＡＢ张") << QStringLiteral("z");
        QTest::newRow("emoji") << QStringLiteral("张😀三") << QStringLiteral("zs");
        // rare characters: with a reading outside the BMP, without any reading
        QTest::newRow("𠀀 (U+20000)") << QStringLiteral("王𠀀") << QStringLiteral("wh");
        QTest::newRow("𠀂 (no reading)") << QStringLiteral("王𠀂") << QStringLiteral("w");
        QTest::newRow("兙 (no reading)") << QStringLiteral("兙李") << QStringLiteral("l");
        // 0xD840 is the first half of a surrogate pair and no second half follows. It has to be
        // dropped alone, without taking 李 with it.
        QTest::newRow("lone surrogate") << QString(QChar(0xD840)) + QStringLiteral("李") << QStringLiteral("l");
    }

    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        // The first 1 asks for lower case and the second keeps Latin letters and digits;
        // caseAndLatinArguments covers the value 0 for each.
        QCOMPARE(package::取汉字首拼(name, 1, 1), initials);
    }

    void caseAndLatinArguments()
    {
        // With 0 as the second argument the kept Latin letters and the initials both come out in
        // upper case.
        QCOMPARE(package::取汉字首拼(QStringLiteral("Tom张三"), 0, 1), QStringLiteral("TOMZS"));
        // With 0 as the third argument the letters of Tom and the digit 3 both go, leaving the
        // initials alone.
        QCOMPARE(package::取汉字首拼(QStringLiteral("Tom张3三"), 1, 0), QStringLiteral("zs"));
    }

    void readings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("readings");
        QTest::newRow("张三") << QStringLiteral("张三") << QStringList{QStringLiteral("zs")};
        // The surname reading z leads, so the first entry agrees with what 取汉字首拼 gives; the other
        // reading follows.
        QTest::newRow("曾") << QStringLiteral("曾") << QStringList{QStringLiteral("z"), QStringLiteral("c")};
        QTest::newRow("单") << QStringLiteral("单")
                           << QStringList{QStringLiteral("s"), QStringLiteral("d"), QStringLiteral("c")};
        QTest::newRow("解放") << QStringLiteral("解放") << QStringList{QStringLiteral("xf"), QStringLiteral("jf")};
        QTest::newRow("长") << QStringLiteral("长") << QStringList{QStringLiteral("z"), QStringLiteral("c")};
        QTest::newRow("重庆") << QStringLiteral("重庆") << QStringList{QStringLiteral("zq"), QStringLiteral("cq")};
        // fewer differences from the first reading come first
        QTest::newRow("乐乐") << QStringLiteral("乐乐")
                            << QStringList{QStringLiteral("yl"), QStringLiteral("ll"), QStringLiteral("yy"),
                                           QStringLiteral("ly")};
        // 区 reads o or q and 长 reads z or c. From oz, the readings qz and oc differ in one place,
        // with the earlier character changed first; qc differs in two and comes last.
        QTest::newRow("区长") << QStringLiteral("区长")
                            << QStringList{QStringLiteral("oz"), QStringLiteral("qz"), QStringLiteral("oc"),
                                           QStringLiteral("qc")};
        // The surname 单于 puts c first here, while 单 alone starts with s; the remaining readings of
        // 单 follow.
        QTest::newRow("单于") << QStringLiteral("单于")
                            << QStringList{QStringLiteral("cy"), QStringLiteral("dy"), QStringLiteral("sy")};
        QTest::newRow("Latin kept") << QStringLiteral("曾A1") << QStringList{QStringLiteral("za1"), QStringLiteral("ca1")};
        QTest::newRow("empty") << QString() << QStringList();
        // When nothing in the name can be read the list is empty; it does not hold one empty
        // string.
        QTest::newRow("nothing readable") << QStringLiteral("兙？") << QStringList();
    }

    void readings()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, readings);
        // The list starts with an entry so that a call which appends, or returns early without
        // clearing, fails the comparison. The two rows that expect an empty list depend on this.
        QStringList got{QStringLiteral("left over")};
        package::取汉字首拼_支持多重发音(name, 1, 1, got);
        QCOMPARE(got, readings);
    }

    // For any name: the first reading is 取汉字首拼's, each reading comes once, all have
    // its length, and a name of many polyphonic characters stops at the bound.
    void readingsAreBoundedAndDistinct_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *n : {"单田芳", "长长长长长长长长", "重重重重", "乐曾解区仇朴", "欧阳娜娜", "Tom单"})
            QTest::newRow(n) << QString::fromUtf8(n);
    }

    void readingsAreBoundedAndDistinct()
    {
        QFETCH(QString, name);
        QStringList got;
        package::取汉字首拼_支持多重发音(name, 1, 1, got);
        // This has to come before got.first() below, which must not be called on an empty list.
        QVERIFY(!got.isEmpty());
        QVERIFY(got.size() <= 8);
        QCOMPARE(got.first(), package::取汉字首拼(name, 1, 1));
        // A set drops repeats, so equal sizes mean that no reading occurs twice.
        QCOMPARE(QSet<QString>(got.begin(), got.end()).size(), got.size());
        for (const QString &r : got)
            QCOMPARE(r.size(), got.first().size());
    }

    void readingsOfManyPolyphonesStopAtTheBound()
    {
        // Eight characters with two initials each allow 2^8 = 256 combinations, far more than the
        // eight that are returned.
        QStringList got;
        package::取汉字首拼_支持多重发音(QStringLiteral("长长长长长长长长"), 1, 1, got);
        QCOMPARE(got.size(), 8);
        QCOMPARE(got.first(), QStringLiteral("zzzzzzzz"));
        // The second reading changes one character only, and the leftmost one: z becomes c in the
        // first place.
        QCOMPARE(got.at(1), QStringLiteral("czzzzzzz"));
    }

    void readingsInUpperCase()
    {
        QStringList got;
        package::取汉字首拼_支持多重发音(QStringLiteral("曾a"), 0, 1, got);
        QCOMPARE(got, (QStringList{QStringLiteral("ZA"), QStringLiteral("CA")}));
    }
};

QTEST_MAIN(TestPackageInitials)
#include "test_package_initials.moc"
