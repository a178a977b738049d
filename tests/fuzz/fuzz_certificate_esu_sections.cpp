// A stored electrosurgical or user-test result put on a certificate: the first byte chooses the
// row's test element id, the second the result set's tester type, the third the row's status;
// the rest is the row's Data column. The generator fills a template holding every section of
// these kinds (and draws the graph rows).

#include "CertificateFuzzSetup.h"

#include "certificates/CertificateTemplate.h"

#include <qwt_plot.h>

namespace {
const int kCertificateEsuIds[] = {224, 225, 226, 227, 228, 238, 239, 240, 241, 242, 243, 253};
const int kCertificateEsuTesterTypes[] = {1, 32, 64, 128, 512};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CertificateFuzz::Generator* generator = CertificateFuzz::generator();
    static const QByteArray text = CertificateFuzz::templateOf(
        {"REMTEST", "HFTEST", "CONTPOWERTEST", "EXTPOWERTEST", "CONTPOWERTESTP2P", "EXTPOWERTESTP2P",
         "CONTCURRENTTESTP2P", "EXTCURRENTTESTP2P", "USERTEST", "POWERGRAPHTEST", "POWERGRAPHTESTP2P",
         "CURRENTGRAPHTESTP2P"},
        {"_TEST", "_DATA_STATUS", "_DATA_UP", "_DATA_DOWN", "_DATA_ESU", "_DATA_LOAD", "_DATA_RESULT",
         "_DATA_TESTCONFIG", "_DATA_RMS", "_DATA_MA_RMS", "_DATA_V_RMS", "_DATA_PEAK_V", "_DATA_PEAK_2_PEAK_V",
         "_DATA_CFRESULT", "_DATA_DESC"});
    Fuzz::quietMessages();
    if (size < 3)
        return 0;
    const int testId = kCertificateEsuIds[data[0] % (sizeof(kCertificateEsuIds) / sizeof(kCertificateEsuIds[0]))];
    const int testerType =
        kCertificateEsuTesterTypes[data[1] % (sizeof(kCertificateEsuTesterTypes) / sizeof(kCertificateEsuTesterTypes[0]))];
    CertificateFuzz::storeRow(testerType, testId, int(data[2] % 8) - 1,
                              QByteArray(reinterpret_cast<const char*>(data) + 3, int(size - 3)));

    // Every stored text comes out escaped; at most the row's one graph is drawn, owned by the
    // certificate.
    CertificateTemplate certificate;
    const QString html = CertificateFuzz::fill(generator, certificate, text);
    FUZZ_CHECK(!html.contains(QLatin1Char('<')));
    FUZZ_CHECK(html.count(QLatin1Char('[')) >= 1);
    FUZZ_CHECK(certificate.graphs().size() <= 1);
    for (const QPointer<QwtPlot>& plot : certificate.graphs())
        FUZZ_CHECK(plot && !plot->parentWidget());
    return 0;
}
