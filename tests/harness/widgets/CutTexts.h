#pragma once

#include <QStringList>

class QHeaderView;
class QLineEdit;
class QTabBar;
class QTableView;
class QWidget;

// Texts a window shows that need more room than they are given, each as "<object name>: <text>"
// so that a failing check says what was cut. Only widgets shown at the time are looked at: labels
// on one line (plain text), line edits (the text they were given), buttons, check boxes and group
// box titles.
QStringList cutTexts(QWidget* window);

// Whether the text a line edit shows (a spin box's among them) needs more room than the line edit
// gives it, shown or not.
bool lineEditCut(const QLineEdit* edit);

// The headings of a header's shown sections that are narrower than their text needs.
QStringList cutHeadings(QHeaderView* header);

// The length a tab needs along its bar to show its title and icon whole: that of a bar of the
// same shape, font, style and icon size holding the tab alone.
int wholeTabLength(const QTabBar* bar, int index);

// The tabs of a bar that are not shown whole, each as "<title>: <why>": shorter along the bar
// than wholeTabLength (the title elided or squeezed), lying partly outside the bar, or under one
// of its scroll buttons.
QStringList cutTabs(const QTabBar* bar);

// The texts of a table column's cells in view that are wider than the room their cell gives them
// (the text a styled delegate shows, otherwise the display data).
QStringList cutCells(QTableView* table, int column);

// The headings of a table's shown columns that do not lie wholly within its viewport: columns
// that reach under the vertical scroll bar or past the edge need the horizontal scroll bar to be
// read.
QStringList columnsOutOfView(QTableView* table);

// The rows of a table that lie wholly within its viewport.
int wholeRows(const QTableView* table);
