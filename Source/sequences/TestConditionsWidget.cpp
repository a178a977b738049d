/*
 * Shows four tick boxes and turns them into a bit mask and back. A box's place in m_boxes is its
 * bit number, so box 2 stands for mask value 4, and both mask loops rely on that order. State
 * changes, whether from the user or from setConditions(), reach modified() through the
 * stateChanged slot.
 */
#include "sequences/TestConditionsWidget.h"

#include <QCheckBox>
#include <QGridLayout>

TestConditionsWidget::TestConditionsWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TestConditionsWidget"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    const auto box = [this](const char* name, const QString& text) {
        auto* check = new QCheckBox(text, this);
        check->setObjectName(QString::fromLatin1(name));
        return check;
    };
    //: Test condition: mains polarity reversed
    m_boxes[0] = box("mainsReversed", tr("Mains Polarity Reversed"));
    //: Test condition: single fault, open neutral
    m_boxes[1] = box("neutralOpen", tr("Neutral Open"));
    //: Test condition: single fault, open protective earth
    m_boxes[2] = box("earthOpen", tr("Earth Open"));
    //: Test condition: source reversed
    m_boxes[3] = box("sourceReversed", tr("Source Reversed"));
    // The grid order is for display only and differs from the bit order.
    grid->addWidget(m_boxes[2], 0, 0);
    grid->addWidget(m_boxes[1], 0, 1);
    grid->addWidget(m_boxes[3], 0, 2);
    grid->addWidget(m_boxes[0], 1, 0, 1, 2);
    for (QCheckBox* check : m_boxes)
        connect(check, &QCheckBox::stateChanged, this, &TestConditionsWidget::stateChanged);
}

void TestConditionsWidget::setConditions(quint8 enabled, quint8 ticked)
{
    // With enabled 5 and ticked 4, boxes 0 and 2 can be clicked and only box 2 is ticked.
    for (int bit = 0; bit < 4; ++bit)
        m_boxes[bit]->setEnabled((enabled & (1 << bit)) != 0);
    for (int bit = 0; bit < 4; ++bit)
        m_boxes[bit]->setChecked((ticked & (1 << bit)) != 0);
}

quint8 TestConditionsWidget::conditions() const
{
    quint8 mask = 0;
    for (int bit = 0; bit < 4; ++bit) {
        if (m_boxes[bit]->isChecked())
            mask |= quint8(1 << bit);
    }
    return mask;
}

void TestConditionsWidget::stateChanged(int)
{
    emit modified();
}
