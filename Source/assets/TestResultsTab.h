#pragma once

#include "assets/AssetTabBase.h"

#include <QByteArray>
#include <QList>
#include <QVector>

#include <functional>
#include <memory>

class QItemSelection;
class QItemSelectionModel;
class QModelIndex;
class QStyledItemDelegate;
class ResultSetListModel;

namespace Ui {
class TestResultsTab;
}

// The asset tab that lists the result sets stored for the asset, oldest first, one row each
// with date, tester type and overall status. Result sets of the older defibrillator analyser
// (tester type 256) of one day form one row. It opens the viewers of the selected result set
// and deletes result sets: rows the user marks are hidden, and the tabs' Apply deletes what
// they stand for and repairs the asset's latest result set and retest date.
class TestResultsTab : public AssetTabBase
{
    Q_OBJECT
public:
    // The viewers of a result set come from libraries above this one; each registers its own.
    // A viewer without a handler opens nothing.
    enum Viewer {
        ResultsViewer,       // the results of any tester but the newer defibrillator analyser
        DefibResultsViewer,  // the results of the newer defibrillator analyser (type 8192)
        SequenceViewer,      // the test sequence stored with the result set
        CertificateViewer,   // the certificate generator, parented on the main window
        ViewerCount
    };
    // Runs the viewer modally for the result set of the list's asset. The results viewer of
    // the newer defibrillator analyser may throw std::exception; the tab shows it.
    using ViewerHandler = std::function<void(QWidget* parent, int resultSetId, int assetId)>;
    static void setViewer(Viewer viewer, ViewerHandler handler);

    explicit TestResultsTab(QWidget* parent = nullptr);
    ~TestResultsTab() override;

    void load(int assetId) override;
    bool apply() override;
    void clear() override;

    // The widths of columns 0 to 2: 12 bytes, each a little-endian signed 32-bit integer.
    QByteArray saveState() const;
    // Up to four little-endian widths for columns 0 to 3; a width missing or 0 becomes 100.
    // Without a database the table has no columns yet: the widths are kept and given to the
    // columns once a list is shown.
    void restoreState(const QByteArray& state);
    // The four widths restoreState gives columns 0 to 3.
    static QVector<int> readState(const QByteArray& state);

signals:
    // Once for every result set deleted.
    void updateAsset(int assetId);

protected slots:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onUpdateTranslations();
    void removeSelection();
    void showResults();
    void showTestSequence();
    void showAppliedParts();
    void generateCertificate();
    void connectNewDatabase();
    void releaseOldDatabase();
    void mouseDoubleClick(const QModelIndex& index);

private:
    // The list for the asset by the current database's statement, all rows read, none hidden.
    void runListQuery();
    // Enables the buttons for the selected rows.
    void updateButtons();
    // The row when exactly one is selected, otherwise -1.
    int singleSelectedRow() const;
    int resultSetIdOfRow(int row) const;
    int testerTypeOfRow(int row) const;
    void applyPendingWidths();
    void runViewer(Viewer viewer, QWidget* parent);
    // The ids of the result sets a list row stands for.
    QList<int> resultSetsOfRow(int row) const;

    std::unique_ptr<Ui::TestResultsTab> m_ui;
    ResultSetListModel* m_model = nullptr;
    QItemSelectionModel* m_selection = nullptr;
    QList<QStyledItemDelegate*> m_delegates;
    int m_assetId = -1;
    // Widths restored before the table had columns.
    QVector<int> m_pendingWidths;
};
