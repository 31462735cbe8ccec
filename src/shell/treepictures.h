#pragma once
// The image list of the trees: picture n of a tree item is picture n of this list.
#include <QIcon>
#include <QList>

namespace shell {

// The ten tree pictures (0 to 9); a picture the program lacks stays empty.
QList<QIcon> treePictures();

} // namespace shell
