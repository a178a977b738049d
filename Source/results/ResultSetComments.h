#pragma once

class QPlainTextEdit;
class QString;
class QWidget;

// The comments of a result set as the results dialogs edit them (ResultSetRows::saveComments
// stores them).
namespace ResultSetComments {

const int MaxLength = 126;

// Cuts a text longer than MaxLength characters to that length after one warning on the parent.
// The cut makes the editor emit textChanged() again, now with a text that fits.
void keepWithinLimit(QPlainTextEdit* editor, QWidget* parent);

// Tells, on the parent, that the comments were not stored because another copy of the program
// deleted the result set meanwhile.
void tellGone(QWidget* parent);

} // namespace ResultSetComments
