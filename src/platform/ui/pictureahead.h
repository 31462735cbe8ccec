#pragma once
// A program picture drawn on a worker thread while the caller goes on with other work.
#include <QImage>
#include <QPixmap>
#include <QString>
#include <future>

namespace platform {

class PictureDrawnAhead {
public:
    // Starts drawing the picture at `path` (as programPicture would). Needs the application
    // object: an SVG picture's text uses its fonts.
    explicit PictureDrawnAhead(const QString &path);
    ~PictureDrawnAhead();
    PictureDrawnAhead(const PictureDrawnAhead &) = delete;
    PictureDrawnAhead &operator=(const PictureDrawnAhead &) = delete;

    // Waits for the drawing the first time; the same as programPicture(path).
    const QPixmap &picture();

private:
    std::future<QImage> drawing_;
    QPixmap picture_;
};

} // namespace platform
