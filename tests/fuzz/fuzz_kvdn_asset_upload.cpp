// A stored infusion result (the Data column of a Result row) turned into a result of an asset
// data file, as the data-file upload does, then written and read back as the import reads it.
// The first byte chooses the row's test element id (235 flow and volume, 236 occlusion, 237 PCA,
// by its value modulo 3); the rest is the record. The same bytes are also taken as the element
// list of a stored infusion sequence and written as a sequence record, as the upload of global
// test sequences does.

#include "FuzzSupport.h"

#include "infusion/IrvenaAssetExport.h"
#include "infusion/IrvenaFileFormat.h"
#include "infusion/IrvenaFileUploadWorker.h"

#include <QDataStream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    if (size < 1)
        return 0;
    const int testId = 235 + data[0] % 3;
    const QByteArray stored = Fuzz::bytes(data + 1, size - 1);
    IrvenaFileResult result;
    IrvenaAssetExport::measuredResult(testId, stored, result);
    FUZZ_CHECK(result.kind == (testId == 235 ? 1 : testId == 236 ? 3 : 2));
    // No more samples or boluses than the stored bytes hold.
    FUZZ_CHECK(result.samples.size() <= stored.size() / 60);
    FUZZ_CHECK(result.boluses.size() <= stored.size() / 22);

    QByteArray file;
    {
        QDataStream out(&file, QIODevice::WriteOnly);
        IrvenaFileFormat::prepareStream(out);
        writeIrvenaFileResult(out, result);
    }
    QDataStream in(file);
    IrvenaFileFormat::prepareStream(in);
    IrvenaFileResult reread;
    FUZZ_CHECK(readIrvenaFileResult(in, reread));
    FUZZ_CHECK(in.atEnd());
    FUZZ_CHECK(reread.kind == result.kind);
    FUZZ_CHECK(reread.samples.size() == result.samples.size());
    FUZZ_CHECK(reread.boluses.size() == result.boluses.size());
    FUZZ_CHECK(reread.headerText1 == result.headerText1 && reread.headerText2 == result.headerText2);

    QDataStream elements(stored);
    IrvenaFileFormat::prepareStream(elements);
    QByteArray sequenceFile;
    {
        QDataStream out(&sequenceFile, QIODevice::WriteOnly);
        IrvenaFileFormat::prepareStream(out);
        IrvenaFileUploadWorker::writeGlobalSequence(elements, out, QStringLiteral("Fuzz"));
    }
    QDataStream sequenceIn(sequenceFile);
    IrvenaFileFormat::prepareStream(sequenceIn);
    IrvenaFileSequence sequence;
    readIrvenaFileSequence(sequenceIn, sequence);
    FUZZ_CHECK(sequenceIn.status() == QDataStream::Ok && sequenceIn.atEnd());
    FUZZ_CHECK(sequence.name == QStringLiteral("Fuzz"));
    FUZZ_CHECK(sequence.items.size() <= stored.size() / 2);
    return 0;
}
