#pragma once

#include "infusion/IrvenaSample.h"

#include <QPointF>
#include <QString>
#include <QVector>

class CertificateTemplate;
struct DextanEnergyRecord;
struct EsuGraphPoints;

// What a certificate's graph pages show, asked for while the certificate is filled. The filling
// decides which graphs there are, their titles and what they show; an implementation draws them
// and hands the plots to the certificate (CertificatePlots draws with Qwt in the widgets
// library; a test records what was asked). Each graph names the Result row it shows.
class CertificateGraphs
{
public:
    enum Kind {
        EsuPowerGraph,
        EsuPowerGraphP2P,
        EsuCurrentGraphP2P,
        DefibEnergyWaveform,
        Dx7DefibPulse,
        Dx7PacerPulse,
        InfusionFlowVolume,
        InfusionOcclusion,
        InfusionPca,
    };

    // One infusion result's graphs, drawn by the graphs object of its kind (flow and volume five
    // plots, occlusion and PCA two), which titles them itself.
    struct Infusion
    {
        Kind kind = InfusionFlowVolume;
        // The stored samples, their pressures in the unit shown.
        QVector<IrvenaSample> samples;
        // Flow and volume: the set value (flow rate, or the expected volume of a volume error)
        // with its absolute limits, the sampling window and the error type, which picks the
        // graph that shows them; occlusion: the pump's pressure and its limits.
        double setValue = 0;
        double upper = 0;
        double lower = 0;
        int samplingWindow = 0;
        int errorType = 0;
        // Occlusion: the limits are shown on the pressure graph only for a known unit.
        bool knownUnit = false;
        // Flow and volume, occlusion: the pressure unit's name for the pressure graph.
        QString pressureUnit;
    };

    virtual ~CertificateGraphs();

    // An electrosurgical graph (power, point-to-point power or current) of the points stored
    // in the row.
    virtual void addEsuGraph(CertificateTemplate& certificate, Kind kind, const QString& title,
                             const EsuGraphPoints& points, int resultId) = 0;
    // The older defibrillator analyser's pulse waveform of the record.
    virtual void addEnergyWaveform(CertificateTemplate& certificate, const QString& title,
                                   const DextanEnergyRecord& record, int resultId) = 0;
    // The newer defibrillator analyser's pulse current: the points hold the time in ms and the
    // voltage in V; the current is the voltage over divisor (a pacer's in mA, a defibrillator's
    // in A).
    virtual void addPulseCurrent(CertificateTemplate& certificate, Kind kind, const QString& title,
                                 const QVector<QPointF>& points, float divisor, int resultId) = 0;
    virtual void addInfusionGraphs(CertificateTemplate& certificate, const Infusion& graphs, int resultId) = 0;
    // Lets go of what was drawn for the certificates made before; called when they are made anew.
    virtual void release() = 0;
};
