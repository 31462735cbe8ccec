#pragma once
// A picture area: a background picture and clickable picture objects placed on it. Objects
// are created from named templates, each template a list of pictures; an object shows one
// picture of its template at a time (the first when it is created).
//
// Pointer notifications: objectHovered when the pointer comes onto an object, objectHoverEnded
// when it leaves it.
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace platform {

class PictureArea : public QWidget {
    Q_OBJECT
public:
    explicit PictureArea(QWidget *parent = nullptr);

    // Drawn unscaled at the top-left corner; where the area is larger, the picture's edges go
    // on to fill it.
    void setBackground(const QPixmap &picture);
    QPixmap background() const { return background_; }

    void addTemplate(const QString &name, const QList<QPixmap> &pictures);
    // The same, each picture made by its maker the first time it is needed (shown or measured),
    // so pictures nobody has seen yet cost nothing at start.
    using PictureMaker = std::function<QPixmap()>;
    void addTemplate(const QString &name, const QList<PictureMaker> &makers);
    bool hasTemplate(const QString &name) const { return templates_.contains(name); }
    // A shown, clickable object made from the template at (x, y); returns its handle (never 0),
    // or 0 when there is no such template.
    int createObject(const QString &templateName, int x, int y);
    // Shows picture `index` of the object's template; false for no such object or picture.
    bool setObjectPicture(int handle, int index);
    int objectPicture(int handle) const;          // -1 for no such object
    QRect objectRect(int handle) const;           // empty for no such object
    QString objectTemplate(int handle) const;
    QList<int> objects() const;
    // The object under a point, 0 for none (the last created lies on top).
    int objectAt(const QPoint &point) const;

signals:
    void objectClicked(int handle);
    void objectHovered(int handle);
    void objectHoverEnded(int handle);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Object {
        int handle = 0;
        QString templateName;
        QPoint position;
        int picture = 0;
    };
    const Object *find(int handle) const;
    QPixmap pictureOf(const Object &object) const;
    void setHovered(int handle);

    QPixmap background_;
    struct Picture {
        PictureMaker maker; // empty once made
        QPixmap pixmap;
    };
    mutable QMap<QString, QList<Picture>> templates_;
    QList<Object> objects_;
    int nextHandle_ = 1;
    int hovered_ = 0;
    int pressed_ = 0;
};

} // namespace platform
