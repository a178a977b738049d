// The program's main window as its start-up builds it, shown on an X server of the test's own
// (Xvfb) and used as a user uses it: results downloaded from simulated analysers over a
// pseudo-terminal (the electrical-safety tester and the newer defibrillator analyser), a flow
// test run on the infusion analyser through the remote control, the result viewer opened from
// the test results tab, certificates previewed and saved as PDF from the tab and from the
// viewer, stored detail results opened from their rows. Screenshots of the screen at each step
// go to the test's folder (and to ORVALIS_KEEP_IMAGES when it names a folder).
#include "CutTexts.h"
#include "DX7Analyser.h"
#include "DX7Records.h"
#include "IrvenaAnalyser.h"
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
#include "assets/AssetTabs.h"
#include "assets/TestResultsTab.h"
#include "certificates/DialogCertificateGenerator.h"
#include "certificates/DialogSaveCertificate.h"
#include "core/Accessors.h"
#include "defib/DX7LinkClock.h"
#include "infusion/IrvenaClock.h"
#include "remote/IrvenaManager.h"
#include "remote/IrvenaTestWidget.h"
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

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStandardPaths>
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
// is handed the window by a modal answerer, inside the window's own loop. A window the steps
// leave open (a failed check) is rejected, so that `open` returns; progress dialogs that close by
// themselves are left alone. False when no such window came up.
template <class W>
bool whileModal(const std::function<void()>& open, const std::function<void(W*)>& inside)
{
    bool came = false;
    ModalAnswerer answerer;
    answerer.setGraceMs(120000);
    answerer.passOver([](QWidget* modal) { return qobject_cast<DialogProgress*>(modal) != nullptr; });
    answerer.answerWith([&came, &inside](QWidget* modal) {
        QPointer<QWidget> guarded(modal);
        if (W* window = qobject_cast<W*>(modal)) {
            came = true;
            inside(window);
        }
        if (guarded && guarded->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(guarded.data()))
                dialog->reject();
            else
                guarded->close();
        }
    });
    open();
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

// A template as a user installs it in the data folder, for an instrument family.
bool installTemplate(const QString& family, const QByteArray& html)
{
    const QString folder = dataFolderPath() + QStringLiteral("/Certificates/Templates/%1/Standard (English)").arg(family);
    QFile file(folder + QStringLiteral("/template.html"));
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write(html) == html.size();
}

// A result the newer defibrillator analyser holds for the asset "Defib 9".
DX7Analyser::StoredResult dx7Result(quint8 testType, const QByteArray& raw)
{
    DX7Analyser::StoredResult result;
    result.info = 0x00010000u + testType;
    result.criteria = DX7Records::criteria(testType, 1, "Defib 9", "Acme", "Shock 2", "SN-99",
                                           QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    result.raw = raw;
    return result;
}

// A defibrillator pulse: its measuring scale and ten samples with one step up and one down.
QByteArray dx7Charge()
{
    using namespace DX7Records;
    QVector<quint16> samples(10, 2048);
    samples[1] = 6047;
    samples[2] = 1347;
    return element(19, le16(2048)) + element(20, real(0.5f)) + element(21, le16(50)) + element(22, real(50.0f))
           + element(25, packDifferences(samples)) + element(26, real(3.26f));
}

// The infusion analyser's bytes sent, and taken by the program's port.
bool deliver(PtyInstrument& analyser, const QByteArray& bytes)
{
    return analyser.send(bytes) && QTest::qWaitFor([&analyser] { return analyser.pendingAtPort() == 0; }, 20000);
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
    void defibAnalyserDownloadAndCertify();
    void remoteFlowTestAndCertify();
    void storedDetailsOpenFromTheirRows();

private:
    // The transfer dialog lists the pseudo-terminal as the analyser's cable.
    void offerPort(const PtyInstrument& pty);
    // Saves the certificate of the set selected in the tab through the tab's Print
    // Certificate...; the text of the one PDF written.
    QString certifyFromTab(TestResultsTab* tab, const QString& folderName, const QString& shotName);
    // The screen as the X server shows it, saved under the name; the window's part of it is drawn.
    void screenshot(const QString& name, QWidget* window);
    // The test results tab shown for the first asset of the table, with its result sets.
    TestResultsTab* showResultsOfFirstAsset(int sets);
    // Shows the tab that holds the page, as the user does by choosing it.
    void showTabOf(QWidget* page);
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
    html.close();
    QVERIFY(installTemplate(
        QStringLiteral("Halvern Dextan DX7"),
        "<h1>Defibrillator certificate</h1><p>Asset: <!--###ASSET_DETAILS_NAME###--></p>"
        "<!--###TESTRESULT_DX7_GENERALCOMMENT_SECTION_START###--><table><!--###TESTRESULT_DX7_GENERALCOMMENT_SECTION_END###-->"
        "<!--###TESTRESULT_DX7_GENERALCOMMENT_START###--><tr><td>Observation: <!--###TESTRESULT_DX7_GENERALCOMMENT_TEXT###--></td>"
        "<td><!--###TESTRESULT_DX7_STATUS###--></td></tr><!--###TESTRESULT_DX7_GENERALCOMMENT_END###--></table>"
        "<!--###TESTRESULT_DX7_DEFIB_SECTION_START###--><table><!--###TESTRESULT_DX7_DEFIB_SECTION_END###-->"
        "<!--###TESTRESULT_DX7_DEFIB_START###--><tr><td>Energy: <!--###TESTRESULT_DX7_ENERGY###--></td>"
        "<td><!--###TESTRESULT_DX7_STATUS###--></td></tr><!--###TESTRESULT_DX7_DEFIB_END###--></table>"));
    QVERIFY(installTemplate(
        QStringLiteral("Halvern Irvena"),
        "<h1>Infusion certificate</h1><p>Asset: <!--###ASSET_DETAILS_NAME###--></p>"
        "<!--###TESTRESULT_FLOWVOLUME_START###--><p>Flow rate: <!--###TESTRESULT_FLOWVOLUME_FLOWRATE###-->, "
        "volume: <!--###TESTRESULT_FLOWVOLUME_DATA_VOLUME###--></p><!--###TESTRESULT_FLOWVOLUME_END###-->"));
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
    IrvenaClock::instance()->setReal();
    DX7::DX7LinkClock::reset();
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

void TestUserFlow::offerPort(const PtyInstrument& pty)
{
    const QString portName = pty.portName();
    DialogTransfer::setPortEnumerator([portName](QList<Zv::SerialPortInfo>& ports) {
        Zv::SerialPortInfo port;
        port.portName = portName;
        port.friendlyName = QStringLiteral("Analyser cable (%1)").arg(QFileInfo(portName).fileName());
        ports << port;
    });
}

QString TestUserFlow::certifyFromTab(TestResultsTab* tab, const QString& folderName, const QString& shotName)
{
    const QString folder = QDir(m_out.path()).filePath(folderName);
    if (!QDir().mkpath(folder))
        return QString();
    auto* certificateBtn = tab->findChild<QPushButton*>(QStringLiteral("certificateBtn"));
    if (!certificateBtn->isEnabled())
        return QString();
    const bool came = whileModal<DialogCertificateGenerator>(
        [certificateBtn]() { QTest::mouseClick(certificateBtn, Qt::LeftButton); },
        [&](DialogCertificateGenerator* generator) {
            previewAndSave(generator, folder, shotName);
            generator->reject();
        });
    const QStringList pdfs = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    if (!came || pdfs.size() != 1)
        return QString();
    const QString path = QDir(folder).filePath(pdfs.first());
    // The fonts' ligatures ("fi") read back as their letters.
    return PdfTools::pages(path) >= 1 ? PdfTools::text(path).normalized(QString::NormalizationForm_KC) : QString();
}

void TestUserFlow::showTabOf(QWidget* page)
{
    // The asset page's tabs hold each page in a scroll area of its own.
    for (QTabWidget* tabs : m_window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i) == page || tabs->widget(i)->isAncestorOf(page))
                tabs->setCurrentIndex(i);
    }
}

TestResultsTab* TestUserFlow::showResultsOfFirstAsset(int sets)
{
    auto* tab = m_window->findChild<TestResultsTab*>(QStringLiteral("testResultsTab"));
    if (!tab)
        return nullptr;
    // The user opens the test results tab, then picks the asset in the table.
    showTabOf(tab);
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
                                              [this, folder, shotName](DialogSaveCertificate* dialog) {
                                                  // At its first size the name pattern and the placeholders show whole.
                                                  screenshot(shotName + QStringLiteral("-save"), dialog);
                                                  const QStringList cut = cutTexts(dialog);
                                                  QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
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
    offerPort(pty);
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
    QCOMPARE(cutHeadings(tab->findChild<QTableView*>(QStringLiteral("resultSetsTable"))->horizontalHeader()), QStringList());
    QCOMPARE(columnsOutOfView(tab->findChild<QTableView*>(QStringLiteral("resultSetsTable"))), QStringList());
    // The asset's applied parts, names whole.
    auto* assetTabs = m_window->findChild<AssetTabs*>(QStringLiteral("assetTabs"));
    QVERIFY(assetTabs);
    QWidget* parts = assetTabs->appliedPartsTab();
    showTabOf(parts);
    auto* partsTable = parts->findChild<QTableView*>(QStringLiteral("tableView"));
    QVERIFY(partsTable);
    QTRY_VERIFY(partsTable->isVisible() && partsTable->model() && partsTable->model()->rowCount() > 0);
    screenshot(QStringLiteral("3b-applied-parts"), m_window.get());
    QCOMPARE(cutCells(partsTable, 0), QStringList());
    // At the window's first size on the test's 1024x768 screen, every column in view.
    QCOMPARE(cutHeadings(partsTable->horizontalHeader()), QStringList());
    QCOMPARE(columnsOutOfView(partsTable), QStringList());
    showTabOf(tab);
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

// The newer defibrillator analyser's results come over its serial line: the download report
// counts the asset, the tab lists its set, the analyser's own viewer shows it, and its
// certificate holds the asset and every result.
void TestUserFlow::defibAnalyserDownloadAndCertify()
{
    // Replies may take what a loaded machine needs.
    DX7::DX7LinkClock::setReplyMarginMs(120000);
    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    offerPort(pty);
    DX7Analyser analyser;
    analyser.results = {dx7Result(1, DX7Records::element(17, "Casing and labels intact")), dx7Result(17, dx7Charge())};
    // Count, identity, firmware, identity, then information and data of each result, and the end.
    const int requests = 4 + 2 * analyser.results.size() + 1;

    QStringList reportLines;
    {
        ModalAnswerer answerer;
        answerer.setGraceMs(120000);
        answerer.passOver([](QWidget* modal) { return qobject_cast<DialogProgress*>(modal) != nullptr; });
        bool serving = false;
        answerer.onShown([&pty, &analyser, &serving, requests](QWidget* window) {
            if (!qobject_cast<DialogProgress*>(window) || serving)
                return;
            serving = true;
            pty.startScript([&analyser, requests](PtyInstrument& line) { analyser.serve(line, requests, 120000); });
        });
        answerer.answerEvery([this, &reportLines](QWidget* modal) {
            if (auto* transfer = qobject_cast<DialogTransfer*>(modal)) {
                auto* types = transfer->findChild<QComboBox*>(QStringLiteral("instrumentType"));
                types->setCurrentIndex(types->findData(8192));
                screenshot(QStringLiteral("8-dx7-transfer"), transfer);
                transfer->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            } else if (auto* report = qobject_cast<DialogDownloadReport*>(modal)) {
                for (QLabel* label : report->findChildren<QLabel*>())
                    reportLines << label->text();
                screenshot(QStringLiteral("9-dx7-report"), report);
                report->findChild<QPushButton*>(QStringLiteral("buttonOk"))->click();
            } else {
                return false;
            }
            return true;
        });
        m_window->onDownload();
        QVERIFY(pty.waitScript(240000));
        QCOMPARE(answerer.unanswered(), 0);
    }
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(analyser.requests().size(), requests);
    // The analyser's report counts its results and the assets they belong to.
    const QString lines = reportLines.join(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("2 results downloaded with status 'Pass'")), qPrintable(lines));
    QVERIFY2(lines.contains(QStringLiteral("1 assets whose newest result set passed")), qPrintable(lines));

    TestResultsTab* tab = showResultsOfFirstAsset(1);
    QVERIFY(tab);
    selectResultSet(tab, 0);
    screenshot(QStringLiteral("10-dx7-results-tab"), m_window.get());
    // The analyser's long name whole, and every column in view at the window's first size.
    auto* dx7Sets = tab->findChild<QTableView*>(QStringLiteral("resultSetsTable"));
    QCOMPARE(cutHeadings(dx7Sets->horizontalHeader()), QStringList());
    for (int column : {1, 2})
        QCOMPARE(cutCells(dx7Sets, column), QStringList());
    QCOMPARE(columnsOutOfView(dx7Sets), QStringList());
    auto* resultsBtn = tab->findChild<QPushButton*>(QStringLiteral("resultsBtn"));
    QVERIFY(resultsBtn->isEnabled());
    QVERIFY(whileModal<QDialog>([resultsBtn]() { QTest::mouseClick(resultsBtn, Qt::LeftButton); },
                                [this](QDialog* viewer) { screenshot(QStringLiteral("11-dx7-viewer"), viewer); }));

    const QString text = certifyFromTab(tab, QStringLiteral("dx7"), QStringLiteral("12-dx7-generator"));
    QVERIFY2(text.contains(QStringLiteral("Asset: Defib 9")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Observation: Casing and labels intact Pass")), qPrintable(text));
    // The energy the pulse's samples give, with its unit, and the charge's verdict.
    QVERIFY2(text.contains(QStringLiteral("Energy: 0.3 J Pass")), qPrintable(text));
}

// The infusion analyser's remote control, opened from the transfer dialog: a flow and volume
// test on the first channel runs for the asset picked, is stored when the analyser stops it, and
// its certificate holds the asset and the test's flow rate and volume.
void TestUserFlow::remoteFlowTestAndCertify()
{
    QVERIFY2(m_fixture.execute(m_file, {QStringLiteral("INSERT INTO Equipment (Id, Manufacturer, Model, EquipmentClass) "
                                                       "VALUES (1, 'Acme', 'Flow 3', 1)"),
                                        QStringLiteral("INSERT INTO Asset (Id, Name, Description, EquipmentId, RetestPeriod) "
                                                       "VALUES (1, 'Pump 12', 'Volumetric pump', 1, 12)")}),
             qPrintable(m_fixture.lastError()));
    IrvenaClock::instance()->setManual(QDateTime(QDate(2024, 5, 6), QTime(10, 0, 0)));
    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    offerPort(pty);
    {
        ModalAnswerer answerer;
        answerer.setGraceMs(120000);
        answerer.answerEvery([this, &pty](QWidget* modal) {
            auto* transfer = qobject_cast<DialogTransfer*>(modal);
            if (!transfer)
                return false;
            auto* types = transfer->findChild<QComboBox*>(QStringLiteral("instrumentType"));
            types->setCurrentIndex(types->findData(512));
            screenshot(QStringLiteral("13-remote-transfer"), transfer);
            // The analyser names its four channels' pumps when the window connects.
            pty.startScript([](PtyInstrument& line) {
                IrvenaAnalyser::answerIdentityRequests(line, QStringLiteral("IRV-0042"),
                                                       {QStringLiteral("Left"), QString(), QString(), QString()});
            });
            QTest::mouseClick(transfer->findChild<QPushButton*>(QStringLiteral("connectRemoteModeButton")), Qt::LeftButton);
            return true;
        });
        m_window->onDownload();
        QVERIFY(pty.waitScript(60000));
        QCOMPARE(answerer.unanswered(), 0);
    }
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    IrvenaManager* remote = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* manager = qobject_cast<IrvenaManager*>(window))
            remote = manager;
    }
    QVERIFY(remote);
    QVERIFY(QTest::qWaitForWindowExposed(remote));

    QTest::mouseClick(remote->findChild<QPushButton*>(QStringLiteral("buttonAddFlowVolumeTest")), Qt::LeftButton);
    QTabWidget* tests = remote->testTabs(0);
    QVERIFY(tests && tests->count() == 1);
    auto* test = tests->widget(0)->findChild<IrvenaTestWidget*>();
    QVERIFY(test);
    screenshot(QStringLiteral("14-remote-flow-test"), remote);

    // Start: the asset picker comes up and the asset is picked; the start frame goes out.
    {
        ModalAnswerer answerer;
        answerer.answerWith([](QWidget* picker) {
            auto* table = picker->findChild<QTableView*>(QStringLiteral("assetIrvTableView"));
            QVERIFY(table);
            QTRY_VERIFY(table->model()->rowCount() > 0);
            table->selectionModel()->select(table->model()->index(0, 1),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            QMetaObject::invokeMethod(picker, "onSelected");
        });
        QTest::mouseClick(test->frame()->findChild<QPushButton*>(QStringLiteral("buttonStartTest")), Qt::LeftButton);
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.unanswered(), 0);
    }
    QCOMPARE(pty.readExactly(33, 20000).size(), 33);
    QVERIFY(deliver(pty, IrvenaAnalyser::confirm(0)));
    QTRY_VERIFY(remote->session()->isChannelActive(0));
    QVERIFY(deliver(pty, IrvenaAnalyser::data(0, 1, 0.03f)));
    QVERIFY(deliver(pty, IrvenaAnalyser::data(0, 2, 0.06f)));
    QTRY_VERIFY(test->isBusy());
    screenshot(QStringLiteral("15-remote-running"), remote);
    QVERIFY(deliver(pty, IrvenaAnalyser::stop(0)));
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1, 30000);
    QTRY_VERIFY(!test->isBusy());
    screenshot(QStringLiteral("16-remote-stored"), remote);
    // The user closes the remote control and looks at the asset's results in the main window.
    QPointer<IrvenaManager> guarded(remote);
    QTest::mouseClick(remote->findChild<QPushButton*>(QStringLiteral("buttonCloseManager")), Qt::LeftButton);
    QTRY_VERIFY(!guarded || !guarded->isVisible());

    TestResultsTab* tab = showResultsOfFirstAsset(1);
    QVERIFY(tab);
    selectResultSet(tab, 0);
    screenshot(QStringLiteral("17-remote-results-tab"), m_window.get());
    const QString text = certifyFromTab(tab, QStringLiteral("remote"), QStringLiteral("18-remote-generator"));
    QVERIFY2(text.contains(QStringLiteral("Asset: Pump 12")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Flow rate: 100")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("volume: 0.06")), qPrintable(text));

    // The results go out as a CSV file: the chooser opens in the documents folder, and one press
    // of Choose takes the folder named in it.
    const QString csvFolder = QDir(m_out.path()).filePath(QStringLiteral("csv"));
    QVERIFY(QDir().mkpath(csvFolder));
    QAction* exportAction = m_window->getAction(4);
    QVERIFY(exportAction && exportAction->isEnabled());
    QString opened;
    int presses = 0;
    QVERIFY(whileModal<QFileDialog>([exportAction]() { exportAction->trigger(); },
                                    [&](QFileDialog* chooser) {
                                        opened = chooser->directory().absolutePath();
                                        // Typed, so that the name box's list of completions
                                        // may be open when Choose is pressed.
                                        // The chooser active, as the window a user types in.
                                        chooser->activateWindow();
                                        QVERIFY(QTest::qWaitForWindowActive(chooser));
                                        auto* nameBox = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                        nameBox->setFocus();
                                        QTRY_VERIFY(nameBox->hasFocus());
                                        QTest::keyClicks(nameBox, csvFolder);
                                        screenshot(QStringLiteral("19-csv-chooser"), chooser);
                                        QPushButton* choose = chooser->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                                                                  ->button(QDialogButtonBox::Open);
                                        // Pressed as the window system delivers it.
                                        const QPoint at = choose->mapTo(chooser, choose->rect().center());
                                        while (chooser->isVisible() && presses < 3) {
                                            QTest::mouseClick(chooser->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
                                            ++presses;
                                        }
                                    }));
    QCOMPARE(opened, QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath());
    QCOMPARE(presses, 1);
    QCOMPARE(QDir(csvFolder).entryList({QStringLiteral("*.csv")}, QDir::Files).size(), 1);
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
