#pragma once

#include "database/BulkAssetChange.h"
#include "database/Database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QObject>
#include <QPoint>

#include <set>
#include <unordered_map>

#include <functional>

class AssetTableView;
class AssetTreeItem;
class QAction;
class QItemSelection;

// The controller of the asset page: runs the twelve asset actions of the main window, keeps
// the set of assets selected in the asset table and the place current in the asset tree,
// decides which actions are enabled, asks whether an asset's unapplied changes are to be
// applied before the selection moves away, and shows the context menus of the table and the
// tree. The main window makes a new one each time a database becomes current.
class AssetManager : public QObject
{
    Q_OBJECT
public:
    // Commands whose dialogs belong to libraries above this one; they register a handler at
    // start-up. A command without a handler does nothing.
    enum Command {
        UploadCommand,       // upload the selected assets to a tester
        ResultsExportCommand, // infusion-analyser results of the selected assets as CSV files
        RemoteExportCommand, // remote export service
        CertificatesCommand, // certificate generator (print and certificates)
        CommandCount
    };
    using CommandHandler = std::function<void(AssetManager* manager)>;
    static void setCommandHandler(Command command, CommandHandler handler);

    // Takes the main window's asset actions (the main window is the parent of the manager's
    // questions), connects them and sets their starting states.
    AssetManager(AssetTableView* table, QObject* parent);
    ~AssetManager() override;

    // Appends the selected asset ids, ascending, to the list (which is neither cleared nor
    // sorted first).
    void selectedAssetIds(QList<int>& ids) const;
    // The names the list shows for the selected assets, by id.
    QHash<int, QString> selectedAssetNames() const;
    bool isRecycleBinView() const;
    AssetTableView* assetTable() const;
    // When an asset has unapplied changes, asks whether to apply them: Yes applies them, No
    // discards them, Cancel leaves them. True when no unapplied changes are left (there were
    // none, or they were applied or discarded); false on Cancel or when the apply was refused.
    bool settleModifiedAsset();

signals:
    void newAsset(AssetTreeItem* place);
    void assetsRemoved(const QList<int>& assetIds);
    void assetsRestored(const QList<int>& assetIds);
    void assetSelected(int assetId);
    void clientRemoved(int clientId);
    void siteRemoved(int siteId);
    void locationRemoved(int locationId);
    void showLocationAssets(int locationId);
    void showSiteAssets(int siteId);
    void showClientAssets(int clientId);
    void showAllAssets();
    void showRecycledAssets();
    void saveAsset(int assetId);
    void revertAsset(int assetId);
    void selectAsset(int assetId);
    void selectDatabase();
    void selectRecycled();
    void selectClient(int clientId);
    void selectSite(int siteId);
    void selectLocation(int locationId);
    // Declared for the views; never emitted here.
    void assetAdded(int assetId);
    void showAssetDetails(int assetId, bool show);

public slots:
    void addAsset();
    void removeSelectedAssets();
    void restoreSelectedAssets();
    void uploadSelectedAssets();
    void exportSelectedAssets();
    void exportSelectedAssetsForCorvane();
    void printSelectedAssets();
    void generateCertificatesFromSelectedAssets();
    void removeSelectedClient();
    void removeSelectedSite();
    void removeSelectedLocation();
    void displayColumnMenu();

    // The asset tabs report unapplied changes (true) or none (false) for an asset.
    void assetModified(int assetId, bool modified);
    void tableSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void treeItemSelected(const QItemSelection& selected, const QItemSelection& deselected);
    void showAssetContextMenu(const QPoint& globalPos);
    void showTreeContextMenu(const QPoint& globalPos);

    // The table's model was refilled: its selection is gone without a selection change, so
    // the selected set empties too and the commands on selected assets are disabled.
    void tableModelReset();
    // The table shows a list (another one, or the same read again) with what it chose in it:
    // with nothing chosen the asset tabs are emptied and disabled, so that they never show an
    // asset the table does not show as chosen. Unapplied changes of the asset they showed are
    // asked about first; kept (Cancel, or a refused apply), that asset stays in the tabs and is
    // chosen again where the list holds it.
    void tableListShown();
    // The asset tree read its places again (a rename or merge found its place removed by another
    // copy of the program): the place chosen is chosen again where it is still stored, else the
    // database item, and the asset table reads its list again.
    void placesReadAgain();

private:
    enum ActionIndex {
        AddAsset, DeleteAssets, RestoreAssets, Upload, ExportAssets, CorvaneExport, Print,
        GenerateCertificates, DeleteClient, DeleteSite, DeleteLocation, DisplayColumnMenu, ActionCount
    };

    void setActionStates(int selectedCount, bool manyClients, bool infusionResults);
    // With no asset selected in the table, the asset tabs are emptied and disabled.
    void showNothingWithoutSelection();
    // The current place's tree item, looked up by kind and id; null when there is none (also
    // after it was deleted).
    AssetTreeItem* currentItem() const;
    // Asks the tree to choose the item of the type (an AssetTreeItem type) and id.
    void selectTreeItem(int type, int id);
    // Moves the assets under the current place (when it is of the type) to the recycle bin,
    // then deletes the place; after a refusal everything stays as it was.
    void removeCurrentPlace(int type, Database::Place kind);
    void runCommand(Command command);
    // Moves, restores or deletes the assets, all of them or none; a change of many shows its
    // progress (and runs on a connection of its own). Whether it was stored; a change that was
    // not has said why once. The assets of a move or a restore no longer stored (another copy of
    // the program deleted them) are told by name in one box and given in gone; the others are
    // changed.
    bool changeAssets(BulkAssetChange::Kind kind, const QList<int>& ids, QList<int>* gone);
    // The box that names the assets a move or a restore found gone; nothing when none is.
    void tellGone(BulkAssetChange::Kind kind, const QList<int>& gone);
    // The names the table shows for the assets of the ids, by id.
    QHash<int, QString> namesShown(const std::set<int>& ids) const;
    // Asks the question in a warning box: true when the user answers Yes.
    bool confirmAction(const QString& question) const;

    QAction* m_actions[ActionCount] = {};
    AssetTableView* m_table;
    bool m_recycleBinView = false;
    int m_modifiedAssetId = 0;
    std::set<int> m_selected;
    // How many of the selected assets lie under each client, and how many have infusion results.
    std::unordered_map<int, int> m_selectedPerClient;
    int m_selectedWithInfusionResults = 0;
    // The current place by kind and id (kind -1: none), never a pointer into the tree.
    int m_currentType = -1;
    int m_currentId = 0;
};
