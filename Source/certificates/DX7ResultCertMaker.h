#pragma once

#include "defib/DX7ResultVisitor.h"

#include <QString>
#include <QVector>
#include <QPointF>

class CertificateGraphs;
class CertificateTemplate;
struct CertificateTemplateNode;
struct ResultRow;

namespace DX7 {

class DX7PulseProfile;
class DX7Result;
struct SimWaveForm;

// Writes decoded results into a certificate of the analyser's family: for each result a copy of
// its kind's result block is appended to the kind's group (made from the kind's section block
// right after it), the kind's label is set at the top level, the values go into the copy as
// texts with their units, and a pulse gets its figure number and asks the graphs object for a
// graph of its current. Results are numbered from the number given; nextResult moves on.
class DX7ResultCertMaker : public DX7ResultVisitor
{
public:
    // resultId names the stored result the graphs show.
    DX7ResultCertMaker(CertificateTemplate* certificate, CertificateGraphs& graphs, int resultNumber = 1,
                       int resultId = 0);
    ~DX7ResultCertMaker() override;

    // True when the result's copy was placed and filled; false, with nothing written, when the
    // template has no result block for the kind, or neither its group nor its section.
    bool visit(DX7PacerImmunityTest& result) override;
    bool visit(DX7WaveformSimulatorTest& result) override;
    bool visit(DX7GeneralObservationTest& result) override;
    bool visit(DX7SensitivityTest& result) override;
    bool visit(DX7RefractoryPeriodTest& result) override;
    bool visit(DX7PacerPulseTest& result) override;
    bool visit(DX7AEDPulseTest& result) override;
    bool visit(DX7DefibSynchTest& result) override;
    bool visit(DX7DefibPulseTest& result) override;
    bool visit(DX7DefibChargeTest& result) override;

    void nextResult() { ++m_resultNumber; }
    int resultNumber() const { return m_resultNumber; }

    // One stored result (the Data of its Result row) rebuilt, decoded and written as result
    // number resultNumber; true when it was placed. Empty data and unknown test types place
    // nothing; a blob that cannot be rebuilt or decoded throws std::runtime_error.
    static bool fillStoredResult(CertificateTemplate* certificate, CertificateGraphs& graphs, const ResultRow& row,
                                 int resultNumber);

private:
    struct Kind;
    // The copy of the kind's result block in its group, with the label written; null when the
    // template offers it no place.
    CertificateTemplateNode* placeCopy(const Kind& kind);
    void writeCommon(CertificateTemplateNode* copy, const DX7Result& result);
    // The simulator's waveform name, and its rate and amplitude where the kind shows them.
    void writeEcg(CertificateTemplateNode* copy, const SimWaveForm& waveform, bool heartRate = true, bool peak = true);
    void writePacer(CertificateTemplateNode* copy, const QString& pulseRate, const QString& model);
    // The pulse's figures and its plot (pacer or defibrillator units); nothing without a pulse.
    void writePulse(CertificateTemplateNode* copy, const DX7PulseProfile* profile, float loadResistance, bool pacer);
    void writeFigure(CertificateTemplateNode* copy, const QString& caption, const QVector<QPointF>& points,
                     float divisor, bool pacer);
    void setText(CertificateTemplateNode* copy, const char* field, const QString& text);

    CertificateTemplate* m_template;
    CertificateGraphs& m_graphs;
    int m_resultNumber;
    int m_resultId;
};

} // namespace DX7
