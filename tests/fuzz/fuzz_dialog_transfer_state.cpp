// The transfer dialog's remembered choices ("win/DialogTransfer" in the settings: baud-rate,
// port and type rows, then the data file's path), read when a transfer dialog opens.

#include "FuzzSupport.h"

#include "support/Settings.h"
#include "transfer/DialogTransfer.h"

#include <QComboBox>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    Fuzz::quietMessages();
    // A fixed set of ports for the remembered port rows to match against: the machine's own
    // enumeration walks the device folders on every dialog and adds nothing to what is read here.
    static const bool portsSet = (DialogTransfer::setPortEnumerator([](QList<Zv::SerialPortInfo>& ports) {
        for (const char* name : {"ttyS0", "ttyUSB0", "ttyACM1"}) {
            Zv::SerialPortInfo port;
            port.deviceObjectName = QString::fromLatin1(name);
            port.portName = QStringLiteral("/dev/") + port.deviceObjectName;
            port.friendlyName = QStringLiteral("Serial port (%1)").arg(port.deviceObjectName);
            port.enumeratorName = QStringLiteral("USB");
            ports.append(port);
        }
    }), true);
    Q_UNUSED(portsSet)
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    Zv::Settings settings;
    settings.setValue(QStringLiteral("win/DialogTransfer"), bytes);
    DialogTransfer::resetRememberedChoices();
    {
        // Download and upload read the same state; the upload never offers the older analyser.
        DialogTransfer download(nullptr, true, true);
        auto* types = download.findChild<QComboBox*>(QStringLiteral("instrumentType"));
        FUZZ_CHECK(types && types->currentIndex() < types->count());
        DialogTransfer upload(nullptr, true, false);
    }
    settings.remove(QStringLiteral("win/DialogTransfer"));
    return 0;
}
