#pragma once

#include "testerdata/PnqTestResultElement.h"

#include <QList>

namespace Zv {

// Results of a test run in memory; the list's owner deletes the elements.
typedef QList<PnqTestResultElement*> PnqResultElementList;

// A new element of the id's class with zero values, or null with a debug message for an id
// without a class. The caller owns it.
PnqTestResultElement* createResultElement(quint8 id);

// Appends one element per record until the stream ends or a record of id 255 (the terminator,
// both bytes taken) comes. Each body is the record's length - 2 bytes (modulo 256), parsed on
// its own, so a short body leaves the later fields 0 and extra bytes are passed over. A record
// of an id without a class is skipped whole. A body cut short by the end of the data ends the
// list; the cut element is dropped.
QDataStream& readResultElements(QDataStream& stream, PnqResultElementList& elements);

// Writes every element with its header, in order, and no terminator.
QDataStream& writeResultElements(QDataStream& stream, const PnqResultElementList& elements);
QDataStream& writeResultElement(QDataStream& stream, PnqTestResultElement& element);
// Reads one element with its header into an element made for the expected id.
QDataStream& readResultElement(QDataStream& stream, PnqTestResultElement& element);

} // namespace Zv
