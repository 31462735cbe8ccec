/*
 * Keeps named templates of pictures and a list of placed objects that refer to them by name and
 * index. Painting and hit testing both get their picture through pictureOf, which runs a
 * template's maker at the first need and keeps the result. Mouse events are turned into handles by
 * objectAt, and from these come the hover and click signals. The order of the object list is the
 * stacking order: painted forwards, searched backwards.
 */
#include "platform/ui/picturearea.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

PictureArea::PictureArea(QWidget *parent) : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is held, and hovering would go unnoticed.
    setMouseTracking(true);
    // Qt does not clear the area before painting, so paintEvent has to cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureArea::setBackground(const QPixmap &picture)
{
    background_ = picture;
    update();
}

void PictureArea::addTemplate(const QString &name, const QList<QPixmap> &pictures)
{
    QList<Picture> made;
    for (const QPixmap &pixmap : pictures)
        made.append({{}, pixmap});
    templates_.insert(name, made);
}

void PictureArea::addTemplate(const QString &name, const QList<PictureMaker> &makers)
{
    QList<Picture> pictures;
    for (const PictureMaker &maker : makers)
        pictures.append({maker, {}});
    templates_.insert(name, pictures);
}

// Handles count up from 1 and are not reused, which leaves 0 free to mean "none". A template with
// an empty list still gives an object, one with an empty rectangle.
int PictureArea::createObject(const QString &templateName, int x, int y)
{
    if (!templates_.contains(templateName))
        return 0;
    Object object;
    object.handle = nextHandle_++;
    object.templateName = templateName;
    object.position = QPoint(x, y);
    objects_.append(object);
    update();
    return object.handle;
}

const PictureArea::Object *PictureArea::find(int handle) const
{
    for (const Object &object : objects_) {
        if (object.handle == handle)
            return &object;
    }
    return nullptr;
}

// Gives a null pixmap when the index lies outside the template, which can happen after a template
// is replaced by a shorter one. The templates are mutable so that this const method can store what
// a maker returns.
QPixmap PictureArea::pictureOf(const Object &object) const
{
    const auto found = templates_.find(object.templateName);
    if (found == templates_.end() || object.picture < 0 || object.picture >= found->size())
        return QPixmap();
    Picture &picture = (*found)[object.picture];
    if (picture.maker) {
        picture.pixmap = picture.maker();
        // An empty maker marks the picture as made, even if it came out null, and frees whatever
        // the maker held.
        picture.maker = nullptr;
    }
    return picture.pixmap;
}

bool PictureArea::setObjectPicture(int handle, int index)
{
    for (Object &object : objects_) {
        if (object.handle != handle)
            continue;
        if (index < 0 || index >= templates_.value(object.templateName).size())
            return false;
        object.picture = index;
        update();
        return true;
    }
    return false;
}

int PictureArea::objectPicture(int handle) const
{
    const Object *object = find(handle);
    return object ? object->picture : -1;
}

QRect PictureArea::objectRect(int handle) const
{
    const Object *object = find(handle);
    if (!object)
        return QRect();
    // Measuring needs the real picture, so this may run its maker. The rectangle is in widget
    // units: 200x100 pixels at ratio 2 cover 100x50.
    const QPixmap picture = pictureOf(*object);
    return QRect(object->position, picture.size() / picture.devicePixelRatio());
}

QString PictureArea::objectTemplate(int handle) const
{
    const Object *object = find(handle);
    return object ? object->templateName : QString();
}

QList<int> PictureArea::objects() const
{
    QList<int> handles;
    for (const Object &object : objects_)
        handles.append(object.handle);
    return handles;
}

int PictureArea::objectAt(const QPoint &point) const
{
    // Backwards, so that the object painted last wins where several overlap. The whole rectangle
    // counts, transparent pixels included.
    for (auto it = objects_.crbegin(); it != objects_.crend(); ++it) {
        if (objectRect(it->handle).contains(point))
            return it->handle;
    }
    return 0;
}

void PictureArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (background_.isNull()) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
    } else {
        // A picture smaller than the area goes on past its edges: its last column to the
        // right, its last row downwards, its corner pixel beyond both.
        const QSize size = background_.size() / background_.devicePixelRatio();
        const int w = size.width(), h = size.height();
        const QImage corner = background_.copy(background_.width() - 1, background_.height() - 1, 1, 1).toImage();
        // Fills everything first; the picture and the two strips then cover all but the part
        // beyond both edges.
        painter.fillRect(rect(), corner.pixelColor(0, 0));
        painter.drawPixmap(0, 0, background_);
        // Target rectangles are in widget units, source rectangles in the picture's pixels. With
        // 200x100 pixels at ratio 2 in a 130x80 area, w is 100 and h is 50: column 199 fills a
        // strip 30 wide at x 100, and row 99 a strip 30 high at y 50.
        const qreal r = background_.devicePixelRatio();
        if (width() > w)
            painter.drawPixmap(QRect(w, 0, width() - w, h), background_, QRect(background_.width() - 1, 0, 1, int(h * r)));
        if (height() > h)
            painter.drawPixmap(QRect(0, h, w, height() - h), background_, QRect(0, background_.height() - 1, int(w * r), 1));
    }
    for (const Object &object : objects_)
        painter.drawPixmap(object.position, pictureOf(object));
}

void PictureArea::setHovered(int handle)
{
    if (handle == hovered_)
        return;
    // The new state is stored before any signal, so a handler that leads back here compares
    // against the current object. Moving straight from one object to another ends the old hover
    // before the new one starts.
    const int left = hovered_;
    hovered_ = handle;
    setCursor(handle ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (left)
        emit objectHoverEnded(left);
    if (handle)
        emit objectHovered(handle);
}

void PictureArea::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(objectAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void PictureArea::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button, or empty ground, sets 0 and so drops a click that was under way.
    pressed_ = event->button() == Qt::LeftButton ? objectAt(event->position().toPoint()) : 0;
    QWidget::mousePressEvent(event);
}

void PictureArea::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and a release on the same object.
    const int handle = event->button() == Qt::LeftButton ? objectAt(event->position().toPoint()) : 0;
    // Decided before pressed_ is cleared. The signal goes out last, so nothing here touches the
    // area after a handler has run.
    const bool clicked = handle && handle == pressed_;
    pressed_ = 0;
    QWidget::mouseReleaseEvent(event);
    if (clicked)
        emit objectClicked(handle);
}

void PictureArea::leaveEvent(QEvent *event)
{
    // No move event comes from outside the area, so the hover has to be ended here.
    setHovered(0);
    QWidget::leaveEvent(event);
}

} // namespace platform
