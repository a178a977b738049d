// Generating the certificates of many assets and saving each as a PDF file, as the certificate
// generator does (one filled template per asset, the save flow without its pauses between
// files), timed against QTextDocument::print of the same rendered HTML into PDF files of the
// same folder kind, run after run, the side that goes first changing from run to run. Each asset has 40 electrical-safety results and
// three applied parts; the template fills two pages.
//
// With "wide-image" as the third argument, the template holds an image of 1200 by 300 pixels in a
// cell of its asset table, wider than the cell, as an author's photograph or logo: the
// pagination makes it smaller to fit.
//
// Usage: bench_certificates [assets] [runs] [wide-image]   (defaults 100 5; at least 3 runs)

#include "certificates/CertificateTemplate.h"
#include "certificates/DialogCertificateGenerator.h"
#include "core/Accessors.h"
#include "database/Database.h"
#include "database/SqliteDatabase.h"

#include "BenchEnvironment.h"
#include "PdfRead.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

namespace {

bool run(QSqlQuery& query)
{
    if (query.exec())
        return true;
    std::fprintf(stderr, "failed: %s\n%s\n", qPrintable(query.lastQuery()), qPrintable(query.lastError().text()));
    return false;
}

bool generate(const QString& file, int assets)
{
    SqliteDatabase db;
    if (db.create(file) != 0)
        return false;
    QSqlDatabase& c = db.connection();
    c.transaction();
    QSqlQuery q(c);
    if (!q.exec(QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'General Hospital')"))
        || !q.exec(QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'Main')"))
        || !q.exec(QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 1')"))
        || !q.exec(QStringLiteral("INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) "
                                  "VALUES (1, 'Maker', 'Pump', 'S-1', 1)")))
        return false;
    // Three applied parts of 2, 1 and 3 connections.
    const QByteArray parts = QByteArray::fromHex("00000003" "020245434700" "01035370303200" "03014c6561647300")
                             + QByteArray(21, '\0');
    for (int a = 1; a <= assets; ++a) {
        q.prepare(QStringLiteral("INSERT INTO Asset (Id, Name, Description, SerialNo, LocationId, EquipmentId, "
                                 "LatestResultSetId, RetestPeriod, RetestDate) VALUES (?, ?, 'Infusion pump', ?, 1, 1, "
                                 "?, 12, '2025-03-05T00:00:00')"));
        q.addBindValue(a);
        q.addBindValue(QStringLiteral("Asset %1").arg(a));
        q.addBindValue(QStringLiteral("SN%1").arg(a));
        q.addBindValue(a);
        if (!run(q))
            return false;
        q.prepare(QStringLiteral("INSERT INTO ResultSet (Id, OverallResult, Date, TestMode, AssetId, UserName, "
                                 "Comments, APModulesData, TestSequenceName, TesterType, TesterSerialNo, LocationName, "
                                 "SiteName, ClientName) VALUES (?, 1, '2024-03-05T14:07:09', 2, ?, 'Tester', "
                                 "'All tests passed', ?, 'Class I', 1, 'SN1', 'Ward 1', 'Main', 'General Hospital')"));
        q.addBindValue(a);
        q.addBindValue(a);
        q.addBindValue(parts);
        if (!run(q))
            return false;
        q.prepare(QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, ResultLimit, Result, ResultACDC, "
                                 "ResultGreaterThan, SingleFaultCondition, MainsPolarity, PatientConnection) "
                                 "VALUES (?, ?, 1, 0.2, ?, 1, NULL, 0, 0, 1)"));
        const int tests[] = {17, 32, 48, 64, 80, 83, 96, 112};
        for (int r = 0; r < 40; ++r) {
            q.addBindValue(a);
            q.addBindValue(tests[r % 8]);
            q.addBindValue(0.01 * (r + 1));
            if (!run(q))
                return false;
        }
    }
    return c.commit();
}

// The template, with the image of the file given in a cell of its asset table when one is given.
QByteArray templateText(const QString& image)
{
    QByteArray text = "<html><body style=\"font-family: Arial; font-size: 10pt;\">"
                      "<h1><!--###HEADER_TITLE###--></h1>"
                      "<p><!--###TEST_COMPANY_NAME###--><br><!--###TEST_COMPANY_ADDRESS1###--><br>"
                      "<!--###TEST_COMPANY_POSTCODE###--></p>"
                      "<table border=\"1\" width=\"100%\"><tr><td>Asset</td><td><!--###ASSET_DETAILS_NAME###--></td>"
                      "<td>Serial</td><td><!--###ASSET_DETAILS_SERIALNO###--></td></tr>"
                      "<tr><td>Location</td><td><!--###ASSET_DETAILS_LOCATION###--></td><td>Client</td>"
                      "<td><!--###ASSET_DETAILS_CLIENT###--></td></tr>"
                      "<tr><td>Tested</td><td><!--###TEST_DATE###--></td><td>Next test</td>"
                      "<td><!--###RETEST_DATE###--></td></tr>"
                      "<!--###IMAGE_ROW###--></table>"
                      "<h2>Applied parts</h2><table border=\"1\" width=\"100%\">"
                      "<!--###APPLIEDPART_START###--><tr><td><!--###APPLIEDPART_NAME###--></td>"
                      "<td><!--###APPLIEDPART_CLASS###--></td><td><!--###APPLIEDPART_CONNECTIONS###--></td></tr>"
                      "<!--###APPLIEDPART_END###--></table>"
                      "<h2>Results</h2><table border=\"1\" cellpadding=\"4\" width=\"100%\">"
                      "<!--###TESTRESULT_START###--><tr><td><!--###TESTRESULT_TEST###--></td>"
                      "<td><!--###TESTRESULT_MAINS###--></td><td><!--###TESTRESULT_SFC###--></td>"
                      "<td><!--###TESTRESULT_LIMIT###--></td><td><!--###TESTRESULT_RESULT###--></td>"
                      "<td><!--###TESTRESULT_UNITS###--></td><td><!--###TESTRESULT_STATUS###--></td></tr>"
                      "<!--###TESTRESULT_END###--></table>"
                      "<p>Comments: <!--###TESTER_COMMENTS###--></p>"
                      "<p>Signed <!--###TESTER_SIGNATURE_NAME###--> on <!--###TESTER_SIGNATURE_DATE###--></p>"
                      "</body></html>";
    text.replace("<!--###IMAGE_ROW###-->",
                 image.isEmpty() ? QByteArray()
                                 : QStringLiteral("<tr><td>Photograph</td><td colspan=\"3\"><img src=\"%1\"></td></tr>")
                                       .arg(image)
                                       .toUtf8());
    return text;
}

int countPdfs(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
}

// Generation and saving by the certificate generator; the rendered HTML is kept for the peer.
double ours(const QList<int>& assetIds, const QString& folder, QStringList* html)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QElapsedTimer clock;
    clock.start();
    DialogCertificateGenerator dialog(assetIds, nullptr);
    dialog.setSaveInterval(0);
    dialog.saveTo(folder + QStringLiteral("/certificate_$(NUM)_$(NAME)"));
    while (dialog.isSaving())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (html) {
        html->clear();
        for (int i = 0; i < dialog.maker().count(); ++i)
            *html << dialog.maker().certificate(i)->render();
    }
    return ms;
}

double peer(const QStringList& html, const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < html.size(); ++i) {
        QTextDocument document;
        document.setHtml(html.at(i));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        printer.setOutputFileName(QStringLiteral("%1/peer_%2.pdf").arg(folder).arg(i + 1));
        document.print(&printer);
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "en_GB.UTF-8");
    BenchEnvironment environment;
    QApplication app(argc, argv);
    BenchEnvironment::applyProgramLogging();
    const int assets = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int runs = argc > 2 ? std::max(3, std::atoi(argv[2])) : 5;
    QString image;
    if (argc > 3 && QLatin1String(argv[3]) == QLatin1String("wide-image")) {
        QImage photograph(1200, 300, QImage::Format_RGB32);
        photograph.fill(QColor(20, 60, 140));
        image = environment.filePath(QStringLiteral("wide-image.png"));
        if (!photograph.save(image)) {
            std::fprintf(stderr, "the image could not be written\n");
            return 1;
        }
    }

    const QString dbFile = environment.filePath(QStringLiteral("bench.db"));
    if (!generate(dbFile, assets)) {
        std::fprintf(stderr, "could not build the database\n");
        return 1;
    }
    const QString templateFolder = dataFolderPath() + QStringLiteral("/Certificates/Templates/Halvern TX6_TX8/Standard (English)");
    QDir().mkpath(templateFolder);
    QFile templateFile(templateFolder + QStringLiteral("/template.html"));
    if (!templateFile.open(QIODevice::WriteOnly) || templateFile.write(templateText(image)) < 0)
        return 1;
    templateFile.close();

    auto* db = new SqliteDatabase;
    if (db->open(dbFile, false) != 0)
        return 1;
    setCurrentDatabase(db);
    QList<int> assetIds;
    for (int a = 1; a <= assets; ++a)
        assetIds << a;

    const QString oursFolder = environment.filePath(QStringLiteral("ours"));
    const QString peerFolder = environment.filePath(QStringLiteral("peer"));
    // The peer prints the HTML our last run rendered; the first run is ours.
    QStringList html;
    Samples oursTimes;
    Samples peerTimes;
    if (!runAlternating(
            runs, [&]() { return ours(assetIds, oursFolder, &html); },
            [&]() { return html.size() == assets ? peer(html, peerFolder) : -1.0; }, &oursTimes, &peerTimes))
        return 1;

    // Results checked before any ratio: one file per asset on each side, the first certificate of
    // each side read back with its asset and results on its two pages.
    const QString first = oursFolder + QStringLiteral("/certificate_1_Asset 1.pdf");
    const QString peerFirst = peerFolder + QStringLiteral("/peer_1.pdf");
    for (const QString& file : {first, peerFirst}) {
        const QString text = pdfText(file);
        if (countPdfs(oursFolder) != assets || countPdfs(peerFolder) != assets || !text.contains(QStringLiteral("Asset 1"))
            || !text.contains(QStringLiteral("Earth Bond")) || pdfPages(file) < 2) {
            std::fprintf(stderr, "check failed: %d and %d files; %s: %d pages\n", countPdfs(oursFolder),
                         countPdfs(peerFolder), qPrintable(file), pdfPages(file));
            return 1;
        }
    }
    if (!image.isEmpty())
        std::printf("wide_image: 1200x300 px\n");
    std::printf("assets: %d\nruns: %d\npages_per_certificate: %d\n", assets, runs, pdfPages(first));
    oursTimes.print("generate_and_save");
    peerTimes.print("qtextdocument_print");
    printRatio(oursTimes, peerTimes);
    setCurrentDatabase(nullptr);
    return 0;
}
