// The sample cases against a database made as quorvel-initdb makes one, with the samples it
// ships: the department menus, the sample tree and its count, the information text, the
// documents of each sample and their protection.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/document/pagedview.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "records/outpatientrecord.h"
#include "records/samplecases.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/tabpages.h"
#include "support/itemtexts.h"
#include "support/rows.h"
#include "support/startedwindow.h"

using namespace testsupport;

namespace {

struct SampleRow {
    QString name, diagnosis;
    qint64 inpatientNumber;
};

// The stored samples of the department, in the table's order.
QList<SampleRow> storedSamples(MainWindow &w, const QString &department)
{
    QList<SampleRow> rows;
    platform::RecordSet rs;
    rs.bind(w.数据库连接1);
    if (rs.open(QStringLiteral("SELECT * FROM \"模板库\" WHERE \"科别\" = ? ORDER BY rowid"), {department}))
        for (; !rs.isAtEnd(); rs.moveNext())
            rows.append({rs.text(QStringLiteral("文本")), rs.text(QStringLiteral("诊断")), rs.integer(QStringLiteral("住院号"))});
    return rows;
}

// A document of our own format holding the text, for rows the test adds.
QByteArray documentWith(const QString &text)
{
    platform::DocumentComponent document;
    document.insertTextAtCaret(text);
    return document.getBytes();
}

// A document's heading: its title with a blank between the characters.
QString spacedTitle(const QString &title)
{
    QStringList characters;
    for (QChar c : title)
        characters << QString(c);
    return characters.join(u' ');
}

void chooseDepartment(MainWindow &w, const char *item)
{
    QAction *action = w.menuItem(w.示例病例, QString::fromUtf8(item));
    QVERIFY(action);
    action->trigger();
}

// Picks the tree item as a user does, then a document of 组合框2 by its index.
void pickSample(MainWindow &w, int item)
{
    w.树型框_示例病例->setCurrentItem(item);
}

void pickDocument(MainWindow &w, int index)
{
    w.组合框2->setCurrentIndex(index);
    emit w.组合框2->activated(index);
}

} // namespace

class TestSampleCases : public QObject {
    Q_OBJECT

    StartedWindow started;
    MainWindow &w() { return started.window(); }

private slots:
    void init() { QVERIFY(started.start()); }
    void cleanup()
    {
        QCOMPARE(started.dialogs().pending(), 0);
        started.stop();
    }

    // Every department of the menu lists its samples with their count, and every sample shows
    // its own documents, each readable and about that patient.
    void everyDepartmentAndDocument_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("department");
        QTest::newRow("内科") << "内科病历" << "内科";
        QTest::newRow("外科") << "外科病历" << "外科";
        QTest::newRow("妇科") << "妇科病历" << "妇科";
        QTest::newRow("骨科") << "骨科病历" << "骨科";
    }
    void everyDepartmentAndDocument()
    {
        QFETCH(QString, item);
        QFETCH(QString, department);
        chooseDepartment(w(), item.toUtf8().constData());

        const QList<SampleRow> samples = storedSamples(w(), department);
        QVERIFY2(samples.size() >= 3, "a few samples for each department");
        QCOMPARE(w().高级选择夹_左->currentPage(), int(shell::SampleCases));
        QVERIFY(!w().高级选择夹_左->isPageOff(shell::SampleCases));
        QCOMPARE(w().高级选择夹_左->pageCaption(shell::SampleCases), department + QStringLiteral("病历"));
        QCOMPARE(w().高级选择夹_主->pageCaption(shell::RecordPage), QStringLiteral("示例病例"));
        QVERIFY(w().高级选择夹_主->isPageOff(shell::RecordPage));
        QCOMPARE(sampleDepartment, department);
        QCOMPARE(w().标签5->text(),
                 QStringLiteral("共有") + department + QStringLiteral("病例：") + QString::number(samples.size()) + QStringLiteral("个"));
        QStringList diagnoses;
        for (const SampleRow &s : samples)
            diagnoses << s.diagnosis;
        QCOMPARE(treeItems(w().树型框_示例病例), diagnoses);
        QCOMPARE(w().树型框_示例病例->currentItem(), -1);
        QVERIFY(w().树型框_示例病例->isEnabled());

        for (int i = 0; i < samples.size(); ++i) {
            pickSample(w(), i);
            QVERIFY(w().编辑框_led->toPlainText().contains(QStringLiteral("【姓    名】") + samples[i].name));
            QCOMPARE(w().高级选择夹_主->currentPage(), int(shell::RecordPage));
            QVERIFY(w().外形框2->isVisibleTo(&w()));
            const QStringList titles = comboItems(w().组合框2);
            QVERIFY2(titles.size() >= 3, qPrintable(samples[i].name));
            QCOMPARE(titles.first(), QStringLiteral("入院记录"));
            for (int d = 0; d < titles.size(); ++d) {
                if (d > 0)
                    pickDocument(w(), d);
                const QString text = w().办公组件->plainText();
                // Several patients share the titles: each opens the patient's own document.
                QVERIFY2(text.contains(samples[i].name), qPrintable(samples[i].name + titles[d]));
                QVERIFY2(text.contains(spacedTitle(titles[d])), qPrintable(titles[d]));
                QVERIFY(w().办公组件->documentMode());
                QVERIFY(!w().办公组件->isModified());
            }
        }
    }

    // Every shipped document belongs to a shipped sample, so none is out of reach.
    void everyDocumentHasItsSample()
    {
        platform::RecordSet rs;
        rs.bind(w().数据库连接1);
        QVERIFY(rs.open(QStringLiteral("SELECT \"索引\", \"标题\" FROM \"示例病历\" WHERE \"索引\" NOT IN "
                                       "(SELECT CAST(\"住院号\" AS TEXT) FROM \"模板库\")")));
        QVERIFY2(rs.isAtEnd(), qPrintable(rs.text(QStringLiteral("索引")) + rs.text(QStringLiteral("标题"))));
    }

    void theInformationText()
    {
        chooseDepartment(w(), "外科病历");
        pickSample(w(), 0);
        QCOMPARE(w().编辑框_led->toPlainText(), QStringLiteral("【当前患者信息】\n\n【姓    名】张伟\n【性    别】男\n【年    龄】28岁\n"
                                                               "【住 院 号】2001\n【床    号】8床\n【病    室】5室\n"
                                                               "【入院日期】2026-07-08 21:40:00\n【诊    断】急性化脓性阑尾炎\n"
                                                               "【住    址】南城区滨河路66号3单元\n【医疗证号】YB26072001\n"));
        records::SamplePatient p;
        p.name = QStringLiteral("甲");
        p.admissionDate = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
        const QString text = records::sampleInfoText(p);
        QVERIFY(text.startsWith(QStringLiteral("【当前患者信息】\r\n\r\n【姓    名】甲\r\n")));
        QVERIFY(text.endsWith(QStringLiteral("【医疗证号】\r\n")));
        QVERIFY(text.contains(QStringLiteral("【入院日期】2026-01-02\r\n")));
        QVERIFY(!text.contains(QStringLiteral("联系电话")));
    }

    // Two samples with one diagnosis and a sample without documents: each item shows its own
    // patient; no documents list nothing and leave an empty document.
    void samplesThatShareADiagnosisOrHaveNoDocument()
    {
        auto &db = w().数据库连接1;
        const QString insert = QStringLiteral("INSERT INTO \"模板库\" (\"科别\", \"诊断\", \"文本\", \"性别\", \"年龄\", \"住院号\") "
                                              "VALUES ('骨科', ?, ?, '男', 40, ?)");
        QVERIFY(db.execute(insert, {QStringLiteral("桡骨远端骨折"), QStringLiteral("甲"), 9001}));
        QVERIFY(db.execute(insert, {QStringLiteral("桡骨远端骨折"), QStringLiteral("乙"), 9002}));
        QVERIFY(db.execute(insert, {QStringLiteral("踝关节扭伤"), QStringLiteral("丙"), 9003}));
        QVERIFY(db.execute(insert, {QStringLiteral("无住院号"), QStringLiteral("丁"), 0}));
        const QString document = QStringLiteral("INSERT INTO \"示例病历\" (\"索引\", \"标题\", \"数据\") VALUES (?, '入院记录', ?)");
        QVERIFY(db.execute(document, {QStringLiteral("9001"), documentWith(QStringLiteral("甲的入院记录"))}));
        QVERIFY(db.execute(document, {QStringLiteral("9002"), documentWith(QStringLiteral("乙的入院记录"))}));
        chooseDepartment(w(), "骨科病历");
        const QStringList items = treeItems(w().树型框_示例病例);
        const int first = int(items.indexOf(QStringLiteral("桡骨远端骨折")));
        const int second = int(items.lastIndexOf(QStringLiteral("桡骨远端骨折")));
        QVERIFY(first != -1 && second != first);

        pickSample(w(), second);
        QVERIFY(w().编辑框_led->toPlainText().contains(QStringLiteral("【姓    名】乙")));
        QCOMPARE(comboItems(w().组合框2), QStringList{QStringLiteral("入院记录")});
        QCOMPARE(w().办公组件->plainText().trimmed(), QStringLiteral("乙的入院记录"));
        pickSample(w(), first);
        QVERIFY(w().编辑框_led->toPlainText().contains(QStringLiteral("【姓    名】甲")));
        QCOMPARE(w().办公组件->plainText().trimmed(), QStringLiteral("甲的入院记录"));

        // Neither shows the document of the sample picked before.
        for (const char *diagnosis : {"踝关节扭伤", "无住院号"}) {
            pickSample(w(), first);
            pickSample(w(), int(items.indexOf(QString::fromUtf8(diagnosis))));
            QVERIFY(w().编辑框_led->toPlainText().contains(QStringLiteral("【诊    断】") + QString::fromUtf8(diagnosis)));
            QCOMPARE(w().组合框2->itemCount(), 0);
            QVERIFY(w().外形框2->isVisibleTo(&w()));
            QVERIFY2(w().办公组件->plainText().trimmed().isEmpty(), diagnosis);
        }
    }

    void aDepartmentWithoutSamples()
    {
        QVERIFY(w().数据库连接1.execute(QStringLiteral("DELETE FROM \"模板库\" WHERE \"科别\" = '妇科'")));
        w().编辑框_led->setPlainText(QStringLiteral("旧的信息"));
        chooseDepartment(w(), "妇科病历");
        QCOMPARE(w().树型框_示例病例->itemCount(), 0);
        QCOMPARE(w().标签5->text(), QStringLiteral("共有妇科病例：0个"));
        QCOMPARE(w().编辑框_led->toPlainText(), QString());
    }

    // A sample is only read: typing is refused, and the outpatient record opened afterwards
    // is written to again.
    void aSampleIsProtected()
    {
        chooseDepartment(w(), "内科病历");
        pickSample(w(), 0);
        const QString before = w().办公组件->plainText();
        QWidget *view = w().办公组件->view();
        view->setFocus();
        QTest::keyClicks(view, QStringLiteral("abc"));
        QCOMPARE(w().办公组件->plainText(), before);
        QVERIFY(!w().办公组件->isModified());

        records::openOutpatientDocuments(QStringLiteral("没有的患者1"));
        QVERIFY(!w().办公组件->documentMode());
    }

    // A watermark put on a sample marks no page of a patient to be saved: leaving the sample
    // asks nothing, and the in-patient shown before keeps his own page.
    void aWatermarkedSampleIsNeverSavedAsAPatientsPage()
    {
        QVERIFY(addPatient(w().数据库连接1, {.id = 1, .name = QStringLiteral("张三"), .initials = QStringLiteral("zs"), .inpatientNumber = 12}));
        QVERIFY(w().外部数据库1.execute(
            QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"病历\", \"标题\", \"数据\") "
                           "VALUES (1, '张三12', '首次病程录', '张三12首次病程录', ?)"),
            {documentWith(QStringLiteral("张三的病程"))}));
        w().单选框_全部患者1->setChecked(true);
        w().编辑框_住院首拼检索->setText(QStringLiteral("z"));
        w().树型框_住院患者->setCurrentItem(1);
        QCOMPARE(currentPatient.name, QStringLiteral("张三"));

        chooseDepartment(w(), "内科病历");
        pickSample(w(), 0);
        w().menuItem(w().水印, QStringLiteral("生效"))->trigger();
        pickSample(w(), 1);
        w().menuItem(w().水印, QStringLiteral("生效"))->trigger();
        w().高级选择夹_左->setCurrentPage(shell::InpatientSystem);
        QCOMPARE(started.dialogs().shownTexts(), QStringList());

        QCOMPARE(storedPageText(w().数据库连接1, QStringLiteral("在院病历"), QStringLiteral("张三12首次病程录")).trimmed(),
                 QStringLiteral("张三的病程"));
    }

    // Choosing a department empties the record document: typed text is asked about first,
    // and 取消 keeps it with the view as it was.
    void unsavedTextIsAskedAbout()
    {
        chooseDepartment(w(), "内科病历");
        const QStringList internal = treeItems(w().树型框_示例病例);
        // A writable document with typed text, as a format template leaves it.
        w().办公组件->setDocumentMode(false);
        w().办公组件->loadBytes(documentWith(QStringLiteral("正在写的病历")));
        w().办公组件->setModified(true);
        started.dialogs().answer(platform::AnswerCancel);
        chooseDepartment(w(), "外科病历");
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("当前病历尚未保存，是否保存？")});
        QCOMPARE(w().办公组件->plainText().trimmed(), QStringLiteral("正在写的病历"));
        QCOMPARE(treeItems(w().树型框_示例病例), internal);
        QCOMPARE(sampleDepartment, QStringLiteral("内科"));
    }
};

QTEST_MAIN(TestSampleCases)
#include "test_samplecases.moc"
