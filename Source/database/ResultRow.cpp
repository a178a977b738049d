#include "database/ResultRow.h"

#include <QSqlQuery>
#include <QSqlRecord>

ResultRow ResultRow::fromQuery(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    auto column = [&](const char* name) {
        const int index = record.indexOf(QLatin1String(name));
        return index < 0 ? QVariant() : query.value(index);
    };
    ResultRow row;
    row.id = column("Id").toInt();
    row.resultSetId = column("ResultSetId").toInt();
    row.testId = column("TestId").toInt();
    row.status = column("Status");
    row.resultLimit = column("ResultLimit");
    row.result = column("Result");
    row.resultAcDc = column("ResultACDC");
    row.resultGreaterThan = column("ResultGreaterThan");
    row.singleFaultCondition = column("SingleFaultCondition");
    row.mainsPolarity = column("MainsPolarity");
    row.patientConnection = column("PatientConnection");
    row.patientAuxConnection = column("PatientAuxConnection");
    row.customName = column("CustomName");
    row.customUnits = column("CustomUnits");
    const QVariant data = column("Data");
    row.dataIsNull = data.isNull();
    row.data = data.toByteArray();
    return row;
}
