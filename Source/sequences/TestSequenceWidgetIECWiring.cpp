/*
 * Edits one number of a copied step: the constructor ties the text field to numberOfTests through
 * a ByteFieldKeeper, and typed text goes to the keeper's store(), whose result decides whether
 * modified is emitted.
 */
#include "sequences/TestSequenceWidgetIECWiring.h"

#include "sequences/ByteFieldKeeper.h"
#include "sequences/StepEditorFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TestSequenceWidgetIECWiring::TestSequenceWidgetIECWiring(const Zv::PnqTestSequenceElementIECWiringTest* copy,
                                                         QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetIECWiring"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(makeLabel(this, "labelNumTests",
                                tr("Number of Tests:", "Label of field for input of the number of tests")));
    QLineEdit* numTests = makeDigitField(this, "numTests", 3);
    layout->addWidget(numTests);
    layout->addStretch();

    m_numTests = new ByteFieldKeeper(numTests, 1, 255, &m_element.numberOfTests);
    // textEdited fires for the user's typing but not for setText(), so filling the field from code
    // does not reach the slot.
    connect(numTests, &QLineEdit::textEdited, this, &TestSequenceWidgetIECWiring::numTestsChanged);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetIECWiring::element()
{
    return &m_element;
}

void TestSequenceWidgetIECWiring::numTestsChanged(const QString& text)
{
    if (m_numTests->store(text))
        emit modified();
}
