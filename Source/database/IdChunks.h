#pragma once

#include <QList>
#include <QString>

#include <functional>

class QSqlDatabase;
class SqlQuery;

// A statement over a list of ids, run chunk after chunk with the ids bound to placeholders: both
// back ends take a list of any length this way, where SQL Server refuses a literal list of tens
// of thousands of ids and both limit the placeholders of one statement (SQL Server to 2,100,
// older SQLite to 999). The statement names where the list goes with "{ids}", as in
// "DELETE FROM Asset WHERE Id IN ({ids})". Every chunk binds ChunkSize ids, the last one padded
// with its own last id (IN holds an id once however often it is named), so that one prepared
// statement serves every chunk.
class IdChunks
{
public:
    static const int ChunkSize = 500;

    // Reads the rows of a chunk's statement just run; false stops before the next chunk.
    using Reader = std::function<bool(SqlQuery& query)>;
    // Runs the statement on each chunk in order, handing each run to the reader when there is one.
    // False when a statement failed (reported as every failed statement is); the chunks after it
    // do not run. An empty list runs nothing.
    static bool run(const QSqlDatabase& connection, const QString& statement, const QList<int>& ids,
                    const Reader& reader = Reader());

    // The statement with its "{ids}" replaced by ChunkSize placeholders.
    static QString chunkStatement(const QString& statement);
};
