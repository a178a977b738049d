#include "shell/DialogComparisonAlerts.h"

#include "database/ComparisonAlertProgress.h"
#include "database/Database.h"
#include "database/ComparisonAlertThresholds.h"
#include "database/ResultSetComparison.h"
#include "core/Accessors.h"

#include "ui_DialogComparisonAlerts.h"

#include <QDir>
#include <QDoubleValidator>
#include <QLocale>
#include <QMessageBox>

namespace {
const double PercentPerFraction = 100.0;
} // namespace

DialogComparisonAlerts::DialogComparisonAlerts(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogComparisonAlerts)
{
    m_ui->setupUi(this);

    setUpField(m_ui->resistancePercentage, ComparisonAlertThresholds::resistanceFraction() * PercentPerFraction);
    setUpField(m_ui->resistanceAbsolute, ComparisonAlertThresholds::resistanceAbsolute());
    setUpField(m_ui->insulationPercentage, ComparisonAlertThresholds::insulationFraction() * PercentPerFraction);
    setUpField(m_ui->insulationAbsolute, ComparisonAlertThresholds::insulationAbsolute());
    setUpField(m_ui->leakagePercentage, ComparisonAlertThresholds::leakageFraction() * PercentPerFraction);
    setUpField(m_ui->leakageAbsolute, ComparisonAlertThresholds::leakageAbsolute());

    connect(m_ui->resistancePercentage, &QLineEdit::editingFinished, this,
            &DialogComparisonAlerts::resistancePercentageChanged);
    connect(m_ui->resistanceAbsolute, &QLineEdit::editingFinished, this,
            &DialogComparisonAlerts::resistanceAbsoluteChanged);
    connect(m_ui->insulationPercentage, &QLineEdit::editingFinished, this,
            &DialogComparisonAlerts::insulationPercentageChanged);
    connect(m_ui->insulationAbsolute, &QLineEdit::editingFinished, this,
            &DialogComparisonAlerts::insulationAbsoluteChanged);
    connect(m_ui->leakagePercentage, &QLineEdit::editingFinished, this,
            &DialogComparisonAlerts::leakagePercentageChanged);
    connect(m_ui->leakageAbsolute, &QLineEdit::editingFinished, this, &DialogComparisonAlerts::leakageAbsoluteChanged);
    connect(m_ui->removeAlerts, &QPushButton::pressed, this, &DialogComparisonAlerts::removeAlerts);
    connect(m_ui->findAlerts, &QPushButton::pressed, this, &DialogComparisonAlerts::findAlerts);
}

DialogComparisonAlerts::~DialogComparisonAlerts()
{
    // A field that still has the focus ends its editing while the base destroys it, when the
    // form is gone: whatever a visible dialog had to take, it took when it was hidden.
    const QList<QLineEdit*> fields = findChildren<QLineEdit*>();
    for (QLineEdit* field : fields)
        field->disconnect(this);
}

void DialogComparisonAlerts::setUpField(QLineEdit* field, double shown)
{
    field->setLocale(*applicationLocale());
    // Six significant digits, '.' as the decimal point.
    field->setText(QStringLiteral("%1").arg(shown));
    auto* validator = new QDoubleValidator(0.0, 1000000.0, 3, field);
    // The text is read with '.' as the decimal point whatever the language, so the validator
    // judges it the same way: "2,5" is refused instead of being stored as 0.
    QLocale numbers = QLocale::c();
    numbers.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(numbers);
    field->setValidator(validator);
}

void DialogComparisonAlerts::done(int result)
{
    // Escape or a Find's Yes ends the dialog with the focus still in a field that was typed in.
    if (auto* field = qobject_cast<QLineEdit*>(focusWidget())) {
        if (field->isModified() && field->hasAcceptableInput())
            emit field->editingFinished();
    }
    if (!ComparisonAlertThresholds::saveToSettings() && !leaveUnstored())
        return;
    QDialog::done(result);
}

bool DialogComparisonAlerts::leaveUnstored()
{
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    //: Message when the comparison alert thresholds could not be written to the settings file; %1 is the file
                    tr("The thresholds could not be stored in %1: its folder cannot be written or its disk is full. "
                       "They apply until the program ends and are lost at its next start.\n\nMake the folder "
                       "writable or make room on its disk, then close this window again; or close it anyway.")
                        .arg(QDir::toNativeSeparators(ComparisonAlertThresholds::settingsFileName())),
                    QMessageBox::Ok | QMessageBox::Close, this);
    box.setObjectName(QStringLiteral("thresholdsNotStored"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Close;
}

bool DialogComparisonAlerts::viewAlerts() const
{
    return m_viewAlerts;
}

double DialogComparisonAlerts::fieldValue(const QString& text)
{
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

void DialogComparisonAlerts::resistancePercentageChanged()
{
    ComparisonAlertThresholds::setResistanceFraction(fieldValue(m_ui->resistancePercentage->text()) * 0.01);
}

void DialogComparisonAlerts::resistanceAbsoluteChanged()
{
    ComparisonAlertThresholds::setResistanceAbsolute(fieldValue(m_ui->resistanceAbsolute->text()));
}

void DialogComparisonAlerts::insulationPercentageChanged()
{
    ComparisonAlertThresholds::setInsulationFraction(fieldValue(m_ui->insulationPercentage->text()) * 0.01);
}

void DialogComparisonAlerts::insulationAbsoluteChanged()
{
    ComparisonAlertThresholds::setInsulationAbsolute(fieldValue(m_ui->insulationAbsolute->text()));
}

void DialogComparisonAlerts::leakagePercentageChanged()
{
    ComparisonAlertThresholds::setLeakageFraction(fieldValue(m_ui->leakagePercentage->text()) * 0.01);
}

void DialogComparisonAlerts::leakageAbsoluteChanged()
{
    ComparisonAlertThresholds::setLeakageAbsolute(fieldValue(m_ui->leakageAbsolute->text()));
}

void DialogComparisonAlerts::findAlerts()
{
    // The search writes its marks only once it has read everything, in one transaction: a
    // cancelled search changes nothing, so there is nothing to tell and nothing to redraw.
    QList<ResultSetComparison> alerts;
    if (!findComparisonAlerts(alerts, *currentDatabase()))
        return;

    if (alerts.isEmpty()) {
        QMessageBox box(QMessageBox::Information, windowTitle(),
                        //: Message after Find Alerts in the comparison alerts dialog when nothing alerted
                        tr("No results raised any alerts."), QMessageBox::Ok, this);
        box.exec();
        return;
    }

    QMessageBox box(QMessageBox::Question, windowTitle(),
                    //: Question after Find Alerts in the comparison alerts dialog; %1 is the number of alerts
                    tr("The search found %1 alert(s). Would you like to view these assets now?").arg(applicationLocale()->toString(alerts.size())),
                    QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() == QMessageBox::Yes) {
        m_viewAlerts = true;
        accept();
    }
    emit updateAssetDetails();
    emit updateAssetTableView();
}

void DialogComparisonAlerts::removeAlerts()
{
    // A reset the database refused has been reported, and nothing of it is stored: there is no
    // success to tell and nothing to show again.
    if (!resetComparisonAlerts(*currentDatabase()))
        return;
    QMessageBox box(QMessageBox::Information, windowTitle(),
                    //: Message after Remove Alerts in the comparison alerts dialog, once the reset is stored
                    tr("All assets results with Alert status have now been reset to Pass status."),
                    QMessageBox::Ok, this);
    box.exec();
    emit updateAssetDetails();
    emit updateAssetTableView();
}
