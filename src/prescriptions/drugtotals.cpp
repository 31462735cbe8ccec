#include "prescriptions/drugtotals.h"

#include <cmath>

#include "platform/grid/gridcontrol.h"
#include "prescriptions/druggrid.h"

namespace prescriptions {

double drugAmountSum(const platform::GridControl &grid)
{
    double sum = 0;
    for (int r = 1; r < grid.rowCount(); ++r)
        sum += grid.cellNumber(r, column::amount);
    return sum;
}

double roundToCents(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e8)
        return std::isfinite(value) ? std::round(value * 100) / 100 : 0;
    // Taken to 7 decimals first, so a product such as 0.285 (held as 0.28499999...) rounds
    // as the half cent it is.
    return std::round(std::round(value * 1e7) / 1e5) / 100;
}

QString totalText(double value)
{
    return platform::GridControl::numberText(roundToCents(value));
}

} // namespace prescriptions
