#pragma once

#include <QString>

#include <functional>

class Database;

// Brings the key texts an earlier version stored (with blanks around them, say) to their key form
// (RowKey::keyText), so that a download finds again every row it filed before: the asset's name
// and serial number; the client's, site's and location's names; the equipment's manufacturer,
// model and serial number; the instrument's serial number; the result set's asset and tester
// serial numbers; and a global test sequence's name. Run once, by the update to schema 2.6.3, on
// the update's connection inside its transaction. An absent text stays absent. Rows that become
// alike keep their own ids and rows (nothing is merged or deleted): every find takes the oldest.
namespace StoredKeyTexts {

// How far the work has come, 0 to 1.
using Progress = std::function<void(float)>;

// Whether every row was read and every changed one written; a failing statement is the query's
// report, and the caller rolls the transaction back. Tells how far it has come as it reads the
// rows (none given: nobody is told).
bool bringToKeyForm(Database& database, const Progress& progress = Progress());

// The progress dialog's line while the texts are brought to their key form.
QString stepLabel();

// What the user is told at the end of the update when rows share a key: each group of clients,
// sites of a client, locations of a site, assets, instruments of a type (with a serial number)
// and global test sequences of a family that a find can no longer tell apart (the first
// ListedGroups of them, then how many more), and how each is joined; empty when no rows share a
// key. Reads on the database's connection; a failing statement is the query's report.
QString rowsSharingAKey(Database& database);
const int ListedGroups = 20;

} // namespace StoredKeyTexts
