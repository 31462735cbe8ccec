#pragma once
// The admission form: registers a new in-patient into 在院病人 or changes the stored data of
// an in-patient of the current state, renaming the patient's record keys when they change.
#include <QDialog>
#include <QString>

#include "platform/database/recordset.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class ComboBox;
}

namespace patients {

// "登记" or "修改" while the form is open, set before it opens; "" once it is destroyed.
extern QString admissionFormMode;

class AdmissionForm : public QDialog {
public:
    explicit AdmissionForm(QWidget *parent = nullptr);
    ~AdmissionForm() override;

    QLabel *标签1 = nullptr;
    QLineEdit *编辑框_姓名 = nullptr;
    platform::ComboBox *组合框1 = nullptr;        // initials, with the candidates as its list
    QLineEdit *编辑框_年龄 = nullptr;
    platform::ComboBox *组合框_性别 = nullptr;
    QLineEdit *编辑框_床号 = nullptr;
    QLineEdit *编辑框_病室 = nullptr;
    QLineEdit *编辑框_住院号 = nullptr;
    QDateEdit *日期框 = nullptr;
    platform::ComboBox *组合框_主管医生 = nullptr;
    QLineEdit *编辑框_家庭住址 = nullptr;
    QLineEdit *编辑框_联系电话 = nullptr;
    platform::ComboBox *组合框_西医诊断 = nullptr;
    QPushButton *按钮_西医诊断1 = nullptr;         // 多项选择
    QPushButton *按钮_西医诊断 = nullptr;          // disease-name maintenance
    QLineEdit *编辑框_医疗证号 = nullptr;
    QRadioButton *单选框_西医 = nullptr;
    QRadioButton *单选框_中医 = nullptr;
    QPushButton *按钮_确认录入 = nullptr;

    // The form's own record set, bound to 数据库连接1 when the form is created.
    platform::RecordSet 记录集1;
    // Whether the patient to modify was read as the form opened.
    bool patientRowRead = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The admission form while one is open, else nullptr.
AdmissionForm *admissionForm();

void onMenuInpatientRegister();
void onMenuInpatientModify();
void onPopupInpatientModify();
void onAdmissionFormCreated();
void fillDoctorCombo(platform::ComboBox *combo);
void loadInpatientForEdit();
void onAdmissionFormNameKeyDown(int key);
void onAdmissionFormDiseaseNamesClicked();
void onAdmissionFormDiagnosesClicked();
void onAdmissionFormConfirmClicked();
// Rewrites the key at the start of 检索 and 标题 of the patient's pages; false when a row
// could not be written (the caller runs it inside its transaction and rolls back).
bool renameInpatientRecordKeys(const QString &oldKey, const QString &newKey);
void onAdmissionFormDestroying();

// Connects 住院病历 > 登记 and 修改 and 登陆管理 > 修改.
void bindAdmissionForm();

} // namespace patients
