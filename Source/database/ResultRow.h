#pragma once

#include <QByteArray>
#include <QVariant>
#include <QVector>

class QSqlQuery;

// One row of the Result table as the result views and certificates read it. The columns that
// may be empty keep their stored value as a QVariant, null where the row holds none, so that a
// reader tells "not measured" from a zero.
struct ResultRow
{
    int id = 0;
    int resultSetId = 0;
    int testId = 0;
    QVariant status;
    QVariant resultLimit;
    QVariant result;
    QVariant resultAcDc;
    QVariant resultGreaterThan;
    QVariant singleFaultCondition;
    QVariant mainsPolarity;
    QVariant patientConnection;
    QVariant patientAuxConnection;
    QVariant customName;
    QVariant customUnits;
    QByteArray data; // null when the row holds no data
    bool dataIsNull = true;

    // The row the query stands on, its columns found by name; a column the statement does not
    // select stays empty.
    static ResultRow fromQuery(const QSqlQuery& query);
    // Every row left in the query, stepping through them; the columns are found once for all.
    static QVector<ResultRow> allFrom(QSqlQuery& query);
};
