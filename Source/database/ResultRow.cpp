/*
 * Turns the rows of a statement on the Result table into ResultRow values, whichever of the
 * columns the statement selects. The column names are resolved to positions once per statement,
 * and each row is then read through those positions. A set of positions fits only the statement
 * whose record it was built from.
 */
#include "database/ResultRow.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Where each column stands in a statement's rows, found once for all its rows; -1 for a column
// the statement does not select.
struct ResultColumns
{
    // The order must match the names in the constructor, because one enumerator indexes both
    // arrays; a new column goes before Count and at the same place in the names.
    enum { Id, ResultSetId, TestId, Status, ResultLimit, Result, ResultAcDc, ResultGreaterThan,
           SingleFaultCondition, MainsPolarity, PatientConnection, PatientAuxConnection, CustomName,
           CustomUnits, Data, Count };
    int index[Count];

    explicit ResultColumns(const QSqlRecord& record)
    {
        static const char* const names[Count] = {
            "Id", "ResultSetId", "TestId", "Status", "ResultLimit", "Result", "ResultACDC", "ResultGreaterThan",
            "SingleFaultCondition", "MainsPolarity", "PatientConnection", "PatientAuxConnection", "CustomName",
            "CustomUnits", "Data"};
        for (int c = 0; c < Count; ++c)
            index[c] = record.indexOf(QLatin1String(names[c]));
    }

    QVariant value(const QSqlQuery& query, int column) const
    {
        // An unselected column reads as a null variant, so an id missing from the statement
        // becomes 0 through toInt.
        return index[column] < 0 ? QVariant() : query.value(index[column]);
    }

    ResultRow read(const QSqlQuery& query) const
    {
        ResultRow row;
        row.id = value(query, Id).toInt();
        row.resultSetId = value(query, ResultSetId).toInt();
        row.testId = value(query, TestId).toInt();
        row.status = value(query, Status);
        row.resultLimit = value(query, ResultLimit);
        row.result = value(query, Result);
        row.resultAcDc = value(query, ResultAcDc);
        row.resultGreaterThan = value(query, ResultGreaterThan);
        row.singleFaultCondition = value(query, SingleFaultCondition);
        row.mainsPolarity = value(query, MainsPolarity);
        row.patientConnection = value(query, PatientConnection);
        row.patientAuxConnection = value(query, PatientAuxConnection);
        row.customName = value(query, CustomName);
        row.customUnits = value(query, CustomUnits);
        const QVariant data = value(query, Data);
        // Taken from the variant, since the byte array alone has no bytes for NULL and for an
        // empty value alike.
        row.dataIsNull = data.isNull();
        row.data = data.toByteArray();
        return row;
    }
};

} // namespace

ResultRow ResultRow::fromQuery(const QSqlQuery& query)
{
    // The query must already stand on a row. The names are looked up again at each call, so
    // allFrom suits many rows better.
    return ResultColumns(query.record()).read(query);
}

QVector<ResultRow> ResultRow::allFrom(QSqlQuery& query)
{
    QVector<ResultRow> rows;
    if (!query.next())
        return rows;
    const ResultColumns columns(query.record());
    // The test above has already stepped onto the first row, so it is read before the next step; a
    // plain while loop would lose it.
    do
        rows.append(columns.read(query));
    while (query.next());
    return rows;
}
