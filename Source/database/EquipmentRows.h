#pragma once

#include "database/EquipmentRow.h"

#include <QStringList>

#include <optional>

class Database;

// The equipment table as the details tab and the manufacturer, model and serial number boxes
// read it. These read whatever the SQL status; a failing statement is the query's report and
// gives no row.
namespace EquipmentRows {

// The equipment row of the id; none when there is no such row.
std::optional<EquipmentRow> equipment(Database& database, int equipmentId);
// The distinct manufacturers, the models of a manufacturer and the serial numbers of a model,
// each in the order it was first stored.
QStringList manufacturers(Database& database);
QStringList modelsOfManufacturer(Database& database, const QString& manufacturer);
QStringList serialNosOfModel(Database& database, const QString& model);

} // namespace EquipmentRows
