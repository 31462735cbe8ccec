/*
 * Opens format templates and the materials file in the record document for editing, and writes
 * them back through one save function. The text of 透明标签7 links the two halves: an opening writes a
 * prefix and the key into it, and the save reads its target from there. Two strings kept between
 * calls remember content that could not be read, so that the save refuses to replace it. The
 * template menu handlers differ only in the key they pass to openFormatTemplate.
 */
#include "records/formattemplates.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/ui/tabcontrol.h"
#include "records/recorddocument.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/menubinding.h"

namespace records {
namespace {

// The save splits the label at the full-width colon: "格式模板：死亡记录" gives "格式模板" and the key "死亡记录".
// Prefix and split have to change together, and a key containing that colon would be cut short.
const QString kTemplateLabel = QStringLiteral("格式模板：");
// Compared as a whole at the save, before the split, because nothing follows its colon.
const QString kMaterialsLabel = QStringLiteral("资料：");

// Why the reference file shown last could not be read (empty when it was read or is not there
// yet). While it is set, a save would replace a file that still holds the clinic's material,
// so the save is refused.
QString materialsReadFailure;

// The key of the template shown last when its stored bytes could not be read (damaged, or
// written by a newer version): a save would replace them with what was shown instead.
QString unreadableTemplateKey;

// The page is turned on before it is made current. Both steps are skipped when already done, so
// opening one template after another only renews the caption.
void showMainPage1(MainWindow &w, const QString &caption)
{
    if (w.高级选择夹_主->isPageOff(1))
        w.高级选择夹_主->setPageOff(1, false);
    if (w.高级选择夹_主->currentPage() != 1)
        w.高级选择夹_主->setCurrentPage(1);
    w.高级选择夹_主->setPageCaption(1, caption);
}

} // namespace

void openFormatTemplate(const QString &key)
{
    // Asked before anything is changed, so a refusal leaves page, label and document as they were.
    if (!mayLeaveRecordDocument())
        return;
    MainWindow &w = mainWindow();
    w.外形框1->hide();
    w.外形框2->hide();
    w.外形框7->hide();
    if (w.外形框3->isHidden())
        w.外形框3->show();
    showMainPage1(w, QStringLiteral("格式模板"));
    // The label is the save's only record of which template is open. It is set before the load and
    // stays when the load fails, which is why the failure is remembered separately.
    w.透明标签7->setText(kTemplateLabel + key);
    QByteArray bytes;
    if (w.记录集1.open(QStringLiteral("SELECT \"A4数据\" FROM \"格式模板\" WHERE \"检索\" = ?"), {key}))
        w.记录集1.readBytes(QStringLiteral("A4数据"), bytes);
    w.记录集1.close();
    // Shown as stored: no field is filled. A key without a row is an empty document.
    unreadableTemplateKey.clear();
    // Empty bytes are never treated as an unreadable template, whatever the loader returns for
    // them.
    if (!loadWritableDocument(bytes) && !bytes.isEmpty()) {
        unreadableTemplateKey = key;
        platform::messageBox(QStringLiteral("模板无法读取：") + w.办公组件->lastError()
                                 + QStringLiteral("\n为免覆盖原有模板，本次不能保存。"),
                             16);
    }
}

void onMenuMaterials()
{
    if (!mayLeaveRecordDocument())
        return;
    MainWindow &w = mainWindow();
    w.外形框1->hide();
    w.外形框2->hide();
    w.高级选择夹_主->setPageCaption(1, QStringLiteral("资料"));
    w.高级选择夹_主->setPageOff(1, false);
    w.外形框3->show();
    w.透明标签7->setText(kMaterialsLabel);
    w.高级选择夹_主->setCurrentPage(1);
    QByteArray bytes;
    // Cleared at each opening, so an earlier failure does not block the save of a file that can be
    // read now.
    materialsReadFailure.clear();
    QFile file(materialsFilePath);
    // A file that is not there sets no failure at this point; the bytes simply stay empty.
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        else
            materialsReadFailure = file.errorString();
    }
    // The load also runs after a failed read, with empty bytes, so the page is not left with the
    // former document under the materials label. The error of the file itself is kept in
    // preference to that of the component, as it names the first cause.
    if (!loadWritableDocument(bytes) && materialsReadFailure.isEmpty())
        materialsReadFailure = w.办公组件->lastError();
    if (!materialsReadFailure.isEmpty())
        platform::messageBox(QStringLiteral("资料文件无法读取：") + materialsReadFailure
                                 + QStringLiteral("\n为免覆盖原有资料，本次不能保存。"),
                             16);
}

void onTemplateSaveClicked()
{
    saveMaterialsOrReplaceTemplate();
}

// Chooses the target by the label alone: the materials label means the file, otherwise the piece
// after the colon is the key of the 格式模板 row to replace. Both branches check the remembered read
// failure before they write.
void saveMaterialsOrReplaceTemplate()
{
    MainWindow &w = mainWindow();
    const QString label = w.透明标签7->text();
    if (label == kMaterialsLabel) {
        if (!materialsReadFailure.isEmpty()) {
            platform::messageBox(QStringLiteral("资料文件无法读取，保存会覆盖原有资料，未保存。\n")
                                     + materialsReadFailure,
                                 16);
            return;
        }
        if (w.办公组件->saveFile(materialsFilePath) == 1) {
            // The document counts as saved only after the file was written; otherwise its edits
            // still count as unsaved and are asked about on leaving.
            w.办公组件->setModified(false);
            platform::messageBox(QStringLiteral("保存成功！"), 64);
        }
        return;
    }
    // A label without "：" names no template: nothing to replace.
    const QStringList pieces = label.split(u'：');
    // "病历" gives a single piece and "格式模板：" an empty second one; both end here without a message.
    if (pieces.size() < 2 || pieces[1].isEmpty())
        return;
    const QString key = pieces[1];
    // The mark is renewed at each template opening, so one unreadable template does not block the
    // saving of others.
    if (key == unreadableTemplateKey) {
        platform::messageBox(QStringLiteral("模板无法读取，保存会覆盖原有模板，未保存。"), 16);
        return;
    }
    // Asked only after the refusal above, so nobody confirms a replacement that would then be
    // turned down.
    if (platform::messageBox(QStringLiteral("确认要替换该模板吗？替换后将不能被恢复，请谨慎操作！"), 36)
        != platform::AnswerYes)
        return;
    platform::RecordSet &rs = w.记录集1;
    bool written = false;
    if (rs.open(QStringLiteral("SELECT \"检索\", \"A4数据\" FROM \"格式模板\" WHERE \"检索\" = ?"), {key})) {
        // Success needs both steps, the new bytes in the field and the update of the row; if
        // either fails, the document stays marked as changed and no success is reported.
        written = rs.writeBytes(QStringLiteral("A4数据"), w.办公组件->getBytes());
        if (written)
            written = rs.update();
    }
    // 记录集1 is shared with other commands, so it is closed before the message is shown.
    rs.close();
    if (written) {
        w.办公组件->setModified(false);
        platform::messageBox(QStringLiteral("模板 [ ") + key + QStringLiteral(" ] 替换成功!"), 64);
    }
}

void onMenuRemoteTemplateReplace()
{
    // The replacement itself is done by the module package; no result is used here, and the
    // document shown is not reloaded.
    platform::package::模板数据替换(packageWindowArgument, databasePassword);
}

// Menu items are bound to functions without parameters, hence one small function for each key. The
// text is the 检索 value of the stored row and not the menu caption: 手术记录, for example, opens
// "术后病程". Changing a text here makes the handler look for another row.
void onMenuTemplateMaleWesternAdmission() { openFormatTemplate(QStringLiteral("男西医住院病历")); }
void onMenuTemplateFemaleWesternAdmission() { openFormatTemplate(QStringLiteral("女西医住院病历")); }
void onMenuTemplateMaleTcmAdmission() { openFormatTemplate(QStringLiteral("男中医住院病历")); }
void onMenuTemplateFemaleTcmAdmission() { openFormatTemplate(QStringLiteral("女中医住院病历")); }
void onMenuTemplateFirstCourse() { openFormatTemplate(QStringLiteral("病程记录")); }
void onMenuTemplateSurgeryRecord() { openFormatTemplate(QStringLiteral("术后病程")); }
void onMenuTemplateCriticalCaseDiscussion() { openFormatTemplate(QStringLiteral("急危重病例讨论")); }
void onMenuTemplateDeathCaseDiscussion() { openFormatTemplate(QStringLiteral("死亡病例讨论")); }
void onMenuTemplateDeathRecord() { openFormatTemplate(QStringLiteral("死亡记录")); }
void onMenuTemplateDischargeTable() { openFormatTemplate(QStringLiteral("出院记录表格")); }
void onMenuTemplateDischargeDocument() { openFormatTemplate(QStringLiteral("出院记录文档")); }
void onMenuTemplate24HourAdmissionDischarge() { openFormatTemplate(QStringLiteral("24小时入出院记录")); }
void onMenuTemplateWesternFrontPage() { openFormatTemplate(QStringLiteral("西医首页")); }
void onMenuTemplateTcmFrontPage() { openFormatTemplate(QStringLiteral("中医首页")); }
void onMenuTemplateDischargeCertificate() { openFormatTemplate(QStringLiteral("出院证明")); }
void onMenuTemplateLongTermOrders() { openFormatTemplate(QStringLiteral("急危重病例讨论")); }
void onMenuTemplateFacialPalsyScore() { openFormatTemplate(QStringLiteral("面瘫评分表")); }
// These four open numbered keys, so the caption tells nothing about the row: 新生儿科住院志 is stored
// under 机动2, 妇科住院志 under 机动3, 普儿科住院志 under 机动4 and 生理产科住院志 under 机动5.
void onMenuTemplateNeonatalAdmission() { openFormatTemplate(QStringLiteral("机动2")); }
void onMenuTemplateGynecologyAdmission() { openFormatTemplate(QStringLiteral("机动3")); }
void onMenuTemplatePediatricAdmission() { openFormatTemplate(QStringLiteral("机动4")); }
void onMenuTemplateObstetricAdmission() { openFormatTemplate(QStringLiteral("机动5")); }
void onMenuTemplateFlexible() { openFormatTemplate(QStringLiteral("机动1")); }
void onMenuTemplateOutpatientRecord() { openFormatTemplate(QStringLiteral("门诊病历")); }
void onMenuTemplatePrescription() { openFormatTemplate(QStringLiteral("处方")); }
void onMenuTemplateWesternPrescription() { openFormatTemplate(QStringLiteral("西医处方")); }
void onMenuTemplateDiagnosisCertificate() { openFormatTemplate(QStringLiteral("诊断证明")); }

// Needs the menus to exist and is meant to run once, since a repeated connection would open the
// materials or save twice for one click.
void bindFormatTemplates()
{
    MainWindow &w = mainWindow();
    bindMenuItems({
        {w.格式模版, "住院病历/男住院病历[西医]", onMenuTemplateMaleWesternAdmission},
        {w.格式模版, "住院病历/女住院病历[西医]", onMenuTemplateFemaleWesternAdmission},
        {w.格式模版, "住院病历/男住院病历[中医]", onMenuTemplateMaleTcmAdmission},
        {w.格式模版, "住院病历/女住院病历[中医]", onMenuTemplateFemaleTcmAdmission},
        {w.格式模版, "首次病程", onMenuTemplateFirstCourse},
        {w.格式模版, "手术记录", onMenuTemplateSurgeryRecord},
        {w.格式模版, "急危重症病例讨论", onMenuTemplateCriticalCaseDiscussion},
        {w.格式模版, "死亡病例讨论", onMenuTemplateDeathCaseDiscussion},
        {w.格式模版, "死亡记录", onMenuTemplateDeathRecord},
        {w.格式模版, "出院记录/表格式", onMenuTemplateDischargeTable},
        {w.格式模版, "出院记录/文档式", onMenuTemplateDischargeDocument},
        {w.格式模版, "24小时入出院记录", onMenuTemplate24HourAdmissionDischarge},
        {w.格式模版, "首页/西医首页", onMenuTemplateWesternFrontPage},
        {w.格式模版, "首页/中医首页", onMenuTemplateTcmFrontPage},
        {w.格式模版, "出院证明", onMenuTemplateDischargeCertificate},
        {w.格式模版, "长期医瞩", onMenuTemplateLongTermOrders},
        {w.格式模版, "百瘫评分表", onMenuTemplateFacialPalsyScore},
        {w.格式模版, "新生儿科住院志", onMenuTemplateNeonatalAdmission},
        {w.格式模版, "妇科住院志", onMenuTemplateGynecologyAdmission},
        {w.格式模版, "普儿科住院志", onMenuTemplatePediatricAdmission},
        {w.格式模版, "生理产科住院志", onMenuTemplateObstetricAdmission},
        {w.格式模版, "机动模版", onMenuTemplateFlexible},
        {w.格式模版, "门诊病历", onMenuTemplateOutpatientRecord},
        {w.格式模版, "处方", onMenuTemplatePrescription},
        {w.格式模版, "西医处方", onMenuTemplateWesternPrescription},
        {w.格式模版, "诊断证明单", onMenuTemplateDiagnosisCertificate},
    });
    // menuItem can yield null, in which case the command is left unconnected and the rest of the
    // binding goes on.
    if (QAction *action = w.menuItem(w.资料, QStringLiteral("资料")))
        QObject::connect(action, &QAction::triggered, &w, onMenuMaterials);
    if (QAction *action = w.menuItem(w.维护, QStringLiteral("模板远程替换")))
        QObject::connect(action, &QAction::triggered, &w, onMenuRemoteTemplateReplace);
    QObject::connect(w.图形按钮1, &QToolButton::clicked, &w, onTemplateSaveClicked);
}

} // namespace records
