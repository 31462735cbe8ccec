#pragma once
// The 17-point JOA score of cervical myelopathy and the recovery rate between a score before
// treatment and one after it.
#include <QList>
#include <QString>
#include <QStringList>

namespace calculations {

constexpr int kJoaFullScore = 17;

struct JoaItem {
    QString caption;    // "上肢运动功能"
    QStringList levels; // the description of each score, levels[points]
};

// The six items in the order of the form: upper and lower limb motor function (0–4 each),
// sensation of the upper limbs, the lower limbs and the trunk (0–2 each), bladder (0–3).
QList<JoaItem> joaItems();

// The total of one score per item; -1 when a score is missing or out of its item's range.
int joaTotal(const QList<int> &points);

struct JoaRecovery {
    bool valid = false;
    double percent = 0; // (after − before) / (17 − before) × 100
    QString text;       // "改善率：62.5%", or why none can be given
};

JoaRecovery joaRecovery(int before, int after);

} // namespace calculations
