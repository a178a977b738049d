// A stored older defibrillator analyser energy result or infusion result put on a certificate:
// the first byte chooses the row's test element id, the second the result set's tester type;
// the rest is the row's Data column. The generator fills a template holding the defibrillator
// block and the infusion sections and draws their graphs.

#include "CertificateFuzzSetup.h"
#include "PlotFuzzChecks.h"

#include "certificates/CertificateTemplate.h"

#include <qwt_plot.h>

namespace {
const int kCertificateDefibInfusionIds[] = {229, 230, 233, 234, 235, 236, 237};
const int kCertificateDefibInfusionTypes[] = {1, 512};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CertificateFuzz::Generator* generator = CertificateFuzz::generator();
    static const QByteArray text = CertificateFuzz::templateOf(
        {"DEXTAN", "FLOWVOLUME", "OCCLUSION", "PCA"},
        {"_TYPE", "_LOAD", "_ENERGY_HIGH_LIMIT", "_ENERGY_LOW_LIMIT", "_ECG_WAVEFORM", "_ECG_HEARTRATE", "_ENERGY",
         "_VP", "_IP", "_PULSE_WIDTH", "_SYNC_TIME", "_CHARGE_TIME", "_FIG_NO", "_STATUS", "_TEST_TYPE", "_FLOWRATE",
         "_BACKPRESSURE", "_BACKPRESSURETYPE", "_SAMPLINGWINDOW", "_DURATIONTYPE", "_UPPERLIMIT", "_LOWERLIMIT",
         "_ERROR", "_EXPECTED_VOLUME", "_DATA_MEAN", "_DATA_PEAK", "_DATA_MIN", "_DATA_INSTANT", "_DATA_VOLUME",
         "_DATA_BACKPRESSURE", "_DATA_ERROR", "_PUMP_TYPE", "_PUMP_PRESSURE", "_PRESSURE_TYPE", "_UPPER_LIMIT",
         "_LOWER_LIMIT", "_DATA_CURRENT", "_DATA_BACKOFF", "_DATA_BOLUSVOLUME", "_BASAL_FLOW", "_BOLUS_VOLUME",
         "_TOTAL_VOLUME", "_DURATION_TYPE", "_DURATION_SETTING", "_DATA_INSTANTFLOW", "_DATA_TOTALVOLUME",
         "_DATA_BOLUS", "_DATA_BOLUSMEAN"});
    Fuzz::quietMessages();
    if (size < 2)
        return 0;
    const int testId = kCertificateDefibInfusionIds[data[0] % (sizeof(kCertificateDefibInfusionIds) /
                                                               sizeof(kCertificateDefibInfusionIds[0]))];
    const int testerType = kCertificateDefibInfusionTypes[data[1] % 2];
    CertificateFuzz::storeRow(testerType, testId, 1, QByteArray(reinterpret_cast<const char*>(data) + 2, int(size - 2)));

    CertificateTemplate certificate;
    certificate.loadBytes(text);
    generator->maker.setResultSetId(1);
    generator->maker.fillCertificate(&certificate, 1);
    const QString html = certificate.render();
    // Texts come out escaped: markup stands only in the PCA bolus table, whose rows the bytes
    // present bound; a row draws at most five graphs, each owned by the generator's graphs or,
    // for the defibrillator, by the certificate.
    if (testId != 237)
        FUZZ_CHECK(!html.contains(QLatin1Char('<')));
    FUZZ_CHECK(html.size() <= 4096 + 8 * int(size));
    FUZZ_CHECK(certificate.graphs().size() <= 5);
    for (const QPointer<QwtPlot>& plot : certificate.graphs()) {
        FUZZ_CHECK(plot);
#ifndef ORVALIS_FUZZING
        // The waveform's time numbers stand whole on the canvas; every scale has numbers, whatever
        // the values (all zero too); every graph is drawn alike again and again, as the generator
        // draws its preview and then each file.
        if (testId < 235)
            PlotFuzz::checkTimeScaleOnCanvas(plot);
        PlotFuzz::checkScalesHaveNumbers(plot);
        PlotFuzz::checkDrawnAlike(plot);
#endif
    }
    generator->plots.release();
    for (const QPointer<QwtPlot>& plot : certificate.graphs())
        FUZZ_CHECK(!plot || testId < 235);
    return 0;
}
