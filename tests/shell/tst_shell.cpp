/*
 * Exercises the application shell in two ways: by building real windows and dialogs in the test
 * process, and by running the whole program as a child and comparing the lines it prints. The
 * cases share process-wide state, namely the settings store, the current database, the translator,
 * the log file and the working folder. A case therefore stores the language it wants before it
 * makes a window, because a window that finds none asks a modal question. The fixture empties the
 * settings before each case and puts the report handler and working folder back after it. Cases
 * that need a private mount skip themselves where none can be made.
 */
#include "FakeProgram.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SmallDisk.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"
#include "database/AppliedPartsBlob.h"
#include "database/ProgressDialogFactory.h"

#include "assets/AssetQueryModel.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTreeItem.h"
#include "assets/AssetTreeModel.h"
#include "assets/AssetTreeView.h"
#include "assets/DateTimeDelegate.h"
#include "assets/StatusDelegate.h"
#include "certificates/CertificateFamilies.h"
#include "certificates/CertificateStartingTemplates.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "shell/DialogAbout.h"
#include "shell/DialogLanguage.h"
#include "shell/MainWindow.h"
#include "shell/QtMessageHandler.h"
#include "shell/ShellResources.h"
#include "shell/StartUp.h"
#include "shell/TranslationFiles.h"
#include "shell/ValidLineEdit.h"
#include "shell/VersionBox.h"
#include "support/DialogMessage.h"
#include "support/Message.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"
#include "support/TitleWidth.h"
#include "testerdata/PnqTestElementDetails.h"

#include "ui_MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFontMetrics>
#include <QFile>
#include <QFileInfo>
#include <QIntValidator>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// Relative paths, resolved against the working folder that initTestCase() makes current. The same
// text is what the settings store holds, so the cases compare these strings directly with the
// stored value. The English and American files are there for the whole run; a German one exists
// only in the cases that put it there.
const QString kEn = QStringLiteral("Translations/orvalis_en.qm");
const QString kUs = QStringLiteral("Translations/orvalis_us.qm");
const QString kDe = QStringLiteral("Translations/orvalis_de.qm");

// Returns all that the log file holds at this moment, which can include lines from earlier cases.
// A case that looks for a line that may already be there counts it before and after instead of
// only searching for it.
QString logText()
{
    QFile f(OrvalisMsg::instance()->logFilePath());
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Searches the whole tree below the window, so nested widgets are found too. Both the object name
// and the type must match, otherwise the result is null. Most callers use the pointer at once, so
// the warning printed here tells which name was wrong.
template <typename T>
T* child(QWidget* window, const char* name)
{
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("no child %s", name);
    return w;
}

// Must run before the window or program that should see the language is started. The sync writes
// the value out, because child programs read the same settings from their own process.
void storeTranslation(const QString& path)
{
    Zv::Settings settings;
    settings.setValue(QStringLiteral("language/translation"), path);
    settings.sync();
}

// Gives the entries in menu order, with a star in front of a checked one. With English chosen in
// the usual working folder the result is "*English", "English (American)", so one comparison
// checks the names, the order and the selection together.
QStringList languageMenu(MainWindow* window)
{
    QStringList names;
    const QList<QAction*> actions = child<QMenu>(window, "menuLanguage_Settings")->actions();
    for (QAction* a : actions)
        names << (a->isChecked() ? QStringLiteral("*") : QString()) + a->text();
    return names;
}

// A SQL Server database as far as the window sees one: its kind and its name. Its rows come
// from a SQLite file of the current schema, so that the asset views can read them.
class ServerTestDatabase : public Database
{
public:
    // The base class is told SQL Server while the driver opened below is SQLite. Code that asks
    // for the kind of database takes its server path, yet the queries still run against a local
    // file.
    explicit ServerTestDatabase(const QString& file)
        : Database(MsSqlDatabaseType)
    {
        // connection() is assigned to, so the opened handle lives in the base class and not in
        // this one. The file name has to be set before open(), which uses it.
        connection() = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionNameFor(file));
        connection().setDatabaseName(file);
        connection().open();
    }
    // The escaped pair is a single backslash in the text. The window title and the recorded
    // connect event in setDatabaseInstallsIt() both end with this name.
    QString name() const override { return QStringLiteral("server\\orvalis"); }
    void writeSchemaScript(QTextStream*) override {}
    bool tableExists(const QString&) override { return false; }
    int tableCount() override { return 0; }
};

} // namespace

// The program's start on a data folder whose disk is full (the room in KiB the first argument
// gives) or read-only ("read-only"): a small file system mounted on the data folder's base (the
// second argument) in a mount namespace of this process, which the programs it starts share.
// The program (the probe, answering its boxes; its working folder the third argument) starts
// once so, then once more with room. Prints each start's lines ("first: …", "second: …") and,
// per family, whether its starting template is there whole ("template <family>: whole",
// "missing" or "differs"); 77 when no file system can be mounted.
ORVALIS_CHILD_CASE(startOnASmallDisk)
{
    // The order of the arguments is fixed by startOnAFullDataFolder(): level, base folder, working
    // folder. value() gives an empty string for one that was not passed.
    const QString level = TestHarness::childArguments().value(0);
    const QString base = TestHarness::childArguments().value(1);
    QString reason;
    if (!SmallDisk::mount(base, "1m", &reason)) {
        // The reason goes to standard output because the calling case uses that text as its skip
        // message when it sees the code 77.
        std::printf("%s\n", qPrintable(reason));
        return 77;
    }
    const bool readOnly = level == QLatin1String("read-only");
    // A number is room in KiB: "40" leaves 40 * 1024 = 40960 bytes beside the filler file, and "0"
    // leaves none. The read-only level needs no filler. If the disk cannot be prepared the code is
    // 4 and not 77, so the calling case fails instead of skipping.
    if (readOnly ? !SmallDisk::setReadOnly(base, true) : !SmallDisk::fillLeaving(base + QStringLiteral("/.filler"), level.toLongLong() * 1024))
        return 4;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Both variables point to the mounted folder, so that the program's data lands on the small
    // file system.
    env.insert(QStringLiteral("ORVALIS_DATA_HOME"), base);
    env.insert(QStringLiteral("XDG_DATA_HOME"), base);
    // Runs the program to its end and repeats its output with the name of the start in front, so
    // that the caller can tell the two runs apart: "exit 0" becomes "first: exit 0". Empty lines
    // are dropped, among them the one that split() gives after the last line break.
    const auto start = [&](const char* which) {
        const TestHarness::ChildResult r =
            TestHarness::runProgram(QStringLiteral(ORVALIS_PROBE), {}, env, TestHarness::childArguments().value(2));
        for (const QByteArray& line : r.out.split('\n'))
            if (!line.isEmpty())
                std::printf("%s: %s\n", which, line.constData());
        // Standard output to a pipe is buffered in blocks. Flushing after each start hands its
        // lines over even if a later step ends this process early.
        std::fflush(stdout);
    };
    start("first");
    // Makes room, or makes the folder writable, without clearing it. The second start therefore
    // meets whatever the first one left behind, which is what shows that a start cut short can be
    // made good.
    if (readOnly ? !SmallDisk::setReadOnly(base, false) : !QFile::remove(base + QStringLiteral("/.filler")))
        return 4;
    start("second");
    const QString templates = base + QStringLiteral("/Halvern/Orvalis V2/Certificates/Templates");
    for (const QString& file : CertificateStartingTemplates::files()) {
        // The listed names are paths relative to the template folder, with the family's folder as
        // the first part. That part is what section() cuts out for the printed line below.
        QFile written(templates + QLatin1Char('/') + file);
        // The order of the two tests matters, since the contents can be read only after the file
        // has been opened. The contents are compared in full, so a file cut off by a full disk
        // counts as "differs" and not as "whole".
        const char* state = !written.open(QIODevice::ReadOnly)                                   ? "missing"
                            : written.readAll() == CertificateStartingTemplates::contents(file) ? "whole"
                                                                                                 : "differs";
        std::printf("template %s: %s\n", qPrintable(file.section(QLatin1Char('/'), 0, 0)), state);
    }
    SmallDisk::unmount(base);
    return 0;
}

// Qt Test calls the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for its namesake, which then runs once per row, with init() and cleanup()
// around every row. A new case must be a private slot to be run at all.
class TestShell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formActionsAtStart_data();
    void formActionsAtStart();
    void firstStartWithEmptySettings();
    void defaultDockLayout();
    void getAction_data();
    void getAction();
    void actionGroups();
    void closeSavesLayoutAndLanguage();
    void restoreFactorySettingsEmptiesUserStore();
    void renderedWindow();
    void setDatabaseInstallsIt();
    void closeAndDestructorReleaseDatabase();
    void assetViewsFollowTheDatabase();
    void closedDatabaseReopenedByNextWindow_data();
    void closedDatabaseReopenedByNextWindow();
    void databaseServicesInstalled();

    void translationList();
    void languageDialogAndMenu();
    void missingTranslationFolder();
    void restartQuestion();
    void dateFormatAndLocale_data();
    void dateFormatAndLocale();
    void translationIsApplied();

    void remoteWindowsRefuseClose();
    void remoteWindowSweep();
    void destructorDestroysRemoteWindows();

    void aboutBox();
    void validLineEdit();

    void versionOption_data();
    void versionOption();
    void versionOptionAsksNoLanguage_data();
    void versionOptionAsksNoLanguage();
    void exceptionInEventHandlerShowsBox();
    void restartBuildsNewWindow();
    void escapingExceptionGivesFailureCode_data();
    void escapingExceptionGivesFailureCode();
    void frameworkMessages();
    void readOnlyDataFolder();
    void startUpPlacesStartingTemplates();
    void startOnAFullDataFolder_data();
    void startOnAFullDataFolder();
    void titlesFitTheirDialogs();
    void runScriptConfiguresOnlyWhenNeeded();

private:
    // Hands the window to the caller, who decides when its destructor runs; several cases test
    // just that moment.
    std::unique_ptr<MainWindow> makeWindow();
    // Starts the probe as a separate process with the settings of this run. The mode is passed
    // through the environment and selects special behaviour of the probe, such as "throw" or
    // "restart"; an empty mode sets nothing.
    TestHarness::ChildResult runProgram(const QStringList& args, const QString& mode = QString());

    // The folder is deleted from disk when this object goes, so it is a member and not a local of
    // initTestCase(). Every case runs inside it unless it changes the current folder itself.
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_oldCwd;
};

void TestShell::initTestCase()
{
    initShellResources();
    // Installed once for the whole run. translationIsApplied() and missingTranslationFolder() look
    // at what the start of a window leaves in this one object.
    QCoreApplication::installTranslator(applicationTranslator());

    // The program finds "Translations" in its working folder.
    m_work.reset(new QTemporaryDir(TestHarness::rootDir() + QStringLiteral("/work-XXXXXX")));
    // A failed check in initTestCase() keeps Qt Test from running the cases, so a broken set-up
    // shows up here and not as many unrelated failures.
    QVERIFY(m_work->isValid());
    QVERIFY(QDir(m_work->path()).mkpath(QStringLiteral("Translations")));
    // Exactly these two files are copied. The language menu therefore has two entries, a number
    // that firstStartWithEmptySettings(), restartQuestion() and dateFormatAndLocale() rely on. A
    // third file here would change their results.
    for (const QString& qm : {QStringLiteral(ORVALIS_BIN_DIR "/Translations/orvalis_en.qm"),
                              QStringLiteral(ORVALIS_BIN_DIR "/Translations/orvalis_us.qm")})
        QVERIFY2(QFile::copy(qm, m_work->path() + QStringLiteral("/Translations/") + QFileInfo(qm).fileName()), qPrintable(qm));
    m_oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_work->path()));
}

void TestShell::init()
{
    // Every case and every table row starts with an empty store: no language, no remembered
    // database and no saved layout. The sync makes this visible to child programs as well.
    Zv::Settings settings;
    settings.clear();
    settings.sync();
}

void TestShell::cleanup()
{
    // A main window removes the report handler when it goes; the harness needs it back.
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    // The path is absolute because the case may have left another folder current. Where the case
    // made no German file there is nothing to remove, and the call just returns false.
    QFile::remove(m_work->path() + QLatin1Char('/') + kDe);
    // Some cases make a temporary folder of their own current, and that folder is deleted when the
    // case returns. Without this line the next case would look for its translations in a folder
    // that no longer exists.
    QDir::setCurrent(m_work->path());
}

// The constructor may open the language question, so a stored language or a prepared ModalAnswerer
// must be in place first. When a window is replaced, reset() the old pointer before calling this:
// in an assignment the new window is built before the old one is released, and the two would exist
// side by side.
std::unique_ptr<MainWindow> TestShell::makeWindow()
{
    return std::make_unique<MainWindow>();
}

// The bare form, before the window class touches anything.
void TestShell::formActionsAtStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    // One entry for each action of the form, 29 in all. An action added to the form needs an entry
    // here and a higher count in formActionsAtStart().
    const struct {
        const char* name;
        bool enabled;
        bool visible;
    } rows[] = {
        {"actionDatabaseConnect", true, true}, {"actionSchedule", false, true},
        {"actionDownload", false, true}, {"actionAbout", true, true},
        {"actionGenerateCertificates", false, true}, {"actionExportDatabase", false, true},
        {"actionUserManual", true, true}, {"actionImport", false, true},
        {"actionDeleteAssets", false, true}, {"actionAddAsset", false, true},
        {"actionUpload", false, true}, {"actionTestInstruments", false, true},
        {"actionGlobalTestSequences", false, true}, {"actionRestoreAssets", false, false},
        {"actionDeleteClient", false, true}, {"actionDeleteSite", false, true},
        {"actionDeleteLocation", false, true}, {"actionComparisonAlerts", false, true},
        {"actionSettings", true, true}, {"actionReferenceGraphs", true, true},
        {"actionExit_application", true, true}, {"actionEmpty_recycle_bin", true, true},
        {"actionReset_window_locations", true, true}, {"actionCheck_for_updates", true, true},
        {"actionPrint", false, true}, {"actionExportAssets", false, true},
        {"actionCorvaneExport", false, true}, {"actionDisplayColumnMenu", true, true},
        {"actionExportCSV", true, true},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << r.enabled << r.visible;
}

void TestShell::formActionsAtStart()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    // A plain main window carries the generated form, so the states checked are those written in
    // the form itself and not what MainWindow makes of them.
    QMainWindow window;
    Ui::MainWindow ui;
    ui.setupUi(&window);
    // The pattern picks the actions by the start of their object name. The fixed count catches an
    // action that was added to the form without a row in the table.
    QCOMPARE(window.findChildren<QAction*>(QRegularExpression(QStringLiteral("^action"))).size(), 29);
    auto* action = window.findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->isEnabled(), enabled);
    // An action's visibility is its own property, so it can be checked although the window is
    // never shown.
    QCOMPARE(action->isVisible(), visible);
    QVERIFY(action->shortcut().isEmpty());
    QVERIFY(!action->isCheckable());
    QVERIFY(!ui.assetTabs->isEnabled());
}

void TestShell::firstStartWithEmptySettings()
{
    ModalAnswerer answerer;
    // Has to be queued before the window is made, because the question is modal and opens inside
    // the constructor. Without an answer waiting, the constructor would not return by itself.
    answerer.answer(QMessageBox::Cancel); // the language question: Cancel gives English
    auto window = makeWindow();
    QCOMPARE(answerer.seenTitles(), QStringList() << QStringLiteral("Please Select a Language"));
    QCOMPARE(mainWindow(), window.get());
    QCOMPARE(window->windowTitle(), QStringLiteral("Halvern Orvalis V2.6.2"));
    QCOMPARE(applicationLocale()->language(), QLocale::English);
    QCOMPARE(window->dateFormat(), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(languageMenu(window.get()), QStringList() << QStringLiteral("*English") << QStringLiteral("English (American)"));
    QVERIFY(logText().contains(QStringLiteral("Starting Orvalis")));

    // The screen's free area from its top left corner (no window manager frames it here); this
    // screen is smaller than the window's layout needs, which it keeps.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(window->pos(), available.topLeft());
    QVERIFY(window->width() >= available.width() && window->height() >= available.height());
    QVERIFY(!(window->windowState() & Qt::WindowMaximized));

    // The answer is kept at once; nothing else is stored before the window closes.
    QCOMPARE(Zv::Settings().allKeys(), QStringList() << QStringLiteral("language/translation"));
    QCOMPARE(Zv::Settings().value(QStringLiteral("language/translation")).toString(), kEn);
}

void TestShell::defaultDockLayout()
{
    // Only the language is stored, no layout, so the window has to fall back on its built-in
    // arrangement.
    storeTranslation(kEn);
    auto window = makeWindow();
    auto* browse = child<QDockWidget>(window.get(), "browseSearchDock");
    auto* details = child<QDockWidget>(window.get(), "assetDetailsDock");
    auto* toolBar = child<QToolBar>(window.get(), "toolBar");
    QCOMPARE(window->dockWidgetArea(browse), Qt::LeftDockWidgetArea);
    QCOMPARE(window->dockWidgetArea(details), Qt::BottomDockWidgetArea);
    QCOMPARE(window->toolBarArea(toolBar), Qt::TopToolBarArea);
    QVERIFY(!browse->isFloating() && !details->isFloating());
    // The corner settings decide which dock area gets the space where two areas meet. With the
    // left corners given to the left area, the browse dock takes the full height and the details
    // dock starts to its right, which renderedWindow() checks by position.
    QCOMPARE(window->corner(Qt::TopLeftCorner), Qt::LeftDockWidgetArea);
    QCOMPARE(window->corner(Qt::BottomLeftCorner), Qt::LeftDockWidgetArea);
    QCOMPARE(window->corner(Qt::BottomRightCorner), Qt::RightDockWidgetArea);
    QCOMPARE(window->corner(Qt::TopRightCorner), Qt::TopDockWidgetArea);
    QCOMPARE(browse->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    QCOMPARE(details->allowedAreas(), Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    QVERIFY(!(browse->features() & QDockWidget::DockWidgetClosable));
    QVERIFY(!(details->features() & QDockWidget::DockWidgetClosable));
    QVERIFY(!child<QToolBar>(window.get(), "toolBar2")->isFloatable());
    QCOMPARE(child<QTabWidget>(window.get(), "assetTabWidget")->currentIndex(), 0);

    // The built-in layout is the state the window restores from it.
    QMainWindow probe;
    // The form has to be set up first, because restoreState() matches docks and tool bars by their
    // object names.
    Ui::MainWindow ui;
    ui.setupUi(&probe);
    // restoreState() accepts a state only under the version number it was saved with. 0 is the
    // right one here, and the same bytes offered as version 1 are refused.
    QVERIFY(probe.restoreState(MainWindow::defaultState(), 0));
    QVERIFY(!probe.restoreState(MainWindow::defaultState(), 1));
}

void TestShell::getAction_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("name");
    // The position in this array is the number passed to getAction(), so the order is part of what
    // is tested. The loop below runs from 0 to 11 and has to grow with the array.
    const char* names[] = {"actionAddAsset",     "actionDeleteAssets",         "actionRestoreAssets", "actionUpload",
                           "actionExportAssets", "actionCorvaneExport",        "actionPrint",
                           "actionGenerateCertificates", "actionDeleteClient", "actionDeleteSite",
                           "actionDeleteLocation", "actionDisplayColumnMenu"};
    for (int n = 0; n < 12; ++n)
        QTest::addRow("%d", n) << n << QString::fromLatin1(names[n]);
    // The two numbers just outside the range, 12 above and -1 below. An empty name stands for "no
    // action expected".
    QTest::newRow("12") << 12 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void TestShell::getAction()
{
    QFETCH(int, n);
    QFETCH(QString, name);
    storeTranslation(kEn);
    Zv::Settings().setValue(QStringLiteral("LogSettings/OutputDebugMessages"), true);
    auto window = makeWindow();
    // The same line can already be in the log from an earlier row, so only the difference counts:
    // one more line for 12 and -1, no further line for 0 to 11.
    const int before = logText().count(QStringLiteral("No define File: MainWindow::getAction Line "));
    QAction* action = window->getAction(n);
    const int after = logText().count(QStringLiteral("No define File: MainWindow::getAction Line "));
    if (name.isEmpty()) {
        QVERIFY(!action);
        QCOMPARE(after, before + 1);
    } else {
        QVERIFY(action);
        QCOMPARE(action->objectName(), name);
        QCOMPARE(after, before);
    }
    // The message object outlives the window and the clearing of the settings, so the switch is
    // set back here for the cases that follow.
    OrvalisMsg::instance()->enableDebugMessages(false);
}

void TestShell::actionGroups()
{
    storeTranslation(kEn);
    auto window = makeWindow();
    // Import and export stand in both lists, because they depend on the database as well as on the
    // connection state.
    const QStringList database = {"actionComparisonAlerts", "actionReferenceGraphs", "actionExportDatabase",
                                  "actionTestInstruments",  "actionSchedule",        "actionDownload",
                                  "actionAddAsset",         "actionGlobalTestSequences", "actionImport",
                                  "actionEmpty_recycle_bin"};
    const QStringList connection = {"actionDatabaseConnect", "actionImport", "actionExportDatabase", "actionExit_application"};
    const QList<QAction*> all = window->findChildren<QAction*>(QRegularExpression(QStringLiteral("^action")));
    // The state of each action before any switching. Actions outside a group must keep it, so that
    // a switch which touches too much is noticed as well as one that touches too little.
    QMap<QString, bool> before;
    for (QAction* a : all)
        before[a->objectName()] = a->isEnabled();

    // Switched on and then off, since either direction alone could pass merely because an action
    // was already in the expected state. In both checks actionAbout, which is in neither list, has
    // to keep the value noted above.
    window->enableDatabaseActions(true);
    for (QAction* a : all)
        QCOMPARE(a->isEnabled(), database.contains(a->objectName()) ? true : before[a->objectName()]);
    window->enableDatabaseActions(false);
    for (QAction* a : all)
        QCOMPARE(a->isEnabled(), database.contains(a->objectName()) ? false : before[a->objectName()]);

    // Import and export need a database as well; the window has none.
    window->enableConnectionActions(true);
    // Of the four actions only connecting and leaving may be enabled here. The comparison yields
    // false for import and export and true for the other two.
    for (const QString& name : connection)
        QCOMPARE(child<QAction>(window.get(), name.toLatin1().constData())->isEnabled(),
                 name != QLatin1String("actionImport") && name != QLatin1String("actionExportDatabase"));
    window->enableConnectionActions(false);
    for (QAction* a : all) {
        if (connection.contains(a->objectName()))
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    }
    QVERIFY(child<QAction>(window.get(), "actionAbout")->isEnabled());
}

void TestShell::closeSavesLayoutAndLanguage()
{
    storeTranslation(kEn);
    {
        // The inner block destroys the first window before the second is made, as happens between
        // two runs of the program.
        auto window = makeWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* browse = child<QDockWidget>(window.get(), "browseSearchDock");
        // The dock is moved away from its default side on purpose. Found on the right again in the
        // next window, it can only have come from the saved layout, since the built-in one has it
        // on the left.
        window->addDockWidget(Qt::RightDockWidgetArea, browse);
        QVERIFY(window->close());
    }
    Zv::Settings settings;
    QVERIFY(!settings.value(QStringLiteral("win/MainWindowGeometry")).toByteArray().isEmpty());
    QVERIFY(!settings.value(QStringLiteral("win/MainWindowState")).toByteArray().isEmpty());
    QCOMPARE(settings.value(QStringLiteral("language/translation")).toString(), kEn);

    // The next window comes up as the last one was left.
    auto window = makeWindow();
    QCOMPARE(window->dockWidgetArea(child<QDockWidget>(window.get(), "browseSearchDock")), Qt::RightDockWidgetArea);
}

void TestShell::restoreFactorySettingsEmptiesUserStore()
{
    storeTranslation(kEn);
    {
        Zv::Settings settings;
        // Several different groups are filled, so that the later check for an empty store covers
        // more than the window's own keys.
        settings.setValue(QStringLiteral("GeneralSettings/CheckForUpdates"), true);
        settings.setValue(QStringLiteral("db/type"), 0);
        settings.setValue(QStringLiteral("win/MainWindowState"), MainWindow::defaultState());
        settings.sync();
    }
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("ProxySettings/HostName"), QStringLiteral("proxy.local")));
    // The window checks for updates at start-up; the updater finds none.
    FakeProgram updater(QStringLiteral("WyUpdate.exe"));

    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Hides the window and asks for a restart. The settings are read after this call, so layout or
    // language written back while the window went away would show up as leftover keys.
    window->restartWithDefaultSettings();
    QVERIFY(window->isRestartRequested());
    QVERIFY(!window->isVisible());

    Zv::Settings settings;
    QVERIFY2(settings.allKeys().isEmpty(), qPrintable(settings.allKeys().join(QLatin1Char(','))));
    // The machine store is not touched.
    QCOMPARE(Zv::Settings::machineValue(QStringLiteral("ProxySettings/HostName")).toString(), QStringLiteral("proxy.local"));
    // Takes back the machine value set above, so that it does not reach the cases that follow.
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("ProxySettings/HostName"), QVariant()));
}

void TestShell::renderedWindow()
{
    storeTranslation(kEn);
    auto window = makeWindow();
    // Shown as a normal window first, because a size given to a maximised window would not hold.
    // The positions compared below assume the size set here.
    window->showNormal();
    window->resize(1000, 720);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Lets pending layout events run, so that the picture and the positions show the finished
    // arrangement.
    QCoreApplication::processEvents();

    const QImage image = window->grab().toImage();
    const QString file = TestHarness::rootDir() + QStringLiteral("/shell-mainwindow.png");
    QVERIFY(image.save(file));
    QCOMPARE(image.size(), window->size());

    // Where each part sits in the window; empty when it is hidden.
    auto place = [&window](QWidget* w) {
        // Positions are converted to window coordinates, because a widget's own position is
        // relative to its parent and could not be compared across docks and bars.
        return (w && w->isVisible()) ? QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()) : QRect();
    };
    const QRect menu = place(window->menuBar());
    const QRect bar = place(child<QToolBar>(window.get(), "toolBar"));
    const QRect assetBar = place(child<QToolBar>(window.get(), "toolBar2"));
    const QRect browse = place(child<QDockWidget>(window.get(), "browseSearchDock"));
    const QRect details = place(child<QDockWidget>(window.get(), "assetDetailsDock"));
    const QRect table = place(child<QWidget>(window.get(), "assetTableView"));
    for (const QRect& r : {menu, bar, assetBar, browse, details, table}) {
        // A hidden part comes back as an empty rectangle with width 0 and so fails here, with its
        // numbers in the message. The limits are loose on purpose: they catch a collapsed part
        // without tying the test to a font.
        QVERIFY2(r.width() > 20 && r.height() > 15, qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        QVERIFY(window->rect().contains(r));
    }
    QCOMPARE(menu.top(), 0);
    // QRect::bottom() is top + height - 1. A menu bar 22 pixels high at 0 has its bottom at 21,
    // and a tool bar directly below it starts at 22, so the comparison holds without a gap between
    // them.
    QVERIFY(bar.top() >= menu.bottom());
    QVERIFY(browse.top() > bar.bottom() && browse.left() == 0);
    QVERIFY(details.left() > browse.right() && details.top() > table.bottom());
    QVERIFY(assetBar.left() > table.right());
    // The numbers include separators, which are actions too. Adding a separator to one of the bars
    // changes its count just as a new command does.
    QCOMPARE(window->menuBar()->actions().size(), 4);
    QCOMPARE(child<QToolBar>(window.get(), "toolBar")->actions().size(), 13);
    QCOMPARE(child<QToolBar>(window.get(), "toolBar2")->actions().size(), 10);
    qInfo("main window picture: %s", qPrintable(file));
}

void TestShell::setDatabaseInstallsIt()
{
    storeTranslation(kEn);
    SchemaFixture fixture;
    const QString file = fixture.createCurrent();
    QVERIFY2(!file.isEmpty(), qPrintable(fixture.lastError()));

    auto window = makeWindow();
    // Switched off first, so that the enabled actions further down can only be the work of
    // setDatabase().
    window->enableDatabaseActions(false);
    // Found by its object name. The helper offers the path of the open SQLite file as a property,
    // which has to follow each change of database and be empty when there is no such file.
    QObject* squish = window->findChild<QObject*>(QStringLiteral("Orvalis Squish Helper"));
    QVERIFY(squish);
    QCOMPARE(squish->property("sqliteDatabaseFilePath").toString(), QString());

    QStringList events;
    // Each handler notes which database is current at the moment of the signal. This fixes the
    // order: listeners to the first signal can still reach the old database, and listeners to the
    // second already see the new one.
    connect(window.get(), &MainWindowBase::disconnectOldDatabase, [&events]() {
        events << QStringLiteral("disconnect %1").arg(currentDatabase() ? currentDatabase()->name() : QStringLiteral("none"));
    });
    connect(window.get(), &MainWindowBase::connectNewDatabase, [&events]() {
        events << QStringLiteral("connect %1").arg(currentDatabase() ? currentDatabase()->name() : QStringLiteral("none"));
    });

    // A QPointer turns null when its object is destroyed. The window takes over the database
    // passed to it, and these pointers show when it lets go of one.
    QPointer<Database> sqlite = new SqliteTestDatabase(file);
    QVERIFY(window->setDatabase(sqlite));
    QCOMPARE(currentDatabase(), sqlite.data());
    // For a SQLite database the title ends with the file path and not with name(), which is "test"
    // in the events below. For the server database it ends with name(), after the kind in
    // brackets.
    QCOMPARE(window->windowTitle(), QStringLiteral("Halvern Orvalis V2.6.2 - ") + file);
    QCOMPARE(squish->property("sqliteDatabaseFilePath").toString(), file);
    for (const char* name : {"actionComparisonAlerts", "actionReferenceGraphs", "actionExportDatabase", "actionTestInstruments",
                             "actionSchedule", "actionDownload", "actionAddAsset", "actionGlobalTestSequences",
                             "actionImport", "actionEmpty_recycle_bin"})
        QVERIFY2(child<QAction>(window.get(), name)->isEnabled(), name);

    // Installing another database destroys the previous one.
    QPointer<Database> server = new ServerTestDatabase(file);
    QVERIFY(window->setDatabase(server));
    QVERIFY(!sqlite);
    QCOMPARE(currentDatabase(), server.data());
    QCOMPARE(window->windowTitle(), QStringLiteral("Halvern Orvalis (Microsoft SQL Server) V2.6.2 - server\\orvalis"));
    QCOMPARE(squish->property("sqliteDatabaseFilePath").toString(), QString());
    // Traced through: the first call finds no database and installs "test", the second announces
    // the end of "test" while it is still current and then the arrival of the server. "disconnect
    // none" shows that the first signal comes even when there is nothing to leave.
    QCOMPARE(events, QStringList() << QStringLiteral("disconnect none") << QStringLiteral("connect test")
                                   << QStringLiteral("disconnect test") << QStringLiteral("connect server\\orvalis"));
    setCurrentDatabase(nullptr);
}

void TestShell::databaseServicesInstalled()
{
    // After this call the two factories used below must work. The dialog is made without a parent,
    // so the scoped pointer is what deletes it.
    installDatabaseServices();
    QScopedPointer<QDialog> dialog(
        qobject_cast<QDialog*>(createProgressDialog(QStringLiteral("Running SQL Script ..."), nullptr)));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Running SQL Script ..."));
    QVERIFY(appliedPartsBlobWriter());
}

void TestShell::closedDatabaseReopenedByNextWindow_data()
{
    QTest::addColumn<bool>("exit");
    QTest::newRow("window_closed") << false;
    // File > Exit leaves without closing the window: the database was remembered when it was
    // connected.
    QTest::newRow("file_exit") << true;
}

void TestShell::closedDatabaseReopenedByNextWindow()
{
    QFETCH(bool, exit);
    storeTranslation(kEn);
    SchemaFixture fixture;
    const QString file = fixture.createCurrent(QStringLiteral("remembered.db"));
    QVERIFY(!file.isEmpty());

    auto window = makeWindow();
    window->show();
    // The real class and not the test double, because the next window has to find the remembered
    // file and open it again by itself.
    auto* opened = new SqliteDatabase;
    // open() returns 0 on success, so the comparison with 0 is the check that the file was opened.
    QCOMPARE(opened->open(file, false), 0);
    QVERIFY(window->setDatabase(opened));
    const QString connectedTitle = window->windowTitle();
    QCOMPARE(connectedTitle, QStringLiteral("Halvern Orvalis V2.6.2 - ") + file);
    if (exit) {
        // The trigger is queued and fires once the event loop below is running. Triggered
        // directly, the action would ask a loop to end that has not started yet, and exec() would
        // then wait on.
        QTimer::singleShot(0, window->findChild<QAction*>(QStringLiteral("actionExit_application")), &QAction::trigger);
        QCOMPARE(QCoreApplication::exec(), 0);
    } else {
        QVERIFY(window->close());
    }
    window.reset();
    // The current database must be gone before the next window is made. Otherwise the check below
    // could find the old object and prove nothing about reopening.
    QVERIFY(!currentDatabase());

    window = makeWindow();
    // The cast shows that the remembered kind was restored along with the path; it gives null for
    // another kind of database as well as for none.
    auto* reopened = qobject_cast<SqliteDatabase*>(currentDatabase());
    QVERIFY(reopened);
    QCOMPARE(reopened->filePath(), file);
    // The title names the database as it did when it was connected.
    QCOMPARE(window->windowTitle(), connectedTitle);
    window.reset();
    QVERIFY(!currentDatabase());
}

void TestShell::closeAndDestructorReleaseDatabase()
{
    storeTranslation(kEn);
    SchemaFixture fixture;
    const QString file = fixture.createCurrent();
    QVERIFY(!file.isEmpty());

    // Closing destroys the current database.
    auto window = makeWindow();
    window->show();
    // Held only by a weak pointer from here on. The window owns the database, and the null checks
    // after close() show that it was destroyed and not just forgotten.
    QPointer<Database> database = new SqliteTestDatabase(file);
    window->setDatabase(database);
    QVERIFY(window->close());
    QVERIFY(!database);
    QVERIFY(!currentDatabase());
    window.reset();

    // After a factory reset the database is still open when the window goes; the destructor
    // destroys it, and the test-details table, so that the next window builds it afresh.
    window = makeWindow();
    window->show();
    database = new SqliteTestDatabase(file);
    window->setDatabase(database);
    // Asking for the instance makes sure the table exists before the window goes. Only then does
    // the null pointer at the end show that the destructor removed it.
    QPointer<Zv::PnqTestElementDetails> details = Zv::PnqTestElementDetails::instance();
    window->restartWithDefaultSettings();
    // The reset hides the window but must leave the database open; it is the destructor in the
    // next line that has to release it. Together with the first half this covers both ways a
    // database can end.
    QVERIFY(database);
    window.reset();
    QVERIFY(!database);
    QVERIFY(!currentDatabase());
    QVERIFY(!details);
}

namespace {
// A Qt message handler is a plain function and cannot capture anything, so the list to fill and
// the handler to pass on to are kept in these two variables. They are used by
// assetViewsFollowTheDatabase().
QStringList* g_sqlWarnings = nullptr;
QtMessageHandler g_previousHandler = nullptr;
void recordSqlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Qt SQL warns with these words when a connection is removed while queries or models still use
    // it. A recorded line therefore means that a view kept its query longer than its database.
    if (g_sqlWarnings && message.contains(QLatin1String("still in use")))
        g_sqlWarnings->append(message);
    // Every message goes on to the earlier handler, recorded or not, so the normal output of the
    // test run is not lost.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
} // namespace

void TestShell::assetViewsFollowTheDatabase()
{
    storeTranslation(kEn);
    SchemaFixture fixture;
    // The two files share no client, site, location or asset number. Any row of the first database
    // that remained after the change could thus be recognised in the second.
    const QString first = fixture.createCurrent(QStringLiteral("first.db"));
    const QString second = fixture.createCurrent(QStringLiteral("second.db"));
    QVERIFY(fixture.execute(first, {QStringLiteral("INSERT INTO Client (Id,Name) VALUES (1,'First Client')"),
                                    QStringLiteral("INSERT INTO Site (Id,ClientId,Name) VALUES (10,1,'North')"),
                                    QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (100,10,'Ward')"),
                                    QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) VALUES (1,'Pump',100)")}));
    QVERIFY(fixture.execute(second, {QStringLiteral("INSERT INTO Client (Id,Name) VALUES (2,'Second Client')"),
                                     QStringLiteral("INSERT INTO Site (Id,ClientId,Name) VALUES (20,2,'East')"),
                                     QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (200,20,'Lab')"),
                                     QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) VALUES (7,'Monitor',200)"),
                                     QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) VALUES (8,'Scale',200)")}));
    QStringList warnings;
    // The list is set before the handler is installed, so the recorder can store from its first
    // call. It stays installed until the last window of this case has gone, because warnings of
    // this kind appear when things are torn down.
    g_sqlWarnings = &warnings;
    g_previousHandler = qInstallMessageHandler(recordSqlWarnings);

    auto window = makeWindow();
    window->show();
    auto* table = child<AssetTableView>(window.get(), "assetTableView");
    auto* tree = child<AssetTreeView>(window.get(), "assetTreeView");
    QVERIFY(table && tree);
    QVERIFY(!table->model() || table->model()->rowCount() == 0);

    auto* one = new SqliteDatabase;
    QCOMPARE(one->open(first, false), 0);
    QVERIFY(window->setDatabase(one));
    table->showAllAssets();
    QCOMPARE(table->model()->rowCount(), 1);
    // Weak pointers to both models and the selection model of the first database. All three must
    // be null after the change; a model left behind would still hold a query on the closed
    // connection.
    QPointer<QAbstractItemModel> firstTableModel = table->model();
    QPointer<QAbstractItemModel> firstTreeModel = tree->model();
    QPointer<QItemSelectionModel> firstSelection = table->selectionModel();

    auto* two = new SqliteDatabase;
    QCOMPARE(two->open(second, false), 0);
    QVERIFY(window->setDatabase(two));
    QVERIFY(!firstTableModel);
    QVERIFY(!firstTreeModel);
    QVERIFY(!firstSelection);

    // The tree shows the second database only, with the database item selected.
    auto* treeModel = qobject_cast<AssetTreeModel*>(tree->model());
    QVERIFY(treeModel);
    QVERIFY(tree->isHeaderHidden());
    QCOMPARE(treeModel->databaseIndex().data().toString(), QStringLiteral("second.db"));
    QCOMPARE(treeModel->rowCount(treeModel->databaseIndex()), 2);
    QCOMPARE(treeModel->index(0, 0, treeModel->databaseIndex()).data().toString(), QStringLiteral("Recycled"));
    QCOMPARE(treeModel->index(1, 0, treeModel->databaseIndex()).data().toString(), QStringLiteral("Second Client"));
    // Exactly one index may be selected. The comparison would fail if anything else in the tree
    // were selected along with the database item.
    QCOMPARE(tree->selectionModel()->selectedIndexes(), QModelIndexList{treeModel->databaseIndex()});
    QCOMPARE(tree->selectionModel()->model(), treeModel);
    // root, database, recycle bin, one client, site and location
    QCOMPARE(AssetTreeItem::registeredCount(), 6);
    // The items are registered by number and kind for the whole process, so client 1 of the first
    // database has to be gone from the register and not only from the view.
    QVERIFY(!AssetTreeItem::item(1, AssetTreeItem::Client));
    QVERIFY(AssetTreeItem::item(2, AssetTreeItem::Client));

    // The table reads the second database, with its delegates and row selection.
    auto* tableModel = qobject_cast<AssetQueryModel*>(table->model());
    QVERIFY(tableModel);
    QCOMPARE(table->assetModel(), tableModel);
    QCOMPARE(table->selectionModel()->model(), tableModel);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(qobject_cast<StatusDelegate*>(table->itemDelegateForColumn(1)));
    QVERIFY(qobject_cast<DateTimeDelegate*>(table->itemDelegateForColumn(4)));
    // The two date columns share one delegate object, so the pointers themselves are compared.
    QCOMPARE(table->itemDelegateForColumn(5), table->itemDelegateForColumn(4));
    table->showAllAssets();
    QCOMPARE(tableModel->rowCount(), 2);
    // An unusual width, so that it can be recognised in the stored bytes and in the next window
    // further down.
    table->setColumnWidth(2, 222);

    // New places of assets stored later reach the tree.
    QVERIFY(fixture.execute(second, {QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (201,20,'Store')")}));
    // Asset 8 is still at location 200 at this point. The new location 201 exists in the file but
    // holds no asset, so the notice must not bring it into the tree. After the update moves the
    // asset there, the same notice has to add it.
    currentDatabase()->notifyAssetAdded(8);
    QVERIFY(!treeModel->locationItem(201));
    QVERIFY(fixture.execute(second, {QStringLiteral("UPDATE Asset SET LocationId=201 WHERE Id=8")}));
    currentDatabase()->notifyAssetAdded(8);
    QVERIFY(treeModel->locationItem(201));

    // Closing keeps the column widths; the next window restores them.
    QVERIFY(window->close());
    window.reset();
    // The register outlives the windows. It has to be empty here, otherwise items of this window
    // would mix with those of the next.
    QCOMPARE(AssetTreeItem::registeredCount(), 0);
    Zv::Settings settings;
    const QByteArray state = settings.value(QStringLiteral("win/AssetTableView")).toByteArray();
    // The state holds four bytes per column, highest byte first: 56 bytes are fourteen such
    // values, and column 2 starts at byte 2 * 4 = 8. The width 222 is 0xde, hence "000000de".
    QCOMPARE(state.size(), 56);
    QCOMPARE(state.mid(8, 4).toHex(), QByteArray("000000de"));
    window = makeWindow();
    table = child<AssetTableView>(window.get(), "assetTableView");
    QCOMPARE(table->columnWidth(2), 222);
    // The last window goes while the recorder is still installed, so warnings from its destruction
    // are counted as well.
    window.reset();

    // The handler is put back before the list is checked. A failed check returns from the
    // function, and the recorder would otherwise stay installed with a pointer to a list that no
    // longer exists.
    qInstallMessageHandler(g_previousHandler);
    g_sqlWarnings = nullptr;
    QCOMPARE(warnings, QStringList());
}

void TestShell::translationList()
{
    QTemporaryDir dir;
    // Three of these names are translations, one of them in mixed case. The text file, the backup
    // and the folder made below must be left out, although the folder's name ends like a
    // translation.
    for (const char* name : {"orvalis_us.qm", "Orvalis_DE.qm", "orvalis_en.qm", "notes.txt", "orvalis_en.qm.bak"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.qm")));

    QList<TranslationEntry> entries;
    // An entry that is already in the list has to stay in front: the function appends and does not
    // clear. One kept entry and three files make the four expected.
    entries << TranslationEntry(QLocale::c(), QStringLiteral("kept"));
    translationFiles(dir.path(), entries);
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries.at(0).second, QStringLiteral("kept"));
    QCOMPARE(entries.at(1).second, dir.path() + QStringLiteral("/Orvalis_DE.qm"));
    QCOMPARE(entries.at(1).first.language(), QLocale::German); // the code's case does not matter
    QCOMPARE(entries.at(2).second, dir.path() + QStringLiteral("/orvalis_en.qm"));
    QCOMPARE(entries.at(2).first.language(), QLocale::English);
    QCOMPARE(entries.at(3).second, dir.path() + QStringLiteral("/orvalis_us.qm"));
    // "us" is a country and not a language code, so the American file gets the neutral locale.
    // dateFormatAndLocale() expects the same from a window.
    QCOMPARE(entries.at(3).first, QLocale::c());

    // A folder that does not exist adds nothing and is no error, which lets a program without
    // translations still start.
    QList<TranslationEntry> none;
    translationFiles(dir.filePath(QStringLiteral("missing")), none);
    QVERIFY(none.isEmpty());
}

void TestShell::languageDialogAndMenu()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Translations")));
    // All three are copies of the English file, because the dialog and the menu are checked only
    // for what they make of the names.
    for (const char* name : {"orvalis_us.qm", "orvalis_de.qm", "orvalis_en.qm"})
        QVERIFY(QFile::copy(QString::fromLatin1(ORVALIS_BIN_DIR "/Translations/orvalis_en.qm"),
                            dir.filePath(QStringLiteral("Translations/") + QString::fromLatin1(name))));
    QDir::setCurrent(dir.path());

    {
        DialogLanguage dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Please Select a Language"));
        auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("languageCombo"));
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // The file the language menu calls "English (American)" is offered under that name.
        QCOMPARE(items, QStringList() << QStringLiteral("German") << QStringLiteral("English")
                                      << QStringLiteral("English (American)"));
        // English is preselected although German comes first in the list, so accepting the dialog
        // unchanged gives English wherever that file exists.
        QCOMPARE(dialog.translationFile(), kEn);
        combo->setCurrentIndex(0);
        QCOMPARE(dialog.translationFile(), kDe);
    }

    // First start: the choice from the dialog is used and shown checked in the menu.
    ModalAnswerer answerer;
    // The function runs while the dialog is open inside the window's constructor. It picks the
    // first entry, German, and accepts, as a user would.
    answerer.answerWith([](QWidget* w) {
        auto* dialog = qobject_cast<DialogLanguage*>(w);
        QVERIFY(dialog);
        dialog->findChild<QComboBox*>()->setCurrentIndex(0);
        dialog->accept();
    });
    auto window = makeWindow();
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(languageMenu(window.get()),
             QStringList() << QStringLiteral("*German") << QStringLiteral("English") << QStringLiteral("English (American)"));
    QCOMPARE(applicationLocale()->language(), QLocale::German);

    // The choice is kept when it is made: a window that goes without its close (as after Exit)
    // does not lose it, and the next start does not ask again.
    window.reset();
    window = makeWindow();
    // Still one dialog in total: the second window took the stored language and did not ask.
    QCOMPARE(answerer.shownCount("DialogLanguage"), 1);
    QCOMPARE(languageMenu(window.get()),
             QStringList() << QStringLiteral("*German") << QStringLiteral("English") << QStringLiteral("English (American)"));
}

void TestShell::missingTranslationFolder()
{
    QTemporaryDir dir;
    // The temporary folder has no Translations folder in it, so every relative translation path
    // leads nowhere.
    QDir::setCurrent(dir.path());
    {
        DialogLanguage dialog;
        QCOMPARE(dialog.findChild<QComboBox*>()->count(), 0);
        QCOMPARE(dialog.translationFile(), QString());
    }
    // Accepting the empty dialog loads nothing and gives the neutral locale; with no entry
    // selected, nothing is stored at close and the question comes again next time.
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    auto window = makeWindow();
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(*applicationLocale(), QLocale::c());
    QVERIFY(applicationTranslator()->isEmpty());
    QVERIFY(languageMenu(window.get()).isEmpty());
    window->show();
    QVERIFY(window->close());
    // The absence of the key is what makes the next start ask again. An empty string stored under
    // it would make contains() true and fail here.
    QVERIFY(!Zv::Settings().contains(QStringLiteral("language/translation")));
}

void TestShell::restartQuestion()
{
    storeTranslation(kEn);
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QList<QAction*> entries = child<QMenu>(window.get(), "menuLanguage_Settings")->actions();
    QCOMPARE(entries.size(), 2);
    QAction* american = entries.at(1);
    QCOMPARE(american->text(), QStringLiteral("English (American)"));

    ModalAnswerer answerer;
    // No leaves the window open, but the choice has already been made: the entry is checked and
    // the language stored. Only the restart is declined.
    answerer.answer(QMessageBox::No);
    american->trigger();
    QCOMPARE(answerer.seenTexts(),
             QStringList() << QStringLiteral("The language will be changed next time Orvalis is started. Would you like to restart now?"));
    QVERIFY(american->isChecked());
    QVERIFY(!window->isRestartRequested());
    QVERIFY(window->isVisible());
    // Kept at once: the next start uses it however this one ends.
    QCOMPARE(Zv::Settings().value(QStringLiteral("language/translation")).toString(), kUs);

    // The entry is already the checked one from the first round. Triggering it again has to ask
    // again, so a user who first said No can still restart from the menu.
    answerer.answer(QMessageBox::Yes);
    american->trigger();
    QVERIFY(window->isRestartRequested());
    QVERIFY(!window->isVisible());
    QCOMPARE(Zv::Settings().value(QStringLiteral("language/translation")).toString(), kUs);
}

void TestShell::dateFormatAndLocale_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<int>("language");
    // Format and locale both follow from the stored path. The rows vary the folder, the case and
    // the language code to show which part of the path each of them depends on.
    QTest::newRow("english") << kEn << QStringLiteral("dd/MM/yyyy") << int(QLocale::English);
    QTest::newRow("american") << kUs << QStringLiteral("MM-dd-yyyy") << int(QLocale::C);
    // The folder plays no part: the American date format depends on the file name alone, and the
    // file need not exist.
    QTest::newRow("american_file_elsewhere") << QStringLiteral("other/orvalis_us.qm") << QStringLiteral("MM-dd-yyyy") << int(QLocale::C);
    // Here the case of the name does matter. In capitals it does not count as the American file,
    // so the date format stays dd/MM/yyyy, while the locale is neutral either way.
    QTest::newRow("upper_case_name") << QStringLiteral("Translations/ORVALIS_US.qm") << QStringLiteral("dd/MM/yyyy") << int(QLocale::C);
    // No German file is in the working folder for this row. The locale comes from the name, even
    // though there is no translation to load.
    QTest::newRow("german") << QStringLiteral("Translations/orvalis_de.qm") << QStringLiteral("dd/MM/yyyy") << int(QLocale::German);
}

void TestShell::dateFormatAndLocale()
{
    QFETCH(QString, translation);
    QFETCH(QString, dateFormat);
    QFETCH(int, language);
    storeTranslation(translation);
    auto window = makeWindow();
    QCOMPARE(window->dateFormat(), dateFormat);
    QCOMPARE(int(applicationLocale()->language()), language);
    // A path that names no menu entry selects none.
    const bool listed = translation == kEn || translation == kUs;
    QCOMPARE(window->findChild<QMenu*>(QStringLiteral("menuLanguage_Settings"))->actions().size(), 2);
    bool anyChecked = false;
    for (QAction* a : window->findChild<QMenu*>(QStringLiteral("menuLanguage_Settings"))->actions())
        anyChecked = anyChecked || a->isChecked();
    QCOMPARE(anyChecked, listed);
}

void TestShell::translationIsApplied()
{
    // This copy holds real translations made for the tests. cleanup() removes it again, so the
    // menu of later cases does not gain a third entry.
    QVERIFY(QFile::copy(QStringLiteral(ORVALIS_TEST_QM_DIR "/orvalis_de.qm"), kDe));
    storeTranslation(kDe);
    {
        auto window = makeWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Halvern Orvalis Version 2.6.2 (Deutsch)"));
        QCOMPARE(child<QMenu>(window.get(), "menuFile_2")->title(), QStringLiteral("Datei"));
        // The comment is part of the key: only the icon text carries this one.
        QCOMPARE(child<QAction>(window.get(), "actionDatabaseConnect")->iconText(), QStringLiteral("Mit entfernter Datenbank verbinden"));
        QCOMPARE(child<QAction>(window.get(), "actionDatabaseConnect")->text(), QStringLiteral("Connect to Database..."));
        // The dialog has the window as parent but lives on the stack. It is declared after the
        // window and so is destroyed first, before the window could try to delete it as a child.
        DialogAbout about(window.get());
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("labelAbout"))->text(),
                 QStringLiteral("Fassung 2.6.2\nCopyright 2017 Halvern. Alle Rechte vorbehalten."));
    }
    // A file that cannot be loaded leaves the texts untranslated; the locale still follows the name.
    storeTranslation(QStringLiteral("Translations/orvalis_fr.qm"));
    auto window = makeWindow();
    // The German texts loaded for the window before this one must be gone too. The English title
    // shows that a failed load leaves nothing of the last translation in use.
    QCOMPARE(window->windowTitle(), QStringLiteral("Halvern Orvalis V2.6.2"));
    QCOMPARE(applicationLocale()->language(), QLocale::French);
}

void TestShell::remoteWindowsRefuseClose()
{
    storeTranslation(kEn);
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QPointer<QWidget> first = new QWidget(window.get(), Qt::Window);
    QPointer<QWidget> second = new QWidget(window.get(), Qt::Window);
    // The connection actions are switched off first, so that the sweep's switching them on again
    // can be seen at the end of the case.
    window->enableConnectionActions(false);
    window->addRemoteWindow(first);
    window->addRemoteWindow(second);
    QCOMPARE(window->remoteWindowCount(), 2);

    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    // A refused close returns false and leaves the window visible. Each refusal shows one box, so
    // an answer is queued before each attempt that is expected to fail.
    QVERIFY(!window->close());
    QCOMPARE(answerer.boxesShown(),
             QStringList() << QStringLiteral("Exit Orvalis | Irvena remote connections are still active, please close the "
                                             "connections before closing Orvalis."));
    QVERIFY(window->isVisible());

    window->closeRemoteWindow(first);
    QVERIFY(first); // destroyed by the sweep, not at once
    answerer.answer(QMessageBox::Ok);
    QVERIFY(!window->close());
    // The sweep runs once a second, so 2500 milliseconds leave time for two ticks. The check
    // repeats until then and goes on as soon as the window is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!first, 2500);
    QVERIFY(second);
    QCOMPARE(window->remoteWindowCount(), 1);
    // One connection is still open, so the actions must stay disabled. They come back only when
    // the last remote window has been swept.
    QVERIFY(!child<QAction>(window.get(), "actionDatabaseConnect")->isEnabled());

    window->closeRemoteWindow(second);
    answerer.answer(QMessageBox::Ok);
    QVERIFY(!window->close()); // marked windows still count until the sweep
    QTRY_VERIFY_WITH_TIMEOUT(!second, 2500);
    QCOMPARE(window->remoteWindowCount(), 0);
    for (const char* name : {"actionDatabaseConnect", "actionExit_application"})
        QVERIFY2(child<QAction>(window.get(), name)->isEnabled(), name);
    // Import and export need a database, which this window has not.
    for (const char* name : {"actionImport", "actionExportDatabase"})
        QVERIFY2(!child<QAction>(window.get(), name)->isEnabled(), name);
    // Three attempts were refused with a box. The close that follows has no answer queued and must
    // go through without a question.
    QCOMPARE(answerer.answered(), 3);
    QVERIFY(window->close());
}

void TestShell::remoteWindowSweep()
{
    storeTranslation(kEn);
    auto window = makeWindow();
    // A window closed by a direct sweep is destroyed while its entry still counts.
    int countSeenByDestructor = -1;
    QPointer<QWidget> remote = new QWidget(window.get(), Qt::Window);
    // The plain pointer lets the handler below reach the window without holding the unique pointer
    // itself.
    MainWindow* w = window.get();
    // Asks for the count at the very moment the remote window is destroyed. The expected 1 shows
    // that the widget goes first and its entry afterwards; -1 would mean that the handler never
    // ran.
    connect(remote.data(), &QObject::destroyed, [&countSeenByDestructor, w]() { countSeenByDestructor = w->remoteWindowCount(); });
    window->addRemoteWindow(remote);
    window->updateRemoveRemoteMode(); // open windows are left alone
    QVERIFY(remote);
    window->closeRemoteWindow(remote);
    window->updateRemoveRemoteMode();
    QVERIFY(!remote);
    QCOMPARE(countSeenByDestructor, 1);
    QCOMPARE(window->remoteWindowCount(), 0);

    // A window that was never registered is entered marked and goes with the next tick of the
    // window's one-second sweep.
    QPointer<QWidget> stray = new QWidget(window.get(), Qt::Window);
    window->closeRemoteWindow(stray);
    QCOMPARE(window->remoteWindowCount(), 1);
    // The timer has no name to search for, so it is recognised by what it does: a direct child of
    // the window that is active, repeats and fires every 1000 milliseconds. A change of the
    // interval has to be made here too.
    QTimer* sweep = nullptr;
    for (QTimer* timer : window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->interval() == 1000 && timer->isActive() && !timer->isSingleShot())
            sweep = timer;
    }
    QVERIFY(sweep);
    // No events have been processed since the window was marked, so no tick can have taken it yet.
    // This separates the timed sweep from an immediate deletion.
    QVERIFY(stray);
    // Waits for the tick itself and not for a fixed time. On a slow machine the case then takes
    // longer instead of failing, up to the limit of 60000 milliseconds.
    QSignalSpy ticks(sweep, &QTimer::timeout);
    QVERIFY(ticks.wait(60000));
    QTRY_VERIFY_WITH_TIMEOUT(!stray, 60000);
    QCOMPARE(window->remoteWindowCount(), 0);
}

void TestShell::destructorDestroysRemoteWindows()
{
    storeTranslation(kEn);
    auto window = makeWindow();
    // These windows have no parent on purpose. Qt would destroy children of the main window by
    // itself, so only without a parent does their end show that the destructor looks after its
    // list.
    QPointer<QWidget> open = new QWidget(nullptr, Qt::Window);
    QPointer<QWidget> marked = new QWidget(nullptr, Qt::Window);
    window->addRemoteWindow(open);
    // This window is never added, only closed, which enters it already marked. The destructor is
    // thus tested with one open entry and one that waits for the sweep.
    window->closeRemoteWindow(marked);
    window.reset();
    QVERIFY(!open);
    QVERIFY(!marked);
    QVERIFY(!mainWindow());
}

void TestShell::aboutBox()
{
    DialogAbout about;
    QCOMPARE(about.size(), QSize(400, 327));
    QCOMPARE(about.maximumSize(), QSize(500, 500));
    QCOMPARE(about.windowTitle(), QStringLiteral("About Orvalis"));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("labelAbout"))->text(),
             QStringLiteral("Version 2.6.2\nCopyright 2017 Halvern. All rights reserved."));
    QVERIFY(!about.findChild<QLabel*>(QStringLiteral("label"))->text().isEmpty());
    // The picture is painted as the texture of the background brush. Its size has to match the
    // dialog's starting size, because a texture is repeated where the area is larger.
    const QBrush background = about.palette().brush(about.backgroundRole());
    QCOMPARE(background.textureImage().size(), QSize(400, 327));
    QVERIFY(about.grab().save(TestHarness::rootDir() + QStringLiteral("/shell-about.png")));
    // Asks for more than the maximum to show that the limit takes effect: 800 by 800 becomes 500
    // by 500.
    about.resize(800, 800);
    QCOMPARE(about.size(), QSize(500, 500));
}

void TestShell::validLineEdit()
{
    ValidLineEdit edit;
    QIntValidator validator(0, 100);
    const QString red = QStringLiteral("border: 2px solid red;");
    ModalAnswerer answerer;

    // Without a validator nothing is checked.
    edit.setText(QStringLiteral("abc"));
    edit.validateInput();
    QCOMPARE(edit.styleSheet(), QString());

    edit.setValidator(&validator, QStringLiteral("Enter a number from 0 to 100"));
    // 1000 has more digits than the upper limit 100, so the validator calls it invalid and not
    // merely unfinished. setText() accepts it all the same; the check happens only in
    // validateInput().
    edit.setText(QStringLiteral("1000"));
    answerer.answer(QMessageBox::Ok);
    edit.validateInput();
    QCOMPARE(edit.styleSheet(), red);
    QCOMPARE(answerer.seenTexts(), QStringList() << QStringLiteral("Enter a number from 0 to 100"));

    edit.setText(QString()); // intermediate clears the frame like a valid text
    edit.validateInput();
    QCOMPARE(edit.styleSheet(), QString());

    edit.setValidator(&validator, QString()); // no message: only the frame
    edit.setText(QStringLiteral("1000"));
    edit.validateInput();
    QCOMPARE(edit.styleSheet(), red);
    // Still the one message from the earlier check, so the empty text opened no second box.
    QCOMPARE(answerer.seenTexts().size(), 1);

    // Finishing an edit validates.
    edit.setText(QStringLiteral("42"));
    // A line edit reports the end of editing by Return only for text its validator accepts, as 42
    // is here. The red frame from the step before has to disappear without a direct call to
    // validateInput().
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.styleSheet(), QString());

    // After removing the validator the frame keeps its last state.
    edit.setText(QStringLiteral("1000"));
    edit.validateInput();
    QCOMPARE(edit.styleSheet(), red);
    edit.setValidator(nullptr, QString());
    edit.setText(QStringLiteral("7"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.styleSheet(), red);
    // No box came up that the case had not prepared for, in particular none after the validator
    // was removed.
    QCOMPARE(answerer.unanswered(), 0);
}

// The data folder, with the remembered database and the log, on a file system mounted read-only
// in a mount namespace of the program's own (root ignores file modes): the program says at
// once which database cannot be written, says once on standard error that it keeps no log, and
// runs on.
void TestShell::readOnlyDataFolder()
{
    // Runs the harmless command "true" in a mount namespace first, to learn whether this machine
    // permits one. A missing tool and a refused permission both end in a skip.
    QProcess check;
    check.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")});
    if (!check.waitForFinished(30000) || check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
        QSKIP("no mount namespace can be made here");

    storeTranslation(kEn);
    const QString base = TestHarness::rootDir() + QStringLiteral("/read-only-data");
    const QString folder = base + QStringLiteral("/Halvern/Orvalis V2");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Databases")));
    SchemaFixture fixture;
    // The database is built in the fixture's own place and copied into the data folder while that
    // can still be written. It becomes read-only only later, inside the child's namespace.
    const QString made = fixture.createCurrent(QStringLiteral("made.db"));
    QVERIFY2(!made.isEmpty(), qPrintable(fixture.lastError()));
    const QString file = folder + QStringLiteral("/Databases/orvalis.db");
    // QFile::copy() does not overwrite, so a file left by an earlier run has to go first.
    QFile::remove(file);
    QVERIFY(QFile::copy(made, file));
    {
        Zv::Settings settings;
        // Names the file as the database to reopen, so that the program meets the unwritable
        // database at its start and without any user action.
        settings.setValue(QStringLiteral("db/current/type"), 0);
        settings.setValue(QStringLiteral("db/current/fileName"), file);
        settings.sync();
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORVALIS_DATA_HOME"), base);
    env.insert(QStringLiteral("XDG_DATA_HOME"), base);
    // The argument after the script becomes $0, here the data folder, and the rest, the program,
    // becomes $@. Binding the folder onto itself turns it into a mount that can be made read-only
    // on its own. The final exec replaces the shell, so output and exit code are those of the
    // program.
    const QString script = QStringLiteral("mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$@\"");
    const TestHarness::ChildResult r = TestHarness::runProgram(
        QStringLiteral("unshare"),
        {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script, base, QStringLiteral(ORVALIS_PROBE)},
        env, m_work->path());
    QVERIFY2(r.finished, r.err.constData());
    const QString out = QString::fromLocal8Bit(r.out);
    const QString err = QString::fromLocal8Bit(r.err);
    // In the program's own sentence, SQLite's words behind Show Details.
    QVERIFY2(out.contains(QStringLiteral("box: The database %1 cannot be written.\n\n").arg(file)), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("make the database's file and its folder writable, then open it again. "
                                         "[details: attempt to write a readonly database]")),
             qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("database: ") + file), qPrintable(out));
    QVERIFY2(out.endsWith(QStringLiteral("exit 0\n")), qPrintable(out));
    QCOMPARE(r.exitCode, 0);
    // Counted and not just searched for: every later log line fails in the same way, but the
    // notice may come only once.
    QCOMPARE(err.count(QStringLiteral("Orvalis: the log ")), 1);
    QVERIFY2(err.contains(QStringLiteral("Orvalis: the log %1/debug_output.html cannot be written").arg(folder)),
             qPrintable(err));
    // Nothing was written there.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
}

// The language question and the report dialogs are wide enough for their whole titles.
void TestShell::titlesFitTheirDialogs()
{
    DialogLanguage language;
    language.show();
    QVERIFY(QTest::qWaitForWindowExposed(&language));
    QCOMPARE(language.windowTitle(), QStringLiteral("Please Select a Language"));
    // Measured after the dialog is on screen, since its final width is settled only when it is
    // shown.
    QVERIFY2(language.width() >= Zv::titleBarWidth(language.windowTitle()), qPrintable(QString::number(language.width())));

    // The title depends on the level, so each level is measured with a fresh dialog of its own.
    for (int level : {int(Zv::Message::Info), int(Zv::Message::Warning), int(Zv::Message::Critical),
                      int(Zv::Message::Fatal)}) {
        Zv::DialogMessage report;
        report.prepare(level, 3, QString());
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        QVERIFY2(report.width() >= Zv::titleBarWidth(report.windowTitle()), qPrintable(report.windowTitle()));
    }
    // Room for more than the text alone.
    QVERIFY(Zv::titleBarWidth(QStringLiteral("Warning Message"))
            > QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Warning Message")) + 100);
}

// scripts/run.sh in a copy of the tree's top with stand-ins for the package check, cmake and the
// program: the build is configured on the first start and after a build file changed, and
// built incrementally on every start.
void TestShell::runScriptConfiguresOnlyWhenNeeded()
{
    QTemporaryDir top(TestHarness::rootDir() + QStringLiteral("/run-script-XXXXXX"));
    QVERIFY(top.isValid());
    const QString root = top.path();
    auto write = [](const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return false;
        file.close();
        return file.setPermissions(file.permissions() | QFile::ExeOwner);
    };
    QVERIFY(QDir().mkpath(root + QStringLiteral("/scripts")));
    QVERIFY(QFile::copy(QStringLiteral(ORVALIS_SOURCE_DIR "/scripts/run.sh"), root + QStringLiteral("/scripts/run.sh")));
    QVERIFY(write(root + QStringLiteral("/scripts/install-deps.sh"), "true\n"));
    QVERIFY(write(root + QStringLiteral("/CMakeLists.txt"), "project(x)\n"));
    // The stand-in cmake notes each call; a configure leaves a cache, a build the program.
    QVERIFY(write(root + QStringLiteral("/fake/cmake"),
                  "#!/bin/sh\n"
                  "echo \"$1\" >> \"$LOG\"\n"
                  "if [ \"$1\" = -S ]; then mkdir -p \"$4\" && echo cache > \"$4/CMakeCache.txt\"; fi\n"
                  "if [ \"$1\" = --build ]; then mkdir -p \"$2/bin\" && printf '#!/bin/sh\\necho started\\n' > \"$2/bin/orvalis\""
                  " && chmod +x \"$2/bin/orvalis\"; fi\n"));
    const QString config = root + QStringLiteral("/config/Halvern/Orvalis V2.conf");
    QVERIFY(write(config, "[db]\ncurrent\\type=0\n"));
    const QString log = root + QStringLiteral("/cmake.log");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), root + QStringLiteral("/fake:") + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("LOG"), log);
    env.insert(QStringLiteral("ORVALIS_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("ORVALIS_DATA_HOME"), root + QStringLiteral("/data"));
    // A build folder set in the tester's own environment would move the build elsewhere, and the
    // cache is looked for below in build/release.
    env.remove(QStringLiteral("ORVALIS_BUILD_DIR"));
    auto start = [&]() {
        const TestHarness::ChildResult r = TestHarness::runProgram(
            QStringLiteral("bash"), {root + QStringLiteral("/scripts/run.sh")}, env, root);
        return r.finished && r.exitCode == 0 && r.out == "started\n";
    };
    // Returns the first argument of each cmake call since the last time it was asked. The log is
    // deleted after reading, so each comparison covers one start only.
    auto calls = [&log]() {
        QFile file(log);
        file.open(QIODevice::ReadOnly);
        const QByteArray text = file.readAll();
        QFile::remove(log);
        return QString::fromLatin1(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    QVERIFY(start());
    QCOMPARE(calls(), QStringList({"-S", "--build"}));
    QVERIFY(start());
    QCOMPARE(calls(), QStringList({"--build"}));

    // A build file newer than the cache: configured again.
    QFile cache(root + QStringLiteral("/build/release/CMakeCache.txt"));
    QVERIFY(cache.open(QIODevice::ReadWrite));
    // Ages the cache by a minute instead of touching the build file. The difference is then clear
    // even where file times are coarse, and the test need not wait.
    QVERIFY(cache.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    cache.close();
    QVERIFY(start());
    QCOMPARE(calls(), QStringList({"-S", "--build"}));
    QVERIFY(start());
    // The configure run in between wrote the cache anew, so it is newer than the build file again
    // and one change leads to one configuration only.
    QCOMPARE(calls(), QStringList({"--build"}));
}

// The program's start places a starting template for every instrument family in a data folder
// without templates, and leaves a folder holding a user's own template as it is.
void TestShell::startUpPlacesStartingTemplates()
{
    storeTranslation(kEn);
    const QString templates = TestHarness::childDataFolder() + QStringLiteral("/Certificates/Templates");
    // Earlier child runs share this data folder and may have left templates in it. Removing them
    // gives the start an empty place to fill.
    QDir(templates).removeRecursively();
    TestHarness::ChildResult r = runProgram(QStringList());
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, 0);
    // One check per family from the program's own table, so a new family is covered without a
    // change here. A failure names the folder that lacks its template.
    for (const CertificateFamilies::Row& row : CertificateFamilies::rows)
        QVERIFY2(QFile::exists(templates + QLatin1Char('/') + QLatin1String(row.folder)
                               + QStringLiteral("/Standard (English)/template.html")),
                 row.folder);

    QDir(templates).removeRecursively();
    // A template under another name than the supplied one, in one family only. The start must add
    // nothing beside it and must not change its text.
    const QString own = templates + QStringLiteral("/Halvern Presk/Mine (English)/template.html");
    QVERIFY(QDir().mkpath(QFileInfo(own).path()));
    QFile file(own);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<p>mine</p>");
    file.close();
    r = runProgram(QStringList());
    QVERIFY2(r.finished, r.err.constData());
    // Only the user's own folder may be listed, so a supplied template placed next to it would
    // fail here.
    QCOMPARE(QDir(templates + QStringLiteral("/Halvern Presk")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"Mine (English)"});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("<p>mine</p>"));
    // Every other family, whose folder holds no template, has the starting one.
    for (const CertificateFamilies::Row& row : CertificateFamilies::rows)
        QCOMPARE(QFile::exists(templates + QLatin1Char('/') + QLatin1String(row.folder)
                               + QStringLiteral("/Standard (English)/template.html")),
                 QLatin1String(row.folder) != QLatin1String("Halvern Presk"));
}

void TestShell::startOnAFullDataFolder_data()
{
    QTest::addColumn<QString>("level"); // the room left, in KiB, or "read-only"
    QTest::addColumn<QString>("reason");
    // The system's own text for the error, which the program is expected to pass on to the user in
    // its message.
    const QString full = QStringLiteral("No space left on device");
    QTest::newRow("full") << QStringLiteral("0") << full;
    QTest::newRow("4_KiB_left") << QStringLiteral("4") << full;
    QTest::newRow("40_KiB_left") << QStringLiteral("40") << full;
    QTest::newRow("read-only") << QStringLiteral("read-only") << QStringLiteral("Read-only file system");
}

// A first start on a data folder whose disk is full or read-only says once, over its window,
// that the starting certificate templates could not be written, where and why, and goes on; the
// next start, with room, writes every family's template whole and says nothing of templates.
void TestShell::startOnAFullDataFolder()
{
    QFETCH(QString, level);
    QFETCH(QString, reason);
    storeTranslation(kEn);
    // Each row has its own base folder, so what one row leaves behind cannot help the next.
    const QString base = TestHarness::rootDir() + QStringLiteral("/small-disk-") + level;
    QVERIFY(QDir().mkpath(base));
    const TestHarness::ChildResult r =
        TestHarness::runChild(QStringLiteral("startOnASmallDisk"), {level, base, m_work->path()}, 300000);
    QVERIFY(r.finished);
    // 77 is the child's sign that no file system could be mounted, and its output then holds the
    // reason. Any other code except 0 is a failure.
    if (r.exitCode == 77)
        QSKIP(r.out.constData());
    const QString out = QString::fromLocal8Bit(r.out);
    QVERIFY2(r.exitStatus == QProcess::NormalExit && r.exitCode == 0, qPrintable(out + QString::fromLocal8Bit(r.err.right(3000))));
    // The expected sentence stops before the list of families, because the text is matched as the
    // beginning of a longer line.
    const QString told = QStringLiteral("report: The certificate templates that come with the program could not be written to "
                                        "%1/Halvern/Orvalis V2/Certificates/Templates: %2. Until they are, no certificate "
                                        "can be made for ")
                             .arg(base, reason);
    const QStringList lines = out.split(QLatin1Char('\n'));
    // Two checks on purpose: the first allows only one template report in any wording, the second
    // requires that it names the right folder and reason. Together they rule out a second,
    // different message.
    QCOMPARE(lines.filter(QStringLiteral("first: report: The certificate templates")).size(), 1);
    QVERIFY2(lines.filter(QStringLiteral("first: ") + told).size() == 1, qPrintable(out));
    QVERIFY2(lines.contains(QStringLiteral("first: exit 0")), qPrintable(out));
    QVERIFY2(lines.filter(QStringLiteral("second: report: The certificate templates")).isEmpty(), qPrintable(out));
    QVERIFY2(lines.contains(QStringLiteral("second: exit 0")), qPrintable(out));
    // All ten templates have to be whole after the second start. One that the first start could
    // only write in part would be printed as "differs" and lower the count.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^template .*: whole$"))).size(), 10);
}

TestHarness::ChildResult TestShell::runProgram(const QStringList& args, const QString& mode)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child needs no display of its own with this platform plugin.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Its own data folder, so that its log does not overwrite ours; the settings are shared.
    env.insert(QStringLiteral("ORVALIS_DATA_HOME"), TestHarness::rootDir() + QStringLiteral("/child-data"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), TestHarness::rootDir() + QStringLiteral("/child-data"));
    if (!mode.isEmpty())
        env.insert(QStringLiteral("ORVALIS_PROBE_MODE"), mode);
    // The child gets the same working folder as the cases, because it too looks for its
    // translations there.
    return TestHarness::runProgram(QStringLiteral(ORVALIS_PROBE), args, env, m_work->path());
}

void TestShell::versionOption_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("shown");
    QTest::newRow("-version") << QStringList{"-version"} << true;
    QTest::newRow("-v") << QStringList{"-v"} << true;
    QTest::newRow("--version") << QStringList{"--version"} << true;
    QTest::newRow("--v") << QStringList{"--v"} << true;
    // The option is recognised in any case, with one dash or two, and as the long word or the
    // single letter. The rows from "-versions" on are near misses: a longer word, and the option
    // in second place.
    QTest::newRow("-V") << QStringList{"-V"} << true;
    QTest::newRow("--VERSION_with_more") << QStringList{"--VERSION", "ignored"} << true;
    QTest::newRow("-versions") << QStringList{"-versions"} << false;
    QTest::newRow("second_argument") << QStringList{"file.txt", "-version"} << false;
    // An empty first argument still takes the first place, so the option behind it is not looked
    // at.
    QTest::newRow("empty_first") << QStringList{"", "-v"} << false;
    QTest::newRow("none") << QStringList() << false;
}

void TestShell::versionOption()
{
    QFETCH(QStringList, args);
    QFETCH(bool, shown);
    // The program's own name is put in front, because the function expects the full list as Qt
    // gives it. In "file.txt -version" the option is then at position 2 and not 1, and does not
    // count.
    QCOMPARE(versionOptionGiven(QStringList{"orvalis"} + args), shown);

    storeTranslation(kEn);
    const TestHarness::ChildResult r = runProgram(args);
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 0);
    const QString out = QString::fromLocal8Bit(r.out);
    QFile log(TestHarness::childDataFolder() + QStringLiteral("/debug_output.html"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The version is shown without a normal start, so the start line must be missing from the
    // child's log exactly when the option was recognised.
    QCOMPARE(log.readAll().contains("Starting Orvalis"), !shown);
    if (shown) {
        QCOMPARE(out, QStringLiteral("Orvalis Version: 2.6.2 Build number: 0000\nsplash\nbox: Orvalis Version: 2.6.2 / Build number: 0000\n"));
        // Nothing was saved.
        QCOMPARE(Zv::Settings().allKeys(), QStringList() << QStringLiteral("language/translation"));
    } else {
        // Starts that do not ask for the version run to the end. The saved window state in the
        // next line shows that such a start went through an ordinary close.
        QCOMPARE(out, QStringLiteral("splash\nwindow: Halvern Orvalis V2.6.2 | dates dd/MM/yyyy | main windows 1\nexit 0\n"));
        QVERIFY(Zv::Settings().contains(QStringLiteral("win/MainWindowState")));
    }
}

void TestShell::versionOptionAsksNoLanguage_data()
{
    QTest::addColumn<QString>("option");
    for (const char* option : {"-version", "-v", "--version", "--v"})
        QTest::newRow(option) << QString::fromLatin1(option);
}

// At the very first start (nothing stored) the version is printed and shown without a question;
// nothing is stored, so the first real start asks for the language.
void TestShell::versionOptionAsksNoLanguage()
{
    QFETCH(QString, option);
    // No language is stored beforehand, unlike in most cases. init() has emptied the store, so the
    // child is in the position of a very first start.
    TestHarness::ChildResult r = runProgram(QStringList{option});
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromLocal8Bit(r.out),
             QStringLiteral("Orvalis Version: 2.6.2 Build number: 0000\nsplash\nbox: Orvalis Version: 2.6.2 / Build number: 0000\n"));
    QCOMPARE(Zv::Settings().allKeys(), QStringList());

    // The same empty store, now without the option. Only the beginning of the output is compared,
    // since the case is about the question being asked.
    r = runProgram(QStringList());
    QVERIFY2(r.finished, r.err.constData());
    QVERIFY2(QString::fromLocal8Bit(r.out).startsWith(QStringLiteral("splash\nlanguage dialog: English, English (American)\n")),
             r.out.constData());
}

void TestShell::exceptionInEventHandlerShowsBox()
{
    storeTranslation(kEn);
    // In this mode the probe throws from inside an event handler. The error must end in the two
    // boxes below and the program must still leave normally with 0.
    const TestHarness::ChildResult r = runProgram(QStringList(), QStringLiteral("throw"));
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromLocal8Bit(r.out),
             QStringLiteral("splash\nwindow: Halvern Orvalis V2.6.2 | dates dd/MM/yyyy | main windows 1\n"
                            "box: probe failure\nbox: Exception thrown\nexit 0\n"));
}

void TestShell::restartBuildsNewWindow()
{
    storeTranslation(kEn);
    const TestHarness::ChildResult r = runProgram(QStringList(), QStringLiteral("restart"));
    QVERIFY2(r.finished, r.err.constData());
    QCOMPARE(r.exitCode, 0);
    // A second splash and a new window with the new translation; the old window was gone
    // before the new one was built.
    QCOMPARE(QString::fromLocal8Bit(r.out),
             QStringLiteral("splash\nwindow: Halvern Orvalis V2.6.2 | dates dd/MM/yyyy | main windows 1\n"
                            "box: The language will be changed next time Orvalis is started. Would you like to restart now?\n"
                            "splash\nwindow: Halvern Orvalis V2.6.2 | dates MM-dd-yyyy | main windows 1\nexit 0\n"));
    QCOMPARE(Zv::Settings().value(QStringLiteral("language/translation")).toString(), kUs);
}

void TestShell::escapingExceptionGivesFailureCode_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("logged");
    // The logged texts are compared letter for letter with what the program writes, so a change of
    // wording there has to be made here as well.
    QTest::newRow("normal_end") << 0 << 0 << QString();
    QTest::newRow("std_exception") << 1 << 1 << QStringLiteral("Caught std::exception!");
    QTest::newRow("other_exception") << 2 << 1 << QStringLiteral("Caught unknown excpetion!");
}

void TestShell::escapingExceptionGivesFailureCode()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(QString, logged);
    // Earlier rows write to the same log, so the new entry is found by its count: one more after
    // an exception, the same number after a normal end.
    const int before = logText().count(QStringLiteral("Caught "));
    const int result = runGuarded([kind]() {
        if (kind == 1)
            throw std::runtime_error("boom");
        // An int is not derived from std::exception, so it reaches the handler for everything
        // else. It gives the same code 1 but a different line in the log.
        if (kind == 2)
            throw 7;
    });
    QCOMPARE(result, code);
    const QString log = logText();
    if (logged.isEmpty()) {
        QCOMPARE(log.count(QStringLiteral("Caught ")), before);
    } else {
        QCOMPARE(log.count(QStringLiteral("Caught ")), before + 1);
        QVERIFY(log.contains(logged));
        QVERIFY(log.lastIndexOf(QStringLiteral("[Critical]")) >= 0);
    }
}

void TestShell::frameworkMessages()
{
    // Debug output is off, as it is for a user who did not switch it on.
    const bool debugWas = OrvalisMsg::instance()->debugMessagesEnabled();
    OrvalisMsg::instance()->enableDebugMessages(false);
    // The handler under test is installed only around the three messages, and the one found here
    // is kept so that it can be put back.
    const QtMessageHandler previous = qInstallMessageHandler(qtMessageHandler);
    ReportCapture cap;
    qWarning("framework warning 4711");
    qDebug("framework debug 4712");
    qCritical("framework critical 4713");
    // Handler and debug switch are restored before the checks begin. A failed check leaves the
    // function at once, and later cases would otherwise run with the wrong handler.
    qInstallMessageHandler(previous);
    OrvalisMsg::instance()->enableDebugMessages(debugWas);

    const QString log = logText();
    QVERIFY(log.contains(QStringLiteral("framework warning 4711")));
    QVERIFY(!log.contains(QStringLiteral("framework debug 4712"))); // debug output is off
    QVERIFY(log.contains(QStringLiteral("framework critical 4713")));
    // Of the three messages only the critical one becomes a report. The warning goes to the log
    // alone, and the debug line to neither.
    QCOMPARE(cap.count(), 1);
    QVERIFY(cap.has(4, 0));
    QCOMPARE(cap.reports().at(0).text, QStringLiteral("framework critical 4713"));
}

// The class with Q_OBJECT is declared in this source and not in a header, so the generated code is
// included below it, where the class is already known.
ORVALIS_TEST_MAIN(TestShell)
#include "tst_shell.moc"
