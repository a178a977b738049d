#pragma once

#include "remote/IrvenaTestWidget.h"

#include "infusion/IrvenaOcclusionRun.h"

#include <memory>

class CW_QDoubleSpinBox;
class IrvenaTestForm;
class Irvena_Graphs;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// The occlusion test of a channel (test id 236): the analyser measures the pressures a pump
// builds against a closed line until its occlusion alarm. The widget shows the current, peak and
// back-off pressures and the volume live, draws the volume and pressure graphs and fills the
// pressure table; its run (IrvenaOcclusionRun) keeps the samples and judges the test against an
// upper limit while it runs and a lower limit at its end. Pressures are kept in mmHg and shown
// in the chosen unit.
class Irvena_Occlusion : public IrvenaTestWidget
{
    Q_OBJECT
public:
    Irvena_Occlusion(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel);
    ~Irvena_Occlusion() override;

    Kind kind() const override { return Occlusion; }
    QWidget* frame() override;
    Zv::PnqTestSequenceElement* sequenceElement() const override;

    // The run's check of the sample (IrvenaOcclusionRun::checkLimits).
    void checkLimits(const IrvenaSample& sample, bool final) { m_occlusionRun.checkLimits(sample, final); }

    const IrvenaResultData& result() const { return m_occlusionRun.result(); }
    Irvena_Graphs* graphs() const { return m_graphs; }
    QTableWidget* pressureTable() const { return m_table; }

public slots:
    void pressureTypeChanged(int unit);

protected:
    QStringList controlNames() const override;
    QTabWidget* formTabs() const override;
    int contextMenuKind() const override { return 3; }
    void resetRun() override;
    void clearResult() override;
    void makeStartFrame(OrvalisPacket::DataPacket& frame) override;
    void afterStart() override;
    void showRecord(const IrvenaDataRecord& record) override;

private:
    void buildForm();
    float shownToMmHg(const CW_QDoubleSpinBox* box) const;

    std::unique_ptr<IrvenaTestForm> m_form;
    QLineEdit* m_name;
    QComboBox* m_pumpType;
    CW_QDoubleSpinBox* m_pumpPressure;
    QComboBox* m_pressureType;
    CW_QDoubleSpinBox* m_upperLimit;
    CW_QDoubleSpinBox* m_lowerLimit;
    QLabel* m_labelUpperLimit;
    QLabel* m_labelLowerLimit;
    QLabel* m_labelCurrent;
    QLabel* m_labelPeak;
    QLabel* m_labelBackOff;
    QLabel* m_pumpTypeValue;
    QLabel* m_currentValue;
    QLabel* m_peakValue;
    QLabel* m_backOffValue;
    QLabel* m_volumeValue;
    QTableWidget* m_table;

    Irvena_Graphs* m_graphs;
    IrvenaOcclusionRun m_occlusionRun;
    int m_pressureUnit;
    float m_pressureMax;
    float m_pressureMin;
    float m_pressureStep;
};
