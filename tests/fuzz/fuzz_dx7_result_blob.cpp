// A stored result of the newer defibrillator analyser, as the results view and the certificates
// read it from the database: the blob rebuilt, written again, then made into its result object
// and decoded.

#include "FuzzSupport.h"

#include "defib/DX7CmdResultData.h"
#include "defib/DX7Result.h"
#include "defib/DX7ResultDecoder.h"
#include "defib/DX7ResultFactory.h"

#include <memory>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray blob = Fuzz::bytes(data, size);
    try {
        const DX7::DX7CmdResultData stored(blob);
        FUZZ_CHECK(stored.criteria().size() + stored.raw().size() <= blob.size());
        const QByteArray again = stored.toByteArray();
        FUZZ_CHECK(again.size() <= blob.size() + 8);
        const DX7::DX7CmdResultData rebuilt(again);
        FUZZ_CHECK(rebuilt == stored && rebuilt.testerSerial() == stored.testerSerial());
        std::unique_ptr<DX7::DX7Result> result = DX7::DX7ResultFactory::instance().create(rebuilt);
        if (result) {
            DX7::DX7ResultDecoder decoder;
            FUZZ_CHECK(result->accept(decoder));
            (void)DX7::DX7Result::testTypeText(result->testType());
            (void)DX7::DX7Result::statusText(result->resultStatus());
        }
    } catch (const std::runtime_error&) {
        // Refused: the callers show the text or skip the row.
    }
    return 0;
}
