/*
 * Declares the command whose reply gives a single number and whose request carries no payload.
 */
#pragma once

#include "defib/DX7CmdBase.h"

namespace DX7 {

// Asks how many results the analyser holds.
class DX7CmdResultCount : public DX7CmdBase
{
    Q_DECLARE_TR_FUNCTIONS(DX7CmdResultCount)

public:
    enum : quint16 { Code = 0x2820 };

    DX7CmdResultCount();
    ~DX7CmdResultCount() override;
    bool accept(DX7CmdBaseVisitor& visitor) override;

    // The 8 header bytes and the 4 of the count.
    enum { ReplySize = 12 };
    static QByteArray request() { return QByteArray(); }
    void readReply();
    quint32 count() const { return m_count; }

private:
    // Stays 0 until readReply() has succeeded.
    quint32 m_count;
};

} // namespace DX7
