#include "platform/money.h"

#include <cmath>

namespace platform {

double roundToCents(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (std::fabs(value) >= 1e8)
        return std::round(value * 100) / 100;
    // Taken to 7 decimals first, so a half cent that binary holds just below the half
    // rounds up as the half cent it is.
    return std::round(std::round(value * 1e7) / 1e5) / 100;
}

QString centsText(double value)
{
    const double cents = roundToCents(value);
    return QString::number(cents == 0 ? 0.0 : cents, 'f', 2); // no "-0.00"
}

} // namespace platform
