// 颜色选择: the platform colour chooser over colours held as 0xBBGGRR.
#include <QColor>
#include <QString>
#include <type_traits>

#include "packageexport.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"

namespace {

QColor fromBgr(int colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int toBgr(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace

// fullChooser asks for the chooser with custom colours; the platform chooser always has
// them, so every value gives the same window.
PACKAGE_EXPORT int 颜色选择(int colour, int fullChooser)
{
    QColor chosen;
    if (!platform::chooseColour(fromBgr(colour), chosen, QStringLiteral("颜色选择")) || !chosen.isValid())
        return colour;
    return toBgr(chosen);
}
PACKAGE_CHECK_TYPE(颜色选择);
