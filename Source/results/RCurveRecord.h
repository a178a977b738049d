#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

// The 213-byte R-curve block of the SpO2 sequence elements, multi-byte fields little-endian:
// reserved u16 (0), name (32 Latin-1 bytes, NUL padded, no terminator at 32), adaptor set
// (128 bits, adaptor a at bit (a - 1) mod 8 of byte (a - 1) div 8), ThresholdRed u16,
// ThresholdInfraRed u16, DigipotRed u8, DigipotInfraRed u8, sensor control u8, then 52 pair
// slots of u16 SpO2 ratio and u8 saturation percent (unused slots zero).
struct RCurveLibraryRecord
{
    static constexpr int Size = 213;
    static constexpr int NameSize = 32;
    static constexpr int PairSlots = 52;

    std::array<quint8, Size> bytes{};

    void setName(const QString& name);
    QString name() const;
    // Adaptor numbers 1 to 128; any other number sets nothing.
    void setAdaptor(int adaptor);
    bool hasAdaptor(int adaptor) const;
    void setSensor(quint16 thresholdRed, quint16 thresholdInfraRed, quint8 digipotRed, quint8 digipotInfraRed,
                   quint8 control);
    void setPair(int slot, quint16 ratio, quint8 saturation);

    QByteArray toByteArray() const;
    bool operator==(const RCurveLibraryRecord& other) const { return bytes == other.bytes; }
    bool operator!=(const RCurveLibraryRecord& other) const { return bytes != other.bytes; }
};
