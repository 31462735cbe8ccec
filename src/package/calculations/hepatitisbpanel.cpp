/*
 * Turns five marker flags into a string of + and - and looks it up in a table with a row for each
 * of the 32 combinations. That string is the only link between flags and table, so the flag array
 * and the table's patterns must keep the same marker order. Rare patterns get a recheck notice in
 * front of their reading.
 */
#include "package/calculations/hepatitisbpanel.h"

namespace calculations {
namespace {

struct Pattern {
    const char *pattern;
    const char *name;
    const char *meaning;
    // Makes hepatitisBReading prepend kRecheck, so the row's own text need not ask for a new test.
    bool unusual;
};

constexpr const char *kRecheck = "少见模式，建议复查";

// HBsAg 抗HBs HBeAg 抗HBe 抗HBc.
constexpr Pattern kPatterns[] = {
    {"-----", "全阴", "未感染过乙肝病毒，也没有保护性抗体，属易感人群，建议接种乙肝疫苗。", false},
    {"----+", "", "既往感染过乙肝病毒，或急性感染的窗口期；也可能为低水平的隐匿性感染。建议查抗HBc-IgM和HBV-DNA。", false},
    {"---+-", "", "既往感染过乙肝病毒，或急性感染的恢复期。建议定期复查。", false},
    {"---++", "", "既往感染过乙肝病毒，或急性感染的恢复期；少数仍有传染性。建议查HBV-DNA。", false},
    {"--+--", "", "仅HBeAg阳性，多为检测误差或非特异性反应。", true},
    {"--+-+", "", "HBsAg阴性而HBeAg阳性，可能为HBsAg变异或含量低于检测下限，仍可能有传染性。建议查HBV-DNA。", true},
    {"--++-", "", "HBeAg与抗HBe同时阳性而无抗HBc，不符合常见感染过程，多为检测误差。", true},
    {"--+++", "", "HBsAg阴性而HBeAg阳性，可能为急性感染恢复期HBsAg已转阴，或HBsAg变异。建议查HBV-DNA。", true},
    {"-+---", "", "接种过乙肝疫苗，或既往感染已康复，对乙肝病毒有免疫力。", false},
    {"-+--+", "", "既往感染过乙肝病毒，已康复，有免疫力。", false},
    {"-+-+-", "", "既往感染过乙肝病毒，已康复，有免疫力。", false},
    {"-+-++", "", "急性感染后的康复期，或既往感染已康复，有免疫力。", false},
    {"-++--", "", "抗HBs与HBeAg同时阳性，不符合常见感染过程，多为检测误差。", true},
    {"-++-+", "", "抗HBs阳性而HBeAg阳性，可能为不同亚型病毒感染或HBsAg变异。建议查HBV-DNA。", true},
    {"-+++-", "", "抗HBs、HBeAg与抗HBe同时阳性而无抗HBc，不符合常见感染过程，多为检测误差。", true},
    {"-++++", "", "抗HBs阳性而HBeAg阳性，可能为急性感染恢复期或不同亚型病毒感染。建议查HBV-DNA。", true},
    {"+----", "", "急性乙肝感染的早期（潜伏期），或慢性乙肝病毒携带。建议查肝功能和HBV-DNA，并复查。", false},
    {"+---+", "", "急性乙肝感染，或慢性乙肝病毒携带，传染性较弱。建议查肝功能和HBV-DNA。", false},
    {"+--+-", "", "HBsAg与抗HBe阳性而无抗HBc，可能为急性感染趋向恢复。", true},
    {"+--++", "小三阳", "急性乙肝趋于恢复，或慢性乙肝、慢性乙肝病毒携带，传染性相对较弱。建议查肝功能和HBV-DNA。", false},
    {"+-+--", "", "急性乙肝感染的早期，或慢性感染，病毒复制活跃，传染性强。建议查肝功能和HBV-DNA。", false},
    {"+-+-+", "大三阳", "急性或慢性乙肝，病毒复制活跃，传染性强。建议查肝功能和HBV-DNA，到专科随诊。", false},
    {"+-++-", "", "HBeAg与抗HBe同时阳性而无抗HBc，不符合常见感染过程。", true},
    {"+-+++", "", "急性感染趋向恢复，或慢性乙肝处于HBeAg向抗HBe转换期。建议查肝功能和HBV-DNA。", false},
    {"++---", "", "HBsAg与抗HBs同时阳性，可能为不同亚型病毒感染，或处于HBsAg向抗HBs转换期。", true},
    {"++--+", "", "HBsAg与抗HBs同时阳性，可能为不同亚型病毒感染，或急性感染的恢复期。建议查HBV-DNA。", true},
    {"++-+-", "", "HBsAg与抗HBs同时阳性而无抗HBc，不符合常见感染过程，多为检测误差。", true},
    {"++-++", "", "HBsAg与抗HBs同时阳性，可能为不同亚型病毒感染，或急性感染趋向恢复。建议查HBV-DNA。", true},
    {"+++--", "", "HBsAg与抗HBs同时阳性、HBeAg阳性而无抗HBc，不符合常见感染过程，多为检测误差。", true},
    {"+++-+", "", "HBsAg与抗HBs同时阳性，HBeAg阳性，可能为不同亚型病毒重叠感染，病毒复制活跃。建议查HBV-DNA。", true},
    {"++++-", "", "五项中四项阳性而无抗HBc，不符合常见感染过程，多为检测误差。", true},
    {"+++++", "", "五项全部阳性，可能为不同亚型病毒重叠感染或处于血清转换期，多需排除检测误差。建议查HBV-DNA。", true},
};
// Five markers with two states give 2^5 = 32 rows. This catches a lost or added row but not a
// repeated pattern. The rows run in binary order, - as 0 and + as 1 with HBsAg highest, which
// helps to spot a slip: +--++ is 16 + 2 + 1, row 19 counted from 0.
static_assert(std::size(kPatterns) == 32);

} // namespace

HepatitisBReading hepatitisBReading(const HepatitisBMarkers &markers)
{
    // Swapping two entries here would still compile but give the reading of another pattern.
    // HBsAg, HBeAg and 抗HBc positive yield +-+-+, the 大三阳 row.
    const bool positive[] = {markers.hbsAg, markers.antiHbs, markers.hbeAg, markers.antiHbe, markers.antiHbc};
    HepatitisBReading reading;
    for (bool p : positive)
        reading.pattern += p ? u'+' : u'-';
    // The patterns are all different and cover every combination, so exactly one row matches and
    // the loop can run on without a break.
    for (const Pattern &p : kPatterns) {
        if (reading.pattern == QLatin1String(p.pattern)) {
            reading.name = QString::fromUtf8(p.name);
            reading.meaning = QString::fromUtf8(p.meaning);
            if (p.unusual)
                reading.meaning.prepend(QString::fromUtf8(kRecheck) + QStringLiteral("。"));
            reading.unusual = p.unusual;
        }
    }
    return reading;
}

} // namespace calculations
