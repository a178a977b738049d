/*
 * Builds a collapsible frame around one step editor: a header row with a clickable name and a
 * toggle button, and under it a container that the toggle shows or hides. setWidget() puts the
 * editor into that container, and widget() finds it again through the layout, so no separate
 * pointer is kept. Clicks on the name and on the button both end in the clicked signal with this
 * frame as argument. The frame does not mark itself selected; that takes a call of setSelected().
 */
#include "sequences/TestSequenceWidgetContainer.h"

#include "assets/ClickableLabel.h"
#include "sequences/SequenceResources.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

TestSequenceWidgetContainer::TestSequenceWidgetContainer(const QString& elementName)
    : m_elementName(elementName)
{
    initSequenceResources();
    setObjectName(QStringLiteral("TestSequenceWidgetContainer"));
    resize(398, 146);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    //: Window title of the frame around one step of a test sequence
    setWindowTitle(tr("Test Sequence Widget"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
    //: Tooltip of the frame around one step of a test sequence
    setToolTip(tr("Test details"));

    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(2, 1, 2, 3);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);

    sequenceElementLabel = new ClickableLabel(this);
    sequenceElementLabel->setObjectName(QStringLiteral("sequenceElementLabel"));
    // With the Ignored policy the width of the text does not count, so a long step name cannot
    // force the frame wider; the label takes the space the button leaves.
    sequenceElementLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sequenceElementLabel->setCursor(Qt::ArrowCursor);
    horizontalLayout->addWidget(sequenceElementLabel);

    detailsBtn = new QToolButton(this);
    detailsBtn->setObjectName(QStringLiteral("detailsBtn"));
    detailsBtn->setCheckable(true);
    detailsBtn->setAutoRaise(true);
    detailsBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    detailsBtn->setIconSize(QSize(16, 16));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/icons/bullet_toggle_plus.png"), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/icons/icons/bullet_toggle_minus.png"), QSize(), QIcon::Normal, QIcon::On);
    detailsBtn->setIcon(icon);
    //: Tooltip of the button that opens or closes the settings of a test sequence step
    detailsBtn->setToolTip(tr("Show/Hide Details"));
    horizontalLayout->addWidget(detailsBtn);
    verticalLayout->addLayout(horizontalLayout);

    variablesContainer = new QWidget(this);
    variablesContainer->setObjectName(QStringLiteral("variablesContainer"));
    variablesContainerLayout = new QVBoxLayout(variablesContainer);
    variablesContainerLayout->setObjectName(QStringLiteral("variablesContainerLayout"));
    verticalLayout->addWidget(variablesContainer);

    sequenceElementLabel->setText(m_elementName);
    // Matches the button, which starts unchecked, so the first click checks it and opens the
    // details.
    variablesContainer->hide();
    connect(detailsBtn, &QToolButton::clicked, this, &TestSequenceWidgetContainer::showDetails);
    connect(sequenceElementLabel, &ClickableLabel::clicked, this, &TestSequenceWidgetContainer::labelClicked);
}

void TestSequenceWidgetContainer::setWidget(QWidget* editor)
{
    editor->setParent(this);
    // The layout belongs to variablesContainer, so adding the editor reparents it there, and it is
    // shown and hidden with that container.
    variablesContainerLayout->addWidget(editor);
}

QWidget* TestSequenceWidgetContainer::widget() const
{
    // itemAt() gives null for an empty layout, which is the case before setWidget().
    QLayoutItem* item = variablesContainerLayout->itemAt(0);
    return item ? item->widget() : nullptr;
}

void TestSequenceWidgetContainer::setSelected(bool selected)
{
    // setFrameStyle() replaces shape and shadow together, so Box has to be given in both cases.
    setFrameStyle(selected ? (QFrame::Box | QFrame::Plain) : (QFrame::Box | QFrame::Sunken));
}

void TestSequenceWidgetContainer::setStoredRecord(const QByteArray& stored, const QByteArray& loaded)
{
    m_storedRecord = stored;
    m_loadedRecord = loaded;
}

QByteArray TestSequenceWidgetContainer::storedRecord() const
{
    return m_storedRecord;
}

QByteArray TestSequenceWidgetContainer::loadedRecord() const
{
    return m_loadedRecord;
}

void TestSequenceWidgetContainer::showDetails()
{
    // The button has already changed its checked state when clicked arrives, so the first click
    // reads true here.
    variablesContainer->setVisible(detailsBtn->isChecked());
    emit clicked(this);
}

void TestSequenceWidgetContainer::labelClicked()
{
    emit clicked(this);
}
