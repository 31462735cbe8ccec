/*
 * Reads and writes single INI values by working on the whole file as a list of lines. Both
 * readSetting and writeSetting use readLines for decoding and the same two helpers to recognise
 * sections and keys, so they agree on what a line means. Nothing is cached: each call reads the
 * file again.
 */
#include "platform/settings.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace platform {
namespace {

QStringList readLines(const QString &filePath, bool *exists)
{
    QFile file(filePath);
    *exists = file.open(QIODevice::ReadOnly);
    if (!*exists)
        return {};
    QByteArray bytes = file.readAll();
    // A byte order mark left in place would stop a header on the first line from starting with a
    // bracket.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // UTF-8 is tried first because its decoder reports malformed bytes; only then is the text
    // decoded again as GB18030.
    if (utf8.hasError()) {
        QStringDecoder gb("GB18030");
        text = gb.decode(bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // Text ending in a newline splits into one extra empty item. Dropping it keeps writeSetting
    // from adding a blank line on each save.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "[name]" gives name; anything else gives a null text.
QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.front() == u'[' && t.back() == u']')
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

// Splits at the first equals sign, so "a=b=c" has the key a and the value "b=c". The key
// comparison is case-sensitive.
bool isKeyLine(const QString &line, const QString &key, QString *value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.trimmed().startsWith(u';') || line.trimmed().startsWith(u'#'))
        return false;
    if (line.left(eq).trimmed() != key)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

} // namespace

QString readSetting(const QString &filePath, const QString &section, const QString &key,
                    const QString &defaultValue)
{
    bool exists = false;
    const QStringList lines = readLines(filePath, &exists);
    bool inSection = false;
    for (const QString &line : lines) {
        const QString name = sectionName(line);
        if (!name.isNull()) {
            inSection = (name == section);
            continue;
        }
        QString value;
        // The first match wins, and a key with nothing after the equals sign gives an empty text,
        // not the default.
        if (inSection && isKeyLine(line, key, &value))
            return value;
    }
    return defaultValue;
}

bool writeSetting(const QString &filePath, const QString &section, const QString &key,
                  const QString &value)
{
    bool exists = false;
    QStringList lines = readLines(filePath, &exists);
    const QString entry = key + u'=' + value;
    // sectionStart is -1 until the section is found, then its line index, and -2 once an existing
    // key has been replaced. sectionEnd is the index of the next header. Only the first section of
    // that name is considered.
    qsizetype sectionStart = -1, sectionEnd = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
        if (!name.isNull()) {
            if (sectionStart >= 0 && sectionEnd < 0)
                sectionEnd = i;
            if (name == section && sectionStart < 0)
                sectionStart = i;
            continue;
        }
        if (sectionStart >= 0 && sectionEnd < 0 && isKeyLine(lines[i], key, nullptr)) {
            lines[i] = entry;
            sectionStart = -2; // written
            break;
        }
    }
    if (sectionStart >= 0) {
        if (sectionEnd < 0)
            sectionEnd = lines.size();
        // Keep blank lines that separate sections after the new key.
        qsizetype at = sectionEnd;
        // With [a], x=1, a blank line and [b], the section starts at 0 and ends at 3; at steps
        // back to 2, so the new key lands right below x=1. The bound keeps it below the header.
        while (at > sectionStart + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, entry);
    } else if (sectionStart == -1) {
        // Also the path for a missing file, whose list of lines is empty.
        lines << u'[' + section + u']' << entry;
    }

    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The whole file is written back as UTF-8 with CRLF line ends, so one read as GB18030 changes
    // encoding here.
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return file.commit();
}

} // namespace platform
