#pragma once

#include <QStandardPaths>
#include <QString>

namespace Zv {

// Where the user's and the machine's folders are. On this platform the standard locations
// stand in for the system's known folders; ORVALIS_DATA_HOME overrides the base of the
// application-data folder (used by tests and by portable installations).
QString specialFolderPath(QStandardPaths::StandardLocation location);
QString documentsFolder();
QString commonAppDataFolder();

// The program's own data folder below the application-data folder: "<base>/Halvern/Orvalis V2".
QString productDataFolder();

// Forgets the cached folders so that a changed environment is read again (tests).
void resetFolderCache();

} // namespace Zv
