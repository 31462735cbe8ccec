#pragma once
// Simplified and traditional Chinese (OpenCC's phrase-aware conversion), and full-width and
// half-width forms of ASCII characters.
#include <QString>

namespace calculations {

enum class ChineseScript { Simplified, Traditional };

// Converts text into the script `to`. On failure (OpenCC or its data files missing) returns
// false and sets error to a text a user can act on; result is left as it was.
bool convertChineseScript(const QString &text, ChineseScript to, QString &result, QString *error = nullptr);

// Full-width letters, digits and punctuation (！ to ～) and the ideographic space become
// their ASCII forms; everything else is kept.
QString toHalfWidth(const QString &text);
// The reverse: printable ASCII and the space become full-width.
QString toFullWidth(const QString &text);

} // namespace calculations
