#pragma once

class Database;
class QByteArray;
class QDataStream;

// Tester data records built from database rows for an instrument: the mirror of the import. Each
// function writes one record. With a stream the record goes onto it, in the stream's byte order,
// and the byte array is not touched; without one the record is written little-endian from the
// start of the byte array. The rows are read from the given database (a worker thread gives the
// database object of its own connection).
namespace ExportPnq {

// The header record announcing the number of asset and sequence records that follow.
void exportHeader(QByteArray* out, int recordCount, QDataStream* stream = nullptr);
// The test record of one asset: its details, up to ten applied parts and its test sequence for
// the instrument type, without results. An id without an asset gives a record of empty fields.
void exportAsset(Database& database, QByteArray* out, int assetId, int instrumentType,
                 QDataStream* stream = nullptr);
// The sequence record of one global test sequence; an id without a row gives an empty one.
void exportGlobalTestSequence(Database& database, QByteArray* out, int globalTestSequenceId,
                              QDataStream* stream = nullptr);
void exportEnd(QByteArray* out, QDataStream* stream = nullptr);

} // namespace ExportPnq
