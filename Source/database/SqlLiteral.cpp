/*
 * Writes a value as literal text to be placed in an SQL statement, in the syntax of the database
 * type. The append method chooses by the variant's type: byte arrays, doubles and texts outside
 * SQL Server are built in a byte buffer by the helpers below and then added to the statement. SQL
 * Server texts and the types without a case of their own go to the Qt driver's formatter.
 */
#include "database/SqlLiteral.h"

#include "database/DatabaseType.h"

#include <QSqlDriver>
#include <QSqlField>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
QString driverLiteral(const QVariant& value, const QSqlDriver* driver)
{
    // The field exists only to carry the value and its type to the driver, which is dereferenced
    // here and so must not be null.
    QSqlField field(QString(), value.type());
    field.setValue(value);
    return driver->formatValue(field, false);
}

void appendQuoted(QByteArray& statement, const char* begin, const char* end)
{
    statement += '\'';
    // Each part is copied up to and including its quote, then a second quote is added: O'Neil
    // becomes 'O''Neil'.
    for (const char* part = begin; part < end;) {
        const char* quote = static_cast<const char*>(std::memchr(part, '\'', size_t(end - part)));
        const char* stop = quote ? quote + 1 : end;
        statement.append(part, int(stop - part));
        if (quote)
            statement += '\'';
        part = stop;
    }
    statement += '\'';
}
} // namespace

QString SqlLiteral::of(const QVariant& value, const QSqlDriver* driver, int databaseType)
{
    QString literal;
    append(literal, value, driver, databaseType);
    return literal;
}

void SqlLiteral::append(QString& statement, const QVariant& value, const QSqlDriver* driver, int databaseType)
{
    const bool msSql = databaseType == MsSqlDatabaseType;
    const int type = value.userType();
    // A null byte array is let through unless the database is SQL Server, and comes out below as
    // the empty blob X''.
    if (value.isNull() && !(type == QMetaType::QByteArray && !msSql)) {
        statement += QLatin1String("NULL");
        return;
    }
    QByteArray literal;
    switch (type) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        appendBlob(literal, bytes.constData(), bytes.size(), databaseType);
        statement += QLatin1String(literal);
        return;
    }
    case QMetaType::QString:
        if (msSql) {
            // The N prefix makes it a Unicode literal; without it SQL Server would convert the
            // text to a code page.
            statement += QLatin1Char('N');
            statement += driverLiteral(value, driver);
        } else {
            const QByteArray text = value.toString().toUtf8();
            appendSqliteText(literal, text.constData(), text.size());
            statement += QString::fromUtf8(literal);
        }
        return;
    case QMetaType::Double:
        appendReal(literal, value.toDouble());
        statement += QLatin1String(literal);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        statement += value.toString();
        return;
    default:
        statement += driverLiteral(value, driver);
        return;
    }
}

// Line breaks are written as char() calls joined to the quoted parts, so the literal itself stays
// on one line: a, line feed, b gives 'a'||char(10)||'b'. Scanning bytes is sound because UTF-8
// uses no byte below 0x80 inside a multi-byte character.
void SqlLiteral::appendSqliteText(QByteArray& statement, const char* utf8, int size)
{
    const char* const end = utf8 + size;
    // The loop below writes nothing for an empty text, which would leave a hole in the statement.
    if (size == 0) {
        statement += "''";
        return;
    }
    bool first = true;
    for (const char* part = utf8; part < end;) {
        const char* stop = part;
        while (stop < end && *stop != '\r' && *stop != '\n')
            ++stop;
        if (stop > part) {
            if (!first)
                statement += "||";
            appendQuoted(statement, part, stop);
            first = false;
        }
        for (; stop < end && (*stop == '\r' || *stop == '\n'); ++stop) {
            if (!first)
                statement += "||";
            statement += *stop == '\r' ? "char(13)" : "char(10)";
            first = false;
        }
        part = stop;
    }
}

void SqlLiteral::appendBlob(QByteArray& statement, const char* bytes, int size, int databaseType)
{
    static const char digits[] = "0123456789abcdef";
    const bool msSql = databaseType == MsSqlDatabaseType;
    statement += msSql ? "0x" : "X'";
    const int start = statement.size();
    // Room for two digits a byte is made first, and the pointer is taken only afterwards because
    // resizing may move the buffer.
    statement.resize(start + 2 * size);
    char* out = statement.data() + start;
    for (int i = 0; i < size; ++i) {
        const uchar byte = uchar(bytes[i]);
        *out++ = digits[byte >> 4];
        *out++ = digits[byte & 0x0f];
    }
    if (!msSql)
        statement += '\'';
}

void SqlLiteral::appendInteger(QByteArray& statement, qint64 value)
{
    char digits[24];
    // Digits come out lowest first, so the buffer is filled from its end; 24 characters hold the
    // 19 digits and sign of any qint64.
    char* out = digits + sizeof digits;
    // Negative values are turned into digits as negatives, so that the smallest one has no
    // positive counterpart to overflow.
    qint64 rest = value;
    // The test comes last so that zero still yields one digit.
    do {
        const int digit = int(rest % 10);
        *--out = char('0' + (digit < 0 ? -digit : digit));
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--out = '-';
    statement.append(out, int(digits + sizeof digits - out));
}

void SqlLiteral::appendReal(QByteArray& statement, double value)
{
    if (std::isinf(value)) {
        // SQLite has no literal for infinity, but reads a number too large for a double as one.
        statement += value < 0 ? "-1e999" : "1e999";
        return;
    }
    // The form QVariant gives a double, which is what the drivers write: the shortest digits
    // that read back as the same double, in decimal form unless the exponent form is shorter
    // (and always for an exponent below -4), the exponent with at least two digits, and zero
    // without a sign.
    char text[32];
    // The last byte is held back for the terminator, which to_chars does not write and atoi needs.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific);
    *written.ptr = '\0';
    const char* at = text;
    const bool negative = *at == '-';
    if (negative)
        ++at;
    char digits[20];
    int count = 0;
    for (; *at != 'e'; ++at) {
        if (*at != '.')
            digits[count++] = *at;
    }
    const int exponent = std::atoi(at + 1);
    while (count > 1 && digits[count - 1] == '0')
        --count;
    if (count == 1 && digits[0] == '0') {
        statement += '0';
        return;
    }
    // For 1234.5 the digits are 12345 and the exponent 3, so the point falls after 4 digits.
    const int point = exponent + 1; // digits before the decimal point
    bool exponentForm = point - 1 < -4;
    if (point > 0) {
        // This is an estimate of the exponent form's length, against which the exponent is
        // weighed. For 1e6 it is 1+4+1=6 and the exponent 6 reaches it, giving 1e+06; for 1.2e6 it
        // is 7, so 1200000 is written.
        int decimalLength = count + 4 + (point <= 10 ? 1 : point > 100 ? 2 : 1);
        if (count > point)
            ++decimalLength;
        exponentForm = point - 1 >= decimalLength;
    }
    if (negative)
        statement += '-';
    if (exponentForm) {
        statement += digits[0];
        if (count > 1) {
            statement += '.';
            statement.append(digits + 1, count - 1);
        }
        statement += exponent < 0 ? "e-" : "e+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            statement += '0';
        appendInteger(statement, magnitude);
    } else if (point <= 0) {
        // For 0.00012 the digits are 12 and point is -3, so three zeros go before them.
        statement += "0.";
        statement.append(-point, '0');
        statement.append(digits, count);
    } else if (point >= count) {
        // A whole number is filled up with zeros to its point: digits 12 with point 7 take five.
        statement.append(digits, count);
        statement.append(point - count, '0');
    } else {
        statement.append(digits, point);
        statement += '.';
        statement.append(digits + point, count - point);
    }
}
