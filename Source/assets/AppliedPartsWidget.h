#pragma once

#include <QItemSelection>
#include <QWidget>

#include <memory>

class AppliedPartsModel;
class QItemSelectionModel;

namespace Ui {
class AppliedPartsWidget;
}

// The applied parts of one asset, or of one stored result set: the tester's connections as
// boxes, the table of parts and the buttons Add, Remove, Move Up and Move Down. Each load makes
// a new model; the table and the boxes share it and its selection.
class AppliedPartsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AppliedPartsWidget(QWidget* parent = nullptr);
    ~AppliedPartsWidget() override;

    // Read-only: the buttons are hidden and no cell can be edited; selecting still works.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    void load(int assetId);
    void loadResultSet(int resultSetId);
    // Stores the parts under the asset; false when they were refused (the user was told why).
    // True with nothing stored before the first load.
    bool save(int assetId);

    // The row of the first selected index; -1 when nothing is selected.
    int selectedRow() const;
    // The current model; null before the first load.
    AppliedPartsModel* model() const;

signals:
    // The user changed the parts.
    void modified();

public slots:
    void addRow();
    void removeRow();
    void moveRowUp();
    void moveRowDown();

private slots:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void rowsMoved(const QModelIndex& parent, int start, int end, const QModelIndex& destination, int row);
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void modelReset();

private:
    // Replaces the model (and the shared selection) by a new, empty one.
    void createModel();
    void updateMoveButtons();
    void updateAddButton();

    std::unique_ptr<Ui::AppliedPartsWidget> m_ui;
    std::unique_ptr<AppliedPartsModel> m_model;
    QItemSelectionModel* m_selection;
    bool m_readOnly;
};
