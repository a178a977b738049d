#pragma once

#include "defib/DX7CmdBase.h"

namespace DX7 {

// Asks for the info word and the two segment lengths (each with its 4-byte CRC) of one result.
class DX7CmdResultInfo : public DX7CmdBase
{
    Q_DECLARE_TR_FUNCTIONS(DX7CmdResultInfo)

public:
    enum : quint16 { Code = 0x2821 };

    DX7CmdResultInfo(quint16 index);
    ~DX7CmdResultInfo() override;
    bool accept(DX7CmdBaseVisitor& visitor) override;

    enum { ReplySize = 18 };
    QByteArray request() const;
    void readReply();
    quint32 info() const { return m_info; }
    quint16 index() const { return m_index; }
    quint16 criteriaLength() const { return m_criteriaLength; }
    quint16 rawLength() const { return m_rawLength; }

private:
    quint32 m_info;
    quint16 m_index;
    quint16 m_criteriaLength;
    quint16 m_rawLength;
};

} // namespace DX7
