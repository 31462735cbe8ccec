// 乙肝两对半结果: the hepatitis B marker window.
#include "hepatitisbwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <type_traits>

#include "package/calculations/hepatitisbpanel.h"
#include "packageexport.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "windowbutton.h"

// Creates the five ticks, then the pattern label and the explanation box, and only then calls
// showReading(), which uses all of them. Child widgets are parented to the dialog or the group
// box, so the member pointers need no delete.
HepatitisBWindow::HepatitisBWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("乙肝两对半结果"));
    resize(460, 420);
    auto *markers = new QGroupBox(QStringLiteral("检验结果（勾选为阳性）"), this);
    auto *markerLayout = new QVBoxLayout(markers);
    // Each tick is connected while some members are still unassigned. That works because a new box
    // emits toggled only when its state changes; ticking one in here would make showReading() read
    // unset pointers.
    const auto marker = [&](const char *name, const char *caption) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), markers);
        box->setObjectName(QString::fromUtf8(name));
        markerLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { showReading(); });
        return box;
    };
    复选框_HBsAg = marker("复选框_HBsAg", "① HBsAg（乙肝表面抗原）");
    复选框_抗HBs = marker("复选框_抗HBs", "② 抗HBs（乙肝表面抗体）");
    复选框_HBeAg = marker("复选框_HBeAg", "③ HBeAg（乙肝e抗原）");
    复选框_抗HBe = marker("复选框_抗HBe", "④ 抗HBe（乙肝e抗体）");
    复选框_抗HBc = marker("复选框_抗HBc", "⑤ 抗HBc（乙肝核心抗体）");
    标签_模式 = new QLabel(this);
    标签_模式->setObjectName(QStringLiteral("标签_模式"));
    QFont bold = 标签_模式->font();
    bold.setBold(true);
    标签_模式->setFont(bold);
    编辑框_解释 = new QPlainTextEdit(this);
    编辑框_解释->setObjectName(QStringLiteral("编辑框_解释"));
    编辑框_解释->setReadOnly(true);
    按钮_关闭 = windowButton(this, "按钮_关闭", "关闭");

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("解释仅供参考，请结合临床及其他检查。"), this), 1);
    bottom->addWidget(按钮_关闭);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(markers);
    layout->addWidget(标签_模式);
    layout->addWidget(编辑框_解释, 1);
    layout->addLayout(bottom);
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::accept);
    // Nothing has been toggled yet, so without this call the label and the explanation would stay
    // blank until the first tick.
    showReading();
}

void HepatitisBWindow::showReading()
{
    // The values are passed by position, in the order ① to ⑤ of the captions; swapping two would
    // give the reading of another pattern.
    const calculations::HepatitisBReading reading = calculations::hepatitisBReading(
        {复选框_HBsAg->isChecked(), 复选框_抗HBs->isChecked(), 复选框_HBeAg->isChecked(),
         复选框_抗HBe->isChecked(), 复选框_抗HBc->isChecked()});
    // "1、3、5项阳性（大三阳）", the way the pattern is spoken of.
    QStringList positive;
    // Index i stands for marker i + 1. With HBsAg, HBeAg and 抗HBc ticked, indexes 0, 2 and 4 hold
    // '+', which gives "第1、3、5项阳性".
    for (int i = 0; i < 5; ++i) {
        if (reading.pattern[i] == u'+')
            positive << QString::number(i + 1);
    }
    QString pattern = positive.isEmpty() ? QStringLiteral("五项均阴性")
                                         : QStringLiteral("第%1项阳性").arg(positive.join(QStringLiteral("、")));
    // A pattern without a name of its own shows just the numbers, with no empty brackets.
    if (!reading.name.isEmpty())
        pattern += QStringLiteral("（%1）").arg(reading.name);
    标签_模式->setText(pattern);
    编辑框_解释->setPlainText(reading.meaning);
}

// The window is local to the call, so it opens with nothing ticked each time and hands no result
// back.
PACKAGE_EXPORT void 乙肝两对半结果()
{
    HepatitisBWindow window;
    platform::runModalForm(window);
}
PACKAGE_CHECK_TYPE(乙肝两对半结果);
