/*
 * Builds the score form's items, adds up one score per item and works out the recovery rate
 * between two totals. The position of a level in its list is its score, so the item table also
 * sets the range that joaTotal accepts.
 */
#include "package/calculations/joascore.h"

namespace calculations {

QList<JoaItem> joaItems()
{
    // Levels must be given from worst to best, since the index is the number of points.
    const auto item = [](const char *caption, std::initializer_list<const char *> levels) {
        JoaItem i{QString::fromUtf8(caption), {}};
        for (const char *l : levels)
            i.levels << QString::fromUtf8(l);
        return i;
    };
    const std::initializer_list<const char *> sensation = {"明显感觉障碍", "轻度感觉障碍或麻木", "正常"};
    return {
        item("上肢运动功能", {"不能持筷或勺进餐", "能持勺，但不能持筷", "手不灵活，但能持筷",
                              "能持筷及做一般家务，但手笨拙", "正常"}),
        item("下肢运动功能", {"不能行走", "平地行走也需要支持物", "平地行走不需支持物，但上楼时需要",
                              "平地或上楼不需支持物，但下肢不灵活", "正常"}),
        item("感觉：上肢", sensation),
        item("感觉：下肢", sensation),
        item("感觉：躯干", sensation),
        item("膀胱功能", {"尿潴留", "高度排尿困难，尿费力、尿失禁或淋漓", "轻度排尿困难，尿频、尿踌躇", "正常"}),
    };
}

int joaTotal(const QList<int> &points)
{
    const QList<JoaItem> items = joaItems();
    if (points.size() != items.size())
        return -1;
    int total = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        // The limit differs by item: 4 is valid for limb motor function, while sensation stops at
        // 2.
        if (points[i] < 0 || points[i] >= items[i].levels.size())
            return -1;
        total += points[i];
    }
    return total;
}

JoaRecovery joaRecovery(int before, int after)
{
    JoaRecovery r;
    if (before < 0 || before > kJoaFullScore || after < 0 || after > kJoaFullScore) {
        r.text = QStringLiteral("评分应在0到%1分之间。").arg(kJoaFullScore);
        return r;
    }
    // A full score before treatment would make the divisor below zero points wide, so it is
    // answered in words with valid left false.
    if (before == kJoaFullScore) {
        r.text = QStringLiteral("治疗前已为满分%1分，无法计算改善率。").arg(kJoaFullScore);
        return r;
    }
    r.valid = true;
    // From 9 to 14 gives 5 / 8 × 100 = 62.5. A drop gives a negative rate: 12 to 10 is -2 / 5, or
    // -40.0%.
    r.percent = double(after - before) / (kJoaFullScore - before) * 100;
    r.text = QStringLiteral("改善率：%1%").arg(QString::number(r.percent, 'f', 1));
    return r;
}

} // namespace calculations
