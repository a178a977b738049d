#pragma once

#include "testerdata/DextanEnergyRecord.h"

// The stored form of an energy record (the Data of its Result row), written and read through a
// stream with its default settings (big-endian, floats as 8-byte doubles).
//
// The reader copies at most 26 bytes of each text, at most 4 date bytes and never more samples
// than the sample area holds or the stored array carries; a sample count above 4998 marks the
// stream as corrupt and no sample is copied. A byte array that announces more bytes than are
// left ends the read without allocating for it.
void readDextanRecord(QDataStream& stream, DextanEnergyRecord& record);
// Writes at most 4998 samples; with no samples it writes 19992 zero bytes in their place.
void writeDextanRecord(QDataStream& stream, const DextanEnergyRecord& record);
