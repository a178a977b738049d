/*
 * Edits a graph step through a pointer to its fields, filling each value input before connecting
 * it. An edited step value goes to a slot that writes the field and emits modified(); changes to
 * the on time, off time or test points also update the shown test time. Limit curves come in
 * separately: importButtonClicked() runs a chooser dialog, setReferenceGraphLimits() checks and
 * copies the chosen points, and refreshCurves() redraws them from the fields. The editor owns the
 * element, and element() only lends it out.
 */
#include "stepeditors/TestSequenceWidgetEsaGraph.h"

#include "database/Database.h"
#include "results/DialogChooseReferenceGraphLimits.h"
#include "results/RefGraphLimitsChooserModel.h"
#include "results/RefGraphPoints.h"
#include "stepeditors/StepNumberField.h"
#include "stepeditors/EsaStepForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include <algorithm>

namespace {

QwtText esaGraphAxisTitle(const QString& text)
{
    QFont font(QStringLiteral("Arial"), 10, QFont::Normal, false);
    font.setStyleStrategy(QFont::NoAntialias);
    QwtText title(text);
    title.setFont(font);
    return title;
}

QFrame* esaGraphLine(QWidget* parent, const char* objectName, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(objectName));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Appends one curve's points to x and y, with the load as x and the limit value as y. A stored
// count of 25 gives 20 points, and a count of 0 leaves both vectors as they were.
void esaGraphCurvePoints(quint8 count, const quint16* loads, const quint16* values, QVector<double>* x,
                         QVector<double>* y)
{
    // A stored count above the 20 slots never reaches past them.
    const int points = std::min<int>(count, Zv::PnqEsaGraphFields::CurveSlots);
    for (int i = 0; i < points; ++i) {
        *x << loads[i];
        *y << values[i];
    }
}

} // namespace

// The editor takes over the owned element, while fields is a plain pointer that must stay valid as
// long as the editor uses it. The form name is set in the initialiser list because buildForm()
// reads it.
TestSequenceWidgetEsaGraph::TestSequenceWidgetEsaGraph(Zv::PnqTestSequenceElement* owned,
                                                       Zv::PnqEsaGraphFields* fields, bool stored,
                                                       const Zv::PnqEsaVariant& variant, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(owned)
    , m_fields(fields)
    , m_context(variant.editorFormName)
{
    buildForm();
    // For a stored step the button is hidden and stays unconnected, so the user cannot replace its
    // limit curves here.
    if (stored)
        m_importButton->hide();
    else
        connect(m_importButton, &QPushButton::clicked, this, &TestSequenceWidgetEsaGraph::importButtonClicked);
    // Creates the two curve objects, so it has to run before refreshCurves() gives them points.
    setUpPlot(variant.isCurrent()
                  //: Title of the vertical axis of a graph step's limit curves
                  ? tr("Current (mA)")
                  //: Title of the vertical axis of a graph step's limit curves
                  : tr("Power (Watts)"));
    refreshCurves();

    using Self = TestSequenceWidgetEsaGraph;
    // Cut is passed before Coag, although the form shows Coag first; the order here is independent
    // of the layout. The button is checked before the signal is connected.
    EsaStepForm::fillGroup(&m_cutCoagGroup, m_cut, m_coag, m_fields->cutCoag);
    connect(&m_cutCoagGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &Self::esuCutCoagChanged);
    EsaStepForm::fillGroup(&m_modeGroup, m_mono, m_bp, m_fields->mode);
    connect(&m_modeGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this, &Self::modeChanged);

    // Set before the connection, as a spin box emits valueChanged() for changes made by code too.
    m_startLoad->setValue(m_fields->startLoad);
    connect(m_startLoad, QOverload<int>::of(&QSpinBox::valueChanged), this, &Self::startLoadChanged);
    // The binding shows the stored delay as soon as it is created. Whether the field is a byte or
    // a 16-bit number selects its constructor and so its largest value.
    m_startDelayValue = new StepNumberField(m_startDelay, &m_fields->startDelay);
    connect(m_startDelay, &QLineEdit::textEdited, this, &Self::startDelayChanged);
    m_endLoad->setValue(m_fields->endLoad);
    connect(m_endLoad, QOverload<int>::of(&QSpinBox::valueChanged), this, &Self::endLoadChanged);
    m_testPointsValue = new StepNumberField(m_testPoints, &m_fields->testPoints);
    connect(m_testPoints, &QLineEdit::textEdited, this, &Self::testPointsChanged);
    // Slots run in the order they were connected, so testPointsChanged() has stored the new number
    // before the test time is computed from it. Swapping the two would show the time for the
    // previous number. The on time and off time below depend on the same order.
    connect(m_testPoints, &QLineEdit::textEdited, this, &Self::testTimeChanged);
    m_onTimeValue = new StepNumberField(m_onTime, &m_fields->onTime);
    connect(m_onTime, &QLineEdit::textEdited, this, &Self::esuOnTimeChanged);
    connect(m_onTime, &QLineEdit::textEdited, this, &Self::testTimeChanged);
    m_offTimeValue = new StepNumberField(m_offTime, &m_fields->offTime);
    connect(m_offTime, &QLineEdit::textEdited, this, &Self::esuOffTimeChanged);
    connect(m_offTime, &QLineEdit::textEdited, this, &Self::testTimeChanged);
    m_powerValue = new StepNumberField(m_power, &m_fields->power);
    connect(m_power, &QLineEdit::textEdited, this, &Self::esuPowerChanged);
    // Shows the time for the stored values, since testTimeChanged() runs only after an edit.
    showTestTime();
    m_duration->setReadOnly(true);

    // The code is derived from the checked buttons, so both button groups must be filled first. It
    // is computed once here; later clicks on the buttons do not renew it.
    m_configuration.set(m_mono->isChecked(), m_cut->isChecked(), EsaConfigurationCode::Graph);
    m_configurationField->setText(m_configuration.code());
    connect(m_configurationField, &QLineEdit::textEdited, this, &Self::testConfigurationChanged);
}

TestSequenceWidgetEsaGraph::~TestSequenceWidgetEsaGraph() = default;

Zv::PnqTestSequenceElement* TestSequenceWidgetEsaGraph::element()
{
    // Ownership stays with the editor, so the pointer is valid only as long as the editor is.
    return m_element.get();
}

// Creates the widgets and their layout only; values and connections to slots follow in the
// constructor. The ESA settings take columns 0 to 2 and the ESU controls columns 4 and 5, with the
// plot below them.
void TestSequenceWidgetEsaGraph::buildForm()
{
    using namespace EsaStepForm;
    const char* c = m_context;
    setObjectName(QString::fromLatin1(c));
    setWindowTitle(QStringLiteral("Form"));
    resize(459, 656);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    grid->addWidget(label(this, "tspc_esa_settings_label", tr("ESA Settings")), 0, 0, 1, 3);
    grid->addWidget(label(this, "tspc_esa_settings_label_2", tr("ESU Control")), 0, 4, 1, 2);
    grid->addWidget(esaGraphLine(this, "tspc_esa_settings_line", QFrame::HLine), 1, 0, 1, 3);
    grid->addWidget(esaGraphLine(this, "tspc_esu_control_settings_line", QFrame::HLine), 1, 4, 1, 2);
    // The vertical line covers rows 2 to 14 in column 3 and so separates the two halves down to
    // the test time.
    grid->addWidget(esaGraphLine(this, "line", QFrame::VLine), 2, 3, 13, 1);

    const RadioPair mode = radioPair(this, "tspc_mode", tr("Mode"), "tspc_mono_rb", tr("Mono Polar"),
                                     "tspc_bp_rb", tr("BP"), "horizontalLayout_2", true);
    m_mono = mode.first;
    m_bp = mode.second;
    grid->addWidget(mode.box, 2, 0, 1, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    // Coag is given first and therefore comes back as the first button of the pair; swapping the
    // labels means swapping the two assignments below.
    const RadioPair cutCoag = radioPair(this, "tspc_cut_coag", tr("ESU Cut / Coag"), "tspc_coag_rb",
                                        tr("Coag"), "tspc_cut_rb", tr("Cut"), "horizontalLayout", true);
    m_coag = cutCoag.first;
    m_cut = cutCoag.second;
    grid->addWidget(cutCoag.box, 2, 4);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 5);

    grid->addWidget(label(this, "tspc_start_load_resistance_label", tr("Start Load", "Label of field for entering a value for the number of tests to be carried out")), 3, 0);
    m_startLoad = loadBox(this, QStringLiteral("tspc_start_load_resistance_value"), 5, 5100);
    grid->addWidget(m_startLoad, 4, 0, 1, 2);
    // The escape is the capital omega used as the ohm sign; written this way it does not depend on
    // the encoding of the source.
    grid->addWidget(label(this, "tspc_start_load_resistance_units", QStringLiteral("\u03a9")), 4, 2);
    grid->addWidget(label(this, "tspc_esu_on_time_label", tr("ESU On Time", "Label of field for input of test duration")), 3, 4);
    m_onTime = digitField(this, "tspc_esu_on_time_value");
    m_onTime->setToolTip(tr("The duration of the test", "Tooltip: Indicates to user that this shows the test duration"));
    grid->addWidget(m_onTime, 4, 4);
    grid->addWidget(label(this, "tspc_esu_on_time_units", QStringLiteral("s")), 4, 5);

    grid->addWidget(label(this, "tspc_start_delay_label", tr("Start Delay", "Label of field for entering a value for the number of tests to be carried out")), 6, 0);
    m_startDelay = digitField(this, "tspc_start_delay_value");
    grid->addWidget(m_startDelay, 7, 0, 1, 2);
    grid->addWidget(label(this, "tspc_start_delay_units", QStringLiteral("ms")), 7, 2);
    grid->addWidget(label(this, "tspc_esu_off_time_label", tr("ESU Off Time", "Label of field for entering a value for the number of tests to be carried out")), 6, 4);
    m_offTime = digitField(this, "tspc_esu_off_time_value");
    grid->addWidget(m_offTime, 7, 4);
    grid->addWidget(label(this, "tspc_esu_off_time_units", QStringLiteral("s")), 7, 5);

    grid->addWidget(label(this, "tspc_end_load_resistance_label", tr("End Load", "Label of field for entering a value for the number of tests to be carried out")), 8, 0);
    m_endLoad = loadBox(this, QStringLiteral("tspc_end_load_resistance_value"), 20, 5115);
    grid->addWidget(m_endLoad, 9, 0, 1, 2);
    grid->addWidget(label(this, "tspc_end_load_resistance_units", QStringLiteral("\u03a9")), 9, 2);
    grid->addWidget(label(this, "tspc_esu_power_label", tr("ESU Power", "Label of field for entering a value for the number of tests to be carried out")), 8, 4);
    m_power = digitField(this, "tspc_esu_power_value");
    grid->addWidget(m_power, 9, 4);
    grid->addWidget(label(this, "tspc_esu_power_units", QStringLiteral("W")), 9, 5);

    grid->addWidget(label(this, "tspc_test_points_label", tr("Test Points", "Label of field for entering a value for the number of tests to be carried out")), 11, 0);
    m_testPoints = digitField(this, "tspc_test_points_value", false);
    grid->addWidget(m_testPoints, 12, 0, 1, 2);
    grid->addWidget(label(this, "label", tr("Test configuration:")), 11, 4);
    m_configurationField = new QLineEdit(this);
    m_configurationField->setObjectName(QStringLiteral("tspc_test_config_value"));
    grid->addWidget(m_configurationField, 12, 4);

    grid->addWidget(label(this, "tspc_duration_label", tr("Test Time", "Label of field for entering a value for the number of tests to be carried out")), 13, 0);
    // Only showTestTime() writes this field; the constructor makes it read-only for the user.
    m_duration = new QLineEdit(this);
    m_duration->setObjectName(QStringLiteral("tspc_duration_value"));
    grid->addWidget(m_duration, 14, 0, 1, 2);
    grid->addWidget(label(this, "tspc_duration_units", QStringLiteral("s")), 14, 2);

    grid->addWidget(label(this, "tspc_esa_settings_label_3", tr("Reference Graphs")), 15, 0, 1, 3);
    m_plot = new QwtPlot(this);
    m_plot->setObjectName(QStringLiteral("tspc_limits_plot"));
    grid->addWidget(m_plot, 16, 0, 1, 5);
    m_importButton = new QPushButton(tr("Import Limit Curves"), this);
    m_importButton->setObjectName(QStringLiteral("tspc_limits_import_lower_button"));
    m_importButton->setMaximumWidth(183);
    grid->addWidget(m_importButton, 17, 0, 1, 2);

    // Tabbing goes down the left half first, from the mode to the test time, then down the right
    // half, and ends at the import button.
    setTabOrder(m_mono, m_bp);
    setTabOrder(m_bp, m_startLoad);
    setTabOrder(m_startLoad, m_startDelay);
    setTabOrder(m_startDelay, m_endLoad);
    setTabOrder(m_endLoad, m_testPoints);
    setTabOrder(m_testPoints, m_duration);
    setTabOrder(m_duration, m_coag);
    setTabOrder(m_coag, m_cut);
    setTabOrder(m_cut, m_onTime);
    setTabOrder(m_onTime, m_offTime);
    setTabOrder(m_offTime, m_power);
    setTabOrder(m_power, m_configurationField);
    setTabOrder(m_configurationField, m_importButton);
}

// Prepares the axes, the legend and two empty curves. Call it once only, because each call would
// attach another pair of curves.
void TestSequenceWidgetEsaGraph::setUpPlot(const QString& valueAxisTitle)
{
    m_plot->setAxisTitle(QwtPlot::xBottom, esaGraphAxisTitle(tr("Load (Ohms)")));
    m_plot->setAxisTitle(QwtPlot::yLeft, esaGraphAxisTitle(valueAxisTitle));
    m_upperCurve = new QwtPlotCurve(tr("Upper Limit"));
    // pen() returns a copy, so the changes take effect only through setPen(). The same copy is
    // recoloured for the lower curve.
    QPen pen = m_upperCurve->pen();
    pen.setWidth(1);
    m_upperCurve->attach(m_plot);
    pen.setColor(Qt::red);
    m_upperCurve->setPen(pen);
    m_upperCurve->setRenderHint(QwtPlotItem::RenderAntialiased);
    m_lowerCurve = new QwtPlotCurve(tr("Lower Limit"));
    m_lowerCurve->attach(m_plot);
    pen.setColor(Qt::green);
    m_lowerCurve->setPen(pen);
    m_lowerCurve->setRenderHint(QwtPlotItem::RenderAntialiased);
    auto* legend = new QwtLegend;
    // Read-only entries keep the legend from reacting to clicks.
    legend->setDefaultItemMode(QwtLegendData::ReadOnly);
    m_plot->insertLegend(legend, QwtPlot::BottomLegend);
    // The plot deletes the items attached to it, so the curves must not be deleted separately.
    m_plot->setAutoDelete(true);
}

// Rebuilds both curves from the step's fields, replacing the points drawn before. The fields must
// therefore be written first.
void TestSequenceWidgetEsaGraph::refreshCurves()
{
    QVector<double> upperX, upperY, lowerX, lowerY;
    esaGraphCurvePoints(m_fields->upperCount, m_fields->upperLoads, m_fields->upperValues, &upperX, &upperY);
    esaGraphCurvePoints(m_fields->lowerCount, m_fields->lowerLoads, m_fields->lowerValues, &lowerX, &lowerY);
    m_upperCurve->setSamples(upperX, upperY);
    m_lowerCurve->setSamples(lowerX, lowerY);
    // New samples do not repaint the plot by themselves unless automatic replotting is on, so it
    // is asked for here.
    m_plot->replot();
}

void TestSequenceWidgetEsaGraph::showTestTime()
{
    // Each test point takes one on and one off period: 5 s on, 10 s off and 20 points give 15 * 20
    // = 300 s. If any number field is emptied it counts as 0, so no test points give 0 s.
    const int seconds = (int(m_fields->onTime) + int(m_fields->offTime)) * int(m_fields->testPoints);
    m_duration->setText(QStringLiteral("%1").arg(seconds));
}

// Returns true when the graph is refused, after showing the message. On false, values holds the
// parsed numbers, two for each point.
bool TestSequenceWidgetEsaGraph::refuseGraph(int count, const QString& points, QVector<int>* values,
                                             const QString& message)
{
    // The count is tested first, so points are not parsed for a graph that is empty or exceeds the
    // slots. A count of 12 then needs exactly 24 numbers, which keeps the caller's at(2 * i + 1)
    // within the vector.
    if (count >= 1 && count <= Zv::PnqEsaGraphFields::CurveSlots && RefGraphPoints::parse(points, values)
        && values->size() == 2 * count)
        return false;
    QMessageBox box;
    box.setText(message);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return true;
}

// Both graphs are checked before anything is written, so a refusal of either leaves both stored
// curves as they were. The plot is not redrawn here; importButtonClicked() does that once the
// dialog is accepted.
void TestSequenceWidgetEsaGraph::setReferenceGraphLimits(RefGraphLimitsChooserModel* model)
{
    QVector<int> upper;
    QVector<int> lower;
    const int upperCount = model->upperNumPoints();
    const int lowerCount = model->lowerNumPoints();
    //: Message when the reference graph chosen as the upper limit cannot be a limit curve
    if (refuseGraph(upperCount, model->upperPoints(), &upper,
                    tr("Reference graph (upper) has an invalid number of points")))
        return;
    //: Message when the reference graph chosen as the lower limit cannot be a limit curve
    if (refuseGraph(lowerCount, model->lowerPoints(), &lower,
                    tr("Reference graph (lower) has an invalid number of points")))
        return;
    // The numbers alternate between load and value: 10, 50, 20, 60 becomes load 10 with value 50
    // in slot 0 and load 20 with value 60 in slot 1.
    for (int i = 0; i < upperCount; ++i) {
        m_fields->upperLoads[i] = quint16(upper.at(2 * i));
        m_fields->upperValues[i] = quint16(upper.at(2 * i + 1));
    }
    for (int i = 0; i < lowerCount; ++i) {
        m_fields->lowerLoads[i] = quint16(lower.at(2 * i));
        m_fields->lowerValues[i] = quint16(lower.at(2 * i + 1));
    }
    // The check above keeps both counts within the slots, so the cast loses nothing. Slots past
    // the new count keep old numbers, which esaGraphCurvePoints() does not read.
    m_fields->lowerCount = quint8(lowerCount);
    m_fields->upperCount = quint8(upperCount);
    emit modified();
}

void TestSequenceWidgetEsaGraph::importButtonClicked()
{
    Database* database = currentDatabase();
    // Without a current database there are no graphs to offer, so the click does nothing.
    if (!database)
        return;
    auto* model = new RefGraphLimitsChooserModel(this, database->connection());
    {
        // The inner block destroys the dialog before the model it was given is deleted.
        DialogChooseReferenceGraphLimits chooser(model, this);
        if (chooser.exec() == QDialog::Accepted)
            refreshCurves();
    }
    // Each click creates a new model, so it is released here instead of piling up while the editor
    // is open.
    delete model;
}

void TestSequenceWidgetEsaGraph::esuCutCoagChanged(QAbstractButton*)
{
    // The group has already changed its checked button when buttonClicked() arrives, so the id is
    // that of the new choice.
    m_fields->cutCoag = quint8(m_cutCoagGroup.checkedId());
    emit modified();
}

void TestSequenceWidgetEsaGraph::startLoadChanged(int value)
{
    // settleLoad() receives the box, the reported value and the field; modified() follows only
    // when it returns true, so not every change of the box counts as an edit.
    if (EsaStepForm::settleLoad(m_startLoad, value, &m_fields->startLoad))
        emit modified();
}

void TestSequenceWidgetEsaGraph::startDelayChanged(const QString& text)
{
    m_startDelayValue->store(text);
    emit modified();
}

void TestSequenceWidgetEsaGraph::endLoadChanged(int value)
{
    if (EsaStepForm::settleLoad(m_endLoad, value, &m_fields->endLoad))
        emit modified();
}

void TestSequenceWidgetEsaGraph::esuOnTimeChanged(const QString& text)
{
    // Only stores and reports; the test time follows from testTimeChanged(), connected after this
    // slot.
    m_onTimeValue->store(text);
    emit modified();
}

void TestSequenceWidgetEsaGraph::esuOffTimeChanged(const QString& text)
{
    m_offTimeValue->store(text);
    emit modified();
}

void TestSequenceWidgetEsaGraph::esuPowerChanged(const QString& text)
{
    m_powerValue->store(text);
    emit modified();
}

void TestSequenceWidgetEsaGraph::testPointsChanged(const QString& text)
{
    m_testPointsValue->store(text);
    emit modified();
}

void TestSequenceWidgetEsaGraph::modeChanged(QAbstractButton*)
{
    m_fields->mode = quint8(m_modeGroup.checkedId());
    emit modified();
}

void TestSequenceWidgetEsaGraph::testTimeChanged(const QString&)
{
    // The text is ignored because all three inputs share this slot; the time is computed from the
    // stored fields.
    showTestTime();
}

void TestSequenceWidgetEsaGraph::testConfigurationChanged(const QString&)
{
    // Reports the edit but writes nothing to the step's fields; the typed code stays in the text
    // field.
    emit modified();
}
