#pragma once

#include <QTableView>

class GTSQueryModel;

// A one-column table of the infusion analyser's global test sequences by name; each row's id
// rides along in the hidden column 0. A right-click is passed on as a request for a context menu
// at a screen position.
class GTSTableView : public QTableView
{
    Q_OBJECT
public:
    // The instrument type whose sequences are listed.
    enum { InstrumentType = 512 };

    explicit GTSTableView(QWidget* parent = nullptr);
    ~GTSTableView() override;

    // Shows the model (not owned) and follows its refresh().
    void setQueryModel(GTSQueryModel* model);
    GTSQueryModel* queryModel() const;
    // Lists the sequences of the instrument type, by name.
    void loadSequences();
    // The id in column 0 of the row, 0 for a row that does not exist.
    int idOfRow(int row) const;

signals:
    void requestShowContextMenu(const QPoint& globalPosition);

public slots:
    void refresh();
    // Selects the current row's sequence again after the list changed; true.
    bool assetUpdated(int);
    void onUpdateTranslations();
    // 0 clears the selection; another id selects the first row of that id; an id without a row
    // leaves the selection as it is.
    void selectItem(int id);
    void showContextMenu(const QPoint& position);

private:
    GTSQueryModel* m_model;
};
