/*
 * Reads the field through the shared limited-length string reader, with PnqStringReadLimit as its
 * bound.
 */
#include "testerdata/ReadPnqString.h"

#include "testerdata/PnqTextFields.h"

QDataStream& readPnqString(QDataStream& stream, QString& text)
{
    return Zv::readLimitedString(stream, text, Zv::PnqStringReadLimit);
}
