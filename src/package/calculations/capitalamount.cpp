#include "package/calculations/capitalamount.h"

#include <QRegularExpression>

#include "package/calculations/textconversion.h"

namespace calculations {
namespace {

const char16_t kDigits[] = u"零壹贰叁肆伍陆柒捌玖";
const char16_t kPlaces[] = u"\0拾佰仟"; // within a group of four digits
const char16_t *const kGroups[] = {u"", u"万", u"亿"};
constexpr int kMaxIntegerDigits = 12;

// The integer part (no leading zeros, not empty) in capitals, without 元. A run of zeros
// between figures is read as one 零, also across a group (壹仟零壹, 壹亿零壹万); zeros at the
// end of a group or of the number are silent (壹拾万).
QString integerCapitals(const QString &digits)
{
    QString out;
    bool zeroPending = false;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        const int d = digits[i].digitValue();
        const int place = (n - 1 - i) % 4;
        const int group = (n - 1 - i) / 4;
        if (d == 0) {
            zeroPending = true;
        } else {
            if (zeroPending && !out.isEmpty())
                out += QChar(kDigits[0]);
            zeroPending = false;
            out += QChar(kDigits[d]);
            if (place > 0)
                out += QChar(kPlaces[place]);
        }
        if (place == 0 && group > 0) {
            // A group's name follows when any of its four digits is not zero.
            const int start = std::max(0, i - 3);
            bool anyFigure = false;
            for (int j = start; j <= i; ++j)
                anyFigure = anyFigure || digits[j] != u'0';
            if (anyFigure)
                out += QString::fromUtf16(kGroups[group]);
        }
    }
    return out;
}

} // namespace

bool capitalAmount(const QString &typed, QString &capital, QString &error)
{
    QString text = toHalfWidth(typed).trimmed();
    if (text.startsWith(u'¥') || text.startsWith(u'￥'))
        text = text.mid(1).trimmed();
    if (text.isEmpty()) {
        error = QStringLiteral("请输入金额。");
        return false;
    }
    if (text.startsWith(u'-')) {
        error = QStringLiteral("金额不能为负数。");
        return false;
    }
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch()) {
        error = QStringLiteral("金额格式不正确：请只输入数字和小数点，如 1234.50。");
        return false;
    }
    QString integer = m.captured(1).remove(u',');
    const QString decimals = m.captured(2);
    if (decimals.size() > 2) {
        error = QStringLiteral("金额最多两位小数（到分）。");
        return false;
    }
    while (integer.size() > 1 && integer.startsWith(u'0'))
        integer.remove(0, 1);
    if (integer.size() > kMaxIntegerDigits) {
        error = QStringLiteral("金额过大：最多到千亿位。");
        return false;
    }
    const int jiao = decimals.size() > 0 ? decimals[0].digitValue() : 0;
    const int fen = decimals.size() > 1 ? decimals[1].digitValue() : 0;
    const bool hasYuan = integer != QStringLiteral("0");

    QString out;
    if (hasYuan)
        out = integerCapitals(integer) + QStringLiteral("元");
    if (jiao > 0)
        out += QChar(kDigits[jiao]) + QStringLiteral("角");
    if (fen > 0) {
        if (hasYuan && jiao == 0)
            out += QChar(kDigits[0]);
        out += QChar(kDigits[fen]) + QStringLiteral("分");
    }
    if (out.isEmpty())
        out = QStringLiteral("零元");
    // An amount that ends at 元 or 角 is closed with 整, one that ends at 分 needs none.
    if (fen == 0)
        out += QStringLiteral("整");
    capital = out;
    error.clear();
    return true;
}

} // namespace calculations
