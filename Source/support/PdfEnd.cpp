/*
 * Checks the tail of a PDF by walking backwards from the last byte, with "end" marking what is
 * still unread. For "startxref 1234 %%EOF" it steps over the marker, reads 1234, steps over the
 * keyword and then looks for "xref" at byte 1234.
 */
#include "support/PdfEnd.h"

namespace Zv {

namespace {
bool isPdfSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}
} // namespace

bool pdfEndsWhole(const QByteArray& bytes)
{
    // The end: "startxref", the offset's digits, "%%EOF", with white space between and after.
    int end = bytes.size();
    while (end > 0 && isPdfSpace(bytes.at(end - 1)))
        --end;
    static const QByteArray eof("%%EOF");
    if (end < eof.size() || bytes.mid(end - eof.size(), eof.size()) != eof)
        return false;
    end -= eof.size();
    while (end > 0 && isPdfSpace(bytes.at(end - 1)))
        --end;
    int digits = end;
    // At most 18 digits are taken, which fits a qint64; a longer number leaves a digit where the
    // keyword must end and fails.
    while (digits > 0 && bytes.at(digits - 1) >= '0' && bytes.at(digits - 1) <= '9' && end - digits < 18)
        --digits;
    if (digits == end)
        return false;
    bool number = false;
    const qint64 offset = bytes.mid(digits, end - digits).toLongLong(&number);
    end = digits;
    while (end > 0 && isPdfSpace(bytes.at(end - 1)))
        --end;
    static const QByteArray startxref("startxref");
    if (!number || end < startxref.size() || bytes.mid(end - startxref.size(), startxref.size()) != startxref)
        return false;
    return offset >= 0 && offset < end - startxref.size() && bytes.mid(int(offset), 4) == "xref";
}

} // namespace Zv
