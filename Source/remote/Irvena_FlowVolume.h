#pragma once

#include "remote/IrvenaTestWidget.h"

#include "remote/IrvenaTestForm.h"

#include "infusion/IrvenaFlowVolumeRun.h"

#include <memory>

class CW_QDoubleSpinBox;
class IrvenaTestForm;
class Irvena_Graphs;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The flow and volume test of a channel (test id 235): the analyser measures what a pump
// delivers at a set flow rate against a back pressure, for a set time, up to a volume or until
// the user stops it. The widget holds the settings, shows the volume, flows, pressure and error
// live and draws the graphs; its run (IrvenaFlowVolumeRun) keeps the samples and judges the test
// by the instant flow, the average flow or the expected volume.
class Irvena_FlowVolume : public IrvenaTestWidget
{
    Q_OBJECT
public:
    enum DurationType {
        VolumeBased = IrvenaFlowVolumeRun::VolumeBased,
        TimeBased = IrvenaFlowVolumeRun::TimeBased,
        ManualStop = IrvenaFlowVolumeRun::ManualStop
    };
    enum ErrorType {
        InstantFlowError = IrvenaFlowVolumeRun::InstantFlowError,
        AverageFlowError = IrvenaFlowVolumeRun::AverageFlowError,
        ExpectedVolumeError = IrvenaFlowVolumeRun::ExpectedVolumeError
    };

    Irvena_FlowVolume(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel);
    ~Irvena_FlowVolume() override;

    Kind kind() const override { return FlowVolume; }
    QWidget* frame() override;
    Zv::PnqTestSequenceElement* sequenceElement() const override;

    // The run's check of the sample (IrvenaFlowVolumeRun::checkLimits).
    bool checkLimits(int kind, const IrvenaSample& sample, bool final)
    {
        return m_flowRun.checkLimits(kind, sample, final);
    }

    const IrvenaResultData& result() const { return m_flowRun.result(); }
    Irvena_Graphs* graphs() const { return m_graphs; }
    bool settled() const { return m_flowRun.settled(); }
    int excursions() const { return m_flowRun.excursions(); }

public slots:
    void pressureTypeChanged(int unit);
    void durationTypeChanged(int type);
    void errorTypeChanged(int type);
    void changedFlowRate(double value);
    void changedDurationHours(int value);
    void changedDurationMinutes(int value);
    void changedDurationSeconds(int value);
    void changedDurationVolume(double value);

protected:
    QStringList controlNames() const override;
    QTabWidget* formTabs() const override;
    int contextMenuKind() const override { return 1; }
    void resetRun() override;
    void clearResult() override;
    void prepareGraphs() override;
    void makeStartFrame(OrvalisPacket::DataPacket& frame) override;
    void afterStart() override;
    void showRecord(const IrvenaDataRecord& record) override;
    bool showsTimes() const override { return true; }
    quint32 durationSeconds() const override;
    bool stopAsks() const override;

private:
    void buildForm();
    void updateExpectedVolume();
    float backPressureMmHg() const;
    float setValue() const;

    std::unique_ptr<IrvenaTestForm> m_form;
    IrvenaTestForm::Duration m_duration;
    QWidget* m_frame;
    QTabWidget* m_tabs;
    QLineEdit* m_name;
    CW_QDoubleSpinBox* m_flowRate;
    CW_QDoubleSpinBox* m_backPressure;
    QComboBox* m_pressureType;
    QSpinBox* m_samplingWindow;
    QComboBox* m_durationType;
    QSpinBox* m_hours;
    QSpinBox* m_minutes;
    QSpinBox* m_seconds;
    CW_QDoubleSpinBox* m_durationVolume;
    QComboBox* m_errorType;
    CW_QDoubleSpinBox* m_expectedVolume;
    QSpinBox* m_upperLimit;
    QSpinBox* m_lowerLimit;
    QLabel* m_labelExpectedVolume;
    QLabel* m_labelBackPressureType;
    QLabel* m_labelErrorType;
    QLabel* m_elapsed;
    QLabel* m_remaining;
    QLabel* m_instantFlow;
    QLabel* m_mean;
    QLabel* m_peak;
    QLabel* m_min;
    QLabel* m_volume;
    QLabel* m_error;
    QLabel* m_pressure;
    QGroupBox* m_nextGroup;

    Irvena_Graphs* m_graphs;
    IrvenaFlowVolumeRun m_flowRun;
    int m_pressureUnit;
    float m_backPressureMax;
    float m_backPressureMin;
    float m_backPressureStep;
    float m_flowRateValue;
    int m_hoursValue;
    int m_minutesValue;
    int m_secondsValue;
    int m_window;
};
