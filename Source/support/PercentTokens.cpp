/*
 * Cuts a text in one pass from left to right, where p is the end of the last closed reference and
 * b the next opening delimiter. With "%" as both delimiters, "a%X%b" gives literal a, reference X,
 * literal b.
 */
#include "support/PercentTokens.h"

namespace Zv {

QList<PercentToken> splitPercentTokens(const QString& text, const QString& open, const QString& close, bool keepEmpty)
{
    QList<PercentToken> tokens;
    int p = 0;
    int b = open.isEmpty() ? -1 : text.indexOf(open, 0, Qt::CaseSensitive);
    while (b >= 0) {
        if (b > p)
            tokens.append({PercentToken::Literal, text.mid(p, b - p)});
        b += open.size();
        const int c = close.isEmpty() ? -1 : text.indexOf(close, b, Qt::CaseSensitive);
        if (c < 0) {
            if (b < text.size())
                tokens.append({PercentToken::Literal, text.mid(b)});
            return tokens;
        }
        if (c > b || keepEmpty)
            tokens.append({PercentToken::Reference, text.mid(b, c - b)});
        // Continuing after the closing delimiter keeps it from being taken as the next opening
        // one.
        p = c + close.size();
        b = text.indexOf(open, p, Qt::CaseSensitive);
    }
    if (p < text.size())
        tokens.append({PercentToken::Literal, text.mid(p)});
    return tokens;
}

} // namespace Zv
