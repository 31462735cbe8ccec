#pragma once
// Numbers as users type them. A Chinese input method in full-width mode types digits,
// the point and the minus as full-width characters (１５．５, －３); every place that reads a
// typed number takes them as their ASCII forms.
#include <QString>

class QLineEdit;

namespace platform {

// The text with full-width digits, point and minus (and the minus sign U+2212) turned into
// 0-9, '.' and '-'; every other character stays as it is, so the length does not change.
QString asciiNumberText(const QString &text);

// The box turns full-width digits, point and minus into ASCII as they are typed, before its
// own validator (if it has one) judges the text.
void takeFullWidthNumbers(QLineEdit *box);

} // namespace platform
