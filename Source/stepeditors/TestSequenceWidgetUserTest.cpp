/*
 * Edits two texts, a free name and a unit that can be picked or typed, and stores both reduced to
 * Latin-1. The constructor builds the form, fills it from the element and connects the slots last,
 * so that filling it emits nothing.
 */
#include "stepeditors/TestSequenceWidgetUserTest.h"

#include "assets/ComboBox.h"
#include "sequences/StepEditorFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The round trip through 8 bits makes the element hold what an 8-bit text can carry. The degree
// sign is part of Latin-1 and survives, while the Greek capital omega comes back as "?". The field
// itself goes on showing what was typed.
QString userTestLatin1(const QString& text)
{
    return QString::fromLatin1(text.toLatin1());
}

} // namespace

TestSequenceWidgetUserTest::TestSequenceWidgetUserTest(const Zv::PnqTestSequenceElementUserTest* copy,
                                                       QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetUserTest"));
    buildForm();
    m_testName->setText(m_element.testName);
    // Comes after fillUnits(), because adding entries to an empty combo box selects the first one
    // and would replace this text.
    m_testUnits->setEditText(m_element.testUnits);
    m_testUnits->lineEdit()->setMaxLength(25);
    connect(m_testName, &QLineEdit::textEdited, this, &TestSequenceWidgetUserTest::testNameChanged);
    // editTextChanged fires for typing and for picking an entry, so one slot covers both; it also
    // fires for setEditText(), hence the late connect.
    connect(m_testUnits, &QComboBox::editTextChanged, this, &TestSequenceWidgetUserTest::testUnitsChanged);
}

void TestSequenceWidgetUserTest::buildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    m_testName = new QLineEdit(this);
    m_testName->setObjectName(QStringLiteral("testName"));
    m_testName->setMaxLength(200);
    grid->addWidget(makeLabel(this, "label", tr("Test Name:")), 0, 0);
    grid->addWidget(m_testName, 0, 2);
    m_testUnits = new ComboBox(this);
    m_testUnits->setObjectName(QStringLiteral("testUnits"));
    // Needed before lineEdit() is used, which is null for a combo box that is not editable.
    m_testUnits->setEditable(true);
    grid->addWidget(makeLabel(this, "label_2", tr("Test Units:")), 1, 0);
    grid->addWidget(m_testUnits, 1, 2);
    fillUnits();
}

void TestSequenceWidgetUserTest::fillUnits()
{
    m_testUnits->clear();
    // The empty first entry lets a test have no units.
    m_testUnits->addItems({QString(),   tr("\u00b0C "), tr("\u00b0F"), tr("\u00b0K"), tr("%"),    tr("J"),
                           tr("ohm"),   tr("l/min"),    tr("ml"),      tr("mmHg"),    tr("cmH20"), tr("dBA"),
                           tr("Hz"),    tr("kPa"),      tr("bar"),     tr("psi"),     tr("kg"),    tr("g"),
                           tr("m"),     tr("mm"),       tr("cm"),      tr("mS"),      tr("mins"),  tr("hrs")});
}

Zv::PnqTestSequenceElement* TestSequenceWidgetUserTest::element()
{
    return &m_element;
}

void TestSequenceWidgetUserTest::testNameChanged(const QString& text)
{
    m_element.testName = userTestLatin1(text);
    emit modified();
}

void TestSequenceWidgetUserTest::testUnitsChanged(const QString& text)
{
    m_element.testUnits = userTestLatin1(text);
    emit modified();
}
