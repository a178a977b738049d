#include "certificates/HeaderRows.h"

#include "certificates/TextLayoutBasics.h"

#include <QFont>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

using Ink = HeaderRows::Ink;

namespace {

// The state styleSheet() gives the first block of every <th> cell.
const int headerCellState = 0x7468;

Ink joined(Ink a, Ink b)
{
    if (a == Ink::Other || b == Ink::Other)
        return Ink::Other;
    return a == Ink::Bold || b == Ink::Bold ? Ink::Bold : Ink::Empty;
}

// What a cell holds: a frame within it is something else than bold text.
Ink inkOf(const QTextTableCell& cell)
{
    Ink ink = Ink::Empty;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
        ink = joined(ink, it.currentFrame() ? Ink::Other : HeaderRows::inkOf(it.currentBlock()));
    return ink;
}

Ink inkOfRow(const QTextTable* table, int row)
{
    Ink ink = Ink::Empty;
    for (const QTextTableCell& cell : TextLayoutBasics::cellsOfRow(table, row))
        ink = joined(ink, inkOf(cell));
    return ink;
}

// A row whose every cell is a <th> cell.
bool isHeaderCellRow(const QTextTable* table, int row)
{
    const QVector<QTextTableCell> cells = TextLayoutBasics::cellsOfRow(table, row);
    return !cells.isEmpty() && std::all_of(cells.cbegin(), cells.cend(), [](const QTextTableCell& cell) {
        const QTextFrame::iterator first = cell.begin();
        return !first.atEnd() && !first.currentFrame() && first.currentBlock().userState() == headerCellState;
    });
}

} // namespace

Ink HeaderRows::inkOf(const QTextBlock& block)
{
    Ink ink = Ink::Empty;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QString text = fragment.text();
        if (text.contains(QChar::ObjectReplacementCharacter))
            return Ink::Other;
        if (text.trimmed().isEmpty())
            continue;
        if (fragment.charFormat().fontWeight() < QFont::DemiBold)
            return Ink::Other;
        ink = Ink::Bold;
    }
    return ink;
}

int HeaderRows::of(const QTextTable* table)
{
    int leading = 0;
    while (leading < table->rows() && (inkOfRow(table, leading) == Ink::Bold || isHeaderCellRow(table, leading)))
        ++leading;
    const int rows = qMax(leading, table->format().headerRowCount());
    return rows < table->rows() ? rows : 0;
}

QString HeaderRows::styleSheet()
{
    return QStringLiteral("th { -qt-user-state: %1; }").arg(headerCellState);
}
