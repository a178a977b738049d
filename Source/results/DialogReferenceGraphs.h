#pragma once

#include "database/ReadDialog.h"
#include "database/ReferenceGraphTableModel.h"

#include <QVector>

class QModelIndex;

namespace Ui {
class DialogReferenceGraphs;
}

// The reference graphs of the RefGraphs table (name, point count, points text), which the
// graph step editors take as limit curves: new, imported, edited and deleted rows stay pending
// in the model until Apply stores them all in one transaction. A row whose points text does not
// hold two whole numbers per point is refused: it cannot be applied until it is corrected or
// the changes are reset. Closed with changes pending (an edit still open in the table among
// them), it asks whether to apply them, drop them or stay. Graphs that could not be read
// (another program held the database; the user was told) are not shown: the dialog does not open
// (ReadDialog).
class DialogReferenceGraphs : public ReadDialog
{
    Q_OBJECT
public:
    explicit DialogReferenceGraphs(QWidget* parent);
    // Keeps the window state under "win/ReferenceGraphs".
    ~DialogReferenceGraphs() override;

    ReferenceGraphTableModel* model() const { return m_model; }

    // Adds the accepted blocks of a reference graph file's text as pending rows, with a warning
    // for each refused block; true when any block was accepted.
    bool importText(const QString& text);

    // The window state: the geometry, the remembered import path and one width per column
    // (each outside 10..1000 replaced by 100). False when not even the geometry could be read;
    // what was read before a damaged part is kept.
    static bool readState(const QByteArray& state, QByteArray* geometry, QString* importPath, QVector<int>* widths);
    QByteArray saveState() const;

    void reject() override;

protected slots:
    void onNewReferenceGraph();
    void onDeleteReferenceGraph();
    void onImportReferenceGraph();
    void onSubmitReferenceGraph();
    void onRevertReferenceGraph();
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

private:
    // Stores every pending change in one transaction; false when nothing was stored (the user
    // was told why, and the changes wait in the table, or the table was read again).
    bool applyChanges();
    // An edit still open in the table's editor is handed to the model.
    void commitOpenEdit();
    // The row's point count and points text pass the points rule.
    bool rowConsistent(int row) const;
    // Rows added or edited since the last Apply that do not pass the points rule.
    bool pendingRowInconsistent() const;
    void showChangeWarning();
    void enableDeleteForRows();
    void setEditButtons(bool enabled);
    void restoreState(const QByteArray& state);

    Ui::DialogReferenceGraphs* m_ui;
    ReferenceGraphTableModel* m_model;
    QString m_importPath;
};
