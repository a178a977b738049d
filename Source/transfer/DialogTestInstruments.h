#pragma once

#include <QDialog>
#include <QItemSelection>

class QAbstractButton;
class QItemSelectionModel;
class InstrumentListModel;

namespace Ui {
class TestInstruments;
}

// The editor of the test instruments the database knows: type, serial number and the serial
// settings of each. Downloads add instruments by themselves; here the user looks at them,
// corrects them, adds instruments by hand and removes them.
class DialogTestInstruments : public QDialog
{
    Q_OBJECT
public:
    explicit DialogTestInstruments(QWidget* parent = nullptr);
    ~DialogTestInstruments() override;

    bool isModified() const;

protected slots:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void standardButtonClicked(QAbstractButton* button);
    void setModified(int);
    void setModified(const QString&);
    void addInstrument();
    void removeInstrument();

private:
    // Ignored while an instrument is being loaded into the form.
    void setModified(bool modified);
    // Reads the list again and selects the row of the id (none for 0 or an id not listed).
    void refreshInstruments(int selectId);
    // Instruments other than exceptId whose serial number is exactly the text, of any type; -1
    // when they cannot be counted.
    int instrumentCountWithSerialNo(const QString& serialNo, int exceptId = 0);
    // Warns and gives true when another instrument has the form's serial number.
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
