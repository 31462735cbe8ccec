/*
 * Builds the trees' image list by looking up one picture per digit.
 */
#include "shell/treepictures.h"

#include "platform/ui/pictures.h"

namespace shell {

QList<QIcon> treePictures()
{
    QList<QIcon> pictures;
    for (int n = 0; n <= 9; ++n) {
        const QString path = platform::findProgramPicture(QStringLiteral("tree"), QString::number(n));
        // A missing picture still takes its place, or the later ones would slip to a lower index.
        pictures.append(path.isEmpty() ? QIcon() : platform::programIcon(path));
    }
    return pictures;
}

} // namespace shell
