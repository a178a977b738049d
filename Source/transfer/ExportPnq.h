#pragma once

#include "database/Database.h"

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
// the instrument type, without results. Stored when the record was written; Gone when there is
// no such asset (another copy of the program deleted it) and Failed when a statement failed
// (reported), both writing nothing: no record of empty fields is ever made.
Database::EditOutcome exportAsset(Database& database, QByteArray* out, int assetId, int instrumentType,
                                  QDataStream* stream = nullptr);
// The sequence record of one global test sequence; Gone or Failed, writing nothing, as above.
Database::EditOutcome exportGlobalTestSequence(Database& database, QByteArray* out, int globalTestSequenceId,
                                               QDataStream* stream = nullptr);
void exportEnd(QByteArray* out, QDataStream* stream = nullptr);

} // namespace ExportPnq
