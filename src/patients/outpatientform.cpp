/*
 * Runs the outpatient dialog in its two modes and stores what was typed. The menu handlers put the
 * mode, and for a change the picked item's text and id, into shared globals before the form is
 * built, because the constructor already fills the fields from them. Confirming checks the
 * required fields, the numbers and the key before anything is written. It then either inserts a
 * row and opens a first record, or updates the row and the document keys in one transaction. The
 * handlers are free functions that reach the form through outpatientForm(), so the ones that use
 * it need a living form.
 */
#include "patients/outpatientform.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

#include "patients/diseasecombos.h"
#include "patients/patientformparts.h"
#include "patients/outpatientnumber.h"
#include "patients/outpatienttree.h"
#include "patients/patientinfo.h"
#include "patients/recordkeyholder.h"
#include "platform/database/sqlvalue.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/prescriptionchanges.h"
#include "records/outpatientrecord.h"
#include "records/recordtypes.h"
#include "shell/formunits.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace patients {
namespace {

// The two values of outpatientFormMode. The code here compares only with kModify, so another text
// would run the adding path.
const QString kAdd = QStringLiteral("添加");
const QString kModify = QStringLiteral("修改");
// Inclusive: an age of 120 passes, 121 is refused.
constexpr qint64 kMaxAge = 120;
// The largest 门诊号 a 64-bit integer column holds without doubt.
constexpr int kMaxOutpatientNumberDigits = 18;
// Page index in 高级选择夹_左. Confirming reloads the outpatient tree only while this page is the
// current one.
enum LeftPage { OutpatientSystem = 2 };

// The slot behind outpatientForm(), returned by reference so that the constructor can fill it and
// the destructor can empty it. It has room for one form at a time.
OutpatientForm *&openForm()
{
    static OutpatientForm *form = nullptr;
    return form;
}

// The diagnosis box refills its list from 疾病名称 each time the list opens, so names added
// in the maintenance window meanwhile are offered.
class DiagnosisCombo : public platform::ComboBox {
public:
    using platform::ComboBox::ComboBox;
    void showPopup() override
    {
        // The refill must come before the base call, which opens the list with the items it holds
        // at that moment.
        onOutpatientFormDiagnosisEvent();
        platform::ComboBox::showPopup();
    }
};

// Reports a refusal and then moves the focus to the control to correct; without a control the
// focus is left where it is.
void refuse(const QString &message, QWidget *focus = nullptr)
{
    platform::messageBox(message, 16);
    if (focus)
        focus->setFocus();
}

// The checks of the confirmation, in their order; the first that fails is shown.
bool requiredFieldsFilled(OutpatientForm &f)
{
    // All conditions are evaluated while the table is built, but only the first row that fails is
    // reported, so the row order is the order of the messages. The sex row has no control because
    // its check is on the selected index, where a negative value means no choice.
    const struct {
        QWidget *control;
        bool empty;
        const char *message;
    } required[] = {
        {f.编辑框_姓名, f.编辑框_姓名->text().isEmpty(), "姓名为必填项，请重新输入！"},
        {f.组合框1, f.组合框1->currentText().isEmpty(), "首拼为必填项，请重新输入！"},
        {f.编辑框_年龄, f.编辑框_年龄->text().isEmpty(), "年龄为必填项，请重新输入！"},
        {nullptr, f.组合框_性别->selectedIndex() < 0, "请选择性别！"},
        {f.编辑框_门诊号, f.编辑框_门诊号->text().isEmpty(), "门诊号为必填项，请重新输入！"},
        {f.编辑框_家庭住址, f.编辑框_家庭住址->text().isEmpty(), "家庭住址为必填项，请重新输入！"},
    };
    for (const auto &r : required) {
        if (r.empty) {
            // The messages are plain char literals in the table and are decoded as UTF-8 only when
            // one is shown.
            refuse(QString::fromUtf8(r.message), r.control);
            return false;
        }
    }
    return true;
}

// The typed values on their way to the database. numbersInRange fills the age and the number,
// collectValues the rest; both must have run before the values are stored.
struct OutpatientValues {
    QString name, initials, sex, address, diagnosis, phone;
    qint64 age = 0;
    qint64 outpatientNumber = 0;
    QDateTime visitDate;
};

// The age and the number as integers the table holds; a text too long for 64 bits is
// refused rather than stored as 0.
bool numbersInRange(OutpatientForm &f, OutpatientValues &v)
{
    bool ok = false;
    v.age = f.编辑框_年龄->text().toLongLong(&ok);
    // ok is false for a text that is no number and for one that overflows, so 99999999999999999999
    // is refused here and never compared as a value.
    if (!ok || v.age > kMaxAge) {
        refuse(QStringLiteral(" 年龄录入错误!"));
        return false;
    }
    const QString number = f.编辑框_门诊号->text();
    v.outpatientNumber = number.toLongLong(&ok);
    // The length is checked besides the conversion: 1000000000000000000 has 19 digits and still
    // converts, but is refused. Leading zeros count towards the length.
    if (!ok || number.size() > kMaxOutpatientNumberDigits) {
        refuse(QStringLiteral("门诊号应为不超过18位的数字，请重新输入！"), f.编辑框_门诊号);
        return false;
    }
    return true;
}

// The values as typed, untrimmed.
void collectValues(const OutpatientForm &f, OutpatientValues &v)
{
    v.name = f.编辑框_姓名->text();
    v.initials = f.组合框1->currentText();
    v.sex = f.组合框_性别->selectedText();
    // A date value at midnight, the form in which visit dates are stored and compared.
    v.visitDate = f.日期框_就诊日期->date().startOfDay();
    v.address = f.编辑框_家庭住址->text();
    v.diagnosis = f.组合框_西医诊断->currentText();
    v.phone = f.编辑框_联系电话->text();
}

// Looks for the exact name. Only the adding path asks this; a modification relies on the key check
// alone. The record set is closed again because the key check and the id lookup use the same one.
bool nameTaken(OutpatientForm &f, const QString &name)
{
    platform::RecordSet &rs = f.记录集1;
    const bool taken = rs.open(QStringLiteral("SELECT \"编号\" FROM \"门诊病人\" WHERE \"姓名\" = ?"), {name}) && !rs.isAtEnd();
    rs.close();
    return taken;
}

// Refuses a key that another outpatient holds: the two would share one record and their
// prescriptions for good. The outpatient being modified keeps his own key.
bool keyIsFree(OutpatientForm &f, const QString &key, std::optional<qint64> ownId)
{
    // ownId is empty when adding, as a new outpatient has no row of his own to leave out.
    const std::optional<KeyHolder> holder = keyHolder(f.记录集1, QStringLiteral("门诊病人"), QStringLiteral("门诊号"), key, ownId);
    if (!holder)
        return true;
    // The message shows the holder's name and number, so the user can tell which of the two values
    // to change.
    refuseKeyOfAnother(key, QStringLiteral("%1（门诊号 %2）").arg(holder->name, QString::number(holder->number)),
                       QStringLiteral("门诊号"));
    return false;
}

// The values follow the column list position by position, not the order of the struct: a column
// added to one list needs its value at the same place in the other, and a further question mark.
// The visit date is stored in 入院日期.
bool insertOutpatient(qint64 id, const OutpatientValues &v)
{
    return mainWindow().外部数据库1.execute(
        QStringLiteral("INSERT INTO \"门诊病人\" (\"性别\", \"年龄\", \"门诊号\", \"住址\", \"诊断\", \"首字母\", \"联系电话\", "
                       "\"入院日期\", \"编号\", \"姓名\", \"设备编号\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {v.sex, v.age, v.outpatientNumber, v.address, v.diagnosis, v.initials, v.phone, v.visitDate, id, v.name,
         currentUser.deviceNumber});
}

// The outpatient row and the keys of the outpatient's documents change together or not at
// all: documents left under the old key would never be shown again.
enum class Modification { Done, RowGone, Failed };
// Expects editedOutpatientOldName and editedOutpatientId as they were set when the form was
// loaded. Each way out ends the transaction it began, so the caller finds either all of the change
// or none of it.
Modification modifyOutpatient(const OutpatientValues &v, const QString &oldKey, const QString &newKey)
{
    platform::DatabaseConnection &db = mainWindow().数据库连接1;
    // The write lock is taken at the start. When that fails no transaction is open, so this return
    // needs no rollback.
    if (!db.execute(QStringLiteral("BEGIN IMMEDIATE")))
        return Modification::Failed;
    Modification result = Modification::Done;
    // The row must still have both the id and the name it had when the form was loaded; a row
    // renamed meanwhile counts as gone, just like a deleted one. The changed rows are counted
    // directly after this statement, before the renaming of keys runs further updates on the same
    // connection.
    if (!db.execute(QStringLiteral("UPDATE \"门诊病人\" SET \"姓名\" = ?, \"性别\" = ?, \"年龄\" = ?, \"门诊号\" = ?, \"住址\" = ?, "
                                   "\"诊断\" = ?, \"首字母\" = ?, \"联系电话\" = ?, \"入院日期\" = ? "
                                   "WHERE \"姓名\" = ? AND \"编号\" = ?"),
                    {v.name, v.sex, v.age, v.outpatientNumber, v.address, v.diagnosis, v.initials, v.phone, v.visitDate,
                     editedOutpatientOldName, editedOutpatientId}))
        result = Modification::Failed;
    else if (db.changedRows() == 0)
        result = Modification::RowGone; // deleted meanwhile, at another workstation
    else if (!renameOutpatientRecordKeys(oldKey, newKey))
        result = Modification::Failed;
    // COMMIT is tried only when each step went well. If it fails itself, control falls through to
    // the rollback.
    if (result == Modification::Done && db.execute(QStringLiteral("COMMIT")))
        return result;
    db.execute(QStringLiteral("ROLLBACK"));
    // Done at this point means that the COMMIT failed, so it is reported as Failed; the other two
    // results pass through unchanged.
    return result == Modification::Done ? Modification::Failed : result;
}

// When the modified outpatient is the one shown, the information text, currentPatient and
// the titles listed follow the stored row: the next save goes under the new key.
void refreshShownOutpatient(const QString &oldKey, const QString &newName)
{
    MainWindow &w = mainWindow();
    if (shownOutpatientId() != editedOutpatientId || records::currentOutpatientKey() != oldKey)
        return;
    QString name = newName;
    qint64 number = 0;
    // The stored row already has the new name and number here, so the key returned is the one the
    // titles below are changed to.
    const QString newKey = showOutpatientInfo(name, editedOutpatientId, number);
    platform::ComboBox *titles = w.组合框_处方;
    for (int i = 0; i < titles->itemCount(); ++i) {
        const QString renamed = records::withKeyReplaced(titles->itemText(i), oldKey, newKey);
        // The prescriptions are told the old and the new title before the list item is
        // overwritten, since the old title is read from that item.
        prescriptions::shownPrescriptionRetitled(titles->itemText(i), renamed);
        titles->setItemText(i, renamed);
    }
}

// The first outpatient record of a new outpatient, filled from the stored row.
void showFirstOutpatientRecord(const OutpatientValues &v, qint64 id)
{
    MainWindow &w = mainWindow();
    QString name = v.name;
    qint64 number = 0;
    // Needs the row to be stored already: the outpatient is shown by id, and the key returned
    // opens the documents further down.
    const QString key = showOutpatientInfo(name, id, number);
    records::loadFilledOutpatientTemplate();
    w.办公组件->resetAfterLoad(false);
    w.办公组件->setDocumentMode(false);
    // Page 1 is switched on before it is made the current one.
    w.高级选择夹_主->setPageOff(1, false);
    w.高级选择夹_主->setCurrentPage(1);
    w.办公组件->clear();
    // The initials typed in the form, not ones computed from the name.
    records::insertOutpatientRecordRow(records::recordKey(v.name, v.outpatientNumber), v.initials);
    // Shown as a picked outpatient is: its bar, no prescriptions of the one shown before.
    currentPrescriptionCategory.clear();
    // Comes after the record row has been inserted, so that the new record is already stored when
    // the outpatient's documents are opened.
    records::openOutpatientDocuments(key);
    // Moves the tree's selection to the new outpatient. markShownOutpatient holds back the
    // selection handler meanwhile, so the documents are not opened a second time.
    markShownOutpatient(id);
}

void closeForm(OutpatientForm &f)
{
    QApplication::processEvents();
    f.accept();
}

} // namespace

OutpatientForm *outpatientForm()
{
    return openForm();
}

OutpatientForm::OutpatientForm(QWidget *parent) : QDialog(parent)
{
    using shell::form::Place;
    // Registered before anything else, because onOutpatientFormCreated, called at the end of this
    // constructor, finds the form through this slot.
    openForm() = this;
    setObjectName(QStringLiteral("OutpatientForm"));
    setWindowTitle(QStringLiteral("门诊患者信息采集"));
    setFixedSize(534, 275);
    move(50, 50);
    // Bound early: loading a stored outpatient at the end of the constructor already queries
    // through it.
    记录集1.bind(mainWindow().数据库连接1);

    // Takes the left edge and the top of the field that the caption belongs to. For a field at 112
    // the label starts at 20, is 88 wide and ends at 108, which leaves 4 pixels between them.
    auto caption = [this](const char *text, int right, int top, int height) {
        QLabel *l = shell::form::label(this, QString::fromUtf8(text), {right - 92, top, 88, height});
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    caption("姓    名：", 112, 8, 24);
    编辑框_姓名 = shell::form::editBox(this, "编辑框_姓名", {112, 8, 96, 24});
    caption("首  拼：", 408, 8, 27);
    组合框1 = shell::form::comboBox(this, "组合框1", {408, 8, 96, 27}, true);
    caption("性    别：", 112, 37, 20);
    组合框_性别 = shell::form::comboBox(this, "组合框_性别", {112, 37, 96, 20});
    组合框_性别->addItemTexts({QStringLiteral("男"), QStringLiteral("女")});
    caption("年  龄：", 408, 40, 24);
    编辑框_年龄 = integerBox(this, "编辑框_年龄", {408, 40, 96, 24});
    caption("就诊日期：", 112, 71, 24);
    // Starts at today's date; loading a stored outpatient replaces it when the row holds a valid
    // one.
    日期框_就诊日期 = new QDateEdit(platform::DateFormatter::today(), this);
    日期框_就诊日期->setObjectName(QStringLiteral("日期框_就诊日期"));
    日期框_就诊日期->setGeometry(112, 71, 168, 24);
    日期框_就诊日期->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    日期框_就诊日期->setCalendarPopup(true);
    caption("门诊号：", 408, 72, 24);
    编辑框_门诊号 = integerBox(this, "编辑框_门诊号", {408, 72, 96, 24});
    caption("家庭住址：", 112, 104, 24);
    编辑框_家庭住址 = shell::form::editBox(this, "编辑框_家庭住址", {112, 104, 408, 24});
    caption("联系电话：", 112, 136, 24);
    编辑框_联系电话 = shell::form::editBox(this, "编辑框_联系电话", {112, 136, 160, 24});
    caption("西医诊断：", 112, 168, 24);
    // Built directly and not through shell::form::comboBox, because the list must be refilled on
    // opening; the object name and the geometry are therefore set by hand.
    组合框_西医诊断 = new DiagnosisCombo(this, true);
    组合框_西医诊断->setObjectName(QStringLiteral("组合框_西医诊断"));
    组合框_西医诊断->setGeometry(112, 168, 272, 24);
    按钮1 = shell::form::button(this, "按钮1", QStringLiteral("多项选择"), {392, 167, 88, 24});
    按钮_浏览 = shell::form::button(this, "按钮_浏览", QString(), {483, 167, 40, 24});
    按钮_浏览->setIcon(QIcon::fromTheme(QStringLiteral("document-edit"),
                                      style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    按钮_浏览->setToolTip(QStringLiteral("疾病名称维护"));
    按钮_确认登记 = shell::form::button(this, "按钮_确认登记", QStringLiteral("确认登记"), {112, 208, 408, 32});

    // Enter in the name box offers the initials; it must not press a button of the form.
    makeNoButtonDefault({按钮1, 按钮_浏览, 按钮_确认登记});
    编辑框_姓名->installEventFilter(this);
    connect(按钮1, &QPushButton::clicked, this, [] { onOutpatientFormDiagnosesClicked(); });
    connect(按钮_浏览, &QPushButton::clicked, this, [] { onOutpatientFormDiseaseNamesClicked(); });
    connect(按钮_确认登记, &QPushButton::clicked, this, [] { onOutpatientFormConfirmClicked(); });

    // Stays last: it fills the fields and sets the focus, so the controls must exist by then.
    onOutpatientFormCreated();
}

OutpatientForm::~OutpatientForm()
{
    onOutpatientFormDestroying();
    记录集1.close();
    // Emptied last, so that outpatientForm() still returns this form while the destroying handler
    // runs.
    openForm() = nullptr;
}

// Sees the key presses of the name box before the box itself does. The event is not swallowed: it
// goes on to the base class whatever the handler did.
bool OutpatientForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == 编辑框_姓名 && event->type() == QEvent::KeyPress) {
        onOutpatientFormNameKeyDown(formKeyCode(static_cast<QKeyEvent *>(event)));
    }
    return QDialog::eventFilter(watched, event);
}

void openOutpatientFormToAdd()
{
    // Set before the form is constructed, since the constructor already chooses between a fresh
    // number and a stored row by it.
    outpatientFormMode = kAdd;
    OutpatientForm form(&mainWindow());
    platform::runModalForm(form);
}

void onMenuOutpatientAdd()
{
    openOutpatientFormToAdd();
}

void onMenuOutpatientModify()
{
    const platform::TreeView *tree = mainWindow().树型框_门诊患者;
    const int item = tree->currentItem();
    // Group items, the root among them, carry groupItemImage and stand for no patient. The picture
    // is asked for only when there is a current item.
    if (item == -1 || tree->itemPicture(item) == groupItemImage) {
        platform::messageBox(QStringLiteral("请先选择需要修改的患者！"), 16);
        return;
    }
    outpatientFormMode = kModify;
    // Text and value are copied now, as the tree is rebuilt after the confirmation. The text
    // serves as the outpatient's name and the value as his 编号, and together they find the row.
    editedOutpatientItemText = tree->itemText(item);
    editedOutpatientId = tree->itemValue(item);
    OutpatientForm form(&mainWindow());
    platform::runModalForm(form);
}

void onOutpatientFormCreated()
{
    OutpatientForm &f = *outpatientForm();
    f.编辑框_姓名->setFocus();
    // A number is drawn only for a new outpatient. Drawing advances the stored counter at once, so
    // closing the form without confirming leaves a gap in the day's numbers. If no number could be
    // drawn the box stays empty, and the required-field check then asks for one.
    if (outpatientFormMode != kModify)
        f.编辑框_门诊号->setText(nextOutpatientNumber());
    // Filled before a stored outpatient is loaded, so that the stored diagnosis is set last.
    fillDiseaseCombos(f.组合框_西医诊断);
    if (outpatientFormMode == kModify)
        loadOutpatientForEdit();
    else
        f.组合框_性别->selectItem(0);
    QApplication::processEvents();
}

void loadOutpatientForEdit()
{
    OutpatientForm &f = *outpatientForm();
    // Keeps the name the row had on loading, whatever is typed afterwards; the later update looks
    // the row up by it.
    editedOutpatientOldName = editedOutpatientItemText;
    platform::RecordSet &rs = f.记录集1;
    rs.open(QStringLiteral("SELECT * FROM \"门诊病人\" WHERE \"姓名\" = ? AND \"编号\" = ?"),
            {editedOutpatientItemText, editedOutpatientId});
    // A row not found shows empty values and zeros; confirming then changes nothing and says so.
    const QString name = rs.text(QStringLiteral("姓名"));
    const qint64 number = rs.integer(QStringLiteral("门诊号"));
    // Built from the stored values, not from the boxes: this is the key that the outpatient's
    // documents bear until the change is confirmed.
    editedOutpatientOldKey = records::recordKey(name, number);

    QStringList candidates;
    platform::package::取汉字首拼_支持多重发音(name, 1, 1, candidates);
    f.组合框1->addItemTexts(candidates);

    f.编辑框_姓名->setText(name);
    // Index 0 is 男. Any other stored text, an empty one included, selects 女.
    f.组合框_性别->selectItem(rs.text(QStringLiteral("性别")) == QStringLiteral("男") ? 0 : 1);
    f.编辑框_年龄->setText(QString::number(rs.integer(QStringLiteral("年龄"))));
    // The stored initials are set as text after the candidates have been listed, and need not be
    // one of them.
    f.组合框1->setEditText(rs.text(QStringLiteral("首字母")));
    f.编辑框_门诊号->setText(QString::number(number));
    f.编辑框_家庭住址->setText(rs.text(QStringLiteral("住址")));
    f.组合框_西医诊断->setEditText(rs.text(QStringLiteral("诊断")));
    // Without a valid stored date the box keeps today's date from the constructor.
    const QDateTime visited = rs.date(QStringLiteral("入院日期"));
    if (visited.isValid())
        f.日期框_就诊日期->setDate(visited.date());
    f.编辑框_联系电话->setText(rs.text(QStringLiteral("联系电话")));
    rs.close();
}

void onOutpatientFormNameKeyDown(int key)
{
    OutpatientForm &f = *outpatientForm();
    const QString name = f.编辑框_姓名->text();
    // Only Enter, key code 13, with a name in the box offers initials; other keys pass without
    // effect.
    if (name.isEmpty() || key != 13)
        return;
    offerInitials(name, f.组合框1);
}

void onOutpatientFormDiagnosesClicked()
{
    chooseDiagnoses(outpatientForm()->组合框_西医诊断);
}

void onOutpatientFormDiseaseNamesClicked()
{
    maintainDiseaseNames(outpatientForm()->组合框_西医诊断);
}

void onOutpatientFormDiagnosisEvent()
{
    fillDiseaseCombos(outpatientForm()->组合框_西医诊断);
}

void onOutpatientFormConfirmClicked()
{
    OutpatientForm &f = *outpatientForm();
    MainWindow &w = mainWindow();
    // The checks run before any write, and each refusal returns with the form still open and the
    // typed values in place.
    if (!requiredFieldsFilled(f))
        return;
    OutpatientValues v;
    if (!numbersInRange(f, v))
        return;
    collectValues(f, v);
    // The key comes from the typed name and number, so a change to either one gives the
    // outpatient's documents a new key.
    const QString newKey = records::recordKey(v.name, v.outpatientNumber);

    if (outpatientFormMode != kModify) {
        if (nameTaken(f, v.name)) {
            refuse(QStringLiteral("当前患者已存在，无法重复添加！"));
            return;
        }
        if (!keyIsFree(f, newKey, std::nullopt))
            return;
        // The new outpatient's record replaces the documents shown.
        if (!records::settleUnsavedOutpatientRecord())
            return;
        // One above the highest 编号 in the table: after 41 comes 42. It is read after the questions
        // to the user, directly before the insert, so that little time passes between the two.
        const qint64 id = platform::package::读取数据库最大编号_编号(QStringLiteral("门诊病人"), f.记录集1) + 1;
        if (!insertOutpatient(id, v)) {
            // Nothing is lost: the form stays open with what was typed.
            refuse(QStringLiteral("  患者 [ ") + v.name + QStringLiteral(" ] 添加失败，请重试！"));
            return;
        }
        platform::messageBox(QStringLiteral("患者 [ ") + v.name + QStringLiteral(" ] 添加成功!"), 64);
        // Hidden, not closed: its record set is still used below, while the main window already
        // shows the new outpatient.
        f.hide();
        QApplication::processEvents();
        f.记录集1.close();
        if (w.高级选择夹_左->currentPage() == OutpatientSystem) {
            reloadOutpatientTree();
            QApplication::processEvents();
        }
        // Runs after the reload, so that the new outpatient's item is in the tree, if the filters
        // let it through, when the selection is moved to it.
        showFirstOutpatientRecord(v, id);
    } else {
        if (!keyIsFree(f, newKey, editedOutpatientId))
            return;
        switch (modifyOutpatient(v, editedOutpatientOldKey, newKey)) {
        case Modification::Done:
            platform::messageBox(QStringLiteral("患者 [ ") + v.name + QStringLiteral(" ] 修改成功！"), 64);
            f.hide();
            QApplication::processEvents();
            // Done before the tree is reloaded, and with the old key, which tells whether the
            // documents shown are this outpatient's.
            refreshShownOutpatient(editedOutpatientOldKey, v.name);
            break;
        case Modification::RowGone:
            refuse(QStringLiteral("  患者 [ ") + v.name
                   + QStringLiteral(" ] 已不在门诊患者中（可能已被其他工作站删除或修改），未作修改！"));
            break;
        case Modification::Failed:
            refuse(QStringLiteral("  患者 [ ") + v.name + QStringLiteral(" ] 修改失败，患者信息和病历均未改变！"));
            break;
        }
        if (w.高级选择夹_左->currentPage() == OutpatientSystem) {
            reloadOutpatientTree();
            // The reload has dropped the selection. It goes back to the outpatient shown, who need
            // not be the one just modified.
            markShownOutpatient(shownOutpatientId());
            QApplication::processEvents();
        }
    }
    // Reached after a successful insert and after each outcome of a modification, a failed one
    // included. Only a refused check or a failed insert leaves the form open.
    closeForm(f);
}

// Opens no transaction of its own. After a false result some rows may already be changed, so the
// caller must roll back, as modifyOutpatient does.
bool renameOutpatientRecordKeys(const QString &oldKey, const QString &newKey)
{
    MainWindow &w = mainWindow();
    // Moves the rows whose 检索 is the old key and whose title starts with it. The key is escaped
    // because it contains a typed name: in LIKE an underscore matches any character, so a_1 would
    // also match ab1.
    if (!w.数据库连接1.execute(QStringLiteral("UPDATE \"门诊处方\" SET \"检索\" = ? WHERE \"检索\" = ? AND \"标题\" LIKE ? ESCAPE '\\'"),
                               {newKey, oldKey, platform::escapeLike(oldKey) + u'%'}))
        return false;
    platform::RecordSet &rs = w.记录集1;
    // Selects by the new key, since the update above has already moved the rows to it. If old and
    // new key are equal, the titles come back unchanged and none is written.
    if (!rs.open(QStringLiteral("SELECT \"标题\" FROM \"门诊处方\" WHERE \"检索\" = ?"), {newKey})) {
        rs.close();
        return false;
    }
    // Only the key at the start of a title is the patient's: a time in a prescription's
    // title may hold the same digits.
    bool written = true;
    for (; !rs.isAtEnd(); rs.moveNext()) {
        const QString title = rs.text(QStringLiteral("标题"));
        const QString renamed = records::withKeyReplaced(title, oldKey, newKey);
        if (renamed == title)
            continue;
        rs.writeText(QStringLiteral("标题"), renamed);
        // update() stands before the && so that it still runs for the remaining rows after one has
        // failed; written keeps the failure for the caller.
        written = rs.update() && written;
    }
    rs.close();
    return written;
}

void onOutpatientFormDestroying() {}

void bindOutpatientForm()
{
    MainWindow &w = mainWindow();
    // A menu without this item gives null, and the connection is then left out.
    if (QAction *item = w.menuItem(w.门诊病历, QStringLiteral("添加")))
        QObject::connect(item, &QAction::triggered, &w, [] { onMenuOutpatientAdd(); });
    if (QAction *item = w.menuItem(w.门诊病历, QStringLiteral("修改")))
        QObject::connect(item, &QAction::triggered, &w, [] { onMenuOutpatientModify(); });
}

} // namespace patients
