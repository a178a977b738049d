#pragma once

#include <QCoreApplication>
#include <QString>

namespace Zv {

// Text of an equipment class.
class EquipmentClassString
{
    Q_DECLARE_TR_FUNCTIONS(Zv::EquipmentClassString)
public:
    static QString toString(int equipmentClass);
};

} // namespace Zv
