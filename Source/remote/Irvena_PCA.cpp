/*
 * Runs a PCA test from the screen: it builds the form, starts the run with the chosen settings and
 * shows flow, volume and boluses as records arrive. The run collects samples and boluses, and the
 * display compares its bolus count with a row counter to see when a table row is due. That counter
 * goes back to 1 when the run is reset, and the table is cut to its mean row after a start; both
 * must have happened before the first record is shown.
 */
#include "remote/Irvena_PCA.h"

#include "remote/IrvenaManager.h"

#include "core/CW_QDoubleSpinBox.h"
#include "infusion/IrvenaDataRecord.h"
#include "infusion/Irvena_Graphs.h"
#include "infusion/OrvalisDataPacket.h"
#include "testerdata/PnqTestSequenceElementIrvenaPCA.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

// The form must be built before the duration combo box is connected and read. Connecting sends no
// signal, so durationTypeChanged() is called once by hand to make the duration rows match the
// initial selection.
Irvena_PCA::Irvena_PCA(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel)
    : IrvenaTestWidget(window, page, channelTabs, channel)
    , m_graphs(nullptr)
    , m_nextBolusRow(1)
{
    setRun(&m_pcaRun);
    buildForm();
    clearResult();
    setControlsEnabled(true);
    m_graphs = new Irvena_Graphs(2, this, 1);
    m_form->placeGraphs(m_graphs, {5, 4, 3, 2});
    m_form->connectButtons(this);
    connect(m_duration.type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Irvena_PCA::durationTypeChanged);
    durationTypeChanged(m_duration.type->currentIndex());
}

Irvena_PCA::~Irvena_PCA() = default;

void Irvena_PCA::buildForm()
{
    setObjectName(QStringLiteral("Irvena_PCA"));
    m_form = std::make_unique<IrvenaTestForm>(this, "framePCA", "tabPCA");
    m_form->tabs->setTabPosition(QTabWidget::West);
    QWidget* setup = m_form->setup;
    auto* setupLayout = new QHBoxLayout(setup);
    auto* grid = new QGridLayout;
    setupLayout->addLayout(grid);
    int row = 0;
    // The three helpers share the row counter. A caption does not advance it, since its box goes
    // in the same row; integer() does, as nothing follows its box, while decimal() leaves that to
    // the unit label placed after it.
    auto caption = [&](const QString& text) { grid->addWidget(new QLabel(text, setup), row, 0); };
    auto integer = [&](const char* name, int maximum) {
        auto* box = new QSpinBox(setup);
        box->setObjectName(QLatin1String(name));
        box->setRange(0, maximum);
        box->setValue(0);
        grid->addWidget(box, row++, 1);
        return box;
    };
    auto decimal = [&](const char* name, double minimum, double maximum, double value) {
        auto* box = new CW_QDoubleSpinBox(setup);
        box->setObjectName(QLatin1String(name));
        box->setRange(minimum, maximum);
        box->setSingleStep(0.1);
        box->setDecimals(2);
        box->setValue(value);
        grid->addWidget(box, row, 1);
        return box;
    };

    m_name = new QLineEdit(tr("Test Name"), setup);
    m_name->setObjectName(QStringLiteral("editSequenceName"));
    grid->addWidget(m_name, row++, 0, 1, 3);
    caption(tr("Basal Flow Rate"));
    m_basalFlowRate = decimal("spinnerBasalFlowRate", 1, 30, 30);
    grid->addWidget(new QLabel(tr("ml/h"), setup), row++, 2);
    caption(tr("Bolus Volume"));
    m_bolusVolume = decimal("spinnerBolusVolume", 0.1, 100, 0.1);
    grid->addWidget(new QLabel(tr("ml"), setup), row++, 2);
    caption(tr("Total Volume"));
    m_totalVolume = integer("spinnerTotalVolume", 9999);
    caption(tr("Upper Limit %"));
    m_upperLimit = integer("spinnerUpperLimit", 100);
    caption(tr("Lower Limit %"));
    m_lowerLimit = integer("spinnerLowerLimit", 100);
    m_duration = m_form->addDurationRows(grid, row);
    grid->addLayout(m_form->makeStartStopRow(), row++, 0, 1, 3);

    QGroupBox* data = m_form->makeResultsGroup();
    auto* dataLayout = new QVBoxLayout(data);
    auto* readouts = new QGridLayout;
    dataLayout->addLayout(readouts);
    int dataRow = 0;
    auto readout = [&](const QString& caption, const char* name, const QString& start) {
        readouts->addWidget(new QLabel(caption, data), dataRow, 0);
        auto* value = new QLabel(start, data);
        value->setObjectName(QLatin1String(name));
        readouts->addWidget(value, dataRow++, 1);
        return value;
    };
    // The two time labels are not kept in members; afterStart() finds them by these object names,
    // which must therefore stay the same in both places.
    readout(tr("Elapsed Time"), "labelElapsedTime", QStringLiteral("00:00:00"));
    readout(tr("Remaining Time"), "labelRemainingTime", QStringLiteral("00:00:00"));
    m_instantFlow = readout(tr("Instant Flow ml/h"), "labelInstantFlow", QStringLiteral("0.00"));
    m_volume = readout(tr("Total Volume ml"), "labelVolume", QStringLiteral("0.00"));

    // Starts with one row, kept for the means; boluses are added below it. As the vertical header
    // is hidden, its "Mean" label is not seen and afterStart() writes the word into the first
    // cell.
    m_table = new QTableWidget(1, 4, data);
    m_table->setObjectName(QStringLiteral("tableBolus"));
    m_table->setHorizontalHeaderLabels({tr("Bolus"), tr("Volume"), tr("Flow"), tr("Duration")});
    m_table->setVerticalHeaderLabels({tr("Mean")});
    m_table->setCornerButtonEnabled(false);
    m_table->horizontalHeader()->setDefaultSectionSize(104);
    m_table->horizontalHeader()->setMinimumSectionSize(25);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setVisible(false);
    // Rows are addressed by number, with the mean at 0 and the boluses in order of arrival.
    // Sorting would move them and later writes would land in the wrong row.
    m_table->setSortingEnabled(false);
    dataLayout->addWidget(m_table, 1);
    setupLayout->addWidget(data);
}

QWidget* Irvena_PCA::frame()
{
    return m_form->frame;
}

QTabWidget* Irvena_PCA::formTabs() const
{
    return m_form->tabs;
}

// Apart from the start and stop buttons, the "-" entry and the duration controls, the names are
// those set in buildForm() and must be kept in step with it.
QStringList Irvena_PCA::controlNames() const
{
    return {QStringLiteral("spinnerBasalFlowRate"),   QStringLiteral("spinnerBolusVolume"),
            QStringLiteral("spinnerTotalVolume"),     QStringLiteral("spinnerDurationVolume"),
            QStringLiteral("spinnerDurationHours"),   QStringLiteral("spinnerDurationMinutes"),
            QStringLiteral("spinnerDurationSeconds"), QStringLiteral("buttonStartTest"),
            QStringLiteral("editSequenceName"),       QStringLiteral("comboDurationType"),
            QStringLiteral("spinnerUpperLimit"),      QStringLiteral("spinnerLowerLimit"),
            QStringLiteral("-"),                      QStringLiteral("buttonStopTest")};
}

// Copies the controls as they stand into a new element that the widget does not keep. All duration
// fields are stored, whichever duration type is selected.
Zv::PnqTestSequenceElement* Irvena_PCA::sequenceElement() const
{
    auto* element = new Zv::PnqTestSequenceElementIrvenaPCA;
    element->name = m_name->text();
    element->basalFlowRate = float(m_basalFlowRate->value());
    element->bolusVolume = float(m_bolusVolume->value());
    element->totalVolume = m_totalVolume->value();
    element->durationType = m_duration.type->currentIndex();
    element->durationVolume = float(m_duration.volume->value());
    element->hours = m_duration.hours->value();
    element->minutes = m_duration.minutes->value();
    element->seconds = m_duration.seconds->value();
    element->upperLimit = m_upperLimit->value();
    element->lowerLimit = m_lowerLimit->value();
    return element;
}

void Irvena_PCA::durationTypeChanged(int type)
{
    IrvenaTestForm::showDuration(m_duration, type);
}

// Only index 1 takes its length from the time boxes: 1 h, 30 min and 15 s give 3600 + 1800 + 15 =
// 5415 seconds. The other types use the base class's value.
quint32 Irvena_PCA::durationSeconds() const
{
    if (m_duration.type->currentIndex() != 1)
        return IrvenaTestWidget::durationSeconds();
    return quint32(m_duration.hours->value() * 3600 + m_duration.minutes->value() * 60 + m_duration.seconds->value());
}

bool Irvena_PCA::stopAsks() const
{
    return m_duration.type->currentIndex() != 2;
}

// The row counter follows the run's bolus count, so the two are reset together. A counter left at
// 4 would keep the first three boluses of the next run out of the table.
void Irvena_PCA::resetRun()
{
    m_pcaRun.reset();
    m_nextBolusRow = 1;
}

void Irvena_PCA::clearResult()
{
    m_pcaRun.clear();
}

// The total volume box ends at 9999, so its value fits the 16-bit field without loss.
void Irvena_PCA::makeStartFrame(OrvalisPacket::DataPacket& frame)
{
    frame.makeStartPCA(quint8(channelNumber()), durationSeconds(), float(m_basalFlowRate->value()),
                       float(m_bolusVolume->value()), quint16(m_totalVolume->value()));
}

// A cell has no item until one is set, as after insertRow(), so the first write creates it and
// later writes only change its text. The table owns the items.
void Irvena_PCA::setCell(int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = m_table->item(row, column))
        item->setText(text);
    else
        m_table->setItem(row, column, new QTableWidgetItem(text));
}

void Irvena_PCA::afterStart()
{
    IrvenaResultData settings;
    settings.basalFlowRate = float(m_basalFlowRate->value());
    settings.bolusVolume = float(m_bolusVolume->value());
    settings.totalVolume = m_totalVolume->value();
    settings.durationType = m_duration.type->currentIndex();
    settings.volumeToInfuse = float(m_duration.volume->value());
    settings.hours = m_duration.hours->value();
    settings.minutes = m_duration.minutes->value();
    settings.seconds = m_duration.seconds->value();
    settings.upperLimit = m_upperLimit->value();
    settings.lowerLimit = m_lowerLimit->value();
    m_pcaRun.start(settings, m_duration.volume->value());

    // The limits are passed as distances from the set bolus, the lower one negative. For a bolus
    // of 2 ml with limits of 10 and 5 percent they are 0.2 and -0.1, with 2 as the set value.
    const double bolus = settings.bolusVolume;
    m_graphs->setLimits(60, bolus * settings.upperLimit / 100.0, -(bolus * settings.lowerLimit / 100.0), bolus, 0,
                        false);
    m_graphs->clear();
    for (const char* name : {"labelElapsedTime", "labelRemainingTime"})
        frame()->findChild<QLabel*>(QLatin1String(name))->setText(QStringLiteral("00:00:00"));
    m_instantFlow->setText(QStringLiteral("0.00"));
    m_volume->setText(QStringLiteral("0.00"));
    // Drops the bolus rows of the previous run but keeps row 0, whose cells are then blanked until
    // the first bolus brings new means.
    m_table->setRowCount(1);
    setCell(0, 0, tr("Mean"));
    for (int column = 1; column < 4; ++column)
        setCell(0, column, QString());
}

// Expects the run to have taken in the record already, as the graph point and the boluses come
// from the run, while the flow, volume and means are read from the record.
void Irvena_PCA::showRecord(const IrvenaDataRecord& record)
{
    const IrvenaResultData& run = result();
    if (run.samples.isEmpty())
        return;
    m_graphs->addSample(run.samples.last(), 0);
    m_instantFlow->setText(readoutText(record.instantFlow));
    m_volume->setText(readoutText(record.volume));

    // A new bolus: the run has one more than the table.
    if (run.boluses.size() < m_nextBolusRow)
        return;
    // Adds one row per call, so it relies on a record bringing at most one bolus. With two boluses
    // listed the counter is 3: a count of 2 returns above, a count of 3 fills row 3, which is the
    // end of the table, and the counter becomes 4.
    const IrvenaBolus bolus = run.boluses.last();
    const int row = m_nextBolusRow++;
    m_table->insertRow(row);
    setCell(row, 0, QString::number(bolus.number));
    setCell(row, 1, readoutText(bolus.volume));
    setCell(row, 2, readoutText(bolus.flow));
    setCell(row, 3, readoutText(bolus.duration, 0));
    // The means are the record's own values, not worked out from the rows, and are rewritten only
    // when a bolus is added.
    setCell(0, 1, readoutText(record.meanBolusVolume));
    setCell(0, 2, readoutText(record.meanBolusFlow));
    setCell(0, 3, QString::number(record.meanBolusDuration));
}
