/*
 * Undoes the joining of name and number by trying the possible splits of a key in one query, and
 * words the refusal shown when another patient holds it.
 */
#include "patients/recordkeyholder.h"

#include <QStringList>
#include <QVariantList>

#include "platform/database/recordset.h"
#include "platform/database/sqlvalue.h"
#include "platform/dialogs.h"

namespace patients {
namespace {

// QChar::isDigit would also accept the digits of other scripts, such as full-width ones.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<KeyHolder> keyHolder(platform::RecordSet &rs, const QString &table, const QString &numberColumn,
                                   const QString &key, std::optional<qint64> excludedId)
{
    QStringList conditions;
    QVariantList values;
    const QString condition =
        QStringLiteral("(\"姓名\" = ? AND %1 = ?)").arg(platform::quoteIdentifier(numberColumn));
    // The digit tail grows leftwards, one split a turn: 张三12 gives 张三1 with 2, then 张三 with 12,
    // and stops at 三.
    for (qsizetype at = key.size() - 1; at >= 0 && isAsciiDigit(key.at(at)); --at) {
        const QString digits = key.mid(at);
        // For 张三05 the tail 05 is passed over, but 5 with the name 张三0 stays; a lone 0 counts as a
        // number.
        if (digits.size() > 1 && digits.startsWith(u'0'))
            continue; // a number is written without leading zeros
        bool ok = false;
        const qint64 number = digits.toLongLong(&ok);
        if (!ok)
            break; // longer tails do not fit either
        conditions << condition;
        values << key.left(at) << number;
    }
    // A key that does not end in a digit has no split, and an empty WHERE () would not be valid
    // SQL.
    if (conditions.isEmpty())
        return std::nullopt;
    // The brackets make the excluded 编号 apply to every split, since AND binds tighter than OR.
    QString statement = QStringLiteral("SELECT \"姓名\", %1 FROM %2 WHERE (%3)")
                            .arg(platform::quoteIdentifier(numberColumn), platform::quoteIdentifier(table),
                                 conditions.join(QStringLiteral(" OR ")));
    if (excludedId) {
        statement += QStringLiteral(" AND \"编号\" <> ?");
        values << *excludedId;
    }
    std::optional<KeyHolder> holder;
    if (rs.open(statement + QStringLiteral(" LIMIT 1"), values) && !rs.isAtEnd())
        holder = KeyHolder{rs.text(QStringLiteral("姓名")), rs.integer(numberColumn)};
    rs.close();
    return holder;
}

void refuseKeyOfAnother(const QString &key, const QString &holder, const QString &numberName)
{
    platform::messageBox(QStringLiteral("  姓名与") + numberName + QStringLiteral(" [ ") + key + QStringLiteral(" ] 已属于患者 ")
                             + holder + QStringLiteral("，两人的病历将无法区分，请修改姓名或") + numberName
                             + QStringLiteral("！"),
                         16);
}

} // namespace patients
