#pragma once

#include <QDialog>
#include <QItemSelection>
#include <QMessageBox>

class QAbstractButton;
class QItemSelectionModel;
class InstrumentListModel;

namespace Ui {
class TestInstruments;
}

// The editor of the test instruments the database knows: type, serial number and the serial
// settings of each. Downloads add instruments by themselves; here the user looks at them,
// corrects them, adds instruments by hand and removes them. It opens on the first instrument.
// Every change of the form is an edit (a number typed into a box too): Apply (the default
// button while there are edits, so Enter applies) stores it, and leaving the instrument or
// closing the dialog asks first whether to apply it. The serial number is stored and compared
// in its key form, as downloads find the instrument by it.
class DialogTestInstruments : public QDialog
{
    Q_OBJECT
public:
    explicit DialogTestInstruments(QWidget* parent = nullptr);
    ~DialogTestInstruments() override;

    bool isModified() const;

public slots:
    // Asks first when there are unapplied edits: Yes stores them (and closes unless they are
    // refused), No drops them, Cancel stays.
    void reject() override;

protected slots:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void standardButtonClicked(QAbstractButton* button);
    void setModified(int);
    void setModified(const QString&);
    // Adds the form as a new instrument; false when refused or not stored.
    bool addInstrument();
    void removeInstrument();

private:
    // Ignored while an instrument is being loaded into the form.
    void setModified(bool modified);
    // Reads the list again and selects the row of the id (none for 0 or an id not listed). The
    // columns keep their widths, widened where a text needs more.
    void refreshInstruments(int selectId);
    void selectRow(int row);
    // The question about unapplied edits.
    QMessageBox::StandardButton askToApply();
    // Warns and gives true when another instrument has the form's serial number (in its key
    // form, of any type; no serial number is nobody's).
    bool refuseDuplicateSerialNo(int exceptId);
    void loadInstrument(int id);
    // Stores the form on the instrument and shows the list as stored, with the instrument
    // selectId selected; false when refused.
    bool updateInstrument(int id, int selectId);
    int idOfRow(int row) const;

    Ui::TestInstruments* m_ui;
    InstrumentListModel* m_model;
    QItemSelectionModel* m_selection;
    bool m_modified;
    bool m_loading;
};
