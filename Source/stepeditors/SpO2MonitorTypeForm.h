#pragma once

#include <QCoreApplication>

class ComboBox;
class QWidget;

// The form of the two SpO2 monitor type editors: "Monitor Type:" and the monitor box, filled
// with the monitor list.
struct SpO2MonitorTypeForm
{
    Q_DECLARE_TR_FUNCTIONS(TestSequenceWidgetSPO2MonitorType)

public:
    ComboBox* monitorName = nullptr;

    void build(QWidget* editor);
};
