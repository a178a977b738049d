#pragma once

struct sqlite3;

// A thin file layer of the program's own between SQLite and the system's file layer beneath it:
// it passes every call through unchanged and notes, for the thread that runs the statement, which
// kind of file a write went to that found its disk full. SQLite says "database or disk is full"
// alike for the database's file or its journal and for its temporary files (a sort, a temporary
// table, a statement's journal), which may lie on another file system; what is full is told from
// where the failing write went, not guessed from the room left afterwards (a rollback frees the
// journal's room again).
namespace SqliteWriteTrace {

// Where a write that found its disk full went.
enum class Where {
    // No such write since the thread's trace was last cleared.
    Nowhere,
    // The database's file, its journal (beside the database).
    Database,
    // A temporary file: a temporary table or index, a sort, a statement's journal.
    Temporary,
};

// Makes the layer SQLite's default, once; every connection opened afterwards goes through it.
// Called before a connection is opened.
void install();
// True when the connection's files go through the layer (it was opened after install()).
bool traces(sqlite3* connection);

// The last write of this thread that found its disk full, since clear().
Where lastFullWrite();
// Forgets it: a new transaction begins.
void clear();

// Whether a write of this thread to a database's own file (not its journal) was refused since it
// was last asked or cleared: the file then holds part of a transaction that SQLite rolls back from the
// journal it leaves beside the file only when the file is next read. Asking forgets it.
bool takeRefusedDatabaseFileWrite();

} // namespace SqliteWriteTrace
