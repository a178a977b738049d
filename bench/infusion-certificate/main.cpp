// One certificate of an infusion flow run of an hour, six hours and a day (3,600, 21,600 and
// 86,400 samples, one a second, by default) made and written as a PDF file, for each measured
// side by side, run after run, the side that goes first changing:
//  (ours) the certificate generator fills the certificate of the result set from the SQLite
//         file (the stored record decoded, the five graphs built) and the HTML printer writes it
//         with its text page and its graph pages (printToPdf);
//  (peer) the same HTML and five plots, made once before the runs by the same filling, written
//         into a PDF file of the same paper, margins and resolution: the HTML laid out by a
//         plain text document on the text pages, then the plots rendered by QwtPlotRenderer
//         alone in the boxes where the printer's graph page layout places them (two a page
//         where two fit), so that both files have the same pages.
// Results checked before any ratio: both files have the pages the layout gives (the text pages
// and the graph pages for five graphs), ours carries the plot titles and the section's figures,
// and the peer's the heading and a plot title. Then each side's cost of one sample at each
// count, and how much a sample costs with the most samples against the fewest (1 when the cost
// is linear). The ratio is that of the most samples.
//
// Usage: bench_infusioncertificate [samples, comma-separated] [runs] [folder]   (defaults
// 3600,21600,86400, 7 and /dev/shm when it exists)

#include "BenchStart.h"
#include "SampleCounts.h"
#include "ProgramRun.h"
#include "PdfRead.h"

#include "certificates/CertificateMaker.h"
#include "certificates/CertificatePlots.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/GraphPageLayout.h"
#include "certificates/HtmlPrinter.h"
#include "database/Database.h"
#include "database/SqliteDatabase.h"
#include "infusion/IrvenaResultData.h"

#include <QAbstractTextDocumentLayout>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextDocument>

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

QByteArray makeRecord(int samples)
{
    IrvenaResultData data;
    data.kind = 235;
    data.flowRate = 100;
    data.backPressure = 50;
    data.pressureUnit = 2;
    data.samplingWindow = 60;
    data.durationType = 1;
    data.hours = 24;
    data.upperLimit = 10;
    data.lowerLimit = 5;
    data.errorType = 0;
    data.samples.reserve(samples);
    for (int i = 0; i < samples; ++i) {
        IrvenaSample s;
        s.elapsed = quint32(i);
        s.instantFlow = float(100.0 + 5.0 * std::sin(i / 50.0));
        s.averageFlow = float(100.0 + std::sin(i / 500.0));
        s.volume = float(i / 36.0);
        s.peakFlow = 106;
        s.minimumFlow = 94;
        s.pressure = float(50.0 + 10.0 * std::sin(i / 300.0));
        s.pressure2 = 62;
        s.pressure3 = 5;
        data.samples.append(s);
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    IrvenaResultData::prepareStream(out);
    data.writeFlowVolume(out);
    return bytes;
}

bool makeDatabase(const QString& file, const QByteArray& record)
{
    SqliteDatabase db;
    if (db.create(file) != 0)
        return false;
    QSqlQuery q(db.connection());
    for (const char* statement :
         {"INSERT INTO Client (Id, Name) VALUES (1, 'General Hospital')",
          "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'Main')",
          "INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 1')",
          "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo) VALUES (1, 'Maker', 'Pump', 'S-1')",
          "INSERT INTO Asset (Id, Name, SerialNo, LocationId, EquipmentId, LatestResultSetId) VALUES "
          "(1, 'Pump 1', 'P-1', 1, 1, 1)",
          "INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, UserName, TesterType, TesterSerialNo, TestMode) "
          "VALUES (1, 1, '2024-03-05T14:07:09', 1, 'Tester', 512, 'IR-1', 2)"}) {
        if (!q.exec(QLatin1String(statement))) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    q.prepare(QStringLiteral("INSERT INTO Result (Id, ResultSetId, TestId, Status, Data) VALUES (1, 1, 235, 1, ?)"));
    q.addBindValue(record);
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

const QByteArray kTemplate =
    "<html><body><h1>Infusion pump test</h1><p>Asset <!--###ASSET_DETAILS_NAME###--></p>"
    "<!--###TESTRESULT_FLOWVOLUME_START###--><table><tr><td><!--###TESTRESULT_FLOWVOLUME_TEST_TYPE###--></td>"
    "<td><!--###TESTRESULT_FLOWVOLUME_FLOWRATE###--></td><td><!--###TESTRESULT_FLOWVOLUME_DATA_MEAN###--></td>"
    "<td><!--###TESTRESULT_FLOWVOLUME_DATA_VOLUME###--></td><td><!--###TESTRESULT_FLOWVOLUME_DATA_ERROR###--></td>"
    "</tr></table><!--###TESTRESULT_FLOWVOLUME_END###--></body></html>";

// The pages the peer writes: the printer's paper, margins and resolution, the HTML's text pages
// and the boxes of the graphs on each graph page, as the HTML printer lays them out.
struct PeerPages
{
    QPageLayout pageLayout;
    QSizeF content;
    int textPages = 0;
    QList<QList<QRectF>> graphBoxes;

    PeerPages(const QString& html, int graphs, int graphsPerPage)
    {
        HtmlPrinter ours;
        pageLayout = ours.printer()->pageLayout();
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(pageLayout);
        content = printer.pageRect(QPrinter::DevicePixel).size();
        QTextDocument text;
        text.documentLayout()->setPaintDevice(&printer);
        text.setHtml(html);
        text.setPageSize(content);
        textPages = text.pageCount();
        // Between graphs: the printer's gap stacked, 5 mm two a page, as the printer places them.
        const GraphPageLayout layout(QRectF(QPointF(0, 0), content), graphsPerPage, graphs,
                                     HtmlPrinter::stackedGraphGap / 25.4 * printer.logicalDpiY(),
                                     5 / 25.4 * printer.logicalDpiY());
        for (int page = 0, graph = 0; page < layout.pageCount(); ++page) {
            graphBoxes.append(QList<QRectF>());
            for (int slot = 0; slot < layout.perPage() && graph < graphs; ++slot, ++graph)
                graphBoxes.last().append(layout.box(slot));
        }
    }

    int pageCount() const { return textPages + graphBoxes.size(); }
};

// The peer: the HTML on its text pages, then the plots in their boxes.
bool writePeer(const PeerPages& pages, const QString& html, const QList<QPointer<QwtPlot>>& plots,
               const QString& file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pages.pageLayout);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QTextDocument text;
    text.documentLayout()->setPaintDevice(&printer);
    text.setHtml(html);
    text.setPageSize(pages.content);
    const double height = pages.content.height();
    for (int page = 0; page < text.pageCount(); ++page) {
        if (page > 0)
            printer.newPage();
        painter.save();
        painter.translate(0, -page * height);
        text.drawContents(&painter, QRectF(0, page * height, pages.content.width(), height));
        painter.restore();
    }
    QwtPlotRenderer renderer;
    int graph = 0;
    for (const QList<QRectF>& boxes : pages.graphBoxes) {
        printer.newPage();
        for (const QRectF& box : boxes) {
            if (!plots.at(graph))
                return false;
            renderer.render(plots.at(graph++), &painter, box);
        }
    }
    return painter.end();
}

} // namespace

// One count of samples measured: its figures printed, its times in ours and peer.
int measureAt(BenchEnvironment& environment, int samples, int runs, Samples& ours, Samples& peer)
{

    const QByteArray record = makeRecord(samples);
    const QString dbFile = environment.filePath(QStringLiteral("infusion-%1.db").arg(samples));
    if (!makeDatabase(dbFile, record))
        return 1;
    auto* db = new SqliteDatabase;
    if (db->open(dbFile, false) != 0)
        return 1;
    setCurrentDatabase(db);
    std::printf("samples: %d, record: %d bytes\n", samples, record.size());

    // The maker and its plots live as the dialog's do; each run fills and writes a certificate of
    // its own.
    struct Generator
    {
        CertificatePlots plots;
        CertificateMaker maker{plots};
    };
    auto generator = std::make_unique<Generator>();
    const QString oursPdf = environment.filePath(QStringLiteral("ours.pdf"));
    const QString peerPdf = environment.filePath(QStringLiteral("peer.pdf"));
    auto makeCertificate = [&](CertificateTemplate& certificate) {
        certificate.loadBytes(kTemplate);
        generator->maker.setResultSetId(1);
        generator->maker.fillCertificate(&certificate, 1);
    };
    // The peer's plots: those of one certificate filled before the runs.
    CertificateTemplate peerCertificate;
    makeCertificate(peerCertificate);
    const QList<QPointer<QwtPlot>> peerPlots = peerCertificate.graphs();
    if (peerPlots.size() != 5) {
        std::fprintf(stderr, "the certificate has %d graphs, 5 expected\n", int(peerPlots.size()));
        return 1;
    }
    const QString peerHtml = peerCertificate.render();
    const PeerPages peerPages(peerHtml, peerPlots.size(), peerCertificate.graphsPerPage());
    const int expectedPages = peerPages.pageCount();
    std::printf("pages: %d (%d text, %d graph pages for %d graphs)\n", expectedPages, peerPages.textPages,
                int(peerPages.graphBoxes.size()), int(peerPlots.size()));

    int round = 0;
    const bool ran = runAlternating(
        runs,
        [&]() {
            // The graphs of the run before stay with the generator, as they do until it closes.
            QElapsedTimer timer;
            timer.start();
            CertificateTemplate certificate;
            makeCertificate(certificate);
            HtmlPrinter printer;
            printer.addPage(certificate.render(), certificate.graphs(), certificate.graphsPerPage());
            if (!printer.printToPdf(oursPdf))
                return -1.0;
            return timer.nsecsElapsed() / 1e6;
        },
        [&]() {
            QElapsedTimer timer;
            timer.start();
            if (!writePeer(peerPages, peerHtml, peerPlots, peerPdf))
                return -1.0;
            return timer.nsecsElapsed() / 1e6;
        },
        &ours, &peer,
        [&]() {
            ++round;
            const QString text = pdfText(oursPdf);
            const QString peerText = pdfText(peerPdf);
            const bool ok = pdfPages(oursPdf) == expectedPages && pdfPages(peerPdf) == expectedPages
                            && text.contains(QStringLiteral("Flow Rate Test")) && text.contains(QStringLiteral("Trumpet curve"))
                            && text.contains(QStringLiteral("Instant Flow vs Time"))
                            && peerText.contains(QStringLiteral("Infusion pump test"))
                            && peerText.contains(QStringLiteral("Accumulated Volume vs Time"));
            if (!ok)
                std::fprintf(stderr, "run %d: ours %d pages, peer %d pages, %d expected\n", round, pdfPages(oursPdf),
                             pdfPages(peerPdf), expectedPages);
            return ok;
        });
    if (!ran)
        return 1;
    std::printf("pdf_size: %lld bytes ours, %lld bytes peer\n", QFileInfo(oursPdf).size(), QFileInfo(peerPdf).size());
    ours.print(QStringLiteral("certificate_fill_and_print_ours_%1").arg(samples).toLatin1().constData());
    peer.print(QStringLiteral("text_and_plots_laid_out_peer_%1").arg(samples).toLatin1().constData());
    generator.reset();
    setCurrentDatabase(nullptr);
    return 0;
}

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Widgets, 3);
    if (!start.isReady())
        return 2;
    return runAtSampleCounts(start, argc, argv, "usage: bench_infusioncertificate [samples, comma-separated] [runs, at least 3] [folder]", measureAt);
}
