#pragma once

#include "database/InstrumentSettings.h"

#include <optional>

class Database;

// The test instruments as the instruments dialog reads them. Reads whatever the SQL status; a
// failing statement is the query's report and gives no row.
namespace InstrumentRows {

// The type, serial number and line settings of the instrument; none when there is no such
// instrument.
std::optional<InstrumentSettings> settings(Database& database, int instrumentId);

} // namespace InstrumentRows
