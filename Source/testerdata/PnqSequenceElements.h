#pragma once

#include "testerdata/PnqTestSequenceElement.h"

#include <QByteArray>
#include <QList>

namespace Zv {

// A test sequence in memory; the list's owner deletes the elements.
typedef QList<PnqTestSequenceElement*> PnqSequenceElementList;

// A new element of the id's class with its defaults (equipment class 1 where the defaults depend
// on it), or null with a debug message for an unrecognised id. The caller owns it.
PnqTestSequenceElement* createSequenceElement(quint8 id);

// A new element of the same class holding the same values (its class's copy constructor), or
// null for null. The caller owns it.
PnqTestSequenceElement* copySequenceElement(const PnqTestSequenceElement* element);

// Writes each element with its header: the element-list blob. The caller sets the stream to
// little-endian.
QDataStream& writeSequenceElements(QDataStream& stream, const PnqSequenceElementList& elements);

// Appends one element per record until the stream ends. A record of an unrecognised id is
// skipped with its body; a record whose length byte reaches past the bytes left, and a record
// cut short by the end of the stream, end the list (the half-read element is dropped). The
// elements read before stay in the list.
QDataStream& readSequenceElements(QDataStream& stream, PnqSequenceElementList& elements);

// One record of an element-list blob as it was read: its element (null for an unrecognised id,
// whose record was skipped; the caller owns it) and the record's bytes as they were stored.
struct PnqElementRecord
{
    PnqTestSequenceElement* element;
    QByteArray bytes;
};

// Reads the records of a blob as readSequenceElements reads a stream, each with its bytes.
// Returns where the records stop being readable: the blob's size when every record was read
// whole, otherwise the offset at which the first record that could not be (cut short, or its
// body reaching past the end) begins; nothing from there on is in the list.
int readElementRecords(const QByteArray& blob, QList<PnqElementRecord>& records);

} // namespace Zv
