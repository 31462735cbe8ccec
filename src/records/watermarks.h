#pragma once
// The menu 水印: a text watermark on the active document, its removal and its colour. One
// colour (watermarkColour) serves both documents and lives until the program ends.
namespace records {

void onMenuWatermarkCancelled();
void onMenuWatermarkInvalid();
void onMenuWatermarkEffective();
void onMenuWatermarkMarked();
void onMenuWatermarkCustom();
void onMenuWatermarkRemove();
void onMenuWatermarkColour();

// Gives watermarkColour to the active document's watermark; nothing on the start page.
void applyWatermarkColour();

} // namespace records
