#pragma once
// The INI settings file: sections and keys written literally (Chinese included), UTF-8.
// A file written in GB18030 by an older editor is read too.
#include <QString>

namespace platform {

// The value of section/key, or defaultValue when the file, the section or the key is missing.
QString readSetting(const QString &filePath, const QString &section, const QString &key,
                    const QString &defaultValue = QString());
// Sets section/key to value, keeping every other line of the file as it is.
bool writeSetting(const QString &filePath, const QString &section, const QString &key,
                  const QString &value);

} // namespace platform
