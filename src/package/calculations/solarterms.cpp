// The sun's position from the Earth's heliocentric longitude of the VSOP87 theory, in the
// truncated form of Meeus' "Astronomical Algorithms" (chapters 22, 25 and 27): good to about
// one arcsecond, some thirty seconds of time for the moment of a term.
#include "package/calculations/solarterms.h"

#include <QTimeZone>
#include <cmath>
#include <numbers>

namespace calculations {
namespace {

// One periodic term of a series. The phase b is in radians and c in radians per millennium, so b +
// c·τ can go straight into cos. A term whose c is 0 is a constant, which is how each table states
// its mean value.
struct Term {
    double a, b, c; // a·cos(b + c·τ), τ in Julian millennia from J2000.0
};

// Earth's heliocentric longitude, units of 1e-8 radian.
constexpr Term kL0[] = {
    {175347046, 0, 0},           {3341656, 4.6692568, 6283.0758500}, {34894, 4.6261, 12566.1517},
    {3497, 2.7441, 5753.3849},   {3418, 2.8289, 3.5231},             {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},   {2343, 6.1352, 3930.2097},          {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},    {1199, 1.1096, 1577.3435},          {990, 5.233, 5884.927},
    {902, 2.045, 26.298},        {857, 3.508, 398.149},              {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},      {505, 4.583, 18849.228},            {492, 4.205, 775.523},
    {357, 2.920, 0.067},         {317, 5.849, 11790.629},            {284, 1.899, 796.298},
    {271, 0.315, 10977.079},     {243, 0.345, 5486.778},             {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},      {202, 2.458, 6069.777},             {156, 0.833, 213.299},
    {132, 3.411, 2942.463},      {126, 1.083, 20.775},               {115, 0.645, 0.980},
    {103, 0.636, 4694.003},      {102, 0.976, 15720.839},            {102, 4.267, 7.114},
    {99, 6.21, 2146.17},         {98, 0.68, 155.42},                 {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},         {85, 3.67, 71430.70},               {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},        {75, 1.76, 5088.63},                {74, 3.50, 3154.69},
    {74, 4.68, 801.82},          {70, 0.83, 9437.76},                {62, 3.98, 8827.39},
    {61, 1.82, 7084.90},         {57, 2.78, 6286.60},                {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},         {52, 0.19, 12139.55},               {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},         {49, 0.49, 1194.45},                {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},        {39, 6.17, 10447.39},               {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},         {36, 1.71, 2352.87},                {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},        {30, 0.44, 83996.85},               {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
// This series is multiplied by τ, so its leading constant is the mean motion: 628331966747e-8 is
// about 6283.32 radians per millennium, or a little over 1000 turns of 2π. Each later table
// belongs to the next higher power of τ.
constexpr Term kL1[] = {
    {628331966747, 0, 0},     {206059, 2.678235, 6283.075850}, {4303, 2.6351, 12566.1517},
    {425, 1.590, 3.523},      {119, 5.796, 26.298},            {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},     {72, 1.14, 529.69},              {68, 1.87, 398.15},
    {67, 4.41, 5507.55},      {59, 2.89, 5223.69},             {56, 2.17, 155.42},
    {45, 0.40, 796.30},       {36, 0.47, 775.52},              {29, 2.65, 7.11},
    {21, 5.34, 0.98},         {19, 1.85, 5486.78},             {19, 4.97, 213.30},
    {17, 2.99, 6275.96},      {16, 0.03, 2544.31},             {16, 1.43, 2146.17},
    {15, 1.21, 10977.08},     {12, 2.83, 1748.02},             {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},      {12, 2.08, 4694.00},             {11, 0.77, 553.57},
    {10, 1.30, 6286.60},      {10, 4.24, 1349.87},             {9, 2.70, 242.73},
    {9, 5.64, 951.72},        {8, 5.30, 2352.87},              {6, 2.65, 9437.76},
    {6, 4.67, 4690.48},
};
constexpr Term kL2[] = {
    {52919, 0, 0},        {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.30},    {16, 3.68, 155.42},        {10, 0.76, 18849.23},    {9, 2.06, 77713.77},
    {7, 0.83, 775.52},    {5, 4.66, 1577.34},        {4, 1.03, 7.11},         {4, 3.44, 5573.14},
    {3, 5.14, 796.30},    {3, 6.05, 5507.55},        {3, 1.19, 242.73},       {3, 6.12, 529.69},
    {3, 0.31, 398.15},    {3, 2.28, 553.57},         {2, 4.38, 5223.69},      {2, 3.75, 0.98},
};
constexpr Term kL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},          {17, 5.49, 12566.15}, {3, 5.20, 155.42},
    {1, 4.72, 3.52},        {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
constexpr Term kL4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr Term kL5[] = {{1, 3.14, 0}};

// The Earth-sun distance, units of 1e-8 AU; its leading terms are enough for the aberration.
constexpr Term kR0[] = {
    {100013989, 0, 0},       {1670700, 3.0984635, 6283.0758500}, {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715}, {1628, 1.1739, 5753.3849},       {1576, 2.8469, 7860.4194},
};
constexpr Term kR1[] = {{103019, 1.107490, 6283.075850}, {1721, 1.0644, 12566.1517}};
constexpr Term kR2[] = {{4359, 5.7846, 6283.0758}};

constexpr double kPi = std::numbers::pi;
// Multiplying by kDegree turns degrees into radians and dividing turns them back; kArcsecond does
// the same for arcseconds.
constexpr double kDegree = kPi / 180;
constexpr double kArcsecond = kDegree / 3600;
// The Julian Day of noon on 1 January 2000, where τ is 0.
constexpr double kJ2000 = 2451545.0;
constexpr double kTropicalYearDays = 365.2422;

// Sums one table at τ. Taking the array by reference lets the compiler deduce its length, so rows
// can be added to a table without a count to keep in step. The sum is still in the table's 1e-8
// units; the caller scales it.
template <std::size_t n>
double series(const Term (&terms)[n], double tau)
{
    double sum = 0;
    for (const Term &t : terms)
        sum += t.a * std::cos(t.b + t.c * tau);
    return sum;
}

// Brings an angle into one turn. std::fmod keeps the sign of its argument, hence the extra turn
// for negative results: 725 gives 5, while -30 stays -30 and becomes 330.
double normalizedDegrees(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360 : degrees;
}

// Nutation in longitude, in arcseconds (the 0.5" form of chapter 22).
double nutationInLongitude(double julianCenturies)
{
    // The time is in Julian centuries from J2000.0, not the millennia used by the series. The
    // three angles are computed in degrees and converted at once, because std::sin takes radians.
    const double t = julianCenturies;
    const double omega = (125.04452 - 1934.136261 * t) * kDegree;
    const double sunMean = (280.4665 + 36000.7698 * t) * kDegree;
    const double moonMean = (218.3165 + 481267.8813 * t) * kDegree;
    return -17.20 * std::sin(omega) - 1.32 * std::sin(2 * sunMean) - 0.23 * std::sin(2 * moonMean)
        + 0.21 * std::sin(2 * omega);
}

struct TermName {
    const char *name;
    int longitude;
};

// The order here is the order of the returned list: by date within a Gregorian year, not by
// longitude. The five terms from 285 to 345 fall before the March equinox at 0, and
// solarTermsOfYear relies on that when it places its guesses.
constexpr TermName kTermsOfYear[] = {
    {"小寒", 285}, {"大寒", 300}, {"立春", 315}, {"雨水", 330}, {"惊蛰", 345}, {"春分", 0},
    {"清明", 15},  {"谷雨", 30},  {"立夏", 45},  {"小满", 60},  {"芒种", 75},  {"夏至", 90},
    {"小暑", 105}, {"大暑", 120}, {"立秋", 135}, {"处暑", 150}, {"白露", 165}, {"秋分", 180},
    {"寒露", 195}, {"霜降", 210}, {"立冬", 225}, {"小雪", 240}, {"大雪", 255}, {"冬至", 270},
};

double julianDayOfDate(int year, int month, int day)
{
    // Julian Days begin at noon, so the whole number Qt gives for a date lies half a day after its
    // midnight: 1 January 2000 is 2451545, and its 0h is 2451544.5.
    return double(QDate(year, month, day).toJulianDay()) - 0.5; // 0h of that day
}

// The Julian Ephemeris Day at which the apparent longitude reaches `longitude`, starting
// from a guess within a few days of it.
double momentOfLongitude(double longitude, double guess)
{
    // Each pass turns the remaining angle into days at the sun's mean speed. The true speed
    // differs from the mean by only a few percent, so the error shrinks about thirtyfold per pass
    // and a guess some days off settles in a handful of passes. The limit of 20 only bounds the
    // loop.
    double jde = guess;
    for (int i = 0; i < 20; ++i) {
        // The difference must be the short way round, or the search would run to another year's
        // crossing. For a target of 0 with the sun at 359, -359 becomes 1 and the step is about
        // one day forward; with the sun at 1, -1 becomes 359, then -1, and the step goes back.
        double difference = normalizedDegrees(longitude - apparentSolarLongitude(jde));
        if (difference > 180)
            difference -= 360;
        // The sun moves about 360° in a tropical year, a little faster near perihelion.
        const double step = difference * kTropicalYearDays / 360;
        jde += step;
        if (std::abs(step) < 1e-7) // about a hundredth of a second
            break;
    }
    return jde;
}

} // namespace

double apparentSolarLongitude(double julianEphemerisDay)
{
    // A Julian millennium has 365250 days, so τ runs from about -0.1 to 0.1 over the years 1900 to
    // 2100, and the series for higher powers add little.
    const double tau = (julianEphemerisDay - kJ2000) / 365250;
    // The nesting evaluates L0 + L1·τ + L2·τ² and so on up to τ⁵ without computing any power. The
    // factor 1e-8 then gives radians.
    const double earthLongitude = (series(kL0, tau)
                                   + tau * (series(kL1, tau)
                                            + tau * (series(kL2, tau)
                                                     + tau * (series(kL3, tau)
                                                              + tau * (series(kL4, tau) + tau * series(kL5, tau))))))
        * 1e-8;
    // In astronomical units, close to 1. It only scales the aberration below, which is slightly
    // larger when the sun is nearer.
    const double distance = (series(kR0, tau) + tau * (series(kR1, tau) + tau * series(kR2, tau))) * 1e-8;
    // Geocentric: the sun is opposite the Earth; then to the FK5 frame, plus nutation and
    // the aberration of light.
    double degrees = earthLongitude / kDegree + 180;
    // The three corrections are added up in arcseconds, and kArcsecond / kDegree (1/3600) turns
    // the sum into degrees. tau * 10 gives the centuries that nutationInLongitude expects.
    degrees += (-0.09033 + nutationInLongitude(tau * 10) - 20.4898 / distance) * kArcsecond / kDegree;
    return normalizedDegrees(degrees);
}

// Each branch is a polynomial about its own origin year, so t must be taken from the year named in
// that branch. The tests run upwards and the first match wins. The first branch also takes any
// year before 1900, for which solarTermsOfYear never asks.
double deltaTSeconds(double year)
{
    // The polynomials of Espenak and Meeus.
    if (year < 1920) {
        const double t = year - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (year < 1941) {
        const double t = year - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (year < 1961) {
        const double t = year - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (year < 1986) {
        const double t = year - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (year < 2005) {
        const double t = year - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * std::pow(t, 4)
            + 0.00002373599 * std::pow(t, 5);
    }
    // For 2024, t is 24 and the result is 62.92 + 7.73 + 3.22, about 73.9 seconds. At 2050 this
    // branch and the next both give about 93.0, so there is no jump between them.
    if (year < 2050) {
        const double t = year - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - year);
}

// For each term a rough date is guessed from the equinox, refined by momentOfLongitude in
// ephemeris time, shifted to universal time by ΔT and stored as a China Standard Time moment.
QList<SolarTerm> solarTermsOfYear(int year)
{
    QList<SolarTerm> terms;
    if (year < kFirstSolarTermYear || year > kLastSolarTermYear)
        return terms;
    const double marchEquinoxGuess = julianDayOfDate(year, 3, 20);
    // A fixed offset, so no daylight saving rule ever shifts a term by an hour.
    const QTimeZone chinaStandardTime(8 * 3600);
    for (const TermName &t : kTermsOfYear) {
        // Days after the March equinox; the terms before it fall early in the year.
        double offset = t.longitude / 360.0 * kTropicalYearDays;
        // momentOfLongitude finds the crossing nearest its guess, so the guess must lie in the
        // right year. For 285 the offset is 289.2 - 365.2, about -76 days, which lands in early
        // January; without the subtraction the result would be 小寒 of the following year.
        if (t.longitude >= 285)
            offset -= kTropicalYearDays;
        const double jde = momentOfLongitude(t.longitude, marchEquinoxGuess + offset);
        // ΔT changes so slowly that this approximate fraction of the year is enough to look it up.
        const double fractionalYear = year + (jde - julianDayOfDate(year, 1, 1)) / kTropicalYearDays;
        const double universal = jde - deltaTSeconds(fractionalYear) / 86400;
        // 2440587.5 is the Julian Day of the Unix epoch, 0h on 1 January 1970. Earlier terms give
        // negative seconds, and rounding to the nearest second keeps the result from being biased
        // downwards.
        const qint64 unixSeconds = std::llround((universal - 2440587.5) * 86400);
        terms.append({QString::fromUtf8(t.name), t.longitude,
                      QDateTime::fromSecsSinceEpoch(unixSeconds, chinaStandardTime)});
    }
    return terms;
}

} // namespace calculations
