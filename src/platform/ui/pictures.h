#pragma once
// The pictures stored with the program (data/pictures), compiled into the program.
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

namespace platform {

// The picture at `path` ("start/inpatient.svg", "tree/3.svg"); SVG pictures are drawn at
// their own size. A null pixmap when there is no such picture.
QPixmap programPicture(const QString &path);
// The same as an image; unlike a pixmap it may be drawn on a worker thread.
QImage programPictureImage(const QString &path);
bool hasProgramPicture(const QString &path);
// The picture at `path` as an icon. An SVG picture is drawn when the icon is first painted,
// at the size it is painted at (never above its own size); a null icon when there is none.
QIcon programIcon(const QString &path);
// The picture whose name, without its ending, is `baseName` in the folder `folder`:
// ("tree", "3") finds "tree/3.svg" or "tree/3.png". Empty when there is none.
QString findProgramPicture(const QString &folder, const QString &baseName);

// Icons of the desktop's icon theme (QIcon::fromTheme) also without a desktop session: Qt
// then knows no theme (and on the offscreen platform no icon folder), and the freedesktop
// names are looked up in Adwaita, the theme Debian installs with GTK, in the system's icon
// folders. A desktop's own theme is left alone.
void useDesktopIconTheme();

} // namespace platform
