#pragma once

#include "assets/ComboBox.h"

// Chooses a model among the distinct models of one manufacturer (no empty entry). Follows the
// manufacturer box through the slot manufacturerChanged.
class ModelComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit ModelComboBox(QWidget* parent = nullptr);

    // Selects the model; reloads when the manufacturer differs from the listed one or the model
    // is not listed. A model the manufacturer does not have selects the first one.
    void setModelName(const QString& manufacturer, const QString& model);

signals:
    void modelChanged(const QString& model);

public slots:
    // Lists the models of the manufacturer and selects the first.
    void manufacturerChanged(const QString& manufacturer);

protected slots:
    void indexChanged(int index);

private:
    QString m_manufacturer;
};
