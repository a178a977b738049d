#pragma once

#include "core/MainWindowBase.h"

#include <QByteArray>

#include <memory>

namespace Ui {
class MainWindow;
}

class AssetManager;
class AssetTabs;
class AssetQueryModel;
class AssetTreeItem;
class AssetTreeModel;
class Download;
class OrvalisSquishHelper;
class QActionGroup;
class QStyledItemDelegate;
class QCloseEvent;
class QTimer;

// The program's one top-level window: menus, tool bars, the asset browser dock and the asset
// details dock. It chooses the translation while it is built and restores the saved layout (a
// geometry that cannot be restored counts as none: the window takes the screen's free area). A
// language chosen (at the first start or in the menu) is stored at once. Before it closes, and
// before Exit, a restart or a factory reset, it asks what becomes of unapplied asset changes.
// When it closes it saves the layout, unless the factory settings are being restored (the
// close then empties the settings). It carries the restart flag that the start-up loop reads: set
// by a restart whose close goes ahead, never left behind by one the user stopped.
class MainWindow : public MainWindowBase
{
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    QAction* getAction(int n) override;
    void enableDatabaseActions(bool enable) override;
    void enableConnectionActions(bool enable) override;
    bool setDatabase(Database* database) override;
    AssetManager* assetManager() const override;
    AssetTabs* assetTabs() const override;

    // Restarts with empty per-user settings: the close empties the store and saves nothing.
    void restartWithDefaultSettings();
    bool isRestartRequested() const;

    // The dock and tool-bar layout used when none is stored.
    static QByteArray defaultState();
    // A new download for an instrument-type bit, owned by the caller, or null when the type has
    // none: the newer defibrillator analyser's (8192) and the infusion analyser's data files (512)
    // are made here, every other type by the transfer library's DownloadFactory.
    static Download* createDownload(int instrumentType);

public slots:
    void languageChanged(QAction* action);
    // Instrument transfer commands (MainWindowTransfer.cpp).
    void onTestInstruments();
    void onDownload();

    // Menu commands.
    void onImportV1Database();
    void onExportDatabase();
    void onDatabaseConnect();
    void onExitApp();
    void onExportCSV();
    void onComparisonAlerts();
    void onSearch();
    void onAbout();
    void onOpenUserManual();
    void onEmptyRecycleBin();
    void onResetWindowLocations();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    // Help menu: asks the updater whether an update exists.
    void onCheckForUpdates();
    // Tools menu: the settings dialog.
    void onSettings();
    // Tools menu: the library of global test sequences, to manage them.
    void onGlobalTestSequences();

private:
    // The stored translation; without one, the language question's answer (asked set true), or
    // the default translation when the question may not be asked.
    QString chooseTranslation(bool mayAsk, bool& asked);
    void fillLanguageMenu(const QString& chosenPath);
    // Stores the language menu's selected entry as the translation of the next start.
    void keepLanguageChoice();
    // Asks whether the asset's unapplied changes are applied before the window goes; false
    // when the user cancelled or the apply was refused.
    bool settleUnappliedAssetChanges();
    // Closes the window for a restart (with empty settings when asked); a close the user stops
    // forgets the restart.
    void requestRestart(bool clearSettings);
    void restoreLayout();
    // The browse and search dock is never narrower than the search form with a scroll bar
    // beside it, so that the form's buttons are never covered.
    void fitSearchDock();
    // Connects the menu actions to the commands.
    void connectCommands();
    // Builds the asset table and the asset tree over the current database.
    void buildAssetViews(Database* database);
    // Makes a new asset manager over the table and tree and connects it to them.
    void buildAssetManager();
    // Takes the asset table's and tree's models, selection models, delegates and tree items
    // away from the views and destroys them; their queries must end before their database.
    void releaseAssetViews();

    std::unique_ptr<Ui::MainWindow> m_ui;
    bool m_restartRequested = false;
    bool m_clearSettingsOnClose = false;
    QActionGroup* m_languageGroup = nullptr;
    OrvalisSquishHelper* m_squishHelper = nullptr;
    QTimer* m_remoteTimer = nullptr;
    AssetManager* m_assetManager = nullptr;
    AssetTreeItem* m_treeRoot = nullptr;
    AssetTreeModel* m_treeModel = nullptr;
    AssetQueryModel* m_tableModel = nullptr;
    QStyledItemDelegate* m_statusDelegate = nullptr;
    QStyledItemDelegate* m_dateDelegate = nullptr;
};
