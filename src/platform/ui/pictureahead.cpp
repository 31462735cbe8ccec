#include "platform/ui/pictureahead.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "platform/ui/pictures.h"

namespace platform {
namespace {

// Drawings still running. A process ended with exit() (a start-up step that cannot go on)
// waits for them before Qt's own objects go away under them.
struct RunningDrawings {
    std::mutex lock;
    std::condition_variable finished;
    int count = 0;
};

RunningDrawings &runningDrawings()
{
    static RunningDrawings running;
    static const bool waitsAtExit = [] {
        std::atexit([] {
            RunningDrawings &r = runningDrawings();
            std::unique_lock<std::mutex> hold(r.lock);
            r.finished.wait(hold, [&r] { return r.count == 0; });
        });
        return true;
    }();
    (void)waitsAtExit;
    return running;
}

} // namespace

PictureDrawnAhead::PictureDrawnAhead(const QString &path)
{
    RunningDrawings &running = runningDrawings();
    {
        std::lock_guard<std::mutex> hold(running.lock);
        ++running.count;
    }
    drawing_ = std::async(std::launch::async, [path, &running] {
        QImage image = programPictureImage(path);
        {
            std::lock_guard<std::mutex> hold(running.lock);
            --running.count;
        }
        running.finished.notify_all();
        return image;
    });
}

PictureDrawnAhead::~PictureDrawnAhead()
{
    if (drawing_.valid())
        drawing_.wait();
}

const QPixmap &PictureDrawnAhead::picture()
{
    if (drawing_.valid())
        picture_ = QPixmap::fromImage(drawing_.get());
    return picture_;
}

} // namespace platform
