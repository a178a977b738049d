#pragma once

#include <QtGlobal>

// Frame types of the infusion analyser link. A value means one thing from the computer to the
// analyser and another from the analyser to the computer.
namespace IrvenaFrameType {

// Computer to analyser.
enum PcType : quint32 {
    Poll = 1,
    Start = 2,
    Stop = 3,
    Alarm = 4,
    RequestInfo = 5,
    RequestPacket = 6,
};

// Analyser to computer.
enum DeviceType : quint32 {
    DeviceData = 1,
    DeviceAlarm = 3,
    DeviceStop = 4,
    DeviceRequest = 5,
    DeviceConfirm = 6,
    DeviceRetry = 7,
    DeviceMeta = 8,
};

// Bytes before the payload: the CRC and the twelve header bytes.
enum { HeadSize = 14 };

} // namespace IrvenaFrameType
