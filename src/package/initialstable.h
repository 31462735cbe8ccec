#pragma once
// The pinyin initials table, generated at build time from the Unihan readings and the
// surname list (tools/pinyin).
#include <cstddef>
#include <cstdint>

namespace initials {

// For code point c with c >> 8 below kPageOfCount, e = kPages[kPageOf[c >> 8]][c & 0xFF]:
// e & 0x7F is its first initial (0: no reading), e & 0x80 marks the first character of a
// surname in kSurnames.
extern const std::uint16_t kPageOf[];
extern const std::size_t kPageOfCount;
extern const std::uint8_t kPages[][256];
constexpr std::uint8_t kLetterMask = 0x7F;
constexpr std::uint8_t kStartsSurname = 0x80;

// Characters with more than one initial, by code point: every initial, most common first.
struct Polyphone {
    char32_t codePoint;
    char letters[8];
};
extern const Polyphone kPolyphones[];
extern const std::size_t kPolyphoneCount;

// Surnames read their own way at the start of a name, by first character; a
// two-character surname (second != 0) comes before a one-character one.
struct Surname {
    char32_t first;
    char32_t second;
    char letters[3];
};
extern const Surname kSurnames[];
extern const std::size_t kSurnameCount;

} // namespace initials
