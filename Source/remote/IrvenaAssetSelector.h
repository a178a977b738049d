#pragma once

#include <QDialog>

class AssetQueryModel;
class AssetTableView;
class QItemSelectionModel;
class QLineEdit;
class QPushButton;

// The modal picker of the one asset a channel's tests run for: the live assets of the current
// database by name and description, with a name search. Accepted, it has written the chosen
// asset id into the caller's int; rejected, the int is as it was.
class IrvenaAssetSelector : public QDialog
{
    Q_OBJECT
public:
    IrvenaAssetSelector(QWidget* parent, int& assetId);
    ~IrvenaAssetSelector() override;

    AssetTableView* table() const { return m_table; }

public slots:
    void onSelected();
    void onCancelled();
    void onSearch();
    void onReset();

private:
    int& m_assetId;
    AssetQueryModel* m_model;
    QItemSelectionModel* m_selection;
    AssetTableView* m_table;
    QLineEdit* m_searchCriteria;
};
