#pragma once
// The outpatient registration form 门诊患者信息采集: adds an outpatient to 门诊病人 with the
// day's outpatient number and a first outpatient record, or changes a stored outpatient and
// renames the keys of the outpatient's rows in 门诊处方 with it.
#include <QDialog>
#include <QString>

#include "platform/database/recordset.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace platform {
class ComboBox;
}

namespace patients {

class OutpatientForm : public QDialog {
public:
    explicit OutpatientForm(QWidget *parent = nullptr);
    ~OutpatientForm() override;

    QLineEdit *编辑框_姓名 = nullptr;
    platform::ComboBox *组合框1 = nullptr; // initials, with the candidates as its list
    platform::ComboBox *组合框_性别 = nullptr;
    QLineEdit *编辑框_年龄 = nullptr;
    QDateEdit *日期框_就诊日期 = nullptr;
    QLineEdit *编辑框_门诊号 = nullptr;
    QLineEdit *编辑框_家庭住址 = nullptr;
    QLineEdit *编辑框_联系电话 = nullptr;
    platform::ComboBox *组合框_西医诊断 = nullptr;
    QPushButton *按钮1 = nullptr;       // 多项选择
    QPushButton *按钮_浏览 = nullptr;   // disease-name maintenance
    QPushButton *按钮_确认登记 = nullptr;

    // The form's own record set, bound to 数据库连接1.
    platform::RecordSet 记录集1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The registration form while one is open, else nullptr.
OutpatientForm *outpatientForm();

void onMenuOutpatientAdd();
void onMenuOutpatientModify();
// Opens the form to add an outpatient (the menu item and the start page's object).
void openOutpatientFormToAdd();
void onOutpatientFormCreated();
void loadOutpatientForEdit();
void onOutpatientFormNameKeyDown(int key);
void onOutpatientFormDiagnosesClicked();
void onOutpatientFormDiseaseNamesClicked();
// The diagnosis combo's list is about to open: it shows the disease names as they are now.
void onOutpatientFormDiagnosisEvent();
void onOutpatientFormConfirmClicked();
// Puts the new key in place of the old one at the start of 检索 and 标题 of the outpatient's
// rows of 门诊处方; false when a row could not be written.
bool renameOutpatientRecordKeys(const QString &oldKey, const QString &newKey);
void onOutpatientFormDestroying();

// Connects 门诊病历 > 添加 and 修改.
void bindOutpatientForm();

} // namespace patients
