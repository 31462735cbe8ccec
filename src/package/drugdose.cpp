// The default dose in a herbal drug's 名称: 取药品名称 and 取药品数量.
//
// Form: the drug name, one or more blanks, the quantity as decimal digits (with an
// optional fraction after "."), then the unit, which holds no blank, digit or "." and may
// be set off by blanks — "黄芪 15g", "大枣 3枚", "三七粉 1.5g", "白术 12 g". A 名称 not of this form is a name without a
// dose: the whole trimmed text is the name, the quantity 0 and the unit empty.
#include <QRegularExpression>
#include <QString>
#include <type_traits>

#include "packageexport.h"
#include "platform/modulepackage.h"

namespace {

struct Dose {
    QString name;
    double quantity = 0;
    QString unit;
};

Dose splitDose(const QString &item)
{
    static const QRegularExpression form(QStringLiteral("^(.*\\S)\\s+([0-9]+(?:\\.[0-9]+)?)\\s*([^\\s0-9.]*)$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    Dose dose;
    const QString text = item.trimmed();
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) {
        dose.name = text;
        return dose;
    }
    dose.name = m.captured(1);
    dose.quantity = m.captured(2).toDouble();
    dose.unit = m.captured(3);
    return dose;
}

} // namespace

PACKAGE_EXPORT QString 取药品名称(const QString &item)
{
    return splitDose(item).name;
}
PACKAGE_CHECK_TYPE(取药品名称);

PACKAGE_EXPORT double 取药品数量(const QString &item, QString &unit)
{
    const Dose dose = splitDose(item);
    unit = dose.unit;
    return dose.quantity;
}
PACKAGE_CHECK_TYPE(取药品数量);
