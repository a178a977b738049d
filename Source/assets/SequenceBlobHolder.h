#pragma once

#include "testerdata/Enumerations.h"

#include <QByteArray>
#include <QWidget>

// Stands in the test sequence tab for the sequence editor until the sequence library registers
// its own: it offers the editor's three operations and keeps the element-list blob it was
// given, unchanged. It never reports a change.
class SequenceBlobHolder : public QWidget
{
    Q_OBJECT
public:
    explicit SequenceBlobHolder(QWidget* parent = nullptr);

signals:
    void modified();

public slots:
    void init(QByteArray data, Zv::InstrumentType type, Zv::EquipmentClass equipmentClass);
    QByteArray data();

private:
    QByteArray m_data;
};
