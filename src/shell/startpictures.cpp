/*
 * The in-patient picture is handed out as an object still being drawn, whereas the out-patient
 * picture is loaded before its call returns.
 */
#include "shell/startpictures.h"

#include "platform/ui/pictures.h"

namespace shell {

std::unique_ptr<platform::PictureDrawnAhead> drawInpatientStartPictureAhead()
{
    return std::make_unique<platform::PictureDrawnAhead>(QStringLiteral("start/inpatient.svg"));
}

QPixmap outpatientStartPicture()
{
    return platform::programPicture(QStringLiteral("start/outpatient.svg"));
}

} // namespace shell
