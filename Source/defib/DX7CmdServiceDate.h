/*
 * Declares the command that shares its code with DX7CmdSerialNumber and differs in the word it
 * sends.
 */
#pragma once

#include "defib/DX7CmdBase.h"
#include <QDate>

namespace DX7 {

// Asks for the analyser's service (calibration) date.
class DX7CmdServiceDate : public DX7CmdBase
{
    Q_DECLARE_TR_FUNCTIONS(DX7CmdServiceDate)

public:
    enum : quint16 { Code = 0x2900 };

    DX7CmdServiceDate();
    ~DX7CmdServiceDate() override;
    bool accept(DX7CmdBaseVisitor& visitor) override;

    enum { ReplySize = 20 };
    static QByteArray request();
    void readReply();
    QDate date() const { return m_date; }

private:
    // Invalid until readReply() has succeeded, and also after a reply with an impossible date.
    QDate m_date;
};

} // namespace DX7
