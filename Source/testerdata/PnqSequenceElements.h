#pragma once

#include "testerdata/PnqTestSequenceElement.h"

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

} // namespace Zv
