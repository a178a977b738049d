#pragma once

#include <QList>
#include <QString>

// The reference graph text file: blocks that begin with "[REFGRAPH]", each
// "[REFGRAPH]" "," name "," count "," then the values separated by commas, blanks or line
// breaks in any mix, then one last token that ends the block (written "[END]"). Any text before
// the first marker forms a block of its own.
namespace RefGraphImport {

struct Block
{
    QString name;
    int numPoints = 0;
    QString points;     // the values joined by ","
    bool accepted = false; // the points hold whole numbers, two per point
};

// The blocks of a file's text in file order; none for an empty text.
QList<Block> parse(const QString& text);

} // namespace RefGraphImport
