/*
 * Ties the document menus, the toolbar, the formula combo and the load notification of the record
 * document to plain handler functions. It keeps no state of its own and needs the main window with
 * its menus and controls to exist first. The connections made directly here use the main window as
 * context, so Qt drops them when the window is destroyed.
 */
#include "records/documentcommandbindings.h"

#include <QAction>
#include <QMenu>

#include "platform/document/documentcomponent.h"
#include "platform/ui/combobox.h"
#include "platform/ui/indexedtoolbar.h"
#include "records/documentfiles.h"
#include "records/documentinserts.h"
#include "records/editingcommands.h"
#include "records/formulas.h"
#include "records/toolbarcommands.h"
#include "records/watermarks.h"
#include "shell/mainwindow.h"
#include "shell/menubinding.h"

namespace records {

// Meant to run once: the direct connections are not checked for duplicates, so a second call would
// make one click run its handler twice.
void bindDocumentCommands()
{
    MainWindow &w = mainWindow();
    // The 文件 items are reached as members of the window and connected directly, while the items of
    // the other menus are given by menu and text in the list below.
    const struct {
        QAction *item;
        void (*handler)();
    } fileItems[] = {
        {w.文件_打开, onMenuOpen},          {w.文件_保存, onMenuSave},          {w.文件_另存为, onMenuSaveAs},
        {w.文件_页面设置, onMenuPageSetup}, {w.文件_打印设置, onMenuPrintSetup}, {w.文件_打印预览, onMenuPrintPreview},
        {w.文件_打印, onMenuPrint},         {w.文件_退出, onMenuExit},
    };
    // triggered carries a checked flag, which Qt leaves out for handlers without parameters.
    for (const auto &file : fileItems)
        QObject::connect(file.item, &QAction::triggered, &w, file.handler);
    // A slash leads into a submenu, as in "段落格式/左对齐". The double blanks in "居  中" and "均  齐" are
    // part of the item text.
    bindMenuItems({
        {w.编辑, "撤消", onMenuUndo},
        {w.编辑, "剪切", onMenuCut},
        {w.编辑, "复制", onMenuCopy},
        {w.编辑, "粘贴", onMenuPaste},
        {w.编辑, "清除", onMenuClear},
        {w.编辑, "全选", onMenuSelectAll},
        {w.编辑, "替换", onMenuReplace},
        {w.插入, "页眉", onMenuInsertHeader},
        {w.插入, "页脚", onMenuInsertFooter},
        {w.插入, "页码", onMenuInsertPageNumber},
        {w.插入, "日期", onMenuInsertDate},
        {w.插入, "符号", onMenuInsertSymbol},
        {w.插入, "特殊符号", onMenuSpecialSymbols},
        {w.插入, "图片", onMenuInsertPicture},
        {w.插入, "医师签名", onMenuInsertSignature},
        {w.表格, "插入表", onMenuInsertTable},
        {w.表格, "划线", onMenuDrawTableLines},
        {w.表格, "擦线", onMenuEraseTableLines},
        {w.表格, "合并", onMenuMergeCells},
        {w.表格, "锁定格", onMenuLockCells},
        {w.格式, "字体", onMenuFont},
        {w.格式, "段落设置", onMenuParagraphSettings},
        {w.格式, "颜色", onMenuFontColour},
        {w.格式, "段落格式/左对齐", onMenuAlignLeft},
        {w.格式, "段落格式/居  中", onMenuAlignCenter},
        {w.格式, "段落格式/右对齐", onMenuAlignRight},
        {w.格式, "段落格式/均  齐", onMenuAlignJustified},
        {w.格式, "段落格式/全均齐", onMenuAlignDistributed},
        {w.工具, "画笔", onMenuPen},
        {w.工具, "文本框", onMenuTextBox},
        {w.工具, "方剂", onMenuFormulas},
        {w.水印, "病历取消", onMenuWatermarkCancelled},
        {w.水印, "无效", onMenuWatermarkInvalid},
        {w.水印, "生效", onMenuWatermarkEffective},
        {w.水印, "标注", onMenuWatermarkMarked},
        {w.水印, "自定义水印内容", onMenuWatermarkCustom},
        {w.水印, "取消水印", onMenuWatermarkRemove},
        {w.水印, "水印颜色", onMenuWatermarkColour},
    });
    QObject::connect(w.工具条1, &platform::IndexedToolBar::buttonClicked, &w, [](int index) { onToolbarClicked(index); });
    // activated is sent when the user picks an item, even the one already shown, and not when code
    // changes the selection, so filling the combo does not run the handler.
    QObject::connect(w.组合框_常用药物, &QComboBox::activated, &w, [] { onCommonDrugSelected(); });
    // Only the record document is connected here; openPrescription calls resetAfterLoad on the
    // prescription document itself.
    QObject::connect(w.办公组件, &platform::DocumentComponent::documentLoaded, &w, [] { onMainDocumentEvent(); });
}

} // namespace records
