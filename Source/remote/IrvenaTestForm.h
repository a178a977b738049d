#pragma once

#include <QCoreApplication>

#include <initializer_list>

class CW_QDoubleSpinBox;
class IrvenaTestWidget;
class Irvena_Graphs;
class QFrame;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QSpinBox;
class QHBoxLayout;
class QTabWidget;
class QWidget;

// The parts every measuring test's form shares: the outer frame, the form's tab widget with its
// "Configuration" and "Graphs" pages, the place of the graphs and the next-step question.
class IrvenaTestForm
{
    Q_DECLARE_TR_FUNCTIONS(IrvenaTestForm)
public:
    // Builds them into the widget; the kind fills the configuration page and adds below.
    IrvenaTestForm(IrvenaTestWidget* widget, const char* frameName, const char* tabsName);

    // Puts the graphs' tab widget, less the tabs at the positions (removed in the order
    // given), on the graphs page; returns it.
    QTabWidget* placeGraphs(Irvena_Graphs* graphs, std::initializer_list<int> removed);
    // The row of the Start and Stop buttons (Stop disabled) on the configuration page.
    QHBoxLayout* makeStartStopRow();
    // The readouts' group "groupData" on the configuration page.
    QGroupBox* makeResultsGroup();
    // How a flow or PCA test ends: the type (volume based, time based, manual stop), the volume
    // or the hours, minutes and seconds.
    struct Duration
    {
        QComboBox* type = nullptr;
        QSpinBox* hours = nullptr;
        QSpinBox* minutes = nullptr;
        QSpinBox* seconds = nullptr;
        CW_QDoubleSpinBox* volume = nullptr;
        QLabel* labelHours = nullptr;
        QLabel* labelMinutes = nullptr;
        QLabel* labelSeconds = nullptr;
    };
    // Its rows on the configuration page's grid from the row on (time based, 0 h 15 min 0 s,
    // 60 ml); the row moves past them.
    Duration addDurationRows(QGridLayout* grid, int& row);
    // Shows the controls of the type: the volume with "ml", the time, or none.
    static void showDuration(const Duration& duration, int type);

    // Connects the start, stop, next-step and end-of-sequence buttons to the widget.
    void connectButtons(IrvenaTestWidget* widget);

    QFrame* frame = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* setup = nullptr;
    QWidget* graphPlace = nullptr;
    QGroupBox* nextGroup = nullptr;
};
