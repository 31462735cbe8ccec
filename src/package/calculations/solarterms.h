#pragma once
// The 24 solar terms: the moments the sun's apparent geocentric longitude reaches a multiple
// of 15°, in China Standard Time (UTC+8).
#include <QDateTime>
#include <QList>
#include <QString>

namespace calculations {

// The years the terms are computed for; ΔT (terrestrial minus universal time) is only
// known well enough within them.
constexpr int kFirstSolarTermYear = 1900;
constexpr int kLastSolarTermYear = 2100;

struct SolarTerm {
    QString name;      // "立春"
    int longitude = 0; // the sun's apparent longitude in degrees, 315 for 立春
    QDateTime moment;  // China Standard Time, to the second
};

// The terms of a Gregorian year in the order they fall, 小寒 first and 冬至 last; empty
// for a year outside kFirstSolarTermYear..kLastSolarTermYear.
QList<SolarTerm> solarTermsOfYear(int year);

// The sun's apparent geocentric longitude in degrees [0, 360) at a Julian Ephemeris Day.
double apparentSolarLongitude(double julianEphemerisDay);

// ΔT in seconds for a (fractional) year.
double deltaTSeconds(double year);

} // namespace calculations
