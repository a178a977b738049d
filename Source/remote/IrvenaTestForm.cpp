/*
 * Builds the frame that a measuring test's widget fills, and wires its controls to that widget.
 * The constructor makes the frame, the two pages and the hidden next-step question; the kind then
 * adds its rows, buttons and graphs to setup and graphPlace. Names tie the parts together:
 * connectButtons, and later the test widget, look controls up by object name under the frame, so a
 * renamed control is no longer found. connectButtons therefore comes after makeStartStopRow has
 * made its buttons.
 */
#include "remote/IrvenaTestForm.h"

#include "remote/IrvenaTestWidget.h"

#include "core/CW_QDoubleSpinBox.h"
#include "infusion/Irvena_Graphs.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

IrvenaTestForm::IrvenaTestForm(IrvenaTestWidget* widget, const char* frameName, const char* tabsName)
{
    widget->setWindowTitle(tr("Dialog"));
    auto* outer = new QVBoxLayout(widget);
    frame = new QFrame(widget);
    frame->setObjectName(QLatin1String(frameName));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto* frameLayout = new QVBoxLayout(frame);

    tabs = new QTabWidget(frame);
    tabs->setObjectName(QLatin1String(tabsName));
    tabs->setToolTip(tr("Right click to import, export, copy & paste tests and sequences..."));
    // With this policy a right click emits customContextMenuRequested, which connectButtons passes
    // to the widget; no menu is made here.
    tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    frameLayout->addWidget(tabs, 1);
    setup = new QWidget;
    setup->setObjectName(QStringLiteral("tabSetup"));
    tabs->addTab(setup, tr("Configuration"));
    auto* graphsPage = new QWidget;
    graphsPage->setObjectName(QStringLiteral("tab"));
    tabs->addTab(graphsPage, tr("Graphs"));
    auto* graphsLayout = new QVBoxLayout(graphsPage);
    graphPlace = new QWidget(graphsPage);
    graphPlace->setObjectName(QStringLiteral("graphManager"));
    graphsLayout->addWidget(graphPlace, 1);

    nextGroup = new QGroupBox(tr("Test Complete"), frame);
    nextGroup->setObjectName(QStringLiteral("groupNextSequence"));
    auto* nextLayout = new QHBoxLayout(nextGroup);
    auto* question = new QLabel(tr("Start the next test in the sequence?"), nextGroup);
    question->setWordWrap(true);
    nextLayout->addWidget(question);
    auto* yes = new QPushButton(tr("Yes"), nextGroup);
    yes->setObjectName(QStringLiteral("buttonNextSequence"));
    auto* no = new QPushButton(tr("No"), nextGroup);
    no->setObjectName(QStringLiteral("buttonStopSequence"));
    nextLayout->addWidget(yes);
    nextLayout->addWidget(no);
    frameLayout->addWidget(nextGroup);
    // The question takes no room until it is shown; both of its answers, nextSequence and
    // stopSequence, hide it again.
    nextGroup->hide();
}

// Takes the tab widget out of the graphs object and into graphPlace. Null when the graphs hold no
// child named tabGraphs, and then the page stays empty.
QTabWidget* IrvenaTestForm::placeGraphs(Irvena_Graphs* graphs, std::initializer_list<int> removed)
{
    auto* graphTabs = graphs->findChild<QTabWidget*>(QStringLiteral("tabGraphs"));
    if (!graphTabs)
        return nullptr;
    // Each position counts in what the earlier removals left: 3 then 1 removes the tabs first at 3
    // and 1, but 1 then 3 removes those first at 1 and 4.
    for (int index : removed)
        graphTabs->removeTab(index);
    // Beside the graph the window's default height holds only some of the graphs' labels upright;
    // above it they all fit whole.
    graphTabs->setTabPosition(QTabWidget::North);
    // Across the window the bar may scroll: with a large desktop font the tabs side by side can be
    // wider than the screen.
    graphTabs->setUsesScrollButtons(true);
    auto* layout = new QHBoxLayout(graphPlace);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout reparents the tab widget to graphPlace, so a search under the graphs object no
    // longer finds it; the returned pointer is the way to it.
    layout->addWidget(graphTabs);
    return graphTabs;
}

QHBoxLayout* IrvenaTestForm::makeStartStopRow()
{
    auto* row = new QHBoxLayout;
    auto* start = new QPushButton(tr("Start Test"), setup);
    start->setObjectName(QStringLiteral("buttonStartTest"));
    auto* stop = new QPushButton(tr("Stop Test"), setup);
    stop->setObjectName(QStringLiteral("buttonStopTest"));
    stop->setEnabled(false);
    row->addWidget(start);
    row->addWidget(stop);
    return row;
}

QGroupBox* IrvenaTestForm::makeResultsGroup()
{
    auto* group = new QGroupBox(tr("Test Results"), setup);
    group->setObjectName(QStringLiteral("groupData"));
    return group;
}

// Uses four rows: a row of 2 on entry is 6 on return. Nothing is hidden here, so showDuration has
// to be called with the chosen type before the form is seen.
IrvenaTestForm::Duration IrvenaTestForm::addDurationRows(QGridLayout* grid, int& row)
{
    Duration d;
    auto integer = [this](const char* name, int maximum, int value) {
        auto* box = new QSpinBox(setup);
        box->setObjectName(QLatin1String(name));
        box->setRange(0, maximum);
        box->setValue(value);
        return box;
    };
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, setup);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    grid->addWidget(new QLabel(tr("Duration Type"), setup), row, 0);
    d.type = new QComboBox(setup);
    d.type->setObjectName(QStringLiteral("comboDurationType"));
    d.type->addItems({tr("Volume Based"), tr("Time Based"), tr("Manual Stop")});
    d.type->setCurrentIndex(1);
    grid->addWidget(d.type, row++, 1);

    // Hours and volume share one grid cell, as showDuration shows at most one of them. The longest
    // time is 23 h 59 min 59 s, 86399 seconds.
    d.hours = integer("spinnerDurationHours", 23, 0);
    d.volume = new CW_QDoubleSpinBox(setup);
    d.volume->setObjectName(QStringLiteral("spinnerDurationVolume"));
    d.volume->setRange(0.001, 9999);
    d.volume->setSingleStep(1);
    d.volume->setDecimals(3);
    d.volume->setValue(60);
    d.labelHours = label("labelDurationHours", tr("hours"));
    grid->addWidget(d.hours, row, 1);
    grid->addWidget(d.volume, row, 1);
    grid->addWidget(d.labelHours, row++, 2);
    d.minutes = integer("spinnerDurationMinutes", 59, 15);
    d.labelMinutes = label("labelDurationMinutes", tr("minutes"));
    grid->addWidget(d.minutes, row, 1);
    grid->addWidget(d.labelMinutes, row++, 2);
    d.seconds = integer("spinnerDurationSeconds", 59, 0);
    d.labelSeconds = label("labelDurationSeconds", tr("seconds"));
    grid->addWidget(d.seconds, row, 1);
    grid->addWidget(d.labelSeconds, row++, 2);
    return d;
}

void IrvenaTestForm::showDuration(const Duration& d, int type)
{
    // A combo box without a selection reports -1; such a type leaves the controls as they are.
    if (type < 0 || type > 2)
        return;
    const bool volumeBased = type == 0;
    const bool timeBased = type == 1;
    // labelHours is the unit of whichever box stands in the shared cell. Manual stop keeps the old
    // text, which does not matter as the label is hidden below.
    if (volumeBased)
        d.labelHours->setText(tr("ml"));
    else if (timeBased)
        d.labelHours->setText(tr("hours"));
    d.volume->setVisible(volumeBased);
    d.labelHours->setVisible(!(type == 2));
    for (QWidget* widget : {static_cast<QWidget*>(d.hours), static_cast<QWidget*>(d.minutes),
                            static_cast<QWidget*>(d.seconds), static_cast<QWidget*>(d.labelMinutes),
                            static_cast<QWidget*>(d.labelSeconds)})
        widget->setVisible(timeBased);
}

void IrvenaTestForm::connectButtons(IrvenaTestWidget* widget)
{
    auto button = [this](const char* name) { return frame->findChild<QPushButton*>(QLatin1String(name)); };
    // startTest has two overloads; this one asks for the asset, while the one taking a bool can
    // skip that for a sequence. pressed fires as the button goes down, not on release.
    QObject::connect(button("buttonStartTest"), &QPushButton::pressed, widget,
                     QOverload<>::of(&IrvenaTestWidget::startTest));
    QObject::connect(button("buttonStopTest"), &QPushButton::pressed, widget, &IrvenaTestWidget::stopTest);
    QObject::connect(button("buttonNextSequence"), &QPushButton::pressed, widget, &IrvenaTestWidget::nextSequence);
    QObject::connect(button("buttonStopSequence"), &QPushButton::pressed, widget, &IrvenaTestWidget::stopSequence);
    QObject::connect(tabs, &QWidget::customContextMenuRequested, widget, &IrvenaTestWidget::showContextMenu);
}
