#pragma once

class Database;

// Brings the key texts an earlier version stored (with blanks around them, say) to their key form
// (RowKey::keyText), so that a download finds again every row it filed before: the asset's name
// and serial number; the client's, site's and location's names; the equipment's manufacturer,
// model and serial number; the instrument's serial number; the result set's asset and tester
// serial numbers; and a global test sequence's name. Run once, by the update to schema 2.6.3, on
// the update's connection inside its transaction. An absent text stays absent. Rows that become
// alike keep their own ids and rows (nothing is merged or deleted): every find takes the oldest.
namespace StoredKeyTexts {

// Whether every row was read and every changed one written; a failing statement is the query's
// report, and the caller rolls the transaction back.
bool bringToKeyForm(Database& database);

} // namespace StoredKeyTexts
