#pragma once
// Helpers for writing statements safely: every value is bound, and the few names that
// come from settings enter a statement only quoted.
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace platform {

// "name" with inner quotes doubled: a table name from the settings file can never
// become SQL of its own.
QString quoteIdentifier(const QString &name);

// A value for a LIKE pattern whose own % and _ (and the escape \) match literally.
// Use with "LIKE ? ESCAPE '\'" and add only the wildcards the statement means.
QString escapeLike(const QString &value);

} // namespace platform
