#pragma once

class Database;

// The database the program worked on last, remembered in the per-user settings under "db".

// Reopens the remembered database without creating anything and checks its tables. Returns
// it, not yet current, or null (nothing remembered, it cannot be opened, or it is not one of
// the program's databases).
Database* openLastDatabase();

// Remembers the database (null: none) for the next start.
void saveDatabaseSettings(Database* database);

