// 人物头像判定: the picture of a patient's tree item, by sex and age band.
#include <QString>
#include <type_traits>

#include "packageexport.h"
#include "platform/modulepackage.h"

namespace {

// The tree pictures (data/pictures): 0 folder, 2 prescription and 9 group are not people.
enum Picture {
    Infant = 1,   // 婴幼儿, under 3, boy or girl
    Boy = 3,      // 儿童, 3 to 13 (the children's ward takes patients under 14)
    Girl = 4,
    Man = 5,      // 成人, 14 to 59
    Woman = 6,
    OldMan = 7,   // 老年, 60 and over
    OldWoman = 8,
};

} // namespace

// An age below 0 (not known) counts as adult; any sex but "女" is drawn as male.
PACKAGE_EXPORT int 人物头像判定(int age, const QString &sex)
{
    const bool female = sex.trimmed() == QStringLiteral("女");
    if (age >= 0 && age < 3)
        return Infant;
    if (age >= 3 && age < 14)
        return female ? Girl : Boy;
    if (age >= 60)
        return female ? OldWoman : OldMan;
    return female ? Woman : Man;
}
PACKAGE_CHECK_TYPE(人物头像判定);
