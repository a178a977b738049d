#pragma once

#include "assets/SearchFields.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QTableView>
#include <QVariantMap>

class AssetQueryModel;

// The asset table of the asset page: one row per asset, fourteen columns, the id column always
// hidden. Its views list the assets of a location, site or client, all live assets, the
// recycle bin or the result of a search; it keeps the column widths, selects an asset by id
// and gives the lines of the asset-list CSV file.
class AssetTableView : public QTableView
{
    Q_OBJECT
public:
    explicit AssetTableView(QWidget* parent = nullptr);
    ~AssetTableView() override;

    // Shows the model (not owned) and restores the column widths stored under
    // "win/AssetTableView".
    void setAssetModel(AssetQueryModel* model);
    AssetQueryModel* assetModel() const;

    // The widths of the fourteen columns, each a big-endian 32-bit integer (a hidden column
    // counts 0).
    QByteArray saveState() const;
    // Widths outside 10..1000 become 100; fewer than 56 bytes, or no model yet: nothing.
    void restoreState(const QByteArray& state);

    // Bit i shows column i.
    void setVisibleColumns(int mask);
    int visibleColumns() const;

    // Only the name and description columns, for an asset picker.
    void showAllAssetsCompact();
    // Live assets whose name or description begins with the text.
    void showAssetsByName(const QString& text);

    // The header line and one line per row, of the visible columns 1 to 13.
    QStringList toCsv();

    bool isSearchView() const;

signals:
    void requestShowContextMenu(const QPoint& globalPos);
    // The table has shown a list: another one (at its first row, nothing chosen) or the same one
    // read again by refresh() (what was chosen and is still listed chosen again).
    void listShown();

public slots:
    void showLocationAssets(int locationId);
    void showSiteAssets(int siteId);
    void showClientAssets(int clientId);
    void showAllAssets();
    void showRecycledAssets();
    void showSearchResults(const SearchFields& fields);
    // Runs the current view again; the assets chosen that it still lists stay chosen, the
    // current one in sight. With none of them the list starts at its first row.
    void refresh();
    // Selects the row of the asset; 0 clears the selection.
    void selectAsset(int assetId);
    void assetAdded(int assetId);
    // Runs the view again and selects the asset; when it is not listed (or 0), the asset of the
    // current row.
    void assetUpdated(int assetId);
    void assetsRemoved(const QList<int>& assetIds);
    void assetsRestored(const QList<int>& assetIds);
    void onUpdateTranslations();
    void showContextMenu(const QPoint& pos);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void hideIdAndDeletedLocation(bool showDeletedLocation = false);
    // Without stored widths: each column as wide as the texts it always shows need.
    void giveFirstWidths();
    // Brings the row's name into view, once the rows of a list just read are laid out (before
    // that the scroll bar knows none of them, and a scroll to a row far down would stay at the
    // top).
    void scrollToRow(int row);
    // Runs the search and shows its columns.
    void runSearch(const SearchFields& fields);
    // After a view was run: the list starts at its first row and listShown is emitted.
    void startNewList();
    // Runs the current view again and chooses again, in one pass over the rows, those of the
    // assets that it still lists; false when it lists none of them.
    bool rerunKeepingChoice();
    void showOnlyNameAndDescription();

    AssetQueryModel* m_model;
    bool m_search;
    SearchFields m_searchFields;
};
