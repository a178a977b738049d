#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class DialogComparisonAlerts;
}

// The comparison-alert thresholds for editing (relative ones in percent, absolute ones in the
// unit of the test kind) and the two database-wide operations: Find Alerts compares every
// asset's two latest passed result sets afresh, Remove Alerts turns every Alert back into Pass.
// A threshold takes effect as soon as its field reports the end of editing; Close does not undo
// it. The thresholds are stored in the settings when the dialog ends.
class DialogComparisonAlerts : public QDialog
{
    Q_OBJECT
public:
    explicit DialogComparisonAlerts(QWidget* parent = nullptr);
    ~DialogComparisonAlerts() override;

    // True when the user asked to see the alerted assets after a Find that found some.
    bool viewAlerts() const;

    // The value a field's text gives: empty or unreadable text gives 0; '.' is the decimal
    // point whatever the locale.
    static double fieldValue(const QString& text);

    // However the dialog ends (Close, Escape, or Yes after a Find), the field being edited takes
    // its value as leaving it would, and the thresholds are stored for the next start.
    void done(int result) override;

public slots:
    void findAlerts();
    void removeAlerts();

    void resistancePercentageChanged();
    void resistanceAbsoluteChanged();
    void insulationPercentageChanged();
    void insulationAbsoluteChanged();
    void leakagePercentageChanged();
    void leakageAbsoluteChanged();

signals:
    void updateAssetDetails();
    void updateAssetTableView();

private:
    void setUpField(QLineEdit* field, double shown);
    // Tells the user that the settings file did not take the thresholds; true when the user
    // closes the dialog all the same, false to keep it open with them.
    bool leaveUnstored();

    std::unique_ptr<Ui::DialogComparisonAlerts> m_ui;
    bool m_viewAlerts = false;
};
