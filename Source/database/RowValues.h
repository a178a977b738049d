#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// How the row operations turn their arguments into bound values. An absent (null) text binds
// SQL NULL and an empty one binds ''.
namespace RowValues {

// The text without outer white space; an absent text stays absent, white space alone gives ''.
QString trimmed(const QString& text);
// NULL when the text is absent or empty, else the text unchanged.
QVariant textOrNull(const QString& text);
// NULL when the bytes are empty, else the bytes unchanged.
QVariant bytesOrNull(const QByteArray& bytes);

// The text in the form the database keeps it: what SQLite gives back of a text stored from UTF-16
// in its UTF-8 database, and stores again unchanged. A text taken from a file or an instrument is
// stored and compared in this form, so that a comparison made in C++ with a stored text finds it
// as a comparison in SQL would. SQLite takes a leading U+FEFF as a byte-order mark and drops it,
// and a leading U+FFFE as the mark of the other byte order: it drops it and reads the rest with
// each unit's bytes swapped. A surrogate followed by any unit is read as a pair with it (the high
// one's low ten bits, the next unit's low ten bits); a surrogate at the end, U+FFFE and U+FFFF
// come back as U+FFFD. Leading U+FEFF of what is left are dropped too, as storing it again would
// drop them. The text is returned unchanged (shared) when it is in that form already; a null text
// stays null.
QString stored(const QString& text);
// Whether the text is already in that form: stored() would give it back as it is.
bool isStored(const QString& text);
// A text value in the stored form; any other value unchanged.
QVariant stored(const QVariant& value);

} // namespace RowValues
