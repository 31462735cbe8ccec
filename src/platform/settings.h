#pragma once
// The INI settings file: sections and keys written literally (Chinese included), UTF-8.
// A file written in GB18030 by an older editor is read too. Sections and keys match without
// regard to the case of ASCII letters ("Value=" is the key "value"), as INI files do on the
// desktop the file format comes from; they are written as the caller spells them.
//
// The file is read and decoded once per change: later reads take the parsed copy as long as
// the file on disk is the same (same file, size and modification time).
#include <QString>

namespace platform {

// The value of section/key, or defaultValue when the file, the section or the key is missing.
QString readSetting(const QString &filePath, const QString &section, const QString &key,
                    const QString &defaultValue = QString());
// Sets section/key to value, keeping every other line of the file as it is. A new file is
// made readable and writable by its owner only.
bool writeSetting(const QString &filePath, const QString &section, const QString &key,
                  const QString &value);

} // namespace platform
