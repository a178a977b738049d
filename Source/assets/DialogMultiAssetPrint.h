#pragma once

#include <QByteArray>
#include <QDialog>

#include <memory>

namespace Ui {
class DialogMultiAssetPrint;
}

// Asks which instrument family's results are used before the selected assets go to the
// remote export service. The row chosen last is remembered for the whole process and, in the
// per-user setting "win/DialogMultiAssetPrint", across runs; a stored row that is no row of the
// list selects the first family.
class DialogMultiAssetPrint : public QDialog
{
    Q_OBJECT
public:
    explicit DialogMultiAssetPrint(QWidget* parent = nullptr);
    // Stores the remembered row, whether the dialog was accepted or not.
    ~DialogMultiAssetPrint() override;

    // The instrument-type value of the chosen family (not its row).
    int instrumentType() const;

    // The row held by a stored setting: a signed 32-bit big-endian integer. -1 when the bytes
    // hold none or a row outside 0..rowCount-1.
    static int readRememberedRow(const QByteArray& stored, int rowCount);
    static QByteArray rememberedRowBytes(int row);
    // Forgets the row remembered within the process, as at start-up (for tests).
    static void resetRememberedRow();

public slots:
    void accept() override;

private slots:
    void instrumentTypeChanged(int index);

private:
    std::unique_ptr<Ui::DialogMultiAssetPrint> m_ui;
};
