// The part of CertificateTemplate that handles its plots, built into the certificates' widgets
// library with the plots themselves; the rest of the template needs no widgets.
#include "certificates/CertificateTemplate.h"

#include <qwt_plot.h>

void CertificateTemplate::addGraph(const QPointer<QwtPlot>& plot)
{
    m_graphs.append(plot);
    if (plot && !plot->parentWidget())
        m_ownedGraphs.append(plot.data());
}
