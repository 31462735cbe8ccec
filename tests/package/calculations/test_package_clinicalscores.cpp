// The hepatitis B marker patterns, the JOA score with its recovery rate, and the types of
// cervical spondylosis from the findings ticked.
#include <QSet>
#include <QTest>

#include "package/calculations/cervicalspondylosis.h"
#include "package/calculations/hepatitisbpanel.h"
#include "package/calculations/joascore.h"

using namespace calculations;

namespace {

// "+-+-+" in the order HBsAg 抗HBs HBeAg 抗HBe 抗HBc.
HepatitisBMarkers markers(const QString &pattern)
{
    // The flags are filled by position, so the order of the signs must match the order of the
    // members. The pattern needs at least five characters, and anything but a plus counts as
    // negative.
    return {pattern[0] == u'+', pattern[1] == u'+', pattern[2] == u'+', pattern[3] == u'+', pattern[4] == u'+'};
}

// Turns a space-separated list into the set the analysis takes. Skipping empty parts makes an
// empty list an empty set; otherwise it would hold one empty key and look like a finding.
QSet<QString> keys(const char *list)
{
    const QStringList parts = QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
    return QSet<QString>(parts.begin(), parts.end());
}

} // namespace

class TestPackageClinicalScores : public QObject {
    Q_OBJECT

private slots:
    void hepatitisBPatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("meaning"); // a part of the reading
        QTest::addColumn<bool>("unusual");
        // The pattern also names the row, so a failure shows at once which combination was read.
        const auto row = [](const char *pattern, const char *name, const char *meaning, bool unusual) {
            QTest::newRow(pattern) << QString::fromLatin1(pattern) << QString::fromUtf8(name)
                                   << QString::fromUtf8(meaning) << unusual;
        };
        row("+-+-+", "大三阳", "传染性强", false);
        row("+--++", "小三阳", "传染性相对较弱", false);
        row("-----", "全阴", "接种乙肝疫苗", false);
        row("-+---", "", "接种过乙肝疫苗", false);
        row("-+-++", "", "有免疫力", false);
        row("-+--+", "", "已康复", false);
        row("----+", "", "抗HBc-IgM", false);
        row("+---+", "", "慢性乙肝病毒携带", false);
        row("+----", "", "潜伏期", false);
        row("++---", "", "不同亚型", true);
        row("--+--", "", "检测误差", true);
        row("+++++", "", "五项全部阳性", true);
    }
    void hepatitisBPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(QString, meaning);
        QFETCH(bool, unusual);
        const HepatitisBReading reading = hepatitisBReading(markers(pattern));
        // The reading carries the signs it was made from; comparing them with the input shows
        // whether a marker was swapped on the way.
        QCOMPARE(reading.pattern, pattern);
        QCOMPARE(reading.name, name);
        QVERIFY2(reading.meaning.contains(meaning), qPrintable(reading.meaning));
        QCOMPARE(reading.unusual, unusual);
        // Works in both directions: an unusual pattern must carry the advice to repeat the test,
        // and a common one must not.
        QCOMPARE(reading.meaning.contains(QStringLiteral("少见模式，建议复查")), unusual);
    }

    // Every one of the 32 patterns has a reading of its own; a pattern with HBsAg and 抗HBs
    // both positive, or HBeAg without HBsAg, is never passed off as a common one.
    void everyHepatitisBPattern()
    {
        QSet<QString> meanings;
        // Five signs make 2^5 = 32 combinations, and counting through them visits each exactly
        // once.
        for (int bits = 0; bits < 32; ++bits) {
            QString pattern;
            // The highest bit is written first, so 21, binary 10101, becomes "+-+-+".
            for (int i = 4; i >= 0; --i)
                pattern += (bits >> i) & 1 ? u'+' : u'-';
            const HepatitisBReading reading = hepatitisBReading(markers(pattern));
            QCOMPARE(reading.pattern, pattern);
            QVERIFY2(!reading.meaning.isEmpty(), qPrintable(pattern));
            meanings.insert(reading.meaning);
            const bool bothSurface = pattern[0] == u'+' && pattern[1] == u'+';
            // For example, 24 gives "++---" and 4 gives "--+--", and both have to be marked. The
            // check runs one way only: other patterns may be marked unusual too.
            const bool eAntigenAlone = pattern[0] == u'-' && pattern[2] == u'+';
            if (bothSurface || eAntigenAlone)
                QVERIFY2(reading.unusual, qPrintable(pattern));
        }
        // The set drops equal texts, so at least 28 different readings must remain out of 32.
        QVERIFY(meanings.size() >= 28); // a few patterns rightly share a reading
    }

    void joaItemsAndTotal()
    {
        const QList<JoaItem> items = joaItems();
        QCOMPARE(items.size(), 6);
        int full = 0;
        // Levels count from 0, so an item's highest score is one less than its number of levels:
        // five levels give at most 4, four give at most 3. The six maxima, 4 + 4 + 2 + 2 + 2 + 3,
        // make 17.
        for (const JoaItem &i : items)
            full += int(i.levels.size()) - 1;
        QCOMPARE(full, kJoaFullScore);
        QCOMPARE(items[0].levels.size(), 5);
        QCOMPARE(items[5].levels.size(), 4);
        QCOMPARE(joaTotal({4, 4, 2, 2, 2, 3}), 17);
        QCOMPARE(joaTotal({0, 0, 0, 0, 0, 0}), 0);
        QCOMPARE(joaTotal({2, 3, 1, 1, 2, 2}), 11);
        // An incomplete or impossible set of answers gives -1, which cannot be mistaken for a
        // total because 0 is a real score.
        QCOMPARE(joaTotal({2, 3, 1, 1, 2}), -1);     // an item missing
        QCOMPARE(joaTotal({2, 3, 3, 1, 2, 2}), -1);  // sensation has no 3
        QCOMPARE(joaTotal({-1, 3, 1, 1, 2, 2}), -1);
    }

    void joaRecoveryRates_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        // The rate is the gain divided by the gain still possible: (14 - 9) / (17 - 9) = 5 / 8 =
        // 62.5%.
        QTest::newRow("good") << 9 << 14 << true << QStringLiteral("改善率：62.5%");
        QTest::newRow("excellent") << 5 << 17 << true << QStringLiteral("改善率：100.0%");
        QTest::newRow("75% is excellent") << 13 << 16 << true << QStringLiteral("改善率：75.0%");
        QTest::newRow("fair") << 7 << 10 << true << QStringLiteral("改善率：30.0%");
        QTest::newRow("unchanged") << 10 << 10 << true << QStringLiteral("改善率：0.0%");
        // A loss gives a negative rate and is still valid: (10 - 12) / (17 - 12) = -40%.
        QTest::newRow("worse") << 12 << 10 << true << QStringLiteral("改善率：-40.0%");
        // Nothing is left to gain here, and 17 - 17 would be the divisor, so the result is an
        // explanation instead of a rate.
        QTest::newRow("full before") << 17 << 17 << false << QStringLiteral("治疗前已为满分17分，无法计算改善率。");
        QTest::newRow("out of range") << 9 << 18 << false << QStringLiteral("评分应在0到17分之间。");
    }
    void joaRecoveryRates()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        const JoaRecovery r = joaRecovery(before, after);
        QCOMPARE(r.valid, valid);
        // The text is compared for invalid results too, since it then tells the user why there is
        // no rate.
        QCOMPARE(r.text, text);
    }

    void cervicalTypes_data()
    {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("reason"); // a part of the reasoning
        const auto row = [](const char *name, const char *ticked, const char *result, const char *reason) {
            QTest::newRow(name) << QString::fromLatin1(ticked) << QString::fromUtf8(result) << QString::fromUtf8(reason);
        };
        row("neck only", "neckPain neckMotion neckTender", "颈型", "颈型：颈项部疼痛、酸胀或僵硬；颈部活动受限；颈部肌肉压痛 → 符合");
        // Pain alone does not make the neck type; the reasoning has to name what is missing.
        row("neck pain alone", "neckPain", "未能分型", "缺少颈部活动受限、压痛或X线改变");
        row("radicular", "neckPain neckMotion armRadiating spurling", "神经根型", "神经根型：上肢放射痛");
        row("radicular pain without a sign", "armRadiating", "未能分型", "缺少压头试验或臂丛牵拉试验阳性");
        row("myelopathy", "limbWeakness handClumsy pathological", "脊髓型", "Hoffmann征或Babinski征阳性 → 符合");
        row("myelopathy symptoms only", "limbWeakness handClumsy", "未能分型", "缺少腱反射亢进");
        row("vertebral artery", "vertigo rotation", "椎动脉型", "椎动脉型：发作性眩晕");
        row("vertigo with drop attacks", "vertigo dropAttack", "椎动脉型", "猝倒发作 → 符合");
        // Vertigo needs a second finding: rotation, dropAttack and arteryImaging each complete it
        // in other rows.
        row("vertigo alone", "vertigo", "未能分型", "缺少旋颈试验阳性");
        row("sympathetic", "headache heart sweating", "交感神经型", "交感神经型：头痛");
        // A single sympathetic symptom falls short of that type, so the neck findings decide. Two
        // are enough, as "vision tinnitus" shows further down.
        row("one sympathetic symptom", "heart neckPain neckTender", "颈型", "其他各型均未达到分型标准");
        // Two types are met at once, so the result joins their names, in the order root, then
        // cord.
        row("mixed", "armRadiating brachialPlexus limbWeakness hyperreflexia", "混合型（神经根型＋脊髓型）", "脊髓型");
        // The neck findings are ticked as well, but the result names only the other type and the
        // reasoning says why.
        row("neck with another type", "neckPain neckMotion vertigo arteryImaging", "椎动脉型", "不单列颈型");
        row("nothing", "", "未能分型", "未勾选任何症状或体征");
    }
    void cervicalTypes()
    {
        QFETCH(QString, ticked);
        QFETCH(QString, result);
        QFETCH(QString, reason);
        // The Latin-1 copy is a temporary that lives until the whole statement ends, so the
        // pointer stays valid while keys reads it.
        const CervicalAnalysis a = analyseCervicalSpondylosis(keys(ticked.toLatin1().constData()));
        QCOMPARE(a.result, result);
        // Joined into one text, so the expected part may stand in any of the entries.
        const QString reasoning = a.reasoning.join(u'\n');
        QVERIFY2(reasoning.contains(reason), qPrintable(reasoning));
        // Holds for each row, the one with nothing ticked included: the closing caution must be
        // the last entry.
        QVERIFY(a.reasoning.last().startsWith(QStringLiteral("分型仅供参考")));
    }

    void cervicalFindingsHaveKnownTypes()
    {
        const QSet<QString> types = {QStringLiteral("颈型"), QStringLiteral("神经根型"), QStringLiteral("脊髓型"),
                                     QStringLiteral("椎动脉型"), QStringLiteral("交感神经型")};
        QSet<QString> seenKeys;
        for (const CervicalFinding &f : cervicalFindings()) {
            QVERIFY2(types.contains(f.type), qPrintable(f.key));
            // Findings are passed to the analysis as a set of keys, so two findings sharing a key
            // could not be told apart.
            QVERIFY2(!seenKeys.contains(f.key), qPrintable(f.key));
            seenKeys.insert(f.key);
        }
        // A key the rules ask for is one the form offers.
        QCOMPARE(analyseCervicalSpondylosis(keys("rootDeficit armRadiating")).result, QStringLiteral("神经根型"));
        // These pairs bring in keys that no row of cervicalTypes ticks, such as foramenImaging or
        // trunkBand. If the rules spelled one differently, the type would not be reached.
        QCOMPARE(analyseCervicalSpondylosis(keys("foramenImaging armRadiating")).result, QStringLiteral("神经根型"));
        QCOMPARE(analyseCervicalSpondylosis(keys("cordImaging sphincter")).result, QStringLiteral("脊髓型"));
        QCOMPARE(analyseCervicalSpondylosis(keys("trunkBand hyperreflexia")).result, QStringLiteral("脊髓型"));
        QCOMPARE(analyseCervicalSpondylosis(keys("curveImaging neckPain")).result, QStringLiteral("颈型"));
        QCOMPARE(analyseCervicalSpondylosis(keys("vision tinnitus")).result, QStringLiteral("交感神经型"));
        QCOMPARE(analyseCervicalSpondylosis(keys("stomach vision")).result, QStringLiteral("交感神经型"));
    }
};

// Plain values go in and out, so no application object is created.
QTEST_APPLESS_MAIN(TestPackageClinicalScores)
#include "test_package_clinicalscores.moc"
