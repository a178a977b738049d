/*
 * Shows one duration field and writes accepted input into the widget's own copy of the step. An
 * edit goes from the line edit to durationChanged(), then to the ByteFieldKeeper, which holds the
 * address of the duration in m_element. modified() follows only when the keeper reports that it
 * stored something.
 */
#include "stepeditors/TestSequenceWidgetMerritStartAllTests.h"

#include "sequences/ByteFieldKeeper.h"
#include "sequences/StepEditorFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

TestSequenceWidgetMerritStartAllTests::TestSequenceWidgetMerritStartAllTests(
    const Zv::PnqTestSequenceElementMerritStartAllTests* copy, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    // A name already set during base construction is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TestSequenceWidgetMerritStartAllTests"));
    setWindowTitle(QStringLiteral("Form"));
    resize(396, 69);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    m_duration = makeDigitField(this, "duration", 3);
    m_duration->setSizePolicy(QSizePolicy::Fixed, m_duration->sizePolicy().verticalPolicy());
    m_duration->setToolTip(
        tr("The duration of the test", "Tooltip: Indicates to user that this shows the test duration"));
    grid->addWidget(
        makeLabel(this, "label", tr("Duration:", "Label of field for entering the duration of the test")), 0, 0);
    grid->addWidget(m_duration, 0, 1);
    grid->addWidget(makeLabel(this, "label_2", QStringLiteral("s")), 0, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);

    // The lower bound of 1 rules out 0, and 255 is the most a byte can hold.
    m_durationKeeper = new ByteFieldKeeper(m_duration, 1, 255, &m_element.duration);
    connect(m_duration, &QLineEdit::textEdited, this, &TestSequenceWidgetMerritStartAllTests::durationChanged);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetMerritStartAllTests::element()
{
    return &m_element;
}

// Refused input leaves the step as it was and so raises no modified().
void TestSequenceWidgetMerritStartAllTests::durationChanged(const QString& text)
{
    if (m_durationKeeper->store(text))
        emit modified();
}
