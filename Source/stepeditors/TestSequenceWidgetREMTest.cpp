/*
 * Edits an upper and a lower resistance limit in ohms on a private copy of the step. Each line
 * edit has its own StepNumberField holding the address of one limit in m_element. Typing runs the
 * matching slot, which stores the text there and emits modified().
 */
#include "stepeditors/TestSequenceWidgetREMTest.h"

#include "stepeditors/StepNumberField.h"
#include "stepeditors/EsaStepForm.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TestSequenceWidgetREMTest::TestSequenceWidgetREMTest(const Zv::PnqTestSequenceElementESARemTest* copy,
                                                     QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    using namespace EsaStepForm;
    // This name is shorter than the class name and matches the translation context used below.
    const char* c = "TestSequenceWidgetREM";
    setObjectName(QString::fromLatin1(c));
    setWindowTitle(QStringLiteral("Form"));
    resize(342, 66);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // translate() names its context explicitly because tr() would look the text up under the
    // class's own name, where entries filed under this context are not found.
    grid->addWidget(label(this, "tsrem_up_limit_label", QCoreApplication::translate("TestSequenceWidgetREM", "Up Limit", "Label of field for input of test duration")),
                    0, 0);
    QLineEdit* upper = digitField(this, "tsrem_up_limit_value");
    upper->setToolTip(QCoreApplication::translate("TestSequenceWidgetREM", "The duration of the test", "Tooltip: Indicates to user that this shows the test duration"));
    grid->addWidget(upper, 0, 1);
    grid->addWidget(label(this, "tsrem_up_limit_units", QStringLiteral("\u03a9")), 0, 2);
    grid->addWidget(label(this, "tsrem_down_limit_label",
                          QCoreApplication::translate("TestSequenceWidgetREM", "Down Limit",
                               "Label of field for entering a value for the number of tests to be carried out")),
                    1, 0);
    QLineEdit* lower = digitField(this, "tsrem_down_limit_value");
    grid->addWidget(lower, 1, 1);
    grid->addWidget(label(this, "tsrem_down_limit_units", QStringLiteral("\u03a9")), 1, 2);

    // No upper bound is passed, so the default of StepNumberField applies to both limits.
    m_lowerValue = new StepNumberField(lower, &m_element.downLimit);
    connect(lower, &QLineEdit::textEdited, this, &TestSequenceWidgetREMTest::lowerLimitChanged);
    m_upperValue = new StepNumberField(upper, &m_element.upLimit);
    connect(upper, &QLineEdit::textEdited, this, &TestSequenceWidgetREMTest::upperLimitChanged);
}

// Points into the widget, so it is valid only during the editor's lifetime.
Zv::PnqTestSequenceElement* TestSequenceWidgetREMTest::element()
{
    return &m_element;
}

// Writes only the upper limit; the lower one is neither read nor adjusted.
void TestSequenceWidgetREMTest::upperLimitChanged(const QString& text)
{
    m_upperValue->store(text);
    emit modified();
}

void TestSequenceWidgetREMTest::lowerLimitChanged(const QString& text)
{
    m_lowerValue->store(text);
    emit modified();
}
