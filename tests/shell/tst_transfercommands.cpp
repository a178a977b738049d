#include "JobReportCapture.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "IrvenaAnalyser.h"
#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "TestHarness.h"
#include "TesterInstrument.h"
#include "database/SqliteTestDatabase.h"
#include "transfer/RecordBytes.h"

#include "assets/AssetManager.h"
#include "assets/AssetSearch.h"
#include "assets/AssetTabs.h"
#include "core/Accessors.h"
#include "assets/AssetTableView.h"
#include "assets/FileUploadInfo.h"
#include "infusion/IrvenaFileUpload.h"
#include "remote/IrvenaManager.h"
#include "sequences/DialogGlobalTestSequences.h"
#include "shell/MainWindow.h"
#include "support/Settings.h"
#include "testerdata/PnqTestElementDetails.h"
#include "transfer/DialogDownloadReport.h"
#include "transfer/DialogProgress.h"
#include "transfer/DialogTransfer.h"
#include "transfer/TransferCommands.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Drives a transfer command through the shared answerer: the transfer dialog gets the choice,
// progress dialogs close by themselves (counted when shown), the report is read and closed.
class TransferDriver
{
public:
    std::function<void(DialogTransfer*)> choose;
    // Called with every window the answerer sees shown (progress dialogs too).
    std::function<void(QWidget*)> shown;
    QStringList transferTitles;
    QStringList reportLines;

    TransferDriver()
    {
        m_answerer.onShown([this](QWidget* window) {
            if (shown)
                shown(window);
        });
        m_answerer.passOver([](QWidget* modal) {
            return qobject_cast<DialogProgress*>(modal) || qobject_cast<QProgressDialog*>(modal)
                || ModalAnswerer::isProgramBusyDialog(modal);
        });
        m_answerer.answerEvery([this](QWidget* modal) {
            if (auto* transfer = qobject_cast<DialogTransfer*>(modal)) {
                transferTitles << transfer->windowTitle();
                if (choose)
                    choose(transfer);
            } else if (auto* report = qobject_cast<DialogDownloadReport*>(modal)) {
                for (QLabel* label : report->findChildren<QLabel*>())
                    reportLines << label->text();
                report->findChild<QPushButton*>(QStringLiteral("buttonOk"))->click();
            } else {
                return false;
            }
            return true;
        });
    }

    int progressDialogs() const { return m_answerer.shownCount("DialogProgress"); }
    int unanswered() const { return m_answerer.unanswered(); }

private:
    ModalAnswerer m_answerer;
};

// Chooses the type and, for a file instrument, the file; then accepts the way the type does.
std::function<void(DialogTransfer*)> choice(int type, const QString& file)
{
    return [type, file](DialogTransfer* dialog) {
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("instrumentType"));
        types->setCurrentIndex(types->findData(type));
        dialog->findChild<QLineEdit*>(QStringLiteral("fileLineEdit"))->setText(file);
        if (type == 512)
            dialog->findChild<QPushButton*>(QStringLiteral("startFileDownloadButton"))->click();
        else
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
}

} // namespace

class TestTransferCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void downloadEndToEnd();
    void downloadRefreshesTheShownAsset();
    void downloadDetailsPaneFollowsTable_data();
    void downloadDetailsPaneFollowsTable();
    void infusionFileDownload();
    void downloadCancelled();
    void downloadWithoutFileSaysSoAlone_data();
    void downloadWithoutFileSaysSoAlone();
    void downloadBesideALongAssetList_data();
    void downloadBesideALongAssetList();
    void uploadSelectedAssetsToFile();
    void uploadSelectedAssetsToInfusionFile();
    void sequenceListUploadTellsWhatItWrote_data();
    void sequenceListUploadTellsWhatItWrote();
    void remoteModeOpensInfusionWindow();

private:
    // Pumps A and B in one place, then the statements given; both selected on the asset page.
    void insertPumps(const QStringList& more);

    SchemaFixture m_fixture;
    QString m_file;
    std::unique_ptr<MainWindow> m_window;
};

void TestTransferCommands::initTestCase()
{
    Zv::Settings settings;
    // A translation that is not there: the window starts untranslated without asking, its
    // numbers written as in English (the name's last two letters name the language).
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/missing_en.qm"));
    settings.setValue(QStringLiteral("FileSettings/UseNativeFileDialogs"), false);
    TransferCommands::install();
}

void TestTransferCommands::init()
{
    m_file = m_fixture.createCurrent(QStringLiteral("commands%1.db").arg(QTest::currentTestFunction()));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    DialogTransfer::resetRememberedChoices();
    Zv::Settings().remove(QStringLiteral("win/DialogTransfer"));
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    m_window->setDatabase(new SqliteTestDatabase(m_file));
    Zv::PnqTestElementDetails::instance();
}

void TestTransferCommands::cleanup()
{
    m_window.reset();
    setCurrentDatabase(nullptr);
}

void TestTransferCommands::insertPumps(const QStringList& more)
{
    QVERIFY(m_fixture.execute(m_file, QStringList{
        "INSERT INTO Client (Id, Name) VALUES (1, 'City Hospital')",
        "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North')",
        "INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 3')",
        "INSERT INTO Asset (Id, Name, SerialNo, LocationId, RetestPeriod) VALUES (1, 'Pump A', 'A1', 1, 12)",
        "INSERT INTO Asset (Id, Name, SerialNo, LocationId, RetestPeriod) VALUES (2, 'Pump B', 'B2', 1, 6)",
    } + more));
    AssetManager* manager = m_window->assetManager();
    manager->assetTable()->showAllAssets();
    manager->assetTable()->selectAll();
}

// The Download action: the transfer dialog, the file download of the chosen type, the report of
// what came, and the asset table read again.
void TestTransferCommands::downloadEndToEnd()
{
    TransferDriver driver;
    driver.choose = choice(128, QStringLiteral(ORVALIS_SOURCE_DIR "/tests/testerdata/fixtures/sample.pnq"));
    AssetTableView* table = m_window->assetManager()->assetTable();
    table->showAllAssets();
    QCOMPARE(table->model()->rowCount(), 0);

    m_window->onDownload();

    QCOMPARE(driver.transferTitles, QStringList{"Download from Tester"});
    QCOMPARE(driver.progressDialogs(), 1);
    QVERIFY(driver.reportLines.contains(QStringLiteral("1 assets downloaded with status 'Pass'")));
    QVERIFY(driver.reportLines.contains(QStringLiteral("1 assets downloaded with status 'Fail'")));
    QVERIFY(driver.reportLines.contains(QStringLiteral("1 global test sequences downloaded")));
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM Asset")).toInt(), 2);
    QCOMPARE(table->model()->rowCount(), 2);
}

// An asset shown on the asset page gets results from a download: its details show the next test
// due at once, not "Untested" until another asset is picked.
void TestTransferCommands::downloadRefreshesTheShownAsset()
{
    TransferDriver driver;
    driver.choose = choice(128, QStringLiteral(ORVALIS_SOURCE_DIR "/tests/testerdata/fixtures/sample.pnq"));
    m_window->onDownload();
    const int pump =
        m_fixture.value(m_file, QStringLiteral("SELECT Id FROM Asset WHERE Name='Infusion Pump 7'")).toInt();
    QVERIFY(pump > 0);
    // Its results taken away again: the asset as it was before its first test.
    const QString set = QStringLiteral("SELECT Id FROM ResultSet WHERE AssetId=%1").arg(pump);
    QVERIFY(m_fixture.execute(m_file, {QStringLiteral("DELETE FROM Result WHERE ResultSetId IN (%1)").arg(set),
                                       QStringLiteral("DELETE FROM ResultSet WHERE AssetId=%1").arg(pump),
                                       QStringLiteral("UPDATE Asset SET LatestResultSetId=NULL, RetestDate=NULL "
                                                      "WHERE Id=%1").arg(pump)}));
    AssetTableView* table = m_window->assetManager()->assetTable();
    table->showAllAssets();
    table->selectAsset(pump);
    auto* nextTest = m_window->findChild<QLineEdit*>(QStringLiteral("testPeriodNextTest"));
    QCOMPARE(nextTest->text(), QStringLiteral("Untested"));

    m_window->onDownload();
    // Tested on 14 March 2025, to be tested every 12 months.
    QCOMPARE(nextTest->text(), applicationLocale()->toString(QDate(2026, 3, 14), m_window->dateFormat()));
    QCOMPARE(m_window->findChild<QLineEdit*>(QStringLiteral("assetId"))->text(), QStringLiteral("Infusion Pump 7"));
}

void TestTransferCommands::downloadDetailsPaneFollowsTable_data()
{
    // Whether the table lists the assets whose latest result set failed rather than every asset,
    // and whether the chosen asset is listed after the download.
    QTest::addColumn<bool>("failedOnly");
    QTest::addColumn<bool>("listedAfter");
    QTest::newRow("asset_still_listed") << false << true;
    QTest::newRow("asset_no_longer_listed") << true << false;
}

// The table is read again after a download: the asset chosen before stays chosen, with its
// details, when the list still holds it; otherwise nothing is chosen and the details pane is
// empty and disabled, so that no Apply can change an asset the table does not show as chosen.
void TestTransferCommands::downloadDetailsPaneFollowsTable()
{
    QFETCH(bool, failedOnly);
    QFETCH(bool, listedAfter);
    // The pump the file brings a passed test of, failed in 2020.
    QVERIFY(m_fixture.execute(m_file, QStringList{
        "INSERT INTO Client (Id, Name) VALUES (1, 'City Hospital')",
        "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North Campus')",
        "INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 3')",
        "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES (1, 'Acme Medical', 'IP-200', "
        "'SN4471', 1)",
        "INSERT INTO Asset (Id, Name, SerialNo, LocationId, EquipmentId, RetestPeriod) VALUES (1, 'Infusion Pump 7', "
        "'SN4471', 1, 1, 12)",
        "INSERT INTO ResultSet (Id, AssetId, OverallResult, Date, TesterType) VALUES (1, 1, 2, '2020-01-02T10:00:00', 1)",
        "UPDATE Asset SET LatestResultSetId=1 WHERE Id=1",
    }));
    AssetManager* manager = m_window->assetManager();
    AssetTableView* table = manager->assetTable();
    if (failedOnly) {
        auto* search = m_window->findChild<AssetSearch*>();
        auto* status = search->findChild<QComboBox*>(QStringLiteral("overallStatus"));
        status->setCurrentIndex(status->findData(2));
        search->search();
    } else {
        table->showAllAssets();
    }
    table->selectAsset(1);
    auto* tabs = m_window->findChild<AssetTabs*>(QStringLiteral("assetTabs"));
    auto* name = tabs->findChild<QLineEdit*>(QStringLiteral("assetId"));
    QCOMPARE(name->text(), QStringLiteral("Infusion Pump 7"));
    QVERIFY(tabs->isEnabled());

    TransferDriver driver;
    driver.choose = choice(128, QStringLiteral(ORVALIS_SOURCE_DIR "/tests/testerdata/fixtures/sample.pnq"));
    m_window->onDownload();
    QVERIFY(driver.reportLines.contains(QStringLiteral("1 assets downloaded with status 'Pass'")));

    QList<int> tableChosen;
    for (const QModelIndex& row : table->selectionModel()->selectedRows())
        tableChosen << row.data().toInt();
    QList<int> managerChosen;
    manager->selectedAssetIds(managerChosen);
    const QList<int> chosen = listedAfter ? QList<int>{1} : QList<int>{};
    QCOMPARE(tableChosen, chosen);
    QCOMPARE(managerChosen, chosen);
    QCOMPARE(tabs->isEnabled(), listedAfter);
    QCOMPARE(name->text(), listedAfter ? QStringLiteral("Infusion Pump 7") : QString());
    QCOMPARE(driver.unanswered(), 0);
}

// The infusion analyser's data-file download, registered by the main window: a file of version
// 1 and mode 0 without records is read to its end and reported with nothing downloaded.
void TestTransferCommands::infusionFileDownload()
{
    const QString path = m_fixture.path(QStringLiteral("empty.kvdn"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("01000000"));
    }
    TransferDriver driver;
    driver.choose = choice(512, path);
    m_window->onDownload();
    QCOMPARE(driver.transferTitles.size(), 1);
    QCOMPARE(driver.progressDialogs(), 1);
    QVERIFY(driver.reportLines.contains(QStringLiteral("0 assets downloaded with status 'Pass'")));
    QVERIFY(driver.reportLines.contains(QStringLiteral("0 global test sequences downloaded")));
}

void TestTransferCommands::downloadCancelled()
{
    TransferDriver driver;
    driver.choose = [](DialogTransfer* dialog) { dialog->reject(); };
    m_window->onDownload();
    QCOMPARE(driver.transferTitles.size(), 1);
    QCOMPARE(driver.progressDialogs(), 0);
    QVERIFY(driver.reportLines.isEmpty());
}

void TestTransferCommands::downloadWithoutFileSaysSoAlone_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("tester_data_file") << 128;
    QTest::newRow("infusion_data_file") << 512;
}

// A download started with no file chosen says so, and that alone: no report of a download that
// never began follows its message.
void TestTransferCommands::downloadWithoutFileSaysSoAlone()
{
    QFETCH(int, type);
    ReportCapture capture;
    TransferDriver driver;
    driver.choose = choice(type, QString());
    m_window->onDownload();
    QCOMPARE(driver.transferTitles.size(), 1);
    QCOMPARE(capture.count(), 1);
    QCOMPARE(capture.reports().first().text, QStringLiteral("No file was chosen to download from."));
    QVERIFY2(driver.reportLines.isEmpty(), qPrintable(driver.reportLines.join(QLatin1Char('|'))));
    QCOMPARE(driver.unanswered(), 0);
}

void TestTransferCommands::downloadBesideALongAssetList_data()
{
    QTest::addColumn<bool>("serial");
    QTest::newRow("data_file") << false;
    QTest::newRow("serial_link") << true;
}

// The window's first start on a database of 3,000 assets shows every one of them in its table,
// and with the table shown another connection's edit commits and a download, from a data file
// or over the serial link, stores every record its worker files on a connection of its own.
void TestTransferCommands::downloadBesideALongAssetList()
{
    QFETCH(bool, serial);
    QVERIFY(m_fixture.execute(m_file, QStringList{
        "INSERT INTO Client (Id, Name) VALUES (1, 'City Hospital')",
        "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North')",
        "INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 3')",
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
        "INSERT INTO Asset (Id, Name, LocationId, RetestPeriod) SELECT i, 'Bed '||i, 1, 12 FROM n",
    }));
    m_window.reset();
    setCurrentDatabase(nullptr);
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    m_window->setDatabase(new SqliteTestDatabase(m_file));
    AssetTableView* table = m_window->assetManager()->assetTable();
    const int firstStartRows = table->model()->rowCount();
    table->scrollToBottom();

    TransferDriver driver;
    std::unique_ptr<PtyInstrument> analyser;
    if (serial) {
        analyser = std::make_unique<PtyInstrument>();
        QVERIFY2(analyser->isValid(), qPrintable(analyser->errorString()));
        const QString port = analyser->portName();
        DialogTransfer::setPortEnumerator([port](QList<Zv::SerialPortInfo>& ports) {
            Zv::SerialPortInfo info;
            info.portName = port;
            info.friendlyName = QStringLiteral("Analyser cable (%1)").arg(port);
            ports << info;
        });
        const QList<QByteArray> records{
            RecordBytes::headerRecord("Halvern TX6/TX8", "3"),
            RecordBytes::assetRecord(1, RecordBytes::hex("03 01 01  07 11 7B C0 C8 C0 01"), "Monitor 1", "M-1"),
            RecordBytes::assetRecord(1, RecordBytes::hex("03 01 01  07 11 7B C0 C8 C0 01"), "Monitor 2", "M-2"),
            RecordBytes::assetRecord(1, RecordBytes::hex("03 01 01  07 11 7B C0 C8 C0 01"), "Monitor 3", "M-3"),
            RecordBytes::endRecord()};
        // The analyser sends once the download shows: its port is open by then.
        PtyInstrument* line = analyser.get();
        driver.shown = [line, records](QWidget* window) {
            if (qobject_cast<DialogProgress*>(window))
                line->startScript([records](PtyInstrument& self) { TesterInstrument::deliverAll(self, records); });
        };
        driver.choose = [](DialogTransfer* dialog) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("instrumentType"));
            types->setCurrentIndex(types->findData(1));
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
    } else {
        driver.choose = choice(128, QStringLiteral(ORVALIS_SOURCE_DIR "/tests/testerdata/fixtures/sample.pnq"));
    }
    m_window->onDownload();
    if (analyser) {
        QVERIFY(analyser->waitScript(60000));
        DialogTransfer::setPortEnumerator(nullptr);
        QVERIFY2(analyser->failures().isEmpty(), qPrintable(analyser->failures().join('\n')));
    }

    QCOMPARE(driver.unanswered(), 0);
    const QStringList stored = serial ? QStringList{"Monitor 1", "Monitor 2", "Monitor 3"}
                                      : QStringList{"ESU Unit 2", "Infusion Pump 7"};
    const QString names = QStringLiteral("SELECT group_concat(Name, '|') FROM (SELECT a.Name FROM Asset a "
                                         "JOIN ResultSet rs ON rs.AssetId=a.Id WHERE a.Id>3000 ORDER BY a.Name)");
    QCOMPARE(m_fixture.value(m_file, names).toString().split('|'), stored);
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM Asset")).toInt(), 3000 + stored.size());

    {
        // Another program's connection, which would wait for nothing.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        other.setDatabaseName(m_file);
        QVERIFY(other.open());
        QSqlQuery edit(other);
        QVERIFY2(edit.exec(QStringLiteral("UPDATE Asset SET Description='edited elsewhere' WHERE Id=2999")),
                 qPrintable(edit.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT Description FROM Asset WHERE Id=2999")).toString(),
             QStringLiteral("edited elsewhere"));

    QCOMPARE(firstStartRows, 3000);
    QCOMPARE(table->model()->rowCount(), 3000 + stored.size());
}

// The asset page's upload, registered from the transfer library: the selected assets into a
// tester data file, one record each between the header and the end record.
void TestTransferCommands::uploadSelectedAssetsToFile()
{
    insertPumps({});
    AssetManager* manager = m_window->assetManager();
    QList<int> ids;
    manager->selectedAssetIds(ids);
    QCOMPARE(ids, (QList<int>{1, 2}));

    const QString path = m_fixture.path(QStringLiteral("upload.pnq"));
    TransferDriver driver;
    driver.choose = choice(128, path);
    JobReportCapture notices;
    manager->uploadSelectedAssets();
    // The end tells what was written where.
    QCOMPARE(notices.texts(), QStringList{QStringLiteral("2 assets uploaded to the file %1.\n\nAssets:\n\"Pump A\"\n"
                                                         "\"Pump B\"")
                                              .arg(QDir::toNativeSeparators(path))});

    QCOMPARE(driver.transferTitles, QStringList{"Upload Assets to Tester"});
    QCOMPARE(driver.progressDialogs(), 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Header announcing 2, then the records of assets 1 and 2, then the end record.
    QCOMPARE(bytes.at(0), char(0x60));
    QVERIFY(bytes.contains(QByteArray("Pump A")));
    QVERIFY(bytes.indexOf("Pump A") < bytes.indexOf("Pump B"));
    QVERIFY(bytes.endsWith(QByteArray::fromHex("600200a9010000aaff")));
}


// The infusion analyser's file upload, registered by the main window for the asset page and the
// global test sequence dialog: the selected assets with their results into one ".kvdn" file.
void TestTransferCommands::uploadSelectedAssetsToInfusionFile()
{
    FileUploadInfo request;
    std::unique_ptr<Upload> registered(TransferCommands::createFileUpload(512, &request, nullptr));
    QVERIFY(qobject_cast<IrvenaFileUpload*>(registered.get()));
    registered.reset();

    insertPumps({"INSERT INTO ResultSet (Id, OverallResult, Date, AssetId, TesterType) VALUES "
                 "(1, 1, '2014-03-05T09:07:03', 2, 512)",
                 "INSERT INTO Result (ResultSetId, TestId, Status, Result, CustomName, CustomUnits) VALUES "
                 "(1, 253, 1, 230.5, 'Volt', 'V')"});
    AssetManager* manager = m_window->assetManager();

    const QString path = m_fixture.path(QStringLiteral("pumps"));
    TransferDriver driver;
    driver.choose = choice(512, path);
    JobReportCapture notices;
    manager->uploadSelectedAssets();
    // The file the analyser's name was given, and the asset without results named as left out.
    QCOMPARE(notices.texts(), QStringList{QStringLiteral("1 asset uploaded to the file %1.kvdn.\n\nAssets:\n\"Pump B\"\n\n"
                                                         "Not uploaded, without results:\n\"Pump A\"")
                                              .arg(QDir::toNativeSeparators(path))});

    QCOMPARE(driver.transferTitles, QStringList{"Upload Assets to Tester"});
    QCOMPARE(driver.progressDialogs(), 1);
    QFile file(path + QStringLiteral(".kvdn"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Version 1, mode 0, then the one asset with a result.
    QVERIFY(bytes.startsWith(QByteArray::fromHex("01000000")));
    const auto utf16 = [](const char* text) {
        const QString value = QString::fromLatin1(text);
        return QByteArray(reinterpret_cast<const char*>(value.utf16()), value.size() * 2);
    };
    QVERIFY(bytes.contains(utf16("Pump B")));
    QVERIFY(bytes.contains(utf16("Volt")));
    QVERIFY(!bytes.contains(utf16("Pump A")));
}

// The global test sequence list's upload into a tester data file and into the infusion
// analyser's file: the end tells how many sequences, which, and the file.
void TestTransferCommands::sequenceListUploadTellsWhatItWrote_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("tester data file") << 128 << "sequences.pnq" << "sequences.pnq";
    QTest::newRow("infusion analyser file") << 512 << "sequences" << "sequences.kvdn";
}

void TestTransferCommands::sequenceListUploadTellsWhatItWrote()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QVERIFY(m_fixture.execute(m_file, QStringList{
        QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, InstrumentType, EquipmentClass, Data) "
                       "VALUES (7, 'ESA check', %1, 1, x'0201')").arg(type),
        QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, InstrumentType, EquipmentClass, Data) "
                       "VALUES (8, 'Quick', %1, 2, x'0202')").arg(type)}));
    DialogGlobalTestSequences list(false, m_window.get());
    list.findChild<QTableView*>(QStringLiteral("sequencesTable"))->selectAll();
    TransferDriver driver;
    driver.choose = choice(type, m_fixture.path(typed));
    JobReportCapture notices;
    QMetaObject::invokeMethod(&list, "onUploadSequences");

    QCOMPARE(driver.transferTitles, QStringList{"Upload Global Test Sequences to Tester"});
    const QString path = m_fixture.path(written);
    QVERIFY(QFile::exists(path));
    QCOMPARE(notices.count(), 1);
    const QString text = notices.texts().first();
    QVERIFY2(text.startsWith(QStringLiteral("2 global test sequences uploaded to the file %1.\n\nGlobal test sequences:\n")
                                 .arg(QDir::toNativeSeparators(path))),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"ESA check\"")) && text.contains(QStringLiteral("\"Quick\"")),
             qPrintable(text));
    QCOMPARE(driver.unanswered(), 0);
}

// The transfer dialog's remote mode for the infusion analyser, as the shell registers it: the
// remote-control window on the chosen port, registered and shown, the connection actions taken
// away until the window is closed and swept.
void TestTransferCommands::remoteModeOpensInfusionWindow()
{
    PtyInstrument analyser;
    QVERIFY(analyser.isValid());
    const QString port = analyser.portName();
    DialogTransfer::setPortEnumerator([port](QList<Zv::SerialPortInfo>& ports) {
        Zv::SerialPortInfo info;
        info.portName = port;
        info.friendlyName = QStringLiteral("Analyser (%1)").arg(port);
        ports << info;
    });
    analyser.startScript([](PtyInstrument& self) {
        IrvenaAnalyser::answerIdentityRequests(self, QStringLiteral("IRV-7"),
                                               {QStringLiteral("Left"), QString(), QString(), QString()});
    });
    TransferDriver driver;
    driver.choose = [](DialogTransfer* dialog) {
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("instrumentType"));
        types->setCurrentIndex(types->findData(512));
        emit dialog->findChild<QPushButton*>(QStringLiteral("connectRemoteModeButton"))->pressed();
    };
    m_window->onDownload();
    QVERIFY(analyser.waitScript());
    DialogTransfer::setPortEnumerator(nullptr);

    QCOMPARE(driver.transferTitles.size(), 1);
    QVERIFY(driver.reportLines.isEmpty());
    QCOMPARE(m_window->remoteWindowCount(), 1);
    QVERIFY(!m_window->findChild<QAction*>(QStringLiteral("actionDatabaseConnect"))->isEnabled());
    IrvenaManager* remote = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<IrvenaManager*>(widget))
            remote = found;
    }
    QVERIFY(remote);
    QVERIFY(remote->isVisible());
    QCOMPARE(remote->channelManager()->tabText(0), QStringLiteral("Channel 1 : Left"));

    QPointer<IrvenaManager> watched(remote);
    QMetaObject::invokeMethod(remote, "onCloseButton");
    m_window->updateRemoveRemoteMode();
    QVERIFY(!watched);
    QCOMPARE(m_window->remoteWindowCount(), 0);
    QVERIFY(m_window->findChild<QAction*>(QStringLiteral("actionDatabaseConnect"))->isEnabled());
}

ORVALIS_TEST_MAIN(TestTransferCommands)
#include "tst_transfercommands.moc"
