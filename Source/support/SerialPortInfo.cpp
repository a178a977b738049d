/*
 * Lists the serial ports that Qt finds and adds to each a display name and its bus, which is read
 * from the kernel's sysfs tree.
 */
#include "support/SerialPortInfo.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace Zv {

namespace {

// The bus the kernel found the device on, as the name of its subsystem.
QString busOf(const QSerialPortInfo& port)
{
    const QFileInfo subsystem(QStringLiteral("/sys/class/tty/%1/device/subsystem").arg(port.portName()));
    // The link's last path component names the bus: a target ending in "usb-serial" becomes "usb"
    // below and is returned as "USB". Without a link, a vendor id is taken as the sign of USB;
    // otherwise the name stays empty.
    QString bus = subsystem.isSymLink() ? QFileInfo(subsystem.symLinkTarget()).fileName() : QString();
    if (bus.isEmpty() && port.hasVendorIdentifier())
        bus = QStringLiteral("usb");
    if (bus.startsWith(QLatin1String("usb")))
        bus = QStringLiteral("usb"); // usb-serial drivers hang below a USB interface
    return bus.toUpper();
}

} // namespace

void enumerateSerialPorts(QList<SerialPortInfo>& ports)
{
    const QList<QSerialPortInfo> present = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : present) {
        SerialPortInfo info;
        info.portName = port.systemLocation();
        info.deviceObjectName = port.portName();
        const QString description = port.description().trimmed();
        // Without a description the bare device name serves, so the label has no empty part.
        info.friendlyName = description.isEmpty()
            ? port.portName()
            : QStringLiteral("%1 (%2)").arg(description, port.portName());
        info.enumeratorName = busOf(port);
        info.vendorId = port.hasVendorIdentifier() ? port.vendorIdentifier() : 0;
        info.productId = port.hasProductIdentifier() ? port.productIdentifier() : 0;
        ports.append(info);
    }
}

} // namespace Zv
