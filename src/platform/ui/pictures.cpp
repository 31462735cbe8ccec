/*
 * Finds pictures in the Qt resources under ":/pictures/" and turns them into pixmaps, drawing SVG
 * files through QSvgRenderer and loading other formats directly. Each lookup first calls
 * registerPictures(), since the resources cannot be found before they are registered.
 * findProgramPicture() gives a path relative to the picture root, in the form programPicture()
 * takes. Setting up the icon theme is separate from this and touches only QIcon's global settings.
 */
#include "platform/ui/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>

// The resource lives in a static library: it must be pulled in by name, from the global
// namespace.
static void initProgramPictures()
{
    Q_INIT_RESOURCE(quorvelpictures);
#ifdef QUORVEL_HAS_TREE_PICTURES
    Q_INIT_RESOURCE(pictures);
#endif
}

namespace {

void registerPictures()
{
    // A static local is initialised once, so the resources are registered on the first call and
    // later calls cost next to nothing. The comma expression merely supplies a value to store.
    static const bool registered = (initProgramPictures(), true);
    (void)registered;
}

QString resourcePath(const QString &path)
{
    return QStringLiteral(":/pictures/") + path;
}

} // namespace

namespace platform {

bool hasProgramPicture(const QString &path)
{
    registerPictures();
    return QFileInfo::exists(resourcePath(path));
}

QPixmap programPicture(const QString &path)
{
    registerPictures();
    const QString file = resourcePath(path);
    if (!QFileInfo::exists(file))
        return QPixmap();
    if (!file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return QPixmap(file);
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return QPixmap();
    QPixmap pixmap(renderer.defaultSize());
    // A new pixmap has undefined contents; without this fill, the parts the SVG leaves open would
    // show them.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

void useDesktopIconTheme()
{
    // Platforms without a desktop theme (offscreen) search no icon folder of the system.
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList systemFolders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    bool changed = false;
    for (const QString &folder : systemFolders) {
        // Folders already searched are not added twice, so calling this again leaves the paths as
        // they are.
        if (!paths.contains(folder)) {
            paths.append(folder);
            changed = true;
        }
    }
    if (changed)
        QIcon::setThemeSearchPaths(paths);
    const QString adwaita = QStringLiteral("Adwaita");
    // An empty name or "hicolor", the bare base theme, counts as no theme chosen, and Adwaita
    // becomes the theme itself. With any other theme set, Adwaita is at most the fallback for
    // names that theme lacks.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
        QIcon::setThemeName(adwaita);
    else if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QStringLiteral("hicolor"))
        QIcon::setFallbackThemeName(adwaita);
}

QString findProgramPicture(const QString &folder, const QString &baseName)
{
    registerPictures();
    const QDir dir(resourcePath(folder));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        // completeBaseName() cuts off only the last ending, so "3.a.svg" matches "3.a" and not
        // "3". The names are sorted, so of "3.png" and "3.svg" the first is returned.
        if (QFileInfo(name).completeBaseName() == baseName)
            return folder.isEmpty() ? name : folder + u'/' + name;
    }
    return QString();
}

} // namespace platform
