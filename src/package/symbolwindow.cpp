// 特殊符号窗口: the special-symbols window.
#include "symbolwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <type_traits>

#include "packageexport.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"

// Builds the list anew on each call from the literals below; the order of the literals is the
// order of the boxes in the window.
QList<SymbolGroup> symbolGroups()
{
    // Each group is one line of symbols separated by blanks.
    const struct {
        const char *caption, *symbols;
    } groups[] = {
        {"单位", "℃ ℉ ° ′ ″ ‰ ‱ μ ㎎ ㎏ ㎜ ㎝ ㎞ ㎡ ㏄ ㎖ ㎗ ㎘ Ω"},
        {"数学", "± × ÷ ＝ ≠ ≈ ≡ ＜ ＞ ≤ ≥ ≮ ≯ ∞ √ ∑ ∫ ∴ ∵ ∠ ⊥ ∥ ½ ⅓ ¼ ¾ ¹ ² ³ ₁ ₂ ₃"},
        {"序号", "① ② ③ ④ ⑤ ⑥ ⑦ ⑧ ⑨ ⑩ ⑪ ⑫ ⑬ ⑭ ⑮ ⑯ ⑰ ⑱ ⑲ ⑳ "
                 "⑴ ⑵ ⑶ ⑷ ⑸ ⑹ ⑺ ⑻ ⑼ ⑽ Ⅰ Ⅱ Ⅲ Ⅳ Ⅴ Ⅵ Ⅶ Ⅷ Ⅸ Ⅹ Ⅺ Ⅻ ⅰ ⅱ ⅲ ⅳ ⅴ ⅵ ⅶ ⅷ ⅸ ⅹ"},
        {"希腊字母", "α β γ δ ε ζ η θ κ λ μ ν ξ π ρ σ τ φ χ ψ ω Δ Σ Φ Ω"},
        {"箭头与图形", "↑ ↓ ← → ↗ ↘ ↔ ⇌ ○ ● ◎ □ ■ △ ▲ ▽ ▼ ◇ ◆ ☆ ★ ※ ✓ ♂ ♀ § №"},
    };
    QList<SymbolGroup> list;
    // The blank that ends the first half of 序号 matters: without it ⑳ and ⑴ would join into one
    // symbol. Skipping empty parts keeps a doubled or trailing blank from becoming an empty
    // button.
    for (const auto &g : groups)
        list.append({QString::fromUtf8(g.caption), QString::fromUtf8(g.symbols).split(u' ', Qt::SkipEmptyParts)});
    return list;
}

SymbolWindow::SymbolWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("特殊符号"));
    auto *top = new QVBoxLayout(this);
    constexpr int columns = 16;
    for (const SymbolGroup &group : symbolGroups()) {
        auto *box = new QGroupBox(group.caption, this);
        auto *grid = new QGridLayout(box);
        grid->setSpacing(2);
        for (qsizetype i = 0; i < group.symbols.size(); ++i) {
            const QString symbol = group.symbols[i];
            auto *button = new QToolButton(box);
            button->setText(symbol);
            button->setToolTip(symbol);
            button->setMinimumSize(32, 30);
            QFont font = button->font();
            font.setPointSize(12);
            button->setFont(font);
            // The symbol is captured by value, because the loop's variable is gone by the time the
            // button is clicked.
            connect(button, &QToolButton::clicked, this, [this, symbol] { copySymbol(symbol); });
            // The index gives the cell: with 16 columns, index 18 lands in row 1, column 2.
            grid->addWidget(button, int(i / columns), int(i % columns));
        }
        top->addWidget(box);
    }
    标签_已复制 = new QLabel(QStringLiteral("单击符号即复制，可在文档中粘贴。"), this);
    标签_已复制->setObjectName(QStringLiteral("标签_已复制"));
    按钮_关闭 = new QPushButton(QStringLiteral("关闭"), this);
    按钮_关闭->setObjectName(QStringLiteral("按钮_关闭"));
    // A push button in a dialog is auto-default unless told otherwise, and Enter would then close
    // the window.
    按钮_关闭->setAutoDefault(false);
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(标签_已复制, 1);
    bottom->addWidget(按钮_关闭);
    top->addLayout(bottom);
}

// Replaces whatever the clipboard held, so a second click does not add to the first; the label
// names the symbol that a paste will now give.
void SymbolWindow::copySymbol(const QString &symbol)
{
    QApplication::clipboard()->setText(symbol);
    标签_已复制->setText(QStringLiteral("已复制：%1").arg(symbol));
}

PACKAGE_EXPORT void 特殊符号窗口()
{
    SymbolWindow window;
    platform::runModalForm(window);
}
PACKAGE_CHECK_TYPE(特殊符号窗口);
