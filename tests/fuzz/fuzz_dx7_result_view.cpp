// A stored result of the newer defibrillator analyser as the results dialog shows it: the blob
// rebuilt, made into its result object, decoded, and put on screen by the printer (frame, form,
// values and pulse plot), then drawn.

#include "FuzzSupport.h"

#include "defib/DX7CmdResultData.h"
#include "defib/DX7Result.h"
#include "defib/DX7ResultDecoder.h"
#include "defib/DX7ResultFactory.h"
#include "defib/DX7ResultPrinter.h"

#include <QVBoxLayout>
#include <QWidget>

#include <exception>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    const QByteArray blob = Fuzz::bytes(data, size);
    QWidget list;
    auto* layout = new QVBoxLayout(&list);
    try {
        const DX7::DX7CmdResultData stored(blob);
        std::unique_ptr<DX7::DX7Result> result = DX7::DX7ResultFactory::instance().create(stored);
        if (!result)
            return 0;
        DX7::DX7ResultDecoder decoder;
        DX7::DX7ResultPrinter printer(layout, &list);
        // The dialog shows what was decoded even when the decoder stops part way.
        try {
            result->accept(decoder);
        } catch (const std::exception&) {
        }
        FUZZ_CHECK(result->accept(printer));
        FUZZ_CHECK(layout->count() == 1);
    } catch (const std::exception&) {
        // Refused: the dialog names the row in a box and goes on.
        return 0;
    }
#ifndef ORVALIS_FUZZING
    list.resize(600, 2000);
    FUZZ_CHECK(!list.grab().isNull());
#endif
    return 0;
}
