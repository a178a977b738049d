#pragma once

#include <QString>
#include <QIntValidator>

class QComboBox;

// Number rules shared by the simulator step editors.

// The whole text read as a base-10 whole number (blanks around it allowed); 0 when it is empty
// or no number, and never more than the field's largest value.
int stepEditorWholeNumber(const QString& text, int largest);
// A value in general format with up to six significant digits ("90", "97.5").
QString stepEditorGeneralNumber(double value);
// Makes the entry current, or none when the box has no entry of that index.
void stepEditorShowIndex(QComboBox* box, int index);
// True while the box is a read-only ComboBox: it turns every change back, and neither the
// change nor the turn back is an edit.
bool stepEditorTurnsBack(const QComboBox* box);

// For the number fields without a range of their own: any text may be typed (it stores 0 when
// it is no number), but not a minus sign nor a whole number beyond the field's largest value,
// which the field could not hold. Its range (0 to the largest value) is an integer validator's,
// so that the field is made wide enough for its largest value as every number field is.
class FieldWidthValidator : public QIntValidator
{
    Q_OBJECT
public:
    FieldWidthValidator(int largest, QObject* parent);

    State validate(QString& input, int& pos) const override;
};
