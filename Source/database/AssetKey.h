#pragma once

#include <QString>

// The one rule by which an asset is stored and found again by its name and serial number, used by
// every download, file import and filing, the version-1 import and the asset page alike: the
// texts are taken as they are stored (in the form the database keeps them, RowValues::stored),
// without outer white space, and a name or serial number that is absent, empty or white space
// alone is the empty text. An instrument that pads a text with blanks, or sends none, so finds
// the asset it made before instead of making another one.
// Letter case counts.
namespace AssetKey {

// The text an asset's Name or SerialNo holds: in the stored form and trimmed; '' when absent,
// empty or blank.
QString storedText(const QString& text);

// The condition on the column (Name or SerialNo) that finds a stored text: "<column>=:<column>",
// the placeholder to be bound to the text, or for the empty text "(<column>='' OR <column> IS
// NULL)", without a placeholder, so that a NULL an older version stored is the empty text too.
QString condition(const char* column, bool emptyText);

} // namespace AssetKey
