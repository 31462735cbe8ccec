#pragma once
// An amount of money in Chinese capital numerals, as written on receipts and cheques:
// 1234.50 → 壹仟贰佰叁拾肆元伍角整.
#include <QString>

namespace calculations {

// The capital form of a typed amount: digits (full-width too), at most two decimals,
// thousands separators in their places and a leading ¥ allowed, up to 9999亿.
// Refused input returns false with error saying what is wrong.
bool capitalAmount(const QString &typed, QString &capital, QString &error);

} // namespace calculations
