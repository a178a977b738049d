#pragma once

#include <QString>

class QTextBlock;
class QTextTable;

// A table's header rows: the leading rows that head its columns, which a page continuing the
// table repeats above its rows. They are the rows it declares (<thead>), or its leading rows all
// in bold or all of <th> cells. The HTML import keeps no trace of <th> but its bold, which a
// template's style may undo: the default style sheet of a document to paginate (styleSheet())
// marks the first block of every <th> cell, so that a row of them is known by its mark.
class HeaderRows
{
public:
    // What text a block holds: nothing to read, only bold text, or anything else (plain text, an
    // image).
    enum class Ink { Empty, Bold, Other };
    static Ink inkOf(const QTextBlock& block);

    // How many leading rows head the table's columns; 0 when no row below them remains.
    static int of(const QTextTable* table);

    // The style sheet that marks the <th> cells; set before the HTML.
    static QString styleSheet();
};
