#pragma once

// The kind of a database. Statements that differ between the two systems are chosen by it.
enum DatabaseType {
    SqliteDatabaseType = 0,
    MsSqlDatabaseType = 1
};

// What program tables a database holds.
enum SchemaState {
    SchemaNone = 0,     // none of the program tables
    SchemaComplete = 1, // all of them
    SchemaPartial = 2   // some of them
};
