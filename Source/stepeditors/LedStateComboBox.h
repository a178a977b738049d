#pragma once

#include <QComboBox>

// The LED an SpO2 simulation uses: "Red" or "Infra-red"; the index is stored. A plain combo box,
// so a read-only sequence leaves it changeable.
class LedStateComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LedStateComboBox(QWidget* parent = nullptr);
};
