/*
 * Turns the inputs of the form into one SearchFields value and hands it out through searchAssets.
 * The search button and the Return key in a text input both lead to search, which reads the
 * widgets afresh; reset empties them first and then takes the same path. searchAlerts goes round
 * the inputs and sends a value in which it sets nothing but the status.
 */
#include "assets/AssetSearch.h"

#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "testerdata/StatusString.h"

#include "ui_AssetSearch.h"

#include <QLineEdit>

namespace {

const int kAlertStatus = 5;
// One second less than the 86400 of a 24-hour day: added to 00:00:00 it gives 23:59:59.
const int kSecondsToEndOfDay = 86399;

// "*" is the user's wildcard for any run of characters; nothing else changes.
QString likePattern(const QLineEdit* edit)
{
    // A copy is changed, so the input still shows what was typed: "pump*" stays in the form while
    // "pump%" goes into the criteria.
    QString text = edit->text();
    return text.replace(QLatin1Char('*'), QLatin1Char('%'));
}

QDateTime startOfDay(const QDate& date)
{
    return QDateTime(date, QTime(0, 0));
}

} // namespace

AssetSearch::AssetSearch(QWidget* parent)
    : QScrollArea(parent)
    , m_ui(new Ui::AssetSearch)
{
    m_ui->setupUi(this);

    const QString format = mainWindow() ? mainWindow()->dateFormat() : QStringLiteral("dd/MM/yyyy");
    m_ui->retestDateFrom->setDisplayFormat(format);
    m_ui->retestDateTo->setDisplayFormat(format);

    // Any status first, then the statuses a latest result set can carry.
    for (int status : {-1, 0, 1, 2, 5, 4})
        m_ui->overallStatus->addItem(Zv::StatusString::toString(status), status);

    connect(m_ui->searchBtn, &QPushButton::pressed, this, &AssetSearch::search);
    connect(m_ui->resetBtn, &QPushButton::pressed, this, &AssetSearch::reset);
    for (QLineEdit* edit : textEdits())
        connect(edit, &QLineEdit::returnPressed, this, &AssetSearch::search);
    connect(m_ui->enableRetestDateFrom, &QCheckBox::stateChanged, this,
            &AssetSearch::enableRetestDateFromStateChanged);
    connect(m_ui->enableRetestDateTo, &QCheckBox::stateChanged, this, &AssetSearch::enableRetestDateToStateChanged);
}

AssetSearch::~AssetSearch() = default;

QList<QLineEdit*> AssetSearch::textEdits() const
{
    // The constructor and clearFields both loop over this list: an input left out would neither
    // search on Return nor be emptied by a reset.
    return {m_ui->assetName, m_ui->description, m_ui->client, m_ui->site, m_ui->location,
            m_ui->manufacturer, m_ui->model, m_ui->serialNo, m_ui->serviceCode};
}

void AssetSearch::search()
{
    SearchFields fields;
    fields.assetName = likePattern(m_ui->assetName);
    fields.description = likePattern(m_ui->description);
    fields.client = likePattern(m_ui->client);
    fields.site = likePattern(m_ui->site);
    fields.location = likePattern(m_ui->location);
    fields.manufacturer = likePattern(m_ui->manufacturer);
    fields.model = likePattern(m_ui->model);
    fields.serialNo = likePattern(m_ui->serialNo);
    fields.serviceCode = likePattern(m_ui->serviceCode);
    if (m_ui->enableRetestDateFrom->isChecked())
        fields.retestDateFrom = startOfDay(m_ui->retestDateFrom->date());
    // The bound is the last second of the day, so the whole day is included.
    if (m_ui->enableRetestDateTo->isChecked())
        fields.retestDateTo = startOfDay(m_ui->retestDateTo->date()).addSecs(kSecondsToEndOfDay);
    // The number stored with the entry counts, not its position: the constructor adds 5 before 4,
    // so the fifth entry yields 5 and the sixth yields 4.
    fields.overallStatus = m_ui->overallStatus->currentData().toInt();
    emit searchAssets(fields);
}

void AssetSearch::reset()
{
    clearFields();
    search();
}

void AssetSearch::clearFields()
{
    for (QLineEdit* edit : textEdits())
        edit->clear();
    // Unchecking a checked box fires stateChanged, which also disables the date input beside it.
    m_ui->enableRetestDateFrom->setChecked(false);
    m_ui->enableRetestDateTo->setChecked(false);
    m_ui->overallStatus->setCurrentIndex(0);
}

void AssetSearch::searchAlerts()
{
    const int index = m_ui->overallStatus->findData(kAlertStatus);
    m_ui->overallStatus->setCurrentIndex(index);
    SearchFields fields;
    fields.overallStatus = kAlertStatus;
    emit searchAssets(fields);
}

void AssetSearch::enableRetestDateFromStateChanged(int state)
{
    m_ui->retestDateFrom->setEnabled(state == Qt::Checked);
}

void AssetSearch::enableRetestDateToStateChanged(int state)
{
    m_ui->retestDateTo->setEnabled(state == Qt::Checked);
}
