#pragma once

#include "assets/ComboBox.h"
#include "testerdata/Enumerations.h"

class InstrumentTypeModel;

// Chooses an instrument family by name from the fixed list of InstrumentTypeModel and reports
// the choice as its instrument-type value. A new box has the first family (value 1) selected.
class InstrumentTypeComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit InstrumentTypeComboBox(QWidget* parent = nullptr);

    // The value of the current row; 0 when none is current.
    int instrumentType() const;
    // Selects the row of a family value. Value 2 has no row and leaves none current; 0, 2048,
    // 4096 and every other value change nothing.
    void setInstrumentType(int type);
    // Shows a stored value and keeps it: a value with a row of its own selects it; any other
    // value but 0 (2, 2048, 4096, which downloads store, or a value of no family) gets a row of
    // its own after the families, marked as the stored type, and is selected, so that
    // instrumentType() gives it back unless the user chooses another row; 0 leaves no row
    // current. The row of an earlier stored value goes.
    void setStoredInstrumentType(int type);

signals:
    // The family current when the change is handled (not necessarily the row changed to).
    void instrumentChanged(Zv::InstrumentType type);

protected slots:
    void indexChanged(int index);

private:
    InstrumentTypeModel* m_types;
};
