#pragma once

#include "database/InstrumentSettings.h"

#include <optional>

class Database;
class QString;
class RowKey;

// The test instruments as the instruments dialog reads them. Reads whatever the SQL status; a
// failing statement is the query's report and gives no row.
namespace InstrumentRows {

// The type, serial number and line settings of the instrument; none when there is no such
// instrument.
std::optional<InstrumentSettings> settings(Database& database, int instrumentId);

// The find of an instrument again by its type and serial number (the rule of RowKey), the oldest
// first: every download's and the dialog's check's.
const RowKey& findKey();

// The check the instruments dialog runs before storing the type and serial number on the
// instrument (0 for a new one): the other instrument that a download of that type and serial
// number finds (findKey), 0 when there is none, when the serial number is empty (no serial
// number is nobody's) or when the instrument keeps its type and the key of its serial number
// (an edit that keeps a row's key is never refused); -1 when the query failed.
int serialNoClash(Database& database, int instrumentId, int instrumentType, const QString& serialNo);

} // namespace InstrumentRows
