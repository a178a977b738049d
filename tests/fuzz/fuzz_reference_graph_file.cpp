// A reference graph file as the import reads it (text blocks of named points), and the points
// texts of stored reference graphs that the graph step editors take as limit curves.

#include "FuzzSupport.h"

#include "results/RefGraphImport.h"
#include "results/RefGraphPoints.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    for (const RefGraphImport::Block& block : RefGraphImport::parse(text)) {
        QVector<int> values;
        const bool parsed = RefGraphPoints::parse(block.points, &values);
        // An accepted block holds two whole numbers in range per point, nothing else.
        FUZZ_CHECK(!block.accepted || (parsed && values.size() == 2 * qint64(block.numPoints)));
        for (int value : values)
            FUZZ_CHECK(value >= 0 && value <= 65535);
        FUZZ_CHECK(!block.name.contains(QLatin1Char(',')));
    }
    // The whole input as a stored points text.
    QVector<int> values;
    if (!RefGraphPoints::parse(text, &values))
        FUZZ_CHECK(values.isEmpty());
    return 0;
}
