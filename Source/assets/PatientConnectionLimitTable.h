#pragma once

#include "assets/MaximumHeightTableWidget.h"

// The patient-connection leakage limits of a step editor, edited in place: one row per patient
// connection class (B, BF, CF) and one column per current and condition. A cell shows one of
// the caller's limit variables and writes an edit straight back into it; the caller keeps each
// variable alive as long as the table. Rows and columns appear as limits are added.
class PatientConnectionLimitTable : public MaximumHeightTableWidget
{
    Q_OBJECT
public:
    explicit PatientConnectionLimitTable(QWidget* parent = nullptr);

    // Shows the limit in the cell of the connection class (1 B, 2 BF, 3 CF), the current
    // (1 AC, 2 DC, 0 both) and the condition (1 normal, 2 single fault), replacing what the
    // cell held. The value is read back from the cell's text at once (six significant digits).
    void addLimit(double* limit, int connectionClass, int current, int condition);

signals:
    // A limit variable was written.
    void variableModified();

protected slots:
    // Writes the cell's number into its variable and reports it. A text that is no finite
    // number is refused: the cell shows the variable's value again and nothing is written or
    // reported.
    void cellChanged(QTableWidgetItem* item);
};
