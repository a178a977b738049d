#pragma once

#include "defib/DX7CmdBase.h"
#include <QDateTime>

namespace DX7 {

// Sets the analyser's clock to the computer's local date and time.
class DX7CmdSetRTC : public DX7CmdBase
{
    Q_DECLARE_TR_FUNCTIONS(DX7CmdSetRTC)

public:
    enum : quint16 { Code = 0x2804 };

    DX7CmdSetRTC();
    ~DX7CmdSetRTC() override;
    bool accept(DX7CmdBaseVisitor& visitor) override;

    // Year (16 bits), month, day, hour, minute, second and a 0 byte, from the time given.
    static QByteArray request(const QDateTime& localTime);

private:
};

} // namespace DX7
