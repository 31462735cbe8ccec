// The referral panel and the referral to another doctor, driven through 登陆管理 > 转诊 and the
// choice of a doctor in 组合框3, and the chime the panel plays.
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QTest>
#include <QtEndian>

#include "../../package/packagetest.h"
#include "patients/inpatientpages.h"
#include "patients/patienttest.h"
#include "patients/referralsound.h"
#include "platform/document/documentcomponent.h"
#include "platform/sound.h"
#include "platform/ui/tabcontrol.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;
using namespace patienttest;

// Drives one started main window through the referral of an in-patient to another doctor. The
// window, its database and the recorded sounds are shared by the tests, so init() empties them
// before each one. A test puts rows straight into the tables, has the list read, picks a patient,
// and queues its dialog answers before it chooses a doctor, since the dialogs come up while that
// choice is being handled. It then compares the texts shown, the tables and the tree with what is
// expected. Two further tests check the chime's wave data and the reader's refusal of damaged
// data.
class TestReferral : public QObject {
    Q_OBJECT

    StartedWindow started;
    // Waves caught by the sound hook, in playing order; init() empties the list, so a count covers
    // the running test alone.
    QList<QByteArray> played;
    MainWindow &w() { return started.window(); }
    platform::TreeView *tree() { return w().树型框_住院患者; }

    // The order given here is the order of the combo's items, so a test can name a doctor by
    // index. A failed QVERIFY leaves this helper only, and the calling test goes on, already
    // marked as failed.
    void addDoctors(const QList<QPair<QString, QString>> &doctors)
    {
        for (const auto &d : doctors)
            QVERIFY(w().数据库连接1.execute(QStringLiteral("INSERT INTO \"权限管理\" (\"设备编号\", \"医师名称\") VALUES (?, ?)"),
                                            {d.first, d.second}));
    }
    void openPanel() { w().menuItem(w().登陆管理, QStringLiteral("转诊"))->trigger(); }
    // Selecting the item sets what the handler reads; emitting activated then stands for the
    // user's click, so the selection has to come first.
    void chooseDoctor(int index)
    {
        w().组合框3->selectItem(index);
        emit w().组合框3->activated(index);
    }
    // 张三 (编号 3, 住院号 12) with two pages, and 李四 (编号 9) with one, in the state's pair.
    void addPatientsIn(int state)
    {
        // No device number is given: the patient rows read back as D7 and the pages as D1. Both
        // differ from every doctor number used here, so a changed owner shows.
        QVERIFY(addPatient(w().数据库连接1, {3, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), {}, 12},
                           stateTable(state, false)));
        QVERIFY(addPatient(w().数据库连接1, {9, QStringLiteral("李四"), QStringLiteral("ls"), todayAtMidnight(), {}, 13},
                           stateTable(state, false)));
        // Pages belong to a patient by name and 住院号 joined, 张三 and 12 giving 张三12. Their numbers
        // 5, 6 and 7 lie below the patient number 9, which lets a test tell from which table a new
        // number was derived.
        for (const Page &p : QList<Page>{
                 {5, QStringLiteral("张三12"), QStringLiteral("首次病程录"), QStringLiteral("张三12首次病程录"),
                  documentWithText(QStringLiteral("首次"))},
                 {6, QStringLiteral("张三12"), QStringLiteral("住院处方"), QStringLiteral("张三12住院处方|2026-12-21 09:30:00"),
                  documentWithText(QStringLiteral("处方")), QStringLiteral("黄芪|0.5|10|g|5"), 7},
                 {7, QStringLiteral("李四13"), QStringLiteral("首次病程录"), QStringLiteral("李四13首次病程录"),
                  documentWithText(QStringLiteral("李四"))}})
            QVERIFY(addPage(w(), stateTable(state, true), p));
        // States count from 1 and combo items from 0. The choice comes after the inserts because
        // it is what fills the tree that pick() searches.
        chooseState(w(), state - 1);
    }
    void pick(qint64 id)
    {
        tree()->setCurrentItem(itemWithValue(tree(), id));
        // Whatever opening the patient showed is dropped, so shownTexts() starts with the
        // referral's own question. Answers are therefore queued after pick().
        started.dialogs().clear();
    }
    // A picture of the six tables for comparing before and after. One column list serves patient
    // and page tables, because a column the result lacks reads as empty text; ordering by rowid
    // keeps equal contents in equal order. Page text is not part of it.
    QStringList everything()
    {
        QStringList all;
        for (int state = 1; state <= 3; ++state)
            for (bool records : {false, true})
                all << rows(w(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(stateTable(state, records)),
                            {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("标题"), QStringLiteral("设备编号")});
        return all;
    }

private slots:
    void initTestCase()
    {
        packagetest::load();
        QVERIFY(started.start());
        // The hook holds a pointer to this object, so cleanupTestCase() takes it off again before
        // the window stops.
        platform::setSoundHook([this](const QByteArray &wave) { played << wave; });
    }
    void cleanupTestCase()
    {
        platform::setSoundHook({});
        started.stop();
        packagetest::release();
    }
    void init()
    {
        started.reset();
        played.clear();
        // A panel left open by an earlier test would make the isVisible() checks pass without any
        // opening.
        w().外形框5->hide();
        QVERIFY(w().数据库连接1.execute(QStringLiteral("DELETE FROM \"权限管理\"")));
        QVERIFY(clearInpatientTables(w()));
    }
    // An answer left over means a dialog that was expected never came. Two queued answers thus
    // also prove that two dialogs were shown.
    void cleanup() { QCOMPARE(started.dialogs().pending(), 0); }

    void theChimeHasTheFormOfTheReferralSound()
    {
        const QByteArray wave = patients::referralSound();
        // 27580 bytes are the 44 header bytes (12 RIFF, 24 format chunk, 8 data chunk header) and
        // 27536 bytes of samples: 13768 samples of 2 bytes, about 0.62 seconds at 22050 per
        // second.
        QCOMPARE(wave.size(), 27580);
        platform::WaveFormat format;
        QVERIFY(platform::readWave(wave, format));
        QCOMPARE(format.channels, 1);
        QCOMPARE(format.sampleRate, 22050);
        QCOMPARE(format.bitsPerSample, 16);
        QCOMPARE(format.samples.size(), 27536);
        // Heard, not clipped, and ending in silence rather than a click.
        int loudest = 0;
        // Two bytes make one sample of the single channel. The value is widened to int before
        // abs(), as -32768 has no positive counterpart in 16 bits; it counts as 32768 and fails
        // the limit below.
        for (qsizetype at = 0; at < format.samples.size(); at += 2)
            loudest = std::max(loudest, std::abs(int(qFromLittleEndian<qint16>(format.samples.constData() + at))));
        QVERIFY2(loudest > 8000 && loudest < 32767, qPrintable(QString::number(loudest)));
        QCOMPARE(qFromLittleEndian<qint16>(format.samples.constData() + format.samples.size() - 2), qint16(0));
    }

    void aDamagedWaveIsRefused_data()
    {
        const QByteArray good = patients::referralSound();
        QByteArray notPcm = good;
        // Byte 20 is the low byte of the format tag, after the 12 byte RIFF header and the 8 byte
        // chunk header; PCM has the tag 1.
        notPcm[20] = 3; // float samples
        QByteArray dataTooLong = good;
        // Bytes 40 to 43 hold the data chunk's length, little-endian. 40000 claims more than the
        // 27536 bytes that follow, and a reader trusting it would run past the end.
        qToLittleEndian<quint32>(40000, dataTooLong.data() + 40);
        // 36 bytes are the RIFF header and the whole format chunk, 12 + 8 + 16, with nothing after
        // them.
        QByteArray noData = good.left(36);
        QTest::addColumn<QByteArray>("wave");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not RIFF") << QByteArray("RIFX") + good.mid(4);
        QTest::newRow("not PCM") << notPcm;
        QTest::newRow("data chunk longer than the file") << dataTooLong;
        QTest::newRow("cut before the data chunk") << noData;
        // At 30 bytes only 10 of the format chunk's 16 bytes are left.
        QTest::newRow("cut inside the format chunk") << good.left(30);
    }
    void aDamagedWaveIsRefused()
    {
        QFETCH(QByteArray, wave);
        platform::WaveFormat format;
        QVERIFY(!platform::readWave(wave, format));
    }

    // Without the test hook the sound goes to the real audio output; with no device there (as
    // on the offscreen test platform) nothing is played and nothing fails.
    void playingWithoutTheHookNeverFails()
    {
        platform::setSoundHook({});
        platform::playSound(patients::referralSound());
        platform::playSound(QByteArray("not a sound"));
        // Runs the event loop for a moment, so that anything the playing put off happens inside
        // this test.
        QTest::qWait(50);
        // The hook goes back on because the next test counts the chimes.
        platform::setSoundHook([this](const QByteArray &wave) { played << wave; });
    }

    void thePanelListsTheDoctorsAndPlaysTheChime()
    {
        addDoctors({{QStringLiteral("07"), QStringLiteral("王明")}, {QStringLiteral(" 1 2"), QStringLiteral("李 华")}});
        for (int opening = 0; opening < 2; ++opening) { // rebuilt, not added to, each time
            openPanel();
            QVERIFY(w().外形框5->isVisible());
            // Blanks are listed as stored: the number " 1 2" follows the blank after the bracket,
            // which gives two blanks before the 1.
            QCOMPARE(comboItems(w().组合框3), (QStringList{QStringLiteral("王明 ( 07 ) "), QStringLiteral("李 华 (  1 2 ) ")}));
            // With nothing selected at opening, no doctor is taken over from an earlier choice.
            QCOMPARE(w().组合框3->selectedIndex(), -1);
        }
        // One chime for each of the two openings.
        QCOMPARE(played.size(), 2);
        QVERIFY(played.first() == patients::referralSound());
        // A left press on the tree hides it.
        emit tree()->leftButtonPressed();
        QVERIFY(!w().外形框5->isVisible());
    }

    void anEmptyDoctorTableGivesAnEmptyList()
    {
        openPanel();
        QVERIFY(w().外形框5->isVisible());
        QCOMPARE(w().组合框3->itemCount(), 0);
    }

    void aReferralGivesThePatientAndHisPagesTheDoctor_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("doctor");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("device");
        QTest::newRow("在院, 王明 ( 07 )") << 1 << 0 << "  请确认将[ 张三 ]转诊至医师： 王明(07) 吗？" << "07";
        // The item reads "李 华 (  1 2 ) ", yet the question and the stored number are without
        // blanks: 李华 and 12.
        QTest::newRow("待结, blanks in name and number") << 3 << 1 << "  请确认将[ 张三 ]转诊至医师： 李华(12) 吗？" << "12";
        // The name has brackets of its own. Taking the number from the first pair would give 大
        // instead of X9.
        QTest::newRow("出院, a bracket in the name") << 2 << 2 << "  请确认将[ 张三 ]转诊至医师： 赵(大)强(X9) 吗？"
                                                   << "X9";
    }
    void aReferralGivesThePatientAndHisPagesTheDoctor()
    {
        QFETCH(int, state);
        QFETCH(int, doctor);
        QFETCH(QString, question);
        QFETCH(QString, device);
        addDoctors({{QStringLiteral("07"), QStringLiteral("王明")},
                    {QStringLiteral(" 1 2"), QStringLiteral("李 华")},
                    {QStringLiteral("X9"), QStringLiteral("赵(大)强")}});
        addPatientsIn(state);
        pick(3);
        openPanel();
        // One answer for the question and one for the success message.
        started.dialogs().answer(platform::AnswerOk).answer(platform::AnswerOk);
        chooseDoctor(doctor);

        QCOMPARE(started.dialogs().shownTexts(), (QStringList{question, QStringLiteral("患者 [ 张三 ] 转诊成功!")}));
        QCOMPARE(started.dialogs().shown().at(0).style, 1);
        QCOMPARE(started.dialogs().shown().at(1).style, 64);
        // One new number, the patient table's largest + 1, for the row and both pages.
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(stateTable(state, false)),
                      {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("设备编号")}),
                 (QStringList{QStringLiteral("10|张三|") + device, QStringLiteral("9|李四|D7")}));
        // The page numbers 5 and 6 both became 10, that is 9 + 1 from the patient table; the page
        // table's own largest, 7, would have given 8. In both tables the changed rows still come
        // first by rowid, so they were updated in place. 李四's page keeps its number and owner.
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(stateTable(state, true)),
                      {QStringLiteral("编号"), QStringLiteral("标题"), QStringLiteral("设备编号")}),
                 (QStringList{QStringLiteral("10|张三12首次病程录|") + device,
                              QStringLiteral("10|张三12住院处方|2026-12-21 09:30:00|") + device,
                              QStringLiteral("7|李四13首次病程录|D1")}));
        // He leaves the tree at once, without the state being chosen again.
        QCOMPARE(listedNames(tree()), QStringList{QStringLiteral("李四")});
        QVERIFY(!w().外形框5->isVisible());
        QCOMPARE(patientState, state);

        // Listed again, he carries the new number and opens with his pages.
        chooseState(w(), state - 1);
        QCOMPARE(listedIds(tree()), (QList<qint64>{10, 9}));
        pick(10);
        // Both page types are found, which needs the pages to carry the same new number as the
        // patient row.
        QCOMPARE(comboItems(w().组合框_病历类型).size(), 2);
    }

    // The page open when he is referred: typed text is saved first, under the referred rows, and
    // the view closes, so no later save from it gives a page back to the referring doctor.
    void theOpenPageGoesWithTheReferral()
    {
        addDoctors({{QStringLiteral("07"), QStringLiteral("王明")}});
        addPatientsIn(1);
        pick(3);
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
        w().办公组件->insertTextAtCaret(QStringLiteral("转诊前写的"));
        openPanel();
        // In order: the referral question, the question about saving, a message between that and
        // the end, and the success message.
        started.dialogs().answer(platform::AnswerOk).answer(platform::AnswerYes).answer(platform::AnswerOk).answer(platform::AnswerOk);
        chooseDoctor(0);

        QCOMPARE(started.dialogs().shownTexts().at(1), QStringLiteral("当前病历尚未保存，是否保存？"));
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("患者 [ 张三 ] 转诊成功!"));
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"在院病人\" WHERE \"姓名\" = '张三'"), {QStringLiteral("设备编号")}),
                 QStringList{QStringLiteral("07")});
        const QList<Page> pages = pagesOf(w(), QStringLiteral("在院病历"), QStringLiteral("张三12"));
        QCOMPARE(pages.size(), 2);
        // Which of the two pages was open is not fixed here, so the typed text may be in either,
        // while the new owner is demanded of both.
        bool typedTextKept = false;
        for (const Page &p : pages) {
            QCOMPARE(p.deviceNumber, QStringLiteral("07"));
            platform::DocumentComponent d;
            d.loadBytes(p.data);
            typedTextKept = typedTextKept || d.plainText().contains(QStringLiteral("转诊前写的"));
        }
        QVERIFY(typedTextKept);
        QCOMPARE(w().高级选择夹_主->currentPage(), 0);
        QVERIFY(w().高级选择夹_主->isPageOff(1));
        QVERIFY(w().办公组件->plainText().trimmed().isEmpty());
    }

    void cancellingTheQuestionChangesNothing()
    {
        addDoctors({{QStringLiteral("07"), QStringLiteral("王明")}});
        addPatientsIn(1);
        pick(3);
        // Taken after pick(), so that only the referral can account for a difference.
        const QStringList before = everything();
        openPanel();
        started.dialogs().answer(platform::AnswerCancel);
        chooseDoctor(0);
        QCOMPARE(started.dialogs().shownTexts().size(), 1);
        QCOMPARE(everything(), before);
        QVERIFY(!w().外形框5->isVisible());
        // Patients start at item 1, and a patient who is not listed gives -1.
        QVERIFY(itemWithValue(tree(), 3) > 0);
    }

    // The panel opens without a patient; choosing a doctor then refers nobody, not the
    // patient shown before.
    void withoutAPatientNobodyIsReferred_data()
    {
        QTest::addColumn<bool>("groupItem");
        QTest::newRow("no item") << false;
        QTest::newRow("the group item") << true;
    }
    void withoutAPatientNobodyIsReferred()
    {
        QFETCH(bool, groupItem);
        addDoctors({{QStringLiteral("07"), QStringLiteral("王明")}});
        addPatientsIn(1);
        pick(3); // shown, then no longer selected
        // Item 0 is the root, which is no patient; -1 leaves nothing selected.
        tree()->setCurrentItem(groupItem ? 0 : -1);
        const QStringList before = everything();
        openPanel();
        started.dialogs().answer(platform::AnswerOk);
        chooseDoctor(0);
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("请先选择需要转诊的患者！")});
        QCOMPARE(everything(), before);
        QVERIFY(!w().外形框5->isVisible());
    }

    void aFailedReferralChangesNothing_data()
    {
        QTest::addColumn<QString>("failure");
        // The trigger stops the page update, so a patient row already changed in the same referral
        // has to be put back.
        QTest::newRow("the pages cannot be changed")
            << "CREATE TRIGGER \"失败\" BEFORE UPDATE ON \"在院病历\" BEGIN SELECT RAISE(ABORT, 'locked'); END";
        // The tree still lists him although his row is gone; the pages must then not be given away
        // without him.
        QTest::newRow("the patient row is gone") << "DELETE FROM \"在院病人\" WHERE \"编号\" = 3";
    }
    void aFailedReferralChangesNothing()
    {
        QFETCH(QString, failure);
        addDoctors({{QStringLiteral("07"), QStringLiteral("王明")}});
        addPatientsIn(1);
        pick(3);
        QVERIFY(w().数据库连接1.execute(failure));
        // Taken after the failure is set up, so a row deleted there is not counted as a change by
        // the referral.
        const QStringList before = everything();
        openPanel();
        started.dialogs().answer(platform::AnswerOk).answer(platform::AnswerOk);
        chooseDoctor(0);
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("患者 [ 张三 ] 转诊失败！"));
        QCOMPARE(started.dialogs().shown().last().style, 16);
        QCOMPARE(everything(), before);
        // The tree is left as it was, in the second case even though his row no longer exists.
        QVERIFY(itemWithValue(tree(), 3) > 0);
    }
};

QTEST_MAIN(TestReferral)
#include "test_referral.moc"
