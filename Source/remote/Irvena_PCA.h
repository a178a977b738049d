#pragma once

#include "remote/IrvenaTestForm.h"
#include "remote/IrvenaTestWidget.h"

#include "infusion/IrvenaPcaRun.h"

#include <memory>

class CW_QDoubleSpinBox;
class Irvena_Graphs;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

// The PCA test of a channel (test id 237): a patient-controlled pump runs at its basal flow and
// gives boluses; the analyser reports each bolus with the running mean. The widget lists the
// boluses under the mean and shows the times, flow and volume live; its run (IrvenaPcaRun) keeps
// the samples and boluses and judges the boluses against percentage limits around the set bolus
// volume.
class Irvena_PCA : public IrvenaTestWidget
{
    Q_OBJECT
public:
    Irvena_PCA(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel);
    ~Irvena_PCA() override;

    Kind kind() const override { return Pca; }
    QWidget* frame() override;
    Zv::PnqTestSequenceElement* sequenceElement() const override;

    const IrvenaResultData& result() const { return m_pcaRun.result(); }
    QTableWidget* bolusTable() const { return m_table; }

public slots:
    void durationTypeChanged(int type);

protected:
    QStringList controlNames() const override;
    QTabWidget* formTabs() const override;
    int contextMenuKind() const override { return 2; }
    void resetRun() override;
    void clearResult() override;
    void makeStartFrame(OrvalisPacket::DataPacket& frame) override;
    void afterStart() override;
    void showRecord(const IrvenaDataRecord& record) override;
    bool showsTimes() const override { return true; }
    quint32 durationSeconds() const override;
    bool stopAsks() const override;

private:
    void buildForm();
    void setCell(int row, int column, const QString& text);

    std::unique_ptr<IrvenaTestForm> m_form;
    IrvenaTestForm::Duration m_duration;
    QLineEdit* m_name;
    CW_QDoubleSpinBox* m_basalFlowRate;
    CW_QDoubleSpinBox* m_bolusVolume;
    QSpinBox* m_totalVolume;
    QSpinBox* m_upperLimit;
    QSpinBox* m_lowerLimit;
    QLabel* m_instantFlow;
    QLabel* m_volume;
    QTableWidget* m_table;

    Irvena_Graphs* m_graphs;
    IrvenaPcaRun m_pcaRun;
    // The table row of the next bolus; the mean is row 0.
    int m_nextBolusRow;
};
