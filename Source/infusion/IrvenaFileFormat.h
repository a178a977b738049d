#pragma once

#include "infusion/IrvenaAssetRecord.h"
#include "infusion/IrvenaFileSequence.h"
#include "infusion/IrvenaSequence.h"

#include <QDataStream>

// Readers and writers of the infusion analyser's data files (".kvdn") and of the element lists
// in which the database keeps infusion sequences.
//
// A data file is one little-endian data stream of version Qt_4_8: a 16-bit version (1), a
// 16-bit mode (0 asset records, 1 global test sequence records) and the records of the mode up
// to the end of the file. Reals are 8-byte doubles; texts and byte arrays carry a 32-bit length,
// 0xFFFFFFFF for a null one. The results of an asset record and the tests of a sequence record
// are byte arrays holding streams of the same kind, read up to their end.
//
// The readers never read past the end of their data and bound every count by the bytes left.
// They report damage in the stream's status: ReadPastEnd for data that ends inside a record or a
// count the bytes left cannot hold, ReadCorruptData for a test kind outside 0 to 3 or an element
// id the list does not know. A damaged record keeps what was read completely before the damage.
namespace IrvenaFileFormat {

enum { CurrentVersion = 1 };
enum Mode { AssetMode = 0, SequenceMode = 1 };

// Sets the conventions of the data files (and of their nested streams) on a stream.
void prepareStream(QDataStream& stream);

// The name a data file is written under: the path with ".kvdn" appended, unless it already holds
// ".kvdn" anywhere (letter case counts).
QString fileNameFor(const QString& path);

} // namespace IrvenaFileFormat

// One asset record with all its results; the bytes it consumed.
qint64 readIrvenaAssetRecord(QDataStream& stream, IrvenaAssetRecord& record);
void writeIrvenaAssetRecord(QDataStream& stream, const IrvenaAssetRecord& record);

// One global test sequence record and its tests; the bytes it consumed.
qint64 readIrvenaFileSequence(QDataStream& stream, IrvenaFileSequence& sequence);
// Writes the record; items of a kind outside 0 to 3 are left out. Always true.
bool writeIrvenaFileSequence(QDataStream& stream, const IrvenaFileSequence& sequence);

// One result of an asset record; false when the stream is damaged after it.
bool readIrvenaFileResult(QDataStream& stream, IrvenaFileResult& result);
void writeIrvenaFileResult(QDataStream& stream, const IrvenaFileResult& result);

// The common part of a settings record (with its kind byte unless withKind is false), and the
// part of a kind after it.
void readIrvenaSettingsCommon(QDataStream& stream, IrvenaTestSettings& settings, bool withKind = true);
void readIrvenaSettingsPart(QDataStream& stream, IrvenaTestSettings& settings, int kind);
void writeIrvenaSettingsCommon(QDataStream& stream, const IrvenaTestSettings& settings);
void writeIrvenaSettingsPart(QDataStream& stream, const IrvenaTestSettings& settings, int kind);

// The final measurement record of a result, a raw sample and a bolus record, in file form.
void readIrvenaFinalRecord(QDataStream& stream, IrvenaDataRecord& record);
void writeIrvenaFinalRecord(QDataStream& stream, const IrvenaDataRecord& record);
void readIrvenaRawSample(QDataStream& stream, IrvenaRawSample& sample);
void writeIrvenaRawSample(QDataStream& stream, const IrvenaRawSample& sample);
void readIrvenaFileBolus(QDataStream& stream, IrvenaFileBolus& bolus);
void writeIrvenaFileBolus(QDataStream& stream, const IrvenaFileBolus& bolus);

// The element-list form of an infusion sequence (elements 235, 236, 237 and 253, each after a
// length byte, written as 1 and not read). The reader appends one test per element up to the end
// of the stream; an unknown element id or an element cut short ends the list (false). User-test
// units are written within 25 characters, as every element-list reader holds them.
bool readIrvenaSequenceElements(QDataStream& stream, IrvenaSequence& sequence);
bool writeIrvenaSequenceElements(QDataStream& stream, const IrvenaSequence& sequence);
