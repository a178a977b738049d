#pragma once

#include <QTableWidget>

// A table of applied parts: name, patient-connection type and number of connections, the
// type and the number edited through the applied-part delegates.
class AppliedPartTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit AppliedPartTable(QWidget* parent = nullptr);
};
