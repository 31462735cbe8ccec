#pragma once
// The editing, formatting, insert, table and print commands of the menus 文件, 编辑, 插入,
// 表格, 格式 and 工具, each on the active document (nothing on the start page), and the record
// document's notification handler.
namespace records {

void onMenuPageSetup();
void onMenuPrintSetup();
void onMenuPrint();
void onMenuPrintPreview();

void onMenuReplace();
void onMenuUndo();
void onMenuCut();
void onMenuCopy();
void onMenuPaste();
void onMenuSelectAll();
void onMenuClear();

void onMenuInsertHeader();
void onMenuInsertFooter();
void onMenuInsertPageNumber();
void onMenuInsertDate();
void onMenuInsertSymbol();

void onMenuInsertTable();
void onMenuDrawTableLines();
void onMenuEraseTableLines();
void onMenuMergeCells();
void onMenuLockCells();

void onMenuFont();
void onMenuParagraphSettings();
void onMenuFontColour();
void onMenuAlignLeft();
void onMenuAlignCenter();
void onMenuAlignRight();
void onMenuAlignJustified();
void onMenuAlignDistributed();

void onMenuPen();
void onMenuTextBox();

// The notification of 办公组件 (after each load): resetAfterLoad(false) on it.
void onMainDocumentEvent();

} // namespace records
