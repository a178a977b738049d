#pragma once

#include "defib/DX7CmdBase.h"
#include <QString>

namespace DX7 {

// Asks for the analyser's firmware revision and date.
class DX7CmdFirmWareVersion : public DX7CmdBase
{
    Q_DECLARE_TR_FUNCTIONS(DX7CmdFirmWareVersion)

public:
    enum : quint16 { Code = 0x2807 };

    DX7CmdFirmWareVersion();
    ~DX7CmdFirmWareVersion() override;
    bool accept(DX7CmdBaseVisitor& visitor) override;

    enum { ReplySize = 112 };
    static QByteArray request() { return QByteArray(); }
    // "rev. <revision> <yyyy-MM-dd>" from the reply.
    void readReply();
    QString version() const { return m_version; }

private:
    QString m_version;
};

} // namespace DX7
