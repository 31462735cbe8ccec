/*
 * Shifts A to Z by 32 in a copy, leaving the caller's text unchanged.
 */
#include "platform/asciicase.h"

namespace platform {

QString foldAsciiCase(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

} // namespace platform
