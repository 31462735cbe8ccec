/*
 * Converts Chinese text between the simplified and traditional scripts through OpenCC, and ASCII
 * between its half-width and full-width forms by shifting code points. Script conversion goes
 * through two process-wide converters, one per direction, each holding a library handle. The width
 * functions keep no state and change characters one for one, so the length of the text stays the
 * same.
 */
#include "package/calculations/textconversion.h"

#include <opencc.h>

namespace calculations {
namespace {

constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kFullWidthFirst = 0xFF01; // ！
constexpr char16_t kFullWidthLast = 0xFF5E;  // ～
// The distance between the two forms: 0xFF01 - 0xFEE0 is 0x21, "!", and 0xFF5E - 0xFEE0 is 0x7E,
// "~".
constexpr char16_t kFullWidthOffset = 0xFEE0;

// One OpenCC converter per direction, opened on first use and kept for the process: opening
// reads its dictionaries, which takes far longer than a conversion.
class Converter {
public:
    explicit Converter(const char *configuration) : configuration_(configuration) {}
    ~Converter()
    {
        if (opened())
            opencc_close(handle_);
    }
    // A copy would hold the same handle, and both destructors would close it.
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool convert(const QString &text, QString &result, QString *error)
    {
        // A failed open leaves the handle at its "not opened" value, so the next call tries again.
        if (!opened()) {
            handle_ = opencc_open(configuration_);
            if (!opened()) {
                if (error)
                    *error = QStringLiteral("无法打开繁简转换数据（%1）：%2")
                                 .arg(QString::fromUtf8(configuration_), QString::fromUtf8(opencc_error()));
                return false;
            }
        }
        const QByteArray input = text.toUtf8();
        char *converted = opencc_convert_utf8(handle_, input.constData(), size_t(input.size()));
        if (!converted) {
            if (error)
                *error = QStringLiteral("繁简转换失败：%1").arg(QString::fromUtf8(opencc_error()));
            return false;
        }
        // The converted buffer belongs to OpenCC's allocator: it is copied into the QString first,
        // then given back through the library's own function.
        result = QString::fromUtf8(converted);
        opencc_convert_utf8_free(converted);
        return true;
    }

private:
    bool opened() const { return handle_ != reinterpret_cast<opencc_t>(-1); }

    // Only the pointer is kept, so the string must outlive the converter, as the literals passed
    // below do.
    const char *configuration_;
    opencc_t handle_ = reinterpret_cast<opencc_t>(-1); // OpenCC's "not opened"
};

} // namespace

bool convertChineseScript(const QString &text, ChineseScript to, QString &result, QString *error)
{
    static Converter toTraditional(OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD);
    static Converter toSimplified(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP);
    return (to == ChineseScript::Traditional ? toTraditional : toSimplified).convert(text, result, error);
}

QString toHalfWidth(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() == kIdeographicSpace)
            c = QChar(u' ');
        else if (c.unicode() >= kFullWidthFirst && c.unicode() <= kFullWidthLast)
            c = QChar(char16_t(c.unicode() - kFullWidthOffset));
    }
    return out;
}

QString toFullWidth(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // The space needs its own case: shifted like the others it would become 0xFF00, not the
        // ideographic space 0x3000.
        if (c.unicode() == u' ')
            c = QChar(kIdeographicSpace);
        else if (c.unicode() > u' ' && c.unicode() <= u'~')
            c = QChar(char16_t(c.unicode() + kFullWidthOffset));
    }
    return out;
}

} // namespace calculations
