/*
 * Edits one step held in m_element, with two routes from the fields into it. The duration goes
 * through a ByteFieldKeeper when its editing finishes, while the two limits are written at each
 * edit of their text. The constructor fills the limit fields from m_element without emitting
 * modified(), so opening an editor does not count as changing them.
 */
#include "sequences/TestSequenceWidgetAPLeakage.h"

#include "sequences/ByteFieldKeeper.h"
#include "sequences/StepEditorFields.h"

#include <QCoreApplication>
#include <QGridLayout>
#include "sequences/StrictIntValidator.h"
#include <QLabel>
#include <QLineEdit>

TestSequenceWidgetAPLeakage::TestSequenceWidgetAPLeakage(const Zv::PnqTestSequenceElementAppliedPartLeakageTest* copy,
                                                         quint8 id, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(id, copy)
{
    setObjectName(QStringLiteral("TestSequenceAPLeakage"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(makeLabel(this, "labelDuration", QCoreApplication::translate("TestSequenceAPLeakage", "Duration:", "Label for field for input of test duration")),
                    0, 0);
    m_durationField = makeDigitField(this, "duration", 3);
    m_durationField->setToolTip(
        QCoreApplication::translate("TestSequenceAPLeakage", "The duration of the test", "Tooltip: Indicates to user that this shows the test duration"));
    grid->addWidget(m_durationField, 0, 1);
    //: Unit of the test duration, seconds
    grid->addWidget(makeLabel(this, "labelDurationUnits", QCoreApplication::translate("TestSequenceAPLeakage", "s")), 0, 2);

    const QString limitTip = QCoreApplication::translate("TestSequenceAPLeakage", "Value past which the test will be failed",
                                      "Tooltip: Indicates to user that this shows the limit past which the test will be failed");
    grid->addWidget(makeLabel(this, "labelBFPassFailLimit",
                              QCoreApplication::translate("TestSequenceAPLeakage", "BF Pass / Fail Limit:", "Label for field for entering a value governing test failure")),
                    1, 0);
    QLineEdit* bfLimit = makeDigitField(this, "bfPassFailLimit", 0);
    bfLimit->setToolTip(limitTip);
    grid->addWidget(bfLimit, 1, 1);
    grid->addWidget(makeLabel(this, "labelBFPassFailLimitUnits", QStringLiteral("\u00b5A")), 1, 2);
    // Column 3 takes the spare width, which keeps the BF group in columns 0 to 2 apart from the CF
    // group in columns 4 to 6.
    grid->setColumnStretch(3, 1);
    grid->addWidget(makeLabel(this, "labelCFPassFailLimit",
                              QCoreApplication::translate("TestSequenceAPLeakage", "CF Pass / Fail Limit:", "Label for field for entering a value governing test failure")),
                    1, 4);
    QLineEdit* cfLimit = makeDigitField(this, "cfPassFailLimit", 0);
    cfLimit->setToolTip(limitTip);
    grid->addWidget(cfLimit, 1, 5);
    grid->addWidget(makeLabel(this, "labelCFPassFailLimitUnits", QStringLiteral("\u00b5A")), 1, 6);

    // The keeper is given the address of m_element.duration, so that member must live as long as
    // the keeper uses it.
    m_duration = new ByteFieldKeeper(m_durationField, 1, 255, &m_element.duration);
    connect(m_durationField, &QLineEdit::editingFinished, this, &TestSequenceWidgetAPLeakage::durationChanged);
    bfLimit->setValidator(new StrictIntValidator(0, 10240, bfLimit));
    bfLimit->setText(limitText(m_element.bfLimit));
    // textEdited, unlike textChanged, is not emitted by setText(), so filling the field from code
    // does not reach the slot.
    connect(bfLimit, &QLineEdit::textEdited, this, &TestSequenceWidgetAPLeakage::bfPassFailLimitChanged);
    cfLimit->setValidator(new StrictIntValidator(0, 10240, cfLimit));
    cfLimit->setText(limitText(m_element.cfLimit));
    connect(cfLimit, &QLineEdit::textEdited, this, &TestSequenceWidgetAPLeakage::cfPassFailLimitChanged);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetAPLeakage::element()
{
    // Points to a member, so the caller must not delete it and may use it only while the editor
    // exists.
    return &m_element;
}

void TestSequenceWidgetAPLeakage::durationChanged()
{
    if (m_duration->store(m_durationField->text()))
        emit modified();
}

void TestSequenceWidgetAPLeakage::bfPassFailLimitChanged(const QString& text)
{
    // Typing 500 into an empty field gets here with 5, 50 and 500, so the limit is stored and
    // modified() sent three times.
    m_element.bfLimit = limitValue(text);
    emit modified();
}

void TestSequenceWidgetAPLeakage::cfPassFailLimitChanged(const QString& text)
{
    m_element.cfLimit = limitValue(text);
    emit modified();
}
