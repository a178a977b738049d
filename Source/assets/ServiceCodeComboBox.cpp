#include "assets/ServiceCodeComboBox.h"

ServiceCodeComboBox::ServiceCodeComboBox(QWidget* parent)
    : ComboBox(parent)
{
}

void ServiceCodeComboBox::setServiceCode(const QString& code)
{
    showText(code, QStringLiteral("SELECT ServiceCode FROM Asset WHERE DeletedLocation IS NULL "
                                  "GROUP BY ServiceCode ORDER BY ServiceCode ASC"));
}
