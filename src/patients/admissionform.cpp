/*
 * Runs the dialog that registers a new in-patient or changes a stored one. A menu handler sets the
 * mode and then builds the form on its stack; the constructor creates the controls and fills them
 * for that mode, and the handlers reach the form through one shared pointer. Confirming checks the
 * fields, takes a trimmed copy of them, refuses a record key held by someone else, and then
 * inserts a row or updates it together with the keys of the patient's pages in one transaction.
 * Afterwards the in-patient tree is reloaded, and a newly registered patient is selected and given
 * a first record.
 */
#include "patients/admissionform.h"

#include <QApplication>
#include <QDateEdit>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>

#include "patients/diseasecombos.h"
#include "patients/patientformparts.h"
#include "patients/inpatienttree.h"
#include "patients/patientinfo.h"
#include "patients/patientstate.h"
#include "patients/recordkeyholder.h"
#include "platform/database/sqlvalue.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/typednumbers.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/prescriptionchanges.h"
#include "records/recorddocument.h"
#include "records/recordtypes.h"
#include "shell/formunits.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace patients {

// Must be set before an AdmissionForm is constructed, because the constructor ends by filling the
// form for this mode.
QString admissionFormMode;

namespace {

const QString kRegister = QStringLiteral("登记");
// Inclusive limit. The refusal text in numbersInRange spells out the same range, so the two must
// change together.
constexpr qint64 kMaxAge = 150;
// Any 18-digit number fits a qint64, whose largest value has 19 digits, so a text within this
// length cannot overflow in toLongLong.
constexpr int kMaxInpatientNumberDigits = 18;
const QString kModify = QStringLiteral("修改");

// Returns a reference to the pointer so that the constructor and destructor can assign it. There
// is room for one form at a time: a second would replace the first here, and its destruction would
// leave null while the first is still open.
AdmissionForm *&openForm()
{
    static AdmissionForm *form = nullptr;
    return form;
}

// A patient's item, not a group item, is the tree's current item.
bool patientItemSelected()
{
    const platform::TreeView *tree = mainWindow().树型框_住院患者;
    const int item = tree->currentItem();
    // The test for -1 comes first, so the picture is asked for only when there is a current item.
    return item != -1 && tree->itemPicture(item) != groupItemImage;
}

// The form stays open with its values when a required field is empty.
bool requiredFieldsFilled(AdmissionForm &f)
{
    // The order of the rows is the order of the messages: the first empty field is reported and
    // focused, and the rest are not looked at until the next confirmation.
    const struct {
        QWidget *control;
        QString text;
        const char *message;
    } required[] = {
        {f.编辑框_姓名, f.编辑框_姓名->text(), "姓名为必填项，请重新输入！"},
        {f.组合框1, f.组合框1->currentText(), "检索首拼为必填项，请重新输入！"},
        {f.编辑框_年龄, f.编辑框_年龄->text(), "年龄为必填项，请重新输入！"},
        {f.编辑框_住院号, f.编辑框_住院号->text(), "住院号为必填项，请重新输入！"},
        {f.编辑框_家庭住址, f.编辑框_家庭住址->text(), "家庭住址为必填项，请重新输入！"},
    };
    for (const auto &r : required) {
        if (r.text.isEmpty()) {
            platform::messageBoxWithoutCaption(QString::fromUtf8(r.message), 16);
            r.control->setFocus();
            return false;
        }
    }
    return true;
}

// The age and the 住院号 must be numbers the patient tables hold: a longer text would be
// stored as 0.
bool numbersInRange(AdmissionForm &f)
{
    const QString age = f.编辑框_年龄->text().trimmed();
    // toLongLong reports failure through ok and returns 0, which alone would pass as a newborn's
    // age; so ok has to be tested besides the range. A text of spaces is trimmed to nothing and
    // fails here too.
    bool ok = false;
    const qint64 years = age.toLongLong(&ok);
    if (!ok || years < 0 || years > kMaxAge) {
        platform::messageBoxWithoutCaption(QStringLiteral("年龄应为0到150之间的整数，请重新输入！"), 16);
        f.编辑框_年龄->setFocus();
        return false;
    }
    const QString number = f.编辑框_住院号->text().trimmed();
    // The operands run from left to right, so ok is read only after toLongLong has set it. An
    // empty text gives 0, which is not below 0, and is refused by ok; "-5" converts well and is
    // refused by its sign.
    if (number.size() > kMaxInpatientNumberDigits || number.toLongLong(&ok) < 0 || !ok) {
        platform::messageBoxWithoutCaption(QStringLiteral("住院号应为不超过18位的数字，请重新输入！"), 16);
        f.编辑框_住院号->setFocus();
        return false;
    }
    return true;
}

// The form's values as they go to the database. The key check, the insert and the update all work
// from this one copy, so the key that was checked belongs to the name and number that are written.
struct PatientValues {
    QString name, initials, sex, address, diagnosis, bed, doctor, ward, cardNumber, phone;
    qint64 age = 0;
    qint64 inpatientNumber = 0;
    QDateTime admissionDate;
};

// Call it after numbersInRange: the conversions here do not look at failure, and an unreadable age
// or 住院号 would silently become 0.
PatientValues collectValues(const AdmissionForm &f)
{
    PatientValues v;
    v.name = f.编辑框_姓名->text().trimmed();
    v.initials = f.组合框1->currentText().trimmed();
    v.address = f.编辑框_家庭住址->text().trimmed();
    v.diagnosis = f.组合框_西医诊断->currentText().trimmed();
    v.bed = f.编辑框_床号->text().trimmed();
    v.doctor = f.组合框_主管医生->currentText().trimmed();
    v.ward = f.编辑框_病室->text().trimmed();
    v.cardNumber = f.编辑框_医疗证号->text().trimmed();
    v.phone = f.编辑框_联系电话->text().trimmed();
    v.age = f.编辑框_年龄->text().trimmed().toLongLong();
    v.inpatientNumber = f.编辑框_住院号->text().trimmed().toLongLong();
    v.sex = f.组合框_性别->selectedText();
    // A date value at midnight, the form in which admission dates are stored and compared.
    v.admissionDate = f.日期框->date().startOfDay();
    return v;
}

// Writes to 在院病人 whatever state is shown. The 15 values are bound by position, so they must keep
// the order of the column list; note that 医疗证号 comes before 病室. The device number is stored only
// here, and a later modification leaves it as it is.
bool insertPatient(qint64 id, const PatientValues &v)
{
    return mainWindow().数据库连接1.execute(
        QStringLiteral("INSERT INTO \"在院病人\" (\"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\", \"住院号\", \"住址\", "
                       "\"诊断\", \"入院日期\", \"床号\", \"主管医生\", \"医疗证号\", \"病室\", \"联系电话\", \"设备编号\") "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {id, v.name, v.initials, v.sex, v.age, v.inpatientNumber, v.address, v.diagnosis, v.admissionDate, v.bed,
         v.doctor, v.cardNumber, v.ward, v.phone, currentUser.deviceNumber});
}

// Works on the table of the current state, with the id bound last for the WHERE clause. True means
// that the statement ran, not that a row matched: an id no longer in the table also gives true,
// which is why modifyPatient looks at changedRows.
bool updatePatient(qint64 id, const PatientValues &v)
{
    return mainWindow().数据库连接1.execute(
        QStringLiteral("UPDATE %1 SET \"姓名\" = ?, \"首字母\" = ?, \"性别\" = ?, \"年龄\" = ?, \"住院号\" = ?, \"住址\" = ?, "
                       "\"诊断\" = ?, \"入院日期\" = ?, \"床号\" = ?, \"主管医生\" = ?, \"医疗证号\" = ?, \"病室\" = ?, "
                       "\"联系电话\" = ? WHERE \"编号\" = ?")
            .arg(platform::quoteIdentifier(stateTableName(false))),
        {v.name, v.initials, v.sex, v.age, v.inpatientNumber, v.address, v.diagnosis, v.admissionDate, v.bed, v.doctor,
         v.cardNumber, v.ward, v.phone, id});
}

// The patient row and the keys of the patient's pages change together or not at all: a
// patient whose pages stay under the old key would never see them again.
enum class Modification { Done, RowGone, Failed };
Modification modifyPatient(qint64 id, const PatientValues &v, const QString &oldKey, const QString &newKey)
{
    platform::DatabaseConnection &db = mainWindow().数据库连接1;
    // IMMEDIATE takes the write lock at once, so no other workstation can write between the update
    // of the row and the renaming of the page keys. If the lock is not obtained, nothing has
    // changed and there is nothing to roll back.
    if (!db.execute(QStringLiteral("BEGIN IMMEDIATE")))
        return Modification::Failed;
    // Each step runs only when those before it succeeded. changedRows has to be read directly
    // after the update, before another statement replaces the count, and the pages are left alone
    // when the key stays the same.
    Modification result = Modification::Done;
    if (!updatePatient(id, v))
        result = Modification::Failed;
    else if (db.changedRows() == 0)
        result = Modification::RowGone; // deleted or moved meanwhile, at another workstation
    else if (oldKey != newKey && !renameInpatientRecordKeys(oldKey, newKey))
        result = Modification::Failed;
    // When COMMIT fails, result is still Done and control falls through to the rollback.
    if (result == Modification::Done && db.execute(QStringLiteral("COMMIT")))
        return result;
    db.execute(QStringLiteral("ROLLBACK"));
    // Done can reach this line only after a failed COMMIT, so it is turned into Failed; RowGone
    // and Failed are passed on unchanged.
    return result == Modification::Done ? Modification::Failed : result;
}

// Another in-patient (of any state) whose record key is `key`, as "姓名（表，住院号 N）";
// empty when there is none.
QString patientWithKey(const QString &key, const QString &ownTable, qint64 ownId)
{
    // All three state tables are searched, because a patient in another state keeps pages under a
    // key of the same form.
    for (const char *name : {"在院病人", "待结病人", "出院病人"}) {
        const QString table = QString::fromUtf8(name);
        // The patient's own row is left out only in its own table, since the same 编号 in another
        // table is a different row. A registration passes an empty ownTable, which equals none of
        // the three names, so no row is left out.
        const std::optional<KeyHolder> holder =
            keyHolder(mainWindow().记录集1, table, QStringLiteral("住院号"), key,
                      table == ownTable ? std::optional<qint64>(ownId) : std::nullopt);
        if (holder)
            return QStringLiteral("%1（%2，住院号 %3）").arg(holder->name, table, QString::number(holder->number));
    }
    return {};
}

// Refuses a key that another patient holds: their pages would merge for good.
bool keyIsFree(const QString &key, const QString &ownTable, qint64 ownId)
{
    const QString other = patientWithKey(key, ownTable, ownId);
    if (other.isEmpty())
        return true;
    refuseKeyOfAnother(key, other, QStringLiteral("住院号"));
    return false;
}

// The name returned serves as both arguments of openRecord. Any sex other than 男, an empty one
// included, gives the 女 variant; an empty result means that no template is chosen and no record is
// opened.
QString admissionRecordType(const AdmissionForm &f, const QString &sex)
{
    const bool male = sex == QStringLiteral("男");
    if (f.单选框_中医->isChecked())
        return male ? QStringLiteral("男中医住院病历") : QStringLiteral("女中医住院病历");
    if (f.单选框_西医->isChecked())
        return male ? QStringLiteral("男西医住院病历") : QStringLiteral("女西医住院病历");
    return QString();
}

// Makes the new patient's item current, which opens the patient as a user's choice does.
void selectNewPatient(qint64 id)
{
    platform::TreeView *tree = mainWindow().树型框_住院患者;
    for (int i = 0; i < tree->itemCount(); ++i) {
        // The picture is tested as well as the value because group items carry values too; the
        // root, for example, has 0. If the tree's filters leave the new patient out, the loop ends
        // without selecting anything.
        if (tree->itemValue(i) == id && tree->itemPicture(i) != groupItemImage) {
            tree->setFocus();
            tree->setCurrentItem(i);
            return;
        }
    }
}

// When the modified patient is the one shown, the information text and the key of the next
// save follow the stored row: the page shown is saved under the new key, not stranded.
void refreshShownPatient(qint64 id, const QString &oldKey, const QString &newName)
{
    // The information box and currentPatient serve outpatients as well, whose ids can equal an
    // in-patient's, so the start of the text decides which side is shown. The two leading spaces
    // are part of the match.
    const bool inpatientShown = mainWindow().编辑框_led->toPlainText().startsWith(QStringLiteral("  患者信息："));
    if (inpatientShown && currentPatient.id == id && currentPatient.recordKey == oldKey)
        showInpatientInfo(newName, id);
}

// Pending events run before the dialog is accepted. The form is a local variable of the menu
// handler, so the reference stays valid here and the form is destroyed only when that handler's
// scope ends.
void closeForm(AdmissionForm &f)
{
    QApplication::processEvents();
    f.accept();
}

} // namespace

AdmissionForm *admissionForm()
{
    return openForm();
}

AdmissionForm::AdmissionForm(QWidget *parent) : QDialog(parent)
{
    using shell::form::Place;
    // Set before anything else, because onAdmissionFormCreated, called at the end of this
    // constructor, finds the form through admissionForm().
    openForm() = this;
    setObjectName(QStringLiteral("AdmissionForm"));
    setFixedSize(619, 394);
    move(50, 50);

    标签1 = shell::form::label(this, QStringLiteral("入院患者一般信息采集"), {8, 8, 600, 48}, "标签1");
    标签1->setAlignment(Qt::AlignCenter);
    QFont titleFont = 标签1->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    标签1->setFont(titleFont);

    auto caption = [this](const char *text, Place place) {
        QLabel *l = shell::form::label(this, QString::fromUtf8(text), place);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    caption("姓   名：", {16, 72, 76, 20});
    编辑框_姓名 = shell::form::editBox(this, "编辑框_姓名", {96, 72, 72, 20});
    caption("首拼音：", {184, 72, 76, 27});
    组合框1 = shell::form::comboBox(this, "组合框1", {264, 72, 72, 27}, true);
    caption("年龄：", {340, 72, 56, 23});
    编辑框_年龄 = integerBox(this, "编辑框_年龄", {400, 72, 48, 23});
    caption("性  别：", {464, 72, 76, 24});
    组合框_性别 = shell::form::comboBox(this, "组合框_性别", {544, 72, 64, 24});
    // The order matters: 男 is item 0 and 女 is item 1, and both the registration default and
    // loadInpatientForEdit select by these indexes.
    组合框_性别->addItemTexts({QStringLiteral("男"), QStringLiteral("女")});

    caption("床   号：", {16, 104, 76, 20});
    编辑框_床号 = shell::form::editBox(this, "编辑框_床号", {96, 104, 72, 20});
    caption("病室：", {184, 104, 76, 20});
    编辑框_病室 = shell::form::editBox(this, "编辑框_病室", {264, 104, 72, 20});
    caption("住院号：", {368, 104, 76, 23});
    编辑框_住院号 = integerBox(this, "编辑框_住院号", {448, 104, 160, 23});

    caption("入院时间：", {16, 136, 76, 24});
    // Today is the default for a registration, and it also stays when a stored admission date is
    // not valid.
    日期框 = new QDateEdit(platform::DateFormatter::today(), this);
    日期框->setObjectName(QStringLiteral("日期框"));
    日期框->setGeometry(96, 136, 176, 24);
    日期框->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    日期框->setCalendarPopup(true);
    caption("主管医生：", {368, 136, 76, 27});
    组合框_主管医生 = shell::form::comboBox(this, "组合框_主管医生", {448, 136, 160, 27}, true);

    caption("家庭住址：", {16, 168, 76, 23});
    编辑框_家庭住址 = shell::form::editBox(this, "编辑框_家庭住址", {96, 168, 512, 23});
    caption("联系电话：", {16, 200, 76, 20});
    编辑框_联系电话 = shell::form::editBox(this, "编辑框_联系电话", {96, 200, 152, 20});
    caption("西医诊断：", {16, 232, 76, 27});
    组合框_西医诊断 = shell::form::comboBox(this, "组合框_西医诊断", {96, 232, 376, 27}, true);
    按钮_西医诊断1 = shell::form::button(this, "按钮_西医诊断1", QStringLiteral("多项选择"), {480, 230, 88, 28});
    按钮_西医诊断 = shell::form::button(this, "按钮_西医诊断", QString(), {577, 230, 32, 27});
    // The button has no caption. The theme's icon is used when there is one, otherwise the style's
    // standard icon, so the button does not appear blank on a system without icon themes.
    按钮_西医诊断->setIcon(QIcon::fromTheme(QStringLiteral("document-edit"),
                                          style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    按钮_西医诊断->setToolTip(QStringLiteral("疾病名称维护"));
    caption("医疗证号：", {16, 264, 76, 23});
    编辑框_医疗证号 = shell::form::editBox(this, "编辑框_医疗证号", {96, 264, 512, 23});

    caption("模板选择：", {17, 298, 76, 24});
    单选框_西医 = shell::form::radio(this, "单选框_西医", QStringLiteral("西医住院病历"), {97, 298, 144, 24}, true);
    单选框_中医 = shell::form::radio(this, "单选框_中医", QStringLiteral("中医住院病历"), {296, 296, 144, 24});
    按钮_确认录入 = shell::form::button(this, "按钮_确认录入", QStringLiteral("确认录入"), {96, 328, 512, 32});

    // Enter in the name box offers the initials; it must not press a button of the form.
    makeNoButtonDefault({按钮_西医诊断1, 按钮_西医诊断, 按钮_确认录入});
    // The filter lets the form see the keys of the name box before the box handles them; see
    // eventFilter.
    编辑框_姓名->installEventFilter(this);
    connect(按钮_西医诊断, &QPushButton::clicked, this, [] { onAdmissionFormDiseaseNamesClicked(); });
    connect(按钮_西医诊断1, &QPushButton::clicked, this, [] { onAdmissionFormDiagnosesClicked(); });
    connect(按钮_确认录入, &QPushButton::clicked, this, [] { onAdmissionFormConfirmClicked(); });

    // Has to come last: it fills controls, so all of them must exist by now.
    onAdmissionFormCreated();
}

AdmissionForm::~AdmissionForm()
{
    // The order is fixed: the handler gets the form through admissionForm() to close its record
    // set, so the pointer is cleared only afterwards. The record set is still alive, since members
    // are destroyed after this body.
    onAdmissionFormDestroying();
    openForm() = nullptr;
}

bool AdmissionForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == 编辑框_姓名 && event->type() == QEvent::KeyPress) {
        // The key is only observed here; the base class still decides the result, so typing in the
        // name box goes on as usual.
        onAdmissionFormNameKeyDown(formKeyCode(static_cast<QKeyEvent *>(event)));
    }
    return QDialog::eventFilter(watched, event);
}

void onMenuInpatientRegister()
{
    admissionFormMode = kRegister;
    // The mode is already set at this point, as the constructor reads it. The form lives until the
    // end of this function, and its destructor clears the mode again.
    AdmissionForm form(&mainWindow());
    platform::runModalForm(form);
}

void onMenuInpatientModify()
{
    // This entry is reachable with nothing selected, so it explains the refusal; the handler it
    // calls makes the same test silently, because the popup menu connects to that one directly.
    if (!patientItemSelected()) {
        platform::messageBox(QStringLiteral("请先选择需要修改的患者！"), 16);
        return;
    }
    onPopupInpatientModify();
}

void onPopupInpatientModify()
{
    if (!patientItemSelected())
        return;
    admissionFormMode = kModify;
    MainWindow &w = mainWindow();
    w.hide();
    QApplication::processEvents();
    {
        // The inner block destroys the form, which closes its record set and clears the mode,
        // before the main window is shown again.
        AdmissionForm form(&w);
        platform::runModalForm(form);
    }
    w.show();
    QApplication::processEvents();
}

void onAdmissionFormCreated()
{
    AdmissionForm &f = *admissionForm();
    MainWindow &w = mainWindow();
    // Binding comes first, since both the number proposed for a registration and the loading of a
    // stored patient use this record set.
    f.记录集1.bind(w.数据库连接1);
    // This empties the combo before filling it, so it must run before loadInpatientForEdit puts
    // the stored diagnosis into its text.
    fillDiseaseCombos(f.组合框_西医诊断);
    if (admissionFormMode == kRegister) {
        f.setWindowTitle(QStringLiteral("患者信息采集"));
        fillDoctorCombo(f.组合框_主管医生);
        f.组合框_性别->selectItem(0);
        f.编辑框_姓名->setFocus();
        // Only a proposal: the user may type over it, and confirming checks whatever number stands
        // there then.
        f.编辑框_住院号->setText(platform::package::自动住院号编号(w.数据库连接1, f.记录集1));
    } else if (admissionFormMode == kModify) {
        f.setWindowTitle(QStringLiteral("患者信息修改"));
        loadInpatientForEdit();
    }
}

// Reads through the main window's record set, which is closed again before the combo is filled.
// When the query fails, the list stays empty, because it was cleared beforehand.
void fillDoctorCombo(platform::ComboBox *combo)
{
    combo->clear();
    platform::RecordSet &rs = mainWindow().记录集1;
    QStringList doctors;
    if (rs.open(QStringLiteral("SELECT \"医生姓名\" FROM \"主管医生\""))) {
        rs.moveFirst();
        for (; !rs.isAtEnd(); rs.moveNext())
            doctors << rs.text(QStringLiteral("医生姓名"));
    }
    rs.close();
    combo->addItemTexts(doctors);
}

void loadInpatientForEdit()
{
    AdmissionForm &f = *admissionForm();
    // A modification makes no admission record.
    f.单选框_西医->setEnabled(false);
    f.单选框_中医->setEnabled(false);
    const platform::TreeView *tree = mainWindow().树型框_住院患者;
    // The id is fixed as the form opens, and confirming writes to this id instead of asking the
    // tree again. A patient item must be current, which onPopupInpatientModify has checked.
    editedInpatientId = tree->itemValue(tree->currentItem());

    platform::RecordSet &rs = f.记录集1;
    // False both when the query fails and when it finds no row; isAtEnd is asked only after a
    // successful open. Confirming a modification refuses to write while this is false.
    f.patientRowRead = rs.open(QStringLiteral("SELECT * FROM %1 WHERE \"编号\" = ?")
                                   .arg(platform::quoteIdentifier(stateTableName(false))),
                               {editedInpatientId})
                       && !rs.isAtEnd();
    if (f.patientRowRead) {
        const QString name = rs.text(QStringLiteral("姓名"));
        const qint64 inpatientNumber = rs.integer(QStringLiteral("住院号"));
        // Built from the stored name and number, before the user can edit them. The patient's
        // pages are found under this key when confirming gives them a new one.
        editedInpatientOldKey = records::recordKey(name, inpatientNumber);

        QStringList candidates;
        platform::package::取汉字首拼_支持多重发音(name, 1, 1, candidates);
        // The candidates go in as the list first and the stored initials as the text afterwards,
        // so the stored text stands whatever filling the list did to it.
        f.组合框1->addItemTexts(candidates);

        f.编辑框_姓名->setText(name);
        f.组合框1->setEditText(rs.text(QStringLiteral("首字母")));
        // Any stored value other than 男, an empty one included, is shown as 女.
        f.组合框_性别->selectItem(rs.text(QStringLiteral("性别")) == QStringLiteral("男") ? 0 : 1);
        f.编辑框_年龄->setText(QString::number(rs.integer(QStringLiteral("年龄"))));
        f.编辑框_住院号->setText(QString::number(inpatientNumber));
        f.编辑框_家庭住址->setText(rs.text(QStringLiteral("住址")));
        f.组合框_西医诊断->setEditText(rs.text(QStringLiteral("诊断")));
        const QDateTime admitted = rs.date(QStringLiteral("入院日期"));
        if (admitted.isValid())
            f.日期框->setDate(admitted.date());
        f.编辑框_床号->setText(rs.text(QStringLiteral("床号")));
        f.编辑框_病室->setText(rs.text(QStringLiteral("病室")));
        f.组合框_主管医生->setEditText(rs.text(QStringLiteral("主管医生")));
        f.编辑框_医疗证号->setText(rs.text(QStringLiteral("医疗证号")));
        f.编辑框_联系电话->setText(rs.text(QStringLiteral("联系电话")));
    }
    rs.close();
}

void onAdmissionFormNameKeyDown(int key)
{
    AdmissionForm &f = *admissionForm();
    const QString name = f.编辑框_姓名->text();
    // 13 is the code of the Enter key. Other keys, and Enter in an empty box, offer nothing.
    if (name.isEmpty() || key != 13)
        return;
    offerInitials(name, f.组合框1);
}

void onAdmissionFormDiseaseNamesClicked()
{
    maintainDiseaseNames(admissionForm()->组合框_西医诊断);
}

void onAdmissionFormDiagnosesClicked()
{
    chooseDiagnoses(admissionForm()->组合框_西医诊断);
}

// Every check comes before the first write. A check that fails returns with the form open and its
// values kept, except for an unread patient row, which closes the form. Once past the checks, a
// modification closes the form whatever its result.
void onAdmissionFormConfirmClicked()
{
    AdmissionForm &f = *admissionForm();
    MainWindow &w = mainWindow();
    if (!requiredFieldsFilled(f))
        return;
    const bool modifying = admissionFormMode == kModify;
    // Without the stored row there is no old key to rename from, and the row would be
    // overwritten with whatever the empty form holds: nothing is written.
    if (modifying && !f.patientRowRead) {
        platform::messageBox(QStringLiteral("  未能读取该患者的信息，未作修改！"), 16);
        closeForm(f);
        return;
    }
    if (!numbersInRange(f))
        return;
    // Taken only after both checks, as collectValues relies on numbers that can be read.
    const PatientValues v = collectValues(f);
    const QString newKey = records::recordKey(v.name, v.inpatientNumber);
    // A registration has no row of its own yet, so it passes an empty table name and 0, and every
    // holder of the key counts as another patient.
    const QString ownTable = modifying ? stateTableName(false) : QString();
    if (!keyIsFree(newKey, ownTable, modifying ? editedInpatientId : 0))
        return;
    // A registration switches the side to 在院: typed text of another list's page is saved or
    // given up first, while its own tables are still the state's. 取消 keeps the form open.
    if (!modifying && patientState != 1
        && (!records::mayLeaveRecordDocument() || !prescriptions::mayLeavePrescriptionDocument()))
        return;

    qint64 newId = 0;
    if (!modifying) {
        const qint64 largest = platform::package::读取数据库最大编号_编号(QStringLiteral("在院病人"), f.记录集1);
        if (largest < 0) {
            // A number taken from 0 would be one already in use.
            platform::messageBox(QStringLiteral("  未能读取患者表的编号，患者 [ ") + v.name + QStringLiteral(" ] 未添加！"), 16);
            return;
        }
        // The next number after the largest in 在院病人: 41 gives 42. It is kept in newId to find the
        // patient's item once the tree is reloaded.
        newId = largest + 1;
        if (insertPatient(newId, v))
            platform::messageBox(QStringLiteral("  患者 [ ") + v.name + QStringLiteral(" ] 添加成功!"), 64);
    } else {
        switch (modifyPatient(editedInpatientId, v, editedInpatientOldKey, newKey)) {
        case Modification::Done:
            platform::messageBox(QStringLiteral("  患者 [ ") + v.name + QStringLiteral(" ] 修改成功!"), 64);
            // Needed only after Done; in the other two cases the stored row and the page keys are
            // unchanged, and so is what is shown.
            refreshShownPatient(editedInpatientId, editedInpatientOldKey, v.name);
            break;
        case Modification::RowGone:
            platform::messageBox(QStringLiteral("  患者 [ ") + v.name
                                     + QStringLiteral(" ] 已不在当前患者列表中（可能已被其他工作站删除或转移），未作修改！"),
                                 16);
            break;
        case Modification::Failed:
            platform::messageBox(QStringLiteral("  患者 [ ") + v.name + QStringLiteral(" ] 修改失败，患者信息和病历均未改变！"), 16);
            break;
        }
    }

    if (!modifying) {
        // Set before the tree is reloaded, because the fill reads the table of the current state.
        patientState = 1;
        // Must agree with patientState: onInpatientSelected sets the state again from this combo
        // as index + 1, so item 0 gives 1. With another item left selected, choosing the new
        // patient would switch the state back.
        w.组合框_患者分类->selectItem(0);
        // As choosing 在院 does: the new patient's pages are written, not only read.
        w.办公组件->setDocumentMode(false);
    }
    // Runs after a failed modification too, so the tree shows what is really stored; a patient
    // found to be gone disappears from it.
    reloadInpatientTree();
    // onInpatientSelected turns this page off for a patient without records, so it is turned on
    // before being made current.
    w.高级选择夹_主->setPageOff(1, false);
    w.高级选择夹_主->setCurrentPage(1);
    QApplication::processEvents();

    if (!modifying) {
        // The order matters: the reload has created the item, and selecting it shows the new
        // patient before the record of the chosen template is opened.
        selectNewPatient(newId);
        const QString recordType = admissionRecordType(f, v.sex);
        if (!recordType.isEmpty())
            recordManager->openRecord(recordType, recordType);
        // Sets the two frames again as reloadInpatientTree left them, whatever selecting the
        // patient and opening the record did to them.
        w.外形框1->show();
        w.外形框7->hide();
    }
    closeForm(f);
}

// Walks the pages of the current state whose 检索 equals the old key exactly. A patient without
// pages passes through the loop untouched. The result is that of close(), so a caller must test it
// before committing.
bool renameInpatientRecordKeys(const QString &oldKey, const QString &newKey)
{
    platform::RecordSet &rs = mainWindow().记录集1;
    if (!rs.open(QStringLiteral("SELECT \"标题\", \"检索\" FROM %1 WHERE \"检索\" = ?")
                     .arg(platform::quoteIdentifier(stateTableName(true))),
                 {oldKey})) {
        rs.close();
        return false;
    }
    // Only the key at the start is replaced: a blank name gives the key "12", which a time
    // "2026-12-12 12:00:00" in a prescription title also holds.
    for (; !rs.isAtEnd(); rs.moveNext()) {
        rs.writeText(QStringLiteral("检索"), records::withKeyReplaced(rs.text(QStringLiteral("检索")), oldKey, newKey));
        rs.writeText(QStringLiteral("标题"), records::withKeyReplaced(rs.text(QStringLiteral("标题")), oldKey, newKey));
    }
    rs.update();
    return rs.close();
}

void onAdmissionFormDestroying()
{
    // The platform window service the form's handle was once given has no part here.
    admissionFormMode.clear();
    // The pointer is still set when the destructor calls this, as it is cleared only afterwards.
    if (AdmissionForm *f = admissionForm())
        f->记录集1.close();
}

// Call it once: a second call would connect each item twice and open the form twice for one click.
// An item that a menu does not have is skipped. The two items named 修改 belong to different menus
// and lead to different handlers.
void bindAdmissionForm()
{
    MainWindow &w = mainWindow();
    if (QAction *item = w.menuItem(w.住院病历, QStringLiteral("登记")))
        QObject::connect(item, &QAction::triggered, &w, [] { onMenuInpatientRegister(); });
    if (QAction *item = w.menuItem(w.住院病历, QStringLiteral("修改")))
        QObject::connect(item, &QAction::triggered, &w, [] { onMenuInpatientModify(); });
    if (QAction *item = w.menuItem(w.登陆管理, QStringLiteral("修改")))
        QObject::connect(item, &QAction::triggered, &w, [] { onPopupInpatientModify(); });
}

} // namespace patients
