// Pinyin initials of names: 取汉字首拼 and 取汉字首拼_支持多重发音.
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

#include "initialstable.h"
#include "packageexport.h"
#include "platform/modulepackage.h"

namespace {

// The most readings 取汉字首拼_支持多重发音 gives: enough for the surname and a polyphonic
// given name, few enough to choose from in a drop-down list.
constexpr int kMaxReadings = 8;

// The initials one position of a name can have, most common first.
struct Letters {
    std::array<char, 8> letter{};
    int count = 0;
    void add(char c)
    {
        if (count < int(letter.size()) && std::find(letter.begin(), letter.begin() + count, c) == letter.begin() + count)
            letter[count++] = c;
    }
};

std::uint8_t tableEntry(char32_t c)
{
    const std::size_t page = c >> 8;
    if (page >= initials::kPageOfCount)
        return 0;
    return initials::kPages[initials::kPageOf[page]][c & 0xFF];
}

char firstInitial(char32_t c)
{
    return char(tableEntry(c) & initials::kLetterMask);
}

// No Han character is a blank, so the common case needs no Unicode lookup.
bool isBlank(QChar c)
{
    return c.unicode() < 0x3400 && c.isSpace();
}

// Every initial of a character (none for a character without a reading).
Letters initialsOf(char32_t c)
{
    Letters result;
    const char first = firstInitial(c);
    if (!first)
        return result;
    const auto *end = initials::kPolyphones + initials::kPolyphoneCount;
    const auto *found = std::lower_bound(initials::kPolyphones, end, c,
                                         [](const initials::Polyphone &p, char32_t v) { return p.codePoint < v; });
    if (found != end && found->codePoint == c) {
        for (const char *l = found->letters; *l; ++l)
            result.add(*l);
    } else {
        result.add(first);
    }
    return result;
}

bool isLatin(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The code point at i, a surrogate pair read as one; i moves past it.
char32_t nextCodePoint(const QString &name, qsizetype &i)
{
    const QChar c = name[i++];
    if (c.isHighSurrogate() && i < name.size() && name[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, name[i++]);
    return c.unicode();
}

// The surname at the start of the name (after leading blanks): the index of its first
// character, its number of characters (0: none) and its letters.
struct SurnameMatch {
    qsizetype start = 0;
    int length = 0;
    const char *letters = nullptr;
};

SurnameMatch matchSurname(const QString &name)
{
    SurnameMatch match;
    qsizetype start = 0;
    while (start < name.size() && isBlank(name[start]))
        ++start;
    if (start == name.size())
        return match;
    qsizetype i = start;
    const char32_t first = nextCodePoint(name, i);
    if (!(tableEntry(first) & initials::kStartsSurname))
        return match;
    const char32_t second = i < name.size() ? nextCodePoint(name, i) : 0;
    const auto *end = initials::kSurnames + initials::kSurnameCount;
    auto it = std::lower_bound(initials::kSurnames, end, first,
                               [](const initials::Surname &s, char32_t v) { return s.first < v; });
    for (; it != end && it->first == first; ++it) {
        if (it->second == 0 || it->second == second) {
            match.start = start;
            match.length = it->second == 0 ? 1 : 2;
            match.letters = it->letters;
            return match;
        }
    }
    return match;
}

// Calls add(first, c, surnameLetter) for each character c of the name that gives a
// letter: a Latin letter or digit (when kept; first is c) or a Han character with a
// reading (first is its most common initial); surnameLetter is the surname's own initial
// for the characters of a surname at the start of the name, else 0.
template <typename Add>
void forEachPosition(const QString &name, bool keepLatin, Add add)
{
    const SurnameMatch surname = matchSurname(name);
    int surnameIndex = -1; // the character's place in the surname
    for (qsizetype i = 0; i < name.size();) {
        if (i == surname.start && surname.length > 0)
            surnameIndex = 0;
        const char32_t c = nextCodePoint(name, i);
        const char inSurname = surnameIndex >= 0 && surnameIndex < surname.length ? surname.letters[surnameIndex] : 0;
        if (surnameIndex >= 0)
            ++surnameIndex;
        if (isLatin(c)) {
            if (keepLatin)
                add(char(c), c, inSurname);
        } else if (const char first = firstInitial(c)) {
            add(first, c, inSurname);
        } else if (inSurname) {
            add(inSurname, c, inSurname);
        }
    }
}

char caseOf(char c, bool lowerCase)
{
    if (c >= 'a' && c <= 'z' && !lowerCase)
        return char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z' && lowerCase)
        return char(c - 'A' + 'a');
    return c;
}

// Each position of the name that gives a letter, with its candidate letters in order.
std::vector<Letters> namePositions(const QString &name, bool keepLatin)
{
    std::vector<Letters> positions;
    positions.reserve(std::size_t(name.size()));
    forEachPosition(name, keepLatin, [&](char first, char32_t c, char surnameLetter) {
        Letters l;
        if (surnameLetter)
            l.add(surnameLetter);
        if (isLatin(c)) {
            l.add(first);
        } else {
            const Letters own = initialsOf(c);
            for (int k = 0; k < own.count; ++k)
                l.add(own.letter[k]);
        }
        positions.push_back(l);
    });
    return positions;
}

// Adds the readings that differ from the first reading at exactly `left` more of the
// positions from `from` on, fewer differences first, left to right; stops at the cap.
void addReadings(const std::vector<Letters> &positions, const std::vector<std::size_t> &variable,
                 std::size_t from, int left, QString &reading, bool lowerCase, QStringList &readings)
{
    if (readings.size() >= kMaxReadings)
        return;
    if (left == 0) {
        readings << reading;
        return;
    }
    for (std::size_t v = from; v + std::size_t(left) <= variable.size(); ++v) {
        const std::size_t p = variable[v];
        const QChar kept = reading[qsizetype(p)];
        for (int alt = 1; alt < positions[p].count; ++alt) {
            reading[qsizetype(p)] = QLatin1Char(caseOf(positions[p].letter[alt], lowerCase));
            addReadings(positions, variable, v + 1, left - 1, reading, lowerCase, readings);
            if (readings.size() >= kMaxReadings)
                break;
        }
        reading[qsizetype(p)] = kept;
        if (readings.size() >= kMaxReadings)
            return;
    }
}

} // namespace

PACKAGE_EXPORT QString 取汉字首拼(const QString &name, int lowerCase, int keepLatin)
{
    QVarLengthArray<char, 64> initials;
    forEachPosition(name, keepLatin == 1, [&](char first, char32_t, char surnameLetter) {
        initials.append(caseOf(surnameLetter ? surnameLetter : first, lowerCase == 1));
    });
    return QString::fromLatin1(initials.constData(), initials.size());
}
PACKAGE_CHECK_TYPE(取汉字首拼);

PACKAGE_EXPORT void 取汉字首拼_支持多重发音(const QString &name, int lowerCase, int keepLatin, QStringList &readings)
{
    readings.clear();
    const std::vector<Letters> positions = namePositions(name, keepLatin == 1);
    if (positions.empty())
        return;
    QString reading;
    std::vector<std::size_t> variable;
    for (std::size_t p = 0; p < positions.size(); ++p) {
        reading += QLatin1Char(caseOf(positions[p].letter[0], lowerCase == 1));
        if (positions[p].count > 1)
            variable.push_back(p);
    }
    for (int differences = 0; differences <= int(variable.size()) && readings.size() < kMaxReadings; ++differences)
        addReadings(positions, variable, 0, differences, reading, lowerCase == 1, readings);
}
PACKAGE_CHECK_TYPE(取汉字首拼_支持多重发音);
