#pragma once

#include <QSet>
#include <QString>
#include <QVector>

#include <optional>

class QSqlDatabase;

// Reading the AppliedPart table on the connection given; a failing statement is the query's
// report.
namespace AppliedPartRows {

struct Row
{
    QString name;
    int connectionClass = 0;
    int numConnections = 0;
    int id = 0;
    // The part's place in the asset's list, as the editor stored it.
    int connection = 0;
};

// The applied parts of the asset in the order of their Connection; none when the statement
// failed.
QVector<Row> ofAsset(const QSqlDatabase& connection, int assetId);
// The ids of the asset's applied parts; none when the statement failed.
std::optional<QSet<int>> idsOfAsset(const QSqlDatabase& connection, int assetId);

} // namespace AppliedPartRows
