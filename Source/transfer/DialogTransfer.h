#pragma once

#include "support/SerialPortInfo.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

namespace Ui {
class DialogTransfer;
}

// The modal dialog in which the user says how to reach a test instrument before a download or
// an upload: the instrument type, then a serial port and baud rate (serial instruments) or a
// data file (file instruments). For the infusion analyser it also offers the live remote mode,
// for the newer defibrillator analyser the option to set its clock. The caller reads the choices
// after exec() returned Accepted. The last choices are remembered for the whole process and
// across runs.
class DialogTransfer : public QDialog
{
    Q_OBJECT
public:
    enum TransferMode { SerialTransfer = 0, FileTransfer = 1 };

    DialogTransfer(QWidget* parent, bool showInstrumentType, bool download);
    ~DialogTransfer() override;

    int instrumentType() const;
    int transferMode() const;
    // The device path of the chosen port; empty when no port is present.
    QString portName() const;
    int baudRate() const;
    QString fileName() const;
    bool setClock() const;

    // True for the instruments that exchange data files (64, 128 and 512).
    static bool isFileInstrument(int type);

    // Opens the remote-control window of the infusion analyser on the port: returns the window,
    // or null when the device did not answer (the creator has told the user and disposed of
    // it). Registered by the remote-control library at start-up; without one the button only
    // closes this dialog.
    using RemoteWindowCreator = std::function<QWidget*(QWidget* parent, const QString& portName, int baudRate)>;
    static void setRemoteWindowCreator(RemoteWindowCreator creator);

    // Where the present serial ports come from; the platform's list unless replaced (tests).
    using PortEnumerator = std::function<void(QList<Zv::SerialPortInfo>& ports)>;
    static void setPortEnumerator(PortEnumerator enumerator);

    // Forgets the remembered choices of this process (back to those of program start).
    static void resetRememberedChoices();

protected:
    // A title set after the dialog was made (the upload of global test sequences sets its own)
    // widens the dialog to show it whole.
    void changeEvent(QEvent* event) override;

protected slots:
    void populateComPorts();
    void currentComPortChanged(int index);
    void baudRateChanged(int index);
    void instrumentTypeChanged(int index);
    void chooseFile();
    void connectRemoteModeButton();

private:
    void updateControls(int type);
    // The file field says which files the chosen file instrument takes (a download) or writes
    // (an upload): its placeholder briefly, its tool tip in full.
    void describeFileField(int type);
    void hideSerialControlsForFileUpload();
    void selectRememberedPort();

    Ui::DialogTransfer* m_ui;
    bool m_download;
    int m_transferMode;
};
