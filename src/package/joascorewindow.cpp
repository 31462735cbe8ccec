// JOA评分表: the JOA score window.
#include "joascorewindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <type_traits>

#include "package/calculations/joascore.h"
#include "packageexport.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "windowbutton.h"

namespace {

// The total of a column, -1 while an item is not scored.
int columnTotal(const QList<QComboBox *> &combos)
{
    // An unchosen combo has no current data, and toInt() would turn that into 0, a genuine score.
    // The index test keeps "not scored" (-1) apart from "scored 0".
    QList<int> points;
    for (QComboBox *c : combos)
        points << (c->currentIndex() < 0 ? -1 : c->currentData().toInt());
    return calculations::joaTotal(points);
}

QString totalText(int total)
{
    return total < 0 ? QStringLiteral("尚有项目未评分")
                     : QStringLiteral("%1 / %2 分").arg(total).arg(calculations::kJoaFullScore);
}

} // namespace

// Builds one grid row per item with a combo for each column, then the totals row and the recovery
// line. showScores() needs both combo lists and all three labels, so it must not run before they
// exist.
JoaScoreWindow::JoaScoreWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("JOA评分表"));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("<b>项目</b>"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("<b>治疗前</b>"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("<b>治疗后</b>"), this), 0, 2);
    const QList<calculations::JoaItem> items = calculations::joaItems();
    for (int i = 0; i < int(items.size()); ++i) {
        const calculations::JoaItem &item = items[i];
        // A level's index in the list is its score, so an item with five levels is captioned 0–4分.
        grid->addWidget(new QLabel(QStringLiteral("%1（0–%2分）").arg(item.caption).arg(item.levels.size() - 1), this),
                        i + 1, 0);
        // Column 0 is before treatment and column 1 after; grid column 0 holds the captions and
        // grid row 0 the headings, hence the + 1 on both.
        for (int column = 0; column < 2; ++column) {
            auto *combo = new QComboBox(this);
            combo->setObjectName(QStringLiteral("组合框_%1_%2")
                                     .arg(column == 0 ? QStringLiteral("治疗前") : QStringLiteral("治疗后"))
                                     .arg(i + 1));
            // Best first, as the form is read from the top.
            for (int points = int(item.levels.size()) - 1; points >= 0; --points)
                combo->addItem(QStringLiteral("%1分  %2").arg(points).arg(item.levels[points]), points);
            // Qt selects the first entry added to an empty combo, which here is the best score.
            // Resetting to -1 makes the item count as unscored and lets the placeholder show. It
            // is done before the connect below, as the change signal would otherwise call
            // showScores() while the labels are not yet created.
            combo->setCurrentIndex(-1);
            combo->setPlaceholderText(QStringLiteral("请选择"));
            connect(combo, &QComboBox::currentIndexChanged, this, [this] { showScores(); });
            grid->addWidget(combo, i + 1, column + 1);
            (column == 0 ? 组合框_治疗前 : 组合框_治疗后) << combo;
        }
    }
    const int totalsRow = int(items.size()) + 1;
    标签_治疗前总分 = new QLabel(this);
    标签_治疗前总分->setObjectName(QStringLiteral("标签_治疗前总分"));
    标签_治疗后总分 = new QLabel(this);
    标签_治疗后总分->setObjectName(QStringLiteral("标签_治疗后总分"));
    grid->addWidget(new QLabel(QStringLiteral("<b>总分</b>"), this), totalsRow, 0);
    grid->addWidget(标签_治疗前总分, totalsRow, 1);
    grid->addWidget(标签_治疗后总分, totalsRow, 2);
    标签_改善率 = new QLabel(this);
    标签_改善率->setObjectName(QStringLiteral("标签_改善率"));
    标签_改善率->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = 标签_改善率->font();
    bold.setBold(true);
    标签_改善率->setFont(bold);
    按钮_清除 = windowButton(this, "按钮_清除", "清除");
    按钮_关闭 = windowButton(this, "按钮_关闭", "关闭");

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(标签_改善率, 1);
    bottom->addWidget(按钮_清除);
    bottom->addWidget(按钮_关闭);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // Before 8 and after 14 give (14 − 8) ÷ (17 − 8), about 66.7%. The 17 is plain text here while
    // the totals take theirs from kJoaFullScore, so the two have to be kept equal.
    layout->addWidget(new QLabel(QStringLiteral("改善率 =（治疗后 − 治疗前）÷（17 − 治疗前）× 100%"), this));
    layout->addLayout(bottom);
    connect(按钮_清除, &QPushButton::clicked, this, [this] {
        // The sum of the two lists is a temporary list of the same combo pointers. Each combo that
        // had a choice emits a change and so refreshes the labels; those already at -1 emit
        // nothing.
        for (QComboBox *c : 组合框_治疗前 + 组合框_治疗后)
            c->setCurrentIndex(-1);
    });
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::accept);
    // No combo has signalled since the connections were made, so the initial "not scored" texts
    // are set here.
    showScores();
}

// Recomputes everything from the combos on each change; no total is stored, so the labels cannot
// lag behind the choices.
void JoaScoreWindow::showScores()
{
    const int before = columnTotal(组合框_治疗前);
    const int after = columnTotal(组合框_治疗后);
    标签_治疗前总分->setText(totalText(before));
    标签_治疗后总分->setText(totalText(after));
    // One unscored item in either column is enough to withhold the rate, though a finished column
    // still shows its own total above.
    if (before < 0 || after < 0)
        标签_改善率->setText(QStringLiteral("改善率：评完治疗前、治疗后两栏后计算。"));
    else
        标签_改善率->setText(calculations::joaRecovery(before, after).text);
}

PACKAGE_EXPORT void JOA评分表()
{
    JoaScoreWindow window;
    platform::runModalForm(window);
}
PACKAGE_CHECK_TYPE(JOA评分表);
