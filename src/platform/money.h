#pragma once
// Money to the cent, rounded the one way every amount and total of the program is shown.
#include <QString>

namespace platform {

// Rounded to 2 decimals, half away from zero; a value within 1e-7 of a half cent counts as
// the half cent, so a product held in binary as 0.28499999... (0.285) gives 0.29.
double roundToCents(double value);
// The value rounded to cents, with two decimals: "0.29", "3300.00".
QString centsText(double value);

} // namespace platform
