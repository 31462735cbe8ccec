// 简易文本转换: the text conversion window.
#include "textconversionwindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <type_traits>

#include "package/calculations/capitalamount.h"
#include "package/calculations/textconversion.h"
#include "packageexport.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "windowbutton.h"

TextConversionWindow::TextConversionWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("简易文本转换"));
    resize(640, 560);
    编辑框_原文 = new QPlainTextEdit(this);
    编辑框_原文->setObjectName(QStringLiteral("编辑框_原文"));
    编辑框_原文->setPlaceholderText(QStringLiteral("在此输入或粘贴要转换的文字"));
    编辑框_结果 = new QPlainTextEdit(this);
    编辑框_结果->setObjectName(QStringLiteral("编辑框_结果"));
    编辑框_结果->setReadOnly(true);
    按钮_简转繁 = windowButton(this, "按钮_简转繁", "简体→繁体");
    按钮_繁转简 = windowButton(this, "按钮_繁转简", "繁体→简体");
    按钮_全角转半角 = windowButton(this, "按钮_全角转半角", "全角→半角");
    按钮_半角转全角 = windowButton(this, "按钮_半角转全角", "半角→全角");

    auto *amountBox = new QGroupBox(QStringLiteral("大写金额"), this);
    编辑框_金额 = new QLineEdit(amountBox);
    编辑框_金额->setObjectName(QStringLiteral("编辑框_金额"));
    编辑框_金额->setPlaceholderText(QStringLiteral("如 1234.50"));
    编辑框_大写金额 = new QLineEdit(amountBox);
    编辑框_大写金额->setObjectName(QStringLiteral("编辑框_大写金额"));
    编辑框_大写金额->setReadOnly(true);
    标签_金额提示 = new QLabel(amountBox);
    标签_金额提示->setObjectName(QStringLiteral("标签_金额提示"));
    标签_金额提示->setStyleSheet(QStringLiteral("color: #b00000;"));
    按钮_关闭 = windowButton(this, "按钮_关闭", "关闭");

    auto *conversions = new QHBoxLayout;
    for (QPushButton *b : {按钮_简转繁, 按钮_繁转简, 按钮_全角转半角, 按钮_半角转全角})
        conversions->addWidget(b);
    conversions->addStretch(1);
    auto *amount = new QGridLayout(amountBox);
    amount->addWidget(new QLabel(QStringLiteral("金额（元）："), amountBox), 0, 0);
    amount->addWidget(编辑框_金额, 0, 1);
    amount->addWidget(new QLabel(QStringLiteral("大写："), amountBox), 1, 0);
    amount->addWidget(编辑框_大写金额, 1, 1);
    amount->addWidget(标签_金额提示, 2, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(按钮_关闭);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("原文："), this));
    layout->addWidget(编辑框_原文, 1);
    layout->addLayout(conversions);
    layout->addWidget(new QLabel(QStringLiteral("结果："), this));
    layout->addWidget(编辑框_结果, 1);
    layout->addWidget(amountBox);
    layout->addLayout(bottom);

    connect(按钮_简转繁, &QPushButton::clicked, this, [this] { convertScript(true); });
    connect(按钮_繁转简, &QPushButton::clicked, this, [this] { convertScript(false); });
    connect(按钮_全角转半角, &QPushButton::clicked, this,
            [this] { 编辑框_结果->setPlainText(calculations::toHalfWidth(编辑框_原文->toPlainText())); });
    connect(按钮_半角转全角, &QPushButton::clicked, this,
            [this] { 编辑框_结果->setPlainText(calculations::toFullWidth(编辑框_原文->toPlainText())); });
    connect(编辑框_金额, &QLineEdit::textChanged, this, [this] { showCapitalAmount(); });
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::accept);
}

void TextConversionWindow::convertScript(bool toTraditional)
{
    QString result, error;
    const auto to = toTraditional ? calculations::ChineseScript::Traditional : calculations::ChineseScript::Simplified;
    if (!calculations::convertChineseScript(编辑框_原文->toPlainText(), to, result, &error)) {
        platform::messageBox(error, 16, windowTitle());
        return;
    }
    编辑框_结果->setPlainText(result);
}

// As typed: the capitals, or why the amount is refused; nothing while the box is empty.
void TextConversionWindow::showCapitalAmount()
{
    QString capital, error;
    if (编辑框_金额->text().trimmed().isEmpty()) {
        编辑框_大写金额->clear();
        标签_金额提示->clear();
    } else if (calculations::capitalAmount(编辑框_金额->text(), capital, error)) {
        编辑框_大写金额->setText(capital);
        标签_金额提示->clear();
    } else {
        编辑框_大写金额->clear();
        标签_金额提示->setText(error);
    }
}

PACKAGE_EXPORT void 简易文本转换()
{
    TextConversionWindow window;
    platform::runModalForm(window);
}
PACKAGE_CHECK_TYPE(简易文本转换);
