// Builds the pinyin initials table of the companion library from the Unihan readings
// (Unihan_Readings.txt.bz2) and the surname reading list, as C++ source.
//
//   quorvel-makeinitials <Unihan_Readings.txt.bz2> <surnames.txt> <output.cpp>
//
// For each character: the initial of its first kMandarin reading (the most common one),
// then the other initials of its kMandarin, kXHC1983 and kTGHZ2013 readings in the order
// they appear. A character without kMandarin takes its first reading of those two or of
// kHanyuPinyin. Each surname reading must be one of the character's Unihan readings; the
// first character of a surname is marked in the table (bit 0x80).
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <bzlib.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct Readings {
    QStringList mandarin, xhc, tghz, hanyu; // toned pinyin syllables
};

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "quorvel-makeinitials: %s\n", qPrintable(message));
    std::exit(1);
}

QByteArray readBzip2(const QString &path)
{
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        die(QStringLiteral("cannot open %1").arg(path));
    int status = BZ_OK;
    BZFILE *bz = BZ2_bzReadOpen(&status, file, 0, 0, nullptr, 0);
    if (status != BZ_OK)
        die(QStringLiteral("%1 is not bzip2").arg(path));
    QByteArray data;
    char buffer[1 << 16];
    while (status == BZ_OK) {
        const int n = BZ2_bzRead(&status, bz, buffer, sizeof buffer);
        if (status != BZ_OK && status != BZ_STREAM_END)
            die(QStringLiteral("%1 is damaged").arg(path));
        data.append(buffer, n);
    }
    BZ2_bzReadClose(&status, bz);
    std::fclose(file);
    return data;
}

// The syllables of one field value: "zhǎng cháng" (kMandarin), "0121.040:cháng 1456.020:zhǎng"
// (dictionary positions before the colon), "10009.030:wàn,mò" (several readings).
QStringList syllables(const QString &value)
{
    QStringList result;
    for (const QString &token : value.split(u' ', Qt::SkipEmptyParts)) {
        const QString readings = token.mid(token.lastIndexOf(u':') + 1);
        for (const QString &r : readings.split(u',', Qt::SkipEmptyParts))
            result << r;
    }
    return result;
}

// A syllable without tone marks, ü written u: "lǚ" -> "lu".
QString plain(const QString &syllable)
{
    QString result;
    for (const QChar c : syllable.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            result += c.toLower();
    }
    return result.replace(u'v', u'u');
}

char initialOf(const QString &syllable)
{
    const QString p = plain(syllable);
    if (p.isEmpty() || p[0] < u'a' || p[0] > u'z')
        return 0;
    return char(p[0].unicode());
}

QMap<char32_t, Readings> parseUnihan(const QByteArray &data)
{
    QMap<char32_t, Readings> table;
    for (const QByteArray &line : data.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 3 || !parts[0].startsWith("U+"))
            continue;
        bool ok = false;
        const char32_t cp = char32_t(parts[0].mid(2).toUInt(&ok, 16));
        if (!ok)
            continue;
        const QString value = QString::fromUtf8(parts[2]);
        if (parts[1] == "kMandarin")
            table[cp].mandarin = syllables(value);
        else if (parts[1] == "kXHC1983")
            table[cp].xhc = syllables(value);
        else if (parts[1] == "kTGHZ2013")
            table[cp].tghz = syllables(value);
        else if (parts[1] == "kHanyuPinyin")
            table[cp].hanyu = syllables(value);
    }
    return table;
}

// The character's initials, most common first, each once.
QByteArray initialsOf(const Readings &r)
{
    QStringList ordered = r.mandarin;
    if (ordered.isEmpty()) {
        const QStringList fallback = !r.xhc.isEmpty() ? r.xhc : !r.tghz.isEmpty() ? r.tghz : r.hanyu;
        if (!fallback.isEmpty())
            ordered << fallback.first();
    }
    ordered << r.xhc << r.tghz;
    QByteArray letters;
    for (const QString &s : ordered) {
        const char c = initialOf(s);
        if (c && !letters.contains(c))
            letters += c;
    }
    return letters;
}

struct Surname {
    char32_t first = 0, second = 0;
    QByteArray letters;
    QString text;
};

QList<Surname> parseSurnames(const QString &path, const QMap<char32_t, Readings> &unihan)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        die(QStringLiteral("cannot open %1").arg(path));
    QList<Surname> list;
    int lineNumber = 0;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString where = QStringLiteral("%1:%2").arg(path).arg(lineNumber);
        QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QList<uint> chars = fields.isEmpty() ? QList<uint>() : fields.takeFirst().toUcs4();
        if (chars.isEmpty() || chars.size() > 2 || chars.size() != fields.size())
            die(QStringLiteral("%1: want a surname of one or two characters and one syllable each").arg(where));
        Surname s;
        s.text = line;
        for (int i = 0; i < chars.size(); ++i) {
            const Readings r = unihan.value(chars[i]);
            QStringList known = r.mandarin + r.xhc + r.tghz + r.hanyu;
            bool found = false;
            for (const QString &k : known)
                found = found || plain(k) == plain(fields[i]);
            if (!found)
                die(QStringLiteral("%1: %2 is not a reading of that character").arg(where, fields[i]));
            s.letters += initialOf(fields[i]);
        }
        s.first = chars[0];
        s.second = chars.size() > 1 ? chars[1] : 0;
        list << s;
    }
    // By first character; a two-character surname before a one-character one.
    std::sort(list.begin(), list.end(), [](const Surname &a, const Surname &b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        die(QStringLiteral("usage: quorvel-makeinitials <Unihan_Readings.txt.bz2> <surnames.txt> <output.cpp>"));
    const QMap<char32_t, Readings> unihan = parseUnihan(readBzip2(QString::fromLocal8Bit(argv[1])));
    if (unihan.isEmpty())
        die(QStringLiteral("no readings in %1").arg(QString::fromLocal8Bit(argv[1])));
    const QList<Surname> surnames = parseSurnames(QString::fromLocal8Bit(argv[2]), unihan);

    // Pages of 256 code points; page 0 is all zeros and stands for every page without readings.
    QList<QByteArray> pages{QByteArray(256, '\0')};
    QHash<QByteArray, int> pageNumbers{{pages[0], 0}};
    QList<int> pageOf;
    QList<QPair<char32_t, QByteArray>> polyphones;
    QMap<char32_t, QByteArray> letters;
    for (auto it = unihan.cbegin(); it != unihan.cend(); ++it) {
        const QByteArray l = initialsOf(it.value());
        if (!l.isEmpty())
            letters.insert(it.key(), l);
    }
    const char32_t last = letters.isEmpty() ? 0 : letters.lastKey();
    for (char32_t base = 0; base <= last; base += 256) {
        QByteArray page(256, '\0');
        for (auto it = letters.lowerBound(base); it != letters.cend() && it.key() < base + 256; ++it) {
            page[int(it.key() - base)] = it.value()[0];
            if (it.value().size() > 1)
                polyphones << qMakePair(it.key(), it.value());
        }
        for (const Surname &sn : surnames) {
            if (sn.first >= base && sn.first < base + 256)
                page[int(sn.first - base)] = char(page[int(sn.first - base)] | 0x80);
        }
        if (!pageNumbers.contains(page)) {
            pageNumbers.insert(page, int(pages.size()));
            pages << page;
        }
        pageOf << pageNumbers.value(page);
    }

    QByteArray out;
    out += "// Generated by quorvel-makeinitials from Unihan_Readings.txt and surnames.txt. Do not edit.\n";
    out += "#include \"initialstable.h\"\n\nnamespace initials {\n\n";
    out += "const std::uint16_t kPageOf[] = {";
    for (int i = 0; i < pageOf.size(); ++i)
        out += (i % 24 ? " " : "\n    ") + QByteArray::number(pageOf[i]) + ",";
    out += "\n};\nconst std::size_t kPageOfCount = sizeof kPageOf / sizeof kPageOf[0];\n\n";
    out += "const std::uint8_t kPages[][256] = {\n";
    for (const QByteArray &page : pages) {
        out += "    {";
        for (int i = 0; i < 256; ++i)
            out += (i ? "," : "") + QByteArray::number(uchar(page[i]));
        out += "},\n";
    }
    out += "};\n\n";
    out += "const Polyphone kPolyphones[] = {\n";
    for (const auto &p : polyphones)
        out += "    {0x" + QByteArray::number(uint(p.first), 16) + ", \"" + p.second + "\"},\n";
    out += "};\nconst std::size_t kPolyphoneCount = sizeof kPolyphones / sizeof kPolyphones[0];\n\n";
    out += "const Surname kSurnames[] = {\n";
    for (const Surname &s : surnames)
        out += "    {0x" + QByteArray::number(uint(s.first), 16) + ", 0x" + QByteArray::number(uint(s.second), 16)
               + ", \"" + s.letters + "\"}, // " + s.text.toUtf8() + "\n";
    out += "};\nconst std::size_t kSurnameCount = sizeof kSurnames / sizeof kSurnames[0];\n\n";
    out += "} // namespace initials\n";

    QSaveFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        die(QStringLiteral("cannot write %1").arg(QString::fromLocal8Bit(argv[3])));
    return 0;
}
