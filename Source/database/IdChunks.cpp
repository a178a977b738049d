/*
 * Runs one prepared statement over an id list, slice by slice, until the list, a failure or the
 * reader ends it.
 */
#include "database/IdChunks.h"

#include "database/SqlQuery.h"

QString IdChunks::chunkStatement(const QString& statement)
{
    QString placeholders;
    placeholders.reserve(2 * ChunkSize);
    for (int i = 0; i < ChunkSize; ++i)
        placeholders += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    QString text = statement;
    return text.replace(QLatin1String("{ids}"), placeholders);
}

bool IdChunks::run(const QSqlDatabase& connection, const QString& statement, const QList<int>& ids,
                   const Reader& reader)
{
    if (ids.isEmpty())
        return true;
    SqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.prepare(chunkStatement(statement))) {
        query.reportError();
        return false;
    }
    for (int first = 0; first < ids.size(); first += ChunkSize) {
        // For 1,200 ids the third chunk has last = 1199, so placeholders 200 to 499 repeat the id
        // at index 1199.
        const int last = qMin(first + ChunkSize, ids.size()) - 1;
        for (int i = 0; i < ChunkSize; ++i)
            query.bindValue(i, ids.at(qMin(first + i, last)));
        if (!query.execOrReport())
            return false;
        const bool goOn = !reader || reader(query);
        query.finish();
        // A stop by the reader is no failure: the result is still true.
        if (!goOn)
            break;
    }
    return true;
}
