#pragma once

#include "certificates/CertificateGraphs.h"

#include <QList>

class Irvena_Graphs;
class QWidget;

// Draws a certificate's graphs with Qwt and hands each plot to the certificate's graph pages.
// A single plot belongs to its certificate; the infusion graphs objects own their plots and
// live, as hidden windows under the parent given, until release() or the end of this object.
class CertificatePlots : public CertificateGraphs
{
public:
    explicit CertificatePlots(QWidget* parent = nullptr);
    ~CertificatePlots() override;
    CertificatePlots(const CertificatePlots&) = delete;
    CertificatePlots& operator=(const CertificatePlots&) = delete;

    void addEsuGraph(CertificateTemplate& certificate, Kind kind, const QString& title, const EsuGraphPoints& points,
                     int resultId) override;
    void addEnergyWaveform(CertificateTemplate& certificate, const QString& title, const DextanEnergyRecord& record,
                           int resultId) override;
    void addPulseCurrent(CertificateTemplate& certificate, Kind kind, const QString& title,
                         const QVector<QPointF>& points, float divisor, int resultId) override;
    void addInfusionGraphs(CertificateTemplate& certificate, const Infusion& graphs, int resultId) override;
    // Deletes the infusion graphs objects; their plots leave the graph pages of the
    // certificates made.
    void release() override;

    // The infusion graphs objects made since the last release, in the order made.
    QList<Irvena_Graphs*> infusionGraphs() const { return m_infusionGraphs; }

private:
    QWidget* m_parent;
    QList<Irvena_Graphs*> m_infusionGraphs;
};
