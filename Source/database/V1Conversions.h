#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

class QSqlQuery;

// How the texts of a version-1 database turn into the values of this program's tables.
namespace V1Conversions {

// A column of the query's current row as text, never null (a NULL reads as ''), so that the
// stored texts compare equal when the same row is imported again. A column index below 0 (a
// column the table lacks) reads as ''.
QString columnText(const QSqlQuery& query, int column, bool trimmed = true);
QString columnText(const QSqlQuery& query, const QString& column, bool trimmed = true);
// A column's value as columnText reads it.
QString columnText(const QVariant& value, bool trimmed = true);

// "dd/MM/yyyy hh:mm:ss AP" at fixed positions, local time; invalid when the text does not
// follow the layout. 12 AM is hour 0, 12 PM stays 12.
QDateTime parseDateTime(const QString& text);
// "Passed" 1, "Failed" 2, any other text 0 (letter case matters).
int statusFromText(const QString& text);

// Test element id of a version-1 test type text: -1 for an empty text, 0 for an unknown one.
int testIdFromType(const QString& testType);
// "Reversed" 1, anything else 0.
int mainsPolarity(const QString& mains);
// "Neutral O/C" 2, "Earth O/C" 4, "S/R" 8, anything else 0.
int singleFaultCondition(const QString& sfc);
// The patient connection number; 0 when the text is not a number.
int patientConnection(const QString& ap);
// "µA(AC)" 1, "µA(DC)" 2, anything else -1 (none).
int resultAcdc(const QString& unit);

// A result text split into the value text and its relation (0 "<", 1 ">", -1 none). For the
// IEC lead polarity test (145) the value is the outcome's number and there is no relation.
struct ResultValue
{
    QString text;
    int relation;
};
ResultValue resultValue(int testId, const QString& result);

// Connection class of an applied part: "B" 1, "BF" 2, "CF" 3, anything else 0.
int connectionClass(const QString& type);
// Connection number of an applied part: the number before a "-" (a range "3-5" gives 3), else
// the whole text as a number; 0 when it does not read.
int connectionNumber(const QString& connections);

} // namespace V1Conversions
