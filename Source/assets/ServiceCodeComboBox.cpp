/*
 * Selects a service code through the base class, passing it the query that lists the codes.
 */
#include "assets/ServiceCodeComboBox.h"

#include "database/AssetRows.h"
#include "database/Database.h"

ServiceCodeComboBox::ServiceCodeComboBox(QWidget* parent)
    : ComboBox(parent)
{
}

void ServiceCodeComboBox::setServiceCode(const QString& code)
{
    showText(code, &AssetRows::serviceCodes);
}
