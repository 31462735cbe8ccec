#include "platform/database/resultrows.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <sqlite3.h>

#include "platform/database/sqlitehandle.h"

namespace platform::sqlite {
namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The numeric beginning of a text as a real, as the engine reads it: blanks first, a sign,
// digits with a point, an exponent; whatever follows is ignored, and no number is 0.
double textToReal(const char *begin, const char *end)
{
    const char *p = begin;
    while (p < end && isSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    const char *mantissa = p;
    qsizetype wholeDigits = 0, fractionZeros = 0;
    bool digits = false, nonZeroSeen = false;
    for (; p < end && isDigit(*p); ++p) {
        digits = true;
        nonZeroSeen = nonZeroSeen || *p != '0';
        if (nonZeroSeen)
            ++wholeDigits;
    }
    if (p < end && *p == '.') {
        for (++p; p < end && isDigit(*p); ++p) {
            digits = true;
            if (!nonZeroSeen && *p == '0')
                ++fractionZeros;
            nonZeroSeen = nonZeroSeen || *p != '0';
        }
    }
    if (!digits)
        return negative ? -0.0 : 0.0; // the engine keeps the sign of a zero
    qint64 exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char *q = p + 1;
        bool negativeExponent = false;
        if (q < end && (*q == '-' || *q == '+'))
            negativeExponent = *q++ == '-';
        const char *exponentDigits = q;
        for (; q < end && isDigit(*q); ++q)
            exponent = qMin<qint64>(exponent * 10 + (*q - '0'), 100000);
        if (q > exponentDigits) {
            p = q;
            if (negativeExponent)
                exponent = -exponent;
        } else {
            exponent = 0; // an "e" without digits is not part of the number
        }
    }
    double value = 0.0;
    const std::errc failure = std::from_chars(mantissa, p, value).ec;
    if (failure == std::errc::result_out_of_range) {
        // Beyond the range of a real: infinite when large, zero when small.
        const qint64 magnitude = (wholeDigits > 0 ? wholeDigits : -fractionZeros) + exponent;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (failure != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

// The integer beginning of a text, as the engine reads it: blanks, a sign and digits; the
// digits are summed in 64 bits without sign, and a sum beyond the signed range gives the
// largest or smallest integer.
qint64 textToInteger(const char *begin, const char *end)
{
    const char *p = begin;
    while (p < end && isSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    quint64 value = 0;
    for (; p < end && isDigit(*p); ++p)
        value = value * 10 + quint64(*p - '0');
    if (value > quint64(std::numeric_limits<qint64>::max()))
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return negative ? -qint64(value) : qint64(value);
}

// A real as the engine writes it as text ("12.5", "3.0", "1.0e+20").
QByteArray realText(double value)
{
    char text[40];
    sqlite3_snprintf(int(sizeof text), text, "%!.15g", value);
    return QByteArray(text);
}

qint64 wholePart(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

} // namespace

void ResultRows::clear()
{
    // Given back, not kept: a set that once held many rows may stay open a long time.
    names_ = {};
    cells_ = {};
    data_ = {};
    rows_ = 0;
    failed_ = false;
    error_.clear();
}

bool ResultRows::readAll(sqlite3_stmt *stmt)
{
    clear();
    const int columns = sqlite3_column_count(stmt);
    names_.reserve(columns);
    for (int i = 0; i < columns; ++i)
        names_ << QString::fromUtf8(sqlite3_column_name(stmt, i));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            Cell c;
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                c.type = Type::Integer;
                c.payload = sqlite3_column_int64(stmt, i);
                break;
            case SQLITE_FLOAT: {
                c.type = Type::Real;
                const double real = sqlite3_column_double(stmt, i);
                std::memcpy(&c.payload, &real, sizeof real);
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const bool isText = sqlite3_column_type(stmt, i) == SQLITE_TEXT;
                const void *data = isText ? static_cast<const void *>(sqlite3_column_text(stmt, i))
                                          : sqlite3_column_blob(stmt, i);
                c.type = isText ? Type::Text : Type::Bytes;
                c.size = sqlite3_column_bytes(stmt, i);
                c.payload = data_.size();
                if (data && c.size > 0)
                    data_.append(static_cast<const char *>(data), c.size);
                else
                    c.size = 0;
                break;
            }
            default:
                break;
            }
            cells_.append(c);
        }
        ++rows_;
    }
    if (rc != SQLITE_DONE) {
        failed_ = true;
        error_ = errorText(sqlite3_db_handle(stmt));
    }
    sqlite3_reset(stmt); // the read ends here
    return !failed_;
}

double ResultRows::realOf(const Cell &c) const
{
    double real;
    std::memcpy(&real, &c.payload, sizeof real);
    return real;
}

QVariant ResultRows::value(qsizetype row, int column) const
{
    const Cell &c = cell(row, column);
    switch (c.type) {
    case Type::Integer: return QVariant(c.payload);
    case Type::Real: return QVariant(realOf(c));
    case Type::Text: return QVariant(text(row, column));
    case Type::Bytes: return QVariant(bytes(row, column));
    case Type::Null: break;
    }
    return QVariant();
}

QString ResultRows::text(qsizetype row, int column) const
{
    const Cell &c = cell(row, column);
    switch (c.type) {
    case Type::Integer: return QString::number(c.payload);
    case Type::Real: return QString::fromLatin1(realText(realOf(c)));
    case Type::Text:
    case Type::Bytes: return QString::fromUtf8(dataOf(c), c.size);
    case Type::Null: break;
    }
    return QString();
}

double ResultRows::real(qsizetype row, int column) const
{
    const Cell &c = cell(row, column);
    switch (c.type) {
    case Type::Integer: return double(c.payload);
    case Type::Real: return realOf(c);
    case Type::Text:
    case Type::Bytes: return textToReal(dataOf(c), dataOf(c) + c.size);
    case Type::Null: break;
    }
    return 0.0;
}

qint64 ResultRows::integer(qsizetype row, int column) const
{
    const Cell &c = cell(row, column);
    switch (c.type) {
    case Type::Integer: return c.payload;
    case Type::Real: return wholePart(realOf(c));
    case Type::Text:
    case Type::Bytes: return textToInteger(dataOf(c), dataOf(c) + c.size);
    case Type::Null: break;
    }
    return 0;
}

QByteArray ResultRows::bytes(qsizetype row, int column) const
{
    const Cell &c = cell(row, column);
    switch (c.type) {
    case Type::Integer: return QByteArray::number(c.payload);
    case Type::Real: return realText(realOf(c));
    case Type::Text:
    case Type::Bytes: return c.size > 0 ? QByteArray(dataOf(c), c.size) : QByteArray();
    case Type::Null: break;
    }
    return QByteArray();
}

} // namespace platform::sqlite
