#pragma once
// A patient's pages are found by a key made of the name followed by the decimal number
// (住院号 or 门诊号), so 张三1 with 2 and 张三 with 12 share the key 张三12 and would read
// and write each other's pages. These find who already holds a key, so that a form can
// refuse it before two patients' pages merge.
#include <QString>
#include <optional>

namespace platform {
class RecordSet;
}

namespace patients {

struct KeyHolder {
    QString name;
    qint64 number = 0;
};

// A row of `table` whose 姓名 followed by the decimal `numberColumn` is `key`; the row whose
// 编号 is `excludedId`, when given, is not counted (the patient being modified). Every way of
// reading the key as a name and a number is asked, through the index on 姓名.
std::optional<KeyHolder> keyHolder(platform::RecordSet &rs, const QString &table, const QString &numberColumn,
                                   const QString &key, std::optional<qint64> excludedId = std::nullopt);

// Says that `key` already belongs to `holder` (the patient as the user knows them) and that
// the name or the number (`numberName`, 住院号 or 门诊号) must change; style 16.
void refuseKeyOfAnother(const QString &key, const QString &holder, const QString &numberName);

} // namespace patients
