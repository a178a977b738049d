#pragma once

#include "testerdata/Enumerations.h"

#include "database/ReadDialog.h"

#include <functional>

class Database;
class EquipmentClassComboBox;
class InstrumentTypeComboBox;
class QDialogButtonBox;
class QLineEdit;
class TestSequence;

// One test sequence with its name, instrument type and equipment class above the sequence
// editor: either a global test sequence to edit and store, or, read-only, the sequence stored
// with a result set. A sequence that could not be read (another program held the database, or
// the read failed; the user was told) or that another copy of the program deleted is not shown:
// the dialog does not open (ReadDialog).
class DialogTestSequence : public ReadDialog
{
    Q_OBJECT
public:
    // What the id names.
    enum Source {
        GlobalSequence, // a GlobalTestSequence row to edit; 0 makes a new one
        ResultSetView   // a result set whose stored sequence is shown read-only
    };

    DialogTestSequence(Source source, int id, QWidget* parent);
    ~DialogTestSequence() override;

    // The stored row's id: 0 for a new sequence until it is stored, and for the read-only view.
    int sequenceId() const;

public slots:
    void accept() override;
    void instrumentChanged(Zv::InstrumentType type);
    void equipmentClassChanged(Zv::EquipmentClass equipmentClass);

private:
    void buildForm();
    // Runs the read of the sequence shown as a window's read (WindowRead); false, the dialog
    // then not shown, when it could not be done.
    bool readSequence(Database& database, const std::function<bool()>& read);
    void message(const QString& text);
    // Re-reads the editor's own content for the combos' current type and class.
    void reinitialise();

    QLineEdit* name = nullptr;
    InstrumentTypeComboBox* instrumentType = nullptr;
    EquipmentClassComboBox* equipmentClass = nullptr;
    TestSequence* testSequence = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    int m_sequenceId = 0;
    bool m_readOnly = false;
    // The stored row as it was read, and the steps as the editor gave them back then: OK writes
    // only what the user changed, and steps left as they were keep their stored bytes.
    QString m_storedName;
    int m_storedType = 0;
    int m_storedClass = 0;
    QByteArray m_storedData;
    QByteArray m_shownData;
};
