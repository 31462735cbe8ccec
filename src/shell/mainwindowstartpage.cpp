// The start page 动画框1 on main page 0: a picture area with the six template objects from
// which start-up creates the clickable objects, and the two start pictures it shows as its
// background (the left-tab switch chooses one).
#include "platform/ui/picturearea.h"
#include "platform/ui/pictures.h"
#include "platform/ui/tabcontrol.h"
#include "shell/mainwindow.h"
#include "shell/startpictures.h"

void MainWindow::buildStartPage(QWidget *page)
{
    动画框1 = new platform::PictureArea(page);
    动画框1->setObjectName(QStringLiteral("动画框1"));
    动画框1->setGeometry(6, 6, 1053, 648);
    // Each template: its picture at rest (also the one shown when the pointer leaves), then the
    // one shown while the pointer is over it; each read when first shown.
    for (int n : {1, 2, 3, 4, 5, 7}) {
        const QString file = QStringLiteral("start/object%1").arg(n);
        动画框1->addTemplate(QStringLiteral("动画物体%1").arg(n),
                             QList<platform::PictureArea::PictureMaker>{
                                 [file] { return platform::programPicture(file + QStringLiteral(".png")); },
                                 [file] { return platform::programPicture(file + QStringLiteral("-hover.png")); }});
    }
    inpatientStartPicture_ = shell::drawInpatientStartPictureAhead();
}

const QPixmap &MainWindow::outpatientStartPicture() const
{
    if (outpatientStartPicture_.isNull())
        outpatientStartPicture_ = shell::outpatientStartPicture();
    return outpatientStartPicture_;
}
