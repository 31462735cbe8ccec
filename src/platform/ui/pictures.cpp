/*
 * Finds pictures compiled into the program by a path below one resource folder, and gives them as
 * images, pixmaps or icons. Each lookup registers the resources first, since nothing under that
 * folder can be found before. Raster files are loaded as they are; SVG files are rendered at their
 * default size for an image, while an icon gets an engine that renders on demand and keeps each
 * size and mode. A missing picture gives a null result, not an error.
 */
#include "platform/ui/pictures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>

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
    // The static's initialiser runs once even when threads arrive together, which matters because
    // PictureDrawnAhead calls programPictureImage on a worker thread.
    static const bool registered = (initProgramPictures(), true);
    (void)registered;
}

QString resourcePath(const QString &path)
{
    return QStringLiteral(":/pictures/") + path;
}

// An SVG picture drawn at the size it is painted at, when it is first painted: pictures that
// are never shown are never drawn, and none is drawn large only to be scaled down.
class SvgPictureEngine : public QIconEngine {
public:
    explicit SvgPictureEngine(const QString &file) : file_(file) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // Asks for device pixels: a 24x24 rectangle at ratio 2 needs a 48x48 picture, which the
        // ratio set next brings back to 24x24 on screen.
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        const QSize shown = picture.size() / ratio;
        // Centred, because the picture may be smaller than the rectangle: 16x16 in 24x24 starts 4
        // to the right and 4 down.
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                          (rect.height() - shown.height()) / 2),
                                  shown),
                            picture);
    }

    // A 32x16 picture asked for at 16x16 gives 16x8, keeping its shape; a 16x16 one asked for at
    // 48x48 stays 16x16.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const QSize own = renderer()->defaultSize();
        if (own.isEmpty())
            return {};
        // Never drawn larger than the picture's own size, as a pixmap icon is not.
        return own.width() <= size.width() && own.height() <= size.height() ? own
                                                                             : own.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize drawn = actualSize(size, mode, state);
        if (drawn.isEmpty())
            return {};
        // Built from the size really drawn, so different requests that end at the same size share
        // one entry. The state is left out, as on and off look alike here.
        const QString key = QStringLiteral("%1x%2/%3").arg(drawn.width()).arg(drawn.height()).arg(int(mode));
        if (const auto found = drawnPictures_.constFind(key); found != drawnPictures_.cend())
            return *found;
        QPixmap picture(drawn);
        picture.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is passed on or copied.
            QPainter painter(&picture);
            renderer()->render(&painter, QRectF(QPointF(), QSizeF(drawn)));
        }
        // Styles exist only with a QApplication; under any other application object each mode gets
        // the plain drawing.
        if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            const QPixmap styled = QApplication::style()->generatedIconPixmap(mode, picture, &option);
            // A style that returns nothing leaves the plain drawing in place.
            if (!styled.isNull())
                picture = styled;
        }
        drawnPictures_.insert(key, picture);
        return picture;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        const QSize own = renderer()->defaultSize();
        return own.isEmpty() ? QList<QSize>() : QList<QSize>{own};
    }

    bool isNull() override { return !renderer()->isValid(); }
    QString key() const override { return QStringLiteral("QuorvelSvgPicture"); }
    // The copy shares only the file name; it parses the SVG again and starts with no drawn
    // pictures.
    QIconEngine *clone() const override { return new SvgPictureEngine(file_); }

private:
    QSvgRenderer *renderer()
    {
        // Parsed at the first need, so creating an icon does not read the SVG.
        if (!renderer_)
            renderer_ = std::make_unique<QSvgRenderer>(file_);
        return renderer_.get();
    }

    QString file_;
    std::unique_ptr<QSvgRenderer> renderer_;
    QHash<QString, QPixmap> drawnPictures_;
};


} // namespace

namespace platform {

bool hasProgramPicture(const QString &path)
{
    registerPictures();
    return QFileInfo::exists(resourcePath(path));
}

// The drawing is done on a QImage, which may be used on any thread; only this last step makes a
// pixmap, which belongs to the GUI thread.
QPixmap programPicture(const QString &path)
{
    return QPixmap::fromImage(programPictureImage(path));
}

QImage programPictureImage(const QString &path)
{
    registerPictures();
    const QString file = resourcePath(path);
    if (!QFileInfo::exists(file))
        return QImage();
    if (!file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return QImage(file);
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return QImage();
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before the SVG is drawn over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QIcon programIcon(const QString &path)
{
    registerPictures();
    const QString file = resourcePath(path);
    if (!QFileInfo::exists(file))
        return QIcon();
    if (!file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return QIcon(QPixmap(file));
    // The icon takes ownership of the engine.
    return QIcon(new SvgPictureEngine(file));
}

void useDesktopIconTheme()
{
    // Platforms without a desktop theme (offscreen) search no icon folder of the system.
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList systemFolders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    bool changed = false;
    for (const QString &folder : systemFolders) {
        // Only folders not yet listed are added, and at the end, so those already searched keep
        // precedence and a second call adds nothing.
        if (!paths.contains(folder)) {
            paths.append(folder);
            changed = true;
        }
    }
    if (changed)
        QIcon::setThemeSearchPaths(paths);
    const QString adwaita = QStringLiteral("Adwaita");
    // An empty name or hicolor, the bare base theme, counts as having no theme, and Adwaita
    // becomes the theme itself. A real theme is kept, and Adwaita only supplies the icons it
    // lacks, unless another real fallback is set.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
        QIcon::setThemeName(adwaita);
    else if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QStringLiteral("hicolor"))
        QIcon::setFallbackThemeName(adwaita);
}

// The result is relative to the picture folder, ready to pass to programPicture or programIcon.
QString findProgramPicture(const QString &folder, const QString &baseName)
{
    registerPictures();
    const QDir dir(resourcePath(folder));
    // Sorted by name, so the choice is stable when one base name has several files: open.png is
    // taken before open.svg.
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        // Only the last suffix is dropped: "a.b.svg" matches "a.b", not "a". The comparison is
        // case-sensitive.
        if (QFileInfo(name).completeBaseName() == baseName)
            return folder.isEmpty() ? name : folder + u'/' + name;
    }
    return QString();
}

} // namespace platform
