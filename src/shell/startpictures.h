#pragma once
// The start page's two background pictures, stored with the program.
#include <QPixmap>
#include <memory>

#include "platform/ui/pictureahead.h"

namespace shell {

// Drawn on a worker thread from this call on.
std::unique_ptr<platform::PictureDrawnAhead> drawInpatientStartPictureAhead(); // 1024 x 728
QPixmap outpatientStartPicture();  // 960 x 632

// Picture indexes of the start-page objects' templates.
constexpr int kStartObjectAtRest = 0;
constexpr int kStartObjectPointedAt = 1;

} // namespace shell
