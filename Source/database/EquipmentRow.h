#pragma once

#include <QString>

// The make of an asset: one row of the equipment table.
struct EquipmentRow
{
    QString manufacturer;
    QString model;
    QString serialNo;
};
