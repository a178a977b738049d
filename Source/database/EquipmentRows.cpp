/*
 * Reads the equipment table, either one whole row by id or one column as a list without
 * duplicates. The three list functions differ only in their statement and bound value and share
 * one helper, which runs the query and collects its first column. Values are bound, never pasted
 * into the SQL, so quotes in a model name do no harm.
 */
#include "database/EquipmentRows.h"

#include "database/Database.h"
#include "database/SqlQuery.h"

namespace {

// The first column of every row of the statement, run with the value bound to the
// placeholder when one is given.
QStringList equipmentTexts(Database& database, const QString& statement, const QString& placeholder = QString(),
                           const QString& value = QString())
{
    SqlQuery query(database.connection());
    // The rows are read once from first to last, so the driver need not keep those already passed.
    query.setForwardOnly(true);
    query.prepare(statement);
    if (!placeholder.isEmpty())
        query.bindValue(placeholder, value);
    QStringList texts;
    // A failed statement gives the same empty list as a table without matches; callers cannot tell
    // the two apart by the result.
    if (!query.execOrReport())
        return texts;
    while (query.next())
        texts << query.value(0).toString();
    return texts;
}

} // namespace

namespace EquipmentRows {

std::optional<EquipmentRow> equipment(Database& database, int equipmentId)
{
    SqlQuery query(database.connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Manufacturer,Model,SerialNo FROM Equipment WHERE Id=:EquipmentId"));
    query.bindValue(QStringLiteral(":EquipmentId"), equipmentId);
    if (!query.execOrReport() || !query.next())
        return std::nullopt;
    return EquipmentRow{query.value(QStringLiteral("Manufacturer")).toString(),
                        query.value(QStringLiteral("Model")).toString(),
                        query.value(QStringLiteral("SerialNo")).toString()};
}

QStringList manufacturers(Database& database)
{
    // Grouping removes the duplicates and MIN(Id) ranks each name by its first row: ids 1 "B", 2
    // "A", 3 "B" give "B", "A".
    return equipmentTexts(database, QStringLiteral("SELECT Manufacturer FROM Equipment GROUP BY Manufacturer ORDER BY MIN(Id)"));
}

QStringList modelsOfManufacturer(Database& database, const QString& manufacturer)
{
    return equipmentTexts(database, QStringLiteral("SELECT Model FROM Equipment WHERE Manufacturer=:Manufacturer "
                                                         "GROUP BY Model ORDER BY MIN(Id)"),
                          QStringLiteral(":Manufacturer"), manufacturer);
}

QStringList serialNosOfModel(Database& database, const QString& model)
{
    // Filters by the model alone, so equal model names of two manufacturers share one list of
    // serial numbers.
    return equipmentTexts(database, QStringLiteral("SELECT SerialNo FROM Equipment WHERE Model=:Model GROUP BY SerialNo "
                                                         "ORDER BY MIN(Id)"),
                          QStringLiteral(":Model"), model);
}

} // namespace EquipmentRows
