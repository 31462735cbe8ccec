#pragma once
// Names compared as SQL names and INI keys are: ASCII letters without regard to case,
// every other character (Chinese, full-width letters) exactly.
#include <QString>

namespace platform {

// The text with A-Z turned into a-z and nothing else changed.
QString foldAsciiCase(const QString &text);

} // namespace platform
