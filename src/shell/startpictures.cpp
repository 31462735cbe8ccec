/*
 * Loads the two start-page backgrounds by fixed name; each call asks programPicture again and
 * keeps nothing.
 */
#include "shell/startpictures.h"

#include "platform/ui/pictures.h"

namespace shell {

QPixmap inpatientStartPicture()
{
    return platform::programPicture(QStringLiteral("start/inpatient.svg"));
}

QPixmap outpatientStartPicture()
{
    return platform::programPicture(QStringLiteral("start/outpatient.svg"));
}

} // namespace shell
