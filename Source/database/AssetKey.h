#pragma once

#include <QString>

// The one rule by which an asset is stored and found again by its name and serial number, used by
// every download, file import and filing, the version-1 import and the asset page alike: the
// rule of RowKey (each text in its key form, RowKey::keyText), and a name or serial number that
// is absent, empty or white space alone is stored as the empty text. An instrument that pads a
// text with blanks, or sends none, so finds the asset it made before instead of making another
// one. Letter case counts.
namespace AssetKey {

// The text an asset's Name or SerialNo holds: its key form (RowKey::keyText); '' when absent,
// empty or blank.
QString storedText(const QString& text);

} // namespace AssetKey
