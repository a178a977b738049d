// One electrical-safety certificate of many result rows, filled from the safety tester's starting
// template, written as a PDF file, for each count of rows (50, 200 and 800 by default) measured
// side by side, run after run, the side that goes first changing:
//  (ours) the HTML printer lays the certificate's HTML out on its pages, keeping rows whole, and
//         writes it with its footer (printToPdf);
//  (peer) QTextDocument::print of the same HTML on a high-resolution PDF printer of the same
//         paper and margins: the plain print, which keeps nothing together.
// Both sides start from the HTML filled once before the runs, so that both are equally warm.
// Every second row is a test whose name is written on three lines in the results table (as a
// narrower column or a longer name in another language wraps it), so that page breaks fall
// across rows of one and of three lines, and the pagination has a row to move to the next page
// on many pages. Results checked before any ratio: both files
// hold every row (each test name as often as there are rows of it), the asset and the signature.
// Then each side's cost of a row at each count, and how much a row costs with the most rows
// against each smaller count (1 when the cost is linear). The ratio is that of the most rows.
//
// With "wide-logo" as the fourth argument, the certificate's logo is an image of 1600 by 400
// pixels with the template's height for it removed, wider than its header cell, as a company's
// logo is where an author took that height out: the pagination makes it smaller to fit.
//
// Usage: bench_certificatepages [rows, comma-separated] [runs] [folder] [wide-logo]   (defaults
// 50,200,800, 5 and /dev/shm when it exists)

#include "BenchStart.h"
#include "PdfRead.h"
#include "SampleCounts.h"

#include "certificates/CertificateMaker.h"
#include "certificates/CertificatePlots.h"
#include "certificates/CertificateStartingTemplates.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/HtmlPrinter.h"
#include "core/Accessors.h"
#include "database/Database.h"
#include "database/SqliteDatabase.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextDocument>

#include <cstdio>

namespace {

// Earth Bond, one line; the longest test name, written on three lines.
const int kShortTest = 17;
const int kLongTest = 114;
const char* const kShortName = "Earth Bond";
const char* const kLongName = "Patient Auxiliary Applied Part to All Leakage";
const char* const kLongNameLines = "Patient Auxiliary<br>Applied Part<br>to All Leakage";
const char* const kLongNameEnd = "to All Leakage";

// The filled database, made the current one; false when it could not be made.
bool makeCurrentDatabase(const QString& file, int rows)
{
    auto* db = new SqliteDatabase;
    setCurrentDatabase(db);
    if (db->create(file) != 0)
        return false;
    QSqlDatabase& connection = db->connection();
    connection.transaction();
    QSqlQuery q(connection);
    for (const char* statement :
         {"INSERT INTO Client (Id, Name) VALUES (1, 'General Hospital')",
          "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'Main')",
          "INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 1')",
          "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo) VALUES (1, 'Maker', 'Monitor', 'S-1')",
          "INSERT INTO Asset (Id, Name, Description, SerialNo, LocationId, EquipmentId, LatestResultSetId, "
          "RetestPeriod) VALUES (1, 'Theatre Monitor', 'Patient monitor', 'TM-1', 1, 1, 1, 12)",
          "INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, UserName, Comments, TestSequenceName, TesterType, "
          "TesterSerialNo, TestMode, LocationName, SiteName, ClientName) VALUES (1, 1, '2024-03-05T14:07:09', 1, "
          "'Jo Tester', 'All tests passed', 'Class I', 1, 'SN1', 2, 'Ward 1', 'Main', 'General Hospital')"}) {
        if (!q.exec(QLatin1String(statement))) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    q.prepare(QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, ResultLimit, Result, ResultACDC, "
                             "SingleFaultCondition, MainsPolarity, PatientConnection) VALUES (1, ?, 1, 100, ?, 1, 0, "
                             "0, 1)"));
    for (int row = 0; row < rows; ++row) {
        q.addBindValue(row % 2 ? kLongTest : kShortTest);
        q.addBindValue(0.01 * (row + 1));
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return connection.commit();
}

// The certificate's HTML, filled from the starting template as the certificate generator fills
// it, the long test names on three lines.
QString certificateHtml()
{
    CertificatePlots plots;
    CertificateMaker maker(plots);
    maker.make({1}, 1, QStringLiteral("Standard (English)"));
    if (maker.count() != 1)
        return QString();
    return maker.certificate(0)->render().replace(QLatin1String(kLongName), QLatin1String(kLongNameLines));
}

// The logo wider than its cell, when the run asks for it: its file's path, else empty.
QString g_wideLogo;

// The certificate's HTML with the wide logo in place of the template's, its height removed.
QString withWideLogo(QString html)
{
    if (!g_wideLogo.isEmpty())
        html.replace(QRegularExpression(QStringLiteral("<img src=\"[^\"]*\" height=\"50\">")),
                     QStringLiteral("<img src=\"%1\">").arg(g_wideLogo));
    return html;
}

// How often the file's text holds the words.
int countIn(const QString& text, const char* words)
{
    return text.count(QLatin1String(words));
}

} // namespace

// One count of rows measured: its figures printed, its times in ours and peer.
int measureAt(BenchEnvironment& environment, int rows, int runs, Samples& ours, Samples& peer)
{
    const bool made = makeCurrentDatabase(environment.filePath(QStringLiteral("certificate-%1.db").arg(rows)), rows);
    const QString html = made ? withWideLogo(certificateHtml()) : QString();
    setCurrentDatabase(nullptr);
    if (html.isEmpty()) {
        std::fprintf(stderr, "no certificate was filled\n");
        return 1;
    }

    HtmlPrinter printer;
    printer.printer()->setPageSize(QPageSize(QPageSize::A4));
    printer.addPage(html, {}, 1);
    const QPageLayout pageLayout = printer.printer()->pageLayout();
    const QString oursPdf = environment.filePath(QStringLiteral("ours.pdf"));
    const QString peerPdf = environment.filePath(QStringLiteral("peer.pdf"));

    const bool ran = runAlternating(
        runs,
        [&]() { return timedMs([&]() { return printer.printToPdf(oursPdf); }); },
        [&]() {
            return timedMs([&]() {
                QTextDocument document;
                document.setHtml(html);
                QPrinter plain(QPrinter::HighResolution);
                plain.setPageLayout(pageLayout);
                plain.setOutputFormat(QPrinter::PdfFormat);
                plain.setOutputFileName(peerPdf);
                document.print(&plain);
                return plain.printerState() != QPrinter::Error;
            });
        },
        &ours, &peer,
        [&]() {
            for (const QString& pdf : {oursPdf, peerPdf}) {
                const QString text = pdfText(pdf);
                const int shortRows = countIn(text, kShortName);
                const int longRows = countIn(text, kLongNameEnd);
                if (shortRows != (rows + 1) / 2 || longRows != rows / 2 || !text.contains(QLatin1String("Theatre Monitor"))
                    || !text.contains(QLatin1String("Signature")) || !text.contains(QLatin1String("All tests passed"))) {
                    std::fprintf(stderr, "%s: %d and %d rows of %d read back\n", qPrintable(pdf), shortRows, longRows,
                                 rows);
                    return false;
                }
            }
            return true;
        });
    if (!ran)
        return 1;
    if (!g_wideLogo.isEmpty())
        std::printf("wide_logo: 1600x400 px\n");
    std::printf("rows: %d, pages: %d ours, %d peer; pdf_size: %lld bytes ours, %lld bytes peer\n", rows,
                pdfPages(oursPdf), pdfPages(peerPdf), QFileInfo(oursPdf).size(), QFileInfo(peerPdf).size());
    ours.print(QStringLiteral("html_printer_%1_rows").arg(rows).toLatin1().constData());
    peer.print(QStringLiteral("plain_print_%1_rows").arg(rows).toLatin1().constData());
    return 0;
}

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Widgets, 3);
    if (!start.isReady())
        return 2;
    if (argc > 4 && QLatin1String(argv[4]) == QLatin1String("wide-logo")) {
        QImage logo(1600, 400, QImage::Format_RGB32);
        logo.fill(QColor(20, 60, 140));
        g_wideLogo = start.environment().filePath(QStringLiteral("wide-logo.png"));
        if (!logo.save(g_wideLogo)) {
            std::fprintf(stderr, "the logo could not be written\n");
            return 1;
        }
    }
    if (CertificateStartingTemplates::install(dataFolderPath() + QStringLiteral("/Certificates/Templates")) <= 0) {
        std::fprintf(stderr, "the starting templates could not be placed\n");
        return 1;
    }
    return runAtSampleCounts(start, argc, argv,
                             "usage: bench_certificatepages [rows, comma-separated] [runs, at least 3] [folder] [wide-logo]",
                             measureAt, RatioAt::MostSamples, "plain_print", {50, 200, 800}, 5);
}
