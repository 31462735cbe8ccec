#pragma once
// Copy and paste of drug rows through the clipboard, as drug-line text; the copy also takes
// the user back to a prescription parked while the library was visited.
#include <QString>

namespace platform {
class GridControl;
}

namespace prescriptions {

// Merges the lines of at least five fields into the grid. A line whose name is in the grid
// asks whether to replace that row's quantity (Yes) or add to it (No); other lines add a
// row with name, price, quantity, unit and amount.
void pasteDrugLines(platform::GridControl &grid, const QString &text);

void onCopyDrugsClicked();
void onPasteDrugsClicked();

} // namespace prescriptions
