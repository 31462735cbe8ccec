/*
 * Puts a text watermark on the active document. The fixed texts and the typed one share a path
 * that gives the colour first and the text second. The colour is kept in a global, so a choice
 * made for one document carries over to the next.
 */
#include "records/watermarks.h"

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "records/activedocument.h"
#include "shell/globals.h"

namespace records {
namespace {

void setWatermarkText(const QString &text)
{
    onActiveDocument([&text](const ActiveDocument &d) { d.documentObject->setWatermarkText(text); });
}

void applyWatermark(const QString &text)
{
    applyWatermarkColour();
    setWatermarkText(text);
}

} // namespace

void applyWatermarkColour()
{
    onActiveDocument([](const ActiveDocument &d) { d.documentObject->setWatermarkColour(watermarkColour); });
}

void onMenuWatermarkCancelled() { applyWatermark(QStringLiteral("病历取消")); }
void onMenuWatermarkInvalid() { applyWatermark(QStringLiteral("无效")); }
void onMenuWatermarkEffective() { applyWatermark(QStringLiteral("生效")); }
void onMenuWatermarkMarked() { applyWatermark(QStringLiteral("标注")); }

void onMenuWatermarkCustom()
{
    QString text;
    // A cancelled box and an empty text both leave the document as it was; an empty text would
    // otherwise remove the watermark, as in onMenuWatermarkRemove.
    if (!platform::inputBox(QStringLiteral("  请输入欲插入的水印内容！"), QString(), text) || text.isEmpty())
        return;
    applyWatermark(text);
}

// Only the text goes; the colour stays for the next watermark.
void onMenuWatermarkRemove() { setWatermarkText(QString()); }

void onMenuWatermarkColour()
{
    chosenWatermarkColour = platform::package::颜色选择(watermarkColour, 1);
    onActiveDocument([](const ActiveDocument &d) { d.documentObject->setWatermarkColour(chosenWatermarkColour); });
    // Kept for applyWatermarkColour, which colours the later watermarks with it.
    watermarkColour = chosenWatermarkColour;
}

} // namespace records
