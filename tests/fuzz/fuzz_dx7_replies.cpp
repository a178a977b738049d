// The reply parsers of the newer defibrillator analyser's commands: the first input byte picks
// the command, the rest is its reply (header included). For the result data, the first 18
// bytes are the result info's reply and the rest the assembled chunks.

#include "FuzzSupport.h"

#include "defib/DX7CmdFirmWareVersion.h"
#include "defib/DX7CmdResultCount.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7CmdResultInfo.h"
#include "defib/DX7CmdSerialNumber.h"
#include "defib/DX7CmdServiceDate.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray reply = Fuzz::bytes(data + 1, size - 1);
    try {
        switch (data[0] % 6) {
        case 0: {
            DX7::DX7CmdSerialNumber command;
            command.setReply(reply);
            command.readReply();
            FUZZ_CHECK(command.serialNumber().size() <= 19);
            break;
        }
        case 1: {
            DX7::DX7CmdServiceDate command;
            command.setReply(reply);
            command.readReply();
            (void)command.date().toString(Qt::ISODate);
            break;
        }
        case 2: {
            DX7::DX7CmdFirmWareVersion command;
            command.setReply(reply);
            command.readReply();
            FUZZ_CHECK(command.version().startsWith(QLatin1String("rev. ")));
            break;
        }
        case 3: {
            DX7::DX7CmdResultCount command;
            command.setReply(reply);
            command.readReply();
            break;
        }
        case 4: {
            DX7::DX7CmdResultInfo command(0);
            command.setReply(reply);
            command.readReply();
            break;
        }
        default: {
            DX7::DX7CmdResultInfo info(0);
            info.setReply(reply.left(DX7::DX7CmdResultInfo::ReplySize));
            info.readReply();
            DX7::DX7CmdResultData command(&info, QStringLiteral("fuzz"));
            const QByteArray assembled = reply.mid(DX7::DX7CmdResultInfo::ReplySize);
            command.readData(assembled);
            FUZZ_CHECK(command.criteria().size() == info.criteriaLength() - 4);
            FUZZ_CHECK(command.raw().size() == info.rawLength() - 4);
            FUZZ_CHECK(info.criteriaLength() + info.rawLength() <= assembled.size());
            break;
        }
        }
    } catch (const std::runtime_error&) {
        // A refused reply is thrown; anything else escapes and fails the run.
    }
    return 0;
}
