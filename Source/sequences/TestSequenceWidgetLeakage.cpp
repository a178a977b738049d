/*
 * Builds the form of one leakage step in the constructor and keeps the edited step in m_element.
 * Loading is not taken for an edit: the fields listen to textEdited, which setText() does not
 * emit, and the conditions are set before their signal is connected. After that an edit goes
 * straight into m_element and is reported by modified(), for the duration only if its
 * ByteFieldKeeper accepts the text.
 */
#include "sequences/TestSequenceWidgetLeakage.h"

#include "sequences/ByteFieldKeeper.h"
#include "sequences/StepEditorFields.h"
#include "sequences/TestConditionsWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include "sequences/StrictIntValidator.h"
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TestSequenceWidgetLeakage::TestSequenceWidgetLeakage(const Zv::PnqTestSequenceElementLeakageTest* copy, quint8 id,
                                                     int equipmentClass, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(id, equipmentClass, copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetLeakage"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(makeLabel(this, "labelDuration", tr("Duration:", "Label for field for input of test duration")), 0,
                    0);
    QLineEdit* duration = makeDigitField(this, "duration", 3);
    grid->addWidget(duration, 0, 1);
    grid->addWidget(makeLabel(this, "labelDurationUnits", QStringLiteral("s")), 0, 2);
    grid->addWidget(makeLabel(this, "labelMainsPassFailLimit",
                              tr("Mains Pass / Fail Limit:", "Label for field for entering a value governing test failure")),
                    1, 0);
    QLineEdit* limit = makeDigitField(this, "passFailLimit", 0);
    grid->addWidget(limit, 1, 1);
    grid->addWidget(makeLabel(this, "labelMainsPassFailLimitUnits", QStringLiteral("\u00b5A")), 1, 2);
    // The empty column 3 takes the spare width and so keeps the mains limit in columns 0 to 2
    // apart from the single-fault limit in columns 4 to 6.
    grid->setColumnStretch(3, 1);
    QLabel* sfcLabel = makeLabel(this, "labelSFCPassFailLimit",
                                 tr("SFC Pass / Fail Limit:", "Label for field for entering a value governing test failure"));
    grid->addWidget(sfcLabel, 1, 4);
    QLineEdit* sfcLimit = makeDigitField(this, "sfcPassFailLimit", 0);
    grid->addWidget(sfcLimit, 1, 5);
    QLabel* sfcUnits = makeLabel(this, "labelPassFailLimitUnits", QStringLiteral("\u00b5A"));
    grid->addWidget(sfcUnits, 1, 6);

    auto* group = new QGroupBox(tr("Test Conditions", "Label for group box containing test condition options"), this);
    group->setObjectName(QStringLiteral("groupBoxTestConditions"));
    group->setFlat(true);
    auto* groupLayout = new QVBoxLayout(group);
    m_conditions = new TestConditionsWidget(group);
    m_conditions->setObjectName(QStringLiteral("testConditions"));
    groupLayout->addWidget(m_conditions);
    layout->addWidget(group);

    // The keeper gets the address of the duration in m_element, so store() can write there and the
    // slot need not touch the element.
    m_duration = new ByteFieldKeeper(duration, 1, 255, &m_element.duration);
    connect(duration, &QLineEdit::textEdited, this, &TestSequenceWidgetLeakage::durationEdited);
    // The validator restrains typing only; setText() bypasses it, so a stored limit is not checked
    // against 0 to 10240 when it is loaded.
    limit->setValidator(new StrictIntValidator(0, 10240, limit));
    limit->setText(limitText(m_element.mainsLimit));
    connect(limit, &QLineEdit::textEdited, this, &TestSequenceWidgetLeakage::limitEdited);
    sfcLimit->setValidator(new StrictIntValidator(0, 10240, sfcLimit));
    sfcLimit->setText(limitText(m_element.sfcLimit));
    connect(sfcLimit, &QLineEdit::textEdited, this, &TestSequenceWidgetLeakage::sfcLimitEdited);
    m_conditions->setConditions(m_element.conditions.available, m_element.conditions.selected);
    connect(m_conditions, &TestConditionsWidget::modified, this, &TestSequenceWidgetLeakage::conditionsModified);

    // For these ids the single-fault limit is only hidden: sfcLimit keeps its stored value in the
    // element. Field, label and unit have to go together, or a lone caption would remain.
    if (m_element.id == 69 || m_element.id == 70 || m_element.id == 83) {
        sfcLimit->hide();
        sfcLabel->hide();
        sfcUnits->hide();
    }
}

Zv::PnqTestSequenceElement* TestSequenceWidgetLeakage::element()
{
    return &m_element;
}

void TestSequenceWidgetLeakage::durationEdited(const QString& text)
{
    if (m_duration->store(text))
        emit modified();
}

// Runs at each change the user types, so unfinished numbers are taken too: typing 100 passes on 1,
// then 10, then 100, with modified() each time.
void TestSequenceWidgetLeakage::limitEdited(const QString& text)
{
    m_element.mainsLimit = limitValue(text);
    emit modified();
}

void TestSequenceWidgetLeakage::sfcLimitEdited(const QString& text)
{
    m_element.sfcLimit = limitValue(text);
    emit modified();
}

// Takes over the whole selection from the widget; the set of available conditions is not changed
// here.
void TestSequenceWidgetLeakage::conditionsModified()
{
    m_element.conditions.selected = m_conditions->conditions();
    emit modified();
}
