/*
 * Both directions make one pass into a new array; the decoder's only state is a pending-mark flag,
 * which the one-argument form starts at false and drops at the end.
 */
#include "support/Escaping.h"

namespace Zv {

namespace {
const char kEscape = char(0x7F);
}

QByteArray escape(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 8 + 4);
    for (const char c : bytes) {
        switch (quint8(c)) {
        case 0x02:
            out.append(kEscape).append(char(0xF2));
            break;
        case 0x03:
            out.append(kEscape).append(char(0xF3));
            break;
        case 0x7F:
            out.append(kEscape).append(kEscape);
            break;
        default:
            out.append(c);
        }
    }
    return out;
}

QByteArray unescape(const QByteArray& bytes)
{
    bool afterEscape = false;
    return unescape(bytes, &afterEscape);
}

QByteArray unescape(const QByteArray& bytes, bool* afterEscape)
{
    QByteArray out;
    // Decoding never lengthens the data, so the output takes the input's size, is written through
    // a raw pointer and is cut to the bytes written: 41 7F F2 42 fills three of four.
    out.resize(bytes.size());
    char* dst = out.data();
    bool marked = *afterEscape;
    for (const char c : bytes) {
        if (marked) {
            marked = false;
            switch (quint8(c)) {
            case 0xF2: *dst++ = 0x02; break;
            case 0xF3: *dst++ = 0x03; break;
            case 0x7F: *dst++ = kEscape; break;
            default: *dst++ = 0x00;
            }
        } else if (c == kEscape) {
            marked = true;
        } else {
            *dst++ = c;
        }
    }
    *afterEscape = marked;
    out.resize(int(dst - out.constData()));
    return out;
}

} // namespace Zv
