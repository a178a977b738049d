// Filling the older defibrillator analyser's energy results: one TESTRESULT_DEXTAN block per row
// and the waveform figure of each row.
#include "certificates/CertificateMaker.h"

#include "certificates/CertificateGraphs.h"
#include "certificates/CertificateMarkers.h"
#include "certificates/CertificateTemplate.h"
#include "testerdata/Dextan.h"
#include "testerdata/DextanEnergyRecord.h"
#include "testerdata/PnqTestElementDetails.h"

#include <QByteArray>
#include <QDataStream>
#include <QVariant>

#include <memory>

namespace {

// A value with one decimal and a point, "0" when exactly zero, then one blank and the unit.
QString defibSectionValue(double value, const QString& unit)
{
    const QString number = value == 0 ? QStringLiteral("0") : QString::number(value, 'f', 1);
    return QStringLiteral("%1 %2").arg(number, unit);
}

} // namespace

void CertificateMaker::fillDefibEnergyTest(CertificateTemplate* certificate, const ResultRow& row, int& count)
{
    using namespace CertificateMarker;
    CertificateTemplateNode* node = certificate->findNode(TESTRESULT_DEXTAN);
    if (!node)
        return;
    const int n = count++;
    CertificateTemplateNode* block = node;
    if (n == 0) {
        m_lastResultSection = nullptr;
    } else {
        block = CertificateTemplate::cloneNode(node);
        block->name = QStringLiteral("RESULT_%1").arg(row.id);
        block->textBefore.clear();
        // The copy shows nothing of the row the block was filled with.
        for (CertificateTemplateNode* field : qAsConst(block->children))
            field->value.clear();
        certificate->insertNodeAfter(block, certificate->root(), m_lastResultSection ? m_lastResultSection : node);
        m_lastResultSection = block;
    }

    // About 24 kB: kept off the stack.
    auto record = std::make_unique<DextanEnergyRecord>();
    const QByteArray& data = row.data;
    QDataStream stream(data);
    Zv::operator>>(stream, *record);
    const QString name = Zv::testName(row.testId);
    const DextanTestSlot* slot = record->selectedSlot();
    const bool named = !Dextan::isEmpty(*record);

    certificate->setText(TESTRESULT_DEXTAN_TYPE, Dextan::testKindName(*record), block);
    // A slot index beyond the record's slots names no slot: no slot values are shown.
    if (slot) {
        certificate->setField(TESTRESULT_DEXTAN_LOAD, defibSectionValue(slot->nominalLoad, QStringLiteral("&#x2126;")),
                              block);
        if (named) {
            certificate->setField(TESTRESULT_DEXTAN_ENERGY_HIGH_LIMIT,
                                  defibSectionValue(slot->energyUpperLimit, QStringLiteral("J")), block);
            certificate->setField(TESTRESULT_DEXTAN_ENERGY_LOW_LIMIT,
                                  defibSectionValue(slot->energyLowerLimit, QStringLiteral("J")), block);
        }
        certificate->setText(TESTRESULT_DEXTAN_ECG_WAVEFORM, Dextan::ecgWaveformName(*record), block);
        certificate->setField(TESTRESULT_DEXTAN_ECG_HEARTRATE,
                              QStringLiteral("%1 bpm").arg(QString::number(slot->heartRate)), block);
    }
    certificate->setField(TESTRESULT_DEXTAN_ENERGY, defibSectionValue(record->energy, QStringLiteral("J")), block);
    certificate->setField(TESTRESULT_DEXTAN_VP, defibSectionValue(record->peakVoltage, QStringLiteral("V")), block);
    certificate->setField(TESTRESULT_DEXTAN_IP, defibSectionValue(record->peakCurrent, QStringLiteral("A")), block);
    certificate->setField(TESTRESULT_DEXTAN_PULSE_WIDTH,
                          defibSectionValue(double(record->pulseWidth) * 1000.0, QStringLiteral("ms")), block);
    // The times follow the kind of test (the first flag set of AED, charge, synch, defib).
    if (slot && !slot->aedFlag) {
        if (slot->chargeFlag)
            certificate->setField(TESTRESULT_DEXTAN_CHARGE_TIME,
                                  defibSectionValue(record->chargeTime, QStringLiteral("s")), block);
        else if (slot->syncFlag)
            certificate->setField(TESTRESULT_DEXTAN_SYNC_TIME, defibSectionValue(record->syncTime, QStringLiteral("ms")),
                                  block);
    }
    certificate->setField(TESTRESULT_DEXTAN_FIG_NO, QStringLiteral("Fig. %1").arg(count), block);

    m_graphs.addEnergyWaveform(*certificate, QStringLiteral("%1 : Fig. %2").arg(name, QString::number(count)), *record,
                               row.id);

    if (named)
        certificate->setText(TESTRESULT_DEXTAN_STATUS, Dextan::resultText(*record), block);
}
