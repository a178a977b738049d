/*
 * Drives the transfer dialog as a user would and checks which controls it offers, what values it
 * returns and what it keeps for the next dialog. Tests find widgets by object name, pick an
 * instrument type by the number stored with its entry, then compare the accessors and the visible
 * parts with expected values, many of them from data tables. Remembered choices outlive a single
 * dialog, so tests often build a second one, or write the stored bytes first, to see what is
 * restored. Port enumerator, remote window creator and remembered choices are static state shared
 * by all dialogs, which is why init() resets them before each test. Tests that open the file
 * chooser register an answer before the click that opens it.
 */
#include "ModalAnswerer.h"
#include "TestHarness.h"

#include "support/Settings.h"
#include "transfer/DialogTransfer.h"

#include <QCheckBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
// The settings entry that holds the dialog's stored choices; init() removes it, and some tests
// write or read its raw bytes.
const char* const Key = "win/DialogTransfer";

// Two ports: friendly names shown, device paths carried.
void twoPorts(QList<Zv::SerialPortInfo>& ports)
{
    // The order matters: the USB entry gets index 0, which tests expect as the default, and the
    // board entry index 1, which remoteMode() selects to tell a real choice from the default.
    Zv::SerialPortInfo usb;
    usb.portName = QStringLiteral("/dev/ttyUSB0");
    usb.friendlyName = QStringLiteral("USB serial converter (ttyUSB0)");
    Zv::SerialPortInfo board;
    board.portName = QStringLiteral("/dev/ttyS0");
    board.friendlyName = QStringLiteral("Serial port (ttyS0)");
    ports << usb << board;
}

// The names of the parts of the form shown for the chosen type, in form order.
QStringList shown(DialogTransfer& dialog)
{
    QStringList names;
    // The order of this list fixes the order of the result, and typeTable() compares whole lists,
    // so the expected rows must follow it.
    for (const char* name : {"instrumentTypeGroup", "baudRateGroup", "comPortGroup", "connectRemoteModeButton",
                             "fileTransferGroup", "startFileDownloadButton", "DX7_RTC", "rescanComPortBtn"}) {
        QWidget* widget = dialog.findChild<QWidget*>(QLatin1String(name));
        // isVisibleTo() tells whether the widget would show if the dialog were shown, so most
        // tests never need to open it. A name that is not found counts as hidden.
        if (widget && widget->isVisibleTo(&dialog))
            names << QLatin1String(name);
    }
    // Ok is reached through its button box rather than by object name, and so comes last in the
    // list.
    if (dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isVisibleTo(&dialog))
        names << QStringLiteral("Ok");
    return names;
}

QComboBox* typeBox(DialogTransfer& dialog)
{
    // Callers pass instrument numbers such as 512 through findData(), because the position of an
    // entry in the box is a different number: type 128 sits at index 7.
    return dialog.findChild<QComboBox*>(QStringLiteral("instrumentType"));
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestDialogTransfer : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void typeTable_data();
    void typeTable();
    void fileFieldSaysWhichFiles_data();
    void fileFieldSaysWhichFiles();
    void firstUse();
    void rememberedBytes();
    void uploadWithRemembered256();
    void cancelledChooser();
    void chooserProposesItsKindOnly_data();
    void chooserProposesItsKindOnly();
    void fileOfAnotherKindNotKept_data();
    void fileOfAnotherKindNotKept();
    void remoteMode_data();
    void remoteMode();
};

// Runs before each test and each data row, so no row sees the choices left by the one before it.
void TestDialogTransfer::init()
{
    Zv::Settings settings;
    settings.remove(QLatin1String(Key));
    // The chooser tests look up widgets inside Qt's own file dialog, which a native dialog would
    // not offer.
    settings.setValue(QStringLiteral("FileSettings/UseNativeFileDialogs"), false);
    // Removing the stored entry is not enough, since the class also holds choices in static state.
    // After this call a new dialog takes up what a test writes to the settings, as
    // rememberedBytes() needs.
    DialogTransfer::resetRememberedChoices();
    DialogTransfer::setPortEnumerator(&twoPorts);
    // remoteMode() registers a lambda that refers to its local variables; this drops it before
    // another test or row could call it.
    DialogTransfer::setRemoteWindowCreator(nullptr);
}

void TestDialogTransfer::typeTable_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("mode");

    const QString group = QStringLiteral("instrumentTypeGroup");
    // Names are listed in the order shown() returns them, with Ok at the end. The mode column is 0
    // for transfer over the port and 1 for transfer by file.
    const QStringList serial = {group, "baudRateGroup", "comPortGroup", "rescanComPortBtn", "Ok"};
    QTest::newRow("serial_analyser") << true << 1 << serial << 0;
    QTest::newRow("older_defibrillator_analyser") << true << 256 << serial << 0;
    QTest::newRow("file_instrument_64") << true << 64 << QStringList{group, "fileTransferGroup", "Ok"} << 1;
    QTest::newRow("file_instrument_128") << true << 128 << QStringList{group, "fileTransferGroup", "Ok"} << 1;
    QTest::newRow("newer_defibrillator_analyser")
        << true << 8192 << QStringList{group, "comPortGroup", "DX7_RTC", "rescanComPortBtn", "Ok"} << 0;
    // Accepted through "Start File Transfer"; the remote mode needs the port.
    QTest::newRow("infusion_analyser_download")
        << true << 512
        << QStringList{group, "comPortGroup", "connectRemoteModeButton", "fileTransferGroup", "startFileDownloadButton",
                       "rescanComPortBtn"}
        << 1;
    // The same type as the row above, but uploading drops the port controls and the remote button.
    // Ok stays hidden in both directions, as the start button takes its place.
    QTest::newRow("infusion_analyser_upload")
        << false << 512 << QStringList{group, "fileTransferGroup", "startFileDownloadButton"} << 1;
    QTest::newRow("serial_upload") << false << 1024 << serial << 0;
}

void TestDialogTransfer::typeTable()
{
    QFETCH(bool, download);
    QFETCH(int, type);
    QFETCH(QStringList, shown);
    QFETCH(int, mode);

    DialogTransfer dialog(nullptr, true, download);
    typeBox(dialog)->setCurrentIndex(typeBox(dialog)->findData(type));
    QCOMPARE(dialog.instrumentType(), type);
    // The leading :: is needed because the fetched variable "shown" hides the function of that
    // name.
    QCOMPARE(::shown(dialog), shown);
    QCOMPARE(dialog.transferMode(), mode);
    QCOMPARE(DialogTransfer::isFileInstrument(type), mode == 1);

    // The same controls when a new dialog opens on the remembered type.
    DialogTransfer next(nullptr, true, download);
    // The first dialog is still alive here, so the type must be remembered as soon as it changes,
    // not when the dialog closes.
    QCOMPARE(next.instrumentType(), type);
    QCOMPARE(::shown(next), shown);
    QCOMPARE(next.transferMode(), mode);
}

void TestDialogTransfer::fileFieldSaysWhichFiles_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("toolTip");

    // Either file instrument reads the data file of every tester the file download stores.
    const QString anyTester = QStringLiteral(
        "A tester data file (.pnq) of any of these testers: Halvern TX6/TX8, Halvern Presk, Halvern Oxlet, Halvern "
        "Merrit, Halvern ESA-EX9, Halvern ESA-EX9+, Halvern Calvor, Halvern Dextan, Halvern TX6+/TX8+. Its results "
        "are stored as the tester's that the file names, whichever file instrument is chosen here.");
    QTest::newRow("download_64") << true << 64 << "A .pnq file of any of the testers" << anyTester;
    QTest::newRow("download_128") << true << 128 << "A .pnq file of any of the testers" << anyTester;
    QTest::newRow("download_512") << true << 512 << "A .kvdn file of the analyser"
                                  << "A data file (.kvdn) that the Halvern Irvena wrote: its results are stored.";
    QTest::newRow("upload_128") << false << 128 << "The .pnq file to write"
                                << "The tester data file (.pnq) to write, for the tester to read.";
    QTest::newRow("upload_512") << false << 512 << "The .kvdn file to write"
                                << "The data file (.kvdn) to write for the Halvern Irvena.";
    // A serial instrument's dialog hides the field; it says nothing.
    QTest::newRow("download_1") << true << 1 << QString() << QString();
}

// The file field says which files the chosen instrument takes, also when the dialog opens on a
// remembered type.
void TestDialogTransfer::fileFieldSaysWhichFiles()
{
    QFETCH(bool, download);
    QFETCH(int, type);
    QFETCH(QString, placeholder);
    QFETCH(QString, toolTip);
    {
        // This dialog only leaves its type behind; it is gone before the next one opens, so the
        // texts checked below come from restoring the type, not from a change in the box.
        DialogTransfer dialog(nullptr, true, download);
        typeBox(dialog)->setCurrentIndex(typeBox(dialog)->findData(type));
    }
    DialogTransfer dialog(nullptr, true, download);
    QCOMPARE(dialog.instrumentType(), type);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileLineEdit"));
    QCOMPARE(field->placeholderText(), placeholder);
    QCOMPARE(field->toolTip(), toolTip);
    // The hint must stay a placeholder: as real text it would be taken for a file name.
    QCOMPARE(field->text(), QString());
}

void TestDialogTransfer::firstUse()
{
    // init() has cleared all remembered choices, so the values below are the dialog's own
    // defaults.
    DialogTransfer dialog(nullptr, true, true);
    QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("baudRate"))->currentText(), QStringLiteral("2400"));
    QCOMPARE(dialog.baudRate(), 2400);
    QCOMPARE(dialog.instrumentType(), 1);
    QCOMPARE(dialog.transferMode(), 0);
    auto* ports = dialog.findChild<QComboBox*>(QStringLiteral("comPorts"));
    QCOMPARE(ports->count(), 2);
    QCOMPARE(ports->currentText(), QStringLiteral("USB serial converter (ttyUSB0)"));
    // The box shows the friendly name while portName() returns the device path, which is what
    // opening the port needs.
    QCOMPARE(dialog.portName(), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(dialog.fileName().isEmpty());
    QVERIFY(!dialog.setClock());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Transfer"));

    // Without any port the port name is empty.
    DialogTransfer::setPortEnumerator([](QList<Zv::SerialPortInfo>&) {});
    // The enumerator must be replaced before this dialog is built, as the one above already holds
    // two ports. init() puts the usual pair back for the next test.
    DialogTransfer none(nullptr, true, true);
    QVERIFY(none.portName().isEmpty());
}

// The stored choices: baud index, port index, type index (32-bit, big-endian), then the path as
// a string of 16-bit characters after its byte length. The path is only the chooser's start.
void TestDialogTransfer::rememberedBytes()
{
    // Baud index 2, port index 1 and type index 7, then a length of 0x0c = 12 bytes, which is six
    // characters of two bytes each.
    const QByteArray stored = QByteArray::fromHex("00000002"
                                                  "00000001"
                                                  "00000007"
                                                  "0000000c"
                                                  "002f0061002e0070006e0071"); // "/a.pnq"
    Zv::Settings().setValue(QLatin1String(Key), stored);
    {
        DialogTransfer dialog(nullptr, true, true);
        // Type index 7 is instrument 128. It takes files, yet the stored path must not appear as a
        // chosen file.
        QCOMPARE(dialog.instrumentType(), 128);
        QVERIFY(dialog.fileName().isEmpty());
        // Moving to index 0 is a type change and rewrites the stored choices: port goes from 1 to
        // 0 and type from 7 to 0, while baud index 2 (38400) and the path stay as they were.
        typeBox(dialog)->setCurrentIndex(0);
        QCOMPARE(dialog.baudRate(), 38400);
        QCOMPARE(dialog.portName(), QStringLiteral("/dev/ttyUSB0"));
    }
    // A type change refilled the port list: the remembered port goes through the empty list
    // and lands on the first port.
    QCOMPARE(Zv::Settings().value(QLatin1String(Key)).toByteArray().toHex(),
             QByteArray("00000002"
                        "00000000"
                        "00000000"
                        "0000000c"
                        "002f0061002e0070006e0071"));
}

void TestDialogTransfer::uploadWithRemembered256()
{
    {
        DialogTransfer download(nullptr, true, true);
        typeBox(download)->setCurrentIndex(typeBox(download)->findData(256));
    }
    {
        DialogTransfer upload(nullptr, true, false);
        // 256 can only be downloaded, so an upload dialog cannot restore it and falls back to the
        // first entry.
        QCOMPARE(typeBox(upload)->currentIndex(), 0);
        QCOMPARE(upload.instrumentType(), 1);
        const QModelIndex entry = typeBox(upload)->model()->index(typeBox(upload)->findData(256), 0);
        // The entry stays in the list but is disabled, so the indexes of the other types do not
        // shift between the two directions.
        QVERIFY(!(typeBox(upload)->model()->flags(entry) & Qt::ItemIsEnabled));
        typeBox(upload)->setCurrentIndex(typeBox(upload)->findData(512));
    }
    // Remembered 512 in upload mode: only the file parts remain.
    DialogTransfer again(nullptr, true, false);
    QCOMPARE(again.instrumentType(), 512);
    QCOMPARE(shown(again), (QStringList{"instrumentTypeGroup", "fileTransferGroup", "startFileDownloadButton"}));
}

void TestDialogTransfer::cancelledChooser()
{
    DialogTransfer dialog(nullptr, true, true);
    typeBox(dialog)->setCurrentIndex(typeBox(dialog)->findData(64));
    // Gives the field some text, so that the check below can tell a cleared field from one that
    // was empty all along.
    dialog.findChild<QLineEdit*>(QStringLiteral("fileLineEdit"))->setText(QStringLiteral("typed"));
    ModalAnswerer answerer;
    QString caption;
    // The answer has to be registered before the click, because the chooser opens and closes
    // within click().
    answerer.answerWith([&caption](QWidget* chooser) {
        caption = chooser->windowTitle();
        qobject_cast<QDialog*>(chooser)->reject();
    });
    dialog.findChild<QToolButton*>(QStringLiteral("fileBrowseBtn"))->click();
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(caption, QStringLiteral("Open File"));
    // Cancelling the chooser empties the file name instead of keeping the earlier text, but type
    // and mode stay, and Ok is still offered.
    QVERIFY(dialog.fileName().isEmpty());
    QCOMPARE(dialog.transferMode(), 1);
    QVERIFY(shown(dialog).contains(QStringLiteral("Ok")));
}

void TestDialogTransfer::chooserProposesItsKindOnly_data()
{
    QTest::addColumn<QString>("last");     // the file chosen last, in the chooser's folder
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("download");
    QTest::addColumn<QString>("proposed"); // the name in the chooser's name box
    // 512 takes .kvdn files, 64 and 128 take .pnq files. A last file of the wrong kind leaves the
    // name box empty, in either direction.
    QTest::newRow("tester_file_not_for_the_analyser") << "clinic.pnq" << 512 << true << "";
    QTest::newRow("analyser_file_not_for_a_tester") << "pump.kvdn" << 64 << true << "";
    QTest::newRow("analyser_file_again") << "pump.kvdn" << 512 << true << "pump.kvdn";
    QTest::newRow("tester_file_again") << "clinic.pnq" << 128 << true << "clinic.pnq";
    QTest::newRow("tester_file_not_written_for_the_analyser") << "clinic.pnq" << 512 << false << "";
    QTest::newRow("tester_file_written_again") << "clinic.pnq" << 64 << false << "clinic.pnq";
}

// The chooser opens in the folder of the file chosen last, and proposes that file only to an
// instrument that takes files of its kind.
void TestDialogTransfer::chooserProposesItsKindOnly()
{
    QFETCH(QString, last);
    QFETCH(int, type);
    QFETCH(bool, download);
    QFETCH(QString, proposed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Both files really exist, so an empty proposal can only come from the file's kind and not
    // from a missing file.
    for (const char* name : {"clinic.pnq", "pump.kvdn"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The last choice as a former run left it: baud, port and type indexes, then the path.
    QByteArray stored;
    {
        QDataStream stream(&stored, QIODevice::WriteOnly);
        // The stream version fixes how the string is written, giving the same layout as the bytes
        // in rememberedBytes().
        stream.setVersion(QDataStream::Qt_4_8);
        stream << qint32(6) << qint32(0) << qint32(0) << folder.filePath(last);
    }
    Zv::Settings().setValue(QLatin1String(Key), stored);
    DialogTransfer dialog(nullptr, true, download);
    // The stored type index is 0, so the type is changed after the path was read; the path must
    // survive that change to set the chooser's folder.
    typeBox(dialog)->setCurrentIndex(typeBox(dialog)->findData(type));
    ModalAnswerer answerer;
    QString folderShown;
    QString nameShown;
    answerer.answerWith([&](QWidget* chooser) {
        auto* files = qobject_cast<QFileDialog*>(chooser);
        // If some other window opened, both strings stay empty and the folder check fails. The
        // window is rejected in any case, or click() would never return.
        if (files) {
            folderShown = files->directory().absolutePath();
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                nameShown = name->text();
        }
        qobject_cast<QDialog*>(chooser)->reject();
    });
    dialog.findChild<QToolButton*>(QStringLiteral("fileBrowseBtn"))->click();
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(folderShown, QDir(folder.path()).absolutePath());
    QCOMPARE(nameShown, proposed);
}

void TestDialogTransfer::fileOfAnotherKindNotKept_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kept");
    QTest::newRow("tester_file_to_analyser") << 64 << 512 << "/data/clinic.pnq" << "";
    // The upper-case ending shows that the kind is recognised whatever the case of the letters;
    // otherwise this file would be kept like the name without an ending below.
    QTest::newRow("analyser_file_to_tester") << 512 << 128 << "/data/pump.KVDN" << "";
    QTest::newRow("tester_file_to_tester") << 64 << 128 << "/data/clinic.pnq" << "/data/clinic.pnq";
    // Without an ending the kind cannot be told, so the name is kept and left to the user.
    QTest::newRow("name_without_kind") << 64 << 512 << "/data/readings" << "/data/readings";
}

// A file chosen for one instrument is not kept for another that takes files of another kind.
void TestDialogTransfer::fileOfAnotherKindNotKept()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, file);
    QFETCH(QString, kept);
    DialogTransfer dialog(nullptr, true, true);
    typeBox(dialog)->setCurrentIndex(typeBox(dialog)->findData(from));
    // Set directly in the field, without the chooser, so the paths need not exist.
    dialog.findChild<QLineEdit*>(QStringLiteral("fileLineEdit"))->setText(file);
    typeBox(dialog)->setCurrentIndex(typeBox(dialog)->findData(to));
    QCOMPARE(dialog.fileName(), kept);
}

void TestDialogTransfer::remoteMode_data()
{
    QTest::addColumn<bool>("answers");
    QTest::newRow("device_answers") << true;
    QTest::newRow("device_silent") << false;
}

// The button opens the remote-control window through the creator registered from above; the
// transfer dialog closes as rejected either way, so no download starts.
void TestDialogTransfer::remoteMode()
{
    QFETCH(bool, answers);
    // The test owns the window; the dialog gets a plain pointer and must not delete it. Being
    // declared before the dialog, the window also outlives it.
    std::unique_ptr<QWidget> window;
    QString port;
    int baud = 0;
    DialogTransfer::setRemoteWindowCreator([&](QWidget*, const QString& portName, int baudRate) -> QWidget* {
        port = portName;
        baud = baudRate;
        // A null return stands for a device that does not answer; the dialog must cope with it and
        // still close.
        if (!answers)
            return nullptr;
        window = std::make_unique<QWidget>();
        return window.get();
    });
    DialogTransfer dialog(nullptr, true, true);
    typeBox(dialog)->setCurrentIndex(typeBox(dialog)->findData(512));
    // Comes after the type is set, because a type change refills the port list and would put the
    // choice back to the first port.
    dialog.findChild<QComboBox*>(QStringLiteral("comPorts"))->setCurrentIndex(1);
    // open() shows the dialog and returns at once, so the click can follow; exec() would block
    // here.
    dialog.open();
    dialog.findChild<QPushButton*>(QStringLiteral("connectRemoteModeButton"))->click();

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(port, QStringLiteral("/dev/ttyS0"));
    // The baud group is hidden for this type, yet the creator still receives the default rate.
    QCOMPARE(baud, 2400);
    QCOMPARE(bool(window), answers);
    // The creator above never shows the window, so being visible proves that the dialog's side did
    // it.
    if (window)
        QVERIFY(window->isVisible());
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
ORVALIS_TEST_MAIN(TestDialogTransfer)
#include "tst_dialogtransfer.moc"
