/*
 * Finds picture files and places them in the record document by corner coordinates, and opens the
 * symbol window. Both picture commands check the file first and show a message instead of
 * inserting when it fails. The signature path goes through the global signaturePicturePath.
 */
#include "records/documentinserts.h"

#include <QFileInfo>
#include <QImageReader>

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/paths.h"
#include "platform/ui/tabcontrol.h"
#include "records/documentfiles.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace records {
namespace {

// The picture's size in pixels; an empty size when the file is not a picture Qt can read.
QSize pictureSize(const QString &path)
{
    QImageReader reader(path);
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    // Some formats do not tell their size up front; then the whole picture is decoded to measure
    // it.
    return size.isValid() ? size : reader.read().size();
}

// Rejects names that would change the path they are joined into: empty ones and those with a
// slash, a backslash or a null character.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

} // namespace

QString signaturePictureFor(const QString &doctorName)
{
    const QString data = platform::dataFolder();
    if (isPlainFileName(doctorName)) {
        const QString own = data + QStringLiteral("/签名/") + doctorName + QStringLiteral(".png");
        if (QFileInfo(own).isFile())
            return own;
    }
    // Returned without a look at the disk, so callers must test that the file exists.
    return data + QStringLiteral("/签名.png");
}

void onMenuInsertPicture()
{
    if (mainWindow().高级选择夹_主->currentPage() != 1)
        return;
    const QString path = platform::openFileDialog(QString(), documentsFolder(),
                                                  QStringLiteral("*.jpg (*.jpg);;*.bmp (*.bmp);;*.jpeg (*.jpeg)"));
    if (path.isEmpty())
        return;
    const QSize size = pictureSize(path);
    // Also true when just one side is 0, so an unreadable file and a picture without area end here
    // alike.
    if (size.isEmpty()) {
        platform::messageBox(QStringLiteral("  无法读取图片文件！"), 16);
        return;
    }
    // The arguments are left, top, right and bottom: a picture of 640 by 480 fills
    // (200,200)-(840,680).
    mainDocumentObject->insertPicture(200, 200, 200 + size.width(), 200 + size.height(), path);
}

void onMenuInsertSignature()
{
    // Looked up afresh on each call, so a change of user or a newly added file takes effect at
    // once.
    signaturePicturePath = signaturePictureFor(currentUser.doctorName);
    if (!QFileInfo(signaturePicturePath).isFile()) {
        platform::messageBox(QStringLiteral("未发现医师签名图片文件!"), 16);
        return;
    }
    mainDocumentObject->insertPicture(100, 100, 300, 200, signaturePicturePath);
}

void onMenuSpecialSymbols()
{
    platform::package::特殊符号窗口();
}

} // namespace records
