/*
 * Edits a pressure and a duration for several static-pressure steps, which differ by the id given
 * to the constructor. Each line edit is paired with a StepNumberField that holds the address of
 * its number in m_element. Typing runs the slot, which stores the text through that object and
 * then emits modified().
 */
#include "stepeditors/TestSequenceWidgetNIBPLeakage.h"

#include "stepeditors/StepNumberField.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Five characters still admit 99999, so the length limit does not enforce the range; that is the
// job of the bounds given to StepNumberField. The digits-only hint steers on-screen keyboards and
// does not itself reject characters.
QLineEdit* nibpLeakageField(QWidget* parent, const char* name, const QString& tip)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(5);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setToolTip(tip);
    return field;
}

QLabel* nibpLeakageLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// The id goes to the element together with the copy, because one element class serves more than
// one step type.
TestSequenceWidgetNIBPLeakage::TestSequenceWidgetNIBPLeakage(const Zv::PnqTestSequenceElementNIBPLeakTest* copy,
                                                             quint8 id, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(id, copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetNIBPLeakage"));
    setWindowTitle(QStringLiteral("Form"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    //: Label of the pressure an NIBP step holds
    grid->addWidget(nibpLeakageLabel(this, "label", tr("Pressure:")), 0, 0);
    //: Tooltip of the pressure an NIBP step holds
    QLineEdit* setPoint = nibpLeakageField(this, "setPoint", tr("The pressure used in the test"));
    grid->addWidget(setPoint, 0, 1);
    grid->addWidget(nibpLeakageLabel(this, "label_3", QStringLiteral("mmHg")), 0, 2);
    //: Label of the duration of an NIBP step
    grid->addWidget(nibpLeakageLabel(this, "label_2", tr("Duration:")), 1, 0);
    //: Tooltip of the duration of an NIBP step
    QLineEdit* duration = nibpLeakageField(this, "duration", tr("The duration of the test"));
    grid->addWidget(duration, 1, 1);
    grid->addWidget(nibpLeakageLabel(this, "label_4", QStringLiteral("s")), 1, 2);

    // The last argument is the highest pressure in mmHg; the duration below is bounded to 900 s in
    // the same way.
    m_setPoint = new StepNumberField(setPoint, &m_element.setPoint, 350);
    connect(setPoint, &QLineEdit::textEdited, this, &TestSequenceWidgetNIBPLeakage::setPointChanged);
    m_duration = new StepNumberField(duration, &m_element.duration, 900);
    connect(duration, &QLineEdit::textEdited, this, &TestSequenceWidgetNIBPLeakage::durationChanged);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetNIBPLeakage::element()
{
    return &m_element;
}

// modified() follows each edit unconditionally, as store() is not asked whether the number
// changed.
void TestSequenceWidgetNIBPLeakage::setPointChanged(const QString& text)
{
    m_setPoint->store(text);
    emit modified();
}

void TestSequenceWidgetNIBPLeakage::durationChanged(const QString& text)
{
    m_duration->store(text);
    emit modified();
}
