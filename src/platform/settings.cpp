#include "platform/settings.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>
#include <sys/stat.h>

#include "platform/asciicase.h"

namespace platform {
namespace {

// What tells one state of the file on disk from another.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp &) const = default;
};

bool stampOf(const QString &filePath, FileStamp *stamp)
{
    struct stat info {};
    if (::stat(QFile::encodeName(filePath).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp->device = info.st_dev;
    stamp->inode = info.st_ino;
    stamp->size = info.st_size;
    stamp->modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp->changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return true;
}

// File times advance in coarse steps (and by whole seconds on some file systems), so a
// file changed again within the same step keeps its stamp. A copy read less than this
// long after the file's last change is used once and read anew the next time.
constexpr qint64 kStampStepNs = 2'000'000'000;

QString decode(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder gb("GB18030");
        text = gb.decode(bytes);
    }
    return text;
}

// "[name]" gives name; anything else gives a null text.
QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.front() == u'[' && t.back() == u']')
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

// For a "key=value" line: the key, folded, and the value. False for other lines.
bool splitKeyLine(const QString &line, QString *foldedKey, QString *value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return false;
    *foldedKey = foldAsciiCase(line.left(eq).trimmed());
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

QString entryName(const QString &foldedSection, const QString &foldedKey)
{
    return foldedSection + QChar(0) + foldedKey;
}

struct ParsedFile {
    FileStamp stamp;
    bool trusted = false; // false: the stamp may not show the next change (see kStampStepNs)
    QStringList lines;
    QHash<QString, QString> values; // entryName -> value of the first such key in its section
};

void parse(const QString &text, ParsedFile *parsed)
{
    // Line ends cut per line: QString::replace of "\r\n" is far slower on a large file.
    parsed->lines = text.split(u'\n');
    for (QString &line : parsed->lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!parsed->lines.isEmpty() && parsed->lines.last().isEmpty())
        parsed->lines.removeLast();
    QString section;
    bool inSection = false;
    for (const QString &line : std::as_const(parsed->lines)) {
        const QString name = sectionName(line);
        if (!name.isNull()) {
            section = foldAsciiCase(name);
            inSection = true;
            continue;
        }
        QString key, value;
        // The first of a key repeated in its section is the one that counts.
        if (inSection && splitKeyLine(line, &key, &value) && !parsed->values.contains(entryName(section, key)))
            parsed->values.insert(entryName(section, key), value);
    }
}

// The parsed files by path; the program reads one settings file, so this stays small.
QHash<QString, ParsedFile> &parsedFiles()
{
    static QHash<QString, ParsedFile> files;
    return files;
}

// The file as it is on disk now, read only when it changed; nullptr when there is none.
const ParsedFile *currentFile(const QString &filePath)
{
    QHash<QString, ParsedFile> &files = parsedFiles();
    FileStamp stamp;
    if (!stampOf(filePath, &stamp)) {
        files.remove(filePath);
        return nullptr;
    }
    const auto cached = files.constFind(filePath);
    if (cached != files.cend() && cached->trusted && cached->stamp == stamp)
        return &*cached;

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        files.remove(filePath);
        return nullptr;
    }
    ParsedFile parsed;
    parse(decode(file.readAll()), &parsed);
    // Stamped as it was before reading: a change while reading shows as a change next time.
    parsed.stamp = stamp;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000000;
    parsed.trusted = now - std::max(stamp.modifiedNs, stamp.changedNs) > kStampStepNs;
    return &*files.insert(filePath, std::move(parsed));
}

} // namespace

QString readSetting(const QString &filePath, const QString &section, const QString &key,
                    const QString &defaultValue)
{
    const ParsedFile *file = currentFile(filePath);
    if (!file)
        return defaultValue;
    return file->values.value(entryName(foldAsciiCase(section), foldAsciiCase(key)), defaultValue);
}

bool writeSetting(const QString &filePath, const QString &section, const QString &key,
                  const QString &value)
{
    const ParsedFile *file = currentFile(filePath);
    const bool existed = file != nullptr;
    // A file that is there but cannot be read is never replaced by one holding this key only.
    if (!existed && QFile::exists(filePath))
        return false;
    QStringList lines = existed ? file->lines : QStringList();
    const QString foldedSection = foldAsciiCase(section);
    const QString foldedKey = foldAsciiCase(key);
    const QString entry = key + u'=' + value;
    qsizetype sectionStart = -1, sectionEnd = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
        if (!name.isNull()) {
            if (sectionStart >= 0 && sectionEnd < 0)
                sectionEnd = i;
            if (sectionStart < 0 && foldAsciiCase(name) == foldedSection)
                sectionStart = i;
            continue;
        }
        QString lineKey;
        if (sectionStart >= 0 && sectionEnd < 0 && splitKeyLine(lines[i], &lineKey, nullptr)
            && lineKey == foldedKey) {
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
        while (at > sectionStart + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, entry);
    } else if (sectionStart == -1) {
        lines << u'[' + section + u']' << entry;
    }

    parsedFiles().remove(filePath);
    QSaveFile out(filePath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!existed)
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return out.commit();
}

} // namespace platform
