#pragma once

#include <QString>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

// Pieces shared by the electrosurgical step editors' forms. Object names are the form's prefix
// ("tspc_", "tspe_", "tshf_") followed by the field's name.
namespace EsaStepForm {

// A text in the editor's translation context (the form's object name).
QString text(const char* context, const char* source, const char* comment = nullptr);

QLabel* label(QWidget* parent, const QString& objectName, const QString& text);
// A value field of at most three characters with the digits-only input hint.
QLineEdit* digitField(QWidget* parent, const QString& objectName, bool digitsHint = true);

// A group box holding two radio buttons side by side, the first given first.
struct RadioPair
{
    QGroupBox* box = nullptr;
    QRadioButton* first = nullptr;
    QRadioButton* second = nullptr;
};
RadioPair radioPair(QWidget* parent, const QString& boxName, const QString& title, const QString& firstName,
                    const QString& firstText, const QString& secondName, const QString& secondText,
                    const char* layoutName, bool trailingSpacer);

// Puts the buttons into the group with ids 0 and 1 and checks the one the stored byte names:
// 0 the first, any other value the second.
void fillGroup(QButtonGroup* group, QAbstractButton* zero, QAbstractButton* one, quint8 stored);

// A whole-ohm load box in steps of 5 that reports a value only when editing is finished (Enter,
// leaving the box, the arrows), so that the rounding never acts on a number half typed.
QSpinBox* loadBox(QWidget* parent, const QString& objectName, int minimum, int maximum);
// A load rounded up to the next multiple of 5: 5 stays 5, 7 becomes 10.
int roundedLoad(int value);
// Stores the rounded value; when it differs from the box's value the box is set to it (which
// reports the rounded value once more) and false is returned, so that a change is reported once.
bool settleLoad(QSpinBox* box, int value, quint16* field);

} // namespace EsaStepForm
