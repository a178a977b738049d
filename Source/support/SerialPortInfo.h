#pragma once

#include <QList>
#include <QString>

namespace Zv {

// One serial port present on this computer.
struct SerialPortInfo
{
    QString portName;          // the device path SerialPort::open takes (/dev/ttyUSB0)
    QString deviceObjectName;  // the kernel's name of the device (ttyUSB0)
    QString friendlyName;      // what the user sees: description and device ("USB serial converter (ttyUSB0)")
    QString enumeratorName;    // the bus that found the device (USB, PNP, PLATFORM, ...)
    int vendorId = 0;          // USB vendor id, 0 when there is none
    int productId = 0;         // USB product id, 0 when there is none
};

// Appends one record per present serial port to the list (the list is not cleared first).
void enumerateSerialPorts(QList<SerialPortInfo>& ports);

} // namespace Zv
