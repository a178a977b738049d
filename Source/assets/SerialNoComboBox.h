#pragma once

#include "assets/ComboBox.h"

// Chooses a serial number among the distinct serial numbers of one model (no empty entry).
// Follows a model box through the slot modelChanged.
class SerialNoComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit SerialNoComboBox(QWidget* parent = nullptr);

    // Selects the serial number; reloads when the model differs from the listed one or the
    // number is not listed. A number the model does not have selects the first one.
    void setSerialNo(const QString& model, const QString& serialNo);

public slots:
    // Lists the serial numbers of the model and selects the first.
    void modelChanged(const QString& model);

private:
    QString m_model;
};
