#pragma once
// The five hepatitis B serum markers and the usual clinical reading of their pattern.
#include <QString>

namespace calculations {

struct HepatitisBMarkers {
    bool hbsAg = false;   // HBsAg, surface antigen
    bool antiHbs = false; // 抗HBs
    bool hbeAg = false;   // HBeAg
    bool antiHbe = false; // 抗HBe
    bool antiHbc = false; // 抗HBc
};

struct HepatitisBReading {
    QString pattern; // "+-+-+", in the order HBsAg 抗HBs HBeAg 抗HBe 抗HBc
    QString name;    // the common name of the pattern ("大三阳"), empty when it has none
    QString meaning; // the reading and the advice that follows from it
    bool unusual = false; // a rare pattern: the reading says to test again
};

// The reading of every one of the 32 patterns.
HepatitisBReading hepatitisBReading(const HepatitisBMarkers &markers);

} // namespace calculations
