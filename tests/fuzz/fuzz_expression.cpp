// The expression parser over any text (taken as UTF-8), with an empty variable table each time.

#include "FuzzSupport.h"

#include "support/ExpressionParser.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Zv::ExpressionParser::clearVariables();
    const Zv::ExpressionParser::Result result =
        Zv::ExpressionParser::evaluate(QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    FUZZ_CHECK(result.values.size() <= result.expressions);
    FUZZ_CHECK(Zv::ExpressionParser::variableCount() <= 100);
    return 0;
}
