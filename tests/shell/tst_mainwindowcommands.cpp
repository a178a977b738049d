#include "FileDialogAnswers.h"
#include "JobReportCapture.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SqliteTestDatabase.h"
#include "TestHarness.h"

#include "assets/AssetDetailsTab.h"
#include "assets/AssetManager.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTabs.h"
#include "assets/AssetTreeView.h"
#include "database/ComparisonAlertThresholds.h"
#include "database/MdfFileAttacher.h"
#include "core/Accessors.h"
#include "shell/DialogComparisonAlerts.h"
#include "shell/MainWindow.h"
#include "shell/StartUp.h"
#include "shell/UserManual.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplashScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <memory>

#include <sys/resource.h>

namespace {
// Six big-endian IEEE doubles, written out by hand: 0.1, 0.5, 0.2, 2, 0.25, 100.
const char* const StoredAlerts = "3FB999999999999A3FE00000000000003FC999999999999A"
                                 "40000000000000003FD00000000000004059000000000000";

QList<double> thresholds()
{
    return {ComparisonAlertThresholds::resistanceFraction(), ComparisonAlertThresholds::resistanceAbsolute(),
            ComparisonAlertThresholds::insulationFraction(), ComparisonAlertThresholds::insulationAbsolute(),
            ComparisonAlertThresholds::leakageFraction(),    ComparisonAlertThresholds::leakageAbsolute()};
}

bool isProgress(QWidget* w)
{
    return qobject_cast<QProgressDialog*>(w) != nullptr;
}

// Types the name into the program's own file dialog and accepts it from the event loop, so
// that the question about replacing a file can be answered too.
void chooseFile(QWidget* w, const QString& path, QString* proposedName = nullptr, QString* proposedFolder = nullptr)
{
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY2(dialog, w->metaObject()->className());
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    if (proposedName)
        *proposedName = edit->text();
    if (proposedFolder)
        *proposedFolder = dialog->directory().absolutePath();
    typeFileName(dialog, path);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Records the files the desktop is asked to open.
class DesktopHandler : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// A version-1 source that is a SQLite file already holding the version-1 tables.
class StandInAttacher : public MdfFileAttacher
{
public:
    StandInAttacher(const QString& file, int result, QStringList* calls)
        : m_file(file)
        , m_result(result)
        , m_calls(calls)
    {
    }
    int attachMdfFile(const QString& path) override
    {
        *m_calls << QStringLiteral("attach ") + path;
        if (m_result == 0)
            m_database = std::make_unique<SqliteTestDatabase>(m_file);
        return m_result;
    }
    void detachMdfFile() override { *m_calls << QStringLiteral("detach"); }
    Database* attachedDatabase() override { return m_database.get(); }

private:
    QString m_file;
    int m_result;
    QStringList* m_calls;
    std::unique_ptr<Database> m_database;
};

// Exit triggered from inside the event loop: true when it told the application to leave it.
bool exitLeavesEventLoop(QAction* exit)
{
    int probe = 0;
    QTimer::singleShot(0, exit, [exit, &probe]() {
        exit->trigger();
        // A loop started once the application was told to leave its loop ends at once with -1.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&loop]() { loop.exit(1); });
        probe = loop.exec();
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    return probe == -1;
}
} // namespace

class TestMainWindowCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void alertThresholdsKeptInSettings();
    void emptyRecycleBin_data();
    void emptyRecycleBin();
    void selectAllActsOnTheWholeList();
    void csvExport_data();
    void csvExport();
    void csvExportWithoutRows();
    void csvExportProposesLastFolder();
    void databaseExportRestoredByTool();
    void databaseExportTakesSuffix_data();
    void databaseExportTakesSuffix();
    void databaseExportOpensInDataFolder();
    void exportIntoFolderWithoutWriteAccess_data();
    void exportIntoFolderWithoutWriteAccess();
    void csvExportCutShortKeepsEarlierFile();
    void version1Import_data();
    void version1Import();
    void comparisonAlertsShowAlertedAssets();
    void comparisonAlertsKeepUnsavedEdits();
    void userManual();
    void userManualNotInstalled_data();
    void userManualNotInstalled();
    void exitSavesNothing();
    void leavingAsksAboutUnappliedEdits_data();
    void leavingAsksAboutUnappliedEdits();
    void stoppedLanguageRestartIsForgotten_data();
    void stoppedLanguageRestartIsForgotten();
    void alertThresholdsKeptWhenTheirDialogEnds();
    void searchAboutAndLayout();
    void commandStates_data();
    void commandStates();
    void testInstrumentsBesideTransfers();
    void defaultSizesShowWholeTexts();

private:
    std::unique_ptr<MainWindow> makeWindow(bool withDatabase = true);
    // Clients, sites, locations and four assets: 1 and 2 live, 3 and 4 in the recycle bin.
    void fillAssets();
    QAction* action(MainWindow* window, const char* name);
    // Shows the window with asset 2 ("Baby scale") selected and its description typed over,
    // not applied; with noName its name is emptied too, which the apply refuses.
    std::unique_ptr<MainWindow> makeWindowWithUnappliedEdits(bool noName);
    // The assets of fillAssets, asset 2 with its equipment, for the edits below.
    void fillEditableAsset();
    // In a shown window over the database: selects asset 2 and types over its description (and
    // with noName empties its name), not applied.
    void typeUnappliedEdits(MainWindow* window, bool noName);
    int tableRows(MainWindow* window);

    SchemaFixture m_fixture;
    QString m_file;
    QString m_folder;
};

void TestMainWindowCommands::init()
{
    ComparisonAlertThresholds::load(QByteArray());
    Zv::Settings settings;
    settings.clear();
    // No language question: the default translation (missing here, so texts stay as written).
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.setValue(QStringLiteral("FileSettings/UseNativeFileDialogs"), false);
    settings.sync();
    QFile::remove(m_fixture.path(QStringLiteral("window.db")));
    m_file = m_fixture.createCurrent(QStringLiteral("window.db"));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    m_folder = m_fixture.path(QStringLiteral("out"));
    QDir(m_folder).removeRecursively();
    QVERIFY(QDir().mkpath(m_folder));
}

void TestMainWindowCommands::cleanup()
{
    // A main window removes the report handler when it goes; the harness needs it back.
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    ComparisonAlertThresholds::load(QByteArray());
    MdfFileAttacher::setFactory(nullptr);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    setCurrentDatabase(nullptr);
}

std::unique_ptr<MainWindow> TestMainWindowCommands::makeWindow(bool withDatabase)
{
    auto window = std::make_unique<MainWindow>();
    if (withDatabase)
        window->setDatabase(new SqliteTestDatabase(m_file));
    return window;
}

void TestMainWindowCommands::fillAssets()
{
    QVERIFY(m_fixture.execute(
        m_file, {QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'Clinic')"),
                 QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North')"),
                 QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 1')"),
                 QStringLiteral("INSERT INTO Asset (Id, Name, Description, LocationId) VALUES (1, 'Pump', 'Infusion pump', 1)"),
                 QStringLiteral("INSERT INTO Asset (Id, Name, Description, LocationId) VALUES (2, 'Scale', 'Baby scale', 1)"),
                 QStringLiteral("INSERT INTO Asset (Id, Name, LocationId, DeletedLocation) VALUES (3, 'Old', 1, 'Clinic / North / Ward 1')"),
                 QStringLiteral("INSERT INTO Asset (Id, Name, LocationId, DeletedLocation) VALUES (4, 'Older', 1, 'Clinic / North / Ward 1')")}));
}

QAction* TestMainWindowCommands::action(MainWindow* window, const char* name)
{
    auto* found = window->findChild<QAction*>(QLatin1String(name));
    if (!found)
        qWarning("no action %s", name);
    return found;
}

int TestMainWindowCommands::tableRows(MainWindow* window)
{
    QAbstractItemModel* model = window->findChild<QTableView*>(QStringLiteral("assetTableView"))->model();
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    return model->rowCount();
}

// Loaded when the window is built, saved when it closes; a window that finds none stored
// leaves the values of this process as they are.
void TestMainWindowCommands::alertThresholdsKeptInSettings()
{
    {
        Zv::Settings settings;
        settings.setValue(QStringLiteral("settings/alerts"), QByteArray::fromHex(StoredAlerts));
    }
    {
        auto window = makeWindow(false);
        QCOMPARE(thresholds(), (QList<double>{0.1, 0.5, 0.2, 2.0, 0.25, 100.0}));
        ComparisonAlertThresholds::setLeakageAbsolute(0.5);
        QVERIFY(window->close());
    }
    {
        Zv::Settings settings;
        QCOMPARE(settings.value(QStringLiteral("settings/alerts")).toByteArray().toHex().toUpper(),
                 QByteArray("3FB999999999999A3FE00000000000003FC999999999999A"
                            "40000000000000003FD00000000000003FE0000000000000"));
        settings.remove(QStringLiteral("settings/alerts"));
    }
    ComparisonAlertThresholds::setResistanceFraction(0.3);
    auto window = makeWindow(false);
    QCOMPARE(thresholds(), (QList<double>{0.3, 0.5, 0.2, 2.0, 0.25, 0.5}));
}

void TestMainWindowCommands::emptyRecycleBin_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<QVariantList>>("assets");
    QTest::newRow("yes_deletes_recycled") << int(QMessageBox::Yes) << QList<QVariantList>{{1}, {2}};
    QTest::newRow("no_keeps_them") << int(QMessageBox::No) << QList<QVariantList>{{1}, {2}, {3}, {4}};
}

void TestMainWindowCommands::emptyRecycleBin()
{
    QFETCH(int, answer);
    QFETCH(QList<QVariantList>, assets);
    fillAssets();
    auto window = makeWindow();
    // The table shows the recycle bin, so that its refresh shows what is left.
    window->findChild<AssetTableView*>()->showRecycledAssets();
    QCOMPARE(tableRows(window.get()), 2);

    ModalAnswerer answerer;
    answerer.answer(QMessageBox::StandardButton(answer));
    action(window.get(), "actionEmpty_recycle_bin")->trigger();
    QCOMPARE(answerer.seenTexts(),
             QStringList{"This operation will permanently remove all assets in the recycle bin. Are you sure?"});
    QCOMPARE(m_fixture.rows(m_file, QStringLiteral("SELECT Id FROM Asset ORDER BY Id")), assets);
    QCOMPARE(tableRows(window.get()), assets.size() - 2);
}

// Ctrl+A in a table of 3,000 assets selects every one of them, not the rows read so far: Delete
// asks about all 3,000 and moves each to the recycle bin, and Ctrl+A and Restore in the recycle
// bin bring each back to its place.
void TestMainWindowCommands::selectAllActsOnTheWholeList()
{
    QVERIFY(m_fixture.execute(
        m_file, {QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'Clinic')"),
                 QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North'), (2, 1, 'South')"),
                 QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 1'), (2, 2, 'Ward 2')"),
                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
                                "INSERT INTO Asset (Id, Name, LocationId) SELECT i, 'Bed '||i, 1+i%2 FROM n")}));
    const QString places = QStringLiteral("SELECT group_concat(Id||':'||LocationId||':'||IFNULL(DeletedLocation,'-'), ' ') "
                                          "FROM (SELECT * FROM Asset ORDER BY Id)");
    const QString before = m_fixture.value(m_file, places).toString();
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* tree = window->findChild<AssetTreeView*>();
    auto* table = window->findChild<AssetTableView*>();
    const QString count = applicationLocale()->toString(3000);

    tree->selectDatabase();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QList<int> selected;
    window->assetManager()->selectedAssetIds(selected);
    QCOMPARE(selected.size(), 3000);
    {
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        action(window.get(), "actionDeleteAssets")->trigger();
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Move the %1 selected assets to the recycle bin?").arg(count)});
    }
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM Asset WHERE DeletedLocation IS NOT NULL")).toInt(),
             3000);
    QCOMPARE(table->model()->rowCount(), 0);

    tree->selectRecycled();
    QCOMPARE(table->model()->rowCount(), 3000);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    {
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        action(window.get(), "actionRestoreAssets")->trigger();
        QCOMPARE(answerer.seenTexts(),
                 QStringList{QStringLiteral("Restore the %1 selected assets from the recycle bin?").arg(count)});
    }
    QCOMPARE(m_fixture.value(m_file, places).toString(), before);
    QCOMPARE(table->model()->rowCount(), 0);
}

void TestMainWindowCommands::csvExport_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // An earlier file of the name written, and whether the dialog asks to replace it.
    QTest::addColumn<QByteArray>("earlier");

    QTest::newRow("extension_appended") << "list" << "list.csv" << QByteArray();
    QTest::newRow("capital_extension_kept") << "LIST.CSV" << "LIST.CSV" << QByteArray();
    QTest::newRow("other_extension_gets_csv") << "list.txt" << "list.txt.csv" << QByteArray();
    QTest::newRow("longer_file_replaced") << "old.csv" << "old.csv" << QByteArray(20000, 'x');
}

void TestMainWindowCommands::csvExport()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, earlier);
    fillAssets();
    const QString path = m_folder + QLatin1Char('/') + written;
    if (!earlier.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    auto window = makeWindow();
    const QStringList lines = window->findChild<AssetTableView*>()->toCsv();
    QCOMPARE(lines.size(), 3);

    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget* w) { chooseFile(w, m_folder + QLatin1Char('/') + typed); });
    if (!earlier.isEmpty())
        answerer.answer(QMessageBox::Yes);
    action(window.get(), "actionExportCSV")->trigger();
    QVERIFY(answerer.queueEmpty());

    // Each line ends in a line feed alone; nothing of the earlier file is left.
    QCOMPARE(readFile(path), (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLocal8Bit());
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{written});
    QCOMPARE(Zv::Settings().value(QStringLiteral("win/DialogSaveAssetList")).toString(), m_folder);
}

void TestMainWindowCommands::csvExportWithoutRows()
{
    auto window = makeWindow();
    ModalAnswerer answerer;
    action(window.get(), "actionExportCSV")->trigger();
    QCOMPARE(answerer.seenTitles(), QStringList());
    QVERIFY(!Zv::Settings().contains(QStringLiteral("win/DialogSaveAssetList")));
}

void TestMainWindowCommands::csvExportProposesLastFolder()
{
    fillAssets();
    auto window = makeWindow();
    const QString dayBefore = QDate::currentDate().toString(QStringLiteral("dd-MM-yy"));
    QString firstName;
    QString secondName;
    QString secondFolder;
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget* w) { chooseFile(w, m_folder + QStringLiteral("/first"), &firstName); });
    action(window.get(), "actionExportCSV")->trigger();
    answerer.answerWith(
        [&](QWidget* w) { chooseFile(w, m_folder + QStringLiteral("/second"), &secondName, &secondFolder); });
    action(window.get(), "actionExportCSV")->trigger();
    const QString dayAfter = QDate::currentDate().toString(QStringLiteral("dd-MM-yy"));

    // Today's date in the name, whichever side of midnight the test ran.
    QVERIFY2(secondName == QStringLiteral("AssetList_") + dayBefore || secondName == QStringLiteral("AssetList_") + dayAfter,
             qPrintable(secondName));
    QCOMPARE(QDir(secondFolder).canonicalPath(), QDir(m_folder).canonicalPath());
    QVERIFY(QFile::exists(m_folder + QStringLiteral("/first.csv")));
    QVERIFY(QFile::exists(m_folder + QStringLiteral("/second.csv")));
}

void TestMainWindowCommands::databaseExportRestoredByTool()
{
    // The export's notice in its box, as the user reads it.
    ShowJobReportBoxes boxes;
    fillAssets();
    auto window = makeWindow();
    const QString script = m_folder + QStringLiteral("/backup.sql");
    ModalAnswerer answerer;
    QString caption;
    answerer.answerWith([&](QWidget* w) {
        caption = w->windowTitle();
        chooseFile(w, script);
    });
    answerer.answer(QMessageBox::Ok);
    action(window.get(), "actionExportDatabase")->trigger();
    QCOMPARE(caption, QStringLiteral("Export Database"));

    const QString restored = m_fixture.path(QStringLiteral("restored.db"));
    QFile::remove(restored);
    QProcess sqlite;
    sqlite.setStandardInputFile(script);
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), restored});
    QVERIFY(sqlite.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(sqlite.readAllStandardError()), QString());
    QCOMPARE(sqlite.exitCode(), 0);
    const QString assets = QStringLiteral("SELECT Id, Name, Description, LocationId, DeletedLocation FROM Asset ORDER BY Id");
    QCOMPARE(m_fixture.rows(restored, assets), m_fixture.rows(m_file, assets));
    QCOMPARE(m_fixture.rows(restored, QStringLiteral("SELECT Id, Name FROM Location")),
             (QList<QVariantList>{{1, QStringLiteral("Ward 1")}}));
}

void TestMainWindowCommands::databaseExportTakesSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no_extension_gets_sql") << "backup" << "backup.sql";
    QTest::newRow("own_extension_kept") << "backup.txt" << "backup.txt";
}

void TestMainWindowCommands::databaseExportTakesSuffix()
{
    // The export's notice in its box, as the user reads it.
    ShowJobReportBoxes boxes;
    QFETCH(QString, typed);
    QFETCH(QString, written);
    auto window = makeWindow();
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget* w) { chooseFile(w, m_folder + QLatin1Char('/') + typed); });
    answerer.answer(QMessageBox::Ok);
    action(window.get(), "actionExportDatabase")->trigger();
    QCOMPARE(answerer.answered(), 2);
    QCOMPARE(answerer.unanswered(), 0);
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{written});
    QVERIFY(readFile(m_folder + QLatin1Char('/') + written).startsWith("/*\n\tExporting Halvern Orvalis database"));
    // The export ends by saying where the file is, by its whole name.
    QCOMPARE(answerer.boxesShown(),
             QStringList{QStringLiteral("The database was exported to %1. | ")
                             .arg(QDir::toNativeSeparators(m_folder + QLatin1Char('/') + written))});
}

// The file dialog opens in the data folder, wherever the program was started from.
void TestMainWindowCommands::databaseExportOpensInDataFolder()
{
    // The export's notice in its box, as the user reads it.
    ShowJobReportBoxes boxes;
    QVERIFY(QDir().mkpath(dataFolderPath()));
    QVERIFY(QDir(dataFolderPath()).canonicalPath() != QDir::current().canonicalPath());
    auto window = makeWindow();
    QString folder;
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget* w) { chooseFile(w, m_folder + QStringLiteral("/backup"), nullptr, &folder); });
    answerer.answer(QMessageBox::Ok);
    action(window.get(), "actionExportDatabase")->trigger();
    QCOMPARE(answerer.answered(), 2);
    QCOMPARE(QDir(folder).canonicalPath(), QDir(dataFolderPath()).canonicalPath());
    QVERIFY(QFile::exists(m_folder + QStringLiteral("/backup.sql")));
}

void TestMainWindowCommands::exportIntoFolderWithoutWriteAccess_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("database_export") << "actionExportDatabase" << "backup.sql";
    QTest::newRow("asset_list") << "actionExportCSV" << "list.csv";
}

// No file can be made in /proc, not even by the superuser: the failure is reported, not silent.
void TestMainWindowCommands::exportIntoFolderWithoutWriteAccess()
{
    QFETCH(QString, actionName);
    QFETCH(QString, fileName);
    fillAssets();
    auto window = makeWindow();
    const QString path = QStringLiteral("/proc/") + fileName;
    ReportCapture capture;
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget* w) { chooseFile(w, path); });
    action(window.get(), actionName.toLatin1().constData())->trigger();
    QVERIFY(answerer.queueEmpty());
    QCOMPARE(capture.count(), 1);
    QVERIFY2(capture.reports().first().text.startsWith(QStringLiteral("The file %1 cannot be written").arg(path)),
             qPrintable(capture.reports().first().text));
    QVERIFY(!QFile::exists(path));
}

// The file system takes no more than 16 bytes of any file: the list is not saved, the user is
// told, and the earlier list of that name stays whole.
void TestMainWindowCommands::csvExportCutShortKeepsEarlierFile()
{
    fillAssets();
    const QString path = m_folder + QStringLiteral("/list.csv");
    const QByteArray earlier("earlier list\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    auto window = makeWindow();
    ReportCapture capture;
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget* w) { chooseFile(w, path); });
    answerer.answer(QMessageBox::Yes);
    struct rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    struct rlimit limited = before;
    limited.rlim_cur = 16;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    action(window.get(), "actionExportCSV")->trigger();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    QVERIFY(answerer.queueEmpty());
    QCOMPARE(readFile(path), earlier);
    QCOMPARE(capture.count(), 1);
    QVERIFY2(capture.reports().first().text.startsWith(
                 QStringLiteral("The file %1 was not saved: ").arg(QDir::toNativeSeparators(path))),
             qPrintable(capture.reports().first().text));
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{"list.csv"});
}

void TestMainWindowCommands::version1Import_data()
{
    QTest::addColumn<int>("attachResult");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("assets");
    QTest::newRow("imported") << 0 << QStringList{"attach legacy.mdf", "detach"} << 4;
    // A source that cannot be attached has said why; nothing is imported nor detached.
    QTest::newRow("attach_refused") << 1 << QStringList{"attach legacy.mdf"} << 0;
}

void TestMainWindowCommands::version1Import()
{
    QFETCH(int, attachResult);
    QFETCH(QStringList, calls);
    QFETCH(int, assets);
    const QString source = m_fixture.path(QStringLiteral("v1.db"));
    QFile::remove(source);
    QVERIFY2(m_fixture.runScript(source, QStringLiteral(ORVALIS_SOURCE_DIR "/tests/importv1/v1source.sql")),
             qPrintable(m_fixture.lastError()));
    QStringList made;
    MdfFileAttacher::setFactory([&]() { return new StandInAttacher(source, attachResult, &made); });

    auto window = makeWindow();
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget* w) {
        w->findChild<QLineEdit*>(QStringLiteral("lineEditFileName"))->setText(QStringLiteral("legacy.mdf"));
        w->findChild<QCheckBox*>(QStringLiteral("checkBoxResults"))->setChecked(false);
        QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection);
    });
    action(window.get(), "actionImport")->trigger();
    QCOMPARE(made, calls);
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM Asset")).toInt(), assets);
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM ResultSet")).toInt(), 0);
}

// Find Alerts answered with Yes: the browse dock shows the search tab listing the Alert assets.
void TestMainWindowCommands::comparisonAlertsShowAlertedAssets()
{
    fillAssets();
    QVERIFY(m_fixture.execute(
        m_file, {QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES (1, 2, 1, '2025-01-01T10:00:00')"),
                 QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES (2, 2, 1, '2025-02-01T10:00:00')"),
                 QStringLiteral("UPDATE Asset SET LatestResultSetId=2 WHERE Id=2"),
                 QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, Result) VALUES (1, 17, 1, 0.1)"),
                 QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, Result) VALUES (2, 17, 1, 0.9)")}));
    ComparisonAlertThresholds::setResistanceAbsolute(0.5);
    auto window = makeWindow();
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("assetTabWidget"));
    QVERIFY(tabs->currentWidget() != window->findChild<QWidget*>(QStringLiteral("searchTab")));

    ModalAnswerer answerer;
    answerer.passOver(&isProgress);
    QString icon;
    answerer.answerWith([&](QWidget* w) {
        QVERIFY(qobject_cast<DialogComparisonAlerts*>(w));
        QVERIFY(!w->windowIcon().isNull());
        QMetaObject::invokeMethod(w, "findAlerts", Qt::QueuedConnection);
    });
    answerer.answer(QMessageBox::Yes);
    action(window.get(), "actionComparisonAlerts")->trigger();
    QVERIFY(answerer.queueEmpty());
    QCOMPARE(answerer.seenTexts().last(),
             QStringLiteral("The search found 1 alert(s). Would you like to view these assets now?"));
    QCOMPARE(tabs->currentWidget(), window->findChild<QWidget*>(QStringLiteral("searchTab")));
    QCOMPARE(tableRows(window.get()), 1);
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT OverallResult FROM ResultSet WHERE Id=2")).toInt(), 5);
}

// Remove Alerts changes the statuses of stored results: the asset shown reads them again, and
// what the user typed into its details and has not applied stays.
void TestMainWindowCommands::comparisonAlertsKeepUnsavedEdits()
{
    fillAssets();
    QVERIFY(m_fixture.execute(
        m_file, {QStringLiteral("INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES "
                                "(1, 'Maker', 'S1', 'SN1', 1)"),
                 QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES (1, 2, 5, '2025-02-01T10:00:00')"),
                 QStringLiteral("UPDATE Asset SET LatestResultSetId=1, EquipmentId=1 WHERE Id=2")}));
    auto window = makeWindow();
    window->show();
    AssetTableView* table = window->findChild<AssetTableView*>(QStringLiteral("assetTableView"));
    table->showAllAssets();
    table->selectAsset(2);
    auto* description = window->assetTabs()->assetDetailsTab()->findChild<QLineEdit*>(QStringLiteral("description"));
    QCOMPARE(description->text(), QStringLiteral("Baby scale"));
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("Scale, blue"));
    auto* apply = window->assetTabs()->findChild<QPushButton*>(QStringLiteral("applyButton"));
    QVERIFY(apply->isEnabled());

    ModalAnswerer answerer;
    answerer.passOver(&isProgress);
    QPointer<QWidget> dialog;
    answerer.answerWith([&dialog](QWidget* w) {
        dialog = w;
        QMetaObject::invokeMethod(w, "removeAlerts", Qt::QueuedConnection);
    });
    answerer.answerWith([&dialog](QWidget* box) {
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    action(window.get(), "actionComparisonAlerts")->trigger();
    QVERIFY(answerer.queueEmpty());
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT OverallResult FROM ResultSet WHERE Id=1")).toInt(), 1);
    QCOMPARE(description->text(), QStringLiteral("Scale, blue"));
    QVERIFY(apply->isEnabled());
}

void TestMainWindowCommands::userManual()
{
    auto window = makeWindow(false);
    QCOMPARE(UserManual::filePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/Docs/Orvalis User Manual.pdf"));
    // The program installed in a folder of the test's own, its manual beside it.
    QTemporaryDir program;
    QVERIFY(program.isValid());
    UserManual::setProgramFolder(program.path());
    const QString manual = program.filePath(QStringLiteral("Docs/Orvalis User Manual.pdf"));
    QCOMPARE(UserManual::filePath(), manual);
    QVERIFY(QDir().mkpath(program.filePath(QStringLiteral("Docs"))));
    QFile file(manual);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();

    DesktopHandler handler;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &handler, "open");
    {
        ReportCapture capture;
        action(window.get(), "actionUserManual")->trigger();
        QCOMPARE(capture.count(), 0);
    }
    QCOMPARE(handler.opened, QList<QUrl>{QUrl::fromLocalFile(manual)});

    // The offscreen desktop has no handler of its own: the warning with code 6.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    {
        ReportCapture capture;
        action(window.get(), "actionUserManual")->trigger();
        QCOMPARE(capture.count(), 1);
        QVERIFY(capture.has(3, 6));
    }
    // It names what this desktop lacks.
    QCOMPARE(OrvalisMsg::instance()->codeText(6),
             QStringLiteral("The desktop has no viewer for PDF files. A PDF viewer must be installed to open the manual."));
    UserManual::setProgramFolder(QString());
}

// Without the manual's file the user is told that the manual is not installed and where it is
// looked for, whether or not the desktop has a viewer; no viewer is started.
void TestMainWindowCommands::userManualNotInstalled_data()
{
    QTest::addColumn<bool>("viewer");
    QTest::newRow("with_viewer") << true;
    QTest::newRow("without_viewer") << false;
}

void TestMainWindowCommands::userManualNotInstalled()
{
    QFETCH(bool, viewer);
    auto window = makeWindow(false);
    QTemporaryDir program;
    QVERIFY(program.isValid());
    UserManual::setProgramFolder(program.path());
    DesktopHandler handler;
    if (viewer)
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &handler, "open");
    ReportCapture capture;
    action(window.get(), "actionUserManual")->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    UserManual::setProgramFolder(QString());
    QVERIFY(handler.opened.isEmpty());
    QCOMPARE(capture.count(), 1);
    QVERIFY(capture.has(3, 14));
    QCOMPARE(capture.reports().value(0).text, QDir::toNativeSeparators(program.filePath(QStringLiteral("Docs/Orvalis User Manual.pdf"))));
    QCOMPARE(OrvalisMsg::instance()->codeText(14),
             QStringLiteral("The user manual is not installed. Orvalis looks for it as \"Docs/Orvalis User Manual.pdf\" "
                            "in the program's folder."));
}

// Exit leaves the event loop with the window still open: no layout, thresholds or database are
// saved, and the next window starts from what the last ordinary close stored.
void TestMainWindowCommands::exitSavesNothing()
{
    auto window = makeWindow();
    window->show();
    ComparisonAlertThresholds::setResistanceFraction(0.5);
    QTimer::singleShot(0, action(window.get(), "actionExit_application"), &QAction::trigger);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(window->isVisible());
    window.reset();
    // No layout and no thresholds; the database was remembered when it was connected.
    Zv::Settings settings;
    QStringList keys = settings.allKeys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"FileSettings/UseNativeFileDialogs", "db/current/fileName", "db/current/type",
                                "language/translation"}));
}

void TestMainWindowCommands::fillEditableAsset()
{
    fillAssets();
    if (!m_fixture.execute(m_file, {QStringLiteral("INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) "
                                                   "VALUES (1, 'Maker', 'S1', 'SN1', 1)"),
                                    QStringLiteral("UPDATE Asset SET EquipmentId=1 WHERE Id=2")}))
        qWarning("no equipment");
}

std::unique_ptr<MainWindow> TestMainWindowCommands::makeWindowWithUnappliedEdits(bool noName)
{
    fillEditableAsset();
    auto window = makeWindow();
    window->show();
    typeUnappliedEdits(window.get(), noName);
    return window;
}

void TestMainWindowCommands::typeUnappliedEdits(MainWindow* window, bool noName)
{
    AssetTableView* table = window->findChild<AssetTableView*>(QStringLiteral("assetTableView"));
    table->showAllAssets();
    table->selectAsset(2);
    AssetDetailsTab* details = window->assetTabs()->assetDetailsTab();
    auto* description = details->findChild<QLineEdit*>(QStringLiteral("description"));
    if (description->text() != QLatin1String("Baby scale"))
        qWarning("asset 2 is not shown");
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("Scale, blue"));
    if (noName) {
        auto* name = details->findChild<QLineEdit*>(QStringLiteral("assetId"));
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
    }
}

// Every way out of the window with asset changes typed but not applied asks what becomes of
// them: Yes applies them (and a refused apply keeps the program open), No discards them, Cancel
// keeps the program open with the changes still typed. A language restart or a factory reset that
// does not go ahead is forgotten, and the reset leaves the settings alone.
void TestMainWindowCommands::leavingAsksAboutUnappliedEdits_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("refused");
    for (const char* way : {"close", "exit", "language", "reset"}) {
        QTest::addRow("%s_yes", way) << QString::fromLatin1(way) << int(QMessageBox::Yes) << false;
        QTest::addRow("%s_yes_refused", way) << QString::fromLatin1(way) << int(QMessageBox::Yes) << true;
        QTest::addRow("%s_no", way) << QString::fromLatin1(way) << int(QMessageBox::No) << false;
        QTest::addRow("%s_cancel", way) << QString::fromLatin1(way) << int(QMessageBox::Cancel) << false;
    }
}

void TestMainWindowCommands::leavingAsksAboutUnappliedEdits()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    QFETCH(bool, refused);
    auto window = makeWindowWithUnappliedEdits(refused);
    auto* description = window->assetTabs()->assetDetailsTab()->findChild<QLineEdit*>(QStringLiteral("description"));
    const bool applied = answer == QMessageBox::Yes && !refused;
    const bool leaves = applied || answer == QMessageBox::No;

    ModalAnswerer answerer;
    if (way == QLatin1String("language"))
        answerer.answer(QMessageBox::Yes); // restart now
    answerer.answer(QMessageBox::StandardButton(answer));
    if (refused)
        answerer.answer(QMessageBox::Ok); // the apply's own warning
    bool left = false;
    if (way == QLatin1String("close")) {
        left = window->close();
    } else if (way == QLatin1String("exit")) {
        left = exitLeavesEventLoop(action(window.get(), "actionExit_application"));
    } else if (way == QLatin1String("language")) {
        window->languageChanged(nullptr);
        left = !window->isVisible();
        QCOMPARE(window->isRestartRequested(), left);
    } else {
        window->restartWithDefaultSettings();
        left = !window->isVisible();
        QCOMPARE(window->isRestartRequested(), left);
        QCOMPARE(Zv::Settings().allKeys().isEmpty(), left);
    }
    QVERIFY(answerer.queueEmpty());
    QCOMPARE(answerer.unanswered(), 0);
    QVERIFY2(answerer.seenTexts().contains(QStringLiteral("The asset has been modified. Would you like to apply the changes?")),
             qPrintable(answerer.seenTexts().join(QLatin1Char('|'))));
    QCOMPARE(answerer.seenTexts().contains(QStringLiteral("Asset name required")), refused);
    QCOMPARE(left, leaves);
    if (way != QLatin1String("exit"))
        QCOMPARE(window->isVisible(), !leaves);
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT Description FROM Asset WHERE Id=2")).toString(),
             applied ? QStringLiteral("Scale, blue") : QStringLiteral("Baby scale"));
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT Name FROM Asset WHERE Id=2")).toString(), QStringLiteral("Scale"));
    if (!leaves) {
        // Nothing typed is lost: the changes are still there to apply.
        QCOMPARE(description->text(), QStringLiteral("Scale, blue"));
        QVERIFY(window->assetTabs()->findChild<QPushButton*>(QStringLiteral("applyButton"))->isEnabled());
    }
}

// The program as it starts and restarts (the start-up loop): another language chosen in the
// menu, Yes to restart now, and the restart stopped by a Cancel on the unapplied changes, an
// apply refused, or the box about open remote connections. The stopped restart is forgotten:
// the next close, or File > Exit, ends the program, and the language chosen is the next
// start's. A restart the user lets go ahead builds the next window in that language.
void TestMainWindowCommands::stoppedLanguageRestartIsForgotten_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<int>("windows");
    for (const char* stop : {"cancel", "apply_refused", "remote_connections"}) {
        for (const char* leave : {"close", "exit"})
            QTest::addRow("%s_then_%s", stop, leave) << QString::fromLatin1(stop) << QString::fromLatin1(leave) << 1;
    }
    QTest::newRow("not_stopped") << QString() << QString() << 2;
}

void TestMainWindowCommands::stoppedLanguageRestartIsForgotten()
{
    QFETCH(QString, stop);
    QFETCH(QString, leave);
    QFETCH(int, windows);
    // The language menu lists the translations in the working folder.
    QTemporaryDir work(TestHarness::rootDir() + QStringLiteral("/work-XXXXXX"));
    QVERIFY(QDir(work.path()).mkpath(QStringLiteral("Translations")));
    for (const char* name : {"orvalis_en.qm", "orvalis_us.qm"})
        QVERIFY(QFile::copy(QStringLiteral(ORVALIS_BIN_DIR "/Translations/") + QLatin1String(name),
                            work.filePath(QStringLiteral("Translations/")) + QLatin1String(name)));
    const QString oldFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    fillEditableAsset();

    ModalAnswerer answerer;
    QStringList dateFormats;
    QPointer<QWidget> remote;
    // Each main window is handled once its splash has gone, when its event loop runs.
    const auto handleWindow = [&]() {
        auto* window = qobject_cast<MainWindow*>(mainWindow());
        QVERIFY(window && window->isVisible());
        dateFormats << window->dateFormat();
        if (dateFormats.size() > 1) {
            window->close();
            return;
        }
        window->setDatabase(new SqliteTestDatabase(m_file));
        if (stop == QLatin1String("remote_connections")) {
            remote = new QWidget(window, Qt::Window);
            window->addRemoteWindow(remote);
        } else {
            typeUnappliedEdits(window, stop == QLatin1String("apply_refused"));
        }
        answerer.answer(QMessageBox::Yes); // restart now
        if (stop == QLatin1String("cancel")) {
            answerer.answer(QMessageBox::Cancel);
        } else if (stop == QLatin1String("apply_refused")) {
            answerer.answer(QMessageBox::Yes);
            answerer.answer(QMessageBox::Ok); // "Asset name required"
        } else if (stop == QLatin1String("remote_connections")) {
            answerer.answer(QMessageBox::Ok);
        } else {
            answerer.answer(QMessageBox::No); // the changes discarded, the restart goes ahead
        }
        QAction* american = nullptr;
        for (QAction* entry : window->findChild<QMenu*>(QStringLiteral("menuLanguage_Settings"))->actions()) {
            if (entry->text() == QLatin1String("English (American)"))
                american = entry;
        }
        QVERIFY(american);
        american->trigger();
        QVERIFY(answerer.queueEmpty());
        if (stop.isEmpty())
            return;
        QVERIFY(window->isVisible());

        // What stopped the restart is settled, then the program is left.
        if (remote) {
            window->closeRemoteWindow(remote);
            window->updateRemoveRemoteMode();
            QVERIFY(!remote);
        } else {
            answerer.answer(QMessageBox::No); // the changes discarded
        }
        if (leave == QLatin1String("close"))
            QVERIFY(window->close());
        else
            action(window, "actionExit_application")->trigger();
        QVERIFY(answerer.queueEmpty());
    };
    struct SplashWatch : QObject
    {
        std::function<void()> handle;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Hide && qobject_cast<QSplashScreen*>(watched))
                QTimer::singleShot(0, this, handle);
            return false;
        }
    } watch;
    watch.handle = [&]() {
        handleWindow();
        // A failed check leaves the loop instead of leaving the window open for ever.
        if (QTest::currentTestFailed())
            QCoreApplication::exit(0);
    };
    qApp->installEventFilter(&watch);
    runRestartLoop();
    qApp->removeEventFilter(&watch);
    QDir::setCurrent(oldFolder);

    QCOMPARE(answerer.unanswered(), 0);
    // One window each start, the second only for a restart that went ahead, in the new language.
    QCOMPARE(dateFormats.size(), windows);
    QCOMPARE(dateFormats.first(), QStringLiteral("dd/MM/yyyy"));
    if (windows > 1)
        QCOMPARE(dateFormats.at(1), QStringLiteral("MM-dd-yyyy"));
    QCOMPARE(Zv::Settings().value(QStringLiteral("language/translation")).toString(),
             QStringLiteral("Translations/orvalis_us.qm"));
    // Nothing typed was applied.
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT Description FROM Asset WHERE Id=2")).toString(),
             QStringLiteral("Baby scale"));
}

// The thresholds typed into their dialog are stored when it ends, so that Exit, which saves no
// layout, does not lose them; a field still being edited when Escape ends the dialog counts.
void TestMainWindowCommands::alertThresholdsKeptWhenTheirDialogEnds()
{
    auto window = makeWindow();
    window->show();
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget* w) {
        auto* resistance = w->findChild<QLineEdit*>(QStringLiteral("resistanceAbsolute"));
        resistance->setFocus();
        resistance->selectAll();
        QTest::keyClicks(resistance, QStringLiteral("0.5"));
        QTest::keyClick(resistance, Qt::Key_Return);
        auto* leakage = w->findChild<QLineEdit*>(QStringLiteral("leakagePercentage"));
        leakage->setFocus();
        leakage->selectAll();
        QTest::keyClicks(leakage, QStringLiteral("25"));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    action(window.get(), "actionComparisonAlerts")->trigger();
    QVERIFY(answerer.queueEmpty());
    QVERIFY(exitLeavesEventLoop(action(window.get(), "actionExit_application")));
    window.reset();

    ComparisonAlertThresholds::load(QByteArray());
    window = makeWindow(false);
    QCOMPARE(thresholds(), (QList<double>{0.0, 0.5, 0.0, 0.0, 0.25, 0.0}));
    // Exit still saves no layout.
    QVERIFY(!Zv::Settings().contains(QStringLiteral("win/MainWindowState")));
}

void TestMainWindowCommands::searchAboutAndLayout()
{
    auto window = makeWindow(false);
    window->show();
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("assetTabWidget"));
    tabs->setCurrentIndex(0);
    action(window.get(), "actionSchedule")->trigger();
    QCOMPARE(tabs->currentWidget(), window->findChild<QWidget*>(QStringLiteral("searchTab")));

    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    action(window.get(), "actionAbout")->trigger();
    QCOMPARE(answerer.seenTitles(), QStringList{"About Orvalis"});

    // Large enough for either layout, so that no minimum size moves the window's edges.
    window->resize(1400, 1000);
    auto* browse = window->findChild<QDockWidget*>(QStringLiteral("browseSearchDock"));
    const Qt::DockWidgetArea area = window->dockWidgetArea(browse);
    window->addDockWidget(area == Qt::LeftDockWidgetArea ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, browse);
    const QRect geometry = window->geometry();
    action(window.get(), "actionReset_window_locations")->trigger();
    QCOMPARE(window->dockWidgetArea(browse), Qt::LeftDockWidgetArea);
    QCOMPARE(window->geometry(), geometry);
}


// Which commands can be pressed: without a database, with one but no asset selected, and with
// one asset selected. A command that could not act is disabled.
void TestMainWindowCommands::commandStates_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    const struct {
        const char* name;
        bool noDatabase;
        bool noSelection;
        bool oneSelection;
    } rows[] = {
        {"actionExportDatabase", false, true, true},  {"actionImport", false, true, true},
        {"actionDeleteAssets", false, false, true},   {"actionAddAsset", false, true, true},
        {"actionTestInstruments", false, true, true}, {"actionDownload", false, true, true},
        {"actionUpload", false, false, true},         {"actionPrint", false, false, true},
        {"actionDatabaseConnect", true, true, true},
    };
    for (const auto& row : rows) {
        const bool enabled[] = {row.noDatabase, row.noSelection, row.oneSelection};
        const char* const states[] = {"no_database", "no_selection", "one_selection"};
        for (int n = 0; n < 3; ++n)
            QTest::addRow("%s/%s", states[n], row.name) << QString::fromLatin1(states[n]) << row.name << enabled[n];
    }
}

void TestMainWindowCommands::commandStates()
{
    QFETCH(QString, state);
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    fillAssets();
    auto window = makeWindow();
    if (state == QLatin1String("no_database")) {
        window->setDatabase(nullptr);
        // As when the last remote window closes.
        window->closeAllRemoteWindows();
    } else if (state == QLatin1String("one_selection")) {
        // The asset has no equipment row: the details tab says so.
        ReportCapture reports;
        window->findChild<AssetTableView*>()->selectAsset(1);
    }
    QCOMPARE(action(window.get(), name.toLatin1().constData())->isEnabled(), enabled);
}

// Test Instruments sits in the Tools menu beside the transfers to and from the instruments.
void TestMainWindowCommands::testInstrumentsBesideTransfers()
{
    auto window = makeWindow();
    QStringList names;
    for (QAction* entry : window->findChild<QMenu*>(QStringLiteral("menuTools"))->actions())
        names << entry->objectName();
    const int download = names.indexOf(QStringLiteral("actionDownload"));
    QVERIFY(download >= 0);
    QCOMPARE(names.mid(download, 3),
             QStringList({"actionDownload", "actionUpload", "actionTestInstruments"}));
}

// At the default sizes (nothing stored) the headings of the test results and applied parts lists
// show their whole texts (the search button is checked on a screen of the size it was seen cut
// on, by tst_startx11).
void TestMainWindowCommands::defaultSizesShowWholeTexts()
{
    fillAssets();
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    {
        ReportCapture reports;
        window->findChild<AssetTableView*>()->selectAsset(1);
    }
    auto* assetTabs = window->findChild<QWidget*>(QStringLiteral("assetTabs"))->findChild<QTabWidget*>(
        QStringLiteral("assetTabWidget"));
    // A heading fits on one line, or, where the header is two lines tall, on two lines broken
    // at one of its spaces.
    auto headingsFit = [](QTableView* table) {
        QStringList cut;
        const QFontMetrics metrics(table->horizontalHeader()->font());
        const bool twoLines = table->horizontalHeader()->height() >= 2 * metrics.lineSpacing();
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            const QString text = table->model()->headerData(column, Qt::Horizontal).toString();
            const int room = table->columnWidth(column) - 8;
            bool fits = metrics.horizontalAdvance(text) <= room;
            for (int at = text.indexOf(QLatin1Char(' ')); twoLines && !fits && at >= 0;
                 at = text.indexOf(QLatin1Char(' '), at + 1))
                fits = metrics.horizontalAdvance(text.left(at)) <= room && metrics.horizontalAdvance(text.mid(at + 1)) <= room;
            if (!table->isColumnHidden(column) && !fits)
                cut << text;
        }
        return cut;
    };
    assetTabs->setCurrentIndex(1);
    auto* results = window->findChild<QTableView*>(QStringLiteral("resultSetsTable"));
    QVERIFY(results && results->model());
    // Once the tab shown is laid out.
    QTRY_COMPARE(headingsFit(results), QStringList());
    assetTabs->setCurrentIndex(2);
    QTableView* parts = nullptr;
    for (QTableView* table : window->findChildren<QTableView*>(QStringLiteral("tableView")))
        if (table->isVisible())
            parts = table;
    QVERIFY(parts && parts->model());
    QTRY_COMPARE(headingsFit(parts), QStringList());
}

ORVALIS_TEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
