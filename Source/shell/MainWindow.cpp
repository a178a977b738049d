#include "shell/MainWindow.h"

#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "sequences/DialogGlobalTestSequences.h"
#include "shell/AssetTabServices.h"
#include "shell/RemoteControlServices.h"
#include "shell/CertificateServices.h"
#include "shell/EsaStepEditorServices.h"
#include "shell/NibpStepEditorServices.h"
#include "shell/InfusionUploadServices.h"
#include "shell/InfusionExportServices.h"
#include "shell/ResultViewerServices.h"
#include "shell/SimulatorStepEditorServices.h"
#include "shell/Dx7ResultViewServices.h"
#include "assets/AssetManager.h"
#include "assets/AssetDetailsTab.h"
#include "assets/AssetQueryModel.h"
#include "assets/AssetSearch.h"
#include "assets/AssetTabs.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTreeItem.h"
#include "assets/AssetTreeModel.h"
#include "assets/AssetTreeView.h"
#include "assets/DeclaredConnection.h"
#include "assets/DateTimeDelegate.h"
#include "assets/StatusDelegate.h"
#include "database/ComparisonAlertThresholds.h"
#include "database/Database.h"
#include "database/RememberedDatabase.h"
#include "shell/CheckForUpdates.h"
#include "shell/DialogSettings.h"
#include "shell/DialogLanguage.h"
#include "shell/OrvalisSquishHelper.h"
#include "shell/ShellResources.h"
#include "shell/TranslationFiles.h"
#include "core/Version.h"
#include "shell/VersionBox.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"
#include "support/WindowGeometry.h"
#include "assets/Corvane.h"
#include "testerdata/PnqTestElementDetails.h"

#include "ui_MainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTranslator>

namespace {
const char* const kDefaultTranslation = "Translations/orvalis_en.qm";

// Left dock with the asset browser (253 x 650), bottom dock with the asset details
// (643 x 428), central area 643 x 218, main tool bar at the top.
const char* const kDefaultState =
    "000000ff00000000fd0000000200000000000000fd0000028afc0200000001fb0000002000620072006f0077007300650053006500610072"
    "006300680044006f0063006b01000000320000028a0000007700ffffff0000000300000283000001acfc0100000001fb0000002000610073"
    "00730065007400440065007400610069006c00730044006f0063006b010000010100000283000001e800ffffff00000283000000da000000"
    "01000000040000000100000002fc0000000100000002000000010000000e0074006f006f006c0042006100720100000000ffffffff000000"
    "0000000000";
} // namespace

MainWindow::MainWindow()
    : MainWindowBase(nullptr, Qt::WindowFlags())
    , m_ui(new Ui::MainWindow)
{
    setMainWindow(this);
    initShellResources();
    m_squishHelper = new OrvalisSquishHelper(this);

    Zv::Settings settings;
    Zv::installMessageHandler(OrvalisMsg::instance(), this);
    OrvalisMsg::instance()->enableTraceMessages(settings.value(QStringLiteral("LogSettings/OutputTraceMessages"), false).toBool());
    OrvalisMsg::instance()->enableDebugMessages(settings.value(QStringLiteral("LogSettings/OutputDebugMessages"), false).toBool());

    // The version option shows the version and ends the program without asking anything: the
    // language of a first start is asked at the first real start.
    const bool versionOnly = versionOptionGiven(QCoreApplication::arguments());
    bool languageAsked = false;
    const QString translation = chooseTranslation(!versionOnly, languageAsked);
    // A file that cannot be loaded leaves the texts untranslated.
    applicationTranslator()->load(translationFilePath(translation));
    setApplicationLocale(localeOfTranslationFile(translation));
    if (translation.contains(QLatin1String("orvalis_us.qm")))
        setDateFormat(QStringLiteral("MM-dd-yyyy"));

    if (versionOnly)
        showVersionBoxAndExit(this);

    registerAssetTabServices();
    registerEsaStepEditorServices();
    registerNibpStepEditorServices();
    registerSimulatorStepEditors();
    registerInfusionUploadServices();
    registerInfusionExportServices();
    registerCertificateServices();
    registerResultViewerServices();
    registerRemoteControlServices();
    registerDx7ResultViewServices();
    m_ui->setupUi(this);
    // The asset table's tool bar shows every action it holds, none behind an extension button:
    // the table is never lower than the bar (a large desktop font makes the window's parts taller).
    const auto keepToolBarWhole = [this]() { m_ui->toolBar2->setMinimumHeight(m_ui->toolBar2->sizeHint().height()); };
    for (QAction* action : m_ui->toolBar2->actions())
        connect(action, &QAction::changed, this, keepToolBarWhole, Qt::QueuedConnection);
    keepToolBarWhole();

    m_languageGroup = new QActionGroup(this);
    m_languageGroup->setExclusive(true);
    fillLanguageMenu(translation);
    // The language given at the first start is kept at once, not only by an ordinary close.
    if (languageAsked)
        keepLanguageChoice();
    connect(m_languageGroup, &QActionGroup::triggered, this, &MainWindow::languageChanged);
    connect(m_ui->actionTestInstruments, &QAction::triggered, this, &MainWindow::onTestInstruments);
    connect(m_ui->actionDownload, &QAction::triggered, this, &MainWindow::onDownload);

    restoreLayout();
    {
        Zv::Settings settings;
        const QVariant tableState = settings.value(QStringLiteral("win/AssetTableView"));
        if (!tableState.isNull())
            m_ui->assetTableView->restoreState(tableState.toByteArray());
        const QVariant tabsState = settings.value(QStringLiteral("win/AssetTabs"));
        if (!tabsState.isNull())
            m_ui->assetTabs->restoreState(tabsState.toByteArray());
        ComparisonAlertThresholds::loadFromSettings();
    }

    // The search form and the table outlive every database: connected once.
    connect(m_ui->assetSearch, &AssetSearch::searchAssets, m_ui->assetTableView, &AssetTableView::showSearchResults);
    // The form's needs are known once it is shown with its style.
    connect(m_ui->assetTabWidget, &QTabWidget::currentChanged, this, &MainWindow::fitSearchDock);

    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);

    // The title without a database; the database's own names it as File > Connect does.
    setWindowTitle(tr("Halvern Orvalis V%1", "Title of the main window; %1 is the version number").arg(applicationVersion()));
    // The database remembered when it was last connected; when there is none, or it cannot be
    // used, the database layer has already said why and the window starts without one.
    if (Database* database = openLastDatabase())
        setDatabase(database);
    else
        enableDatabaseActions(false);

    connectCommands();

    m_remoteTimer = new QTimer(this);
    connect(m_remoteTimer, &QTimer::timeout, this, &MainWindow::updateRemoveRemoteMode);
    m_remoteTimer->start(1000);

    connect(m_ui->actionCheck_for_updates, &QAction::triggered, this, &MainWindow::onCheckForUpdates);
    connect(m_ui->actionSettings, &QAction::triggered, this, &MainWindow::onSettings);
    connect(m_ui->actionGlobalTestSequences, &QAction::triggered, this, &MainWindow::onGlobalTestSequences);
    AssetManager::setCommandHandler(AssetManager::RemoteExportCommand, &Corvane::exportSelectedAssets);

    OrvalisMsg::instance()->info(1, QStringLiteral("Starting Orvalis"), __FILE__, __LINE__);

    // Only when the user switched the check at start-up on.
    checkForUpdates(this, false);
}

void MainWindow::onCheckForUpdates()
{
    checkForUpdates(this, true);
}

void MainWindow::onSettings()
{
    DialogSettings dialog(this);
    dialog.exec();
}

void MainWindow::onGlobalTestSequences()
{
    DialogGlobalTestSequences dialog(false, this);
    dialog.setWindowIcon(QIcon(QStringLiteral(":/icons/icons/sequences.png")));
    dialog.exec();
}

MainWindow::~MainWindow()
{
    // Still open after a factory reset or the Exit command (remembered when it was connected).
    if (currentDatabase())
        emit disconnectOldDatabase();
    releaseAssetViews();
    if (currentDatabase())
        setCurrentDatabase(nullptr);
    // The next window builds the table again with the translation it loads.
    Zv::PnqTestElementDetails::release();
    Zv::removeMessageHandler();
    closeAllRemoteWindows();
}

QString MainWindow::chooseTranslation(bool mayAsk, bool& asked)
{
    Zv::Settings settings;
    QString path = settings.value(QStringLiteral("language/translation")).toString();
    if (!path.isEmpty() || !mayAsk) {
        asked = false;
        return path.isEmpty() ? QString::fromLatin1(kDefaultTranslation) : path;
    }
    asked = true;
    DialogLanguage dialog(Zv::dialogParent(this));
    if (dialog.exec() == QDialog::Accepted)
        return dialog.translationFile();
    return QString::fromLatin1(kDefaultTranslation);
}

void MainWindow::fillLanguageMenu(const QString& chosenPath)
{
    QList<TranslationEntry> entries;
    availableTranslations(entries);
    for (const TranslationEntry& entry : qAsConst(entries)) {
        QAction* action = m_ui->menuLanguage_Settings->addAction(translationName(entry.first));
        action->setCheckable(true);
        action->setData(entry.second);
        m_languageGroup->addAction(action);
        if (entry.second == chosenPath)
            action->setChecked(true);
    }
}

void MainWindow::keepLanguageChoice()
{
    // A path that names no menu entry is not kept: the question comes again at the next start.
    if (QAction* language = m_languageGroup->checkedAction()) {
        Zv::Settings settings;
        settings.setValue(QStringLiteral("language/translation"), language->data().toString());
        settings.sync();
    }
}

bool MainWindow::settleUnappliedAssetChanges()
{
    return !m_assetManager || m_assetManager->settleModifiedAsset();
}

void MainWindow::restoreLayout()
{
    Zv::Settings settings;

    // No layout saved, or one that cannot be restored (damaged bytes, a geometry beyond any
    // desktop, one the framework refuses): the window with its frame takes the screen's free
    // area, not the size of its form.
    const QVariant geometry = settings.value(QStringLiteral("win/MainWindowGeometry"));
    if (geometry.isNull() || !Zv::restoreWindowGeometry(this, geometry.toByteArray()))
        Zv::fillScreenArea(this);

    const QVariant state = settings.value(QStringLiteral("win/MainWindowState"));
    if (!state.isNull()) {
        restoreState(state.toByteArray(), 0);
    } else {
        restoreState(defaultState(), 0);
    }
    OrvalisMsg::instance()->debug(1, QString::fromLatin1(state.toByteArray().toHex()), __FILE__, __LINE__);
}

void MainWindow::fitSearchDock()
{
    // The search form with a vertical scroll bar beside it, inside the tab's margins and the
    // two scroll areas around it.
    if (m_ui->assetTabWidget->currentWidget() != m_ui->searchTab)
        return;
    m_ui->assetSearch->widget()->adjustSize();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int needed = m_ui->assetSearch->widget()->minimumSizeHint().width() + 2 * scrollBar + 2 * 3
        + 4 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    m_ui->assetTabWidget->setMinimumWidth(qMax(m_ui->assetTabWidget->minimumWidth(), needed));
}

QByteArray MainWindow::defaultState()
{
    return QByteArray::fromHex(kDefaultState);
}

QAction* MainWindow::getAction(int n)
{
    switch (n) {
    case 0:
        return m_ui->actionAddAsset;
    case 1:
        return m_ui->actionDeleteAssets;
    case 2:
        return m_ui->actionRestoreAssets;
    case 3:
        return m_ui->actionUpload;
    case 4:
        return m_ui->actionExportAssets;
    case 5:
        return m_ui->actionCorvaneExport;
    case 6:
        return m_ui->actionPrint;
    case 7:
        return m_ui->actionGenerateCertificates;
    case 8:
        return m_ui->actionDeleteClient;
    case 9:
        return m_ui->actionDeleteSite;
    case 10:
        return m_ui->actionDeleteLocation;
    case 11:
        return m_ui->actionDisplayColumnMenu;
    default:
        OrvalisMsg::instance()->debug(1,
                                      tr("No define File: %1 Line %2", "Debug log: an unknown asset action was asked for")
                                          .arg(QStringLiteral("MainWindow::getAction"))
                                          .arg(__LINE__),
                                      __FILE__, __LINE__);
        return nullptr;
    }
}

void MainWindow::enableDatabaseActions(bool enable)
{
    m_ui->actionComparisonAlerts->setEnabled(enable);
    m_ui->actionReferenceGraphs->setEnabled(enable);
    m_ui->actionExportDatabase->setEnabled(enable);
    m_ui->actionTestInstruments->setEnabled(enable);
    m_ui->actionSchedule->setEnabled(enable);
    m_ui->actionDownload->setEnabled(enable);
    m_ui->actionAddAsset->setEnabled(enable);
    m_ui->actionGlobalTestSequences->setEnabled(enable);
    m_ui->actionImport->setEnabled(enable);
    m_ui->actionEmpty_recycle_bin->setEnabled(enable);
}

void MainWindow::enableConnectionActions(bool enable)
{
    m_ui->actionDatabaseConnect->setEnabled(enable);
    // Import and export act on the current database: without one they stay disabled.
    const bool withDatabase = enable && currentDatabase();
    m_ui->actionImport->setEnabled(withDatabase);
    m_ui->actionExportDatabase->setEnabled(withDatabase);
    m_ui->actionExit_application->setEnabled(enable);
}

bool MainWindow::setDatabase(Database* database)
{
    // The tabs let go of the old database's asset first.
    m_ui->assetTabs->clearTabs();
    emit disconnectOldDatabase();
    // The old database's queries end with the views' models, before the database goes.
    releaseAssetViews();
    setCurrentDatabase(database);
    emit connectNewDatabase();

    if (database) {
        // Remembered from the moment it is connected, however the program is left.
        saveDatabaseSettings(database);
        if (database->type() == SqliteDatabaseType) {
            // The connection's database name is the file's full path.
            setWindowTitle(tr("Halvern Orvalis V%1 - %2", "Title of the main window; %1 is the version number, %2 the database file")
                               .arg(applicationVersion(), database->connection().databaseName()));
        } else if (database->type() == MsSqlDatabaseType) {
            setWindowTitle(tr("Halvern Orvalis (Microsoft SQL Server) V%1 - %2",
                              "Title of the main window; %1 is the version number, %2 the server and database")
                               .arg(applicationVersion(), database->name()));
        }
    }

    if (database)
        buildAssetViews(database);

    enableDatabaseActions(database != nullptr);
    m_ui->assetTreeView->selectDatabase();
    return true;
}

void MainWindow::buildAssetViews(Database* database)
{
    m_tableModel = new AssetQueryModel;
    AssetTableView* table = m_ui->assetTableView;
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    QItemSelectionModel* unused = table->selectionModel();
    // The view gives itself a new selection model over the new model.
    table->setAssetModel(m_tableModel);
    delete unused;
    m_statusDelegate = new StatusDelegate;
    m_dateDelegate = new DateTimeDelegate;
    table->setItemDelegateForColumn(AssetQueryModel::StatusColumn, m_statusDelegate);
    table->setItemDelegateForColumn(AssetQueryModel::LastTestColumn, m_dateDelegate);
    table->setItemDelegateForColumn(AssetQueryModel::RetestDateColumn, m_dateDelegate);
    table->show();

    AssetTreeItem::initIcons();
    m_treeRoot = new AssetTreeItem(0, QStringLiteral("root"), AssetTreeItem::Root, nullptr);
    auto* databaseItem = new AssetTreeItem(0, database->name(), AssetTreeItem::DatabaseItem, m_treeRoot);
    m_treeRoot->appendChild(databaseItem);
    databaseItem->appendChild(new AssetTreeItem(0, AssetTreeItem::recycledName(), AssetTreeItem::Recycled, databaseItem));

    m_treeModel = new AssetTreeModel(m_treeRoot, this);
    connect(this, &MainWindowBase::updateTranslations, m_treeModel, &AssetTreeModel::onUpdateTranslations);
    AssetTreeView* tree = m_ui->assetTreeView;
    unused = tree->selectionModel();
    tree->setModel(m_treeModel);
    delete unused;
    tree->setHeaderHidden(true);

    buildAssetManager();
    database->setAssetTreeModel(m_treeModel);
}

void MainWindow::buildAssetManager()
{
    AssetTableView* table = m_ui->assetTableView;
    AssetTreeView* tree = m_ui->assetTreeView;
    delete m_assetManager;
    m_assetManager = new AssetManager(table, this);
    AssetManager* manager = m_assetManager;

    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, manager,
            &AssetManager::tableSelectionChanged);
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, manager, &AssetManager::treeItemSelected);

    connect(manager, &AssetManager::assetAdded, table, &AssetTableView::assetAdded);
    connect(manager, &AssetManager::assetsRemoved, table, &AssetTableView::assetsRemoved);
    connect(manager, &AssetManager::assetsRestored, table, &AssetTableView::assetsRestored);
    connect(manager, &AssetManager::assetsRestored, tree, &AssetTreeView::assetsRestored);
    connect(manager, &AssetManager::selectAsset, table, &AssetTableView::selectAsset);
    connect(manager, &AssetManager::selectDatabase, tree, &AssetTreeView::selectDatabase);
    connect(manager, &AssetManager::selectRecycled, tree, &AssetTreeView::selectRecycled);
    connect(manager, &AssetManager::selectClient, tree, &AssetTreeView::selectClient);
    connect(manager, &AssetManager::selectSite, tree, &AssetTreeView::selectSite);
    connect(manager, &AssetManager::selectLocation, tree, &AssetTreeView::selectLocation);
    connect(manager, &AssetManager::showLocationAssets, table, &AssetTableView::showLocationAssets);
    connect(manager, &AssetManager::showSiteAssets, table, &AssetTableView::showSiteAssets);
    connect(manager, &AssetManager::showClientAssets, table, &AssetTableView::showClientAssets);
    connect(manager, &AssetManager::showAllAssets, table, &AssetTableView::showAllAssets);
    connect(manager, &AssetManager::showRecycledAssets, table, &AssetTableView::showRecycledAssets);
    connect(manager, &AssetManager::locationRemoved, m_treeModel, &AssetTreeModel::removeLocation);
    connect(manager, &AssetManager::siteRemoved, m_treeModel, &AssetTreeModel::removeSite);
    connect(manager, &AssetManager::clientRemoved, m_treeModel, &AssetTreeModel::removeClient);
    connect(table, &AssetTableView::requestShowContextMenu, manager, &AssetManager::showAssetContextMenu);
    connect(tree, &AssetTreeView::requestShowContextMenu, manager, &AssetManager::showTreeContextMenu);

    AssetTabs* tabs = m_ui->assetTabs;
    connect(manager, &AssetManager::assetSelected, tabs, &AssetTabs::assetSelected);
    connect(manager, &AssetManager::saveAsset, tabs, &AssetTabs::saveAsset);
    connect(manager, &AssetManager::revertAsset, tabs, &AssetTabs::revertAsset);
    connect(manager, &AssetManager::newAsset, tabs, &AssetTabs::newAsset);
    connect(tabs, &AssetTabs::assetModified, manager, &AssetManager::assetModified);
    connect(m_treeModel, &AssetTreeModel::clientNameChanged, tabs, &AssetTabs::clientNameChanged);
    connect(m_treeModel, &AssetTreeModel::siteNameChanged, tabs, &AssetTabs::siteNameChanged);
    connect(m_treeModel, &AssetTreeModel::locationNameChanged, tabs, &AssetTabs::locationNameChanged);
    connect(m_treeModel, &AssetTreeModel::placesReadAgain, manager, &AssetManager::placesReadAgain);
    // The tabs and the views outlive every database: connected once.
    connectDeclared(tabs->testResultsTab(), SIGNAL(updateAsset(int)), table, SLOT(assetUpdated(int)),
                    Qt::UniqueConnection);
    connect(tabs->assetDetailsTab(), &AssetDetailsTab::updateAsset, tree, &AssetTreeView::assetUpdated,
            Qt::UniqueConnection);
    connect(tabs, &AssetTabs::assetUpdated, tree, &AssetTreeView::assetUpdated, Qt::UniqueConnection);
    connect(tabs, &AssetTabs::assetUpdated, table, &AssetTableView::assetUpdated, Qt::UniqueConnection);
    connect(tabs, &AssetTabs::refreshTableView, table, &AssetTableView::refresh, Qt::UniqueConnection);
}

AssetManager* MainWindow::assetManager() const
{
    return m_assetManager;
}

AssetTabs* MainWindow::assetTabs() const
{
    return m_ui->assetTabs;
}

void MainWindow::releaseAssetViews()
{
    // The manager goes first: none of its slots may run for the old views and database.
    delete m_assetManager;
    m_assetManager = nullptr;

    AssetTableView* table = m_ui->assetTableView;
    QItemSelectionModel* selection = table->selectionModel();
    table->setAssetModel(nullptr);
    delete selection;
    table->setItemDelegateForColumn(AssetQueryModel::StatusColumn, nullptr);
    table->setItemDelegateForColumn(AssetQueryModel::LastTestColumn, nullptr);
    table->setItemDelegateForColumn(AssetQueryModel::RetestDateColumn, nullptr);
    delete m_statusDelegate;
    m_statusDelegate = nullptr;
    delete m_dateDelegate;
    m_dateDelegate = nullptr;
    delete m_tableModel;
    m_tableModel = nullptr;

    AssetTreeView* tree = m_ui->assetTreeView;
    selection = tree->selectionModel();
    tree->setModel(nullptr);
    delete selection;
    delete m_treeModel;
    m_treeModel = nullptr;
    delete m_treeRoot;
    m_treeRoot = nullptr;
}

void MainWindow::restartWithDefaultSettings()
{
    // The asset being edited is not settings: the user says what becomes of its changes first,
    // and a Cancel, or an apply refused, leaves everything as it is.
    if (!settleUnappliedAssetChanges())
        return;
    requestRestart(true);
}

bool MainWindow::isRestartRequested() const
{
    return m_restartRequested;
}

void MainWindow::languageChanged(QAction* action)
{
    Q_UNUSED(action)
    // Kept at once: it takes effect at the next start however the program is left.
    keepLanguageChoice();
    QMessageBox box(QMessageBox::Question, QString(),
                    tr("The language will be changed next time Orvalis is started. Would you like to restart now?",
                       "Question after a new language was chosen in the Change Language menu"),
                    QMessageBox::Yes | QMessageBox::No);
    if (box.exec() == QMessageBox::Yes)
        requestRestart(false);
}

void MainWindow::requestRestart(bool clearSettings)
{
    m_restartRequested = true;
    m_clearSettingsOnClose = clearSettings;
    // A close the user stopped (a Cancel on the unapplied changes, an apply refused, open remote
    // connections) stops the restart: the next close or File > Exit ends the program.
    if (!close()) {
        m_restartRequested = false;
        m_clearSettingsOnClose = false;
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_clearSettingsOnClose) {
        Zv::Settings settings;
        settings.clear();
        settings.sync();
        event->accept();
        return;
    }

    if (remoteWindowCount() > 0) {
        QMessageBox box(QApplication::activeWindow());
        box.setText(tr("Exit Orvalis", "Message box shown when closing is refused"));
        box.setInformativeText(tr("Irvena remote connections are still active, please close the connections before closing Orvalis.",
                                  "Message box shown when closing is refused while remote windows are open"));
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        event->ignore();
        return;
    }

    if (!settleUnappliedAssetChanges()) {
        event->ignore();
        return;
    }

    // The widths are read while the table still has its columns.
    const QByteArray tableState = m_ui->assetTableView->saveState();
    const QByteArray tabsState = m_ui->assetTabs->saveState();
    if (Database* database = currentDatabase()) {
        saveDatabaseSettings(database);
        // The tabs' lists end their queries before the database goes.
        emit disconnectOldDatabase();
        releaseAssetViews();
        setCurrentDatabase(nullptr);
    }

    Zv::Settings settings;
    settings.setValue(QStringLiteral("win/MainWindowGeometry"), saveGeometry());
    settings.setValue(QStringLiteral("win/MainWindowState"), saveState(0));
    settings.setValue(QStringLiteral("win/AssetTableView"), tableState);
    settings.setValue(QStringLiteral("win/AssetTabs"), tabsState);
    settings.sync();
    ComparisonAlertThresholds::saveToSettings();
    keepLanguageChoice();
    event->accept();
}
