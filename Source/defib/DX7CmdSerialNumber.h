#pragma once

#include "defib/DX7CmdBase.h"
#include <QString>

namespace DX7 {

// Asks for the analyser's serial number.
class DX7CmdSerialNumber : public DX7CmdBase
{
    Q_DECLARE_TR_FUNCTIONS(DX7CmdSerialNumber)

public:
    enum : quint16 { Code = 0x2900 };

    DX7CmdSerialNumber();
    ~DX7CmdSerialNumber() override;
    bool accept(DX7CmdBaseVisitor& visitor) override;

    enum { ReplySize = 32, FieldOffset = 12, FieldEnd = 31 };
    static QByteArray request();
    // Reads the serial number from the reply (at most 19 characters, up to the first NUL).
    void readReply();
    QString serialNumber() const { return m_serialNumber; }

private:
    QString m_serialNumber;
};

} // namespace DX7
