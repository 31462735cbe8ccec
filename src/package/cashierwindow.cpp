// 前台收银: the cashier window.
#include "cashierwindow.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <type_traits>

#include "packageexport.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "platform/typednumbers.h"

namespace {

// Fixed notation with two decimals and no digit grouping, so 1234.5 becomes "1234.50".
QString money(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

CashierWindow::CashierWindow(double amountDue, QWidget *parent)
    : QDialog(parent), amountDue_(amountDue)
{
    setWindowTitle(QStringLiteral("前台收银"));
    标签_应收金额 = new QLabel(money(amountDue), this);
    编辑框_实收金额 = new QLineEdit(this);
    标签_找零 = new QLabel(this);
    按钮_关闭 = new QPushButton(QStringLiteral("关闭"), this);
    标签_应收金额->setObjectName(QStringLiteral("标签_应收金额"));
    编辑框_实收金额->setObjectName(QStringLiteral("编辑框_实收金额"));
    标签_找零->setObjectName(QStringLiteral("标签_找零"));
    按钮_关闭->setObjectName(QStringLiteral("按钮_关闭"));

    QFont large = font();
    large.setPointSize(large.pointSize() * 2);
    for (QWidget *w : {static_cast<QWidget *>(标签_应收金额), static_cast<QWidget *>(编辑框_实收金额),
                       static_cast<QWidget *>(标签_找零)})
        w->setFont(large);
    auto *validator = new QDoubleValidator(0, 1e9, 2, 编辑框_实收金额);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    编辑框_实收金额->setValidator(validator);
    platform::takeFullWidthNumbers(编辑框_实收金额);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("应收金额："), 标签_应收金额);
    form->addRow(QStringLiteral("实收金额："), 编辑框_实收金额);
    form->addRow(QStringLiteral("找零："), 标签_找零);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(按钮_关闭);

    connect(编辑框_实收金额, &QLineEdit::textChanged, this, [this] { showChange(); });
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::accept);
    // Sets the change label for the still empty field; after this, every edit of the amount paid
    // runs it again through textChanged.
    showChange();
    编辑框_实收金额->setFocus();
}

// Change is shown once the amount paid covers the amount due; both count in fen, so
// 10.1 paid for 10.10 due gives 0.00, not a rounding remainder.
void CashierWindow::showChange()
{
    const QString paidText = 编辑框_实收金额->text().trimmed();
    // Rounding after the multiplication makes both amounts whole numbers, so comparing and
    // subtracting are exact. With 38.5 due and 50 paid, 5000 - 3850 is 1150, shown as 11.50.
    const qint64 paid = qRound64(paidText.toDouble() * 100);
    const qint64 due = qRound64(amountDue_ * 100);
    if (paidText.isEmpty())
        标签_找零->setText(QString());
    else if (paid < due)
        标签_找零->setText(QStringLiteral("实收金额不足"));
    else
        标签_找零->setText(money(double(paid - due) / 100));
}

PACKAGE_EXPORT void 前台收银(double amount)
{
    // The window lives on the stack for the length of the modal run. The amount paid is not handed
    // back to the caller.
    CashierWindow window(amount);
    platform::runModalForm(window);
}
PACKAGE_CHECK_TYPE(前台收银);
