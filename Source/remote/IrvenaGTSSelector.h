#pragma once

#include <QDialog>

class GTSQueryModel;
class GTSTableView;
class QItemSelection;
class QItemSelectionModel;
class QLineEdit;
class QPushButton;

// The modal picker of one of the infusion analyser's global test sequences, to import it into a
// channel or, in export mode, to name (or pick, for overwriting) the sequence a channel's tests
// are exported as. Accepted after a row was chosen, the row's id and name are in the caller's
// int and string; accepted in export mode without a row, the string holds the typed name and the
// int is as it was. Rejected, nothing was written; the warnings of an empty choice end it so.
class IrvenaGTSSelector : public QDialog
{
    Q_OBJECT
public:
    IrvenaGTSSelector(bool exportMode, QString& name, int& id, QWidget* parent = nullptr);
    ~IrvenaGTSSelector() override;

    GTSTableView* table() const { return m_table; }

public slots:
    void onSelected();
    void onCancelled();
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

private:
    // Shows the warning box (no parent), then rejects.
    void refuse(const QString& text, const QString& informativeText);

    bool m_exportMode;
    QString& m_name;
    int& m_id;
    GTSQueryModel* m_model;
    QItemSelectionModel* m_selection;
    GTSTableView* m_table;
    QLineEdit* m_editName;
};
