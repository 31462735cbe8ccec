/*
 * Turns a click on the document toolbar into an editing command by the button's index. Most
 * commands defined here go through onActiveDocument() to the component of the active document,
 * while toggleBold() fetches the document itself because it also has to update a counter and the
 * button.
 */
#include "records/toolbarcommands.h"

#include "platform/document/documentcomponent.h"
#include "platform/ui/indexedtoolbar.h"
#include "records/activedocument.h"
#include "records/documentfiles.h"
#include "records/editingcommands.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace records {
namespace {

// Must equal the index that calls toggleBold() in onToolbarClicked(), or another button would show
// the bold state.
constexpr int kBoldButton = 11;

void setScript(platform::ScriptPosition position)
{
    onActiveDocument([position](const ActiveDocument &d) { d.component->setScriptPosition(position); });
}

} // namespace

void onToolbarClicked(int index)
{
    // The indexes count the separators too, so a button added or removed in the toolbar shifts
    // every case after it.
    switch (index) {
    case 0: onMenuOpen(); break;
    case 1: onMenuSave(); break;
    case 3: onMenuCut(); break;
    case 4: onMenuCopy(); break;
    case 5: onMenuPaste(); break;
    case 7: // 返回
    case 8: // 撤消
        onMenuUndo();
        break;
    case 10: onMenuFont(); break;
    case 11: toggleBold(); break;
    case 12: onMenuParagraphSettings(); break;
    case 14: onMenuAlignLeft(); break;
    case 15: onMenuAlignCenter(); break;
    case 16: onMenuAlignRight(); break;
    case 17: onMenuAlignDistributed(); break; // 均对齐 is distributed, like 全均齐
    case 19: onMenuPrint(); break;
    case 20: onMenuPrintPreview(); break;
    case 22: findInDocument(); break;
    case 23: onMenuPen(); break;
    case 24: showTextMenu(); break;
    case 26: setSuperscript(); break;
    case 27: setSubscript(); break;
    case 28: setNormalScript(); break;
    case 29: applyDefaultFont(); break;
    case 31: onMenuExit(); break;
    default: break; // separators
    }
}

void toggleBold()
{
    const ActiveDocument d = activeDocument();
    // Leaves before counting, so a click without a document changes neither the bold state nor the
    // button.
    if (!d)
        return;
    ++boldClickCount;
    // Bold follows the number of clicks and not the font at the caret: the first click turns it
    // on, the second off, the third on again. The counter is global, so all documents share it.
    const bool bold = boldClickCount % 2 == 1;
    mainWindow().工具条1->setButtonPressed(kBoldButton, bold);
    const platform::FontDescriptor a = platform::defaultFont();
    d.component->setFont(a);
    // Only face, size and weight are set, and the rest keeps the descriptor's defaults. A default
    // size of 12 becomes 14, whether bold is on or off.
    platform::FontDescriptor b;
    b.faceName = a.faceName;
    b.size = a.size + 2;
    b.bold = bold;
    d.component->setFont(b);
}

void applyDefaultFont()
{
    onActiveDocument([](const ActiveDocument &d) { d.component->setFont(platform::defaultFont()); });
}

void findInDocument()
{
    onActiveDocument([](const ActiveDocument &d) { d.component->showFindDialog(); });
}

void setSuperscript() { setScript(platform::ScriptPosition::Superscript); }
void setSubscript() { setScript(platform::ScriptPosition::Subscript); }
void setNormalScript() { setScript(platform::ScriptPosition::Normal); }

void showTextMenu()
{
    onActiveDocument([](const ActiveDocument &d) { d.component->showMenuForText(); });
}

} // namespace records
