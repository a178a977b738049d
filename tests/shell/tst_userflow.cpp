// The program's main window as its start-up builds it, shown on an X server of the test's own
// (Xvfb) and used as a user uses it: results downloaded from a simulated analyser over a
// pseudo-terminal, the result viewer opened from the test results tab, certificates previewed
// and saved as PDF from the tab and from the viewer, stored detail results opened from their
// rows. Screenshots of the screen at each step go to the test's folder (and to
// ORVALIS_KEEP_IMAGES when it names a folder).
#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "TesterInstrument.h"
#include "VirtualXServer.h"
#include "certificates/PdfTools.h"
#include "database/SqliteTestDatabase.h"
#include "transfer/RecordBytes.h"

#include "assets/AssetManager.h"
#include "assets/AssetTableView.h"
#include "assets/TestResultsTab.h"
#include "certificates/DialogCertificateGenerator.h"
#include "certificates/DialogSaveCertificate.h"
#include "core/Accessors.h"
#include "results/DialogTestResults.h"
#include "results/TestResult.h"
#include "results/TestResultBase.h"
#include "shell/MainWindow.h"
#include "support/SerialPortInfo.h"
#include "support/Settings.h"
#include "testerdata/DextanEnergyRecord.h"
#include "testerdata/DextanRecordStream.h"
#include "transfer/DialogDownloadReport.h"
#include "transfer/DialogProgress.h"
#include "transfer/DialogTransfer.h"

#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>

using RecordBytes::hex;

namespace {

// Visual pass; earth bond 0.123 ohm, pass.
const QByteArray kTwoResults = hex("03 01 01  07 11 7B C0 C8 C0 01");
const char* const kAssetName = "Infusion Pump 7";

// Runs `open`, which shows a modal window of class W and returns once it has closed; `inside`
// is handed the window once it is the active modal window, inside its own loop (the look runs
// from the event loop of whatever `open` shows). A window the steps leave open (a failed check)
// is rejected, so that `open` returns. False when no such window came up.
template <class W>
bool whileModal(const std::function<void()>& open, const std::function<void(W*)>& inside)
{
    bool came = false;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&]() {
        W* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        look.stop();
        came = true;
        QPointer<W> guarded(window);
        inside(window);
        if (guarded && guarded->isVisible())
            guarded->reject();
    });
    look.start();
    open();
    look.stop();
    return came;
}

// Pixels of the image region that differ from its most common colour: a window drawn with its
// texts and frames has many, an empty or black one none.
int drawnPixels(const QImage& image, const QRect& region)
{
    const QRect r = region.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    int most = 0;
    for (int c : counts)
        most = qMax(most, c);
    return r.width() * r.height() - most;
}

QByteArray dextanEnergyResult()
{
    auto record = std::make_unique<DextanEnergyRecord>();
    qstrcpy(record->assetName, "Defib 3");
    record->passFlag = 1;
    record->energy = 201.5f;
    record->peakVoltage = 1500.25f;
    record->peakCurrent = 30.5f;
    record->pulseWidth = 0.0045f;
    record->sampleCount = 2000;
    for (int i = 0; i < record->sampleCount; ++i)
        record->samples[i] = float(1500.0 * std::exp(-i / 400.0) * std::sin(i / 150.0));
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    writeDextanRecord(stream, *record);
    return bytes;
}

// A stored record of the fuzz corpus, without its leading selector byte.
QByteArray seedRecord(const char* target, const char* name)
{
    QFile file(QStringLiteral(ORVALIS_SOURCE_DIR "/tests/fuzz/corpus/%1/%2").arg(QLatin1String(target), QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll().mid(1) : QByteArray();
}

} // namespace

class TestUserFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void downloadViewAndCertify();
    void storedDetailsOpenFromTheirRows();

private:
    // The screen as the X server shows it, saved under the name; the window's part of it is drawn.
    void screenshot(const QString& name, QWidget* window);
    // The test results tab shown for the first asset of the table, with its result sets.
    TestResultsTab* showResultsOfFirstAsset(int sets);
    void selectResultSet(TestResultsTab* tab, int row);
    // Saves the certificates of the generator into the folder through its Save dialog.
    void previewAndSave(DialogCertificateGenerator* generator, const QString& folder, const QString& shotName);

    SchemaFixture m_fixture;
    QString m_file;
    QTemporaryDir m_out;
    std::unique_ptr<MainWindow> m_window;
};

void TestUserFlow::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Zv::Settings settings;
    // English, as chosen at the first start: dates and numbers in English digits.
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.setValue(QStringLiteral("FileSettings/UseNativeFileDialogs"), false);
    // A certificate template as a user installs it in the data folder, for the analyser's family.
    const QString folder = dataFolderPath() + QStringLiteral("/Certificates/Templates/Halvern TX6_TX8/Standard (English)");
    QVERIFY(QDir().mkpath(folder));
    QFile html(folder + QStringLiteral("/template.html"));
    QVERIFY(html.open(QIODevice::WriteOnly));
    html.write("<h1>Test certificate</h1><p>Asset: <!--###ASSET_DETAILS_NAME###--></p><table>"
               "<!--###TESTRESULT_START###--><tr><td><!--###TESTRESULT_TEST###--></td>"
               "<td><!--###TESTRESULT_RESULT###--></td></tr><!--###TESTRESULT_END###--></table>");
}

void TestUserFlow::init()
{
    m_file = m_fixture.createCurrent(QStringLiteral("flow%1.db").arg(QTest::currentTestFunction()));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    DialogTransfer::resetRememberedChoices();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->setDatabase(new SqliteTestDatabase(m_file));
}

void TestUserFlow::cleanup()
{
    m_window.reset();
    setCurrentDatabase(nullptr);
    DialogTransfer::setPortEnumerator(nullptr);
}

void TestUserFlow::screenshot(const QString& name, QWidget* window)
{
    // The window mapped, exposed and painted on the server before the screen is read.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->repaint();
    QApplication::sync();
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QDir(m_out.path()).filePath(name + QStringLiteral(".png"))));
    const QString keep = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
    if (!keep.isEmpty())
        shot.save(QDir(keep).filePath(name + QStringLiteral(".png")));
    const QRect frame = window->frameGeometry();
    QVERIFY2(drawnPixels(shot, frame) > frame.width() * frame.height() / 50, qPrintable(name));
}

TestResultsTab* TestUserFlow::showResultsOfFirstAsset(int sets)
{
    auto* tab = m_window->findChild<TestResultsTab*>(QStringLiteral("testResultsTab"));
    if (!tab)
        return nullptr;
    // The user opens the test results tab, then picks the asset in the table.
    for (QTabWidget* tabs : m_window->findChildren<QTabWidget*>()) {
        if (tabs->indexOf(tab) >= 0)
            tabs->setCurrentWidget(tab);
    }
    AssetTableView* table = m_window->assetManager()->assetTable();
    table->showAllAssets();
    if (!QTest::qWaitFor([table]() { return table->model()->rowCount() > 0; }, 30000))
        return nullptr;
    table->selectRow(0);
    auto* sets_ = tab->findChild<QTableView*>(QStringLiteral("resultSetsTable"));
    if (!QTest::qWaitFor([sets_, sets]() { return sets_->model() && sets_->model()->rowCount() == sets; }, 30000))
        return nullptr;
    return tab;
}

void TestUserFlow::selectResultSet(TestResultsTab* tab, int row)
{
    auto* sets = tab->findChild<QTableView*>(QStringLiteral("resultSetsTable"));
    sets->selectRow(row);
}

void TestUserFlow::previewAndSave(DialogCertificateGenerator* generator, const QString& folder, const QString& shotName)
{
    auto* preview = generator->findChild<QPrintPreviewWidget*>();
    QVERIFY(preview);
    QTRY_VERIFY_WITH_TIMEOUT(!generator->previewPending(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(preview->pageCount() >= 1, 60000);
    screenshot(shotName, generator);
    auto* save = generator->findChild<QPushButton*>(QStringLiteral("saveBtn"));
    QVERIFY(save && save->isEnabled());
    QVERIFY(whileModal<DialogSaveCertificate>([save]() { QTest::mouseClick(save, Qt::LeftButton); },
                                              [folder](DialogSaveCertificate* dialog) {
                                                  dialog->findChild<QLineEdit*>(QStringLiteral("directory"))->setText(folder);
                                                  dialog->findChild<QLineEdit*>(QStringLiteral("fileName"))
                                                      ->setText(QStringLiteral("certificate_$(NAME)"));
                                                  dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                                              }));
    // Saving runs behind a progress dialog that closes when the file is written.
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty()
                                 && !qobject_cast<DialogProgress*>(QApplication::activeModalWidget()),
                             120000);
}

// Results come from the analyser over the serial line; the viewer shows every downloaded row;
// Print Certificate... on the viewer and on the tab previews and saves the set's certificate.
void TestUserFlow::downloadViewAndCertify()
{
    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    const QString portName = pty.portName();
    DialogTransfer::setPortEnumerator([portName](QList<Zv::SerialPortInfo>& ports) {
        Zv::SerialPortInfo port;
        port.portName = portName;
        port.friendlyName = QStringLiteral("Analyser cable (%1)").arg(QFileInfo(portName).fileName());
        ports << port;
    });
    const QList<QByteArray> records{RecordBytes::headerRecord("Halvern TX6/TX8", "1"),
                                    RecordBytes::assetRecord(1, kTwoResults, kAssetName), RecordBytes::endRecord()};

    QStringList reportLines;
    {
        ModalAnswerer answerer;
        answerer.setGraceMs(120000);
        answerer.passOver([](QWidget* modal) { return qobject_cast<DialogProgress*>(modal) != nullptr; });
        // The analyser starts sending once the download shows: its port is open by then.
        answerer.onShown([&pty, records](QWidget* window) {
            if (qobject_cast<DialogProgress*>(window))
                pty.startScript([records](PtyInstrument& line) { TesterInstrument::deliverAll(line, records); });
        });
        answerer.answerEvery([this, &reportLines](QWidget* modal) {
            if (auto* transfer = qobject_cast<DialogTransfer*>(modal)) {
                auto* types = transfer->findChild<QComboBox*>(QStringLiteral("instrumentType"));
                types->setCurrentIndex(types->findData(1));
                screenshot(QStringLiteral("1-transfer"), transfer);
                transfer->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            } else if (auto* report = qobject_cast<DialogDownloadReport*>(modal)) {
                for (QLabel* label : report->findChildren<QLabel*>())
                    reportLines << label->text();
                screenshot(QStringLiteral("2-report"), report);
                report->findChild<QPushButton*>(QStringLiteral("buttonOk"))->click();
            } else {
                return false;
            }
            return true;
        });
        m_window->onDownload();
        QVERIFY(pty.waitScript(60000));
        QCOMPARE(answerer.unanswered(), 0);
    }
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QVERIFY2(reportLines.contains(QStringLiteral("1 assets downloaded with status 'Pass'")), qPrintable(reportLines.join('|')));

    TestResultsTab* tab = showResultsOfFirstAsset(1);
    QVERIFY(tab);
    screenshot(QStringLiteral("3-results-tab"), m_window.get());
    selectResultSet(tab, 0);

    // Results...: the viewer with both downloaded rows; its Print Certificate... saves a PDF.
    const QString fromViewer = QDir(m_out.path()).filePath(QStringLiteral("from-viewer"));
    QVERIFY(QDir().mkpath(fromViewer));
    QList<int> rows;
    auto* resultsBtn = tab->findChild<QPushButton*>(QStringLiteral("resultsBtn"));
    QVERIFY(resultsBtn->isEnabled());
    QVERIFY(whileModal<DialogTestResults>(
        [resultsBtn]() { QTest::mouseClick(resultsBtn, Qt::LeftButton); },
        [&](DialogTestResults* viewer) {
            screenshot(QStringLiteral("4-viewer"), viewer);
            // At the dialog's own size every row of the set is in view.
            for (TestResult* row : viewer->findChildren<TestResult*>()) {
                rows << row->testId();
                QVERIFY2(!row->visibleRegion().isEmpty(), qPrintable(row->caption()));
            }
            auto* print = viewer->findChild<QPushButton*>(QStringLiteral("printCertificateBtn"));
            QVERIFY(print->isEnabled());
            QVERIFY(whileModal<DialogCertificateGenerator>(
                [print]() { QTest::mouseClick(print, Qt::LeftButton); },
                [&](DialogCertificateGenerator* generator) {
                    previewAndSave(generator, fromViewer, QStringLiteral("5-generator-from-viewer"));
                    QTest::mouseClick(generator->findChild<QPushButton*>(QStringLiteral("cancelBtn")), Qt::LeftButton);
                }));
            viewer->reject();
        }));
    QCOMPARE(rows.size(), 2);

    // A double-click on the set opens the same viewer.
    auto* sets = tab->findChild<QTableView*>(QStringLiteral("resultSetsTable"));
    int column = 0;
    while (sets->isColumnHidden(column))
        ++column;
    const QRect cell = sets->visualRect(sets->model()->index(0, column));
    QVERIFY(!cell.isEmpty());
    int doubleClickRows = 0;
    QSignalSpy doubleClicks(sets, &QAbstractItemView::doubleClicked);
    const bool viewerCame = whileModal<DialogTestResults>(
        [sets, cell]() {
            // What a double click delivers: press, release, then the double click.
            QTest::mouseClick(sets->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QTest::mouseDClick(sets->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        },
        [&](DialogTestResults* viewer) {
            doubleClickRows = viewer->findChildren<TestResult*>().size();
            viewer->reject();
        });
    QCOMPARE(doubleClicks.count(), 1);
    QVERIFY(viewerCame);
    QCOMPARE(doubleClickRows, 2);

    // Print Certificate... on the tab.
    const QString fromTab = QDir(m_out.path()).filePath(QStringLiteral("from-tab"));
    QVERIFY(QDir().mkpath(fromTab));
    auto* certificateBtn = tab->findChild<QPushButton*>(QStringLiteral("certificateBtn"));
    QVERIFY(certificateBtn->isEnabled());
    QVERIFY(whileModal<DialogCertificateGenerator>([certificateBtn]() { QTest::mouseClick(certificateBtn, Qt::LeftButton); },
                                                   [&](DialogCertificateGenerator* generator) {
                                                       previewAndSave(generator, fromTab, QStringLiteral("6-generator-from-tab"));
                                                       generator->reject();
                                                   }));

    for (const QString& folder : {fromViewer, fromTab}) {
        const QStringList pdfs = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QCOMPARE(pdfs.size(), 1);
        const QString path = QDir(folder).filePath(pdfs.first());
        QCOMPARE(PdfTools::pages(path), 1);
        const QString text = PdfTools::text(path);
        QVERIFY2(text.contains(QStringLiteral("Asset: Infusion Pump 7")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Earth Bond")) || text.contains(QStringLiteral("Protective Earth")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("0.123")), qPrintable(text));
    }
}

// Stored results whose rows have detail widgets: a point-to-point power graph, a defibrillator
// energy pulse and an infusion flow test, each opened from its row in the viewer.
void TestUserFlow::storedDetailsOpenFromTheirRows()
{
    const QByteArray graph = seedRecord("result_details", "graph_p2p");
    const QByteArray flow = seedRecord("infusion_view", "flow_volume_live");
    QVERIFY(!graph.isEmpty() && !flow.isEmpty());
    QVERIFY2(m_fixture.execute(m_file, {QStringLiteral("INSERT INTO Equipment (Id, EquipmentClass) VALUES (1, 1)"),
                                        QStringLiteral("INSERT INTO Asset (Id, Name, EquipmentId, RetestPeriod) VALUES (1, 'Bench set', 1, 12)"),
                                        QStringLiteral("INSERT INTO ResultSet (Id, AssetId, TesterType, Date, OverallResult) VALUES "
                                                       "(1, 1, 128, '2024-03-05T09:07:03', 1)"),
                                        QStringLiteral("UPDATE Asset SET LatestResultSetId = 1 WHERE Id = 1")}),
             qPrintable(m_fixture.lastError()));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("userflow_rows"));
        db.setDatabaseName(m_file);
        QVERIFY(db.open());
        QSqlQuery insert(db);
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, Data) VALUES (1, :TestId, 1, :Data)")));
        const QList<QPair<int, QByteArray>> stored{{239, graph}, {229, dextanEnergyResult()}, {235, flow}};
        for (const auto& row : stored) {
            insert.bindValue(QStringLiteral(":TestId"), row.first);
            insert.bindValue(QStringLiteral(":Data"), row.second);
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }
        insert.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("userflow_rows"));

    TestResultsTab* tab = showResultsOfFirstAsset(1);
    QVERIFY(tab);
    selectResultSet(tab, 0);
    auto* resultsBtn = tab->findChild<QPushButton*>(QStringLiteral("resultsBtn"));
    QStringList opened;
    QVERIFY(whileModal<DialogTestResults>(
        [resultsBtn]() { QTest::mouseClick(resultsBtn, Qt::LeftButton); },
        [&](DialogTestResults* viewer) {
            const QList<TestResult*> rows = viewer->findChildren<TestResult*>();
            QCOMPARE(rows.size(), 3);
            int n = 0;
            for (TestResult* row : rows) {
                auto* details = row->findChild<QToolButton*>(QStringLiteral("detailsBtn"));
                QVERIFY(details && details->isEnabled());
                QTest::mouseClick(details, Qt::LeftButton);
                TestResultBase* widget = row->resultWidget();
                QVERIFY(widget);
                QTRY_VERIFY(widget->isVisible());
                // The window has grown to show the row whole, its button included.
                QTRY_COMPARE(details->visibleRegion().boundingRect().size(), details->size());
                opened << QString::fromLatin1(widget->metaObject()->className());
                screenshot(QStringLiteral("7-details-%1").arg(++n), viewer);
                // Tables show their headings whole.
                for (QTableWidget* table : widget->findChildren<QTableWidget*>()) {
                    QHeaderView* header = table->horizontalHeader();
                    for (int c = 0; c < header->count(); ++c)
                        QVERIFY2(header->isSectionHidden(c) || header->sectionSize(c) >= header->sectionSizeHint(c),
                                 qPrintable(table->horizontalHeaderItem(c)->text()));
                }
                QTest::mouseClick(details, Qt::LeftButton);
                QTRY_VERIFY(!widget->isVisible());
            }
            viewer->reject();
        }));
    opened.sort();
    QCOMPARE(opened, (QStringList{QStringLiteral("TestResultDxEnergy"), QStringLiteral("TestResultIrvenaVolume"),
                                  QStringLiteral("TestResultPowerGraphP2P")}));
}

// The window system is an X server of the test's own; without Xvfb the test cannot run.
ORVALIS_TEST_MAIN_PREPARED(TestUserFlow, startVirtualXServer)

#include "tst_userflow.moc"
