// A stored result of the newer defibrillator analyser put on a certificate: the blob rebuilt,
// made into its result object, decoded and written into a template that holds every section and
// result block of the analyser's family, then rendered with its figures.

#include "FuzzSupport.h"
#include "PlotFuzzChecks.h"

#include "certificates/CertificatePlots.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/DX7ResultCertMaker.h"
#include "database/ResultRow.h"

#include <qwt_plot.h>

#include <exception>

namespace {

QByteArray dx7CertificateFuzzTemplate()
{
    const char* const words[] = {"DEFIB", "DEFIBSYNC", "DEFIBPULSE", "AEDPULSE", "PACERPULSE",
                                 "RP", "SENS", "GENERALCOMMENT", "WAVEFORMSIMULATOR", "IMMUNITY"};
    const char* const fields[] = {"LOAD", "COMMENT", "STATUS", "CHARGE_TIME", "SYNC_TIME", "ECG_WAVEFORM",
                                  "ECG_HEARTRATE", "ECG_PEAK", "PACERPULSERATE", "PACERMODEL", "PULSEDRP",
                                  "SENSEDRP", "PULSE_WIDTH", "SENSINV", "SENSITIVITY", "GENERALCOMMENT_TEXT",
                                  "ENERGY", "VP", "IP", "VMIN", "VMAX", "FIG_NO"};
    QByteArray block;
    for (const char* field : fields)
        block += QByteArray("<td><!--###TESTRESULT_DX7_") + field + "###--></td>";
    QByteArray text;
    for (const char* word : words) {
        const QByteArray name = QByteArray("TESTRESULT_DX7_") + word;
        text += "<h2><!--###" + name + "_LABEL###--></h2><!--###" + name + "_SECTION_START###--><table><!--###" + name
            + "_SECTION_END###--><!--###" + name + "_START###--><tr>" + block + "</tr><!--###" + name
            + "_END###--></table>";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    static const QByteArray templateText = dx7CertificateFuzzTemplate();
    CertificateTemplate certificate;
    certificate.loadBytes(templateText);
    CertificatePlots plots;
    ResultRow row;
    row.id = 1;
    row.data = Fuzz::bytes(data, size);
    bool placed = false;
    try {
        placed = DX7::DX7ResultCertMaker::fillStoredResult(&certificate, plots, row, 1);
    } catch (const std::exception&) {
        // Refused: the certificate names the row and goes on without it.
        return 0;
    }
    const QString html = certificate.render();
    FUZZ_CHECK(placed || certificate.graphs().isEmpty());
    FUZZ_CHECK(certificate.graphs().size() <= 1);
    // Whatever the instrument wrote, no markup of its own reaches the certificate.
    FUZZ_CHECK(!html.contains(QLatin1String("<img")) && !html.contains(QLatin1String("<script")));
    for (const QPointer<QwtPlot>& plot : certificate.graphs()) {
        FUZZ_CHECK(plot);
#ifndef ORVALIS_FUZZING
        PlotFuzz::checkTimeScaleOnCanvas(plot);
        PlotFuzz::checkScalesHaveNumbers(plot);
        // Drawn again, as the generator draws its preview, then each file, the figure is the same
        // and its time numbers keep their room on the canvas.
        PlotFuzz::checkDrawnAlike(plot);
        PlotFuzz::checkTimeScaleOnCanvas(plot);
#endif
    }
    return 0;
}
