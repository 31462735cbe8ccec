// 颈椎病分析: the cervical spondylosis window.
#include "cervicalspondylosiswindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <type_traits>

#include "package/calculations/cervicalspondylosis.h"
#include "packageexport.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "windowbutton.h"

namespace {
// The dynamic property in which each check box carries the key of its finding, so showAnalysis
// need not take it from the label or object name.
const char *const kKeyProperty = "findingKey";
}

CervicalSpondylosisWindow::CervicalSpondylosisWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("颈椎病分析"));
    resize(860, 600);
    // A box of findings per type, in two columns of about the same length: the nerve-root,
    // neck and artery types on the left, the cord and sympathetic types on the right.
    QList<QGroupBox *> boxes;
    // A new box starts whenever the type differs from that of the last box, so the findings of one
    // type must stand next to each other in the list. A type that came back after another would
    // get a second box with the same title.
    for (const calculations::CervicalFinding &f : calculations::cervicalFindings()) {
        if (boxes.isEmpty() || boxes.last()->title() != f.type) {
            auto *box = new QGroupBox(f.type, this);
            auto *boxLayout = new QVBoxLayout(box);
            boxLayout->setSpacing(2);
            boxLayout->setContentsMargins(8, 4, 8, 4);
            boxes << box;
        }
        auto *tick = new QCheckBox(QStringLiteral("【%1】%2").arg(f.group, f.text), boxes.last());
        tick->setObjectName(QStringLiteral("复选框_") + f.key);
        tick->setProperty(kKeyProperty, f.key);
        boxes.last()->layout()->addWidget(tick);
        // showAnalysis writes to 标签_分型 and 编辑框_分析, which are created further down, so no box may
        // be ticked in code before they exist.
        connect(tick, &QCheckBox::toggled, this, [this] { showAnalysis(); });
        复选框_表现 << tick;
    }
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    for (QGroupBox *box : boxes) {
        // Only these two titles go to the right; a box of any other type lands on the left.
        const bool onRight = box->title() == QStringLiteral("脊髓型") || box->title() == QStringLiteral("交感神经型");
        (onRight ? right : left)->addWidget(box);
    }
    // The stretch takes up the spare height, so the shorter column stays packed at the top.
    left->addStretch(1);
    right->addStretch(1);
    auto *findings = new QHBoxLayout;
    findings->addLayout(left, 1);
    findings->addLayout(right, 1);
    标签_分型 = new QLabel(this);
    标签_分型->setObjectName(QStringLiteral("标签_分型"));
    QFont big = 标签_分型->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    标签_分型->setFont(big);
    标签_分型->setTextInteractionFlags(Qt::TextSelectableByMouse);
    编辑框_分析 = new QPlainTextEdit(this);
    编辑框_分析->setObjectName(QStringLiteral("编辑框_分析"));
    编辑框_分析->setReadOnly(true);
    按钮_清除 = windowButton(this, "按钮_清除", "清除");
    按钮_关闭 = windowButton(this, "按钮_关闭", "关闭");

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(标签_分型, 1);
    bottom->addWidget(按钮_清除);
    bottom->addWidget(按钮_关闭);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(findings);
    layout->addWidget(new QLabel(QStringLiteral("分析依据："), this));
    layout->addWidget(编辑框_分析, 1);
    layout->addLayout(bottom);
    // Each box that was ticked emits toggled as it is cleared, which runs showAnalysis, so the
    // result is up to date after the last one without a call here.
    connect(按钮_清除, &QPushButton::clicked, this, [this] {
        for (QCheckBox *c : 复选框_表现)
            c->setChecked(false);
    });
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::accept);
    // Shows the analysis of an empty set of findings, so the label and the reasoning are filled
    // before the first tick.
    showAnalysis();
}

// Rebuilds the whole set from the check boxes each time instead of tracking single changes, so the
// result depends only on what is ticked now, not on the order of ticking.
void CervicalSpondylosisWindow::showAnalysis()
{
    QSet<QString> ticked;
    for (QCheckBox *c : 复选框_表现) {
        if (c->isChecked())
            ticked.insert(c->property(kKeyProperty).toString());
    }
    const calculations::CervicalAnalysis analysis = calculations::analyseCervicalSpondylosis(ticked);
    标签_分型->setText(QStringLiteral("分型：%1").arg(analysis.result));
    编辑框_分析->setPlainText(analysis.reasoning.join(u'\n'));
}

PACKAGE_EXPORT void 颈椎病分析()
{
    CervicalSpondylosisWindow window;
    platform::runModalForm(window);
}
PACKAGE_CHECK_TYPE(颈椎病分析);
