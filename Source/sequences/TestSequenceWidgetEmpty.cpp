/*
 * Shows a fixed centred text for a step that has nothing to set; the id given to the constructor
 * goes into m_element, which element() hands out.
 */
#include "sequences/TestSequenceWidgetEmpty.h"

#include <QLabel>
#include <QVBoxLayout>

TestSequenceWidgetEmpty::TestSequenceWidgetEmpty(quint8 id, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(id)
{
    setObjectName(QStringLiteral("TestSequenceWidgetEmpty"));
    auto* layout = new QVBoxLayout(this);
    auto* units = new QLabel(this);
    units->setObjectName(QStringLiteral("units"));
    units->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    units->setText(tr("No additional information", "Informing user that there is no additional information available"));
    layout->addWidget(units);
}

// The element is a member and lives only as long as the widget.
Zv::PnqTestSequenceElement* TestSequenceWidgetEmpty::element()
{
    return &m_element;
}
