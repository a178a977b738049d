/*
 * Builds the form for a check the user judges by eye and carries it through one step of a
 * channel's sequence. startStep shows the question, locks the form and copies name, units and
 * value into members; while the question is open, the value member follows its field. Yes and No
 * both set a result status and then have the session store the step. After that, Yes runs the
 * channel's next step and No ends the channel's sequence.
 */
#include "remote/Irvena_User.h"

#include "remote/IrvenaManager.h"
#include "remote/RemoteResources.h"

#include "assets/ComboBox.h"
#include "core/CW_QDoubleSpinBox.h"
#include "testerdata/PnqTestSequenceElementUserTest.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

Irvena_User::Irvena_User(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel)
    : IrvenaTestWidget(window, page, channelTabs, channel)
    , m_testResult(0.0)
{
    // Has to come first: the widget pointers have no value until it runs, and hideQuestion and the
    // connections below use them.
    buildForm();
    setControlsEnabled(true);
    hideQuestion();
    // The two buttons have no members, so they are found by the object names buildForm gives them.
    // A name changed there alone makes findChild return null, and connect then only logs a
    // warning.
    auto button = [this](const char* name) { return m_frame->findChild<QPushButton*>(QLatin1String(name)); };
    connect(button("buttonNextSequence"), &QPushButton::pressed, this, &Irvena_User::nextSequence);
    connect(button("buttonStopSequence"), &QPushButton::pressed, this, &Irvena_User::stopSequence);
    // The overload is named because valueChanged can also carry a string in Qt 5.
    connect(m_result, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &Irvena_User::changedTestResult);
    connect(m_tabs, &QWidget::customContextMenuRequested, this, &IrvenaTestWidget::showContextMenu);
}

Irvena_User::~Irvena_User() = default;

void Irvena_User::buildForm()
{
    setObjectName(QStringLiteral("Irvena_User"));
    setWindowTitle(tr("Dialog"));
    auto* outer = new QVBoxLayout(this);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frameUser"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(m_frame);
    auto* frameLayout = new QVBoxLayout(m_frame);

    m_tabs = new QTabWidget(m_frame);
    m_tabs->setObjectName(QStringLiteral("tabUser"));
    m_tabs->setToolTip(tr("Right click to import, export, copy & paste tests and sequences..."));
    m_tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tabs->setTabPosition(QTabWidget::West);
    frameLayout->addWidget(m_tabs, 1);
    // Created without a parent; addTab hands it to the tab widget, which then owns it.
    auto* setup = new QWidget;
    setup->setObjectName(QStringLiteral("tabSetup"));
    m_tabs->addTab(setup, tr("Configuration"));

    auto* setupLayout = new QVBoxLayout(setup);
    auto* grid = new QGridLayout;
    setupLayout->addLayout(grid);
    setupLayout->addStretch();
    // Advanced only when a row's field is added, so a label and its field share the same row.
    int row = 0;
    grid->addWidget(new QLabel(tr("Test Name"), setup), row, 0);
    m_name = new QLineEdit(setup);
    m_name->setObjectName(QStringLiteral("testName"));
    m_name->setMinimumWidth(400);
    m_name->setMaxLength(200);
    grid->addWidget(m_name, row++, 1);

    grid->addWidget(new QLabel(tr("Test Units"), setup), row, 0);
    m_units = new ComboBox(setup);
    m_units->setObjectName(QStringLiteral("testUnits"));
    m_units->setEditable(true);
    // The Celsius item keeps its trailing blank: stored units are compared as typed.
    m_units->addItems({QString(), tr("°C "), tr("°F"), tr("°K"), tr("%"), tr("J"), tr("ohm"), tr("l/min"), tr("ml"),
                       tr("mmHg"), tr("cmH20"), tr("dBA"), tr("Hz"), tr("kPa"), tr("bar"), tr("psi"), tr("kg"),
                       tr("g"), tr("m"), tr("mm"), tr("cm"), tr("mS"), tr("mins"), tr("hrs")});
    m_units->setCurrentIndex(0);
    grid->addWidget(m_units, row++, 1);

    m_labelResult = new QLabel(tr("Result"), setup);
    m_labelResult->setObjectName(QStringLiteral("labelResult"));
    grid->addWidget(m_labelResult, row, 0);
    m_result = new CW_QDoubleSpinBox(setup);
    m_result->setObjectName(QStringLiteral("testResult"));
    // The spin box clamps to this range: a value of 120 set from code would become 99.99.
    m_result->setRange(0, 99.99);
    m_result->setSingleStep(1);
    m_result->setDecimals(2);
    m_result->setValue(0);
    grid->addWidget(m_result, row++, 1);

    // Placed in the frame below the tabs, not on the Configuration page, so it stays in view
    // whichever tab is selected.
    m_question = new QGroupBox(tr("Test Result"), m_frame);
    m_question->setObjectName(QStringLiteral("groupNextSequence"));
    auto* questionLayout = new QHBoxLayout(m_question);
    auto* pass = new QLabel(tr("Pass"), m_question);
    pass->setObjectName(QStringLiteral("label_9"));
    questionLayout->addWidget(pass);
    auto* yes = new QPushButton(tr("Yes"), m_question);
    yes->setObjectName(QStringLiteral("buttonNextSequence"));
    auto* no = new QPushButton(tr("No"), m_question);
    no->setObjectName(QStringLiteral("buttonStopSequence"));
    questionLayout->addWidget(yes);
    questionLayout->addWidget(no);
    frameLayout->addWidget(m_question);
}

QWidget* Irvena_User::frame()
{
    return m_frame;
}

QTabWidget* Irvena_User::formTabs() const
{
    return m_tabs;
}

// These must match the object names set in buildForm. The result field is not among them.
QStringList Irvena_User::controlNames() const
{
    return {QStringLiteral("testName"), QStringLiteral("testUnits"), QStringLiteral("-"),
            QStringLiteral("buttonNextSequence"), QStringLiteral("buttonStopSequence")};
}

// Reads the fields as they stand now, not the copies startStep took, and leaves the value out. The
// element is new on each call and no pointer to it is kept here.
Zv::PnqTestSequenceElement* Irvena_User::sequenceElement() const
{
    auto* element = new Zv::PnqTestSequenceElementUserTest;
    element->testName = m_name->text();
    element->testUnits = m_units->currentText();
    return element;
}

// The value field and its label sit on the Configuration page, outside the question's group, so
// hiding the group alone would leave them showing.
void Irvena_User::hideQuestion()
{
    m_question->hide();
    m_result->hide();
    m_labelResult->hide();
}

void Irvena_User::changedTestResult(double value)
{
    m_testResult = value;
}

void Irvena_User::startStep()
{
    setTabIcons(RemoteResources::progressIconPath(0));
    m_question->show();
    // A value is asked for only when there are units: "mmHg" brings up the field, starting from 0,
    // while empty units leave just the Yes/No question.
    if (!m_units->currentText().isEmpty()) {
        m_result->show();
        m_labelResult->show();
        m_result->setValue(0);
    }
    setResultStatus(0);
    setControlsEnabled(false);
    setOtherTabsEnabled(false);
    setBusy(true);
    // Copied now so that the step keeps the name and units it started with, whatever the form
    // holds later.
    m_testName = m_name->text();
    m_testUnits = m_units->currentText();
    // Read directly because valueChanged is emitted only on a change: setting 0 on a field already
    // at 0 would not reach changedTestResult.
    m_testResult = m_result->value();
    // The channel's running test, though the analyser never measures it: the channel stays
    // inactive, so no record reaches it.
    manager()->setActiveTest(channelIndex(), this);
}

void Irvena_User::nextSequence()
{
    setControlsEnabled(true);
    // 1 stands for Yes, where stopSequence sets 2 and startStep 0. As there, it is set before
    // endTest stores the step.
    setResultStatus(1);
    hideQuestion();
    session()->endTest(channelIndex(), true, false, false);
    setInSequence(false);
    setBusy(false);
    // Comes last, when this step is stored and the widget is no longer busy or in the sequence.
    manager()->runNextInSequence(channelIndex(), assetId(), true);
}

void Irvena_User::stopSequence()
{
    setInSequence(false);
    hideQuestion();
    // The user answered that the check failed: that answer belongs in the asset's record
    // before the rest of the sequence is dropped. Storing finishes the widget.
    setResultStatus(2);
    session()->endTest(channelIndex(), true, false, false);
    manager()->endChannelSequence(channelIndex());
    // This slot does not clear the busy state itself, so finishTest runs only if the calls above
    // left it set.
    if (isBusy())
        finishTest(false);
}
