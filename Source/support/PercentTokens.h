#pragma once

#include <QList>
#include <QString>

namespace Zv {

// One piece of a text split at %NAME% references: literal text or the name of a reference.
struct PercentToken
{
    enum Kind { Literal = 0, Reference = 1 };

    int kind = Literal;
    QString text;

    bool operator==(const PercentToken& other) const { return kind == other.kind && text == other.text; }
};

// Splits the text into literal pieces and references delimited by open and close (searched
// case-sensitively). An opening delimiter without its closing one is dropped and the rest is
// literal; an empty reference ("%%") is kept only when keepEmpty is true.
QList<PercentToken> splitPercentTokens(const QString& text, const QString& open, const QString& close, bool keepEmpty);

} // namespace Zv
