#include "transfer/DialogTransfer.h"

#include "ui_DialogTransfer.h"

#include "assets/InstrumentTypeModel.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "support/BoundedStreamReads.h"
#include "support/DialogFile.h"
#include "support/Settings.h"
#include "support/TitleWidth.h"
#include "testerdata/InstrumentTypeString.h"
#include "transfer/ImportPnq.h"
#include "transfer/UploadInstrumentModel.h"

#include <QDataStream>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>

namespace {
const char* const SettingsKey = "win/DialogTransfer";
const int OlderDefibrillatorAnalyser = 256;
const int InfusionAnalyser = 512;
const int NewerDefibrillatorAnalyser = 8192;

// The choices shared by every transfer dialog of the process.
struct Remembered
{
    int baudIndex = 6;
    int portIndex = 0;
    int typeIndex = 0;
    QString path;
};

Remembered& remembered()
{
    static Remembered values;
    return values;
}

// The extension of the data files the instrument takes and writes; empty for the serial ones.
QString fileSuffixOf(int type)
{
    if (type == InfusionAnalyser)
        return QStringLiteral("kvdn");
    if (DialogTransfer::isFileInstrument(type))
        return QStringLiteral("pnq");
    return QString();
}

// Whether the path names a data file of another kind than the instrument's.
bool fileOfAnotherKind(const QString& path, int type)
{
    const QString suffix = QFileInfo(path).suffix();
    const QString own = fileSuffixOf(type);
    return !path.isEmpty() && !own.isEmpty() && !suffix.isEmpty() && suffix.compare(own, Qt::CaseInsensitive) != 0;
}

DialogTransfer::RemoteWindowCreator& remoteWindowCreator()
{
    static DialogTransfer::RemoteWindowCreator creator;
    return creator;
}

DialogTransfer::PortEnumerator& portEnumerator()
{
    static DialogTransfer::PortEnumerator enumerator = [](QList<Zv::SerialPortInfo>& ports) {
        Zv::enumerateSerialPorts(ports);
    };
    return enumerator;
}

} // namespace

DialogTransfer::DialogTransfer(QWidget* parent, bool showInstrumentType, bool download)
    : QDialog(parent)
    , m_ui(new Ui::DialogTransfer)
    , m_download(download)
    , m_transferMode(SerialTransfer)
{
    m_ui->setupUi(this);
    if (!download) {
        // The box deletes the model it owned when given another, so the proxy gets a list of its own.
        auto* proxy = new UploadInstrumentModel(m_ui->instrumentType);
        proxy->setSourceModel(new InstrumentTypeModel(proxy));
        m_ui->instrumentType->setModel(proxy);
    }

    const QByteArray state = Zv::Settings().value(QLatin1String(SettingsKey)).toByteArray();
    if (!state.isNull()) {
        QDataStream stream(state);
        stream.setVersion(QDataStream::Qt_4_8);
        stream.setByteOrder(QDataStream::BigEndian);
        qint32 baud = 0, port = 0, type = 0;
        QString path;
        stream >> baud >> port >> type;
        Zv::readString(stream, path);
        if (stream.status() == QDataStream::Ok) {
            Remembered& values = remembered();
            values.baudIndex = baud;
            values.portIndex = port;
            values.typeIndex = type;
            values.path = path;
        }
    }

    m_ui->instrumentTypeGroup->setVisible(showInstrumentType);
    if (showInstrumentType) {
        Remembered& values = remembered();
        if (!download && m_ui->instrumentType->itemData(values.typeIndex, Qt::UserRole).toInt() ==
                             OlderDefibrillatorAnalyser)
            values.typeIndex = 0;
        m_ui->instrumentType->setCurrentIndex(values.typeIndex);
        updateControls(instrumentType());
    }

    connect(m_ui->rescanComPortBtn, &QPushButton::pressed, this, &DialogTransfer::populateComPorts);
    connect(m_ui->comPorts, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DialogTransfer::currentComPortChanged);
    connect(m_ui->baudRate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DialogTransfer::baudRateChanged);
    connect(m_ui->instrumentType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DialogTransfer::instrumentTypeChanged);
    connect(m_ui->fileBrowseBtn, &QAbstractButton::clicked, this, &DialogTransfer::chooseFile);
    connect(m_ui->connectRemoteModeButton, &QPushButton::pressed, this, &DialogTransfer::connectRemoteModeButton);
    connect(m_ui->startFileDownloadButton, &QPushButton::pressed, this, &QDialog::accept);

    if (!download && instrumentType() == InfusionAnalyser)
        hideSerialControlsForFileUpload();
}

DialogTransfer::~DialogTransfer()
{
    const Remembered& values = remembered();
    QByteArray state;
    QDataStream stream(&state, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << qint32(values.baudIndex) << qint32(values.portIndex) << qint32(values.typeIndex) << values.path;
    Zv::Settings().setValue(QLatin1String(SettingsKey), state);
    delete m_ui;
}

int DialogTransfer::instrumentType() const
{
    return m_ui->instrumentType->instrumentType();
}

int DialogTransfer::transferMode() const
{
    return m_transferMode;
}

QString DialogTransfer::portName() const
{
    return m_ui->comPorts->currentData(Qt::UserRole).toString();
}

int DialogTransfer::baudRate() const
{
    return m_ui->baudRate->currentText().toInt();
}

QString DialogTransfer::fileName() const
{
    return m_ui->fileLineEdit->text();
}

bool DialogTransfer::setClock() const
{
    return m_ui->DX7_RTC->isChecked();
}

bool DialogTransfer::isFileInstrument(int type)
{
    return type == 64 || type == 128 || type == InfusionAnalyser;
}

void DialogTransfer::setRemoteWindowCreator(RemoteWindowCreator creator)
{
    remoteWindowCreator() = std::move(creator);
}

void DialogTransfer::setPortEnumerator(PortEnumerator enumerator)
{
    portEnumerator() = std::move(enumerator);
}

void DialogTransfer::resetRememberedChoices()
{
    remembered() = Remembered();
}

void DialogTransfer::updateControls(int type)
{
    QPushButton* ok = m_ui->buttonBox->button(QDialogButtonBox::Ok);
    const bool infusion = type == InfusionAnalyser;
    const bool fileInstrument = type == 64 || type == 128;
    const bool dx7 = type == NewerDefibrillatorAnalyser;

    m_ui->startFileDownloadButton->setVisible(infusion);
    m_ui->fileTransferGroup->setVisible(infusion || fileInstrument);
    m_ui->rescanComPortBtn->setVisible(!fileInstrument);
    m_ui->comPortGroup->setVisible(!fileInstrument);
    m_ui->connectRemoteModeButton->setVisible(infusion);
    m_ui->DX7_RTC->setVisible(dx7);
    m_ui->baudRateGroup->setVisible(!infusion && !fileInstrument && !dx7);
    ok->setVisible(!infusion);
    m_transferMode = infusion || fileInstrument ? FileTransfer : SerialTransfer;
    describeFileField(type);
    if (!fileInstrument) {
        populateComPorts();
        m_ui->baudRate->setCurrentIndex(remembered().baudIndex);
        selectRememberedPort();
    }
}

void DialogTransfer::describeFileField(int type)
{
    QString placeholder;
    QString toolTip;
    if (type == InfusionAnalyser) {
        const QString analyser = Zv::InstrumentTypeString::toString(InfusionAnalyser);
        if (m_download) {
            //: Transfer dialog: placeholder of the file field when the infusion analyser's data file is downloaded
            placeholder = tr("A .kvdn file of the analyser");
            //: Transfer dialog: tool tip of the file field; %1 is the infusion analyser's name
            toolTip = tr("A data file (.kvdn) that the %1 wrote: its results are stored.").arg(analyser);
        } else {
            //: Transfer dialog: placeholder of the file field when a data file for the infusion analyser is written
            placeholder = tr("The .kvdn file to write");
            //: Transfer dialog: tool tip of the file field; %1 is the infusion analyser's name
            toolTip = tr("The data file (.kvdn) to write for the %1.").arg(analyser);
        }
    } else if (isFileInstrument(type)) {
        if (m_download) {
            // Every tester whose data file the download reads, each name once.
            QStringList testers;
            for (int bit = 1; bit <= 0x8000; bit <<= 1) {
                const QString name = Zv::InstrumentTypeString::toString(bit);
                if (ImportPnq::isSupportedInstrument(bit) && !testers.contains(name))
                    testers << name;
            }
            //: Transfer dialog: placeholder of the file field when a tester data file is downloaded
            placeholder = tr("A .pnq file of any of the testers");
            //: Transfer dialog: tool tip of the file field; %1 lists the testers' names
            toolTip = tr("A tester data file (.pnq) of any of these testers: %1. Its results are stored as the "
                         "tester's that the file names, whichever file instrument is chosen here.")
                          .arg(testers.join(QStringLiteral(", ")));
        } else {
            //: Transfer dialog: placeholder of the file field when a tester data file is written
            placeholder = tr("The .pnq file to write");
            //: Transfer dialog: tool tip of the file field when a tester data file is written
            toolTip = tr("The tester data file (.pnq) to write, for the tester to read.");
        }
    }
    m_ui->fileLineEdit->setPlaceholderText(placeholder);
    m_ui->fileLineEdit->setToolTip(toolTip);
    // The placeholder is read whole.
    m_ui->fileLineEdit->setMinimumWidth(Zv::textFieldWidth(m_ui->fileLineEdit, placeholder));
}

void DialogTransfer::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange)
        Zv::fitWidthToTitle(this);
}

void DialogTransfer::selectRememberedPort()
{
    m_ui->comPorts->setCurrentIndex(remembered().portIndex);
}

void DialogTransfer::hideSerialControlsForFileUpload()
{
    // The infusion analyser is uploaded through a file only.
    m_ui->baudRateGroup->hide();
    m_ui->comPortGroup->hide();
    m_ui->connectRemoteModeButton->hide();
    m_ui->rescanComPortBtn->hide();
}

void DialogTransfer::instrumentTypeChanged(int index)
{
    remembered().typeIndex = index;
    // A file of the kind the former instrument takes is not offered to this one.
    if (fileOfAnotherKind(m_ui->fileLineEdit->text(), instrumentType()))
        m_ui->fileLineEdit->clear();
    updateControls(instrumentType());
    if (!m_download && instrumentType() == InfusionAnalyser)
        hideSerialControlsForFileUpload();
}

void DialogTransfer::baudRateChanged(int index)
{
    remembered().baudIndex = index;
}

void DialogTransfer::currentComPortChanged(int index)
{
    remembered().portIndex = index;
}

void DialogTransfer::populateComPorts()
{
    m_ui->comPorts->clear();
    QList<Zv::SerialPortInfo> ports;
    if (const PortEnumerator& enumerate = portEnumerator())
        enumerate(ports);
    for (const Zv::SerialPortInfo& port : qAsConst(ports))
        m_ui->comPorts->addItem(port.friendlyName, port.portName);
}

void DialogTransfer::chooseFile()
{
    const QString filter = instrumentType() == InfusionAnalyser
                               //: Types of data file to be shown
                               ? tr("Halvern Irvena Format (*.kvdn)")
                               //: Types of data file to be shown
                               : tr("PNQ Format (*.pnq)");
    QFileDialog::Options options;
    if (!Zv::Settings().value(QStringLiteral("FileSettings/UseNativeFileDialogs"), true).toBool())
        options |= QFileDialog::DontUseNativeDialog;
    Remembered& values = remembered();
    // The chooser opens where the last file was chosen, proposing that file only when it is of
    // the kind the chosen instrument takes.
    const QString start =
        fileOfAnotherKind(values.path, instrumentType()) ? QFileInfo(values.path).absolutePath() : values.path;
    const QString chosen =
        m_download
            //: Message shown when downloading file
            ? Zv::DialogFile::getOpenFileName(this, tr("Open File"), start, filter, nullptr, options)
            //: Message shown when uploading file
            : Zv::DialogFile::getSaveFileName(this, tr("Save File"), start, filter, nullptr, options);
    if (chosen.isNull()) {
        m_ui->fileLineEdit->clear();
        return;
    }
    values.path = chosen;
    m_ui->fileLineEdit->setText(chosen);
}

void DialogTransfer::connectRemoteModeButton()
{
    QWidget* window = nullptr;
    if (const RemoteWindowCreator& create = remoteWindowCreator())
        window = create(parentWidget(), portName(), baudRate());
    if (window) {
        window->setWindowModality(Qt::NonModal);
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->show();
        window->raise();
        window->activateWindow();
        if (MainWindowBase* main = mainWindow()) {
            main->enableConnectionActions(false);
            main->addRemoteWindow(window);
        }
    }
    // The caller starts no download either way.
    reject();
}
