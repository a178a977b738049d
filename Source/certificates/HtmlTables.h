#pragma once

#include <QString>

// Reads the tables of a certificate's HTML as a browser does, before Qt's HTML reader takes it.
// Qt's reader puts a <table> met while a table is open, outside any of its cells, inside that
// table's last cell; so each table an author leaves unclosed nests in the one before, and Qt's
// layout, which lays a nested table out at least twice for each level around it, takes twice as
// long with every level, while each level's words break into ever narrower cells.
namespace HtmlTables {

// How many tables deep a table is laid out within others; a table deeper in is read as plain
// text: its rows one below the other, its cells' text side by side.
constexpr int deepestTable = 8;

// The HTML with its tables as a browser reads them:
//   - a <table> that begins where no cell (nor caption) of the open table is open ends that
//     table first (a browser reads the start of a table in a table's rows as the end of the open
//     one);
//   - a table left open to the end of the text that begins in a cell of another table left open
//     to the end ends that table first: the tables of an author who forgot every </td>, </tr> and
//     </table> stand one below the other, as meant, not each in the last cell of the one before;
//     a table that is closed keeps the tables inside it;
//   - a table deeper than deepestTable loses its table tags: its rows become lines and its cells
//     words of the cell around it, so that any text is laid out in time in proportion to its size.
// A cell ends at the next <td>, <th>, <tr>, row group or end of its table, as in a browser.
// Comments, the text of <style> and <script>, and quoted attribute values are skipped. Text
// whose tables are closed as written, none deeper than deepestTable, comes back unchanged.
QString asBrowserReads(const QString& html);

} // namespace HtmlTables
