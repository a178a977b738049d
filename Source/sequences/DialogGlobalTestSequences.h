#pragma once

#include <QHash>
#include <QString>

#include "database/ReadDialog.h"

#include <QItemSelection>
#include <QList>

class QItemSelectionModel;
class QPushButton;
class GlobalTestSequenceTableModel;
class QTableView;

// The library of global test sequences: lists the rows of GlobalTestSequence and creates,
// edits, deletes, duplicates and uploads them; in choose mode it also returns one to the caller.
// A list that could not be read (another program held the database; the user was told) is not
// shown: the dialog does not open (ReadDialog), and one read again after a change keeps showing
// the list as it was.
class DialogGlobalTestSequences : public ReadDialog
{
    Q_OBJECT
public:
    DialogGlobalTestSequences(bool chooseMode, QWidget* parent);
    ~DialogGlobalTestSequences() override;

    // The first selected id, or 0 when nothing is selected.
    int selectedSequenceId() const;
    // Reads the table again.
    void refresh();

protected slots:
    void onNewSequence();
    void onEditSequence();
    void onDeleteSequences();
    void onUploadSequences();
    void onDuplicateSequences();
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void mouseDoubleClick(const QModelIndex& index);

private:
    // The names the list shows for the selected sequences, by id.
    QHash<int, QString> selectedNames() const;

    QTableView* sequencesTable = nullptr;
    QPushButton* newBtn = nullptr;
    QPushButton* editBtn = nullptr;
    QPushButton* deleteBtn = nullptr;
    QPushButton* uploadBtn = nullptr;
    QPushButton* duplicateBtn = nullptr;
    QPushButton* selectBtn = nullptr;
    GlobalTestSequenceTableModel* m_model = nullptr;
    QItemSelectionModel* m_selectionModel = nullptr;
    QList<int> m_selectedIds;
};
