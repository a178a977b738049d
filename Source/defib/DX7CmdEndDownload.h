#pragma once

#include "defib/DX7CmdBase.h"

namespace DX7 {

// Tells the analyser that the download is over.
class DX7CmdEndDownload : public DX7CmdBase
{
    Q_DECLARE_TR_FUNCTIONS(DX7CmdEndDownload)

public:
    enum : quint16 { Code = 0x2823 };

    DX7CmdEndDownload();
    ~DX7CmdEndDownload() override;
    bool accept(DX7CmdBaseVisitor& visitor) override;

    static QByteArray request() { return QByteArray(); }

private:
};

} // namespace DX7
