// Every writer of the database, found in the sources, against what a technician meets beside it:
// a row another copy of the program removed, another column another copy changed, a read-only
// file, a full file system, a short and a long hold by another program, a hold that keeps readers
// out too, a read or a BEGIN of another action refused just before the write, the write queued
// while another action waits for the file, and a box of the writer's action in between. One expectation holds for all: the edit is stored as the writer says, or the
// user is told once why, in the program's own sentence, and nothing is written back; no success is
// said for what was not stored and no "nothing was stored" for what was. A writer added later
// without its row here fails `everyWriterHasARow`.

#include "DX7Records.h"
#include "DextanAnalyser.h"
#include "IrvenaAnalyser.h"
#include "FakeProgram.h"
#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "ReportCapture.h"
#include "TesterSerialLink.h"
#include "SchemaFixture.h"
#include "SmallDisk.h"
#include "SourceClasses.h"
#include "SqliteShell.h"
#include "SqliteTestDatabase.h"
#include "TestHarness.h"
#include "TesterInstrument.h"
#include "WindowActions.h"
#include "infusion/KvdnBytes.h"
#include "transfer/RecordBytes.h"

#include "assets/AssetDetailsTab.h"
#include "assets/AssetManager.h"
#include "assets/AssetQueryModel.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTabs.h"
#include "assets/AssetTreeItem.h"
#include "assets/AssetTreeModel.h"
#include "assets/Corvane.h"
#include "assets/FileUploadInfo.h"
#include "assets/TestResultsTab.h"
#include "database/ComparisonAlertThresholds.h"
#include "database/DatabaseTransaction.h"
#include "database/ImportDatabaseOptions.h"
#include "database/ImportDatabaseThread.h"
#include "database/PlaceRows.h"
#include "database/ResultSetRows.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteDatabase.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7DialogTestResults.h"
#include "defib/DX7InstrumentIdentity.h"
#include "defib/DX7Result.h"
#include "defib/DX7ResultDecoder.h"
#include "defib/DX7ResultFactory.h"
#include "defib/DX7ResultFiling.h"
#include "infusion/IrvenaClock.h"
#include "infusion/IrvenaCompatibility.h"
#include "infusion/IrvenaFlowVolumeRun.h"
#include "infusion/IrvenaRunHost.h"
#include "infusion/IrvenaRunSession.h"
#include "infusion/OrvalisDataPacket.h"
#include "infusion/PacketController.h"
#include "testerdata/PnqTestSequenceElementIrvenaVolume.h"
#include "testerdata/Pressure.h"
#include "infusion/IrvenaFileDownload.h"
#include "results/DialogReferenceGraphs.h"
#include "results/DialogTestResults.h"
#include "sequences/DialogGlobalTestSequences.h"
#include "sequences/DialogTestSequence.h"
#include "shell/DialogComparisonAlerts.h"
#include "support/ReportDetails.h"
#include "support/DialogMessage.h"
#include "support/OrvalisMsg.h"
#include "transfer/DextanDownloadSession.h"
#include "transfer/DialogTestInstruments.h"
#include "transfer/DownloadSummary.h"
#include "transfer/FileUpload.h"
#include "transfer/PnqDownloadSession.h"
#include "transfer/ImportPnq.h"

#include <QEventLoop>
#include <QTimer>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Places, two assets with a result set, a test instrument, a global and an asset's test sequence
// and an applied part: every writer's row.
const QStringList kRows = {
    "INSERT INTO Client (Id, Name) VALUES (1, 'ACME')",
    "INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'MAIN')",
    "INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'WARD 1'), (21, 10, 'WARD 8'), (22, 10, 'EMPTY')",
    "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES (30, 'MAKER', 'M1', 'S1', 1)",
    "INSERT INTO Asset (Id, Name, Description, ServiceCode, SerialNo, LocationId, EquipmentId, RetestPeriod) VALUES "
    "(1, 'PUMP 1', 'infusion pump', 'SC1', 'S1', 20, 30, 12), (2, 'PUMP 2', 'monitor', '', 'S2', 21, 30, 12)",
    "INSERT INTO ResultSet (Id, AssetId, TesterType, TesterSerialNo, Date, OverallResult, TestSequenceName, "
    "TestSequenceData, Comments) VALUES (100, 1, 1, 'T-1', '2024-01-31T10:00:00', 1, 'Quick', x'0201', 'first')",
    "UPDATE Asset SET LatestResultSetId=100 WHERE Id=1",
    "INSERT INTO Instrument (Id, InstrumentType, SerialNo, BaudRate, DataBits, Parity, StopBits) VALUES "
    "(40, 1, 'T-1', 57600, 8, 0, 0)",
    "INSERT INTO GlobalTestSequence (Id, Name, InstrumentType, EquipmentClass, Data) VALUES (50, 'Quick', 1, 1, x'0201')",
    "INSERT INTO TestSequence (Id, Name, AssetId, Data, InstrumentType) VALUES (60, 'Safety', 1, x'0311aa', 1)",
    "INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, NumConnections) VALUES (1, 'ECG', 2, 1, 1)",
    "INSERT INTO RefGraphs (Id, Name, NumPoints, Points) VALUES (70, 'Stored', 1, '10,20')",
};

// The conditions, in the order of the table.
// A hold takes the file as another program's transaction does: "BEGIN IMMEDIATE" lets reads in,
// "BEGIN EXCLUSIVE" (a long commit, a VACUUM, a tool's transaction) refuses them too. The last
// conditions are actions before or around the writer's: a read or a BEGIN of another action
// refused just before, the writer's write queued while another action waits for the file in the
// wait window, and a box of the writer's own action in which another action's BEGIN is refused.
const QStringList kConditions = {"removed_by_another_copy", "other_column_changed", "read_only_file",
                                 "full_disk",               "short_hold",           "long_hold",
                                 "exclusive_hold",          "read_refused_before",  "begin_refused_before",
                                 "queued_during_wait",      "box_in_between"};
// Those met on a small file system of the test's own, in a child process.
bool onSmallDisk(const QString& condition)
{
    return condition == QLatin1String("read_only_file") || condition == QLatin1String("full_disk");
}
// Those of another action before or around the writer's, which stops nothing of the writer's.
bool anotherAction(const QString& condition)
{
    return condition == QLatin1String("begin_refused_before") || condition == QLatin1String("queued_during_wait")
        || condition == QLatin1String("box_in_between");
}
// Those under which the edit can and must be stored.
bool mustStore(const QString& condition)
{
    return condition == QLatin1String("other_column_changed") || condition == QLatin1String("short_hold")
        || condition == QLatin1String("read_refused_before") || anotherAction(condition);
}

// A writer opened as its user opens it (the window shown with the row loaded): its write, run as
// the user runs it, gives 1 where it says the edit is stored, 0 where it says it is not and -1
// where it says neither (a data-layer function that returns nothing); a data-layer function that
// hands its caller the news that its row is gone gives kGoneToCaller.
const int kGoneToCaller = 2;

struct Opened
{
    std::function<int()> write;
    std::shared_ptr<QObject> window;
};

struct WriterCase
{
    const char* name;
    // The writers found in the sources that this row drives (the entry first).
    QStringList covers;
    // What the file holds of the writer's work, as one text.
    QString shown;
    // Another copy removes the row the writer edits; empty where the writer loads nothing it
    // writes back (a download, a delete), with the reason in `why`.
    QStringList remove;
    // Another copy changes a column the writer's user left alone, and the text that column must
    // read afterwards.
    QStringList otherChange;
    QString otherShown;
    QString otherValue;
    QString why;
    std::function<Opened()> open;
    // For a writer of a file rather than of the database: what the file in the database's folder
    // holds, as one text.
    std::function<QString(const QString& folder)> shownInFolder = nullptr;
    // Rows of its own the writer needs beside the common ones.
    QStringList setup = QStringList();
    // A writer of a whole database of another schema version: the file it starts from, made once
    // in the fixture's folder (null for the common template). The writer opens that file itself.
    std::function<QString(SchemaFixture&)> startingFile = nullptr;
    // A data-layer function that tells nobody itself and hands its row's being gone to its
    // callers (kGoneToCaller): every caller in the sources, each a writer with a row of its own
    // here, whose row shows that it tells it.
    QStringList goneToldBy = QStringList();
};

// A dialog's OK: it says the edit is stored where it closes as accepted.
Opened dialogOK(const std::shared_ptr<QDialog>& dialog)
{
    return {[dialog]() {
                dialog->accept();
                return dialog->result() == QDialog::Accepted ? 1 : 0;
            },
            dialog};
}

// The asset page on asset 1, its tab of the index shown, edited by `edit`; its Apply.
Opened assetPage(int tabIndex, const std::function<void(AssetTabs&)>& edit)
{
    auto tabs = std::make_shared<AssetTabs>();
    // As the main window has the page do with each database it opens.
    QMetaObject::invokeMethod(tabs->testResultsTab(), "connectNewDatabase");
    tabs->assetSelected(1);
    tabs->findChild<QTabWidget*>()->setCurrentIndex(tabIndex);
    edit(*tabs);
    return {[tabs]() { return tabs->apply() ? 1 : 0; }, tabs};
}

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A download of one asset's test record from a tester, record by record as the serial link and
// the .pnq file file it.
Opened pnqDownload()
{
    return {[]() {
                Database& db = *currentDatabase();
                ImportPnq::resetExpectedRecordCount();
                ImportPnq header(0, db);
                if (header.parse(RecordBytes::headerRecord("Halvern TX6/TX8", "1")) != 0)
                    return 0;
                ImportPnq record(header.instrumentType(), db);
                return record.parse(RecordBytes::assetRecord(1, QByteArray(), "NEW PUMP", "N1")) == 0 ? 1 : 0;
            },
            nullptr};
}

// A result of the defibrillator analyser filed as its download files it, under asset "NEW PUMP".
Opened dx7Filing()
{
    return {[]() {
                using namespace DX7Records;
                const DX7::DX7CmdResultData stored(storedResult(criteria(1, 1, "NEW PUMP"), element(17, "observed")));
                const std::unique_ptr<DX7::DX7Result> result = DX7::DX7ResultFactory::instance().create(stored);
                DX7::DX7ResultDecoder decoder;
                if (!result || !result->accept(decoder))
                    return -1;
                DX7::InstrumentIdentity identity;
                identity.serialNumber = stored.testerSerial();
                return DX7::DX7ResultFiling().file(*result, identity) > 0 ? 1 : 0;
            },
            nullptr};
}

// A download of one record from the older defibrillator analyser over its serial line, under asset
// "NEW PUMP": the session ends idle after it, or on the database's refusal.
Opened dextanDownload()
{
    return {[]() {
                PtyInstrument pty;
                DownloadSummary summary;
                DextanDownloadSession session(256);
                session.setSummary(&summary);
                session.setPollInterval(20);
                bool ended = false;
                QObject::connect(&session, &DextanDownloadSession::downloadComplete, [&ended] { ended = true; });
                QObject::connect(&session, &DextanDownloadSession::storeRefused, [&ended] { ended = true; });
                session.startPolling();
                if (!session.open(pty.portName()))
                    return -1;
                const QByteArray record = DextanAnalyser::record(DextanAnalyser::passedResult("NEW PUMP", "N1"));
                pty.startScript([record](PtyInstrument& line) {
                    line.send(DextanAnalyser::dataFrame(4, record) + DextanAnalyser::ack(4));
                    // Whatever the program answers: a refusal is told by the session, not the line.
                    line.read(64, 3000);
                });
                QTest::qWaitFor([&ended] { return ended; }, 60000);
                pty.waitScript(20000);
                return ended && summary.assetIds.size() == 1 ? 1 : 0;
            },
            nullptr};
}

// A download of an infusion analyser's data file of one pump, by the file download's worker on a
// connection of its own.
Opened kvdnDownload(const QString& folder)
{
    return {[folder]() {
                const QString source = folder + QStringLiteral("/source.kvdn");
                QFile file(source);
                const QByteArray bytes = KvdnBytes::header(0)
                    + KvdnBytes::assetRecord(1, KvdnBytes::flowResult(2), QStringLiteral("NEW PUMP"), QStringLiteral("N1"));
                if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                    return -1;
                file.close();
                DownloadSummary summary;
                IrvenaFileDownload download;
                download.setName(source);
                download.setSummary(&summary);
                download.start();
                return download.result() == QDialog::Accepted ? 1 : 0;
            },
            nullptr};
}

// The tester data file an upload wrote into the folder: each record's type, an asset's with the
// name it carries and a sequence's with its name (a blank record shows as "2:" or "10:"); empty
// where there is no file.
QString uploadedRecords(const QString& folder)
{
    QFile file(folder + QStringLiteral("/upload.pnq"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QStringList records;
    for (const QByteArray& record : RecordBytes::splitRecords(file.readAll())) {
        // Start byte, length, checksum, then the type.
        const quint8 type = record.size() > 7 ? quint8(record.at(7)) : 0;
        QString text = QString::number(type, 16);
        if (type == 0x02 || type == 0x10) {
            text += QLatin1Char(':');
            for (const char* name : {"PUMP 1", "PUMP 2", "Quick"})
                if (record.contains(name))
                    text += QLatin1String(name);
        }
        records << text;
    }
    return records.join(QLatin1Char(' '));
}

// An upload of asset 2, or of global sequence 50, to a tester data file in the database's folder,
// as the transfer dialog's choice of a file runs it.
Opened pnqUpload(bool sequences)
{
    return {[sequences]() {
                FileUploadInfo info;
                if (sequences)
                    info.setSequenceIds({50});
                else
                    info.setAssetIds({2});
                info.setPath(QFileInfo(currentDatabase()->connection().databaseName()).absolutePath()
                             + QStringLiteral("/upload.pnq"));
                info.setInstrumentType(128);
                FileUpload upload(&info);
                upload.start();
                return upload.result() == QDialog::Accepted && !upload.isAborted() ? 1 : 0;
            },
            nullptr};
}

// The remote export's companion program, stood in for while the test runs: it keeps a copy of the
// record file it was handed (the first of its "~"-joined fields, quoted) as "record" in its folder.
FakeProgram& corvaneCompanion()
{
    static FakeProgram companion(QStringLiteral("Kestra.exe"));
    static const bool prepared = [] {
        companion.setExtraCommands(QStringLiteral("f=$(printf '%s' \"$1\" | cut -d'~' -f1); f=${f#\\\"}; f=${f%\\\"}\n"
                                                  "if [ -f \"$f\" ]; then cp \"$f\" \"$dir/record\"; fi"));
        return true;
    }();
    Q_UNUSED(prepared)
    return companion;
}

// What the companion program was last handed: the record file's text; empty where none.
QString sentToCompanion(const QString&)
{
    QFile record(corvaneCompanion().folder() + QStringLiteral("/record"));
    return record.open(QIODevice::ReadOnly) ? QString::fromLatin1(record.readAll()) : QString();
}

// The remote export of asset 1 (its latest result set, of instrument type 1), as the asset
// manager's command runs it once the family is chosen; the certificate is a small stand-in.
Opened corvaneExport()
{
    QFile::remove(corvaneCompanion().folder() + QStringLiteral("/record"));
    Corvane::setCertificateWriter([](int, const QString& path) {
        QFile pdf(path);
        return pdf.open(QIODevice::WriteOnly) && pdf.write("%PDF-1.4") == 8;
    });
    auto corvane = std::make_shared<Corvane>(nullptr);
    return {[corvane]() {
                corvane->uploadAssets({1}, 1);
                return -1;
            },
            corvane};
}

// A database of an older schema version opened as the program opens it: its update is asked
// for (answered Yes) and run before the open ends; it says stored where the database opens.
// The file of the older schema version the runner left for the writer to open.
QString& unopenedFile()
{
    static QString file;
    return file;
}

Opened updateOnOpening()
{
    return {[]() {
                const QString file = unopenedFile();
                auto* database = new SqliteDatabase;
                if (database->open(file, false) != 0) {
                    delete database;
                    return 0;
                }
                setCurrentDatabase(database);
                return 1;
            },
            nullptr};
}

// An update of a database of an older schema version as its opening runs it.
WriterCase schemaUpdate(const char* name, const QStringList& covers,
                        const std::function<QString(SchemaFixture&)>& startingFile, const QStringList& setup)
{
    return {name,
            covers,
            "SELECT (SELECT group_concat(v, ',') FROM (SELECT VersionMajor || '.' || VersionMinor || '.' || "
            "VersionPatch AS v FROM MetaInfo ORDER BY Id)) || ' ' || (SELECT group_concat(Name || '/' || "
            "ifnull(InstrumentType, '-'), ',') FROM (SELECT * FROM TestSequence ORDER BY Id))",
            QStringList(),
            QStringList(),
            QString(),
            QString(),
            QStringLiteral("an update loads no row before it writes"),
            updateOnOpening,
            nullptr,
            setup,
            startingFile};
}

// The import of a version-1 database (a file beside the test's other files, made once) into the
// current one, as the main window's command runs it once the older file is attached, with its
// assets and results.
Opened v1Import()
{
    return {[]() {
                const QString sourceFile = TestHarness::rootDir() + QStringLiteral("/v1source.db");
                SchemaFixture fixture;
                if (!QFileInfo::exists(sourceFile)
                    && !fixture.runScript(sourceFile, QStringLiteral(ORVALIS_SOURCE_DIR "/tests/importv1/v1source.sql")))
                    return -1;
                SqliteTestDatabase source(sourceFile);
                ImportDatabaseOptions options;
                options.source = &source;
                options.target = currentDatabase();
                ImportDatabaseThread thread(&options, nullptr);
                return thread.exec() == 1 ? 1 : 0;
            },
            nullptr};
}

// A flow test on the first channel of the infusion analyser (over a pty) for asset 1, run by the
// remote control's session without its window, as far as the analyser's first record: its
// analyser's stop then has the session file the test and, the sequence being over, its run list.
class IrvenaChannelRun : public QObject, public IrvenaRunHost
{
public:
    IrvenaChannelRun()
        : session(this)
    {
        IrvenaClock::instance()->setManual(QDateTime(QDate(2024, 5, 6), QTime(10, 0, 0)));
        ready = analyser.isValid() && session.open(analyser.portName());
        if (!ready)
            return;
        analyser.startScript([](PtyInstrument& self) {
            IrvenaAnalyser::answerIdentityRequests(self, QStringLiteral("IRV-0042"),
                                                   {QStringLiteral("Left"), QString(), QString(), QString()});
        });
        ready = session.connectToAnalyser() && analyser.waitScript();
        if (!ready)
            return;
        IrvenaResultData settings;
        settings.flowRate = 100.0f;
        settings.samplingWindow = 30;
        settings.durationType = IrvenaFlowVolumeRun::TimeBased;
        settings.minutes = 15;
        settings.upperLimit = 10;
        settings.lowerLimit = 10;
        settings.errorType = IrvenaFlowVolumeRun::InstantFlowError;
        settings.expectedVolume = 25.0f;
        auto* step = new Zv::PnqTestSequenceElementIrvenaVolume(qint32(PressureMmHg));
        step->name = QStringLiteral("Flow");
        step->flowRate = settings.flowRate;
        step->samplingWindow = settings.samplingWindow;
        step->minutes = settings.minutes;
        OrvalisPacket::DataPacket start;
        start.makeStartFlowRate(1, 900, settings.flowRate, 0, quint16(settings.samplingWindow));
        session.sendPacket(start);
        session.beginTest(0, &run, 1, step, QStringLiteral("Pump check"));
        run.start(settings, 60.0);
        ready = deliver(IrvenaAnalyser::confirm(0)) && QTest::qWaitFor([this] { return session.isChannelActive(0); }, 20000);
        IrvenaClock::instance()->advance(1000);
        ready = ready && deliver(IrvenaAnalyser::data(0, 1, 0.5f))
            && QTest::qWaitFor([this] { return run.result().samples.size() == 1; }, 20000);
    }
    // The analyser's stop: 1 where the session told the window the test was stored.
    int stop()
    {
        if (!ready)
            return -1;
        IrvenaClock::instance()->advance(1000);
        if (!deliver(IrvenaAnalyser::stop(0)) || !QTest::qWaitFor([this] { return ended; }, 20000))
            return -1;
        return stored ? 1 : 0;
    }

    void showChannelStatus(int, const QString&, const QString&) override {}
    void showRecord(int, const IrvenaDataRecord&) override {}
    void channelTimedOut(int) override {}
    bool askStoreIncompleteData() override { return true; }
    // As the window finishes a test run on its own.
    void testEnded(int channel, int) override
    {
        session.packetController()->stopChannelTimer(channel);
        session.setChannelActive(channel, false);
        session.releaseTest(channel);
        ended = true;
    }
    void testStored(int) override { stored = true; }
    bool sequenceGoesOn(int) override { return false; }
    void testReachedTarget(int) override {}

private:
    bool deliver(const QByteArray& bytes)
    {
        return analyser.send(bytes) && QTest::qWaitFor([this] { return analyser.pendingAtPort() == 0; }, 20000);
    }

    PtyInstrument analyser;
    IrvenaFlowVolumeRun run;
    IrvenaRunSession session;
    bool ready = false;
    bool ended = false;
    bool stored = false;
};

Opened irvenaChannelRun()
{
    auto channel = std::make_shared<IrvenaChannelRun>();
    return {[channel]() { return channel->stop(); }, channel};
}

Opened dataLayer(std::function<int(Database&)> write)
{
    return {[write]() { return write(*currentDatabase()); }, nullptr};
}

// The asset tree of the database, its location of the id renamed as the user types the name into
// it.
Opened treeRename(int locationId, const QString& name)
{
    auto root = std::make_shared<AssetTreeItem>(0, QStringLiteral("root"), AssetTreeItem::Root, nullptr);
    root->appendChild(new AssetTreeItem(0, QStringLiteral("writer.db"), AssetTreeItem::DatabaseItem, root.get()));
    auto model = std::make_shared<AssetTreeModel>(root.get());
    model->populate();
    return {[root, model, locationId, name]() {
                return model->setData(model->locationIndex(locationId), name) ? 1 : 0;
            },
            model};
}

// Comments "typed" for result set 100, by the writer opened.
WriterCase resultComments(const char* name, const QStringList& covers, const std::function<Opened()>& open)
{
    return {name,
            covers,
            "SELECT Comments FROM ResultSet WHERE Id=100",
            {"DELETE FROM ResultSet WHERE Id=100"},
            {"UPDATE ResultSet SET OverallResult=2 WHERE Id=100"},
            "SELECT OverallResult FROM ResultSet WHERE Id=100",
            "2",
            QString(),
            open};
}

// An upload of asset 2 or of global sequence 50 to a file, and how another copy removes it.
WriterCase upload(const char* name, const QStringList& covers, const QString& removal, bool sequences)
{
    return {name,
            covers,
            QString(),
            {removal},
            QStringList(),
            QString(),
            QString(),
            QStringLiteral("an upload writes nothing into the database"),
            [sequences] { return pnqUpload(sequences); },
            uploadedRecords};
}

// A download that files an asset "NEW PUMP".
WriterCase assetDownload(const char* name, const QStringList& covers, const std::function<Opened()>& open)
{
    return {name,
            covers,
            "SELECT group_concat(Name, ',') FROM (SELECT Name FROM Asset ORDER BY Id)",
            QStringList(),
            QStringList(),
            QString(),
            QString(),
            QStringLiteral("the writer loads no row before it writes"),
            open};
}

// The asset list of a location with every asset of it selected, as the asset page shows it
// once the location is chosen in the tree, and its Delete (a move to the recycle bin).
struct SelectedAssets : QObject
{
    explicit SelectedAssets(int locationId)
    {
        table = std::make_unique<AssetTableView>();
        table->setAssetModel(&model);
        manager = std::make_unique<AssetManager>(table.get(), nullptr);
        QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, manager.get(),
                         &AssetManager::tableSelectionChanged);
        QObject::connect(manager.get(), &AssetManager::assetsRemoved, this, [this] { removed = true; });
        table->showLocationAssets(locationId);
        table->selectAll();
    }
    AssetQueryModel model;
    std::unique_ptr<AssetTableView> table;
    std::unique_ptr<AssetManager> manager;
    bool removed = false;
};

Opened moveSelected(int locationId)
{
    auto assets = std::make_shared<SelectedAssets>(locationId);
    return {[assets]() {
                assets->manager->removeSelectedAssets();
                return assets->removed ? 1 : 0;
            },
            assets};
}

// A move to the recycle bin of the assets at location 21 (asset 2 and those the setup adds), as
// the asset list's Delete runs it on them all selected; another copy removes all of them.
WriterCase bulkMove(const char* name, const QStringList& covers, const QStringList& setup)
{
    return {name,
            covers,
            "SELECT (SELECT group_concat(Id || ':' || ifnull(DeletedLocation, '-'), ',') FROM (SELECT * FROM Asset "
            "WHERE Id<=2 ORDER BY Id)) || ' ' || (SELECT count(*) FROM Asset WHERE DeletedLocation IS NOT NULL)",
            {"DELETE FROM Asset WHERE LocationId=21"},
            {"UPDATE Asset SET Description='other' WHERE Id=2"},
            "SELECT Description FROM Asset WHERE Id=2",
            "other",
            QString(),
            [] { return moveSelected(21); },
            nullptr,
            setup};
}

const QList<WriterCase>& writerCases()
{
    const QString gone = QStringLiteral("the writer loads no row before it writes");
    static const QList<WriterCase> cases = {
        {"asset page, details tab", {"AssetTabs::apply", "AssetDetailsTab::apply"},
         "SELECT Description FROM Asset WHERE Id=1",
         {"DELETE FROM Asset WHERE Id=1"},
         {"UPDATE Asset SET ServiceCode='OTHER' WHERE Id=1"},
         "SELECT ServiceCode FROM Asset WHERE Id=1",
         "OTHER",
         QString(),
         [] {
             return assetPage(0, [](AssetTabs& tabs) {
                 typeInto(tabs.findChild<QLineEdit*>(QStringLiteral("description")), QStringLiteral("edited"));
             });
         }},
        {"asset page, test sequence tab", {"TestSequenceTab::apply"},
         "SELECT group_concat(Id || ':' || Name, ',') FROM TestSequence WHERE AssetId=1",
         {"DELETE FROM TestSequence WHERE Id=60"},
         {"UPDATE TestSequence SET Data=x'0311bb' WHERE Id=60"},
         "SELECT hex(Data) FROM TestSequence WHERE Id=60",
         "0311BB",
         QString(),
         [] {
             return assetPage(3, [](AssetTabs& tabs) {
                 typeInto(tabs.testSequenceTab()->findChild<QLineEdit*>(QStringLiteral("name")), QStringLiteral("Renamed"));
             });
         }},
        {"asset page, applied parts tab", {"AppliedPartsTab::apply", "AppliedPartsModel::save"},
         "SELECT group_concat(Name || '/' || Connection, ',') FROM (SELECT * FROM AppliedPart WHERE AssetId=1 ORDER BY "
         "Connection)",
         {"DELETE FROM AppliedPart WHERE AssetId=1"},
         {"UPDATE AppliedPart SET NumConnections=2 WHERE AssetId=1"},
         "SELECT group_concat(NumConnections, ',') FROM AppliedPart WHERE AssetId=1",
         "2",
         QString(),
         [] {
             return assetPage(2, [](AssetTabs& tabs) {
                 QAbstractItemModel* parts = tabs.appliedPartsTab()->findChild<QTableView*>()->model();
                 parts->setData(parts->index(0, 0), QStringLiteral("ECG 2"));
             });
         }},
        {"global sequence editor's OK", {"DialogTestSequence::accept"},
         "SELECT group_concat(Id || ':' || Name, ',') FROM GlobalTestSequence",
         {"DELETE FROM GlobalTestSequence WHERE Id=50"},
         {"UPDATE GlobalTestSequence SET EquipmentClass=2 WHERE Id=50"},
         "SELECT EquipmentClass FROM GlobalTestSequence WHERE Id=50",
         "2",
         QString(),
         [] {
             auto editor = std::make_shared<DialogTestSequence>(DialogTestSequence::GlobalSequence, 50, nullptr);
             typeInto(editor->findChild<QLineEdit*>(QStringLiteral("name")), QStringLiteral("Renamed"));
             return dialogOK(editor);
         }},
        {"test instruments' Apply", {"DialogTestInstruments::applyForm"},
         "SELECT group_concat(Id || ':' || SerialNo, ',') FROM Instrument",
         {"DELETE FROM Instrument WHERE Id=40"},
         {"UPDATE Instrument SET BaudRate=9600 WHERE Id=40"},
         "SELECT BaudRate FROM Instrument WHERE Id=40",
         "9600",
         QString(),
         [] {
             auto dialog = std::make_shared<DialogTestInstruments>();
             dialog->show();
             QTableView* table = dialog->findChild<QTableView*>(QStringLiteral("instrumentTable"));
             table->selectionModel()->select(table->model()->index(0, 1),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
             dialog->findChild<QLineEdit*>(QStringLiteral("serialNo"))->setText(QStringLiteral("EDITED-SN"));
             return Opened{[dialog]() {
                               QTest::mouseClick(dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                                                     ->button(QDialogButtonBox::Apply),
                                                 Qt::LeftButton);
                               return dialog->isModified() ? 0 : 1;
                           },
                           dialog};
         }},
        resultComments("result window's comments", {"DialogTestResults::accept", "DialogTestResults::saveComments"},
                       [] {
                           bool cancelled = false;
                           auto dialog = std::make_shared<DialogTestResults>(100, &cancelled, nullptr);
                           dialog->findChild<QPlainTextEdit*>(QStringLiteral("comments"))
                               ->setPlainText(QStringLiteral("typed"));
                           return dialogOK(dialog);
                       }),
        resultComments("defibrillator analyser's result window's comments",
                       {"DX7::DX7DialogTestResults::accept", "DX7::DX7DialogTestResults::saveComments"},
                       [] {
                           auto dialog = std::make_shared<DX7::DX7DialogTestResults>(100, nullptr);
                           dialog->loadResultSet();
                           dialog->findChild<QPlainTextEdit*>(QStringLiteral("comments"))
                               ->setPlainText(QStringLiteral("typed"));
                           return dialogOK(dialog);
                       }),
        [] {
            WriterCase comments = resultComments("comments of a result set", {"ResultSetRows::saveComments"}, [] {
                return dataLayer([](Database& db) {
                    return ResultSetRows::saveComments(db, 100, QStringLiteral("typed")) == Database::EditOutcome::Gone
                        ? kGoneToCaller
                        : -1;
                });
            });
            comments.goneToldBy = QStringList{"DialogTestResults::saveComments", "DX7::DX7DialogTestResults::saveComments"};
            return comments;
        }(),
        {"asset tree's merge of two locations", {"AssetTreeModel::setData", "Database::mergePlaces"},
         "SELECT (SELECT group_concat(Id || ':' || Name, ',') FROM (SELECT * FROM Location ORDER BY Id)) || ' ' || "
         "(SELECT group_concat(Id || ':' || LocationId, ',') FROM (SELECT * FROM Asset ORDER BY Id))",
         {"UPDATE Asset SET LocationId=22 WHERE Id=2", "DELETE FROM Location WHERE Id=21"},
         {"UPDATE Asset SET Description='other' WHERE Id=2"},
         "SELECT Description FROM Asset WHERE Id=2",
         "other",
         QString(),
         // Renamed to the other location's name, and the question to merge answered Yes.
         [] { return treeRename(21, QStringLiteral("WARD 1")); }},
        {"asset tree's rename of a location", {"AssetTreeModel::setData"},
         "SELECT group_concat(Id || ':' || Name, ',') FROM (SELECT * FROM Location ORDER BY Id)",
         {"UPDATE Asset SET LocationId=22 WHERE Id=2", "DELETE FROM Location WHERE Id=21"},
         QStringList(),
         QString(),
         QString(),
         QStringLiteral("a place has no column but its name"),
         [] { return treeRename(21, QStringLiteral("WARD 9")); }},
        {"removal of a location", {"PlaceRows::recycleAndRemove"},
         "SELECT (SELECT group_concat(Id, ',') FROM (SELECT Id FROM Location ORDER BY Id)) || ' ' || "
         "(SELECT group_concat(Id || ':' || ifnull(DeletedLocation, '-'), ',') FROM (SELECT * FROM Asset ORDER BY Id))",
         QStringList(),
         {"UPDATE Asset SET Description='other' WHERE Id=2"},
         "SELECT Description FROM Asset WHERE Id=2",
         "other",
         QStringLiteral("a removal of what another copy removed leaves what it asked for"),
         [] {
             return dataLayer([](Database& db) {
                 return PlaceRows::recycleAndRemove(db, Database::Place::Location, 21) ? 1 : 0;
             });
         }},
        {"removal of an empty location", {"databaseAssetDetailsDelete"},
         "SELECT group_concat(Id, ',') FROM (SELECT Id FROM Location ORDER BY Id)",
         QStringList(),
         QStringList(),
         QString(),
         QString(),
         QStringLiteral("a removal of what another copy removed leaves what it asked for, and has no other column"),
         [] { return dataLayer([](Database& db) { return db.deleteLocation(22) ? 1 : 0; }); }},
        {"removal of a test instrument", {"Database::deleteInstrument"},
         "SELECT count(*) FROM Instrument",
         QStringList(),
         QStringList(),
         QString(),
         QString(),
         QStringLiteral("a removal of what another copy removed leaves what it asked for, and has no other column"),
         [] {
             return dataLayer([](Database& db) { return db.deleteInstrument(40) ? 1 : 0; });
         }},
        {"duplicate of a global sequence", {"Database::duplicateGlobalTestSequences"},
         "SELECT group_concat(Name || '/' || ifnull(hex(Data), '-'), ',') FROM (SELECT * FROM GlobalTestSequence "
         "ORDER BY Id)",
         {"DELETE FROM GlobalTestSequence WHERE Id=50"},
         QStringList(),
         QString(),
         QString(),
         QStringLiteral("a copy writes nothing back onto its original"),
         // As the user duplicates it: chosen in the list of global sequences, then Duplicate.
         [] {
             auto list = std::make_shared<DialogGlobalTestSequences>(false, nullptr);
             list->show();
             list->findChild<QTableView*>(QStringLiteral("sequencesTable"))->selectRow(0);
             return Opened{[list]() {
                               QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("duplicateBtn")),
                                                 Qt::LeftButton);
                               return -1;
                           },
                           list};
         }},
        bulkMove("move of assets to the recycle bin", {"BulkAssetChange::run", "BulkAssetChange::apply"}, QStringList()),
        {"asset page, test results tab", {"TestResultsTab::apply"},
         "SELECT group_concat(Id, ',') FROM ResultSet",
         {"DELETE FROM ResultSet WHERE Id=100"},
         {"UPDATE Asset SET Description='other' WHERE Id=1"},
         "SELECT Description FROM Asset WHERE Id=1",
         "other",
         QString(),
         [] {
             return assetPage(1, [](AssetTabs& tabs) {
                 QTableView* table = tabs.testResultsTab()->findChild<QTableView*>(QStringLiteral("resultSetsTable"));
                 table->selectRow(0);
                 // Its question is answered Yes: the row is marked for deletion on Apply.
                 QMetaObject::invokeMethod(tabs.testResultsTab(), "removeSelection");
             });
         }},
        // So many that the move runs on a worker behind its progress.
        bulkMove("move of assets to the recycle bin on a worker", {"BulkAssetChange::start"},
                 {"WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i+1 FROM n WHERE i<1599) "
                  "INSERT INTO Asset (Id, Name, LocationId) SELECT i, 'ASSET ' || i, 21 FROM n"}),
        upload("upload to a tester data file", {"TransferCommands::uploadSelectedAssets", "AssetManager::uploadSelectedAssets"},
               "DELETE FROM Asset WHERE Id=2", false),
        upload("upload of global sequences to a tester data file", {"DialogGlobalTestSequences::onUploadSequences"},
               "DELETE FROM GlobalTestSequence WHERE Id=50", true),
        {"remote export of an asset", {"Corvane::uploadAssets", "Corvane::uploadAsset", "Corvane::upload"},
         QString(),
         {"DELETE FROM ResultSet WHERE Id=100"},
         QStringList(),
         QString(),
         QString(),
         QStringLiteral("an upload writes nothing into the database"),
         corvaneExport,
         sentToCompanion},
        schemaUpdate("update of a 2.6.2 database", {"ExecSqlScript::start"},
                     [](SchemaFixture& fixture) { return fixture.createVersion262(); },
                     {"INSERT INTO TestSequence (Id, Name, InstrumentType) VALUES (60, 'Safety', 1)"}),
        schemaUpdate("update of a 2.0 database", {"UpdateV20Database::updateOnOwnConnection"},
                     [](SchemaFixture& fixture) { return fixture.createVersion200(); },
                     {"INSERT INTO TestSequence (Id, Name, Data) VALUES (60, 'Safety', x'0311aa')"}),
        assetDownload("import of a version-1 database", {"ImportDatabase::onIdle"}, v1Import),
        {"remote control's filing of an infusion test", {"IrvenaRunSession::storeTestResult", "IrvenaRunSession::saveRunList"},
         "SELECT (SELECT group_concat(Id || ':' || AssetId || ':' || TesterType, ',') FROM (SELECT * FROM ResultSet ORDER "
         "BY Id)) || ' ' || (SELECT count(*) FROM Result) || ' ' || (SELECT group_concat(Name || '/' || AssetId, ',') "
         "FROM (SELECT * FROM TestSequence ORDER BY Id))",
         {"DELETE FROM Asset WHERE Id=1"},
         {"UPDATE Asset SET Description='other' WHERE Id=1"},
         "SELECT Description FROM Asset WHERE Id=1",
         "other",
         QString(),
         irvenaChannelRun},
        assetDownload("download of a tester's record", {"ImportPnq::parseRecord", "ImportPnq::importHeader"},
                      pnqDownload),
        assetDownload("download of a defibrillator analyser's result", {"DX7::DX7ResultFiling::file"}, dx7Filing),
        assetDownload("download from the older defibrillator analyser", {"DextanDownloadSession::persistResult"},
                      dextanDownload),
        // The data file lies beside the test's other files, not on the small disk.
        assetDownload("download of an infusion data file", {"IrvenaCompatibility::importAssetRecord"},
                      [] { return kvdnDownload(TestHarness::rootDir()); }),
        {"global sequence of an infusion data file", {"IrvenaCompatibility::storeGlobalTestSequence"},
         "SELECT group_concat(Name || '/' || hex(Data), ',') FROM (SELECT * FROM GlobalTestSequence ORDER BY Id)",
         QStringList(),
         QStringList(),
         QString(),
         QString(),
         gone,
         [] {
             return dataLayer([](Database& db) {
                 DownloadSummary summary;
                 IrvenaCompatibility filing(db, &summary);
                 return filing.storeGlobalTestSequence(QStringLiteral("Infusion"), QByteArray::fromHex("0102")) ? 1 : 0;
             });
         }},
        {"reference graphs' Submit", {"DialogReferenceGraphs::onSubmitReferenceGraph", "DialogReferenceGraphs::applyChanges"},
         "SELECT group_concat(Id || ':' || Name, ',') FROM RefGraphs",
         {"DELETE FROM RefGraphs WHERE Id=70"},
         {"UPDATE RefGraphs SET Points='10,21' WHERE Id=70"},
         "SELECT Points FROM RefGraphs WHERE Id=70",
         "10,21",
         QString(),
         [] {
             auto dialog = std::make_shared<DialogReferenceGraphs>(nullptr);
             dialog->model()->setData(dialog->model()->index(0, 1), QStringLiteral("Renamed"));
             return Opened{[dialog]() {
                               auto* submit = dialog->findChild<QPushButton*>(QStringLiteral("drg_submitBtn"));
                               submit->click();
                               return submit->isEnabled() ? 0 : 1;
                           },
                           dialog};
         }},
        {"Find Alerts", {"ComparisonAlertSearch::writeMarks"},
         "SELECT group_concat(Id || ':' || OverallResult, ',') FROM (SELECT * FROM ResultSet ORDER BY Id)",
         QStringList(),
         QStringList(),
         QString(),
         QString(),
         QStringLiteral("marks what it compares afresh; it loads no row before"),
         [] {
             ComparisonAlertThresholds::setResistanceFraction(0.05);
             ComparisonAlertThresholds::setResistanceAbsolute(0.5);
             auto dialog = std::make_shared<DialogComparisonAlerts>();
             dialog->show();
             return Opened{[dialog]() {
                               QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("findAlerts")),
                                                 Qt::LeftButton);
                               return -1;
                           },
                           dialog};
         },
         nullptr,
         // A later set of asset 1 whose earth bond rose by an ohm.
         {"INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES (101, 1, 1, '2024-02-29T10:00:00')",
          "INSERT INTO Result (ResultSetId, TestId, Status, Result) VALUES (100, 17, 1, 0.1), (101, 17, 1, 1.1)"}},
        {"Remove Alerts", {"resetComparisonAlerts"},
         "SELECT (SELECT group_concat(OverallResult, ',') FROM ResultSet) || ' ' || (SELECT group_concat(Status, ',') "
         "FROM Result)",
         QStringList(),
         QStringList(),
         QString(),
         QString(),
         QStringLiteral("resets every alert it finds; it loads none"),
         [] {
             auto dialog = std::make_shared<DialogComparisonAlerts>();
             return Opened{[dialog]() {
                               QMetaObject::invokeMethod(dialog.get(), "removeAlerts");
                               return -1;
                           },
                           dialog};
         },
         nullptr,
         {"UPDATE ResultSet SET OverallResult=5 WHERE Id=100",
          "INSERT INTO Result (ResultSetId, TestId, Status) VALUES (100, 1, 5)"}},
    };
    return cases;
}

// Functions found in the sources that are no writer of the database, each with the reason.
const QHash<QString, QString>& notWriters()
{
    static const QHash<QString, QString> reasons = {
        {"Database::transaction", "the begin of a transaction that every writer's scope goes through"},
    };
    return reasons;
}

// Writers found in the sources whose row is still to be written, each with what it needs: listed,
// everyWriterHasARow fails for it as expected; once it has a row, it fails until it leaves the
// list.
const QHash<QString, QString>& rowsToWrite()
{
    static const QHash<QString, QString> needs = {
        {"IrvenaContextMenu::saveSequence",
         "the remote control window's Export of a sequence: its row opens the remote control window over a "
         "simulated analyser (tests/remote)"},
    };
    return needs;
}

// A writer: a user of a transaction of the database, or an Apply, OK, Submit, Save or Upload that
// reaches the database, itself or through a function of its own file that it calls.
bool isWriter(const SourceClasses::Function& function, const QMultiHash<QString, const SourceClasses::Function*>& ofFile)
{
    static const QRegularExpression transaction(
        QStringLiteral("\\bDatabaseTransaction\\b|(->|\\.)\\s*transaction\\s*\\(\\s*\\)"));
    static const QRegularExpression entry(QStringLiteral(
        "^(apply|accept|done|save|saveComments|applyForm|setData|on\\w*(Submit|Apply|Save|Upload)\\w*|upload\\w*)$"));
    static const QRegularExpression reachesDatabase(
        QStringLiteral("\\b(currentDatabase|database|db|Database|m_database)\\b|[uU]pload"));
    static const QRegularExpression call(QStringLiteral("\\b(\\w+)\\s*\\("));
    if (function.file == QLatin1String("database/DatabaseTransaction.cpp"))
        return false;
    if (transaction.match(function.body).hasMatch())
        return true;
    if (!entry.match(function.name.section(QStringLiteral("::"), -1)).hasMatch())
        return false;
    if (reachesDatabase.match(function.body).hasMatch())
        return true;
    auto calls = call.globalMatch(function.body);
    while (calls.hasNext()) {
        const QString called = calls.next().captured(1);
        for (const SourceClasses::Function* other : ofFile.values(function.file))
            if (other->name.section(QStringLiteral("::"), -1) == called && reachesDatabase.match(other->body).hasMatch())
                return true;
    }
    return false;
}

// SQLite's own words, a statement, or a code's name where the program's sentence belongs.
QString foreignWords(const QString& message)
{
    static const QRegularExpression sqlite(QStringLiteral(
        "no transaction is active|Unable to fetch row|database or disk is full|attempt to write a readonly "
        "database|database is locked|unable to open database|disk I/O error|\\b(INSERT INTO|UPDATE \\w+ SET|DELETE "
        "FROM)\\b"));
    if (message.trimmed().isEmpty())
        return QStringLiteral("an empty message");
    for (int code : {0, 1, 2, 256, 512, 768, 769, 770, 771, 772, 0x10000000})
        if (!OrvalisMsg::instance()->codeText(code).isEmpty() && message == OrvalisMsg::instance()->codeText(code))
            return QStringLiteral("the code's name \"%1\"").arg(message);
    const QRegularExpressionMatch words = sqlite.match(message);
    return words.hasMatch() ? QStringLiteral("SQLite's words \"%1\"").arg(words.captured(0)) : QString();
}

bool saysNothingStored(const QString& message)
{
    static const QRegularExpression nothing(
        QStringLiteral("nothing was stored|was not stored|were not stored|not been stored|could not be stored"),
        QRegularExpression::CaseInsensitiveOption);
    return nothing.match(message).hasMatch();
}

// The writers that do not yet keep their word under a condition, and what they do instead.
QString knownFault(const QString& writer, const QString& condition)
{
    static const QHash<QString, QString> faults = {
        {"upload to a tester data file/exclusive_hold",
         "a read refused while another program keeps readers out is told, and then \"could not be read\" again"},
        {"upload of global sequences to a tester data file/exclusive_hold",
         "a read refused while another program keeps readers out is told, and then \"could not be read\" again"},
        {"Find Alerts/exclusive_hold", "stores nothing and tells nothing while another program keeps readers out"},
    };
    return faults.value(writer + QLatin1Char('/') + condition);
}

// Told that what was to be stored is no longer in the database.
bool saysGone(const QString& message)
{
    static const QRegularExpression gone(QStringLiteral("no longer in the database"),
                                         QRegularExpression::CaseInsensitiveOption);
    return gone.match(message).hasMatch();
}

struct Outcome
{
    int said = -1;
    QStringList told; // each message as its box shows it
    int reported = 0; // of them, reports (refusals and warnings rather than a window's own boxes)
    QString before;
    QString after;
    QString other;
    QString error; // the run itself failed
};

// Whether the outcome keeps the writers' word: empty, or what broke it.
QString verdict(const WriterCase& writer, const QString& condition, const Outcome& outcome, const QString& storedText)
{
    if (!outcome.error.isEmpty())
        return outcome.error;
    const QString told = outcome.told.isEmpty() ? QStringLiteral("nothing") : outcome.told.join(QStringLiteral(" / "));
    for (const QString& message : outcome.told) {
        const QString foreign = foreignWords(message);
        if (!foreign.isEmpty())
            return QStringLiteral("told in %1, not the program's sentence: %2").arg(foreign, message);
    }
    const bool stored = outcome.after == storedText;
    const bool untouched = outcome.after == outcome.before;
    // What another copy removed is not written again: only a writer whose work is the removal
    // itself finds it done.
    if (condition == QLatin1String("removed_by_another_copy") && !untouched)
        return QStringLiteral("wrote what another copy removed: \"%1\" became \"%2\"; said %3, told: %4")
            .arg(outcome.before, outcome.after)
            .arg(outcome.said)
            .arg(told);
    if (stored) {
        if (outcome.said == 0 && !untouched)
            return QStringLiteral("stored, but the writer said it was not; told: %1").arg(told);
        for (const QString& message : outcome.told)
            if (saysNothingStored(message) && !untouched)
                return QStringLiteral("stored, but told \"%1\"").arg(message);
        if (condition == QLatin1String("other_column_changed") && outcome.other != writer.otherValue)
            return QStringLiteral("wrote back the column another copy changed: %1 where it holds %2")
                .arg(outcome.other, writer.otherValue);
        // A window may confirm what it stored in a box of its own; a report is a refusal.
        if (mustStore(condition) && outcome.reported > 0)
            return QStringLiteral("stored, but reported: %1").arg(told);
        if (untouched && outcome.told.size() > 1)
            return QStringLiteral("told %1 times: %2").arg(outcome.told.size()).arg(told);
        return QString();
    }
    if (mustStore(condition))
        return QStringLiteral("not stored (the file holds \"%1\", the edit would be \"%2\"); said %3, told: %4")
            .arg(outcome.after, storedText)
            .arg(outcome.said)
            .arg(told);
    if (!untouched)
        return QStringLiteral("written, but not as asked: \"%1\" became \"%2\"").arg(outcome.before, outcome.after);
    // A data-layer function that handed the news of its row being gone to its callers, which
    // tell it (goneToCallerIsToldByEveryCaller), has told it.
    if (condition == QLatin1String("removed_by_another_copy") && outcome.said == kGoneToCaller
        && !writer.goneToldBy.isEmpty() && outcome.told.isEmpty())
        return QString();
    // A writer that goes on (closes, moves to the next row, sends the rest) once it has told that
    // what it was to store is no longer there has said nothing of it stored.
    const bool toldGone = outcome.told.size() == 1 && saysGone(outcome.told.first());
    if (outcome.said == 1 && !toldGone)
        return QStringLiteral("said stored while nothing was stored; told: %1").arg(told);
    if (outcome.told.size() != 1)
        return QStringLiteral("nothing stored, told %1 times: %2").arg(outcome.told.size()).arg(told);
    return QString();
}

// Runs writers on database files made from the schema once: each run on a fresh copy.
class WriterRunner
{
public:
    // The database files go into the folder given (the fixture's own where empty).
    explicit WriterRunner(const QString& folder = QString())
        : m_folder(folder.isEmpty() ? m_fixture.folder() : folder)
    {
        m_template = m_fixture.createCurrent(QStringLiteral("template.db"));
        if (m_template.isEmpty() || !m_fixture.execute(m_template, kRows))
            m_error = QStringLiteral("no database: ") + m_fixture.lastError();
    }
    QString error() const { return m_error; }
    QString file() const { return m_folder + QStringLiteral("/writer.db"); }

    // What the writer stores where nothing stands in its way.
    QString storedText(const WriterCase& writer)
    {
        if (!m_stored.contains(writer.name)) {
            const Outcome plain = run(writer, QString());
            m_stored.insert(writer.name, plain.error.isEmpty() && plain.after != plain.before
                                             ? plain.after
                                             : QStringLiteral("(the writer stores nothing unhindered: %1)")
                                                   .arg(plain.error.isEmpty() ? plain.told.join(QLatin1Char('/'))
                                                                              : plain.error));
        }
        return m_stored.value(writer.name);
    }

    // A fresh copy of the database made the current one; empty, or why not.
    QString openFresh(const QStringList& setup = QStringList(), bool readOnly = false, const WriterCase* writer = nullptr)
    {
        QCoreApplication::processEvents();
        QFile::remove(file());
        QFile::remove(file() + QStringLiteral("-journal"));
        QFile::remove(m_folder + QStringLiteral("/upload.pnq"));
        const bool startsElsewhere = writer && writer->startingFile;
        QString source = m_template;
        if (startsElsewhere) {
            if (!m_startingFiles.contains(writer->name))
                m_startingFiles.insert(writer->name, writer->startingFile(m_fixture));
            source = m_startingFiles.value(writer->name);
            if (source.isEmpty())
                return QStringLiteral("no starting file: ") + m_fixture.lastError();
        }
        if (!QFile::copy(source, file()))
            return QStringLiteral("the database could not be copied to ") + file();
        if (!setup.isEmpty() && !m_fixture.execute(file(), setup))
            return m_fixture.lastError();
        // Only a file system with no file open for writing can be made read-only.
        if (readOnly && !SmallDisk::setReadOnly(m_folder, true))
            return QStringLiteral("the small disk could not be made read-only");
        if (startsElsewhere) {
            // The writer opens it.
            unopenedFile() = file();
            return QString();
        }
        SqliteBusyWait::setTimeoutMs(0);
        SqliteBusyWait::setWaitHook(nullptr);
        SqliteBusyWait::setWindow(nullptr);
        auto* database = new SqliteDatabase;
        if (database->open(file(), false) != 0) {
            delete database;
            return QStringLiteral("the database did not open");
        }
        setCurrentDatabase(database);
        return QString();
    }

    // A read of the window's connection refused while another program holds the whole file; the
    // other program has let go when it returns, and the read's action is over. Empty, or what
    // went otherwise.
    QString refuseARead()
    {
        SqliteShell holding(file());
        holding.run(QStringLiteral("BEGIN EXCLUSIVE;"));
        SqliteBusyWait::setTimeoutMs(200);
        ReportCapture refused;
        // The read is an action of the window's event loop (a click on an asset row), which waits
        // for the next once it is over.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&loop]() {
            currentDatabase()->assetStanding(1);
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        loop.exec();
        holding.run(QStringLiteral("ROLLBACK;"));
        SqliteBusyWait::setTimeoutMs(0);
        return refused.count() == 1 ? QString() : QStringLiteral("the read was not refused once");
    }

    // A BEGIN of the window's connection refused while another program holds the file, as a
    // window that begins its own transaction (Reference Graphs' Submit) has it refused; the other
    // program has let go when it returns, and the refused action is over unless it runs inside
    // one (a box's events). Empty, or what went otherwise.
    QString refuseABegin(bool inAnAction = true)
    {
        SqliteShell holding(file());
        holding.run(QStringLiteral("BEGIN EXCLUSIVE;"));
        SqliteBusyWait::setTimeoutMs(200);
        ReportCapture refused;
        bool began = true;
        const auto begin = [&began]() {
            began = currentDatabase()->transaction();
            if (began)
                currentDatabase()->rollback();
        };
        if (inAnAction)
            WindowActions::asAnAction(begin);
        else
            begin();
        holding.run(QStringLiteral("ROLLBACK;"));
        SqliteBusyWait::setTimeoutMs(0);
        return !began && refused.count() == 1 ? QString() : QStringLiteral("the BEGIN was not refused once");
    }

    QVariant value(const QString& statement) { return m_fixture.value(file(), statement); }

    Outcome run(const WriterCase& writer, const QString& condition)
    {
        Outcome outcome;
        ModalAnswerer answerer;
        // Progress windows close by themselves; a message box is answered Yes or OK.
        answerer.passOver([](QWidget* window) { return !qobject_cast<QMessageBox*>(window); });
        // What the boxes tell; a question (a box of more than one answer) is part of the user's
        // action, not what the writer tells of it.
        QStringList boxes;
        answerer.answerEvery([&boxes](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box)
                return false;
            // Show Details is no answer.
            int answers = 0;
            for (QAbstractButton* button : box->buttons())
                answers += box->buttonRole(button) == QMessageBox::ActionRole ? 0 : 1;
            if (answers <= 1)
                boxes << box->text();
            QMetaObject::invokeMethod(
                box,
                [box]() {
                    QAbstractButton* chosen = box->buttons().value(0);
                    for (QAbstractButton* button : box->buttons())
                        if (box->buttonRole(button) == QMessageBox::YesRole || box->buttonRole(button) == QMessageBox::AcceptRole)
                            chosen = button;
                    if (chosen)
                        chosen->click();
                    else
                        box->done(0);
                },
                Qt::QueuedConnection);
            return true;
        });
        // What opening a database on a read-only disk tells is no part of the write.
        ReportCapture opening;
        outcome.error = openFresh(writer.setup, condition == QLatin1String("read_only_file"), &writer);
        if (!outcome.error.isEmpty()) {
            SmallDisk::setReadOnly(m_folder, false);
            return outcome;
        }
        {
            ReportCapture loading;
            Opened opened = writer.open();
            std::unique_ptr<SqliteShell> other;
            std::atomic<int> waits{0};
            if (condition == QLatin1String("removed_by_another_copy")) {
                if (!m_fixture.execute(file(), writer.remove))
                    outcome.error = m_fixture.lastError();
            } else if (condition == QLatin1String("other_column_changed")) {
                if (!m_fixture.execute(file(), writer.otherChange))
                    outcome.error = m_fixture.lastError();
            } else if (condition == QLatin1String("read_refused_before")) {
                outcome.error = refuseARead();
            } else if (condition == QLatin1String("begin_refused_before")) {
                outcome.error = refuseABegin();
            } else if (condition == QLatin1String("queued_during_wait")) {
                // Another action waits for the file in the wait window; the other program lets go
                // once the writer's write waits for it in turn (on the window's thread or a
                // worker's), or once it has run without waiting.
                other = std::make_unique<SqliteShell>(file());
                other->run(QStringLiteral("BEGIN EXCLUSIVE;"));
                SqliteBusyWait::setTimeoutMs(120000);
                letGoAtWait(other, waits, 2);
            } else if (condition == QLatin1String("short_hold") || condition == QLatin1String("long_hold")
                       || condition == QLatin1String("exclusive_hold")) {
                // What the file holds, read before the other program keeps readers out.
                outcome.before = shown(writer);
                other = std::make_unique<SqliteShell>(file());
                other->run(condition == QLatin1String("exclusive_hold") ? QStringLiteral("BEGIN EXCLUSIVE;")
                                                                        : QStringLiteral("BEGIN IMMEDIATE;"));
                if (condition == QLatin1String("short_hold")) {
                    // The other program lets go once the write waits for it (on the window's thread,
                    // where a worker's connection waits).
                    letGoAtWait(other, waits, 1);
                } else {
                    SqliteBusyWait::setTimeoutMs(300);
                }
            } else if (condition == QLatin1String("full_disk")) {
                if (!SmallDisk::fillLeaving(m_folder + QStringLiteral("/filler"), 0))
                    outcome.error = QStringLiteral("the small disk could not be filled");
            }
            if (!other || condition != QLatin1String("exclusive_hold"))
                outcome.before = shown(writer);
            boxes.clear();
            ReportCapture reports;
            if (!outcome.error.isEmpty()) {
            } else if (condition == QLatin1String("queued_during_wait")) {
                outcome.error = writeQueuedDuringAWait(opened, outcome.said, other);
            } else if (condition == QLatin1String("box_in_between")) {
                // The writer's action shows a box first; another action's BEGIN is refused in it.
                WindowActions::asAnAction([&]() {
                    QDialog box;
                    QTimer::singleShot(0, &box, [&]() {
                        outcome.error = refuseABegin(false);
                        box.done(0);
                    });
                    box.exec();
                    outcome.said = opened.write();
                });
            } else {
                outcome.said = opened.write();
            }
            QCoreApplication::processEvents();
            for (const CapturedReport& report : reports.reports()) {
                // The message the report's box shows (DialogMessage): a report's own sentence, else
                // the code's text where the code has one, else the report's text.
                QString message;
                QString details;
                const QString code = OrvalisMsg::instance()->codeText(report.code);
                if (!Zv::splitReportDetails(report.text, &message, &details))
                    message = code.isEmpty() ? report.text : code;
                outcome.told << message;
                ++outcome.reported;
            }
            outcome.told << boxes;
            if (other && (condition == QLatin1String("long_hold") || condition == QLatin1String("exclusive_hold")))
                other->run(QStringLiteral("ROLLBACK;"));
            other.reset();
            SqliteBusyWait::setWaitHook(nullptr);
            SqliteBusyWait::setTimeoutMs(0);
            QFile::remove(m_folder + QStringLiteral("/filler"));
            opened.window.reset();
            setCurrentDatabase(nullptr);
        }
        if (condition == QLatin1String("read_only_file"))
            SmallDisk::setReadOnly(m_folder, false);
        outcome.after = shown(writer);
        if (!writer.otherShown.isEmpty())
            outcome.other = m_fixture.value(file(), writer.otherShown).toString();
        return outcome;
    }

private:
    // The other program lets go when a statement begins to wait for it for the time given (on the
    // window's thread at once, from a worker's through the window's thread).
    static void letGoAtWait(std::unique_ptr<SqliteShell>& other, std::atomic<int>& waits, int time)
    {
        SqliteBusyWait::setWaitHook([&other, &waits, time]() {
            if (++waits != time)
                return;
            if (QThread::currentThread() == qApp->thread())
                other->run(QStringLiteral("ROLLBACK;"));
            else
                QMetaObject::invokeMethod(qApp, [&other]() { other->run(QStringLiteral("ROLLBACK;")); },
                                          Qt::QueuedConnection);
        });
    }

    // Another action waits for the file in the wait window, and the writer's write, queued
    // meanwhile, runs in the wait window's events. Empty, or what went otherwise.
    QString writeQueuedDuringAWait(Opened& opened, int& said, std::unique_ptr<SqliteShell>& other)
    {
        WindowActions::EventsWait window;
        bool queued = false;
        window.hook = [&](int nesting) {
            if (nesting == 1 && !queued) {
                queued = true;
                QMetaObject::invokeMethod(qApp, [&]() { said = opened.write(); }, Qt::QueuedConnection);
            } else if (nesting == 1 && said != -1 && other) {
                // The write ran without waiting for the file.
                other->run(QStringLiteral("ROLLBACK;"));
            }
        };
        SqliteBusyWait::setWindow(&window);
        bool waitingStands = false;
        WindowActions::asAnAction([&]() {
            waitingStands = DatabaseTransaction::runAndEnd(currentDatabase(), []() { return true; });
        });
        SqliteBusyWait::setWindow(nullptr);
        if (!queued)
            return QStringLiteral("the other action did not wait");
        if (!waitingStands)
            return QStringLiteral("the waiting action's transaction did not stand");
        return QString();
    }

    QString shown(const WriterCase& writer)
    {
        return writer.shownInFolder ? writer.shownInFolder(m_folder) : m_fixture.value(file(), writer.shown).toString();
    }

    SchemaFixture m_fixture;
    QString m_folder;
    QString m_template;
    QString m_error;
    QHash<QString, QString> m_stored;
    QHash<QString, QString> m_startingFiles;
};

} // namespace

// Runs every writer on a read-only and a full small file system mounted on the folder given:
// prints one line of JSON per writer and condition with the verdict. 77 when no file system can
// be mounted here.
ORVALIS_CHILD_CASE(writersOnASmallDisk)
{
    const QString folder = TestHarness::childArguments().value(0);
    QString reason;
    if (!SmallDisk::mount(folder, "4m", &reason)) {
        std::printf("%s\n", qPrintable(reason));
        return 77;
    }
    // As the parent's harness has it: questions in their boxes, reports to the capture.
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    ReportCapture::installDefault();
    WriterRunner runner(folder);
    if (!runner.error().isEmpty()) {
        std::printf("%s\n", qPrintable(runner.error()));
        return 4;
    }
    for (const WriterCase& writer : writerCases()) {
        const QString storedText = runner.storedText(writer);
        for (const QString& condition : kConditions) {
            if (!onSmallDisk(condition))
                continue;
            const QJsonObject line{
                {QStringLiteral("writer"), QString::fromLatin1(writer.name)},
                {QStringLiteral("condition"), condition},
                {QStringLiteral("verdict"), verdict(writer, condition, runner.run(writer, condition), storedText)}};
            std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
            std::fflush(stdout);
        }
    }
    SmallDisk::unmount(folder);
    return 0;
}

class TestWriters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void keepsItsWord_data();
    void keepsItsWord();
    void everyWriterHasARow();
    void goneToCallerIsToldByEveryCaller();
    void recordAcknowledgedToTheTesterIsStored();

private:
    std::unique_ptr<WriterRunner> m_runner;
    QTemporaryDir m_disk;
    // Per writer and condition met on the small disk, the verdict; the reason where none ran.
    QHash<QString, QString> m_onSmallDisk;
    QString m_noSmallDisk;
};

void TestWriters::initTestCase()
{
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to hold the file with");
    m_runner = std::make_unique<WriterRunner>();
    QVERIFY2(m_runner->error().isEmpty(), qPrintable(m_runner->error()));
    QVERIFY(m_disk.isValid());
    const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("writersOnASmallDisk"), {m_disk.path()}, 300000);
    QVERIFY(r.finished);
    if (r.exitCode == 77) {
        m_noSmallDisk = QString::fromLocal8Bit(r.out).trimmed();
        return;
    }
    QVERIFY2(r.exitStatus == QProcess::NormalExit && r.exitCode == 0, (r.out + r.err.right(3000)).constData());
    for (const QByteArray& text : r.out.split('\n')) {
        const QJsonObject line = QJsonDocument::fromJson(text).object();
        if (!line.isEmpty())
            m_onSmallDisk.insert(line.value(QStringLiteral("writer")).toString() + QLatin1Char('/')
                                     + line.value(QStringLiteral("condition")).toString(),
                                 line.value(QStringLiteral("verdict")).toString());
    }
}

void TestWriters::cleanup()
{
    SqliteBusyWait::setTimeoutMs(0);
    SqliteBusyWait::setWaitHook(nullptr);
    setCurrentDatabase(nullptr);
}

void TestWriters::keepsItsWord_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("condition");
    for (int i = 0; i < writerCases().size(); ++i)
        for (const QString& condition : kConditions)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(writerCases().at(i).name), condition)))
                << i << condition;
}

// The writer under the condition: stored as it says, or told once why in the program's own
// sentence with nothing written; never a success for what was not stored, nor a "nothing was
// stored" for what was.
void TestWriters::keepsItsWord()
{
    QFETCH(int, index);
    QFETCH(QString, condition);
    const WriterCase& writer = writerCases().at(index);
    if ((condition == QLatin1String("removed_by_another_copy") && writer.remove.isEmpty())
        || (condition == QLatin1String("other_column_changed") && writer.otherChange.isEmpty()))
        QSKIP(qPrintable(writer.why));
    if ((condition == QLatin1String("read_refused_before") || anotherAction(condition)) && writer.startingFile)
        QSKIP("the writer's file is not open before the writer opens it");
    QString failure;
    if (onSmallDisk(condition)) {
        if (!m_noSmallDisk.isEmpty())
            QSKIP(qPrintable(m_noSmallDisk));
        const QString key = QString::fromLatin1(writer.name) + QLatin1Char('/') + condition;
        QVERIFY2(m_onSmallDisk.contains(key), "the small disk's run gave no line for this writer");
        failure = m_onSmallDisk.value(key);
    } else {
        const QString storedText = m_runner->storedText(writer);
        failure = verdict(writer, condition, m_runner->run(writer, condition), storedText);
    }
    // A writer that still breaks its word under a condition is listed with what it does; once it
    // keeps it, the row passes unexpectedly and fails until it leaves the list.
    const QString known = knownFault(QString::fromLatin1(writer.name), condition);
    if (!known.isEmpty())
        QEXPECT_FAIL("", qPrintable(known), Continue);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Every writer found in the sources has its row above (or the reason it writes nothing to the
// database), and every row names a writer there: a new writer cannot forget its word unseen.
void TestWriters::everyWriterHasARow()
{
    QSet<QString> cased;
    for (const WriterCase& writer : writerCases())
        for (const QString& name : writer.covers)
            cased.insert(name);
    QSet<QString> found;
    QStringList missing;
    const QVector<SourceClasses::Function> functions = SourceClasses::functionsUnder(QStringLiteral(ORVALIS_SOURCE_DIR "/Source"));
    QMultiHash<QString, const SourceClasses::Function*> ofFile;
    for (const SourceClasses::Function& function : functions)
        ofFile.insert(function.file, &function);
    for (const SourceClasses::Function& function : functions) {
        if (!isWriter(function, ofFile))
            continue;
        found.insert(function.name);
        if (!cased.contains(function.name) && !notWriters().contains(function.name))
            missing << QStringLiteral("%1 (%2)").arg(function.name, function.file);
    }
    QStringList stale;
    QStringList pending;
    for (auto it = rowsToWrite().cbegin(); it != rowsToWrite().cend(); ++it) {
        const QRegularExpression listed(QStringLiteral("^%1 \\(.*").arg(QRegularExpression::escape(it.key())));
        const int at = missing.indexOf(listed);
        if (at >= 0) {
            missing.removeAt(at);
            pending << QStringLiteral("%1: %2").arg(it.key(), it.value());
        } else {
            stale << it.key() + QStringLiteral(" (listed as still without a row)");
        }
    }
    missing.removeDuplicates();
    missing.sort();
    for (const QString& name : qAsConst(cased))
        if (!found.contains(name))
            stale << name;
    for (auto it = notWriters().cbegin(); it != notWriters().cend(); ++it)
        if (!found.contains(it.key()))
            stale << it.key();
    stale.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("writers without a row in keepsItsWord: ")
                                           + missing.join(QStringLiteral(", "))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("rows of no writer found in Source/: ")
                                         + stale.join(QStringLiteral(", "))));
    pending.sort();
    if (!pending.isEmpty())
        QEXPECT_FAIL("", qPrintable(QStringLiteral("writers whose row is still to be written: ")
                                    + pending.join(QStringLiteral("; "))),
                     Continue);
    QVERIFY(pending.isEmpty());
}

// A data-layer function that hands the news of its row being gone to its callers is told by
// every one of them: each function of the sources that calls it is named in its row, and each is
// a writer whose own row meets the row another copy removed and keeps its word there (tells it).
void TestWriters::goneToCallerIsToldByEveryCaller()
{
    const QVector<SourceClasses::Function> functions = SourceClasses::functionsUnder(QStringLiteral(ORVALIS_SOURCE_DIR "/Source"));
    QHash<QString, const WriterCase*> rowOf;
    for (const WriterCase& writer : writerCases())
        for (const QString& name : writer.covers)
            rowOf.insert(name, &writer);
    int handing = 0;
    for (const WriterCase& writer : writerCases()) {
        if (writer.goneToldBy.isEmpty())
            continue;
        ++handing;
        QStringList callers;
        for (const QString& covered : writer.covers) {
            // Called by its scope's name or as a member through an object.
            const QRegularExpression call(QStringLiteral("(\\b%1::|->|\\.)\\s*%2\\s*\\(")
                                              .arg(QRegularExpression::escape(covered.section(QStringLiteral("::"), -2, -2)),
                                                   QRegularExpression::escape(covered.section(QStringLiteral("::"), -1))));
            for (const SourceClasses::Function& function : functions)
                if (function.name != covered && call.match(function.body).hasMatch())
                    callers << function.name;
        }
        callers.removeDuplicates();
        callers.sort();
        QStringList named = writer.goneToldBy;
        named.sort();
        QCOMPARE(callers, named);
        for (const QString& caller : qAsConst(named)) {
            const WriterCase* row = rowOf.value(caller);
            QVERIFY2(row, qPrintable(caller + QStringLiteral(" has no row of its own")));
            QVERIFY2(!row->remove.isEmpty(), qPrintable(caller + QStringLiteral(" does not meet a row another copy removed")));
            QVERIFY2(knownFault(QString::fromLatin1(row->name), QStringLiteral("removed_by_another_copy")).isEmpty(),
                     qPrintable(caller + QStringLiteral(" does not tell a row another copy removed")));
        }
    }
    QVERIFY(handing > 0);
}

// A tester's records over the serial link just after a read of the window's connection was
// refused: every record the program acknowledged to the tester (which then believes it delivered)
// is in the database.
void TestWriters::recordAcknowledgedToTheTesterIsStored()
{
    const QString opened = m_runner->openFresh();
    QVERIFY2(opened.isEmpty(), qPrintable(opened));
    ReportCapture reports;
    const QString refused = m_runner->refuseARead();
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    reports.clear();

    const QList<QByteArray> records = {RecordBytes::headerRecord("Halvern TX6/TX8", "2"),
                                       RecordBytes::assetRecord(1, QByteArray(), "ACKED 1", "A1"),
                                       RecordBytes::assetRecord(1, QByteArray(), "ACKED 2", "A2"),
                                       RecordBytes::endRecord()};
    QString why;
    const int acknowledged = TesterSerialLink::deliver(records, &why);
    QVERIFY2(acknowledged >= 0, qPrintable(why));
    // Each asset record acknowledged (after the header) is stored.
    QStringList missing;
    for (int i = 1; i < qMin<int>(acknowledged, 3); ++i) {
        const QString name = QStringLiteral("ACKED %1").arg(i);
        if (m_runner->value(QStringLiteral("SELECT count(*) FROM Asset WHERE Name='%1'").arg(name)).toInt() != 1)
            missing << name;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("acknowledged to the tester, not stored: ")
                                           + missing.join(QStringLiteral(", "))));
    QCOMPARE(int(acknowledged), records.size());
    QCOMPARE(reports.count(), 0);
}

ORVALIS_TEST_MAIN(TestWriters)
#include "tst_writers.moc"
