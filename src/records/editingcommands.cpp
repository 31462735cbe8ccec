/*
 * Turns menu commands into calls on whichever document is active. Nearly every handler is one line
 * that gives onActiveDocument a lambda, which runs at once, or not at all when no document page is
 * shown. The handlers differ in the object they address: the component, or its document, edit or
 * page object. The load notification at the end bypasses this and always addresses the record
 * document.
 */
#include "records/editingcommands.h"

#include "platform/document/documentcomponent.h"
#include "records/activedocument.h"
#include "shell/mainwindow.h"

namespace records {
namespace {

using platform::ParagraphAlignment;

// Shared by the five alignment commands, which differ only in the value passed.
void align(ParagraphAlignment alignment)
{
    onActiveDocument([alignment](const ActiveDocument &d) { d.component->setAlignment(alignment); });
}

// Red is the lowest byte in this order, so 255 is 0x0000FF: full red, no green, no blue.
constexpr int kRed = 255; // 0xBBGGRR

} // namespace

// onActiveDocument tests the component pointer alone, so commands that use a sub-object rely on it
// being set whenever the component is.
void onMenuPageSetup() { onActiveDocument([](const ActiveDocument &d) { d.pageObject->pageSetup(); }); }
void onMenuPrintSetup() { onActiveDocument([](const ActiveDocument &d) { d.component->printSetup(); }); }
void onMenuPrint() { onActiveDocument([](const ActiveDocument &d) { d.component->printDocument(); }); }
void onMenuPrintPreview() { onActiveDocument([](const ActiveDocument &d) { d.component->printPreview(); }); }

void onMenuReplace() { onActiveDocument([](const ActiveDocument &d) { d.component->showReplaceDialog(); }); }
void onMenuUndo() { onActiveDocument([](const ActiveDocument &d) { d.component->undo(); }); }
void onMenuCut() { onActiveDocument([](const ActiveDocument &d) { d.component->cut(); }); }
void onMenuCopy() { onActiveDocument([](const ActiveDocument &d) { d.component->copy(); }); }
void onMenuPaste() { onActiveDocument([](const ActiveDocument &d) { d.component->paste(); }); }
void onMenuSelectAll() { onActiveDocument([](const ActiveDocument &d) { d.component->selectAll(); }); }
void onMenuClear() { onActiveDocument([](const ActiveDocument &d) { d.component->clear(); }); }

// Header and footer belong to the page object, while page number, date and symbol go through the
// component.
void onMenuInsertHeader() { onActiveDocument([](const ActiveDocument &d) { d.pageObject->insertHeader(); }); }
void onMenuInsertFooter() { onActiveDocument([](const ActiveDocument &d) { d.pageObject->insertFooter(); }); }
void onMenuInsertPageNumber() { onActiveDocument([](const ActiveDocument &d) { d.component->insertPageNumber(); }); }
void onMenuInsertDate() { onActiveDocument([](const ActiveDocument &d) { d.component->insertDate(); }); }
void onMenuInsertSymbol() { onActiveDocument([](const ActiveDocument &d) { d.component->insertSymbol(); }); }

// A new table comes from the document object; the commands on lines and cells go to the edit
// object.
void onMenuInsertTable() { onActiveDocument([](const ActiveDocument &d) { d.documentObject->insertTable(); }); }
void onMenuDrawTableLines() { onActiveDocument([](const ActiveDocument &d) { d.editObject->drawTableLines(); }); }
void onMenuEraseTableLines() { onActiveDocument([](const ActiveDocument &d) { d.editObject->eraseTableLines(); }); }
void onMenuMergeCells() { onActiveDocument([](const ActiveDocument &d) { d.editObject->mergeCells(); }); }
// Passes true each time, so choosing the item again does not unlock the cells.
void onMenuLockCells() { onActiveDocument([](const ActiveDocument &d) { d.editObject->lockCells(true); }); }

void onMenuFont() { onActiveDocument([](const ActiveDocument &d) { d.component->showFontDialog(); }); }
void onMenuParagraphSettings() { onActiveDocument([](const ActiveDocument &d) { d.component->showParagraphDialog(); }); }
// Applies the fixed red without a colour dialog.
void onMenuFontColour() { onActiveDocument([](const ActiveDocument &d) { d.component->setFontColour(kRed); }); }
void onMenuAlignLeft() { align(ParagraphAlignment::Left); }
void onMenuAlignCenter() { align(ParagraphAlignment::Centre); }
void onMenuAlignRight() { align(ParagraphAlignment::Right); }
void onMenuAlignJustified() { align(ParagraphAlignment::Justified); }
void onMenuAlignDistributed() { align(ParagraphAlignment::Distributed); }

void onMenuPen() { onActiveDocument([](const ActiveDocument &d) { d.documentObject->startPenTool(); }); }
void onMenuTextBox() { onActiveDocument([](const ActiveDocument &d) { d.documentObject->insertTextBox(); }); }

// The sender is the record document, so it is addressed directly: a load may be reported while
// another page is shown, and the active document would then be the wrong one or none.
void onMainDocumentEvent()
{
    mainWindow().办公组件->resetAfterLoad(false);
}

} // namespace records
